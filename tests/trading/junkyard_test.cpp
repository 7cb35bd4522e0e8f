// The junkyard: pieces per wreck, hits on a done wreck, the one-piece rule
// for a collider that is both body and part, the daily spawning on free
// spots, picking pieces up and selling them to the man.
#include <gtest/gtest.h>

#include <set>

#include "TradeWorld.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "engine/physics/Collider.h"
#include "trading/junkyard/Junkyard.h"
#include "ui/inventory/PlayerInventory.h"

namespace {

using tradetest::TradeWorld;

// Has the shape of a prefab function, taking a parent and returning the new object, so its address
// can be put in the prefab lists. A null parent puts the piece at the top of the scene.
engine::GameObject* Piece(engine::Transform* parent) {
    auto* go = engine::CreateGameObject("Piece", parent);
    go->AddComponent<RustMetalPart>();
    return go;
}
engine::GameObject* WreckPrefab(engine::Transform* parent) {
    auto* go = engine::CreateGameObject("Wreck", parent);
    // With a single entry in the list, whatever the wreck drops is a RustMetalPart and is counted
    // by Pieces().
    go->AddComponent<RustObject>()->metalParts = {&Piece};
    return go;
}
engine::GameObject* ScrapPrefab(engine::Transform* parent) { return Piece(parent); }

class JunkyardTest : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        auto* go = engine::CreateGameObject("Inventory");
        inv = go->AddComponent<PlayerInventory>();
        for (int i = 0; i < PlayerInventory::kItemCount; ++i) {
            // Each slot of the inventory gets a real, inactive object, so that no entry of the
            // list is left null when an item is taken in hand.
            auto* hand = engine::CreateGameObject("Hand" + std::to_string(i), go->transform());
            hand->SetActive(false);
            inv->inventoryList[(size_t)i] = hand;
        }
        Step(0.05f);
    }
    RustObject* Wreck() {
        auto* rust = WreckPrefab(nullptr)->GetComponent<RustObject>();
        // One short frame lets the new component start up before the test reads its piece count or
        // hits it.
        Step(0.05f);
        return rust;
    }
    // The spots are children of the yard's object, so destroying that one object clears the spots
    // and what stands on them. The two ranges are left to the caller.
    Junkyard* Yard(int carSpots, int metalSpots) {
        auto* go = engine::CreateGameObject("Junkyard");
        auto* yard = go->AddComponent<Junkyard>();
        yard->rustyCarPrefab = {&WreckPrefab};
        yard->metalPrefabs = {&ScrapPrefab};
        for (int i = 0; i < carSpots; ++i)
            yard->carSP.emplace_back(engine::CreateGameObject("CarSpot", go->transform())->transform());
        for (int i = 0; i < metalSpots; ++i)
            yard->metalSP.emplace_back(engine::CreateGameObject("MetalSpot", go->transform())->transform());
        return yard;
    }
    static int Count(const std::vector<engine::Ref<engine::Transform>>& spots) {
        // A spot counts as taken when it has a child, since the yard parents what it spawns to the
        // spot.
        int n = 0;
        for (auto& s : spots) n += s->childCount() > 0;
        return n;
    }
    // Looks through the whole scene, not one yard or wreck, so a test with pieces left from
    // earlier has to compare with a count taken before.
    static int Pieces() { return (int)engine::FindObjectsOfType<RustMetalPart>().size(); }
    PlayerInventory* inv = nullptr;
};

TEST_F(JunkyardTest, AWreckGivesItsPiecesThenSinksAndIgnoresLaterHits) {
    std::set<int> totals;
    for (int seed = 1; seed <= 60; ++seed) {
        // A fixed seed for each round makes the draws repeat on every run, so the check that all
        // five counts turn up cannot pass or fail by chance.
        engine::Random::InitState(seed);
        auto* rust = Wreck();
        ASSERT_GE(rust->totalMetalPart, RustObject::kMinPieces);
        ASSERT_LE(rust->totalMetalPart, RustObject::kMaxPieces);
        totals.insert(rust->totalMetalPart);
        engine::DestroyImmediate(rust->gameObject());
    }
    EXPECT_EQ(totals.size(), 5u) << "every count from 20 to 24 turns up";

    struct Case {
        const char* how;
        bool viaPart;
    };
    for (const Case c : {Case{"body", false}, Case{"part", true}}) {
        SCOPED_TRACE(c.how);
        // The pieces of the first case are still lying about when the second starts, so only the
        // difference is checked.
        const int before = Pieces();
        auto* rust = Wreck();
        auto* part = engine::CreateGameObject("Hood", rust->transform())->AddComponent<RustPartObject>();
        part->rust = rust;
        const int total = rust->totalMetalPart;
        const int haptics = engine::Haptics::Count(engine::HapticType::Medium);
        // Five hits more than the wreck has pieces: with a total of 22 it is hit 27 times and must
        // still give 22. Those last five must not shake the hand either.
        for (int i = 0; i < total + 5; ++i) {
            if (c.viaPart)
                part->Damage({0, 1, 0});
            else
                rust->TakeDamage({0, 1, 0});
        }
        Step(0.05f);
        EXPECT_EQ(Pieces() - before, total);
        EXPECT_EQ(rust->currentMetalPart, total);
        EXPECT_TRUE(rust->isDone);
        // A hit on a part shakes the hand; the body does not.
        EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium) - haptics, c.viaPart ? total : 0);
        // It sinks after a second and is gone after the five seconds of sinking.
        const float y = rust->transform()->position().y;
        // About 3.5 seconds after the last hit, one second of waiting and some 2.5 of sinking have
        // passed, so the wreck is lower but still there. Three more seconds go past the end at
        // six.
        Step(3.5f);
        ASSERT_TRUE(engine::Ref<RustObject>(rust));
        EXPECT_LT(rust->transform()->position().y, y - 0.5f);
        // A Ref can still be asked after its object is destroyed, which the raw pointer does not
        // allow.
        engine::Ref<RustObject> ref(rust);
        Step(3.0f);
        EXPECT_FALSE(ref);
    }
}

TEST_F(JunkyardTest, OneHammerHitGivesOnePieceEvenOnABodyThatIsAlsoAPart) {
    auto* rust = Wreck();
    auto* part = rust->gameObject()->AddComponent<RustPartObject>();
    part->rust = rust;
    // Puts the collider on an object that is both RustObject and RustPartObject. Handling the hit
    // once for each would give two pieces.
    auto* col = rust->gameObject()->AddComponent<engine::BoxCollider>();
    Junkyard::OnHammerHit(col, {0, 1, 0});
    EXPECT_EQ(rust->currentMetalPart, 1);
    // A collider that is neither, or none, is no hit.
    auto* other = engine::CreateGameObject("Rock")->AddComponent<engine::BoxCollider>();
    Junkyard::OnHammerHit(other, {0, 1, 0});
    Junkyard::OnHammerHit(nullptr, {0, 1, 0});
    EXPECT_EQ(rust->currentMetalPart, 1);
}

TEST_F(JunkyardTest, RangeTwoToFiveGivesTwoToFourWrecksFewerWhenSpotsRunOut) {
    struct Case {
        int spots;
        int lo, hi;
    };
    // The upper end of the range is not drawn, so {2, 5} gives 2, 3 or 4, and the number of spots
    // caps it. With three spots a draw of 4 becomes 3; with one spot every draw becomes 1.
    for (const Case c : {Case{10, 2, 4}, Case{3, 2, 3}, Case{1, 1, 1}, Case{0, 0, 0}}) {
        std::set<int> seen;
        for (int seed = 1; seed <= 30; ++seed) {
            engine::Random::InitState(seed);
            // Each seed gets a new yard, so all its spots are free. NewDay on a used yard would
            // find them taken.
            Junkyard* yard = Yard(c.spots, 0);
            yard->spawnBreakableRange = {2, 5};
            // No loose metal, so oldAllObject holds the wrecks alone and its size can be compared
            // with their number.
            yard->metalRange = {0, 0};
            yard->NewDay();
            const int n = Count(yard->carSP);
            EXPECT_GE(n, c.lo) << c.spots << " spots";
            EXPECT_LE(n, c.hi) << c.spots << " spots";
            EXPECT_EQ((int)yard->oldAllObject.size(), n);
            seen.insert(n);
            engine::DestroyImmediate(yard->gameObject());
        }
        // Every count between the limits has to turn up over the thirty seeds: three different
        // ones for ten spots, two for three spots, and one for the last two cases.
        EXPECT_EQ((int)seen.size(), c.hi - c.lo + 1) << c.spots << " spots";
    }
}

TEST_F(JunkyardTest, AnUntouchedSpotStaysEmptyADayAndIsRefilledTheDayAfter) {
    Junkyard* yard = Yard(3, 2);
    // As the upper end is left out, {3, 4} always means 3 and {2, 3} always means 2: exactly
    // enough to fill every spot.
    yard->spawnBreakableRange = {3, 4};
    yard->metalRange = {2, 3};
    yard->TimeControl({TimeManagerDay::Monday, 1, 7, TimeManagerDayInfo::InfoType::Day});
    EXPECT_EQ(Count(yard->carSP), 3);
    EXPECT_EQ(Count(yard->metalSP), 2);
    Step(0.05f);
    // Day two: what stood is cleared at the end of the frame, so nothing new comes.
    yard->TimeControl({TimeManagerDay::Tuesday, 2, 7, TimeManagerDayInfo::InfoType::Day});
    // The list is emptied at once, but the objects stay on their spots until the frame ends. The
    // spawning in the same call therefore finds no free spot.
    EXPECT_TRUE(yard->oldAllObject.empty());
    Step(0.05f);
    EXPECT_EQ(Count(yard->carSP), 0);
    EXPECT_EQ(Count(yard->metalSP), 0);
    // Day three: the free spots fill again.
    yard->TimeControl({TimeManagerDay::Wednesday, 3, 7, TimeManagerDayInfo::InfoType::Day});
    Step(0.05f);
    EXPECT_EQ(Count(yard->carSP), 3);
    EXPECT_EQ(Count(yard->metalSP), 2);
    // The other notices leave the yard alone.
    for (auto kind : {TimeManagerDayInfo::InfoType::Night, TimeManagerDayInfo::InfoType::Sleep,
                      TimeManagerDayInfo::InfoType::InitMe}) {
        yard->TimeControl({TimeManagerDay::Wednesday, 3, 20, kind});
        Step(0.05f);
        EXPECT_EQ(Count(yard->carSP), 3);
    }
}

TEST_F(JunkyardTest, PiecesGoWithTheirWreckAndADoneWrecksPiecesLastTheDay) {
    Junkyard* yard = Yard(2, 0);
    yard->spawnBreakableRange = {2, 3};
    yard->metalRange = {0, 0};
    yard->NewDay();
    Step(0.05f);
    auto wrecks = engine::FindObjectsOfType<RustObject>();
    // Guards the two index accesses that follow.
    ASSERT_EQ(wrecks.size(), 2u);
    RustObject* beaten = wrecks[0];
    RustObject* started = wrecks[1];
    while (!beaten->isDone) beaten->TakeDamage({0, 1, 0});
    // Three hits are far below the minimum of 20 pieces, so this wreck cannot be done and stays
    // where it is.
    for (int i = 0; i < 3; ++i) started->TakeDamage({0, 1, 0});
    // Saved now because the wreck will be destroyed during the long step, after which beaten must
    // not be read.
    const int donePieces = beaten->totalMetalPart;
    Step(7.0f);  // the done wreck has sunk and gone
    EXPECT_EQ(Pieces(), donePieces + 3);
    // The next day clears the half-beaten wreck with its three pieces and the
    // pieces of the one that went, which it was keeping for the day.
    yard->NewDay();
    Step(0.05f);
    EXPECT_EQ(Pieces(), 0);
}

TEST_F(JunkyardTest, PickingUpAndSellingTheMetal) {
    // The toasts are compared as English text, so the language is fixed first.
    engine::Localization::SetLanguage("English");
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(this, [&toasts](std::string t, float) { toasts.push_back(t); });
    economy->scrapSellUnitPrice = 15;
    auto* man = engine::CreateGameObject("Man")->AddComponent<JunkyardMan>();
    EXPECT_EQ(man->Interact_ID(), IInteractable::InteractID::Talk);

    // With nothing carried: only the toast.
    man->OnInteract();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailyEarning", 0), 0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.back(), "You have no scrap metal");
    // The talk is counted even though nothing was sold.
    EXPECT_EQ(GameAnalyticsEventManager::Count("Extras:Junkyard_Npc_Interaction"), 1);

    for (int i = 0; i < 3; ++i) {
        auto* p = Piece(nullptr)->GetComponent<RustMetalPart>();
        EXPECT_EQ(p->Interact_ID(), IInteractable::InteractID::Collect_Trash);
        p->OnInteract();
    }
    // The picked-up pieces leave the scene with the frame, so they are counted only after it.
    Step(0.05f);
    EXPECT_EQ(inv->metalCount, 3);
    EXPECT_EQ(Pieces(), 0);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Light), 3);

    // Starts the day's takings at 100 instead of 0, so that the sale has to add to them: 100 + 45
    // = 145. Overwriting them would give 45.
    engine::PlayerPrefs::SetFloat("DailyEarning", 100);
    man->OnInteract();
    EXPECT_FLOAT_EQ(man->MetalPrice(), 15);
    // Three pieces at 15 each make 45 on top of the 50000 the player began with.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50045);
    EXPECT_EQ(inv->metalCount, 0);
    // The scrap money is in the day's takings.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailyEarning", 0), 145);
    EXPECT_EQ(toasts.back(), "You sold 3 pieces of scrap metal for " + HVHelper::GetFormatWithDollar(45.0f));
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), 2);
}

}  // namespace
