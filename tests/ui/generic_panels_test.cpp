/*
 * Opens the info, drive and car panels through the UI manager with a payload held in std::any,
 * then checks what the panel shows or keeps and which UI state follows. Payloads of the wrong type
 * are sent as well: they have to be logged and must not throw. The fixture hides and registers a
 * panel before the world starts, and the tests wire the text fields by hand. The key hint works on
 * its own object without the manager. The last part runs a smaller registry in place of the UI
 * manager and pins the JSON of a small record.
 */
#include <gtest/gtest.h>

#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "engine/input/Input.h"
#include "ui/PanelTestWorld.h"
#include "ui/panels/CarPanel.h"
#include "ui/panels/DrivePanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/KeyPanel.h"

using namespace paneltest;

namespace {

// A car that consists only of its data record. It has no transform, so the panels under test are
// exercised on the data alone.
class FakeCar : public ICar {
public:
    std::shared_ptr<CarData> data = std::make_shared<CarData>();
    std::shared_ptr<CarData> GetCarData() const override { return data; }
    void SetCarData(std::shared_ptr<CarData> d) override { data = std::move(d); }
    engine::Transform* GetTransform() const override { return nullptr; }
};

// Makes a text on a new child object of the panel, ready to be assigned to one of its text fields.
engine::Text* TextUnder(BaseUIPanel* p, const char* name) {
    return engine::CreateGameObject(name, p->transform())->AddComponent<engine::Text>();
}

class GenericPanelsTest : public ::testing::Test {
protected:
    // Must be called before w.Start(): the panel is hidden and listed with the manager first, so
    // that it starts closed and can be found by its id.
    template <class P>
    P* Register(PanelID id, PanelSettings s = {}) {
        P* p = w.MakePanel<P>(id, s);
        p->PanelRoot()->SetActive(false);
        w.ui->AllPanels.push_back(p);
        return p;
    }
    PanelWorld w;
};

// The texts travel inside the open request itself. Escape then has to close the panel and bring
// the game state back.
TEST_F(GenericPanelsTest, InfoPanelShowsTheSentTextsAndReturnsToTheGame) {
    auto* info = Register<InfoPanel>(PanelID::InfoPanel);
    info->infoTitle = TextUnder(info, "Title");
    info->infoDesc = TextUnder(info, "Desc");
    w.Start();
    EventManager::UIEvents.OpenPanelEvent.Invoke(
        PanelID::InfoPanel, std::any(InfoPanel::Info("Wash", "No car in the wash bay.")));
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(info->infoTitle->text, "Wash");
    EXPECT_EQ(info->infoDesc->text, "No car in the wash bay.");
    w.ui->ClickEscape();  // Back closes
    EXPECT_FALSE(info->IsShown());
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);

    engine::LogCapture logs;
    // An int in place of the texts is reported in the log, but the panel still opens.
    w.ui->OpenPanel(PanelID::InfoPanel, std::any(42));
    EXPECT_TRUE(logs.Contains("InfoPanel: the open request carries no InfoPanel.Info"));
    EXPECT_TRUE(info->IsShown());
}

TEST_F(GenericPanelsTest, DrivePanelKeepsTheCarOrNone) {
    auto* drive = Register<DrivePanel>(PanelID::DrivePanel, {false, InputType::Car, true, false});
    w.Start();
    FakeCar car;
    // std::any keeps the exact type it is given, so the cast makes the payload an ICar pointer; a
    // FakeCar pointer would not match a request for ICar.
    w.ui->OpenPanel(PanelID::DrivePanel, std::any(static_cast<ICar*>(&car)));
    EXPECT_EQ(drive->car, &car);
    w.ui->EnterCar(true);  // no data
    // Entering without data is a normal case: the panel opens and the car of the previous opening
    // is forgotten.
    EXPECT_EQ(drive->car, nullptr);
    EXPECT_TRUE(drive->IsShown());

    engine::LogCapture logs;
    // A payload of another type is logged as a bad cast and leaves the panel without a car,
    // instead of letting the exception out.
    w.ui->OpenPanel(PanelID::DrivePanel, std::any(std::string("not a car")));
    EXPECT_TRUE(logs.Contains("InvalidCastException: DrivePanel expects an ICar"));
    EXPECT_EQ(drive->car, nullptr);

    // Closing the panel directly, without going through Escape, also has to return the UI to the
    // game state.
    drive->Close();
    EXPECT_FALSE(drive->IsShown());
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
}

// Fills a car record with values that show how the panel formats them, then opens the panel
// without any car.
TEST_F(GenericPanelsTest, CarPanelShowsTheCarFacts) {
    auto* panel = Register<CarPanel>(PanelID::CarlnfoPanel);
    panel->carNameText = TextUnder(panel, "Name");
    panel->carFactsText = TextUnder(panel, "Facts");
    w.Start();
    FakeCar car;
    car.data->brand = "Volta";
    car.data->model = "Sprint";
    car.data->year = 2011;
    car.data->mileage = 184250.7f;
    car.data->gearType = CarData::GearType::Automatic;
    car.data->damageValue = 37.6f;
    car.data->paintValue = 12.0f;
    car.data->fuelValue = 55.0f;
    w.ui->OpenPanel(PanelID::CarlnfoPanel, std::any(static_cast<ICar*>(&car)));
    EXPECT_EQ(panel->car, &car);
    EXPECT_EQ(panel->carNameText->text, car.data->GetName());
    const std::string& facts = panel->carFactsText->text;
    // The mileage is cut off, 184250.7 to 184250, while the damage is rounded, 37.6 to 38. Parts
    // are searched for one by one, so their order and the text between them are free.
    for (const char* part : {"Year: 2011", "Mileage: 184250 km", "Gearbox: Automatic", "Damage: 38%",
                             "Paint wear: 12%", "Fuel: 55%"})
        EXPECT_NE(facts.find(part), std::string::npos) << part << " in\n" << facts;

    engine::LogCapture logs;
    // An empty std::any is handled like a wrong type: logged, with no exception reaching the
    // caller.
    w.ui->OpenPanel(PanelID::CarlnfoPanel, std::any());
    EXPECT_TRUE(logs.Contains("InvalidCastException: CarPanel expects an ICar"));
    panel->Back();
    EXPECT_EQ(w.ui->state, UI_Manager::State::GamePanel);
}

// The hint is not in the manager's panel list. Init() sets both texts and switches its object on,
// and Close() switches it off.
TEST_F(GenericPanelsTest, KeyPanelShowsAndHidesItself) {
    auto* go = engine::CreateGameObject("KeyHint", w.canvas->transform());
    auto* key = go->AddComponent<KeyPanel>();
    key->keyText = engine::CreateGameObject("Key", go->transform())->AddComponent<engine::Text>();
    key->keyDesc = engine::CreateGameObject("Desc", go->transform())->AddComponent<engine::Text>();
    go->SetActive(false);
    key->Init("E", "Talk");
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(key->keyText->text, "E");
    EXPECT_EQ(key->keyDesc->text, "Talk");
    key->Close();
    EXPECT_FALSE(go->activeSelf());
}

// Sends a real key press through the input system instead of calling ClickEscape(), so the whole
// route from key to pause is covered.
TEST_F(GenericPanelsTest, EscapeKeyReachesTheUi) {
    w.Start();
    // The key is released in a second frame, so the next call is seen as a fresh press.
    auto press = [] {
        engine::Input::InjectKey(engine::Key::Escape, true);
        engine::Runtime::Current().Step(1.0f / 60.0f);
        engine::Input::InjectKey(engine::Key::Escape, false);
        engine::Runtime::Current().Step(1.0f / 60.0f);
    };
    press();
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Pause);
    // Pausing stops game time. The second press still has to get through at a time scale of 0, or
    // the game could not be resumed.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    press();
    EXPECT_EQ(w.ui->mainState, UI_Manager::MainState::Game);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace

#include "ui/panels/DataClass.h"
#include "ui/panels/UI_ManagerNew.h"

namespace {

// Opening a second panel closes the first one, and the registry leaves the input mode alone
// although both panels name one in their settings.
TEST(ReducedRegistry, OpensOnePanelAtATimeWithoutUiState) {
    PanelWorld w;
    auto* a = w.MakePanel<RecordingPanel>(PanelID::BuyCarPanel, {true, InputType::GameUI, false, true});
    a->closesToGame = false;
    auto* b = w.MakePanel<RecordingPanel>(PanelID::SellCarPanel, {true, InputType::Tablet, false, false});
    b->closesToGame = false;
    a->PanelRoot()->SetActive(false);
    b->PanelRoot()->SetActive(false);
    // Both managers would react to the same open event, so the full one is switched off before the
    // world starts.
    w.ui->gameObject()->SetActive(false);  // only the reduced registry listens
    auto* reduced = engine::CreateGameObject("UI_ManagerNew")->AddComponent<UI_ManagerNew>();
    reduced->AllPanels = {a, b};
    reduced->gamePanel = w.hud;
    w.hud->PanelRoot()->SetActive(false);
    // Taken before anything opens, so that a single input switch during either opening would show
    // as a difference.
    const int switches = w.input->switchCount();
    w.Start();

    EventManager::UIEvents.OpenPanelEvent.Invoke(PanelID::BuyCarPanel, std::any(1));
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(w.HudShown());  // openGamePanel
    EventManager::UIEvents.OpenPanelEvent.Invoke(PanelID::SellCarPanel, std::any(2));
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(reduced->currentPanel.get(), b);
    EXPECT_EQ(w.input->switchCount(), switches);  // no input mode
}

// Pins the names, their order and the default values together, because the whole JSON string is
// compared.
TEST(DataRecord, DefaultsAndJson) {
    DataClass d;
    EXPECT_EQ(engine::ToJson(d), R"({"value":"test","data":"test2","valueINT":5})");
}

}  // namespace
