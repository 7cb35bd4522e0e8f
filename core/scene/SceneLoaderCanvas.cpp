/*
 * Keeps the loading icon turning while its canvas is enabled, and holds two small start-up
 * components that act once.
 */
#include "core/scene/SceneLoaderCanvas.h"

#include <cmath>

#include "core/scene/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void SceneLoaderCanvas::OnEnable() {
    if (!loadingIconRectTransform) return;
    loadingIconRectTransform->SetLocalEulerAngles(engine::Vector3(0, 0, 0));
    elapsed_ = 0.0f;
    spinning_ = true;
}

void SceneLoaderCanvas::OnDisable() {
    spinning_ = false;
}

void SceneLoaderCanvas::Update() {
    if (!spinning_ || !loadingIconRectTransform) return;
    // Wrapping keeps elapsed_ below 2 seconds: 1.9 + 0.2 gives 0.1, which is 18 degrees, so no
    // time is lost at the turn.
    elapsed_ = std::fmod(elapsed_ + engine::Time::deltaTime, kTurnSeconds);
    loadingIconRectTransform->SetLocalEulerAngles(engine::Vector3(0, 0, 360.0f * elapsed_ / kTurnSeconds));
}

void SceneLoaderCloser::Start() {
    if (auto* loader = SceneLoader::Instance()) loader->CloseLoadingPanel();
}

void DebugLocker::Start() {
    engine::Debug::SetEnabled(false);
}
