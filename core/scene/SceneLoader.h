#pragma once
// Performs every change of scene behind a full-screen loading panel with a
// random tip and background. Created in the entry scene and kept across loads.
#include <memory>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Json.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "base/text/StringLibrary.h"

// One loading background picture.
struct LoadingBackground {
    std::string name;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    engine::Color color() const { return engine::Color(r, g, b, 1.0f); }
    std::shared_ptr<engine::Sprite> sprite;  // the picture itself, made from the name when loaded
};
CARLOT_JSON(LoadingBackground, name, r, g, b)

// The list of loading backgrounds (a data asset).
struct LoadingBackgroundList {
    std::vector<LoadingBackground> backgrounds;
};
CARLOT_JSON(LoadingBackgroundList, backgrounds)

class SceneLoader : public SingletonBehaviour<SceneLoader> {
public:
    enum class LoadingStatus {
        Loading = 0,
        RetreivingData = 1,
        RetreivingSaveFile = 2,
        RetreivingPlayerInventory = 3,
    };

    LoadingStatus loadingStatus = LoadingStatus::Loading;
    std::vector<LoadingBackground> loadingBGs;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> panelBG;
    engine::Ref<engine::Text> loadingTxt;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Text> ProcessText;
    std::shared_ptr<StringLibrary> tips;

    void Awake() override;

    void LoadScene(int scene);
    void SetLoadingStatusText(LoadingStatus status);
    // The loading panel's status line and its closing; the town's loader
    // (the game saver) writes through these while it loads.
    virtual void ShowProcessText(const std::string& text) {
        if (ProcessText) ProcessText->text = text;
    }
    virtual void CloseLoadingPanel();

    bool IsLoadingPanelShown() const { return loadingPanel && loadingPanel->activeSelf(); }
    // Assets released by the last clean-up (tests).
    int lastReleasedAssets = -1;

    static void ResetForTests() { ResetInstanceForTests(); }

private:
    engine::Coroutine CleanUp();
};
