// The yard's trash, the employee who clears it and washes the yard's cars,
// and the homeless man's hire and tip.
#include <set>

#include "base/hub/SkillEvents.h"
#include "cars/car/CarContainer.h"
#include "cars/car/ICarState.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "office/Employee.h"
#include "office/Homeless.h"
#include "office/OfficeWorld.h"
#include "office/TrashManager.h"
#include "model/progression/Skill.h"
#include "ui/inventory/Trash.h"
#include "core/money/CashCalls.h"

namespace officetest {
namespace {

using ID = IEmployeeState::EmployeeStateID;

// Tests the yard's staff and trash: the daily batch and its marks, the box and the big pile, the
// employee's rest, trash and wash states, and the homeless man's hire, tip and moves. StaffWorld
// builds each piece by hand and records every experience event in one list, which the tests count
// by source. Time moves only when a test steps it, so objects destroyed, timers and state changes
// show up after a step and not at once. The small state class below only reports Drive, to make a
// car count as driven.
class DrivenState : public ICarState {
public:
    CarStateID CurrentStateID() const override { return CarStateID::Drive; }
    void OnEnter() override {}
    void OnTick() override {}
    void OnExit() override {}
};

// A yard car that can get dirty.
class DirtyCar : public StubCar {
public:
    ::CarContainer container;
    ::CarContainer* CarContainer() const override { return const_cast<::CarContainer*>(&container); }
};

class StaffWorld : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        // Listens in place of a SkillManager, so the tests see which sources were raised and how
        // often, whatever experience they would give.
        EventManager::SkillEvents.AddExp.Add(this, [this](ExpData::ExpType t) { exp.push_back(t); });
        engine::Debug::SetEnabled(false);  // the stand-in cars have no body to paint their dirt on
    }

    void TearDown() override {
        // The switch is shared by the whole process; left off, it would silence the log for the
        // tests that follow.
        engine::Debug::SetEnabled(true);
        OfficeWorld::TearDown();
    }

    // Builds a manager with one spawn point and one kind of piece. The bounds work as whole
    // numbers with the upper one left out, so {2, 3} always gives 2 pieces; most tests use such a
    // pair to have a fixed count.
    TrashManager* Manager(engine::Vector2 minMax = {2, 5}) {
        auto* go = engine::CreateGameObject("TrashManager");
        auto* m = go->AddComponent<TrashManager>();
        // LyingCount goes by the pieces under this parent, so a piece placed elsewhere is not
        // counted.
        m->trashParents = engine::CreateGameObject("Pieces", go->transform())->transform();
        auto* p = engine::CreateGameObject("Point", go->transform());
        p->transform()->SetPosition({3, 0.2f, 0});
        m->points.emplace_back(p->transform());
        // The list holds functions that make a piece, not finished pieces; each call has to return
        // a new object under the given parent.
        m->trash.push_back([](engine::Transform* parent) {
            auto* piece = engine::CreateGameObject("Piece", parent);
            piece->AddComponent<TrashObj>();
            return piece;
        });
        m->minMax = minMax;
        auto* mark = engine::CreateGameObject("Mark");
        m->trashPanel = mark->AddComponent<engine::Image>();
        m->clearText = engine::CreateGameObject("Text")->AddComponent<engine::Text>();
        engine::Runtime::Current().StepFrames(1);  // Start takes the localised texts
        office->trashManager = m;
        return m;
    }
    TrashBox* Box(const Vector3& at) {
        auto* go = engine::CreateGameObject("TrashBox");
        go->transform()->SetPosition(at);
        return go->AddComponent<TrashBox>();
    }
    // Made without a parent, so it is trash in the scene that the manager's LyingCount does not
    // see.
    TrashObj* Loose(const Vector3& at) {
        auto* go = engine::CreateGameObject("Loose");
        go->transform()->SetPosition(at);
        return go->AddComponent<TrashObj>();
    }
    // Every skill starts locked, so a fresh employee walks and washes at the basic speed and does
    // not wash cars until a test unlocks washSkill.
    Employee* Hire(const Vector3& at = {0, 0, 0}) {
        auto* go = engine::CreateGameObject("Employee");
        go->transform()->SetPosition(at);
        auto* e = go->AddComponent<Employee>();
        e->office = office;
        auto* idle = engine::CreateGameObject("Idle");
        // The rest place is where he already stands, so he has arrived at once and the idle timer
        // can run without a walk.
        idle->transform()->SetPosition(at);
        e->idlePoint = idle->transform();
        e->walkSpeedSkill = std::make_shared<Skill>();
        e->speedWashSkill = std::make_shared<Skill>();
        e->washSkill = std::make_shared<Skill>();
        // One frame lets him start up; after it he is in Idle.
        engine::Runtime::Current().StepFrames(1);
        return e;
    }
    DirtyCar* YardCar(const Vector3& at, float dirt) {
        auto* car = engine::CreateGameObject("YardCar")->AddComponent<DirtyCar>();
        car->transform()->SetPosition(at);
        car->states.inGarage = true;
        car->container.carDirtSystem._dirtValue = dirt;
        // Puts the car in both lists: the cars standing in the yard and the cars the office owns.
        office->carsInOffice.push_back(car);
        office->allCars.push_back(car);  // one of the office's own cars
        return car;
    }
    int Count(ExpData::ExpType t) const { return (int)std::count(exp.begin(), exp.end(), t); }

    std::vector<ExpData::ExpType> exp;
};

TEST_F(StaffWorld, TheDailyCountFollowsItsBoundsAndTheTextWorsensAtThreePieces) {
    const struct {
        engine::Vector2 minMax;
        // Both ends are counts that must occur. {2, 5} gives 2 to 4, {0, 1} gives only 0, and
        // {3.9, 4.2} is cut to 3 and 4 and gives only 3.
        int lo, hi;
    } cases[] = {{{2, 5}, 2, 4}, {{0, 1}, 0, 0}, {{3.9f, 4.2f}, 3, 3}};
    for (const auto& c : cases) {
        TrashManager* m = Manager(c.minMax);
        std::set<int> seen;
        // Enough days to see every count: with three equally likely results, the chance that one
        // never comes up in 40 draws is below one in a million.
        for (int day = 0; day < 40; ++day) {
            const int before = m->LyingCount();
            m->DailyUpdate();
            seen.insert(m->LyingCount() - before);
            m->CleanOffice();
            // The pieces leave the scene with the next frame, so without it the next day's
            // starting count would still include them.
            engine::Runtime::Current().StepFrames(1);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.minMax.x;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.minMax.x;
        // With the lowest and highest already checked, the number of distinct counts shows that
        // none between them is missing.
        EXPECT_EQ((int)seen.size(), c.hi - c.lo + 1) << c.minMax.x;
        engine::Destroy(m->gameObject());
        engine::Runtime::Current().StepFrames(1);
    }

    // Exactly one piece a day and no cleaning in the loop, so the yard holds 1, 2, 3 and then 4
    // pieces.
    TrashManager* m = Manager({1, 2});
    EXPECT_FALSE(m->trashPanel->gameObject()->activeSelf());
    const struct {
        int pieces;
        const char* key;
    } marks[] = {{1, "office_dirty"}, {2, "office_dirty"}, {3, "office_so_dirty"}, {4, "office_so_dirty"}};
    for (const auto& k : marks) {
        m->DailyUpdate();
        ASSERT_EQ(m->LyingCount(), k.pieces);
        EXPECT_TRUE(m->trashPanel->gameObject()->activeSelf());
        EXPECT_EQ(m->clearText->text, engine::Localization::Get(k.key)) << k.pieces;
    }
    m->CleanOffice();
    engine::Runtime::Current().StepFrames(1);
    // Called after the frame, when the cleaned pieces are really gone and the count is 0.
    m->UpdateText();
    EXPECT_FALSE(m->trashPanel->gameObject()->activeSelf());
}

TEST_F(StaffWorld, TheLastPieceThrownGrantsTheCleanOfficeAndADroppedPieceStillCounts) {
    TrashManager* m = Manager({2, 3});
    TrashBox* box = Box({-3, 0.5f, 0});
    m->DailyUpdate();
    ASSERT_EQ(m->LyingCount(), 2);
    auto pieces = engine::FindObjectsOfType<TrashObj>();
    ASSERT_EQ(pieces.size(), 2u);
    box->ThrowTrash(pieces[0]);
    // Gives the throw time to finish; the experience is checked only once the piece has landed.
    Step(0.7f);
    EXPECT_EQ(Count(ExpData::ExpType::throwOneTrash), 1);
    EXPECT_EQ(Count(ExpData::ExpType::clearAllOffice), 0);  // one still lies in the yard
    EXPECT_EQ(m->LyingCount(), 1);
    box->ThrowTrash(pieces[1]);
    Step(0.7f);
    EXPECT_EQ(Count(ExpData::ExpType::throwOneTrash), 2);
    EXPECT_EQ(Count(ExpData::ExpType::clearAllOffice), 1);
    EXPECT_FALSE(m->trashPanel->gameObject()->activeSelf());

    // A piece dropped in the grass is no child of the yard's pieces: the marks
    // miss it, the clean-office check does not.
    exp.clear();
    // Two batches of 2 are laid, so the loop below throws four yard pieces and leaves only the
    // dropped one.
    m->DailyUpdate();
    m->DailyUpdate();
    TrashObj* dropped = Loose({6, 0.2f, 2});
    for (TrashObj* p : engine::FindObjectsOfType<TrashObj>())
        if (p != dropped) box->ThrowTrash(p);
    Step(0.7f);
    EXPECT_EQ(m->LyingCount(), 0);
    // The yard count is 0, yet the dropped piece still exists in the scene and holds the reward
    // back until it is thrown too.
    EXPECT_EQ(Count(ExpData::ExpType::clearAllOffice), 0);
    box->ThrowTrash(dropped);
    Step(0.7f);
    EXPECT_EQ(Count(ExpData::ExpType::clearAllOffice), 1);
}

TEST_F(StaffWorld, ABigPileGrantsItsOwnExperienceOnceAndLeavesTheMarksAlone) {
    TrashManager* m = Manager({3, 4});
    m->DailyUpdate();
    auto* pile = engine::CreateGameObject("Pile")->AddComponent<BigTrash>();
    pile->OnInteract();
    // The pile is still there until the frame ends, so a second press can reach it; the experience
    // must be granted once all the same.
    pile->OnInteract();  // a second press before it is gone
    engine::Runtime::Current().StepFrames(1);
    EXPECT_EQ(Count(ExpData::ExpType::clearOneDirty), 1);
    // The three ordinary pieces remain, so the text stays at its worse wording, which begins at
    // three.
    EXPECT_EQ(m->LyingCount(), 3);
    EXPECT_EQ(m->clearText->text, engine::Localization::Get("office_so_dirty"));
    EXPECT_EQ(engine::FindObjectOfType<BigTrash>(true), nullptr);
}

TEST_F(StaffWorld, ALoadedGameGetsItsBatchOnlyFromTheSecondDay) {
    GameData gd;
    office->Load(gd);
    TrashManager* m = Manager({2, 3});
    // Both days run on the same office and manager, so the 2 pieces on day 2 are that day's batch
    // alone, day 1 having added none.
    for (int day : {1, 2}) {
        TimeManagerDayInfo info;
        info.infoType = TimeManagerDayInfo::InfoType::InitMe;
        info.totalDay = day;
        info.clock = 9.0f;
        office->TimeControl(info);
        EXPECT_EQ(m->LyingCount(), day == 1 ? 0 : 2) << day;
    }
}

TEST_F(StaffWorld, WithNothingToDoTheEmployeeRestsAnotherFiveSeconds) {
    Employee* e = Hire();
    ASSERT_EQ(e->CurrentState(), ID::Idle);
    auto* idle = static_cast<EmployeeIdleState*>(e->States[ID::Idle].get());
    EXPECT_TRUE(idle->_arrived);
    // Stops just short of the five seconds. The next 0.2 takes the total to 5.1, so the rest ends
    // and a new one begins with about 0.1 on its timer.
    Step(4.9f);
    EXPECT_GT(idle->_idleTimer, 4.8f);
    Step(0.2f);
    // Trash found none and no wash skill: straight back to Idle, timer afresh.
    EXPECT_EQ(e->CurrentState(), ID::Idle);
    EXPECT_LT(idle->_idleTimer, 0.2f);
    e->SetState(static_cast<ID>(7));  // unknown: logged and ignored
    EXPECT_EQ(e->CurrentState(), ID::Idle);
}

TEST_F(StaffWorld, TheWalkSpeedSkillGivesItsSpeedAndTheMorningRaisesIt) {
    const struct {
        bool learned;
        bool morning;
        float speed;
    } cases[] = {{false, false, 1.2f}, {false, true, 1.2f}, {true, false, 1.7f}, {true, true, 2.5f}};
    for (const auto& c : cases) {
        // A new employee for each row, so a morning raise from one row cannot carry over into the
        // next.
        Employee* e = Hire();
        e->walkSpeedSkill->isLock = !c.learned;
        if (c.morning) e->StartDay();
        EXPECT_FLOAT_EQ(e->WalkSpeed(), c.speed) << c.learned << c.morning;
    }
}

TEST_F(StaffWorld, TheEmployeeCarriesEveryPieceToTheBoxAfterARealTimePause) {
    TrashBox* box = Box({0.5f, 0.5f, 0});
    Employee* e = Hire();
    e->trashBox = box;
    TrashObj* near = Loose({0.4f, 0.2f, 0.3f});
    TrashObj* far = Loose({0.4f, 0.2f, -0.3f});  // as near: the scene's first wins
    // Enters the state directly, without waiting out the five seconds of rest.
    e->SetState(ID::Trash);
    auto* trash = static_cast<EmployeeTrashState*>(e->States[ID::Trash].get());
    engine::Runtime::Current().StepFrames(1);
    // No walking mesh here: the piece is picked up where he stands.
    EXPECT_EQ(trash->_carryTrash.get(), near);
    EXPECT_TRUE(trash->_pausing);
    engine::Time::timeScale = 0.25f;  // the pause is real time
    // At a quarter of normal speed a scaled timer would have moved only about 0.3 after both
    // steps, 1.3 in all. The pause ends between 1.1 and 1.3, which shows that it ignores the time
    // scale.
    Step(1.1f);
    EXPECT_TRUE(trash->_pausing);
    EXPECT_EQ(trash->_carryTrash.get(), near);
    Step(0.2f);
    // Thrown where he stands (no path to the box), and the next piece taken.
    EXPECT_EQ(trash->_carryTrash.get(), far);
    engine::Time::timeScale = 1.0f;
    // 1.3 covers the pause before the second piece is thrown, and 0.7 the throw itself.
    Step(1.3f + 0.7f);
    EXPECT_EQ(engine::FindObjectsOfType<TrashObj>().size(), 0u);
    EXPECT_EQ(Count(ExpData::ExpType::throwOneTrash), 2);
    EXPECT_EQ(e->CurrentState(), ID::Idle);
}

TEST_F(StaffWorld, TheEmployeeWashesOnlyDirtyUndrivenYardCarsUntilClean) {
    Employee* e = Hire();
    e->washSkill->isLock = false;
    // One car for each reason to be refused, no dirt and a driver at the wheel, and one that
    // passes.
    DirtyCar* clean = YardCar({1, 0, 0}, 0.0f);
    DirtyCar* driven = YardCar({1.5f, 0, 0}, 0.5f);
    DrivenState driving;
    driven->states.SetState(&driving);
    // Just enough dirt for five frames: 0.003 divided by the 0.0006 washed off in each.
    DirtyCar* dirty = YardCar({2, 0, 0}, 0.003f);
    EXPECT_FALSE(EmployeeWashState::Washable(clean));
    EXPECT_FALSE(EmployeeWashState::Washable(driven));
    EXPECT_TRUE(EmployeeWashState::Washable(dirty));
    e->SetState(ID::Wash);
    auto* wash = static_cast<EmployeeWashState*>(e->States[ID::Wash].get());
    // The list is filled on entering the state, so the cars and their dirt have to be set up
    // before SetState.
    ASSERT_EQ(wash->_carList.size(), 1u);
    EXPECT_FLOAT_EQ(wash->washSpeed, 0.02f * 0.03f);
    // The target is chosen on the first frame, not on entering the state.
    engine::Runtime::Current().StepFrames(1);
    EXPECT_EQ(wash->_targetCar, dirty);
    // Hire gives him no sponge object, so a null one is accepted here; if there is one, it must be
    // visible while he washes.
    EXPECT_TRUE(e->spongeObj == nullptr || e->spongeObj->activeSelf());
    engine::Runtime::Current().StepFrames(5);  // 0.0006 a frame: clean after five
    EXPECT_FLOAT_EQ(dirty->container.carDirtSystem._dirtValue, 0.0f);
    engine::Runtime::Current().StepFrames(2);
    EXPECT_EQ(e->CurrentState(), ID::Idle);

    // The fast-wash skill: the machine's strength.
    e->speedWashSkill->isLock = false;
    EXPECT_FLOAT_EQ(e->GetWashSpeed(), 0.05f);
}

TEST_F(StaffWorld, HiringTakesTheFeeAndShortCashSaysWhyForTheHireAndTheTip) {
    GameData gd;
    office->Load(gd);
    office->employee = engine::CreateGameObject("EmployeeGo");
    office->homeless = engine::CreateGameObject("HomelessGo");
    auto* panelGo = engine::CreateGameObject("Panel");
    auto* panel = panelGo->AddComponent<HomelessPanel>();
    panel->employeeStartCash = 500;
    // One short of the fee of 500. The refusal must leave all 499 in place and hire nobody.
    CashManager::InitCash(499);
    panel->Hire();
    EXPECT_TRUE(Toasted("ui_homeless_noMoney"));
    EXPECT_EQ(office->data->haveEmployee, 0);
    EXPECT_TRUE(CashManager::CheckCash(499));

    CashManager::InitCash(500);
    panel->Hire();
    EXPECT_EQ(office->data->haveEmployee, 1);
    // The two checks pin the cash at exactly zero: not even 0.01 can be paid, but 0 can.
    EXPECT_FALSE(CashManager::CheckCash(0.01f));
    EXPECT_TRUE(CashManager::CheckCash(0));
    // The hire swaps the two objects: the homeless man disappears and the employee appears.
    EXPECT_FALSE(office->homeless->activeSelf());
    EXPECT_TRUE(office->employee->activeSelf());

    // A tip from 10 in cash goes through only when the drawn tip is 10 or less.
    int paid = 0, refused = 0;
    // The tip is drawn at random, so many tries are needed to meet both outcomes; cash and toasts
    // are reset each time to keep the tries independent.
    for (int i = 0; i < 60; ++i) {
        CashManager::InitCash(10);
        toasts.clear();
        panel->GiveMoney();
        ASSERT_GE(panel->lastTip, HomelessPanel::kMinTip);
        ASSERT_LE(panel->lastTip, HomelessPanel::kMaxTip);
        const bool covered = panel->lastTip <= 10;
        // Asks for slightly more than a paid tip would leave. After a tip of 4 the cash is 6, so
        // 6.001 is refused; after a refused tip of 15 all 10 are still there, and the negative
        // amount passes.
        EXPECT_EQ(CashManager::CheckCash(10 - (float)panel->lastTip + 0.001f), !covered);
        EXPECT_EQ(Toasted("ui_homeless_noMoney"), !covered);
        (covered ? paid : refused)++;
    }
    // Makes sure the loop really met both cases; otherwise its checks could pass with one branch
    // never tried.
    EXPECT_GT(paid, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(StaffWorld, TheHomelessManMovesToADrawnPlaceOnlyEachMorning) {
    auto* man = engine::CreateGameObject("Man")->AddComponent<Homeless>();
    // Neither place has x at 0, where he starts, so staying put and moving cannot be confused.
    for (float x : {5.0f, 9.0f}) {
        auto* p = engine::CreateGameObject("Place");
        p->transform()->SetPosition({x, 0, 1});
        man->points.emplace_back(p->transform());
    }
    TimeManagerDayInfo night;
    night.infoType = TimeManagerDayInfo::InfoType::Night;
    // The night notice comes first and must leave him at his starting point.
    man->TimeControl(night);
    EXPECT_FLOAT_EQ(man->transform()->position().x, 0.0f);
    TimeManagerDayInfo day;
    day.infoType = TimeManagerDayInfo::InfoType::Day;
    man->TimeControl(day);
    const float x = man->transform()->position().x;
    // The draw is random, so either place is right, but he must stand exactly on one of them.
    EXPECT_TRUE(x == 5.0f || x == 9.0f);
    EXPECT_EQ(man->Interact_ID(), IInteractable::InteractID::Homeless);
}

}  // namespace
}  // namespace officetest
