// Trash through the hub's channels: a piece picked up jumps into the hand, a
// second one drops the first (announced on DropTrash), the box swallows the
// carried piece and reports ControlTrash and the experience. And the seam the
// tablet plugs into: set up at the start, closed by the drop input with empty
// hands, stepped back by escape.
#include <string>
#include <vector>

#include "base/hub/HubCommands.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerWorld.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/inventory/Trash.h"

using namespace playertest;

namespace {

// Builds an inventory with its hands and the trash anchor wired up. Call it before the first Step,
// so that the fields are filled when the component starts.
PlayerInventory* Inventory() {
    auto* go = engine::CreateGameObject("Inventory");
    auto* inv = go->AddComponent<PlayerInventory>();
    for (int i = 0; i < PlayerInventory::kItemCount; ++i) {
        auto* hand = engine::CreateGameObject("Hand" + std::to_string(i), go->transform());
        // Hands start hidden, matching an inventory that holds nothing.
        hand->SetActive(false);
        inv->inventoryList[(size_t)i] = hand;
    }
    auto* anchor = engine::CreateGameObject("Anchor", go->transform());
    anchor->transform()->SetPosition({0, 1.2f, 0.5f});
    inv->trashParent = anchor;
    return inv;
}

// The piece gets a collider, a rigidbody and then TrashObj, because picking up and dropping switch
// both the collider and the body.
TrashObj* Piece(const Vector3& at) {
    auto* go = Box("TrashBag", at, {0.4f, 0.5f, 0.4f}, GameLayers::Interact);
    go->AddComponent<engine::Rigidbody>();
    return go->AddComponent<TrashObj>();
}

// The lid is shut at its identity rotation and open at -100 degrees about x. The point is set
// relative to the box, so it moves with wherever the box is placed.
TrashBox* Bin(const Vector3& at) {
    auto* go = Box("TrashBox", at, {1, 1, 1});
    auto* box = go->AddComponent<TrashBox>();
    auto* lid = engine::CreateGameObject("Lid", go->transform());
    auto* point = engine::CreateGameObject("Point", go->transform());
    point->transform()->SetLocalPosition({0, 0.2f, 0});
    box->cover = lid->transform();
    box->openRot = {-100, 0, 0};
    box->point = point->transform();
    return box;
}

// Keeps what the hub announced. The lists hold the pieces and experience types in order, so a test
// can check both how often and what.
struct Heard {
    std::vector<TrashObj*> dropped;
    int controls = 0;
    std::vector<ExpData::ExpType> exp;
};

class TrashTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The handlers write into this fixture through the captured pointer, with the fixture also
        // passed as the listener.
        EventManager::PlayerEvents.DropTrash.Add(this, [this](TrashObj* p) { heard.dropped.push_back(p); });
        EventManager::ControlTrash.Add(this, [this] { ++heard.controls; });
        EventManager::SkillEvents.AddExp.Add(this, [this](ExpData::ExpType t) { heard.exp.push_back(t); });
    }
    Heard heard;
};

// The test only calls OnInteract on the pieces; the inventory has to hear of it through the hub.
// Being carried changes parent, body, collider and interactability together, and dropping has to
// undo all four, or the piece would hang in the air or could not be picked up again.
TEST_F(TrashTest, PickingUpThroughTheHubCarriesThePieceAndASecondDropsTheFirst) {
    PlayerInventory* inv = Inventory();
    TrashObj* a = Piece({2, 0.3f, 0});
    TrashObj* b = Piece({3, 0.3f, 0});
    Step(0.05f);
    ASSERT_EQ(a->Interact_ID(), IInteractable::InteractID::Collect_Trash);

    a->OnInteract();  // as the interact key on it
    // Gives the jump into the hand time to end; the local position is only zero after that.
    Step(0.3f);
    EXPECT_EQ(inv->currentTrash.get(), a->gameObject());
    EXPECT_FALSE(a->IsInteractable());
    EXPECT_EQ(a->transform()->parent(), inv->trashParent->transform());
    EXPECT_LT(a->transform()->localPosition().magnitude(), 1e-3f);  // landed in the hand
    EXPECT_TRUE(a->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(a->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(heard.dropped.empty());

    // No drop input comes in between: taking the second piece is itself what lets go of the first.
    b->OnInteract();
    Step(0.3f);
    EXPECT_EQ(inv->currentTrash.get(), b->gameObject());
    ASSERT_EQ(heard.dropped.size(), 1u);
    EXPECT_EQ(heard.dropped[0], a);
    EXPECT_TRUE(a->IsInteractable());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_FALSE(a->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(a->GetComponent<engine::Collider>()->enabled());
}

TEST_F(TrashTest, TheBoxSwallowsTheCarriedPieceAndReportsIt) {
    PlayerInventory* inv = Inventory();
    TrashObj* piece = Piece({2, 0.3f, 0});
    TrashBox* box = Bin({-3, 0.5f, 0});
    Step(0.05f);
    ASSERT_EQ(box->Interact_ID(), IInteractable::InteractID::TrashBox);

    // The cases share one inventory and one piece, and the count adds up over them. The last case
    // shows that a throw leaves nothing behind that could be thrown again.
    struct Case {
        const char* when;
        bool carrying;
        int controls;  // ControlTrash raised so far
    } cases[] = {{"empty hands", false, 0}, {"carrying", true, 1}, {"empty again", false, 1}};
    for (const auto& c : cases) {
        if (c.carrying) {
            piece->OnInteract();
            Step(0.3f);
            ASSERT_EQ(inv->currentTrash.get(), piece->gameObject());
        }
        box->OnInteract();
        // Checked before any time passes: the hand is empty as soon as the box is used, while the
        // piece is still on its way.
        EXPECT_EQ(inv->currentTrash.get(), nullptr) << c.when;
        EXPECT_FALSE(inv->trashParent->activeSelf()) << c.when;
        Step(1.0f);
        EXPECT_EQ(heard.controls, c.controls) << c.when;
    }
    EXPECT_EQ(engine::FindObjectOfType<TrashObj>(true), nullptr);  // destroyed on landing
    // Three uses of the box but a single reward, as empty hands earn nothing.
    ASSERT_EQ(heard.exp.size(), 1u);
    EXPECT_EQ(heard.exp[0], ExpData::ExpType::throwOneTrash);
    EXPECT_TRUE(heard.dropped.empty());  // thrown, not dropped
}

TEST_F(TrashTest, TheLidOpensAndClosesAroundAThrow) {
    PlayerInventory* inv = Inventory();
    TrashObj* piece = Piece({2, 0.3f, 0});
    TrashBox* box = Bin({-3, 0.5f, 0});
    Step(0.05f);
    piece->OnInteract();
    Step(0.3f);
    box->OnInteract();
    Step(0.3f);
    const auto shut = engine::Quaternion::identity();
    // Angle gives the size of the turn without its sign, so the -100 degree opening reads as 100.
    EXPECT_NEAR(engine::Quaternion::Angle(box->cover->localRotation(), shut), 100.0f, 2.0f);  // open
    // By now 0.9 s have passed since the throw, and the lid has to close without another
    // interaction.
    Step(0.6f);
    EXPECT_NEAR(engine::Quaternion::Angle(box->cover->localRotation(), shut), 0.0f, 0.5f);  // shut again
    (void)inv;
}

// Stands in for the tablet and records each call in order. It is a component so that it can sit on
// an object, and an ITabletHand so that the inventory can hold it.
class FakeTablet : public engine::MonoBehaviour, public ITabletHand {
public:
    std::vector<std::string> calls;
    void Setup() override { calls.push_back("Setup"); }
    void SetClose() override { calls.push_back("SetClose"); }
    void Back() override { calls.push_back("Back"); }
};

TEST_F(PlayerTest, TheTabletIsSetUpAtStartAndClosedByTheDropInputWithEmptyHands) {
    PlayerInventory* inv = Inventory();
    auto* tablet = engine::CreateGameObject("Tablet")->AddComponent<FakeTablet>();
    // Has to be assigned before the first Step, since Setup is called when the inventory starts.
    inv->tablet = tablet;
    Step(0.05f);
    EXPECT_EQ(tablet->calls, (std::vector<std::string>{"Setup"}));

    // The order matters: the drop input of the first case puts item 2 away and so leaves the empty
    // hands the second case starts from. With an item in hand the input must not reach the tablet.
    struct Case {
        int item;  // in hand when the drop input comes
        const char* expectedCall;
    } cases[] = {{2, nullptr}, {0, "SetClose"}};
    for (const auto& c : cases) {
        // Removes the calls of the start and of the previous case, so that the comparison sees
        // this case only.
        tablet->calls.clear();
        if (c.item) inv->TakeItem(c.item);
        Step(0.5f);
        inv->Input_DropItem();
        Step(0.5f);
        if (c.expectedCall)
            EXPECT_EQ(tablet->calls, (std::vector<std::string>{c.expectedCall})) << c.item;
        else
            EXPECT_TRUE(tablet->calls.empty()) << c.item;
    }
    tablet->calls.clear();
    // Back goes straight to the tablet and must not close it as well.
    inv->TabletBack();
    EXPECT_EQ(tablet->calls, (std::vector<std::string>{"Back"}));
}

// The tablet is optional, so both inputs have to cope with a null one; the hands simply stay
// empty.
TEST_F(PlayerTest, WithoutATabletTheDropInputOnlyPutsAway) {
    PlayerInventory* inv = Inventory();
    Step(0.05f);
    inv->Input_DropItem();
    inv->TabletBack();
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 0);
}

}  // namespace
