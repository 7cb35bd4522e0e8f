/*
 * Runs a visit to the back room: an opening sequence, repeated attempts at a timing game, and a
 * closing sequence. MiniGame1 sweeps a marker over a target and raises MiniGameState on a tap;
 * BarBackRoom listens, switches the game off, moves the dancer and starts either the next attempt
 * or the closing. The room's own `combo` is the one that counts, as StartComboGame hands it to the
 * game before each attempt. `visiting` spans the whole visit and keeps a second one from starting.
 */
#include "leisure/BarBackRoom.h"

#include <algorithm>

#include "base/hub/PlayerEvents.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

using engine::Quaternion;
using engine::Vector3;

// ---- the timing game -------------------------------------------------------

void MiniGame1::SetCombo(int step) {
    combo = std::clamp(step, 0, kMaxCombo);
    SizeTarget();
    UpdateGame();
}

void MiniGame1::SizeTarget() {
    const int r = engine::Random::Range(15, 20);
    // The integer draw gives 15 to 19, so at combo 4 the width lies between 24 and 40, and at
    // combo 0 it is the full 100.
    targetWidth = kTargetFull - (float)combo * (float)r;
    if (targetLine) targetLine->sizeDelta = {targetWidth, 100.0f};
}

void MiniGame1::UpdateGame() {
    if (area) areaWidth = area->sizeDelta.x;
    if (myLine) mySize = myLine->sizeDelta.x;
    // The marker turns when its own edge meets the area's: 900 wide with a marker of 12 gives
    // turning points at -444 and 444.
    const float turn = areaWidth / 2 - mySize / 2;
    limit = {-turn, turn};
    // Keeps the whole target inside the area. A target wider than the area gets no room and sits
    // in the middle.
    const float room = std::max(0.0f, areaWidth / 2 - targetWidth / 2);
    const float centre = engine::Random::Range(-room, room);
    target = {centre - targetWidth / 2, centre + targetWidth / 2};
    Show();
}

void MiniGame1::Sweep(float dt) {
    myPos += (inverse ? -1.0f : 1.0f) * lineSpeed * dt;
    // Each turn is tested only while moving towards that limit, so a marker still beyond it on the
    // next frame does not flip back.
    if (inverse && myPos < limit.x) inverse = false;
    else if (!inverse && myPos > limit.y) inverse = true;
    inTarget = myPos > target.x - mySize / 2 && myPos < target.y - mySize / 2;
    Show();
}

void MiniGame1::Tap() {
    const bool hit = inTarget;
    // Listeners run first. In the room's visit they switch this game off, and the next SetCombo
    // replaces the combo worked out below.
    MiniGameState.Invoke(hit);
    combo = hit ? std::min(combo + 1, kMaxCombo) : std::max(combo - 1, 0);
    SizeTarget();
    UpdateGame();
}

void MiniGame1::Show() {
    if (myLine) myLine->anchoredPosition = {myPos, myLine->anchoredPosition.y};
    if (targetLine) targetLine->anchoredPosition = {(target.x + target.y) / 2, targetLine->anchoredPosition.y};
}

void MiniGame1::Update() {
    Sweep(engine::Time::deltaTime);
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::Key::Space)) Tap();
}

// ---- the room --------------------------------------------------------------

void BarBackRoom::OnEnable() {
    if (miniGame) miniGame->MiniGameState.Add(this, [this](bool hit) { OnMiniGame(hit); });
}

void BarBackRoom::OnDisable() {
    if (miniGame) miniGame->MiniGameState.Remove(this);
}

void BarBackRoom::Update() {}

void BarBackRoom::OnInteract() {
    if (visiting) return;
    visiting = true;
    combo = 0;
    UpdateDance();
    StartCoroutine(Opening());
}

engine::Coroutine BarBackRoom::Opening() {
    if (canvas) canvas->SetActive(true);
    co_await engine::WaitForSeconds(1.2f);
    if (cam) cam->SetActive(true);
    if (engine::GameObject* p = EventManager::PlayerEvents.Player.get()) p->SetActive(false);
    co_await engine::WaitForSeconds(0.3f);
    screenClosed = false;
    if (screen) screen->SetActive(false);
    co_await engine::WaitForSeconds(1.0f);
    StartComboGame();
}

void BarBackRoom::UpdateDance() {
    womanCombo = combo;
    if (!woman || dancePos.empty()) return;
    // A combo past the last place uses the last one: with 3 places, combo 4 gives index 2.
    const auto& place = dancePos[(size_t)std::clamp(combo, 0, (int)dancePos.size() - 1)];
    if (!place) return;
    // Two moves at once would fight over the same transform. The new one starts from wherever the
    // stopped one left the dancer.
    if (dance_) StopCoroutine(dance_);
    dance_ = StartCoroutine(MoveDancer(place->position(), place->rotation()));
}

engine::Coroutine BarBackRoom::MoveDancer(Vector3 to, Quaternion turn) {
    const Vector3 from = woman ? woman->position() : to;
    const Quaternion start = woman ? woman->rotation() : turn;
    for (float s = 0; s < 0.3f; s += engine::Time::deltaTime) {
        if (!woman) co_return;
        woman->SetPositionAndRotation(Vector3::Lerp(from, to, s / 0.3f), Quaternion::Slerp(start, turn, s / 0.3f));
        co_await engine::NextFrame();
    }
    // The loop ends before s / 0.3 reaches 1, so the exact pose is set here.
    if (woman) woman->SetPositionAndRotation(to, turn);
}

void BarBackRoom::StartComboGame() {
    if (miniGame) {
        miniGame->gameObject()->SetActive(true);
        miniGame->SetCombo(combo);
    }
    isComboGame = true;
}

void BarBackRoom::OnMiniGame(bool hit) {
    // One result per attempt: the flag is cleared below and set again by StartComboGame.
    if (!isComboGame) return;
    if (miniGame) miniGame->gameObject()->SetActive(false);
    isComboGame = false;
    combo = hit ? combo + 1 : std::max(combo - 1, 0);
    UpdateDance();
    // With maxCombo 4, four hits in a row end the visit; each miss above 0 costs one more hit.
    if (hit && combo >= maxCombo)
        StartCoroutine(Closing());
    else
        StartCoroutine(NextAttempt());
}

engine::Coroutine BarBackRoom::NextAttempt() {
    co_await engine::WaitForSeconds(1.0f);
    StartComboGame();
}

engine::Coroutine BarBackRoom::Closing() {
    co_await engine::WaitForSeconds(2.5f);
    screenClosed = true;
    if (screen) screen->SetActive(true);
    co_await engine::WaitForSeconds(1.1f);
    if (cam) cam->SetActive(false);
    co_await engine::WaitForSeconds(0.3f);
    if (canvas) canvas->SetActive(false);
    if (engine::GameObject* p = EventManager::PlayerEvents.Player.get()) p->SetActive(true);
    // Cleared last, so the room cannot be entered again until the player is back.
    visiting = false;
}
