// Every skill of the tree learned as a player learns it (points, the skill
// key, a click on its slot and on the unlock button) in the real town, and
// its effect read where the player meets it: a price, a duration, patience,
// the bargain button, the price gauge, a hand tool's speed.
#include <gtest/gtest.h>

#include "support/PlayedInput.h"
#include "support/SceneTest.h"

#include <functional>
#include <set>
#include <string>

#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSystems.h"
#include "cars/tools/HandWashTools.h"
#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "progression/SkillManager.h"
#include "progression/SkillPanel.h"
#include "services/GasStationArea.h"
#include "services/PaintArea.h"
#include "services/RepairArea.h"
#include "services/TuningArea.h"
#include "services/WashArea.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSellPanel.h"
#include "trading/CarSeller.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/CircleMenu.h"
#include "ui/panels/UI_Manager.h"

namespace {

using engine::Key;
using carlot::test::Tap;

// Pairs skill ids with a measuring function and the direction the figure must move, then walks
// that table in one loaded town. For each row the test measures, learns the skill through the tree
// and measures again, so the effects of skills learned earlier stay in force for later rows. The
// rows share one car, one inventory and one skill manager. Rows whose skill cannot be opened yet
// are put off to a later pass. The fixture helps the rows with a car that has data, a seller
// waited for, a whole talk and an area lookup.
class SkillTreePlayed : public carlot::test::SceneTest {
protected:
    SkillTreePlayed() : SceneTest("carlot_skill_tree") {}

    // Cars without a data record are passed over, since the test writes damage into that record
    // and prices it. Null when no car has one.
    static BaseCar* ACar() {
        for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
            if (c->GetCarData()) return c;
        return nullptr;
    }
    // Looks first and then lets a frame pass, up to 600 times, so a seller already present costs
    // no frame. Null after the last try.
    static CarSeller* ASeller() {
        for (int f = 0; f < 600; ++f) {
            auto sellers = engine::FindObjectsOfType<CarSeller>();
            if (!sellers.empty()) return sellers.front();
            Frames(1);
        }
        return nullptr;
    }
    // A talk with a seller as the interact key starts it; `read` sees the open
    // buy panel, then the talk ends.
    static float InTalk(const std::function<float(CarBuyPanel&)>& read) {
        // The result is -1, and `read` is not called, when there is no seller or no shown panel at
        // the end of the wait.
        CarSeller* seller = ASeller();
        if (!seller) return -1;
        // Several rows may talk to the same seller, so his count starts from zero in each talk.
        seller->bargainCount = 0;
        seller->OnInteract();
        CarBuyPanel* panel = nullptr;
        // Until he has had his say.
        for (int f = 0; f < 900; ++f) {
            Frames(1);
            panel = engine::FindObjectOfType<CarBuyPanel>();
            if (panel && panel->IsShown() && !panel->Busy()) break;
        }
        if (!panel || !panel->IsShown()) return -1;
        // The value is taken before Back ends the talk; the 20 frames after it let the talk wind
        // down before the next measure.
        const float v = read(*panel);
        panel->Back();
        Frames(20);
        return v;
    }
    template <class T>
    static T* Area() {
        return engine::FindObjectOfType<T>(true);
    }
};

TEST_F(SkillTreePlayed, EveryLearnedSkillChangesWhatThePlayerMeets) {
    StartedGameAt(10, 1);
    LoadTown();
    SkillManager* sm = EventManager::SkillEvents.SkillManager();
    ASSERT_NE(sm, nullptr);
    PlayerInventory* inv = EventManager::PlayerEvents.Inventory();
    ASSERT_NE(inv, nullptr);
    BaseCar* car = ACar();
    ASSERT_NE(car, nullptr);
    auto record = car->GetCarData();
    // The repair rows price this same car. A price of zero could not fall any further, so there
    // has to be damage to charge for.
    record->damageValue = 40;
    // A fixed seed makes the random draws, such as the 40 in the "angry" row, repeat from run to
    // run.
    engine::Random::InitState(7);

    // Gives 1 while the item's slot in the wheel is locked and 0 once it is open, and closes the
    // wheel again for the next row.
    auto tab = [&](int item) {
        Tap(Key::Tab);
        auto* wheel = engine::FindObjectOfType<CircleMenu>();
        EXPECT_TRUE(wheel && wheel->IsShown());
        // A missing wheel also reads as 0, but the check above has then already recorded a
        // failure.
        const float locked = wheel && wheel->menu && wheel->menu->slots[(size_t)item].isLock ? 1.0f : 0.0f;
        Tap(Key::Escape);
        EXPECT_FALSE(wheel && wheel->IsShown());
        return locked;
    };
    // Runs one Update by hand while the tool is working, without waiting for a frame, and switches
    // it off so it is not left working between rows.
    auto toolSpeed = [&](int item) {
        auto* tool = inv->inventoryList[(size_t)item]->GetComponent<HandWashTool>();
        tool->IsWork(true);
        tool->Update();
        tool->IsWork(false);
        return tool->dirtSpeed;
    };
    auto inArea = [&](CarAreaBase* a) { a->currentCar = car; };
    // Both directions are strict: a skill that leaves its figure unchanged fails. Locks and hidden
    // values count as 1, so opening them is Less.
    enum Dir { Less, More };
    struct Row {
        const char* id;
        std::function<float()> measure;
        Dir dir;
    };
    const Row rows[] = {
        {"spongeSpeed", [&] { return toolSpeed(2); }, More},
        {"carWashMachine", [&] { return tab(3); }, Less},
        {"washMachineSpeed", [&] { return toolSpeed(3); }, More},
        {"trade", [&] { return InTalk([](CarBuyPanel& p) { return p.openBargainButton->interactable ? 1.f : 0.f; }); },
         More},
        {"trade1", [&] { return engine::FindObjectOfType<CarBuyPanel>(true)->SkillPercent(); }, More},
        {"trade2", [&] { return engine::FindObjectOfType<CarBuyPanel>(true)->SkillPercent(); }, More},
        {"showDamage",
         [&] { return InTalk([](CarBuyPanel& p) { return p.informationSlots[1]->activeSelf() ? 1.f : 0.f; }); }, Less},
        {"bestPrice",
         [&] {
             auto* gauge = engine::FindObjectOfType<ShowCarPrice>(true);
             gauge->Init(*record, record->marketValue);
             return gauge->averageText->text == "?" ? 1.0f : 0.0f;
         },
         Less},
        {"angry",
         [&] {
             // One draw could be high or low by chance, so the smallest of 40 stands for the
             // seller's lower limit.
             CarSeller* s = ASeller();
             int least = 99;
             for (int i = 0; i < 40; ++i) {
                 s->RandomData();
                 least = std::min(least, s->bargainMaxCount);
             }
             return (float)least;
         },
         More},
        {"sellTrade1",
         [&] {
             auto* p = engine::FindObjectOfType<CarSellPanel>(true);
             return p->trade1Skill && !p->trade1Skill->isLock ? 1.0f : 0.0f;
         },
         More},
        {"sellTrade2", [&] { return engine::FindObjectOfType<CarSellPanel>(true)->Tolerance(); }, More},
        {"sellTrade3", [&] { return engine::FindObjectOfType<CarSellPanel>(true)->Tolerance(); }, More},
        {"repairPrice",
         [&] {
             auto* a = Area<RepairArea>();
             inArea(a);
             return a->GetPrice();
         },
         Less},
        {"repairSpeed",
         [&] {
             // The job is started for the speed it works with and stopped at once, so the second
             // measure can start it again.
             auto* a = Area<RepairArea>();
             inArea(a);
             a->StartRepair();
             a->isRepair = false;
             return a->repairSpeed;
         },
         More},
        {"paintPrice",
         [&] {
             auto* a = Area<PaintArea>();
             inArea(a);
             return a->GetPriceOnePart();
         },
         Less},
        {"washPrice",
         [&] {
             // Both readings start from the same 100, which leaves the skill to make the
             // difference.
             auto* a = Area<WashArea>();
             a->SetPrice(100);
             return a->GetPrice();
         },
         Less},
        {"washSpeed",
         [&] {
             auto* a = Area<WashArea>();
             inArea(a);
             a->StartWash();
             a->isWash = false;
             return a->washFinishTime;
         },
         Less},
        {"gasPrice", [&] { return Area<GasStationArea>()->GetGasPrice(); }, Less},
        {"tuningPrice", [&] { return Area<TuningArea>()->GetLightPrice(); }, Less},
        {"damageCar",
         [&] {
             // Load comes before each hit, and part and strength are the same both times, so the
             // two amounts can be compared.
             car->CarContainer()->carDamageSystem.Load();
             car->CarContainer()->carDamageSystem.AddDamage(CarPartController::CarPartID::Hood,
                                                            CarDamageSystem::DamageType::High);
             return car->CarContainer()->carDamageSystem.lastAmount;
         },
         Less},
    };

    // The first start skill is known from the start: the sponge comes out of the wheel.
    auto sponge = sm->Find("sponge");
    ASSERT_TRUE(sponge);
    EXPECT_FALSE(sponge->isLock);
    EXPECT_EQ(tab(2), 0.0f);

    std::set<std::string> tried{"sponge"};
    // Each in an order the tree allows: a row waits until a skill before it is learned.
    std::vector<const Row*> todo;
    for (const Row& r : rows) todo.push_back(&r);
    // A row standing above the skill it depends on is deferred in one pass and learned in the
    // next. Six passes bound the loop if a skill never opens.
    for (int pass = 0; pass < 6 && !todo.empty(); ++pass) {
        std::vector<const Row*> later;
        for (const Row* r : todo) {
            auto skill = sm->Find(r->id);
            ASSERT_TRUE(skill) << r->id;
            if (!skill->isOpenable) {
                later.push_back(r);
                continue;
            }
            // Measured right before learning, so earlier skills count in both readings: trade1 and
            // trade2 read the same SkillPercent, and each must raise it further.
            const float before = r->measure();
            carlot::test::LearnInTree(skill);
            ASSERT_FALSE(skill->isLock) << r->id;
            const float after = r->measure();
            if (r->dir == Less)
                EXPECT_LT(after, before) << r->id;
            else
                EXPECT_GT(after, before) << r->id;
            tried.insert(r->id);
        }
        todo = later;
    }
    for (const Row* r : todo) ADD_FAILURE() << r->id << " never became openable";

    // Every skill of the tree with a holder in the town is in the table; the
    // employee's three wait for the employee.
    for (const auto& s : sm->skills.skills) {
        // rfind with position 0 can match at the very start only, so this is a prefix test.
        if (s->skillID.rfind("employee", 0) == 0) continue;
        // A skill added to the tree without a row above fails here.
        EXPECT_TRUE(tried.count(s->skillID)) << s->skillID << " has no row";
    }
}

}  // namespace
