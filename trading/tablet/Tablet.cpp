/*
 * Runs the tablet held in the player's hand and the pages on its screen. Enabling it opens the
 * home page and frees the pointer; disabling it resets the camera and returns to player input. The
 * camera alternates between a live mode, where the pointer is captured and a click takes a photo,
 * and a photo mode, where the pointer is free to save or discard it. While the camera is closed, a
 * gamepad can drive the pointer and a hand model follows it. The pages add an opening animation, a
 * greeting, a simulated web loading bar and the tax payment.
 */
#include "trading/tablet/Tablet.h"

#include <algorithm>

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/UIEvents.h"
#include "model/progression/TutorialManager.h"
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVHelper.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/resources/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "trading/CarSellController.h"
#include "trading/tablet/CarPhotos.h"
#include "ui/input/InputManager.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/UiKit.h"

namespace {
// The pointer is free over the screen and captured for walking and framing.
void SetInput(InputModeType type) {
    if (auto* input = InputManager::Instance()) input->EnableInput(type);
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor(type == InputModeType::Tablet);
}
void CloseGamePanel(bool value) {
    if (EventManager::UIEvents.CloseGamePanel.IsSet()) EventManager::UIEvents.CloseGamePanel(value);
}
void CloseJoystick(bool value) {
    if (EventManager::UIEvents.CloseJoystick.IsSet()) EventManager::UIEvents.CloseJoystick(value);
}
// The screen's canvas when it is drawn on the model's face, else null.
engine::Canvas* FaceCanvas(const TabletMainPanel* panel) {
    engine::Canvas* root = nullptr;
    // Walks up to the scene root and lets later finds overwrite earlier ones, so the outermost
    // canvas is the one tested. Nested canvases on the pages do not matter.
    for (engine::Transform* t = panel ? panel->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) root = c;
    return root && root->isWorldSpace() && root->surface ? root : nullptr;
}
}  // namespace

// ---------------- Tablet ----------------

void Tablet::Awake() {
    if (!cam) cam = engine::Camera::main();
}

// Runs once, guarded by isSetup, and connects this tablet with its screen. A panel assigned
// beforehand is kept; otherwise it is taken from the UI manager.
void Tablet::Setup() {
    if (isSetup) return;
    UI_Manager* ui = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
    if (ui && !tabletPanel) tabletPanel = dynamic_cast<TabletMainPanel*>(ui->tabletPanel.get());
    if (tabletPanel) {
        // A world-space mount is optional: the screen may also stay on its own canvas.
        if (tabletPanelParent) {
            auto* t = tabletPanel->transform();
            // The reset of position, rotation and scale makes the screen sit exactly on its mount,
            // whatever offset it had under its former parent.
            t->SetParent(tabletPanelParent.get(), false);
            t->SetLocalPosition(engine::Vector3::zero());
            t->SetLocalRotation(engine::Quaternion::identity());
            t->SetLocalScale(engine::Vector3::one());
        }
        opener = tabletPanel->opener;
        tabletPanel->tablet = this;
        // The screen shows with the tablet in hand, never over the game while it is put away.
        tabletPanel->gameObject()->SetActive(gameObject()->activeInHierarchy());
    }
    isSetup = true;
}

void Tablet::OnEnable() {
    // Puts the tablet at its resting place at once, without the slide used when the camera closes.
    if (defPos) transform()->SetLocalPosition(defPos->localPosition());
    if (tabletPanel) tabletPanel->gameObject()->SetActive(true);
    // Comes after the panel is activated, so the tablet starts on the home page however it was put
    // away.
    if (opener) opener->OpenPanel(0);
    SetInput(InputModeType::Tablet);
    if (photoCapturer) photoCapturer->gameObject()->SetActive(false);
    uikit::Show(tabletInfoPanel.get(), true);
    CloseGamePanel(false);
    if (EventManager::UIEvents.OnTabletStateChanged.IsSet()) EventManager::UIEvents.OnTabletStateChanged(true);
}

// Undoes OnEnable and also the camera, since the tablet can be put away while framing: without
// this the zoomed field of view and the camera flags would remain.
void Tablet::OnDisable() {
    if (photoCam) photoCam->fieldOfView = kDefaultFieldOfView;
    isCameraOpen = cameraLiveMode = cameraPhotoMode = false;
    if (photoCapturer) photoCapturer->gameObject()->SetActive(false);
    if (tabletPanel) tabletPanel->gameObject()->SetActive(false);
    if (handPos) handPos->gameObject()->SetActive(false);
    SetInput(InputModeType::Player);
    CloseGamePanel(true);
    if (EventManager::UIEvents.OnTabletStateChanged.IsSet()) EventManager::UIEvents.OnTabletStateChanged(false);
}

void Tablet::Update() {
    const float dt = engine::Time::deltaTime;
    // A negative slideTime_ means no slide is running; SlideTo starts one by setting it to 0.
    if (slideTime_ >= 0) {
        slideTime_ += dt;
        // Share of the way covered, capped at 1 so a long frame ends exactly on the target.
        // Halfway through kSlideTime k is 0.5 and the tablet is midway.
        const float k = std::min(1.0f, slideTime_ / kSlideTime);
        transform()->SetLocalPosition(engine::Vector3(glm::mix(glm::vec3(slideFrom_), glm::vec3(slideTo_), k)));
        if (k >= 1.0f) slideTime_ = -1;
    }
    if (isCameraOpen) {
        if (photoCam && zoomSlider)
            photoCam->fieldOfView = std::clamp(zoomSlider->value(), zoomMinMax.x, zoomMinMax.y);
        // Framing locks the pointer, so it cannot reach the capture button: the
        // primary button takes the photo. Not on the frame the live view came
        // back, whose click was the save or discard button's.
        if (cameraLiveMode && engine::Time::frameCount > liveFrame_ &&
            engine::Cursor::lockState == engine::CursorLockMode::Locked && engine::Input::GetMouseButtonDown(0))
            Capture();
    } else {
        // Skipped while the camera is open, where the pointer is either captured or belongs to the
        // photo's buttons.
        PadPointer(dt);
        MoveHand(dt);
    }
    handClick = engine::Input::GetMouseButton(0);
}

void Tablet::PadPointer(float dt) {
    // The left stick moves the pointer over the screen and the south button taps.
    const engine::Vector2 stick = engine::Input::GetGamepadStick(engine::GamepadStick::Left);
    // Small deflections are ignored, so a stick resting slightly off centre does not drift the
    // pointer.
    if (glm::length(glm::vec2(stick)) > 0.15f) {
        engine::Vector2 p = engine::Input::mousePosition();
        // Speed is in pixels per second, scaled by the frame time. The clamp keeps the pointer on
        // the screen: at a width of 1920 the largest x is 1919.
        p.x = std::clamp(p.x + stick.x * padPointerSpeed * dt, 0.0f, (float)engine::Screen::width - 1);
        p.y = std::clamp(p.y + stick.y * padPointerSpeed * dt, 0.0f, (float)engine::Screen::height - 1);
        engine::Input::InjectMouseMove(p);
    }
    const bool down = engine::Input::GetGamepadButton(engine::GamepadButton::South);
    // Injects just the changes, so holding the button gives one press and one release, and an idle
    // pad sends nothing that would interfere with a real mouse.
    if (down != padButton_) engine::Input::InjectMouseButton(0, down);
    padButton_ = down;
}

// Casts a ray from the camera through the pointer and moves the hand model towards the point hit
// on the screen. Off the screen the hand is hidden.
void Tablet::MoveHand(float dt) {
    if (!handPos || !cam) return;
    const engine::Vector2 m = engine::Input::mousePosition();
    const engine::Ray ray = cam->ScreenPointToRay({m.x, m.y, 0});
    // A screen drawn on the model is hit on its face; a screen of its own on its collider.
    bool onScreen = false;
    engine::Vector3 to;
    if (engine::Canvas* face = FaceCanvas(tabletPanel.get())) {
        engine::SurfaceHit hit;
        onScreen = engine::RaycastSurface(ray, face->surface->localToWorldMatrix(), &hit, kRayLength);
        to = hit.point;
        // The hand lies in the plane of the screen, so it turns with the tablet.
        if (onScreen) handPos->SetRotation(face->surface->rotation());
    } else if (tabletLayer != 0) {
        engine::RaycastHit hit;
        onScreen = engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, tabletLayer);
        to = hit.point;
    }
    if (onScreen) {
        const engine::Vector3 at = handPos->position();
        const float d = glm::distance(glm::vec3(at), glm::vec3(to));
        // Within handMinDis the hand rests, which avoids trembling around the target and keeps the
        // division by d away from zero.
        if (d > handMinDis) {
            // Limits the move to the remaining distance, so the hand cannot overshoot: with 0.02
            // left and a step of 0.05 it moves 0.02.
            const float step = std::min(d, handSpeed * dt);
            handPos->SetPosition(glm::vec3(at) + (glm::vec3(to) - glm::vec3(at)) / d * step);
        }
        handPos->gameObject()->SetActive(true);
    } else {
        handPos->gameObject()->SetActive(false);
    }
}

void Tablet::SlideTo(engine::Transform* target) {
    if (!target) return;
    // Starts from where the tablet is now, so a slide begun during another one continues without a
    // jump.
    slideFrom_ = transform()->localPosition();
    slideTo_ = target->localPosition();
    slideTime_ = 0;
}

void Tablet::OpenCamera() {
    isCameraOpen = true;
    CloseJoystick(true);
    SlideTo(photoPos.get());
    // The capturer is activated before CameraLiveMode, which opens its live panel.
    if (photoCapturer) photoCapturer->gameObject()->SetActive(true);
    uikit::Show(tabletInfoPanel.get(), false);
    if (handPos) handPos->gameObject()->SetActive(false);
    CameraLiveMode();
}

void Tablet::CameraLiveMode() {
    cameraLiveMode = true;
    // Noted so Update ignores a click on this very frame; without it the click on save or discard
    // would take another photo.
    liveFrame_ = engine::Time::frameCount;
    cameraPhotoMode = false;
    if (photoCapturer) photoCapturer->OpenLivePanel();
    // Player input lets the player walk and look around while framing, and captures the pointer.
    SetInput(InputModeType::Player);
}

void Tablet::CameraPhotoMode() {
    cameraLiveMode = false;
    cameraPhotoMode = true;
    // Frees the pointer again, which the save and discard buttons need.
    SetInput(InputModeType::Tablet);
}

void Tablet::Capture() {
    // The photo is taken before the mode changes, while the live view is still in place.
    if (photoCapturer) photoCapturer->Capture();
    CameraPhotoMode();
}

void Tablet::SavePhoto() {
    if (photoCapturer) photoCapturer->SavePhoto();
    // Saving and discarding both lead back to the live view, so several photos can be taken in a
    // row.
    CameraLiveMode();
}

void Tablet::RemovePhoto() {
    if (photoCapturer) photoCapturer->RemovePhoto();
    CameraLiveMode();
}

void Tablet::CloseCamera() {
    if (photoCam) photoCam->fieldOfView = kDefaultFieldOfView;
    CloseJoystick(false);
    // Cleared together, since Update and Back choose their behaviour by these flags.
    isCameraOpen = cameraLiveMode = cameraPhotoMode = false;
    // Home first: showing the pages again must not show the camera page, which would reopen the camera.
    if (opener) opener->OpenPanel(0);
    uikit::Show(tabletInfoPanel.get(), true);
    SlideTo(defPos.get());
    SetInput(InputModeType::Tablet);
    if (photoCapturer) photoCapturer->gameObject()->SetActive(false);
    if (handPos) handPos->gameObject()->SetActive(true);
}

// Goes back one level at a time: from a taken photo to the live view, from there out of the
// camera, from another page to the home page, and from the home page to putting the tablet away.
void Tablet::Back() {
    if (isCameraOpen) {
        if (cameraPhotoMode)
            CameraLiveMode();
        else
            CloseCamera();
        return;
    }
    if (opener && opener->lastID != 0)
        opener->OpenPanel(0);
    else
        SetClose();
}

void Tablet::SetClose() {
    isCameraOpen = false;
    // The inventory is asked to close the item in hand, rather than this object being switched off
    // directly.
    if (EventManager::PlayerEvents.Inventory.IsSet())
        if (PlayerInventory* inv = EventManager::PlayerEvents.Inventory()) inv->CloseItem();
    SetInput(InputModeType::Player);
    CloseJoystick(true);
}

// ---------------- TabletPanel ----------------

engine::CanvasGroup* TabletPanel::Group() {
    auto* g = GetComponent<engine::CanvasGroup>();
    // Adds the group on first use, so a page set up without one can still be faded.
    return g ? g : gameObject()->AddComponent<engine::CanvasGroup>();
}

void TabletPanel::Apply() {
    // One value drives both size and opacity: at 0.5 the page is half as large and half
    // transparent.
    transform()->SetLocalScale(engine::Vector3(progress_, progress_, 1.0f));
    Group()->alpha = progress_;
}

void TabletPanel::OnEnable() {
    progress_ = 0;
    // Applied at once so the page does not flash at full size before the first Update.
    Apply();
    Open();
}

void TabletPanel::Open() { direction_ = 1; }
// Just turns the direction, as Open does. Reversing midway continues from the current progress,
// and the page is switched off when Update reaches 0.
void TabletPanel::Close() { direction_ = -1; }

void TabletPanel::ClosePanel() {
    direction_ = 0;
    gameObject()->SetActive(false);
}

void TabletPanel::Update() {
    if (direction_ == 0) return;
    // Uses unscaled time, so pages still open and close when the game's time is slowed or stopped.
    // A full run takes kTime.
    progress_ = std::clamp(progress_ + direction_ * engine::Time::unscaledDeltaTime / kTime, 0.0f, 1.0f);
    Apply();
    if (direction_ > 0 && progress_ >= 1.0f) direction_ = 0;
    if (direction_ < 0 && progress_ <= 0.0f) ClosePanel();
}

// ---------------- home page ----------------

void Tablet_MainMenu::OnEnable() {
    Refresh();
    engine::Localization::OnLanguageChanged.Add(this, [this] { Refresh(); });
}

void Tablet_MainMenu::OnDisable() { engine::Localization::OnLanguageChanged.Remove(this); }

void Tablet_MainMenu::Refresh() {
    // Without a translation the text already in welcome is kept.
    if (engine::Localization::HasKey("ui_tablet_welcome")) welcome = engine::Localization::Get("ui_tablet_welcome");
    std::string name;
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) name = yard->GetOfficeName();
    std::string text = welcome;
    // Replaces the first {0} with the office's name; a text without the placeholder is shown
    // unchanged. Without a yard the name is empty.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, HVHelper::Bold(name));
    if (officeNameText) officeNameText->text = text;
}

// ---------------- web site ----------------

float Tablet_WebSite::Sequence::Width() const {
    // The bar grows in two stretches: to r1 over the first r2 seconds, then to full over the next
    // r3. With r1 0.4, r2 0.5 and r3 0.8 it is at 0.2 after 0.25 s, at 0.7 after 0.9 s and full
    // from 1.3 s.
    if (time <= 0) return 0;
    if (time < r2) return r2 > 0 ? r1 * time / r2 : r1;
    if (time < r2 + r3) return r3 > 0 ? r1 + (1.0f - r1) * (time - r2) / r3 : 1.0f;
    return 1.0f;
}

void Tablet_WebSite::OpenPage(int page) {
    s.running = false;  // a page opened while loading cancels the first sequence
    if (panelOpener) panelOpener->OpenPanel(-1);
    // Kept for the overload without an argument, which opens this page when the loading ends.
    lastSelected = page;
    // The sale site's first page, during the tutorial, comes with its line.
    if (page == 0 && EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && t->isTutorial) t->SetTutorialDialoguePanel();
    uikit::Show(loadingPage.get(), true);
    if (loadingBar) loadingBar->SetLocalScale({0, 1, 1});
    if (urlText && page >= 0 && page < (int)urls.size()) urlText->text = urls[(size_t)page];
    // New random values make each loading differ. Setting the whole struct also restarts the time
    // at 0 and sets it running.
    s = Sequence{engine::Random::value(), engine::Random::value(), engine::Random::value(), 0, true};
}

// Ends the loading: stops the sequence so Update does not call this again, hides the bar and shows
// the chosen page.
void Tablet_WebSite::OpenPage() {
    s.running = false;
    uikit::Show(loadingPage.get(), false);
    if (loadingBar) loadingBar->SetLocalScale({0, 1, 1});
    if (panelOpener) panelOpener->OpenPanel(lastSelected);
}

void Tablet_WebSite::Update() {
    if (!s.running) return;
    s.time += engine::Time::unscaledDeltaTime;
    if (loadingBar) loadingBar->SetLocalScale({s.Width(), 1, 1});
    if (s.Done()) OpenPage();
}

// ---------------- tax page ----------------

float Tablet_TaxPanel::TotalDue(const hub::Tax& t) {
    // Each tax is floored at 0 before adding, so a negative one cannot lower the others. Office
    // 300, car -50, bank 0 and employee 100 make 400, not 350.
    return std::max(0.0f, t.officeTax) + std::max(0.0f, t.carTax) + std::max(0.0f, t.bankTax) +
           (float)std::max(0, t.employeeTax);
}

void Tablet_TaxPanel::OnEnable() { Refresh(); }

void Tablet_TaxPanel::Refresh() {
    // Cleared first, so without a source of taxes the page shows dashes and nothing is due.
    tax = hub::Tax{};
    if (EventManager::TaxEvents.GetTaxs.IsSet())
        if (hub::Tax* t = EventManager::TaxEvents.GetTaxs()) tax = *t;
    auto money = [](float v) { return v > 0 ? HVHelper::GetFormatWithDollar(v) : std::string("-"); };
    if (officeTax) officeTax->text = money(tax.officeTax);
    if (carText) carText->text = money(tax.carTax);
    if (bankText) bankText->text = money(tax.bankTax);
    if (employeeText) employeeText->text = tax.employeeTax > 0 ? HVHelper::GetFormatWithDollar(tax.employeeTax) : "-";
    if (totalText) totalText->text = money(TotalDue(tax));
}

// Pays the whole sum or nothing. False means nothing was due or the cash does not cover it, and in
// both cases no state has changed.
bool Tablet_TaxPanel::PayToAllTax() {
    const float w = TotalDue(tax);
    if (w <= 0 || !CashManager::CheckCash(w)) return false;
    // Adds the payment to the day's spending kept in the player preferences: 200 so far and 400 of
    // tax make 600. A missing entry counts as 0.
    engine::PlayerPrefs::SetFloat(CarSellController::kDailySpend,
                                  engine::PlayerPrefs::GetFloat(CarSellController::kDailySpend, 0.0f) + w);
    CashManager::AddCash(-w, true);
    if (EventManager::TaxEvents.PayToTaxs.IsSet()) EventManager::TaxEvents.PayToTaxs();
    // With the copy emptied, a second press finds a total of 0 and returns false instead of
    // charging again.
    tax = hub::Tax{};
    for (auto* t : {officeTax.get(), carText.get(), bankText.get(), employeeText.get(), totalText.get()})
        if (t) t->text = "-";
    return true;
}
