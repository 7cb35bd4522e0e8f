// The touch controls (schemes, pedals, wheel, tilt, stick, slide-in panel)
// and the small driving widgets.
#include "base/hub/UIEvents.h"
#include "driving/player/DrivingWidgets.h"
#include "driving/player/MobileUI.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "tests/driving/PlayerRigFixture.h"

namespace rig_test {
namespace {

using UI::MobileUI;

// Runs the touch-control tests as if on a phone. With the flag off, MobileUI switches its own
// object off, so none of the schemes could be tested.
class MobileTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        B::GetGameSettings().SimulateMobile = true;
    }
    void TearDown() override {
        // The flag lives in the global settings and would outlast the test, so it is cleared for
        // the tests that expect desktop behaviour.
        B::GetGameSettings().SimulateMobile = false;
        RigTest::TearDown();
    }
    // Plain pointers to objects living in the scene. They are handles for the test to use, and it
    // never deletes through them.
    struct Controls {
        MobileUI* ui = nullptr;
        UI::ButtonControls* buttons = nullptr;
        UI::SteerWheelControls* wheel = nullptr;
        UI::AccelerometerControls* tilt = nullptr;
        engine::Text* title = nullptr;
    };
    static ButtonCustom* Pad(const char* name, Transform* parent) {
        return CreateGameObject(name, parent)->AddComponent<ButtonCustom>();
    }
    // Builds one control scheme with the four pads that the schemes share. The object names
    // matter: the scheme's name is expected as the on-screen title, and BuildControls looks up the
    // boost pad by the name Nitro.
    template <class S>
    static S* Scheme(const char* name, Transform* parent) {
        auto* go = CreateGameObject(name, parent);
        auto* s = go->AddComponent<S>();
        s->AccelerationBtn = Pad("Gas", go->transform());
        s->BrakeReverseBtn = Pad("Brake", go->transform());
        s->HandBrakeBtn = Pad("HandBrake", go->transform());
        s->BoostBtn = Pad("Nitro", go->transform());
        return s;
    }
    // Wires up the whole panel by hand before anything is stepped. Callers then run Steps(1) so
    // that the controls start with their fields filled in, and a stored index must be written
    // before that step to take effect.
    static Controls BuildControls() {
        Controls c;
        auto* host = CreateGameObject("MobileControls");
        host->tag = "DrivePanelMobileUI";
        c.ui = host->AddComponent<MobileUI>();
        c.buttons = Scheme<UI::ButtonControls>("Buttons", host->transform());
        c.buttons->LeftSteerBtn = Pad("Left", c.buttons->transform());
        c.buttons->RightSteerBtn = Pad("Right", c.buttons->transform());
        c.wheel = Scheme<UI::SteerWheelControls>("Wheel", host->transform());
        c.wheel->SteerWheel = CreateGameObject("SteerWheel", c.wheel->transform())->AddComponent<UI::SteerWheelUI>();
        c.tilt = Scheme<UI::AccelerometerControls>("Tilt", host->transform());
        // The order here defines the indices used by the tests and the stored setting: 0 is
        // buttons, 1 is the wheel and 2 is tilt.
        c.ui->AllControls = {c.buttons, c.wheel, c.tilt};
        // The casts give the braced list a single element type, which three different scheme
        // pointers would not.
        for (auto* s : {(UI::BaseControls*)c.buttons, (UI::BaseControls*)c.wheel, (UI::BaseControls*)c.tilt})
            c.ui->BoostButtons.emplace_back(s->transform()->Find("Nitro")->GetComponent<engine::Button>());
        c.title = CreateGameObject("Title", host->transform())->AddComponent<engine::Text>();
        c.ui->CurrentControlText = c.title;
        c.ui->ResetCarBtn = CreateGameObject("Reset", host->transform())->AddComponent<engine::Button>();
        return c;
    }
};

TEST_F(MobileTest, TheStoredSchemeIsShownAndNextWrapsToTheFirstAndStoresIt) {
    // Index 2 is the last scheme, so the test sees the stored choice honoured first, and then the
    // next selection wrap from 2 to 0.
    PlayerPrefs::SetInt("MobileControlsIndex", 2);
    PlayerRig r = MakePlayerRig();
    Controls c = BuildControls();
    Steps(1);
    EXPECT_TRUE(c.tilt->gameObject()->activeSelf());
    EXPECT_FALSE(c.buttons->gameObject()->activeSelf());
    EXPECT_FALSE(c.wheel->gameObject()->activeSelf());
    EXPECT_EQ(c.title->text, "Tilt");
    EXPECT_EQ(c.ui->UserInput.get(), r.input);
    c.ui->OnSelectNextControl();
    EXPECT_EQ(c.ui->SelectedIndex, 0);
    // The fallback of -1 differs from the expected 0, so a key that was never written cannot pass
    // for a stored first scheme.
    EXPECT_EQ(PlayerPrefs::GetInt("MobileControlsIndex", -1), 0);
    EXPECT_TRUE(c.buttons->gameObject()->activeSelf());
    EXPECT_EQ(c.title->text, "Buttons");
    c.ui->SelectControl(7);  // outside the list: none
    EXPECT_FALSE(c.buttons->gameObject()->activeSelf() || c.wheel->gameObject()->activeSelf() ||
                 c.tilt->gameObject()->activeSelf());
}

TEST_F(MobileTest, PedalsFollowTheFingerAndHidingAHeldPedalReleasesIt) {
    PlayerPrefs::SetInt("MobileControlsIndex", 0);
    PlayerRig r = MakePlayerRig();
    Controls c = BuildControls();
    Steps(1);
    engine::PointerEventData e;
    ButtonCustom* gas = c.buttons->AccelerationBtn.get();
    gas->OnPointerDown(e);
    EXPECT_EQ(r.input->Acceleration(), 1.0f);
    gas->OnPointerUp(e);
    EXPECT_EQ(r.input->Acceleration(), 0.0f);
    // The brake is pressed by a pointer going down, steering and handbrake by a pointer merely
    // entering. Both must count as a press, so a finger can slide onto a pad.
    c.buttons->BrakeReverseBtn->OnPointerDown(e);
    c.buttons->LeftSteerBtn->OnPointerEnter(e);
    c.buttons->HandBrakeBtn->OnPointerEnter(e);
    EXPECT_EQ(r.input->BrakeReverse(), 1.0f);
    EXPECT_EQ(r.input->TargetHorizontal, -1.0f);
    EXPECT_TRUE(r.input->HandBrake());
    // No pointer-up ever arrives for the pads that vanish here. Hiding the scheme has to release
    // them itself, or the car would go on braking and steering left with nothing held.
    c.ui->SelectControl(1);  // the buttons scheme goes while the fingers rest on it
    EXPECT_EQ(r.input->BrakeReverse(), 0.0f);
    EXPECT_EQ(r.input->TargetHorizontal, 0.0f);
    EXPECT_FALSE(r.input->HandBrake());
}

TEST_F(MobileTest, NitroButtonsShowOnlyForCarsWithNitroAndResetHidesOnTheCableCar) {
    PlayerRig r = MakePlayerRig();
    Controls c = BuildControls();
    Steps(1);
    vehicle_test::Rig car = MakeRig(false);
    // Going off, on and off again covers both the showing and the hiding. The same car is entered
    // each time, so the buttons must be refreshed on each entry and not just when the car differs.
    for (bool nitro : {false, true, false}) {
        car.car->Engine.EnableBoost = nitro;
        r.rig->EnterInCar(car.car);
        for (auto& b : c.ui->BoostButtons) EXPECT_EQ(b->gameObject()->activeSelf(), nitro);
    }
    // The cable car hides the reset button through a global event, and the matching false must
    // bring it back.
    EventManager::UIEvents.OnCableCarSystem(true);
    EXPECT_FALSE(c.ui->ResetCarBtn->gameObject()->activeSelf());
    EventManager::UIEvents.OnCableCarSystem(false);
    EXPECT_TRUE(c.ui->ResetCarBtn->gameObject()->activeSelf());
}

TEST_F(MobileTest, TheWheelTurnedFullyLeftSteersLeftAndSpringsBackAtItsSpeed) {
    auto* go = CreateGameObject("Wheel");
    auto* wheel = go->AddComponent<UI::SteerWheelUI>();
    wheel->CurrentSteerAngle = 180;
    // A step of zero seconds refreshes the output without letting the wheel spring back. A
    // positive angle means left, so 180 degrees gives the full -1.
    wheel->Step(0, {0, 0});
    EXPECT_FLOAT_EQ(wheel->HorizontalControl(), -1.0f);
    // The wheel returns at 360 degrees per second: 180 falls to 90 after a quarter second and to 0
    // after the next. The third case checks that it rests at 0 and does not swing past.
    struct Case {
        float seconds, angle;
    } cases[] = {{0.25f, 90}, {0.25f, 0}, {0.25f, 0}};
    for (const Case& c : cases) {
        wheel->Step(c.seconds, {0, 0});
        EXPECT_NEAR(wheel->CurrentSteerAngle, c.angle, 1e-3f);
    }
    // Turning by a quarter round while held.
    wheel->WheelIsPressed = true;
    // The wheel is at 0 after the cases above, so the final angle is this turn alone. Moving from
    // offset (100, 0) to offset (0, -100) about the centre is 90 degrees, and fabs compares only
    // its size.
    wheel->PrevTouchPos = {100, 0};
    const Vector2 centre = wheel->ScreenCentre();
    wheel->Step(0.02f, {centre.x, centre.y - 100});  // the finger a quarter round anticlockwise
    EXPECT_NEAR(std::fabs(wheel->CurrentSteerAngle), 90.0f, 1e-3f);
}

TEST_F(MobileTest, TiltWithinTheDeadZoneGivesNoSteering) {
    auto* tilt = CreateGameObject("Tilt")->AddComponent<UI::AccelerometerControls>();
    struct Case {
        // Tilt up to 5 degrees either way gives nothing, and the rest scales up to 90 at 50
        // degrees. For 27.5 that is (27.5 - 5) / (50 - 5) * 90 = 45, while 80 degrees is held at
        // 90.
        float degrees, target;
    } cases[] = {{0, 0}, {4, 0}, {-5, 0}, {27.5f, 45}, {-27.5f, -45}, {50, 90}, {80, 90}};
    for (const Case& c : cases) EXPECT_NEAR(tilt->TiltTarget(c.degrees), c.target, 1e-3f) << c.degrees;
}

TEST_F(MobileTest, TheStickReachesLessThanOneAtFullDeflectionAndCentresOnRelease) {
    auto* stick = CreateGameObject("Stick")->AddComponent<MobileStickUI>();
    engine::PointerEventData e;
    stick->OnPointerDown(e);
    // The drag goes far beyond the stick's reach. Travel stops at 170 but is divided by 230, so
    // full deflection reads about 0.74 and not 1.
    stick->Drag({500, 0});
    EXPECT_TRUE(stick->IsPressed());
    EXPECT_NEAR(stick->InputValue().x, 170.0f / 230.0f, 1e-5f);
    EXPECT_EQ(stick->InputValue().y, 0.0f);
    stick->OnPointerUp(e);
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(stick->InputValue().x, 0.0f);
}

TEST_F(MobileTest, TheButtonsPanelRemembersItsStateAndSlidesAtItsSpeed) {
    auto* go = CreateGameObject("Panel");
    auto* rt = go->AddComponent<engine::RectTransform>();
    auto* panel = go->AddComponent<MobileButtonsPanel>();
    panel->CloseY = 100;
    panel->OpenY = 400;
    panel->OpenButton = CreateGameObject("Open", go->transform())->AddComponent<engine::Button>();
    panel->CloseButton = CreateGameObject("Close", go->transform())->AddComponent<engine::Button>();
    // The first step places the panel straight at its closed height, with no slide.
    Steps(1);
    EXPECT_NEAR(rt->anchoredPosition.y, 100, 1e-3f);
    panel->OpenButton->Press();
    // The state is stored as soon as the button is pressed, well before the panel has finished
    // moving.
    EXPECT_EQ(PlayerPrefs::GetInt("ButtonsPanelIsOpen", 0), 1);
    EXPECT_FALSE(panel->OpenButton->gameObject()->activeSelf());
    // Ten frames of 0.02 s cover 200 units, from 100 to 300. The next ten would reach 500, so they
    // also prove that the slide stops at OpenY.
    Runtime::Current().StepFrames(10, 0.02f);  // 1000 units/s for 0.2 s
    EXPECT_NEAR(rt->anchoredPosition.y, 300, 1e-2f);
    Runtime::Current().StepFrames(10, 0.02f);
    EXPECT_NEAR(rt->anchoredPosition.y, 400, 1e-3f);
    panel->CloseButton->Press();
    // The fallback here is 1, so only a real stored 0 satisfies the check.
    EXPECT_EQ(PlayerPrefs::GetInt("ButtonsPanelIsOpen", 1), 0);
}

// Uses the plain rig fixture, where mobile simulation is off, and makes no player rig, so
// UserInput has nothing to be filled from.
TEST_F(RigTest, OnTheDesktopTheMobileControlsSwitchThemselvesOffWithoutARig) {
    auto* host = CreateGameObject("MobileControls");
    auto* ui = host->AddComponent<MobileUI>();
    Steps(2);
    EXPECT_FALSE(host->activeSelf());
    EXPECT_EQ(ui->UserInput.get(), nullptr);
    // Nothing is compared afterwards. The call only has to return with no car and no input bound.
    ui->ModifyButtonsByCar(nullptr);
}

// Widgets.

TEST_F(RigTest, TheGearMarkerMovesBetweenSlotsAndStaysInReverse) {
    auto* gate = CreateGameObject("Gate");
    gate->AddComponent<engine::RectTransform>();
    auto* panel = gate->AddComponent<GearUIPanel>();
    for (int i = 0; i < 3; ++i) {
        auto* slot = CreateGameObject("Slot" + std::to_string(i), gate->transform());
        slot->AddComponent<engine::RectTransform>();
        panel->targetUIGearRectTransforms.emplace_back(slot->transform());
    }
    auto* reverse = CreateGameObject("R", gate->transform());
    panel->reverseGearRectTransform = reverse->transform();
    auto* marker = CreateGameObject("Marker", gate->transform());
    marker->AddComponent<engine::RectTransform>();
    panel->currentGearRectTransform = marker->transform();
    // Switched off and on again once the slots, reverse position and marker are assigned, so that
    // enabling the panel happens with them filled in.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    // Four steps up with only three slots must stop at the last index, 2.
    for (int i = 0; i < 4; ++i) EventManager::UIEvents.OnSetNextGearUI(1);
    EXPECT_EQ(panel->gear, 2);
    EXPECT_EQ(marker->transform()->parent(), panel->targetUIGearRectTransforms[2].get());
    panel->gear = 0;
    EventManager::UIEvents.OnSetNextGearUI(-1);
    EXPECT_EQ(marker->transform()->parent(), reverse->transform());
    // Reverse is gear -1 and the lowest there is, so a second step down leaves both the number and
    // the marker where they were.
    EventManager::UIEvents.OnSetNextGearUI(-1);
    EXPECT_EQ(panel->gear, -1);
    EXPECT_EQ(marker->transform()->parent(), reverse->transform());
}

TEST_F(RigTest, ADashboardOutsideACarLogsAndGoesAndInsideOneTurnsItsNeedles) {
    int errors = 0;
    int id = Debug::AddListener([&](LogType t, const std::string& m) {
        // Counts only this exact message, so unrelated errors do not affect the total.
        errors += t == LogType::Error && m == "Car in parent not found";
    });
    auto* lone = CreateGameObject("Dashboard");
    lone->AddComponent<DashboardInsideCar>();
    Steps(2);
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(GameObject::Find("Dashboard"), nullptr);

    vehicle_test::Rig car = MakeRig(false);
    auto* dashGo = CreateGameObject("InCarDashboard", car.root->transform());
    auto* needle = CreateGameObject("Needle", dashGo->transform());
    auto* dash = dashGo->AddComponent<DashboardInsideCar>();
    dash->SpeedArrow = needle->transform();
    dash->MaxSpeed = 50;
    Steps(1);
    for (int i = 0; i < 3; ++i) {
        // The speed is set again before each step, because the physics may change it while the
        // needle is being driven.
        car.car->RB()->SetVelocity({0, 0, 25});
        Steps(1);
    }
    const float angle = needle->transform()->localEulerAngles().z;
    // The needle rests at 30 degrees and sweeps 210 more up to MaxSpeed, so 25 of 50 points to 30
    // + 105 = 135. The car's measured speed is used because it may differ slightly from the one
    // set.
    EXPECT_NEAR(angle, 30 + 210 * car.car->CurrentSpeed() / 50, 1.0f);
}

TEST_F(RigTest, FrameCapAndQualitySwitchesCycleAndSayWhatTheySet) {
    struct Case {
        bool mobile;
        int start, afterClick;
    } cases[] = {{true, 30, 60}, {false, 60, 30}};
    for (const Case& c : cases) {
        // Must be set before the switch is stepped, since the starting cap depends on it: 30 on
        // mobile and 60 on the desktop.
        B::GetGameSettings().SimulateMobile = c.mobile;
        auto* go = CreateGameObject("Fps");
        auto* sw = go->AddComponent<TargetFrameSwitch>();
        sw->CurrentFpsText = CreateGameObject("Text", go->transform())->AddComponent<engine::Text>();
        Steps(1);
        EXPECT_EQ(Application::targetFrameRate, c.start);
        EXPECT_EQ(sw->CurrentFpsText->text, "Max FPS: " + std::to_string(c.start));
        sw->OnPointerClick({});
        EXPECT_EQ(Application::targetFrameRate, c.afterClick);
        DestroyImmediate(go);
    }
    B::GetGameSettings().SimulateMobile = false;
    // The frame cap is a global too, so it is put back before the quality switch is tried.
    Application::targetFrameRate = -1;
    auto* go = CreateGameObject("Quality");
    auto* q = go->AddComponent<QualitySwitch>();
    q->CurrentFpsText = CreateGameObject("Text", go->transform())->AddComponent<engine::Text>();
    const int levels = (int)QualitySettings::names.size();
    // Starting on the last level makes a single click show the wrap to level 0, whatever the
    // number of levels.
    PlayerPrefs::SetInt("Quality", levels - 1);
    Steps(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), levels - 1);
    q->OnPointerClick({});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(q->CurrentFpsText->text, "Quality: " + QualitySettings::names[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 0);
}

TEST_F(RigTest, ADisappearingTextFadesOverItsTimeThenGoes) {
    auto* go = CreateGameObject("Sign");
    auto* d = go->AddComponent<DisappearingText>();
    d->Text = go->AddComponent<engine::Text>();
    d->DisappearTime = 1;
    // Leaving without having entered must not start the fade.
    d->OnTriggerExit(nullptr);  // waits for an entry
    EXPECT_FALSE(d->Fading());
    d->OnTriggerEnter(nullptr);
    // 25 frames of 0.02 s are half of the one-second fade, so alpha should be near 0.5. The
    // tolerance allows for about one frame either way.
    Runtime::Current().StepFrames(25, 0.02f);
    EXPECT_NEAR(d->Text->color.a, 0.5f, 0.03f);
    // These 40 frames bring the total to 1.3 s, past the end of the fade. The object is destroyed
    // by then, so it is looked up by name and d is not used again.
    Runtime::Current().StepFrames(40, 0.02f);
    EXPECT_EQ(GameObject::Find("Sign"), nullptr);
}

TEST_F(RigTest, LookAtTurnsTowardsItsTarget) {
    auto* target = CreateGameObject("Target");
    // The target lies along +X from the looker at the origin, so its forward vector has to swing
    // from the default +Z to (1, 0, 0).
    target->transform()->SetPosition({10, 0, 0});
    auto* go = CreateGameObject("Looker");
    auto* look = go->AddComponent<LookAtTransform>();
    look->TargetTransform = target->transform();
    Steps(1);
    const Vector3 f = go->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace rig_test
