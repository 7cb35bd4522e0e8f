#pragma once
// Experience, levels and skill points; the skill tree's learned flags are
// saved negated in the "Skills" part of the root record.
#include <memory>
#include <string>
#include <vector>

#include "base/hub/ExpData.h"
#include "base/save/ISaveable.h"
#include "engine/core/Object.h"
#include "model/progression/Skill.h"
#include "model/progression/SkillManagerSaveData.h"

// One experience source.
struct ExpRecord {
    ExpData::ExpType expType = ExpData::ExpType::None;
    float point = 0.0f;             // experience granted
    float messageDuration = 4.0f;   // s the toast stays
    std::string title;
};

struct SkillData {
    std::string skillPointID = "skill_skillPoint";
    std::string skillPointLocalize = "skill point";
    std::string expID = "skill_exp";
    std::string expLocalize = "exp";
    std::string unlockID = "skill_unlockBttn";
    std::string unlockLocalize = "Unlock";
    std::string alreadyHaveID = "skill_alreadyHaveBttn";
    std::string alreadyHaveLocalize = "Learned";
    std::vector<std::shared_ptr<Skill>> skills;  // save order
    std::vector<ExpRecord> expDatas;
    std::vector<std::shared_ptr<Skill>> startSkills;  // the first learned, the others openable

    // The labels, every skill's name and description and every source's title.
    void Localize();
    // The label keys, each skill's two keys, an empty line, each source's key.
    std::string GetLocalizeKeys() const;
};

// "exp_" + the source's enumeration name.
std::string ExpLocalizeKey(ExpData::ExpType type);

// The skill tree asset ("Skills/SkillData"): the tree, the experience
// sources and the level thresholds. Skills are named by asset path, so each
// consumer that loads "Skills/<id>" holds the same object as the tree.
struct SkillTreeAsset {
    SkillData data;
    std::vector<int> levels;  // experience from level i to i + 1
};
void from_json(const engine::Json& j, SkillTreeAsset& v);
void to_json(engine::Json& j, const SkillTreeAsset& v);

class SkillManager : public engine::MonoBehaviour, public ISaveable {
public:
    using SkillManagerSaveData = ::SkillManagerSaveData;
    using SkillSave = SkillManagerSkillSave;
    static constexpr float kFallbackThreshold = 300.0f;  // experience per level past the list

    bool isDone = false;
    int skillPoint = 0;
    int level = 0;
    float exp = 0.0f;
    float nextLevelExp = kFallbackThreshold;
    std::vector<int> levels;  // experience from level i to i + 1
    SkillData skills;
    bool isWorkingData = false;
    std::shared_ptr<SkillManagerSaveData> data;
    engine::Ref<engine::GameObject> skillPointPanel;

    void OnEnable() override;
    void OnDisable() override;

    std::string DataID() const override { return "Skills"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    void AddExp(ExpData::ExpType type);
    void AddExpAmount(float amount);
    void AddExpFull(float amount);
    void AddSkillPoint(int n);
    void RemoveSkillPoint(int n);

    // The tree's skill with this key, or none.
    std::shared_ptr<Skill> Find(const std::string& skillID) const;
    // The skill a consumer holds: the live manager's by key; with no manager
    // in the scene (the tracks) the tree's shared asset of that key. None,
    // with an error, for a key the tree lacks: holders read none as locked.
    static std::shared_ptr<Skill> TreeSkill(const std::string& skillID);
};
