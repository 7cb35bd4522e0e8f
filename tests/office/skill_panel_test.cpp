// The skill tree asset and the skill panel's unlock rules.
#include <set>

#include "engine/resources/Resources.h"
#include "office/OfficeWorld.h"
#include "model/progression/Skill.h"
#include "progression/SkillManager.h"
#include "progression/SkillPanel.h"

namespace officetest {
namespace {

// Tests the skill panel on a small hand-built tree, then checks the real tree asset and the
// localisation key list. SetUp builds a SkillManager with a chain of three skills and a hidden
// panel with one slot per skill. The panel tests open it with Init, click a slot to select its
// skill and press the unlock button, which leads to UnLockSkill. They write points straight into
// the manager, so the panel and the manager's marker object have to follow the manager's own
// state. The last two tests need no panel: one loads the asset and walks its links, the other
// builds its own SkillData.
class SkillPanelTest : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        engine::Resources::UnloadUnusedAssets();
        skills = engine::CreateGameObject("Skills")->AddComponent<SkillManager>();
        // A single threshold, which the opening test expects to read back as "100" in expPointMax.
        skills->levels = {100};
        for (const char* id : {"root", "next", "far"}) {
            auto s = std::make_shared<Skill>();
            s->skillID = id;
            s->skillCost = 2;
            // The order matters: root, next and far are indexes 0, 1 and 2 here and in the panel's
            // slots.
            skills->skills.skills.push_back(s);
        }
        // The links make one chain, root to next to far, so far can only become openable through
        // next.
        skills->skills.skills[0]->nextSkill = {skills->skills.skills[1]};
        skills->skills.skills[1]->nextSkill = {skills->skills.skills[2]};
        // Both are start skills, yet they leave Load in different states: the first is already
        // learned, the second is only openable. With far outside the list, the three skills cover
        // the three states a slot can show.
        skills->skills.startSkills = {skills->skills.skills[0], skills->skills.skills[1]};
        skills->skills.unlockLocalize = "Unlock";
        skills->skills.alreadyHaveLocalize = "Learned";
        skills->skillPointPanel = engine::CreateGameObject("Marker");
        GameData gd;
        // Load prepares the start skills, so the tree, its links and the marker object must be in
        // place before it.
        skills->Load(gd);

        auto* root = engine::CreateGameObject("SkillRoot");
        auto* holder = engine::CreateGameObject("SkillPanel", root->transform());
        panel = holder->AddComponent<SkillPanel>();
        panel->infoBox = engine::CreateGameObject("Info", holder->transform());
        panel->skillCountText = engine::CreateGameObject("Points", holder->transform())->AddComponent<engine::Text>();
        panel->expCountText = engine::CreateGameObject("Exp", holder->transform())->AddComponent<engine::Text>();
        panel->expPointMax = engine::CreateGameObject("ExpMax", holder->transform())->AddComponent<engine::Text>();
        panel->unlockButton = engine::CreateGameObject("Unlock", holder->transform())->AddComponent<engine::Button>();
        panel->unlockLabel = panel->unlockButton->gameObject()->AddComponent<engine::Text>();
        // One slot per skill in list order, so SlotOf(i) always shows skills.skills[i].
        for (auto& s : skills->skills.skills) {
            auto* go = engine::CreateGameObject("Slot", holder->transform());
            auto* slot = go->AddComponent<SkillSlot>();
            slot->skill = s;
            slot->slotBody = go->AddComponent<engine::Image>();
            slot->lockImage = engine::CreateGameObject("Lock", go->transform())->AddComponent<engine::Image>();
            panel->slots.push_back(slot);
        }
        // The button is built by hand, so this listener is what carries a Press in the tests to
        // UnLockSkill.
        panel->unlockButton->onClick.Add(this, [this] { panel->UnLockSkill(); });
        // The parent is switched off last, once the panel is fully wired; the tests open it
        // through Init.
        root->SetActive(false);
    }
    SkillSlot* SlotOf(int i) { return panel->slots[i].get(); }
    SkillManager* skills = nullptr;
    SkillPanel* panel = nullptr;
};

TEST_F(SkillPanelTest, OpeningShowsPointsAndExperienceAndHidesTheInformationBox) {
    skills->skillPoint = 3;
    // The fraction is cut, not rounded: 42.75 must show as "42", where rounding would give "43".
    skills->exp = 42.75f;
    // A std::any gives its content back only as the exact type stored, so the manager goes in as a
    // SkillManager pointer.
    panel->Init(std::any(skills));
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->infoBox->activeSelf());
    EXPECT_EQ(panel->skillCountText->text, "3");
    EXPECT_EQ(panel->expCountText->text, "42");
    EXPECT_EQ(panel->expPointMax->text, "100");
}

TEST_F(SkillPanelTest, TheUnlockButtonFollowsTheSkillsStateAndItsLabel) {
    panel->Init(std::any(skills));
    struct Case {
        int slot;
        bool interactable;
        const char* label;
    } cases[] = {
        {0, false, "Learned"},  // the start skill, learned at load
        {1, true, "Unlock"},    // openable after the start skill
        {2, false, "Unlock"},   // locked and not openable yet
    };
    // The panel stays open between the clicks, so each one has to rewrite what the previous slot
    // left: the button goes from off to on and back to off.
    for (const auto& c : cases) {
        SlotOf(c.slot)->Click();
        EXPECT_TRUE(panel->infoBox->activeSelf()) << c.slot;
        EXPECT_EQ(panel->unlockButton->interactable, c.interactable) << c.slot;
        EXPECT_EQ(panel->unlockLabel->text, c.label) << c.slot;
    }
}

TEST_F(SkillPanelTest, UnlockingNeedsThePointsSpendsThemAndOpensTheNextSkill) {
    panel->Init(std::any(skills));
    // The button is live for an openable skill even when the points fall short; the cost is only
    // checked on the press.
    skills->skillPoint = 1;
    SlotOf(1)->Click();
    panel->unlockButton->Press();  // 1 point, cost 2: nothing, no message
    EXPECT_TRUE(skills->skills.skills[1]->isLock);
    EXPECT_EQ(skills->skillPoint, 1);
    EXPECT_TRUE(toasts.empty());
    // The refused press kept the selection, so the next press works without another click.
    skills->skillPoint = 3;
    // The points were set directly rather than earned, so the marker is switched on by hand.
    // Spending 2 of 3 leaves 1, and the marker has to stay on.
    skills->skillPointPanel->SetActive(true);
    panel->unlockButton->Press();
    EXPECT_FALSE(skills->skills.skills[1]->isLock);
    EXPECT_TRUE(skills->skills.skills[2]->isOpenable);
    EXPECT_EQ(skills->skillPoint, 1);
    EXPECT_TRUE(skills->skillPointPanel->activeSelf());  // a point remains
    EXPECT_FALSE(panel->infoBox->activeSelf());
    // A successful unlock drops the selection and closes the box, so the next skill needs a click
    // of its own.
    EXPECT_EQ(panel->selected, nullptr);
    EXPECT_EQ(panel->skillCountText->text, "1");
    // The far skill costs 2 with 1 left; with 2 the last points go and so does the marker.
    SlotOf(2)->Click();
    panel->unlockButton->Press();
    EXPECT_TRUE(skills->skills.skills[2]->isLock);
    skills->skillPoint = 2;
    // 2 points minus the cost of 2 leaves 0, the case that switches the marker off.
    panel->unlockButton->Press();
    EXPECT_FALSE(skills->skills.skills[2]->isLock);
    EXPECT_EQ(skills->skillPoint, 0);
    EXPECT_FALSE(skills->skillPointPanel->activeSelf());
}

TEST_F(SkillPanelTest, SlotsAreColouredByState) {
    panel->Init(std::any(skills));
    auto* learned = SlotOf(0);
    auto* openable = SlotOf(1);
    auto* locked = SlotOf(2);
    // Compares exactly, with no tolerance: a slot body must carry the very colour held in the
    // slot's own field.
    auto same = [](const engine::Color& a, const engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    EXPECT_TRUE(same(learned->slotBody->color, learned->isOpenColor));
    EXPECT_TRUE(same(openable->slotBody->color, openable->isOpenableColor));
    EXPECT_TRUE(same(locked->slotBody->color, locked->isLockColor));
    EXPECT_FALSE(learned->lockImage->gameObject()->activeSelf());
    // An openable skill has not been learned yet, but it shows no lock image; that is kept for
    // skills that cannot be opened yet.
    EXPECT_FALSE(openable->lockImage->gameObject()->activeSelf());
    EXPECT_TRUE(locked->lockImage->gameObject()->activeSelf());
}

TEST_F(SkillPanelTest, TheTreeAssetHoldsEveryConsumersSkillAsTheSharedAsset) {
    auto tree = engine::Resources::Load<SkillTreeAsset>("Skills/SkillData");
    ASSERT_NE(tree, nullptr);
    std::set<std::string> ids;
    for (auto& s : tree->data.skills) {
        ASSERT_NE(s, nullptr);
        ids.insert(s->skillID);
        EXPECT_GE(s->skillCost, 1) << s->skillID;
        // Shared pointers are equal only when they point to the same object. Code that loads a
        // skill by its path therefore sees the flags the tree changes; an equal copy would stay
        // locked.
        EXPECT_EQ(engine::Resources::Load<Skill>("Skills/" + s->skillID), s) << s->skillID;
        // A text that comes back equal to its key counts as a missing translation.
        EXPECT_NE(engine::Localization::Get("skill_" + s->skillID), "skill_" + s->skillID) << s->skillID;
    }
    EXPECT_EQ(ids.size(), tree->data.skills.size());  // no skill twice
    // These ids must exist, but the tree may hold others; the list is a lower bound, not the full
    // content.
    for (const char* id : {"repairPrice", "repairSpeed", "paintPrice", "washPrice", "washSpeed", "gasPrice",
                           "tuningPrice", "damageCar", "trade", "trade1", "trade2", "showDamage", "angry",
                           "sellTrade1", "sellTrade2", "sellTrade3", "bestPrice", "employeeWalkSpeed",
                           "employeeSpeedWash", "employeeWash", "sponge", "carWashMachine", "spongeSpeed",
                           "washMachineSpeed"})
        EXPECT_TRUE(ids.count(id)) << id;
    // Every next skill is in the tree, and every skill is reached from a start skill.
    std::set<std::string> reached;
    // Walks the links depth first with an explicit stack, beginning at the start skills.
    std::vector<std::shared_ptr<Skill>> todo(tree->data.startSkills.begin(), tree->data.startSkills.end());
    while (!todo.empty()) {
        auto s = todo.back();
        todo.pop_back();
        // The insert reports false for an id already seen, so skills with several predecessors are
        // expanded once and a cycle cannot loop forever.
        if (!reached.insert(s->skillID).second) continue;
        for (auto& n : s->nextSkill) {
            EXPECT_TRUE(ids.count(n->skillID)) << n->skillID;
            todo.push_back(n);
        }
    }
    EXPECT_EQ(reached, ids);
    // One experience record for every source the game raises, thresholds rising.
    std::set<int> sources;
    for (auto& r : tree->data.expDatas) sources.insert((int)r.expType);
    // The numbers are the enum's values and may have gaps: 2, 4 and 9 to 11 have no record.
    EXPECT_EQ(sources, (std::set<int>{1, 3, 5, 6, 7, 8, 12, 13, 14, 15}));
    ASSERT_FALSE(tree->levels.empty());
    // The rise is strict, so two equal neighbouring thresholds fail as well.
    for (size_t i = 1; i < tree->levels.size(); ++i) EXPECT_GT(tree->levels[i], tree->levels[i - 1]) << i;
}

TEST_F(SkillPanelTest, TheLocalisationKeyListHasLabelsSkillsABlankLineAndSources) {
    SkillData data;
    auto s = std::make_shared<Skill>();
    s->skillID = "trade";
    data.skills = {s};
    data.expDatas = {{ExpData::ExpType::buyCar, 40, 4, ""}, {ExpData::ExpType::nearPassingTrafficCar, 10, 2, ""}};
    // Each skill gives two keys, its name and the same with Desc, while each source gives one. The
    // blank line stands between the two groups, and the last key also ends in a newline.
    EXPECT_EQ(data.GetLocalizeKeys(),
              "skill_skillPoint\nskill_exp\nskill_unlockBttn\nskill_alreadyHaveBttn\n"
              "skill_trade\nskill_tradeDesc\n\nexp_buyCar\nexp_nearPassingTrafficCar\n");
}

}  // namespace
}  // namespace officetest
