// Experience, levels and skill points, and the skill tree's saved flags.
#include "base/hub/SkillEvents.h"
#include "office/OfficeWorld.h"
#include "progression/SkillManager.h"

namespace officetest {
namespace {

// Tests SkillManager without a panel: experience turning into levels and points, and the tree's
// flags going through a save and back. SetUp gives it two thresholds, one experience record and
// three skills, of which the first leads to the third. Every test calls Load before anything else,
// since that sets the next threshold and the start skills. Experience then arrives through
// AddExpFull or the AddExp event.
class SkillTest : public OfficeWorld {
protected:
    void SetUp() override {
        OfficeWorld::SetUp();
        skills = engine::CreateGameObject("Skills")->AddComponent<SkillManager>();
        skills->levels = {100, 200};
        skills->skills.expDatas = {{ExpData::ExpType::buyCar, 50, 4, "Car bought"}};
        for (const char* id : {"wash", "haggle", "paint"}) {
            auto s = std::make_shared<Skill>();
            s->skillID = id;
            skills->skills.skills.push_back(s);
        }
        skills->skills.skills[0]->nextSkill = {skills->skills.skills[2]};
        skills->skills.startSkills = {skills->skills.skills[0], skills->skills.skills[1]};
        skills->skillPointPanel = engine::CreateGameObject("Marker");
        // Hidden at first, so a test that finds it active knows the manager switched it on.
        skills->skillPointPanel->SetActive(false);
    }
    SkillManager* skills = nullptr;
};

TEST_F(SkillTest, OneLevelPerGainAndTheLastThresholdEndsLevelling) {
    GameData gd;
    skills->Load(gd);
    EXPECT_FLOAT_EQ(skills->nextLevelExp, 100.0f);
    const struct {
        float gain;
        int level;
        float exp;
        int points;
    } steps[] = {{250, 1, 150, 1}, {0, 1, 150, 1}, {60, 2, 10, 2}, {500, 2, 510, 2}};
    for (const auto& s : steps) {
        skills->AddExpFull(s.gain);
        EXPECT_EQ(skills->level, s.level) << s.gain;
        EXPECT_FLOAT_EQ(skills->exp, s.exp) << s.gain;
        EXPECT_EQ(skills->skillPoint, s.points) << s.gain;
    }
    EXPECT_TRUE(skills->isDone);
    EXPECT_TRUE(skills->skillPointPanel->activeSelf());
}

TEST_F(SkillTest, ASourceWithoutARecordGivesNothingAndAKnownOneToastsItsPoints) {
    GameData gd;
    skills->Load(gd);
    EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::throwOneTrash);
    EXPECT_FLOAT_EQ(skills->exp, 0.0f);
    EXPECT_TRUE(toasts.empty());
    EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::buyCar);
    EXPECT_FLOAT_EQ(skills->exp, 50.0f);
    ASSERT_EQ(toasts.size(), 1u);
    // The record supplies the text, the gain of 50 and the 4 seconds on screen.
    EXPECT_EQ(toasts[0], "Car bought (+50 exp)");
    EXPECT_FLOAT_EQ(toastSeconds[0], 4.0f);
}

TEST_F(SkillTest, ALevelPastTheThresholdsUsesTheFallback) {
    GameData gd;
    // Marks the save as filled, so that Load takes the level from it. Level 7 has no entry among
    // the two thresholds.
    gd.skillSave->haveData = 1;
    gd.skillSave->level = 7;
    skills->Load(gd);
    EXPECT_FLOAT_EQ(skills->nextLevelExp, SkillManager::kFallbackThreshold);
    skills->AddExpFull(300);
    EXPECT_EQ(skills->level, 8);
    EXPECT_TRUE(skills->isDone);
}

TEST_F(SkillTest, FlagsAreSavedNegatedAndTheStartSkillIsForcedAtLoad) {
    GameData gd;
    skills->Load(gd);  // new game: all locked, the start skills set up
    auto& tree = skills->skills.skills;
    EXPECT_FALSE(tree[0]->isLock);
    EXPECT_TRUE(tree[1]->isLock);
    EXPECT_TRUE(tree[1]->isOpenable);
    EXPECT_FALSE(tree[2]->isOpenable);
    // Load learned this skill without opening its follower; calling Unlock does open it.
    tree[0]->Unlock();  // opens the next skill
    EXPECT_TRUE(tree[2]->isOpenable);
    skills->skillPoint = 3;
    skills->Save(gd);
    ASSERT_TRUE(gd.skillSave->skills);
    // A saved 1 means the flag is false. The first skill is neither locked nor openable, hence 1
    // and 1; the other two are locked and openable, hence 0 and 0.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {0, 0}, {0, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*gd.skillSave->skills)[i].isLock, expected[i].first) << i;
        EXPECT_EQ((*gd.skillSave->skills)[i].isOpenable, expected[i].second) << i;
    }
    // The flags round-trip, and remaining points show their marker again.
    for (auto& s : tree) s->isLock = true, s->isOpenable = false;
    // The flags were just overwritten, so an openable third skill can only come from the save.
    skills->Load(gd);
    EXPECT_FALSE(tree[0]->isLock);
    EXPECT_TRUE(tree[2]->isOpenable);
    EXPECT_TRUE(tree[2]->isLock);
    EXPECT_TRUE(skills->skillPointPanel->activeSelf());
    skills->RemoveSkillPoint(3);
    EXPECT_FALSE(skills->skillPointPanel->activeSelf());
}

}  // namespace
}  // namespace officetest
