/*
 * Gives a set of small UI components their behaviour, from page switching and panel animation to
 * balance texts, confetti and a frame-rate readout. They are largely independent, but
 * PanelOpenerButton forwards its clicks to a PanelOpener, and the two currency displays share
 * BalanceText for their pulse. They reach the rest of the game through the EventManager hubs and
 * CashManager. Listeners added in OnEnable are removed in OnDisable, with the component itself as
 * the key. Tweens and the confetti coroutine finish in later frames, so their callbacks must cope
 * with a target that has gone or a run that has been replaced.
 */
#include "ui/widgets/UIWidgets.h"

#include <cmath>
#include <cstdio>

#include "base/hub/AudioEvents.h"
#include "base/hub/GameObjectAnimationEvents.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashManager.h"
#include "engine/backend/Clipboard.h"
#include "engine/core/Application.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "model/progression/TutorialManager.h"
#include "ui/panels/UI_Manager.h"

using PanelID = BaseUIPanel::PanelID;

// ---- page switcher ---------------------------------------------------------------------

void PanelOpener::OnEnable() {
    auto& ui = EventManager::UIEvents;
    // A gamePanel that is already assigned is kept; the hub is asked only when there is none.
    if (!gamePanel && ui.UIManager.IsSet())
        if (UI_Manager* m = ui.UIManager(); m && m->gamePanel)
            // The HUD's own root: its parent holds every panel, and hiding that
            // would hide the page being opened too.
            gamePanel = m->gamePanel->PanelRoot();
    // Each enable starts again at page 0. Resetting lastID matters when page 0 is empty, because
    // OpenPanel then leaves it untouched.
    if (onEnableOpener) {
        currentPanel = nullptr;
        lastID = -1;
        OpenPanel(0);
    }
}

void PanelOpener::OnDisable() {
    if (currentPanel) currentPanel->SetActive(false);
    currentPanel = nullptr;
}

// Hides the current page, runs the special action of the id if it has one, then shows panels[id].
// The special ids still reach the lookup at the end, so id 7 opens the decoration panel and also
// shows panels[7] if that entry is filled.
void PanelOpener::OpenPanel(int id) {
    if (currentPanel) {
        currentPanel->SetActive(false);
        currentPanel = nullptr;
    }
    auto& ui = EventManager::UIEvents;
    if (id == kTravelPage) {
        if (ui.OpenPanelEvent.IsSet()) ui.OpenPanelEvent.Invoke(PanelID::TravelPanel, PanelData{});
        if (gamePanel) gamePanel->SetActive(false);
    } else if (id == kDecorationPage) {
        // On the computer the hub is asked to close the game panel; elsewhere its object is hidden
        // directly.
        if (!isComputer && gamePanel) gamePanel->SetActive(false);
        if (isComputer && ui.CloseGamePanel.IsSet()) ui.CloseGamePanel.Invoke(false);
        if (ui.OpenPanelEvent.IsSet()) ui.OpenPanelEvent.Invoke(PanelID::DecorationPanel, PanelData());
    } else if (id == kTutorialPage) {
        // The tutorial's dialogue line is shown by the tutorial once it is in the game.
    }
    // An id without a page leaves nothing shown, since the old page is already hidden, and lastID
    // keeps the last page that did open.
    if (id < 0 || id >= static_cast<int>(panels.size())) return;
    currentPanel = panels[id];
    if (currentPanel) {
        lastID = id;
        currentPanel->SetActive(true);
    }
}

void PanelOpenerButton::OnEnable() {
    // Registered under this component, so that RemoveAll in OnDisable takes away its listener and
    // a later enable does not make one click count twice.
    if (auto* b = GetComponent<engine::Button>()) b->onClick.Add(this, &PanelOpenerButton::Click);
}

void PanelOpenerButton::OnDisable() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.RemoveAll(this);
}

void PanelOpenerButton::Click() {
    if (panel) panel->OpenPanel(id);
}

// ---- fade and slide ----------------------------------------------------------------------

void UIPanelOpenCloseAnimation::Awake() {
    // Takes the button on the same object, replacing one assigned earlier. Without it no click is
    // wired, but OpenPanel and ClosePanel can still be called directly.
    button = GetComponent<engine::Button>();
}

void UIPanelOpenCloseAnimation::OnEnable() {
    if (!button) return;
    button->onClick.Add(this, [this] {
        // The type is read at the click, so changing it while the component is enabled takes
        // effect on the next one.
        if (animationType == UIPanelOpenCloseAnimationType::Open)
            OpenPanel();
        else
            ClosePanel();
    });
}

void UIPanelOpenCloseAnimation::OnDisable() {
    if (button) button->onClick.RemoveAll(this);
}

namespace {
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (const auto& o : list)
        if (o) o->SetActive(on);
}
}  // namespace

void UIPanelOpenCloseAnimation::OpenPanel() {
    if (!panelCanvasGroup) return;
    // Made transparent before it is activated, so the panel does not flash at full opacity before
    // the fade.
    panelCanvasGroup->alpha = 0.0f;
    panelCanvasGroup->gameObject()->SetActive(true);
    engine::UITweens::Fade(panelCanvasGroup.get(), 1.0f, duration);
    ShowAll(openedObjects, true);
    ShowAll(closedObjects, false);
}

void UIPanelOpenCloseAnimation::ClosePanel() {
    if (!panelCanvasGroup) return;
    // The panel stays active until it has faded out. Its alpha then returns to 1, so code that
    // merely activates the object later gets a visible panel.
    engine::UITweens::Fade(panelCanvasGroup.get(), 0.0f, duration).OnComplete([g = panelCanvasGroup] {
        if (!g) return;
        g->gameObject()->SetActive(false);
        g->alpha = 1.0f;
    });
    ShowAll(closedObjects, false);
    ShowAll(openedObjects, true);
}

void SlidePanelAnimation::GoUpAndDown() {
    // Disabled for the length of the slide, so a second click cannot start another one before
    // status has flipped.
    if (button) button->interactable = false;
    if (image) engine::Tweens::LocalRotate(image.get(), engine::Vector3(0, 0, status ? 180.0f : 0.0f), kSeconds);
    // status still describes the position being left: true means the panel is up, so the goal is
    // downPos.
    engine::RectTransform* goal = status ? downPos.get() : upPos.get();
    // With nothing to slide, the state flips at once and the button is released, since no tween
    // will finish to do it.
    if (!panel || !goal) {
        status = !status;
        if (button) button->interactable = true;
        return;
    }
    // The reference turns null if the component is destroyed during the slide, and the callback
    // then does nothing.
    engine::Ref<SlidePanelAnimation> self(this);
    engine::UITweens::AnchorPosY(panel.get(), goal->anchoredPosition.y, kSeconds).OnComplete([self] {
        if (!self) return;
        self->status = !self->status;
        if (self->button) self->button->interactable = true;
    });
}

// ---- triggers --------------------------------------------------------------------------

void ToolTipActivator::OnPointerEnter(const engine::PointerEventData&) {
    auto& ui = EventManager::UIEvents;
    // A non-empty id takes precedence over value.
    if (ui.OpenToolTip.IsSet()) ui.OpenToolTip.Invoke(id.empty() ? value : id);
}

void ToolTipActivator::OnPointerExit(const engine::PointerEventData&) {
    auto& ui = EventManager::UIEvents;
    if (ui.OpenToolTip.IsSet()) ui.OpenToolTip.Invoke(std::string());
}

std::string GamePanelInfoSection::InfoText() const {
    if (!isOfficePart) return engine::Localization::Get(localKey);
    // The office reports whether it is open once it is in the game; without it the text is empty.
    return {};
}

void GamePanelInfoSection::GiveInfo() {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(InfoText(), 1.5f);
}

// ---- confetti --------------------------------------------------------------------------

void UIConfettiEffect::OnEnable() {
    EventManager::UIEvents.OnPlayConfettiParticles.Add(this, &UIConfettiEffect::Play);
}

void UIConfettiEffect::OnDisable() {
    EventManager::UIEvents.OnPlayConfettiParticles.RemoveAll(this);
}

void UIConfettiEffect::Play() {
    // A new notice starts over from the first effect.
    StopAllCoroutines();
    // The new number outdates earlier runs: a Run that resumes with an older one ends without
    // touching the effects.
    StartCoroutine(Run(++generation_));
    engine::Haptics::Play(engine::HapticType::Medium);
    EventManager::AudioEvents.PlayConfetti.Invoke();
}

engine::Coroutine UIConfettiEffect::Run(int generation) {
    auto hideAll = [this] {
        for (auto& e : uiConfettis)
            if (e) {
                e->system()->Stop(true);
                e->gameObject()->SetActive(false);
            }
    };
    // Clears whatever an interrupted run left showing.
    hideAll();
    for (std::size_t i = 0; i < uiConfettis.size(); ++i) {
        if (uiConfettis[i]) uiConfettis[i]->gameObject()->SetActive(true);
        // Gives the activated object a frame before its particles play. It also staggers the
        // effects: three of them start on three successive frames.
        co_await engine::NextFrame();
        // Play may have been called during the wait, so the number is compared after each one.
        if (generation != generation_) co_return;
        if (uiConfettis[i]) uiConfettis[i]->system()->Play();
    }
    // Counted from the start of the last effect, not the first.
    co_await engine::WaitForSeconds(kSeconds);
    if (generation != generation_) co_return;
    hideAll();
}

// ---- scale shake -------------------------------------------------------------------------

void BaseTweenAnimationManager::OnEnable() {
    EventManager::GameObjectAnimationEvents.OnScaleUpGameObject.Add(this,
                                                                    &BaseTweenAnimationManager::OnScaleUpGameObject);
}

void BaseTweenAnimationManager::OnDisable() {
    EventManager::GameObjectAnimationEvents.OnScaleUpGameObject.RemoveAll(this);
    if (_tween.IsActive()) _tween.Kill();
}

void BaseTweenAnimationManager::OnScaleUpGameObject(engine::Transform* target, engine::Vector3 targetScale,
                                                    float duration, float strength, int vibrato) {
    // A request that arrives during a shake is dropped, not queued, so one shake runs at a time.
    if (_tween.IsPlaying() || !target) return;
    engine::Ref<engine::Transform> t(target);
    // The scale is set to targetScale at the end, whatever the shake left behind, provided the
    // target still exists.
    _tween = engine::Tweens::ShakeScale(target, duration, strength, vibrato, 90.0f, true).OnComplete([t, targetScale] {
        if (t) t->SetLocalScale(targetScale);
    });
}

// ---- fade by camera speed ------------------------------------------------------------------

void CanvasFadeController::LateUpdate() {
    // Without a speed source the camera counts as still, so the group fades in.
    Step(cameraSpeed ? cameraSpeed() : 0.0f, engine::Time::deltaTime);
}

void CanvasFadeController::Step(float speed, float dt) {
    camSpeed = speed;
    if (!fadeCanvasGroup) return;
    float& alpha = fadeCanvasGroup->alpha;
    // The share of the remaining gap closed in this frame: with fadeSpeed 2 and 16 ms it is 0.032,
    // taking alpha from 1 to 0.968. The upper limit keeps a long frame from overshooting.
    const float k = std::clamp(fadeSpeed * dt, 0.0f, 1.0f);
    if ((camSpeed > camSpeedThreshold || camSpeed < -camSpeedThreshold) && alpha > 0.0f)
        alpha += (0.0f - alpha) * k;
    else if (alpha < 1.0f)
        alpha += (1.0f - alpha) * k;
}

void CanvasFadeController::OnDisable() {
    // Nothing steps the fade while this is disabled, so the group is not left half transparent.
    if (fadeCanvasGroup) fadeCanvasGroup->alpha = 1.0f;
    camSpeed = 0.0f;
}

// ---- frame rate ---------------------------------------------------------------------------

void FPSCalculator::Start() {
    timeleft = updateInterval;
    textStyle = engine::FontStyle::Bold;
    for (auto& l : labels)
        if (l) {
            l->fontStyle = textStyle;
            l->color = engine::Color::white();
        }
}

void FPSCalculator::Update() {
    Tick(engine::Time::deltaTime, engine::Time::timeScale);
    const auto texts = LabelTexts();
    for (std::size_t i = 0; i < labels.size() && i < texts.size(); ++i)
        if (labels[i]) labels[i]->text = texts[i];
}

void FPSCalculator::Tick(float dt, float timeScale) {
    timeleft -= dt;
    // Dividing the time scale by the scaled frame time gives the real rate: a 20 ms frame at half
    // speed has dt 0.01, and 0.5 / 0.01 is 50. A zero dt would divide by zero.
    if (dt > 0.0f) accum += timeScale / dt;
    ++frames;
    if (timeleft <= 0.0f) {
        // The mean of the per-frame rates gathered since the last update.
        fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
        if (fps > maxFPS) maxFPS = fps;
        // Zero stands for no minimum yet, so the first interval sets it.
        if (minFPS == 0.0f || fps < minFPS) minFPS = fps;
        accum = 0.0f;
        frames = 0;
        timeleft = updateInterval;
    }
}

std::vector<std::string> FPSCalculator::LabelTexts() const {
    auto f2 = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return std::string(buf);
    };
    return {"FPS : " + f2(fps), "MIN FPS : " + f2(minFPS), "MAX FPS : " + f2(maxFPS)};
}

engine::Vector4 FPSCalculator::LabelRect(int i, int screenHeight) {
    // Rows are 30 apart and 25 high, leaving a gap of 5: label 2 starts at y = 65.
    return engine::Vector4(static_cast<float>(screenHeight / 2), 5.0f + 30.0f * static_cast<float>(i), 100.0f, 25.0f);
}

// ---- one-liners -------------------------------------------------------------------------

void TextCopier::CopyText() {
    if (!playerIDTxt) return;
    const std::string& t = playerIDTxt->text;
    // Shorter texts have no id after the three-character prefix: copy nothing.
    if (t.size() < 3) return;
    // substr throws if it starts past the end, which the length check rules out.
    engine::Clipboard::SetText(t.substr(3));
}

void GameVersionText::Start() {
    if (text) text->text = engine::Application::version();
}

float RandomFloatForAnimator::OnStateEnter(const std::function<void(const std::string&, float)>& setFloat) const {
    // Cuts the fraction toward zero: a draw of 3.7 becomes 3 and -1.5 becomes -1.
    const float v = std::trunc(engine::Random::Range(min, max));
    if (setFloat) setFloat(floatName, v);
    return v;
}

namespace {
// The signed number in a formatted balance ("-13,661 $" is -13661).
long long BalanceValue(const std::string& s) {
    long long v = 0;
    // Separators and currency signs are skipped and the digits joined, so "1,250 $" reads as 1250.
    for (char c : s)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return s.find('-') != std::string::npos ? -v : v;
}
}  // namespace

BalanceText::~BalanceText() {
    // The colour tween's completion writes to this object, so it must end first. The scale tween
    // has no such callback.
    if (engine::Text* t = text.get()) engine::Tweens::Kill(t);
}

void BalanceText::Show(const std::string& now) {
    engine::Text* t = text.get();
    if (!t) return;
    // The first call has no earlier balance to compare with, so it shows the text without a pulse.
    // The resting colour is taken only here, because later calls may come while the text is still
    // tinted.
    if (!shown_) {
        rest_ = t->color;
        shown_ = true;
        t->text = now;
        return;
    }
    const std::string before = t->text;
    t->text = now;
    if (before == now) return;
    // Two calls, because the colour tween is tagged with the text and the scale tween works on its
    // transform. Leftovers would fight the new pulse.
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(t->transform());
    t->color = BalanceValue(now) > BalanceValue(before) ? gainColor : lossColor;
    // Jumps to 118 percent at once; the tween below brings it back to 1.
    t->transform()->SetLocalScale(engine::Vector3::one() * 1.18f);
    pulsing = true;
    engine::Ref<engine::Text> self(t);
    const engine::Color rest = rest_;
    engine::Tweens::Scale(t->transform(), 1.0f, kSeconds);
    engine::Tweens::ColorTo([self] { return self ? self->color : engine::Color(); },
                            [self](engine::Color c) {
                                if (self) self->color = c;
                            },
                            rest, kSeconds)
        .SetTarget(t)
        .OnComplete([this] { pulsing = false; });
}

void CashDisplayer::Start() {
    if (!balance.text) balance.text = text;
    // Registered once balance has its text, so an update coming through the manager has somewhere
    // to write.
    CashManager::AddCashDisplayer(this);
}
// Takes the raw pointer back out of the manager before this object is gone.
void CashDisplayer::OnDestroy() { CashManager::RemoveCashDisplayer(this); }
void CashDisplayer::UpdateText() {
    // Repeated here so that an update before Start still finds the text.
    if (!balance.text) balance.text = text;
    balance.Show(CashManager::GetCash());
}

void HVCoinDisplayer::Awake() {
    // Same wiring as the cash display, but done in Awake and therefore before Start.
    if (!balance.text) balance.text = text;
    CashManager::AddHVCoinDisplayer(this);
}
void HVCoinDisplayer::OnDestroy() { CashManager::RemoveHVCoinDisplayer(this); }
void HVCoinDisplayer::UpdateText() {
    if (!balance.text) balance.text = text;
    balance.Show(CashManager::GetHVCoin());
}
