// The yard and the town's props as a player meets them on a second day:
// a piece of trash carried to the bin and the heap cleared, the homeless man
// hired at his screen and clearing the rest; a drive that breaks a street
// bin, raises the garage door, turns on the garage's table and crosses on
// the cable car; the roller window opening with the office; bus trips from a
// stop and from the tablet; and a scripted week with the employee.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "base/hub/HubNotices.h"
#include "base/hub/OfficeEvents.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarDoorTrigger.h"
#include "core/money/CashCalls.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Localization.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "trading/tablet/Tablet.h"
#include "ui/inventory/PlayerInventory.h"
#include "office/CableCar.h"
#include "office/FastTravel.h"
#include "office/OfficeDoor.h"
#include "office/Employee.h"
#include "office/Homeless.h"
#include "office/TownProps.h"
#include "office/TrashManager.h"
#include "office/YardProps.h"
#include "engine/render/Particles.h"
#include "progression/SkillManager.h"
#include "cars/car/CarContainer.h"
#include "core/save/SaveManager.h"
#include "core/tax/TaxManager.h"
#include "core/time/TimeManager.h"
#include "office/Bed.h"
#include "support/KeyDriving.h"
#include "support/OfficeCars.h"
#include "support/PlayedInput.h"
#include "support/TownDayTest.h"
#include "ui/inventory/Trash.h"
#include "ui/player/FirstPerson.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector3;
using carlot::test::Brake;
using carlot::test::ClickOn;
using carlot::test::DriveAlong;
using carlot::test::DriveTo;
using carlot::test::Where;
using VQ::CarController;

constexpr float kDegrees_YardTownPlayedTest = 57.29578f;

class YardPlayed : public carlot::test::TownDayTest {
protected:
    YardPlayed() : TownDayTest("carlot_yard_played") {}

    static IInteractable* Aimed() { return Player()->GetComponent<PlayerInteract>()->triggerInteract; }
    // Stands the player at `from` looking at `target`.
    static void LookAt(const Vector3& target, const Vector3& from) {
        Player()->transform()->SetPosition(from);
        Frames(5);
        auto* look = Player()->GetComponentInChildren<FirstPersonLook>();
        const Vector3 eye = engine::Camera::main()->transform()->position();
        const Vector3 d = target - eye;
        const float yaw = std::atan2(d.x, d.z) * kDegrees_YardTownPlayedTest;
        const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees_YardTownPlayedTest;  // down is negative
        look->rotation = {yaw, pitch};
        Frames(10);
    }
    // E at the office's front door from the porch.
    static void OpenOfficeDoor() {
        auto* door = engine::FindObjectOfType<OfficeDoor>();
        ASSERT_NE(door, nullptr);
        const Vector3 at = door->transform()->position();
        LookAt(at, {at.x, 0.4f, at.z + 1.8f});
        ASSERT_EQ(Aimed(), static_cast<IInteractable*>(door));
        carlot::test::Tap(Key::E);
    }
    static void Hold(Key k, bool down) { Input::InjectKey(k, down); }
};

TEST_F(YardPlayed, ThePlayerBinsAPieceAndTheHiredHomelessManClearsTheRest) {
    TrashManager* trash = office->trashManager.get();
    ASSERT_NE(trash, nullptr);
    const int lying = trash->LyingCount();
    ASSERT_GE(lying, 2);  // a later day's batch at the load

    // E at a piece picks it up; E at the bin throws it in.
    TrashObj* piece = engine::FindObjectsOfType<TrashObj>().front();
    const Vector3 at = piece->transform()->position();
    LookAt(at, at + Vector3(0, 0, 1.6f) + Vector3(0, 0.2f - at.y, 0));
    // Points may repeat, so another piece can lie on this one: take whichever is aimed.
    auto* aimed = dynamic_cast<TrashObj*>(Aimed());
    ASSERT_NE(aimed, nullptr);
    EXPECT_LT(engine::Vector3(aimed->transform()->position() - at).magnitude(), 0.3f);
    piece = aimed;
    carlot::test::Tap(Key::E);
    Frames(20);
    EXPECT_FALSE(piece->IsInteractable());  // in the hand
    auto* bin = engine::FindObjectOfType<TrashBox>();
    const Vector3 binAt = bin->transform()->position();
    LookAt(binAt + Vector3(0, 0.3f, 0), Vector3(binAt.x, 0.2f, binAt.z + 1.8f));
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(bin));
    carlot::test::Tap(Key::E);
    Frames(90);
    EXPECT_EQ(trash->LyingCount(), lying - 1);

    // E at the heap by the caravan clears it where it lies, for its experience.
    auto* heap = engine::FindObjectOfType<BigTrash>();
    ASSERT_NE(heap, nullptr);
    auto* skills = engine::FindObjectOfType<SkillManager>();
    const float exp = skills->exp;
    const int level = skills->level;
    const Vector3 heapAt = heap->transform()->position();
    LookAt(heapAt, {heapAt.x, 0.2f, heapAt.z + 1.9f});
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(heap));
    carlot::test::Tap(Key::E);
    Frames(10);
    EXPECT_EQ(engine::FindObjectOfType<BigTrash>(), nullptr);
    EXPECT_TRUE(skills->exp > exp || skills->level > level);
    // A puff of dust stays where it lay, and goes.
    engine::GameObject* puff = engine::GameObject::Find("TrashPuff");
    ASSERT_NE(puff, nullptr);
    auto* dust = puff->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    EXPECT_GT(dust->particleCount(), 0u);
    EXPECT_LT(Vector3(puff->transform()->position() - heapAt).magnitude(), 1.0f);
    Frames(60 * 4);
    EXPECT_EQ(engine::GameObject::Find("TrashPuff"), nullptr);

    // E at the homeless man shows his screen; Hire there pays him and brings the employee.
    auto* man = engine::FindObjectOfType<Homeless>();
    ASSERT_NE(man, nullptr);
    ASSERT_TRUE(man->gameObject()->activeInHierarchy());
    const Vector3 manAt = man->transform()->position();
    LookAt(manAt + Vector3(0, 1.2f, 0), manAt + Vector3(1.0f, 0.2f, 1.5f));
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(man));
    const float cash = CashManager::cash->cash;
    carlot::test::Tap(Key::E);
    Frames(50);
    HomelessPanel* panel = engine::FindObjectOfType<HomelessPanel>();
    ASSERT_TRUE(panel && panel->IsShown());
    engine::Button* hire = nullptr;
    for (auto* b : panel->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->name == "Hire") hire = b;
    ASSERT_NE(hire, nullptr);
    ClickOn(hire);
    Frames(10);
    ASSERT_TRUE(EventManager::OfficeEvents.HasEmployee());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - panel->employeeStartCash);
    EXPECT_FALSE(man->gameObject()->activeInHierarchy());
    ASSERT_TRUE(office->employee && office->employee->activeInHierarchy());

    // He walks the yard on the mesh and bins every piece left.
    for (int i = 0; i < 60 * 150 && trash->LyingCount() > 0; ++i) Frames(1, 1.0f / 30.0f);
    EXPECT_EQ(trash->LyingCount(), 0);
    // The last one lands in the bin.
    for (int i = 0; i < 600 && !engine::FindObjectsOfType<TrashObj>().empty(); ++i) Frames(1, 1.0f / 30.0f);
    EXPECT_TRUE(engine::FindObjectsOfType<TrashObj>().empty());
}

TEST_F(YardPlayed, ADriveBreaksABinRaisesTheGarageDoorTurnsOnTheTableAndCrossesOnTheCableCar) {
    BaseCar* car = carlot::test::EasternmostCar();
    ASSERT_TRUE(car);
    for (int i = 0; i < 600 && !car->CarStateMachine()->IsIdle(); ++i) Frames(1);
    car->CarSettings()->enterDoor->OnInteract();
    Frames(2);
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    CarController* v = VQ::PlayerController::Instance()->carController();
    ASSERT_TRUE(v);

    // Out of the yard, west along the street and into the bin by the pavement.
    Breakable* bin = nullptr;
    for (Breakable* b : engine::FindObjectsOfType<Breakable>())
        if (b->gameObject()->name == "StreetBin" && std::fabs(b->transform()->position().x + 16.0f) < 0.5f) bin = b;
    ASSERT_NE(bin, nullptr);
    // Along the kerb at speed: the bin is loose, and a car turning in slowly
    // only nudges it over.
    ASSERT_TRUE(DriveAlong(v, {{{18, 0, 2.5f}, 8}, {{-4, 0, 0.5f}, 10}, {{-9, 0, -2.0f}, 8}, {{-24, 0, -2.0f}, 8}},
                           0.5f, 60 * 40,
                           [&] { return bin->_broken; }))
        << Where(v);
    EXPECT_TRUE(bin->_broken);

    // Up to the garage door, which rises at the next check and lets the car in.
    auto* door = engine::FindObjectOfType<OfficeGarageDoorController>();
    ASSERT_NE(door, nullptr);
    // A gentle arc round to the door: the car comes up to it heading south.
    ASSERT_TRUE(DriveAlong(v, {{{-19.5f, 0, -4.2f}, 4}, {{-21, 0, -6.6f}, 3}}, 1.0f)) << Where(v);
    Brake(v);
    for (int i = 0; i < 60 * 5 && !door->isCarInside; ++i) Frames(1);
    ASSERT_TRUE(door->isCarInside) << Where(v);
    Frames(60 * 3);
    EXPECT_NEAR(door->garageDoor->localPosition().y, OfficeGarageDoorController::kOpenHeight, 0.01f);
    auto* table = engine::FindObjectOfType<OfficePlatformController>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(DriveTo(v, table->transform()->position(), 2.5f, 0.8f, 60 * 20)) << Where(v);
    Brake(v);
    EXPECT_TRUE(table->isCarOnPlatform);

    // Out with F: the table turns the car until it faces the door again.
    carlot::test::Tap(Key::F);
    Frames(5);
    ASSERT_FALSE(car->CarStateMachine()->IsDrive());
    // The car stands in the roller window's line: opening the office leaves it shut with a word why.
    auto* roller = engine::FindObjectOfType<OfficeWindowController>();
    ASSERT_NE(roller, nullptr);
    EXPECT_FALSE(roller->ControlWindowArea());
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(this, [&](std::string text, float) { toasts.push_back(std::move(text)); });
    OpenOfficeDoor();
    Frames(60);
    EXPECT_FLOAT_EQ(roller->openCloseValue, 0.0f);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), engine::Localization::Get(OfficeWindowController::WINDOW_CANT_MOVE)),
              toasts.end());
    EventManager::NewNotification.Remove(this);
    const float yaw0 = car->transform()->eulerAngles().y;
    Frames(60);
    float turned = car->transform()->eulerAngles().y - yaw0;
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 20.0f, 3.0f);
    for (int i = 0; i < 60 * 20; ++i) {
        Vector3 f = car->transform()->forward();
        if (f.z > 0.98f) break;
        Frames(1);
    }
    EXPECT_GT(car->transform()->forward().z, 0.98f);

    // Back in, out through the door and west to the cable car's loading zone.
    car->CarSettings()->enterDoor->OnInteract();
    Frames(2);
    ASSERT_TRUE(car->CarStateMachine()->IsDrive());
    // Round between the station's towers onto its floor. The carriage takes
    // a car that stands in its zone for 1.5 s, ready or not, so the driver
    // lets go once it does: driving on would take the car off it again.
    auto* transporter = engine::FindObjectOfType<CarTransporter>();
    ASSERT_NE(transporter, nullptr);
    ASSERT_EQ(transporter->phase, CarTransporter::Phase::Waiting);
    ASSERT_TRUE(DriveAlong(v,
                           {{{-21, 0, -5.0f}, 3},
                            {{-25, 0, -1.5f}, 6},
                            {{-48, 0, 1.5f}, 10},
                            {{-53, 0, -0.5f}, 4},
                            {{-56, 0, -4.5f}, 3},
                            {{-56, 0, -9.0f}, 3}},
                           1.0f, 60 * 60, [&] { return transporter->phase != CarTransporter::Phase::Waiting; }))
        << Where(v);
    Brake(v);
    for (int i = 0; i < 60 * 5 && transporter->phase == CarTransporter::Phase::Waiting; ++i) Frames(1);
    ASSERT_NE(transporter->phase, CarTransporter::Phase::Waiting) << Where(v);
    for (int i = 0; i < 60 * 15 && transporter->phase != CarTransporter::Phase::Watching; ++i) Frames(1);
    ASSERT_EQ(transporter->phase, CarTransporter::Phase::Watching);
    const Vector3 p = car->transform()->position();
    EXPECT_NEAR(p.x, -56.0f, 2.0f);
    EXPECT_GT(p.z, 18.0f);  // at the far station, over the main road
    EXPECT_LT(p.y, 2.0f);   // put down
}

TEST_F(YardPlayed, TheRollerOpensWithTheOfficeAndABusTripIsPaidOnArrival) {
    // The office opened at its door: the garage's roller window follows.
    auto* roller = engine::FindObjectOfType<OfficeWindowController>();
    ASSERT_NE(roller, nullptr);
    ASSERT_TRUE(roller->ControlWindowArea());
    auto* door = engine::FindObjectOfType<OfficeDoor>();
    const bool wasOpen = door->isOpen;
    OpenOfficeDoor();
    ASSERT_NE(door->isOpen, wasOpen);
    Frames(60 * 5 + 20);
    EXPECT_FLOAT_EQ(roller->openCloseValue, door->isOpen ? 1.0f : 0.0f);
    EXPECT_NEAR(roller->scaleCube->localScale().z, door->isOpen ? 6.0f : 0.18f, 1e-3f);

    // E at the office stop's board, Go on the market's row: the price is taken on arrival.
    FastTravelArea* stop = nullptr;
    for (auto* a : engine::FindObjectsOfType<FastTravelArea>())
        if (a->id == 0) stop = a;
    ASSERT_NE(stop, nullptr);
    const Vector3 at = stop->transform()->position();
    LookAt(at, stop->travelPoint->position() + Vector3(0, 0.2f, 0));
    ASSERT_EQ(Aimed(), static_cast<IInteractable*>(stop));
    carlot::test::Tap(Key::E);
    Frames(50);
    auto* panel = engine::FindObjectOfType<TravelPanel>();
    ASSERT_TRUE(panel && panel->IsShown());
    EXPECT_TRUE(panel->travelSlots[0].alreadyHereTxt->activeSelf());
    const float cash = CashManager::cash->cash;
    ClickOn(panel->travelSlots[1].travelButton.get());
    ASSERT_TRUE(panel->isTraveling);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash);  // nothing yet
    for (int i = 0; i < 60 * 5 && panel->isTraveling; ++i) Frames(1);
    EXPECT_FALSE(panel->isTraveling);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - panel->travelPrice);
    const Vector3 p = Player()->transform()->position();
    EXPECT_NEAR(p.x, 58.0f, 2.0f);
    EXPECT_NEAR(p.z, 9.0f, 2.0f);

    // Home from the tablet's travel app: no stop is marked as here.
    auto* inv = engine::FindObjectOfType<PlayerInventory>();
    ASSERT_NE(inv, nullptr);
    if (inv->tabletCount == 0) inv->AddTablet();
    carlot::test::Tap(Key::Digit1);
    Frames(60);
    auto* tablet = dynamic_cast<Tablet*>(inv->tablet.get());
    ASSERT_TRUE(tablet && tablet->gameObject()->activeInHierarchy());
    auto* app = engine::UI::Find<engine::Button>(tablet->opener->panels[0]->transform(), "App_tablet_app_travel");
    // The app's routine holds a handle to the inventory while the tablet is
    // put away; once the panel is up every handle it took is given back.
    const long handles = inv->LifeToken().use_count();
    ASSERT_TRUE(app && engine::UI::ClickCenter(app));
    Frames(50);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(inv->LifeToken().use_count(), handles);
    EXPECT_FALSE(tablet->gameObject()->activeInHierarchy());  // put away for the panel
    EXPECT_EQ(panel->currentID, -1);
    for (const TravelSlot& slot : panel->travelSlots) EXPECT_FALSE(slot.alreadyHereTxt->activeSelf());
    ClickOn(panel->travelSlots[0].travelButton.get());
    for (int i = 0; i < 60 * 5 && panel->isTraveling; ++i) Frames(1);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash - 2 * panel->travelPrice);
    EXPECT_NEAR(Player()->transform()->position().x, 25.0f, 2.0f);
}

// A scripted week: the man is hired on a Tuesday and the wash learned; each
// night the player sleeps in the caravan, and each morning the employee bins
// the day's trash and washes the yard's cars; Monday's bill carries his tax;
// the save brings all of it back.
TEST_F(YardPlayed, AWeekWithTheEmployeeKeepsTheYardCleanWashesTheCarsAndBillsHisTax) {
    CashManager::InitCash(100000);
    TimeManager* clock = engine::FindObjectOfType<TimeManager>();
    TaxManager* taxes = engine::FindObjectOfType<TaxManager>();
    ASSERT_TRUE(clock && taxes);
    auto* man = engine::FindObjectOfType<Homeless>();
    ASSERT_NE(man, nullptr);
    man->OnInteract();
    Frames(50);
    engine::FindObjectOfType<HomelessPanel>()->Hire();
    ASSERT_TRUE(EventManager::OfficeEvents.HasEmployee());
    // The wash, learned in the tree along the way to it.
    SkillManager* sm = engine::FindObjectOfType<SkillManager>();
    const auto wash = sm->Find("employeeWash");
    ASSERT_TRUE(wash);
    const std::function<bool(const std::shared_ptr<Skill>&, int)> leadsTo = [&](const std::shared_ptr<Skill>& s, int depth) {
        if (s == wash) return true;
        if (depth > 8) return false;
        for (auto& n : s->nextSkill)
            if (n && leadsTo(n, depth + 1)) return true;
        return false;
    };
    for (int step = 0; step < 8 && wash->isLock; ++step)
        for (auto& s : sm->skills.skills)
            if (s && s->isLock && s->isOpenable && leadsTo(s, 0)) {
                carlot::test::LearnInTree(s);
                break;
            }
    ASSERT_FALSE(wash->isLock);
    TrashManager* trash = office->trashManager.get();
    const auto dirt = [this] {
        float most = 0;
        for (ICar* car : office->allCars)
            if (car->CarStateMachine() && car->CarStateMachine()->inGarage && car->CarContainer())
                most = std::max(most, car->CarContainer()->carDirtSystem._dirtValue);
        return most;
    };

    int dirtyMornings = 0, trashMornings = 0;
    float bill = -1, expected = -1;
    for (int night = 0; night < 7; ++night) {
        const int day = clock->totalDay;
        const float before = CashManager::cash->cash;
        const float due = taxes->tax.bankTax + taxes->tax.officeTax + taxes->tax.carTax + taxes->officeWeeklyTax +
                          taxes->noAddedCarTax + (float)taxes->EmployeeWeeklyTax();
        // To bed in the caravan and on to the next morning.
        Bed* bed = nullptr;
        for (Bed* b : engine::FindObjectsOfType<Bed>())
            if (!bed || Vector3::Distance(b->transform()->position(), {-7, 0, -14.6f}) <
                            Vector3::Distance(bed->transform()->position(), {-7, 0, -14.6f}))
                bed = b;
        ASSERT_NE(bed, nullptr);
        Player()->transform()->SetPosition({-7.0f, 0.2f, -13.0f});
        Player()->GetComponentInChildren<FirstPersonLook>()->rotation = {180.0f, -45.0f};
        Frames(10);
        ASSERT_EQ(Aimed(), static_cast<IInteractable*>(bed)) << "night " << night;
        carlot::test::Tap(Key::E);
        for (int i = 0; i < 900 && !(clock->nextDayBttn && clock->nextDayBttn->activeSelf()); ++i) Frames(1);
        ASSERT_TRUE(clock->nextDayBttn && clock->nextDayBttn->activeSelf()) << "night " << night;
        ASSERT_TRUE(clock->nextDayBttn->GetComponent<engine::Button>()->Press());
        Frames(10);
        ASSERT_EQ(clock->totalDay, day + 1);
        if ((clock->totalDay - 1) % 7 == 0) {  // a Monday: day 1 was one
            bill = before - CashManager::cash->cash;
            expected = due;
        }
        trashMornings += trash->LyingCount() > 0;
        dirtyMornings += dirt() > 0;
        // The morning's work: every piece binned, every yard car washed.
        for (int i = 0; i < 30 * 240 && (trash->LyingCount() > 0 || dirt() > 0); ++i) Frames(1, 1.0f / 30.0f);
        EXPECT_EQ(trash->LyingCount(), 0) << "day " << clock->totalDay;
        EXPECT_EQ(dirt(), 0.0f) << "day " << clock->totalDay;
    }
    std::printf("week: trash on %d mornings, dirty cars on %d, Monday's bill %.0f (his tax %d)\n", trashMornings,
                dirtyMornings, bill, taxes->EmployeeWeeklyTax());
    EXPECT_EQ(clock->totalDay, 9);
    EXPECT_GE(trashMornings, 5);  // two to five pieces most mornings
    EXPECT_GE(dirtyMornings, 1);
    ASSERT_GE(bill, 0.0f) << "no Monday in the week";
    EXPECT_NEAR(bill, expected, 0.5f);
    EXPECT_GE(bill, (float)taxes->EmployeeWeeklyTax());

    // Saved and continued: the same day, cash, employee and skill.
    const float cash = CashManager::cash->cash;
    ASSERT_TRUE(Saver()->SaveNow());
    GameDataHandler::ResetForTests();
    auto loaded = SaveManager::LoadSaveFiles().data;
    ASSERT_TRUE(loaded);
    GameDataHandler::SetGameData(loaded);
    LoadTown();
    office = EventManager::OfficeEvents.Office();
    EXPECT_EQ(engine::FindObjectOfType<TimeManager>()->totalDay, 9);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cash);
    EXPECT_TRUE(EventManager::OfficeEvents.HasEmployee());
    ASSERT_TRUE(office->employee);
    EXPECT_TRUE(office->employee->activeInHierarchy());
    EXPECT_FALSE(office->homeless->activeInHierarchy());
    EXPECT_FALSE(SkillManager::TreeSkill("employeeWash")->isLock);
}

}  // namespace
