#pragma once
// The tablet in the player's hand: its screen of pages, the pointing hand,
// the photo camera mode and the back chain; the animated page, the home
// page, the mock web site and the weekly tax page.
#include <string>
#include <vector>

#include "base/hub/TaxType.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "ui/inventory/TabletHand.h"
#include "ui/widgets/UIWidgets.h"

class NewPhotoCapturer;
class TabletMainPanel;

namespace engine {
class CanvasGroup;
}

class Tablet : public engine::MonoBehaviour, public ITabletHand {
public:
    static constexpr float kDefaultFieldOfView = 60.0f;  // degrees
    static constexpr float kSlideTime = 0.3f;            // s of the model's move into and out of camera mode
    static constexpr float kRayLength = 0.6f;            // m of the pointing ray

    engine::Vector2 zoomMinMax{20.0f, 60.0f};  // degrees of the photo camera's field of view
    float zoomSpeed = 5.0f;
    engine::Ref<TabletMainPanel> tabletPanel;
    engine::Ref<engine::Transform> tabletPanelParent;
    engine::Ref<engine::Transform> handPos;
    bool handClick = false;  // the hand's "Click" pose: the primary button is held
    int tabletLayer = 0;     // layer mask of the screen's collider (a screen drawn on the model is hit on its face)
    bool isSetup = false;
    engine::Ref<PanelOpener> opener;
    float handSpeed = 1.0f;   // m/s
    float handMinDis = 0.2f;  // m
    bool isCameraOpen = false;
    bool cameraLiveMode = false;
    bool cameraPhotoMode = false;
    engine::Ref<NewPhotoCapturer> photoCapturer;
    engine::Ref<engine::Camera> photoCam;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> tabletInfoPanel;
    engine::Ref<engine::Transform> defPos, photoPos;
    engine::Ref<engine::Slider> zoomSlider;
    // Gamepad pointer: stick speed in screen pixels per second.
    float padPointerSpeed = 700.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Setup() override;
    void OpenCamera();
    void CloseCamera();
    void CameraLiveMode();
    void CameraPhotoMode();
    void Capture();
    void SavePhoto();
    void RemovePhoto();
    void Back() override;
    void SetClose() override;
    void Hide() { SetClose(); }

private:
    void SlideTo(engine::Transform* target);
    void MoveHand(float dt);
    void PadPointer(float dt);
    engine::Vector3 slideFrom_, slideTo_;
    float slideTime_ = -1;  // s into the slide; < 0 none running
    bool padButton_ = false;
    int liveFrame_ = -1;  // the frame the live view last opened
};

// The screen's root.
class TabletMainPanel : public engine::MonoBehaviour {
public:
    engine::Ref<Tablet> tablet;
    engine::Ref<PanelOpener> opener;
};

// A page that grows in when shown and shrinks out before it hides.
class TabletPanel : public engine::MonoBehaviour {
public:
    static constexpr float kTime = 0.3f;  // s
    void OnEnable() override;
    void Update() override;
    void Open();
    void Close();
    void ClosePanel();
    float progress() const { return progress_; }

private:
    engine::CanvasGroup* Group();
    void Apply();
    float progress_ = 0;  // 0 hidden .. 1 open
    int direction_ = 0;   // +1 opening, -1 closing
};

class Tablet_MainMenu : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> officeNameText;
    std::string welcome = "Welcome {0}";
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
};

class Tablet_WebSite : public engine::MonoBehaviour {
public:
    engine::Ref<PanelOpener> panelOpener;
    engine::Ref<engine::Transform> loadingBar;
    engine::Ref<engine::GameObject> loadingPage;
    engine::Ref<engine::Text> urlText;
    int lastSelected = 0;
    std::vector<std::string> urls;

    // The loading sequence: to r1 of the width in r2 s, then to full in r3 s.
    struct Sequence {
        float r1 = 0, r2 = 0, r3 = 0;
        float time = 0;  // s since it started
        bool running = false;
        float Width() const;
        bool Done() const { return time >= r2 + r3; }
    } s;

    void OpenPage(int page);
    void OpenPage();
    void Update() override;
};

class Tablet_TaxPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> officeTax, carText, bankText, employeeText, totalText;
    hub::Tax tax;

    void OnEnable() override;
    void Refresh();
    // Every tax counts, car tax alone included.
    static float TotalDue(const hub::Tax& tax);
    // false when nothing is due or the cash does not cover it.
    bool PayToAllTax();
};
