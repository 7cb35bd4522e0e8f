#include "core/scene/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/core/ProcessState.h"

void SceneLoader::Awake() {
    SingletonBehaviour::Awake();
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void SceneLoader::LoadScene(int scene) {
    engine::Time::timeScale = 1.0f;
    if (loadingPanel) loadingPanel->SetActive(true);

    // Tip first, then background: the draw order is part of the behaviour.
    // Either list may be empty; the panel then keeps an empty tip or its last background.
    std::optional<std::string> tip = tips ? tips->GetRandomString() : std::nullopt;
    if (tipText) tipText->text = tip.value_or("");
    if (!loadingBGs.empty()) {
        auto& bg =
            loadingBGs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(loadingBGs.size())))];
        if (!bg.sprite) bg.sprite = std::make_shared<engine::Sprite>(engine::Sprite{bg.name, nullptr, {}});
        if (panelBG) {
            panelBG->sprite = bg.sprite;
            panelBG->color = bg.color();
        }
    }

    engine::SceneManager::LoadScene(scene);
    StartCoroutine(CleanUp());
}

engine::Coroutine SceneLoader::CleanUp() {
    co_await engine::NextFrame();
    // Releasing the unreferenced assets is also our collection step: the
    // resource caches are the only memory that outlives a scene.
    lastReleasedAssets = engine::Resources::UnloadUnusedAssets();
}

void SceneLoader::SetLoadingStatusText(LoadingStatus status) {
    const char* key = nullptr;
    switch (status) {
        case LoadingStatus::Loading:
            key = "ui_loading";
            break;
        case LoadingStatus::RetreivingData:
            key = "ui_retrieve_user_data";
            break;
        case LoadingStatus::RetreivingSaveFile:
            key = "ui_retrieve_user_save_file";
            break;
        case LoadingStatus::RetreivingPlayerInventory:
            key = "ui_retrieve_user_inventory";
            break;
    }
    if (loadingTxt) loadingTxt->text = key ? engine::Localization::Get(key) : std::string();
}

void SceneLoader::CloseLoadingPanel() {
    if (loadingPanel) loadingPanel->SetActive(false);
    SetLoadingStatusText(LoadingStatus::Loading);
}

CARLOT_PROCESS_STATE(SceneLoader, engine::ResetOrder::GameCore, &SceneLoader::ResetForTests);
