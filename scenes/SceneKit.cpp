/*
 * Builds in code what the game's scenes have in common: services, a camera with its light, and the
 * in-game interface. The Ensure functions look for each service first and create just what is
 * absent, so several scenes can call them. BuildGameUi puts the panels together in order; the HUD
 * and drive builders write their widgets into the UI_Manager's miniPanels, and the returned GameUi
 * carries the panels themselves. Button callbacks hold an engine::Ref and test it on each click,
 * so a click after the target is gone does nothing. BuildSaveIndicators needs a GameUi that
 * BuildGameUi has filled.
 */
#include "scenes/SceneKit.h"
#include "scenes/ShopStore.h"
#include "scenes/TownKit.h"

#include "base/hub/HubServices.h"
#include "core/save/GameSaver.h"
#include "core/remote/HV_RemoteConfig.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimerCore.h"
#include "core/user/HVUserData.h"
#include "core/scene/SceneLoaderCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIParticles.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/EconomyManager.h"
#include "online/LeaderBoards.h"
#include "online/NetworkConnectionChecker.h"
#include "online/MaxAdManager.h"
#include "online/NTPServer.h"
#include "scenes/SettingsPage.h"
#include "ui/localization/LocalizedText.h"
#include "ui/input/InputManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/settings/SettingsPanel.h"
#include "ui/panels/CarPanel.h"
#include "ui/panels/DrivePanel.h"
#include "scenes/cars/PlayerRig.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/NotificationPanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/MenuFocus.h"
#include "ui/widgets/UIWidgets.h"
#include "ui/input/KeyHint.h"
#include "ui/dev/DeveloperSettings.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {
const Color kButtonColor{0.20f, 0.36f, 0.62f, 1.0f};

// The online services' components, the user data, the real-time clock
// and the remote configuration. Neither start is waited for: without a
// network the clock falls back to the device time after its time-out and the
// configuration keeps its cached or shipped values.
void EnsureOnlineServices() {
    if (!EventManager::NTPServer.IsSet()) engine::CreateGameObject("NTPServer")->AddComponent<NTPServer>();
    EnsureAdsAndReminders();
    if (!LeaderBoards::Instance()) engine::CreateGameObject("LeaderBoards")->AddComponent<LeaderBoards>();
    if (!EconomyManager::Instance()) engine::CreateGameObject("EconomyManager")->AddComponent<EconomyManager>();
    if (!HVUserData::Instance()) engine::CreateGameObject("HVUserData")->AddComponent<HVUserData>();
    if (!TimerCore::Instance()) {
        // Init runs just for a newly made TimerCore; one found from an earlier call is left as it
        // is.
        TimerCore* timer = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
        (void)timer->Init();
    }
    // Looked up by a search of the objects, unlike its neighbours, which are asked for their
    // instance.
    if (!engine::FindObjectOfType<HV_RemoteConfig>()) {
        auto* remote = engine::CreateGameObject("HV_RemoteConfig")->AddComponent<HV_RemoteConfig>();
        remote->GetRemoteConfigDatas();
    }
}
}  // namespace

// Builds the no-connection banner and its checker once; later calls return early, as the canvas is
// kept across scene loads.
void BuildConnectivityWatch() {
    if (NetworkConnectionChecker1::Instance()) return;
    // Order 90 places it above the game canvas (0) and the toasts (10) but below the loading
    // screen (100).
    auto* root = Canvas("NoInternetCanvas", 90);
    engine::DontDestroyOnLoad(root);
    auto* watch = root->AddComponent<NetworkConnectionChecker1>();
    auto* panel = Panel("NoInternetPanel", root->transform(), {0.5f, 1.0f}, {0, -70}, {720, 110},
                        palette::kPanel);
    auto* title = Label("Title", panel->transform(), engine::Localization::Get("no_internet_title"), 28, {0.5f, 0.5f},
                        {0, 20}, {680, 40});
    title->color = palette::kLoss;
    Label("Body", panel->transform(), engine::Localization::Get("no_internet_body"), 20, {0.5f, 0.5f}, {0, -22},
          {680, 34})
        ->color = engine::Color(0.627f, 0.659f, 0.722f, 1.0f);
    // Just the panel is hidden. The checker sits on the root, which stays active, so it can go on
    // running and show the panel again.
    panel->gameObject()->SetActive(false);
    watch->panel = panel->gameObject();
}

// Sets up the camera, the shared render settings and the sun, and returns the sun's light so that
// the caller can adjust it. The render settings are global, so values left by the scene before are
// reset here.
engine::Light* BuildWorld(const std::string& name, const Color& ground, const Vector3& cameraPosition,
                          bool withGround) {
    auto* cam = engine::CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::RenderSettings::skyColor;
    // A scene starts with a plain sky and no fog; the town sets its own.
    engine::RenderSettings::skybox = nullptr;
    engine::RenderSettings::ambientFollowsSky = false;
    engine::RenderSettings::fog = false;
    cam->AddComponent<engine::AudioListener>();
    cam->transform()->SetPosition(cameraPosition);
    // Must follow SetPosition, because the direction to the target is worked out from where the
    // camera stands.
    cam->transform()->LookAt(Vector3(0, 0, 10));

    auto* sun = engine::CreateGameObject("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;
    sun->transform()->SetEulerAngles(Vector3(50, -30, 0));

    // A scene that brings its own ground stops here and gets neither the plane nor the landmark
    // block.
    if (!withGround) return light;
    engine::CreateMeshObject(name + " Ground", engine::Mesh::CreatePlane(200, 200), ground);
    // A landmark so the camera has something to frame.
    auto* block = engine::CreateMeshObject(name + " Building", engine::Mesh::CreateBox(Vector3(8, 4, 6)),
                                           Color(0.75f, 0.72f, 0.66f, 1.0f));
    // Half the block's height of 4, so that a box centred on its origin spans 0 to 4 and rests on
    // the ground.
    block->transform()->SetPosition(Vector3(0, 2, 20));
    return light;
}

// Can be called by each scene: every service is looked up before it is made, and the function ends
// by returning the one SceneLoader, found or newly built.
SceneLoader* EnsurePersistentServices() {
    // Loads and applies "/Data/Settings.json" (quality, volumes, language) before anything is built.
    SettingsManager::Instance();
    // The object is marked to survive scene loads, so a later scene finds this instance and skips
    // the block.
    if (!InputManager::Instance()) {
        auto* input = engine::CreateGameObject("InputManager");
        input->AddComponent<InputManager>();
        engine::DontDestroyOnLoad(input);
    }
    EnsureOnlineServices();
    if (!engine::FindObjectOfType<MenuFocus>(true)) {
        auto* focus = engine::CreateGameObject("MenuFocus");
        focus->AddComponent<MenuFocus>();
        engine::DontDestroyOnLoad(focus);
    }
    // Everything below builds the loading screen, so an existing loader must return first or a
    // second screen would be stacked on it.
    if (SceneLoader* existing = SceneLoader::Instance()) return existing;

    // The highest order of the canvases built here, so that loading covers the game, the toasts
    // and the connection banner.
    auto* root = Canvas("SceneLoader", 100);
    auto* panel = Stretched("LoadingPanel", root->transform());
    // Only the panel is switched off; the root that carries the SceneLoader stays active.
    panel->SetActive(false);
    auto* bg = panel->AddComponent<engine::Image>();
    bg->color = Color(0.10f, 0.12f, 0.16f, 1.0f);
    auto* tip = Label("Tip", panel->transform(), "", 34, {0.5f, 0.0f}, {0, 140}, {1500, 120});
    auto* status = Label("Status", panel->transform(), "", 40, {1.0f, 0.0f}, {-330, 60}, {420, 60},
                         engine::TextAnchor::MiddleRight);
    auto* process = Label("Process", panel->transform(), "", 26, {0.5f, 0.0f}, {0, 60}, {900, 50});
    auto* icon =
        Panel("Spinner", panel->transform(), {1.0f, 0.0f}, {-70, 60}, {64, 64}, Color(0.95f, 0.75f, 0.2f));
    // Sits on the panel and not on the root, so the spinner's component is active just while the
    // loading panel is shown.
    auto* spinner = panel->AddComponent<SceneLoaderCanvas>();
    spinner->loadingIconRectTransform = icon->transform();

    SceneLoader* loader = root->AddComponent<SceneLoader>();
    loader->loadingPanel = panel;
    loader->panelBG = bg;
    loader->tipText = tip;
    loader->loadingTxt = status;
    loader->ProcessText = process;
    // The asset may be absent: tips then stays null and the translation step is skipped. The
    // backgrounds below are likewise assigned only when their list loads.
    loader->tips = engine::Resources::Load<StringLibrary>("Loading/LoadingTips");
    if (loader->tips) loader->tips->Localize();
    if (auto list = engine::Resources::Load<LoadingBackgroundList>("Loading/LoadingBackgrounds"))
        loader->loadingBGs = list->backgrounds;
    loader->SetLoadingStatusText(SceneLoader::LoadingStatus::Loading);
    return loader;
}

// Makes a panel whose image is also the button's target graphic, with a centred text as large as
// the button. The text's object name "Label" matters: the pause panel finds it by that name to
// attach its translation.
engine::Button* ButtonWidget(const std::string& name, engine::Transform* parent, const std::string& label,
                             Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick) {
    auto* image = Panel(name, parent, anchor, position, size, kButtonColor);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label("Label", image->transform(), label, 32, kCenter, {0, 0}, size);
    // An empty callback adds no listener, so a caller may pass none. The function is moved into
    // the listener, which then owns it and whatever it captured.
    if (onClick) button->onClick.Add(button, [fn = std::move(onClick)] { fn(); });
    return button;
}

namespace {

// Builds the walking HUD and stores in `mini` the widgets that others will update. Most hang under
// the HUD and are hidden with it; texts created empty wait for their first update.
void BuildHud(GameUi& out, MiniPanels& mini, engine::Transform* mainPanel) {
    GamePanel* hud = PanelUnder<GamePanel>(mainPanel, "GamePanel");
    hud->panelID = BaseUIPanel::PanelID::GamePanel;
    hud->inputType = InputManager::InputType::Player;
    hud->useGamePanel = true;
    hud->showCursor = false;
    // The HUD is the one panel that its builder switches on, so it is what the player sees first.
    hud->PanelRoot()->SetActive(true);
    auto* h = hud->transform();

    // The crosshair and the interact bar hang on the main panel, not on the HUD, so closing the
    // HUD does not by itself hide them.
    auto* cross = Panel("CrossHair", mainPanel, kCenter, {0, 0}, {10, 10}, Color(1, 1, 1, 0.9f));
    mini.crossHair = cross->gameObject();
    mini.interactBar = Panel("InteractBar", mainPanel, kCenter, {0, -40}, {120, 8}, Color(1, 1, 1, 0.6f));
    // A filled image draws the share given by fillAmount: 0 shows nothing and 1 the full bar.
    mini.interactBar->type = engine::ImageType::Filled;
    mini.interactBar->fillAmount = 0.0f;

    // Cash and premium top left, each following its balance.
    auto* balanceBox = Panel("Balance", h, {0, 1}, {170, -60}, {300, 90}, Color(0, 0, 0, 0.45f));
    auto* cash = balanceBox->gameObject()->AddComponent<CashDisplayer>();
    cash->text = Label("Cash", balanceBox->transform(), "", 36, kCenter, {0, 14}, {280, 50});
    cash->text->color = Color(0.235f, 0.769f, 0.486f);
    cash->text->fontStyle = engine::FontStyle::Bold;
    auto* coin = balanceBox->gameObject()->AddComponent<HVCoinDisplayer>();
    coin->text = Label("Premium", balanceBox->transform(), "", 26, kCenter, {0, -24}, {280, 34});
    coin->text->color = Color(0.96f, 0.773f, 0.259f);
    coin->text->fontStyle = engine::FontStyle::Bold;
    coin->UpdateText();  // registered before its text was given

    // The time shown here is just a starting text; the label is kept in mini.clockText so it can
    // be updated.
    auto* clockBox = Panel("ClockBox", h, {1, 1}, {-170, -60}, {300, 90}, Color(0, 0, 0, 0.45f));
    mini.clockText = Label("Clock", clockBox->transform(), "07:00 am", 40, kCenter, {0, 14}, {280, 50});
    mini.dayText = Label("Day", clockBox->transform(), "", 26, kCenter, {0, -24}, {280, 34});
    mini.officeStatePanel = Node("OfficeState", h, {0, 1}, {170, -135}, {300, 60});
    mini.officeStateText =
        Label("OfficeStateText", mini.officeStatePanel->transform(), "", 28, kCenter, {0, 0}, {300, 60});
    mini.customerCountText = Label("Customers", h, "", 28, {0, 1}, {170, -185}, {300, 40});
    // Makes a status icon anchored top left and hidden until its state applies. The icons are 48
    // wide and placed 60 apart, which leaves a gap of 12.
    auto marker = [h](const char* name, Vector2 pos, Color c) {
        auto* img = Panel(name, h, {0, 1}, pos, {48, 48}, c);
        img->gameObject()->SetActive(false);
        return img;
    };
    mini.carTradeAreaPanel = marker("CarTradeArea", {60, -235}, Color(0.3f, 0.8f, 0.4f));
    mini.taxPanel = marker("TaxDue", {120, -235}, Color(0.9f, 0.3f, 0.3f));
    mini.haveACustomerPanel = marker("Customer", {180, -235}, Color(0.3f, 0.6f, 0.9f));
    mini.officeDirty = marker("OfficeDirty", {240, -235}, Color(0.6f, 0.5f, 0.3f));
    mini.clearText = Label("ClearText", h, "", 24, {0, 1}, {170, -285}, {300, 36});
    // The GameObject is kept and not the image, since this marker is just switched on and off.
    mini.skillPointPanel =
        Panel("SkillPoint", h, {0, 0}, {60, 60}, {64, 64}, Color(0.9f, 0.8f, 0.2f))->gameObject();
    mini.skillPointPanel->SetActive(false);
    // One line, top centre between the balance and the clock, above the toasts.
    mini.auctionPanel = Panel("Auction", h, {0.5f, 1}, {0, -50}, {640, 52}, Color(0, 0, 0, 0.45f))->gameObject();
    mini.auctionTimeText =
        Label("AuctionTime", mini.auctionPanel->transform(), "", 26, kCenter, {0, 0}, {620, 52});
    mini.auctionPanel->SetActive(false);
    // Key hints bottom right: each names its binding on the device in use.
    // Narrow enough to keep clear of the item bar on a 4:3 screen; on a panel
    // of their own, as white text alone is lost over the light kerb and sky.
    mini.keyPanel = Panel("KeyHints", h, {1, 0}, {-220, 110}, {400, 120}, palette::kPanel)->gameObject();
    // The panel is for reading only, so it must not catch clicks or touches meant for what lies
    // behind it.
    mini.keyPanel->GetComponent<engine::Image>()->raycastTarget = false;
    // Each pair is the input action whose binding is shown and the text key of the words after it.
    const std::pair<const char*, const char*> hints[] = {
        {"Player/Inventory", "hint_items"}, {"Player/SkillPanel", "hint_skills"}, {"Player/Escape", "hint_pause"}};
    // Rows sit at y 36, 0 and -36. With a height of 34 the outer ones reach 53 from the centre,
    // inside the panel's 60; a fourth row would need a taller panel.
    for (int i = 0; i < 3; ++i) {
        auto* row = Label(std::string("Hint") + std::to_string(i), mini.keyPanel->transform(), "", 22, kCenter,
                          {0, 36.0f - 36.0f * (float)i}, {352, 34}, engine::TextAnchor::MiddleRight);
        row->color = palette::kText;
        auto* hint = row->gameObject()->AddComponent<KeyHint>();
        hint->action = hints[i].first;
        hint->label = row;
        // {0} is left in the format for the binding's name; the translated words are joined on
        // here.
        hint->format = "[{0}]  " + T(hints[i].second);
    }
    // An empty holder without any image, placed below the crosshair and the interact bar.
    mini.displayer = Node("InputDisplayer", h, kCenter, {0, -90}, {400, 40});
    out.hud = hud;
}

// Builds the driving counterpart of the HUD. Its widgets go into a second set of fields in `mini`
// (those ending in 2 or Drive), so a new indicator that should show in both places needs a widget
// in each builder.
DrivePanel* BuildDrivePanel(engine::Transform* mainPanel, MiniPanels& mini) {
    auto* drive = PanelUnder<DrivePanel>(mainPanel, "DrivePanel");
    drive->panelID = BaseUIPanel::PanelID::DrivePanel;
    drive->inputType = InputManager::InputType::Car;
    // The drive panel carries its own clock and markers: the walking HUD would show them twice.
    drive->useGamePanel = false;
    drive->showCursor = false;
    auto* d = drive->transform();
    auto* box = Panel("DriveClock", d, {1, 0}, {-170, 160}, {300, 90}, Color(0, 0, 0, 0.45f));
    mini.clockText2 = Label("Clock", box->transform(), "07:00 am", 40, kCenter, {0, 14}, {280, 50});
    mini.dayText2 = Label("Day", box->transform(), "", 26, kCenter, {0, -24}, {280, 34});
    mini.officeStateTextDrive = Label("OfficeState", d, "", 26, {0, 0}, {170, 160}, {300, 40});
    // The same kind of hidden icon as on the HUD, but anchored bottom left; 40 wide and 50 apart,
    // which leaves a gap of 10.
    auto marker = [d](const char* name, Vector2 pos, Color c) {
        auto* img = Panel(name, d, {0, 0}, pos, {40, 40}, c);
        img->gameObject()->SetActive(false);
        return img;
    };
    mini.carTradeAreaPanelDrive = marker("CarTradeArea", {50, 220}, Color(0.3f, 0.8f, 0.4f));
    mini.taxPanelDrive = marker("TaxDue", {100, 220}, Color(0.9f, 0.3f, 0.3f));
    mini.haveACustomerPanelDrive = marker("Customer", {150, 220}, Color(0.3f, 0.6f, 0.9f));
    mini.officeDirtyDrive = marker("OfficeDirty", {200, 220}, Color(0.6f, 0.5f, 0.3f));
    // Top centre, clear of the speedometer and the mobile controls.
    mini.auctionPanelDrive = Panel("Auction", d, {0.5f, 1}, {0, -50}, {640, 50}, Color(0, 0, 0, 0.45f))->gameObject();
    BuildMobileControls(d);
    mini.auctionTimeTextDrive =
        Label("AuctionTime", mini.auctionPanelDrive->transform(), "", 26, kCenter, {0, 0}, {620, 50});
    mini.auctionPanelDrive->SetActive(false);
    return drive;
}

// Builds an empty message box. Title and description are kept on the panel, to be filled with each
// message.
InfoPanel* BuildInfoPanel(engine::Transform* mainPanel) {
    auto* info = PanelUnder<InfoPanel>(mainPanel, "InfoPanel");
    info->panelID = BaseUIPanel::PanelID::InfoPanel;
    info->showCursor = true;
    auto* box = Panel("Box", info->transform(), kCenter, {0, 0}, {900, 480}, palette::kPanel);
    info->infoTitle = Label("Title", box->transform(), "", 48, kCenter, {0, 170}, {840, 70});
    info->infoDesc = Label("Desc", box->transform(), "", 32, kCenter, {0, 10}, {840, 220});
    // The callback captures an engine::Ref and not the raw pointer, because the button's listener
    // outlives this function.
    ButtonWidget("Ok", box->transform(), T("info_ok"), kCenter, {0, -180}, {260, 70},
                 [p = engine::Ref<InfoPanel>(info)] {
                     if (p) p->Close();
                 });
    return info;
}

CarPanel* BuildCarPanel(engine::Transform* mainPanel) {
    // The panel's name is spelled exactly like its PanelID member, so a search by name has to use
    // this same spelling.
    auto* car = PanelUnder<CarPanel>(mainPanel, "CarlnfoPanel");
    car->panelID = BaseUIPanel::PanelID::CarlnfoPanel;
    car->showCursor = true;
    auto* box = Panel("Box", car->transform(), kCenter, {0, 0}, {800, 620}, palette::kPanel);
    Label("Title", box->transform(), T("car_info_title"), 40, kCenter, {0, 260}, {760, 60});
    car->carNameText = Label("Name", box->transform(), "", 44, kCenter, {0, 190}, {760, 60});
    // One multi-line text, aligned to the upper left so that the facts start at the top of the box
    // and grow downwards.
    car->carFactsText = Label("Facts", box->transform(), "", 30, kCenter, {0, -20}, {600, 320},
                              engine::TextAnchor::UpperLeft);
    ButtonWidget("Close", box->transform(), T("car_info_close"), kCenter, {0, -250}, {260, 70},
                 [p = engine::Ref<CarPanel>(car)] {
                     if (p) p->Close();
                 });
    return car;
}

// Builds the pause screen: a main page with a column of buttons, and the settings and bug report
// pages beside it. One page shows at a time; the buttons switch pages by activating one and hiding
// the other, and the way back goes through PausePanel::Back.
PausePanel* BuildPausePanel(engine::Transform* canvas, GameMode mode, UI_Manager* manager) {
    auto* pause = PanelUnder<PausePanel>(canvas, "PausePanel");
    pause->gameMode = mode;
    pause->showCursor = true;
    auto* root = pause->PanelRoot();
    // A half-transparent black layer on the panel's root, which dims the game behind whichever
    // page is open.
    root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
    auto* p = pause->transform();
    // These two references are copied into the callbacks below. The raw parameters must not be
    // captured there, as the callbacks run long after this function has returned.
    engine::Ref<UI_Manager> ui(manager);
    engine::Ref<PausePanel> self(pause);

    auto* mainPage = Panel("MainPage", p, kCenter, {0, -20}, {640, 780}, palette::kPanel);
    pause->mainPanel = mainPage->gameObject();
    auto* m = mainPage->transform();
    LocalizedText::Attach(Label("Title", m, T("pause_title"), 60, kCenter, {0, 310}, {600, 90}), "pause_title");
    // A column, so that the buttons a mode hides leave no gaps.
    auto* column = Node("Buttons", m, kCenter, {0, -70}, {440, 600});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    // Eight buttons of 66 with seven gaps of 10 take 598 of the column's 600, so one more button
    // would need a smaller height or spacing.
    layout->spacing = 10;  // eight buttons in the town fit the page
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // Adds one button at the end of the column. The layout group sets its position, so the zero
    // offset has no effect, and the order of the calls is the order on screen. The helper captures
    // by reference and may be used only inside this function.
    auto button = [&](const char* name, const char* key, std::function<void()> fn) {
        auto* b = ButtonWidget(name, column->transform(), T(key), kCenter, {0, 0}, {440, 66}, std::move(fn));
        // The pause texts follow a language change made on the settings page at once.
        if (auto* t = b->transform()->Find("Label")) LocalizedText::Attach(t->gameObject()->GetComponent<engine::Text>(), key);
        return b;
    };
    button("Resume", "pause_resume", [self] {
        if (self) self->Close();
    });
    pause->saveBttn = button("Save", "pause_save", [ui] {
        if (ui) ui->SaveGame();
    });
    // The move differs by mode: TopSpeed puts the player back on its track, the other modes use
    // ResetMyPos.
    pause->respawnBttn = button("Respawn", "pause_respawn", [ui, mode, self] {
        if (!ui) return;
        // Back in the game first: the move waits for a physics step, which a pause holds back.
        if (self) self->Close();
        if (mode == GameMode::TopSpeed)
            ui->ResetMyTopPistPos();
        else
            ui->ResetMyPos();
    });
    // Normal is also the one mode for which BuildGameUi fills the shop, so elsewhere the button
    // would open an empty overlay. The pause is closed before the shop opens.
    if (mode == GameMode::Normal)
        button("Shop", "pause_shop", [ui, self] {
            if (self) self->Close();
            if (ui) ui->OpenIAPPanel(false);
        });
    pause->mainMenuBttnComp = button("MainMenu", "pause_main_menu", [ui] {
        if (ui) ui->GoMainMenu();
    });
    auto* turnCity = button("TurnCity", "pause_turn_city", [ui] {
        if (ui) ui->TurnCity();
    });
    // The panel keeps both the Button and its GameObject: the object is what gets switched off for
    // buttons a mode does not offer.
    pause->saveButton = pause->saveBttn->gameObject();
    pause->respawn = pause->respawnBttn->gameObject();
    pause->mainMenuBttn = pause->mainMenuBttnComp->gameObject();
    pause->turnCityBttn = turnCity->gameObject();

    // Builds a hidden page with a title, an optional body and a Back button; a null bodyKey leaves
    // the body out. The click handler copies `self`, although the helper itself captures by
    // reference.
    auto page = [&](const char* name, const char* titleKey, const char* bodyKey) {
        auto* pg = Panel(name, p, kCenter, {0, 0}, {900, 700}, palette::kPanel);
        LocalizedText::Attach(Label("Title", pg->transform(), T(titleKey), 52, kCenter, {0, 270}, {860, 80}), titleKey);
        if (bodyKey)
            LocalizedText::Attach(Label("Body", pg->transform(), T(bodyKey), 30, kCenter, {0, 40}, {820, 300}), bodyKey);
        ButtonWidget("Back", pg->transform(), T("pause_back"), kCenter, {0, -270}, {300, 76}, [self] {
            if (self) self->Back();
        });
        pg->gameObject()->SetActive(false);
        return pg->gameObject();
    };
    pause->settingsPanel = BuildSettingsPage(p, [self] {
                               if (self) self->Back();
                           })->gameObject();
    pause->bugsPanel = page("BugsPage", "pause_bugs_title", "pause_bugs_desc");
    // Taken only now, because the pages must exist before the two buttons that open them can refer
    // to them. That is also why Settings and Report come last in the column.
    engine::Ref<engine::GameObject> settings(pause->settingsPanel.get()), bugs(pause->bugsPanel.get()),
        mainRef(mainPage->gameObject());
    // Shows the settings page and hides the main one; each reference is tested by itself.
    button("Settings", "pause_settings", [settings, mainRef] {
        if (settings) settings->SetActive(true);
        if (mainRef) mainRef->SetActive(false);
    });
    button("Report", "pause_report_bug", [bugs, mainRef] {
        if (bugs) bugs->SetActive(true);
        if (mainRef) mainRef->SetActive(false);
    });
    return pause;
}

}  // namespace

namespace {
// Confetti for a gift or a case, the scale shake of a newly fitted part, the
// version in a corner and, with the developer tools, the frame rate.
void BuildFeedback(engine::Transform* canvas) {
    // Just collects the five effects made below; nothing is played while building.
    auto* confetti = canvas->gameObject()->AddComponent<UIConfettiEffect>();
    // Five cannons of one colour each, from the two bottom corners, thrown up
    // and inwards; the pieces fall back under gravity.
    const Color bits[] = {Color(0.949f, 0.549f, 0.157f), Color(0.235f, 0.769f, 0.486f), Color(0.298f, 0.608f, 0.91f),
                          Color(0.96f, 0.773f, 0.259f), Color(0.898f, 0.282f, 0.302f)};
    for (int i = 0; i < 5; ++i) {
        // Cannons 0, 2 and 4 stand in the left corner, 1 and 3 in the right. The sign of the
        // offset and of the sideways direction follows, so all of them throw towards the middle.
        const bool left = i % 2 == 0;
        auto* go = Node("Confetti" + std::to_string(i), canvas, {left ? 0.0f : 1.0f, 0.0f},
                        {left ? 40.0f : -40.0f, 40.0f}, {0, 0});
        // Switched off before the effect is added, so that no confetti flies when the scene opens.
        go->SetActive(false);
        auto* effect = go->AddComponent<engine::UIParticleEffect>();
        engine::ParticleSystem* ps = effect->system();
        ps->localDirection = engine::Vector3(left ? 0.45f : -0.45f, 1.0f, 0.0f);
        // Each cannon throws a little faster than the one before, from 1150 up to 1390, so the
        // bursts do not rise as one block.
        ps->startSpeed = 1150.0f + 60.0f * (float)i;  // canvas units per second
        ps->spread = 0.22f;
        ps->startSize = 12.0f;
        ps->endSizeFactor = 1.0f;
        ps->startLifetime = 3.0f;
        ps->gravity = 900.0f;
        ps->drag = 0.6f;
        // At 14 pieces a second living 3 seconds, about 42 are in the air at once, which stays
        // under the limit of 60.
        ps->emissionRate = 14.0f;
        ps->maxParticles = 60;
        ps->startColor = bits[i];
        confetti->uiConfettis.push_back(effect);
    }
    engine::CreateGameObject("TweenAnimationManager")->AddComponent<BaseTweenAnimationManager>();
    auto* version = Label("Version", canvas, "", 18, {1, 0}, {-110, 16}, {200, 24}, engine::TextAnchor::MiddleRight);
    version->color = Color(0.627f, 0.659f, 0.722f, 0.8f);
    version->gameObject()->AddComponent<GameVersionText>()->text = version;
    // Without the developer tools the frame rate object is not created at all, rather than hidden.
    if (DeveloperSettings::Enabled()) {
        auto* fps = Node("FPS", canvas, {0, 1}, {90, -330}, {160, 90});
        auto* calc = fps->AddComponent<FPSCalculator>();
        // Three lines at y 30, 0 and -30, pushed in order from the top; a line's index in `labels`
        // is therefore its row.
        for (int i = 0; i < 3; ++i)
            calc->labels.push_back(Label("Line" + std::to_string(i), fps->transform(), "", 18, kCenter,
                                         {0, 30.0f - 30.0f * (float)i}, {160, 26}, engine::TextAnchor::MiddleLeft));
    }
}
}  // namespace

// Gives the saver its two status texts. They hang on the main panel, so BuildGameUi has to run
// first; without a manager or main panel the function returns and the saver's fields stay
// untouched.
void BuildSaveIndicators(GameUi& ui, GameSaver& saver) {
    engine::Transform* parent = ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform() : nullptr;
    if (!parent) return;
    const Vector2 bottomRight{1.0f, 0.0f};
    auto* saving = Label("SavePanel", parent, T("ui_saving"), 28, bottomRight, {-170, 40}, {300, 44},
                         engine::TextAnchor::MiddleRight);
    saving->gameObject()->SetActive(false);
    saver.savePanel = saving->gameObject();
    // Placed 50 above the saving text, and both are 44 high, so the two stay readable if they show
    // together.
    auto* failed = Label("SaveFailedPanel", parent, T("ui_save_failed"), 28, bottomRight, {-270, 90}, {500, 44},
                         engine::TextAnchor::MiddleRight);
    failed->color = Color(1.0f, 0.45f, 0.4f);
    failed->gameObject()->SetActive(false);
    saver.saveFailedPanel = failed->gameObject();
}

// Builds the whole in-game interface for one mode. The manager and the main panel come first
// because the panel builders need them; the manager's own panel fields are filled last, once the
// panels exist.
GameUi BuildGameUi(GameMode mode) {
    GameUi out;
    auto* managerGo = engine::CreateGameObject("UI_Manager");
    UI_Manager* ui = managerGo->AddComponent<UI_Manager>();
    ui->gameMode = mode;
    out.manager = ui;

    auto* canvas = Canvas("GameCanvas", 0);
    auto* mainPanel = Stretched("MainPanel", canvas->transform());
    ui->mainPanels = mainPanel;
    ui->mainPanel = mainPanel->AddComponent<engine::CanvasGroup>();

    // miniPanels is passed by reference and filled in place, first by the HUD and then by the
    // drive panel.
    BuildHud(out, ui->miniPanels, mainPanel->transform());
    out.drive = BuildDrivePanel(mainPanel->transform(), ui->miniPanels);
    out.info = BuildInfoPanel(mainPanel->transform());
    out.car = BuildCarPanel(mainPanel->transform());
    // Hung on the canvas beside the main panel and not under it, so fading or hiding the main
    // panel leaves the pause screen visible.
    out.pause = BuildPausePanel(canvas->transform(), mode, ui);

    // The shop overlay; its contents come with the store.
    auto* shop = Panel("IAPPanel", canvas->transform(), kCenter, {0, 0}, {1400, 820}, palette::kPanel);
    Label("Title", shop->transform(), T("shop_title"), 56, kCenter, {0, 340}, {1200, 80});
    ButtonWidget("Close", shop->transform(), T("shop_close"), kCenter, {0, -340}, {300, 76},
                 [r = engine::Ref<UI_Manager>(ui)] {
                     if (r) r->CloseIAPPanel();
                 });
    // The manager gets the object for switching and a CanvasGroup for fading the overlay as a
    // whole.
    ui->miniPanels.IAPPanel = shop->gameObject();
    ui->miniPanels.iapPanelCanvasGroup = shop->gameObject()->AddComponent<engine::CanvasGroup>();
    // In the other modes the overlay has just its title and Close button, and out.purchasing and
    // the remove-ads group keep their defaults.
    if (mode == GameMode::Normal) {
        const Shop built = BuildShop(shop->transform(), canvas->transform(), true, nullptr);
        ui->removeAdPanelCanvasGroup = built.removeAdOffer;
        out.purchasing = built.purchasing;
    }
    // Hidden only after its contents are built, so the shop is put together under an active
    // parent.
    shop->gameObject()->SetActive(false);

    // Toasts sit above the pause screen so they stay readable while paused.
    auto* toastCanvas = Canvas("NotificationCanvas", 10);
    auto* list = Node("Notifications", toastCanvas->transform(), {0.5f, 1.0f}, {0, -215}, {700, 400});
    // Stacks the toasts from the top in the order they are added. The control and expand flags are
    // off, so each toast keeps its own size.
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    out.toasts = toastCanvas->AddComponent<NotificationPanel>();
    out.toasts->parent = list->transform();
    // On the toast canvas too, so confetti and the version text are drawn over the game canvas and
    // its pause screen.
    BuildFeedback(toastCanvas->transform());

    ui->gamePanel = out.hud;
    // The pause panel has a field of its own and is left out of AllPanels, so code that walks that
    // list does not reach it.
    ui->pausePanel = out.pause;
    // The HUD is a panel of its own: leaving a car opens it again.
    ui->AllPanels = {out.hud, out.info, out.drive, out.car};
    return out;
}

}  // namespace scenekit
