// The town's calendar, taxes and bank, and the screens that belong to them.
#include <algorithm>

#include "base/hub/PanelID.h"
#include "core/bank/BankManager.h"
#include "ui/panels/BankPanel.h"
#include "ui/panels/NewTaxSystemPanel.h"
#include "core/tax/TaxManager.h"
#include "core/time/NightTimers.h"
#include "core/time/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/cars/CarTemplates.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// The bank's request screen has no id of its own: in the game it is a page
// of the tablet, so it is registered as the tablet's screen until the tablet
// exists. Leaving it returns to the game.
class BankScreenPanel : public BaseUIPanel {
public:
    BankScreenPanel() {
        panelID = PanelID::TabletPanel;
        showCursor = true;
    }
    void Back() override { RaiseToGame(); }
    void Close() override { RaiseToGame(); }
};

engine::GameObject* Hidden(engine::GameObject* go) {
    go->SetActive(false);
    return go;
}

// A screen root under the game UI, hidden, with the holder of the panel
// components below it.
engine::GameObject* ScreenHolder(engine::Transform* parent, const std::string& name) {
    auto* root = Stretched(name + "Root", parent);
    root->SetActive(false);
    auto* holder = Stretched(name, root->transform());
    holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    return holder;
}

engine::GameObject* LabelObject(engine::Transform* parent, const std::string& name, const std::string& text,
                                float size, Vector2 pos, Vector2 box) {
    return Label(name, parent, text, size, kCenter, pos, box)->gameObject();
}

NewTaxSystemPanel* BuildTaxPanel(engine::Transform* parent) {
    auto* holder = ScreenHolder(parent, "NewTaxSystemPanel");
    auto* panel = holder->AddComponent<NewTaxSystemPanel>();
    panel->showCursor = true;
    auto* box = Panel("Box", holder->transform(), kCenter, {0, 0}, {1300, 820}, palette::kPanel);
    box->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->canvasGroup = box->gameObject();
    auto* b = box->transform();
    Label("Title", b, T("taxPanelWeeklyDebt"), 52, kCenter, {0, 340}, {1200, 80});
    panel->playerCashTxt = LabelObject(b, "PlayerCash", "", 32, {-400, 220}, {380, 110});
    panel->totalDebtTxt = LabelObject(b, "TotalDebt", "", 32, {0, 220}, {380, 110});
    panel->weeklyDebtTxt = LabelObject(b, "WeeklyDebt", "", 32, {400, 220}, {380, 110});

    engine::Ref<NewTaxSystemPanel> self(panel);
    for (int i = 0; i < 3; ++i) {
        auto* row = Panel("CarRow" + std::to_string(i), b, kCenter, {-400.0f + 400.0f * i, 20}, {360, 150},
                          Color(0.16f, 0.18f, 0.24f, 1.0f));
        auto* part = row->gameObject()->AddComponent<PayTaxByCarPart>();
        part->carPartBrandText = LabelObject(row->transform(), "Brand", "", 28, {0, 35}, {340, 50});
        part->carPriceTxt = LabelObject(row->transform(), "Price", "", 28, {0, -15}, {340, 50});
        auto* select = row->gameObject()->AddComponent<engine::Button>();
        select->targetGraphic = row;
        select->onClick.Add(select, [self, i] {
            if (self) self->SelectCarPart(i);
        });
        row->gameObject()->SetActive(false);
        panel->carPartPanels.push_back(part);
    }
    auto* tick = Panel("Tick", b, kCenter, {0, 0}, {40, 40}, Color(0.3f, 0.85f, 0.4f, 1.0f));
    tick->gameObject()->SetActive(false);
    panel->ticIcon = tick->gameObject();

    auto button = [&](const char* name, const std::string& text, Vector2 pos, std::function<void()> fn) {
        return ButtonWidget(name, b, text, kCenter, pos, {360, 76}, std::move(fn))->gameObject();
    };
    panel->payWeeklyDebtBtn = button("PayWeekly", T("taxPanelWeeklyDebt"), {-400, -170}, [self] {
        if (self) self->PayDebt(true);
    });
    panel->payAllDebtBtn = button("PayAll", T("taxPanelTotalDebt"), {0, -170}, [self] {
        if (self) self->PayDebt(false);
    });
    panel->payWeeklyDebtByAdBtn = button("PayByAd", "Ad", {400, -170}, [self] {
        if (self) self->PayWeeklyDebtByAd();
    });
    panel->postponeTaxBtn = button("Postpone", "Postpone", {-200, -280}, [self] {
        if (self) self->PostponeTax();
    });
    panel->postponeInfoPart = LabelObject(b, "PostponeInfo", "+40%", 26, {-200, -340}, {360, 40});
    button("Back", T("pause_back"), {200, -280}, [self] {
        if (self) self->Close();
    });
    return panel;
}

BankPanel* BuildBankPanel(engine::Transform* parent, BaseUIPanel*& host) {
    auto* holder = ScreenHolder(parent, "BankPanel");
    host = holder->AddComponent<BankScreenPanel>();
    auto* bank = holder->AddComponent<BankPanel>();
    auto* box = Panel("Box", holder->transform(), kCenter, {0, 0}, {1100, 760}, palette::kPanel);
    auto* b = box->transform();
    Label("Title", b, "Bank", 52, kCenter, {0, 310}, {1000, 80});

    auto* welcome = Node("Welcome", b, kCenter, {0, 0}, {1000, 500});
    Label("Text", welcome->transform(), "...", 40, kCenter, {0, 0}, {900, 80});
    bank->welcomePanel = Hidden(welcome);

    auto* main = Node("Main", b, kCenter, {0, -20}, {1000, 560});
    auto* m = main->transform();
    bank->mainPanel = Hidden(main);
    auto* request = Node("Request", m, kCenter, {0, 0}, {1000, 560});
    auto* r = request->transform();
    bank->requestPanel = request;
    bank->maxCashText = LabelObject(r, "MaxCash", "", 34, {0, 200}, {900, 60});
    auto* field = Panel("Amount", r, kCenter, {0, 110}, {500, 70}, Color(0.9f, 0.9f, 0.9f, 1.0f));
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    input->contentType = engine::ContentType::DecimalNumber;
    auto* fieldText = Label("Text", field->transform(), "", 34, kCenter, {0, 0}, {480, 70});
    fieldText->color = Color(0.05f, 0.05f, 0.05f, 1.0f);
    input->textComponent = fieldText;
    bank->inputField = field->gameObject();
    bank->interestCashText = LabelObject(r, "Interest", "-", 32, {-220, 20}, {400, 60});
    bank->weekCashText = LabelObject(r, "Week", "-", 32, {220, 20}, {400, 60});
    engine::Ref<BankPanel> self(bank);
    input->onValueChanged.Add(input, [self](const std::string&) {
        if (self) self->UpdateField();
    });
    auto* requestButton = ButtonWidget("RequestButton", r, "OK", kCenter, {0, -90}, {320, 76}, [self] {
        if (self) self->Request();
    });
    requestButton->interactable = false;
    bank->requestButton = requestButton->gameObject();
    auto* bill = Node("HaveBill", m, kCenter, {0, 0}, {1000, 560});
    Label("Text", bill->transform(), T("taxPanelWeeklyDebt"), 36, kCenter, {0, 60}, {900, 80});
    bank->haveBillPanel = Hidden(bill);

    auto* wait = Panel("Wait", b, kCenter, {0, 0}, {700, 300}, Color(0.12f, 0.14f, 0.2f, 1.0f));
    auto* w = wait->transform();
    bank->waitPanel = Hidden(wait->gameObject());
    bank->waitPanelWaitBttn = Label("Waiting", w, "...", 40, kCenter, {0, 0}, {600, 80})->gameObject();
    engine::Ref<engine::GameObject> waitRef(wait->gameObject());
    bank->waitPanelOKBttn = Hidden(ButtonWidget("WaitOk", w, "OK", kCenter, {0, -90}, {260, 70}, [waitRef] {
                                       if (waitRef) waitRef->SetActive(false);
                                   })->gameObject());

    engine::Ref<BaseUIPanel> hostRef(host);
    ButtonWidget("Close", b, T("pause_back"), kCenter, {0, -320}, {300, 70}, [hostRef] {
        if (hostRef) hostRef->Close();
    });
    return bank;
}

// The end-of-day summary with its next-day button.
void BuildSleepPanel(engine::Transform* parent, TimeManager* time) {
    auto* root = Stretched("SleepPanel", parent);
    root->AddComponent<engine::Image>()->color = Color(0.02f, 0.03f, 0.06f, 0.96f);
    auto* s = root->transform();
    time->sleepPanel = root;
    auto row = [&](const char* name, const char* caption, float y) {
        Label(std::string(name) + "Caption", s, caption, 34, kCenter, {-200, y}, {400, 60},
              engine::TextAnchor::MiddleLeft);
        return LabelObject(s, name, "", 34, {200, y}, {400, 60});
    };
    time->boughtCarCountText = row("Bought", "Bought", 240);
    time->sellCarCountText = row("Sold", "Sold", 170);
    time->spendText = row("Spend", "Spend", 100);
    time->earningText = row("Earning", "Earning", 30);
    time->resultText = row("Result", "Result", -40);
    // The night's progress lines are the log's, not the player's: no label for them.
    time->newDayLoadingText = Hidden(LabelObject(s, "NewDayLoading", "...", 34, {0, -220}, {600, 60}));
    engine::Ref<TimeManager> clock(time);
    time->nextDayBttn = Hidden(ButtonWidget("NextDay", s, "OK", kCenter, {0, -320}, {320, 80}, [clock] {
                                   if (clock) clock->ClickStartDay();
                               })->gameObject());
    root->SetActive(false);
}

// Street lamps that light at night, and a parked car whose lights glow.
void BuildNightTimers() {
    auto* lamps = engine::CreateGameObject("StreetLamps")->AddComponent<CloseObjectAtNight>();
    for (int i = 0; i < 4; ++i) {
        const float x = -12.0f + 8.0f * i;
        auto* post = engine::CreateMeshObject("LampPost" + std::to_string(i), engine::Mesh::CreateBox({0.2f, 4, 0.2f}),
                                              Color(0.2f, 0.2f, 0.22f, 1.0f), lamps->transform());
        post->transform()->SetPosition(Vector3(x, 2, 12));
        auto* head = engine::CreateMeshObject("LampHead", engine::Mesh::CreateSphere(0.35f), Color(0.9f, 0.9f, 0.8f),
                                              post->transform());
        head->transform()->SetLocalPosition(Vector3(0, 2.1f, 0));
        auto* glow = engine::CreateGameObject("LampLight", head->transform());
        auto* light = glow->AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->color = Color(1.0f, 0.85f, 0.6f, 1.0f);
        light->range = 9.0f;
        glow->SetActive(false);
        lamps->openNight.push_back(glow);
        CloseObjectAtNight::MaterialObj mat;
        mat.renderer = head->GetComponent<engine::MeshRenderer>();
        mat.nightColor = Color(1.0f, 0.8f, 0.5f, 1.0f);
        lamps->renderers.push_back(mat);
    }

    auto* car = engine::CreateGameObject("ParkedCar");
    car->transform()->SetPosition(Vector3(6, 0, 8));
    cartemplates::BuildCarLook(car->transform(), Color(0.55f, 0.1f, 0.1f, 1.0f));
    auto* lights = engine::CreateMeshObject("CarLights", engine::Mesh::CreateBox({1.4f, 0.12f, 0.05f}),
                                            Color(1.0f, 0.95f, 0.8f, 1.0f), car->transform());
    lights->transform()->SetLocalPosition(Vector3(0, 0.8f, -2.2f));
    // Set up while inactive: the timer applies its look as soon as it is enabled.
    lights->SetActive(false);
    auto* timer = lights->AddComponent<TrafficCarLightTimer>();
    timer->_renderer = lights->GetComponent<engine::MeshRenderer>();
    timer->lightMaterials = {TrafficCarLightTimer::LightMaterial{0, 0.0f, 3.0f}};
    lights->SetActive(true);
}

// Dawn and dusk between the clock's day and night looks: the sky's tint,
// the fog and the sun warm and dim through the evening hours and brighten
// from the early morning; the night look itself stays the clock's.
class SkyByClock : public engine::MonoBehaviour {
public:
    engine::Ref<TimeManager> time;
    std::shared_ptr<engine::Material> sky;
    engine::Ref<engine::Light> sun;
    engine::Color daySky, dayFog, daySun;
    float daySunIntensity = 1.0f;

    // 0 by day, 1 at the deepest of dusk or dawn, for a clock in hours.
    static float Twilight(float clock) {
        if (clock >= 16.5f && clock < 21.0f) return std::clamp((clock - 16.5f) / 3.0f, 0.0f, 1.0f);
        // The working day opens at 7 in full daylight.
        if (clock >= 5.0f && clock < 7.0f) return std::clamp((7.0f - clock) / 2.0f, 0.0f, 1.0f);
        return 0.0f;
    }
    void Update() override {
        if (!time || time->isNight) return;
        const float t = Twilight(time->clock);
        const engine::Color dusk(0.93f, 0.52f, 0.36f, 1.0f), duskFog(0.62f, 0.46f, 0.44f, 1.0f);
        if (sky) sky->SetColor(engine::ShaderProperty::Tint, engine::Color::Lerp(daySky, dusk, t));
        engine::RenderSettings::fogColor = engine::Color::Lerp(dayFog, duskFog, t);
        if (sun) {
            sun->color = engine::Color::Lerp(daySun, engine::Color(1.0f, 0.62f, 0.4f, 1.0f), t);
            sun->intensity = daySunIntensity * (1.0f - 0.45f * t);
        }
    }
};

}  // namespace

TownServices BuildTownServices(GameUi& ui, engine::Light* sun) {
    TownServices out;

    // The clock first: the night timers find it by its tag when they wake.
    auto* timeGo = engine::CreateGameObject("TimeManager");
    timeGo->tag = "Time";
    TimeManager* time = timeGo->AddComponent<TimeManager>();
    time->directionLight = sun;
    // The town's sun stands in the south-west, so the fronts along the road
    // (the office faces north over its yard) are lit by day.
    time->dayRot = Vector3(50.0f, 150.0f, 0.0f);
    time->nightRot = Vector3(35.0f, -60.0f, 0.0f);  // the moon, high in the east
    if (sun) {
        sun->transform()->SetEulerAngles(time->dayRot);
        time->dayColor = sun->color;  // the scene's sun stands at the clock's day pose
    }
    auto* volumeGo = engine::CreateGameObject("Global Volume");
    auto* volume = volumeGo->AddComponent<engine::Volume>();
    // The bloom must be the profile's first effect for its timer.
    volume->profile->Add<engine::Bloom>()->intensity = 1.0f;
    volume->profile->Add<engine::ColorAdjustments>();
    time->volume = volume;
    volumeGo->AddComponent<BloomTimer>();
    // The sky, the fog and the ambient light follow the clock: the camera
    // clears to the clock's sky material, the fog fades to the night colour
    // with it, and the ambient light dims with the sky's exposure.
    auto sky = std::make_shared<engine::Material>("Skybox", "Town Sky");
    sky->SetColor(engine::ShaderProperty::Tint, engine::RenderSettings::skyColor);
    sky->SetFloat(engine::ShaderProperty::Exposure, time->skyboxDayExposureValue);
    time->skyboxMat = sky;
    time->volumeNightExposureValue = -1.0f;
    time->defaultFogColor = engine::Color(0.66f, 0.74f, 0.84f, 1.0f);
    engine::RenderSettings::skybox = sky;
    engine::RenderSettings::ambientFollowsSky = true;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogStartDistance = 120.0f;
    engine::RenderSettings::fogEndDistance = 600.0f;
    engine::RenderSettings::fogColor = time->defaultFogColor;
    if (engine::Camera* cam = engine::Camera::main()) cam->clearFlags = engine::CameraClearFlags::Skybox;
    auto* twilight = time->gameObject()->AddComponent<SkyByClock>();
    twilight->time = time;
    twilight->sky = sky;
    twilight->sun = sun;
    twilight->daySky = engine::RenderSettings::skyColor;
    twilight->dayFog = time->defaultFogColor;
    if (sun) {
        twilight->daySun = sun->color;
        twilight->daySunIntensity = sun->intensity;
    }
    out.time = time;

    // The HUD's clock, day and tax widgets, as the scene's content sets them.
    auto objectOf = [](auto& ref) -> engine::GameObject* { return ref ? ref->gameObject() : nullptr; };
    if (ui.manager) {
        time->clockText = objectOf(ui.manager->miniPanels.clockText);
        time->dayText = objectOf(ui.manager->miniPanels.dayText);
        time->clockText2 = objectOf(ui.manager->miniPanels.clockText2);
        time->dayText2 = objectOf(ui.manager->miniPanels.dayText2);
    }

    // The bank first: the tax manager takes it from its own object when enabled.
    auto* managers = engine::CreateGameObject("TaxAndBank");
    out.bank = managers->AddComponent<BankManager>();
    out.tax = managers->AddComponent<TaxManager>();
    if (ui.manager) {
        out.tax->taxPanel = objectOf(ui.manager->miniPanels.taxPanel);
        out.tax->taxPanelDrive = objectOf(ui.manager->miniPanels.taxPanelDrive);
    }

    engine::Transform* screens = ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform() : nullptr;
    out.taxPanel = BuildTaxPanel(screens);
    BaseUIPanel* bankHost = nullptr;
    out.bankPanel = BuildBankPanel(screens, bankHost);
    BuildSleepPanel(screens, time);
    if (ui.manager) {
        ui.manager->AllPanels.push_back(out.taxPanel);
        ui.manager->AllPanels.push_back(bankHost);
    }

    BuildNightTimers();
    BuildCarServiceShops(ui);
    return out;
}

}  // namespace scenekit
