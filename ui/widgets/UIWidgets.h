#pragma once
// Small reusable components that scenes attach to UI elements: the page
// switcher and its buttons, two panel animations, the balance texts, tooltip
// and info triggers, the confetti effect, the scale shake, the UI fade by
// camera speed, the frame-rate overlay and a few one-line widgets.
#include <functional>
#include <string>
#include <vector>

#include "core/money/CashTypes.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIParticles.h"
#include "engine/ui/Widgets.h"

class PanelOpener : public engine::MonoBehaviour {
public:
    static constexpr int kTravelPage = 11;      // opens the travel panel
    static constexpr int kDecorationPage = 7;   // opens the decoration panel
    static constexpr int kTutorialPage = 1;     // shows the tutorial line while it runs

    std::vector<engine::Ref<engine::GameObject>> panels;
    engine::Ref<engine::GameObject> currentPanel;
    int lastID = -1;
    bool isComputer = false;
    bool onEnableOpener = true;
    engine::Ref<engine::GameObject> gamePanel;

    void OnEnable() override;
    void OnDisable() override;
    void OpenPanel(int id);
};

class PanelOpenerButton : public engine::MonoBehaviour {
public:
    engine::Ref<PanelOpener> panel;
    int id = 0;
    void OnEnable() override;
    void OnDisable() override;
    void Click();
};

enum class UIPanelOpenCloseAnimationType { Open = 0, Close = 1 };

class UIPanelOpenCloseAnimation : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    UIPanelOpenCloseAnimationType animationType = UIPanelOpenCloseAnimationType::Open;
    float duration = 0.2f;  // s
    std::vector<engine::Ref<engine::GameObject>> openedObjects;
    std::vector<engine::Ref<engine::GameObject>> closedObjects;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OpenPanel();
    void ClosePanel();
};

class SlidePanelAnimation : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> downPos, upPos;
    bool status = false;  // true while the panel rests at upPos
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> image;
    static constexpr float kSeconds = 0.4f;

    void GoUpAndDown();
};

// A balance text that flashes and swells for a moment when the number changes:
// green for a gain, red for a loss.
struct BalanceText {
    engine::Ref<engine::Text> text;
    engine::Color gainColor{0.235f, 0.769f, 0.486f, 1.0f};
    engine::Color lossColor{0.898f, 0.282f, 0.302f, 1.0f};
    static constexpr float kSeconds = 0.35f;
    BalanceText() = default;
    BalanceText(const BalanceText&) = default;
    BalanceText& operator=(const BalanceText&) = default;
    // A pulse still running when its owner goes would finish on freed memory.
    ~BalanceText();
    void Show(const std::string& now);
    bool pulsing = false;  // a change animation is playing

private:
    engine::Color rest_;
    bool shown_ = false;
};

class CashDisplayer : public engine::MonoBehaviour, public ICashDisplay {
public:
    engine::Ref<engine::Text> text;
    BalanceText balance;
    void Start() override;
    void OnDestroy() override;
    void UpdateText() override;
};

class HVCoinDisplayer : public engine::MonoBehaviour, public IHVCoinDisplay {
public:
    engine::Ref<engine::Text> text;
    BalanceText balance;
    void Awake() override;
    void OnDestroy() override;
    void UpdateText() override;
};

class ToolTipActivator : public engine::UIBehaviour {
public:
    std::string value;
    std::string id;
    unsigned HandledEvents() const override { return engine::kPointerEnterExit; }
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
};

class GamePanelInfoSection : public engine::MonoBehaviour {
public:
    std::string localKey;
    bool isOfficePart = false;
    void GiveInfo();
    // The toast text (exposed for tests).
    std::string InfoText() const;
};

class UIConfettiEffect : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::UIParticleEffect>> uiConfettis;
    static constexpr float kSeconds = 5.0f;  // game time

    void OnEnable() override;
    void OnDisable() override;
    void Play();

private:
    engine::Coroutine Run(int generation);
    int generation_ = 0;  // a new notice makes the running effect stop
};

class BaseTweenAnimationManager : public engine::MonoBehaviour {
public:
    engine::Tween _tween;
    void OnEnable() override;
    void OnDisable() override;
    void OnScaleUpGameObject(engine::Transform* target, engine::Vector3 targetScale, float duration, float strength,
                             int vibrato);
};

class CanvasFadeController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> fadeCanvasGroup;
    float fadeSpeed = 2.0f;
    float camSpeedThreshold = 1.0f;
    // The free-look camera's total velocity (set by the camera rig that owns this controller).
    std::function<float()> cameraSpeed;
    float camSpeed = 0.0f;

    void LateUpdate() override;
    void OnDisable() override;
    // One frame of the fade for a camera speed and a frame time.
    void Step(float speed, float dt);
};

class FPSCalculator : public engine::MonoBehaviour {
public:
    float updateInterval = 0.5f;  // s
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;  // s
    float fps = 0.0f, minFPS = 0.0f, maxFPS = 0.0f;
    engine::FontStyle textStyle = engine::FontStyle::Bold;
    std::vector<engine::Ref<engine::Text>> labels;  // FPS, MIN and MAX

    void Start() override;
    void Update() override;
    // One frame: frame time and time scale.
    void Tick(float dt, float timeScale);
    std::vector<std::string> LabelTexts() const;
    // Label i's rect on a screen `height` pixels high: x, y, width, height.
    static engine::Vector4 LabelRect(int i, int screenHeight);
};

class TextCopier : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> playerIDTxt;
    void CopyText();
};

class GameVersionText : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;
    void Start() override;
};

class MobileDriveUIButton : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Sprite> sprite1, sprite2;
    engine::Ref<engine::Image> image;
    void OnClick(bool pressed) {
        if (image) image->sprite = pressed ? sprite2 : sprite1;
    }
};

// Draws a whole-number value between min and max for an animation parameter
// when its state is entered.
class RandomFloatForAnimator {
public:
    std::string floatName;
    bool likeInt = false;
    float min = 0.0f, max = 1.0f;
    // Returns the value set.
    float OnStateEnter(const std::function<void(const std::string&, float)>& setFloat) const;
};
