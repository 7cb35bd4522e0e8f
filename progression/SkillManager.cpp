/*
 * Turns granted experience into levels and skill points, and keeps the state of the skill tree
 * across saves. Grants arrive through event hooks bound while the component is enabled; AddExp and
 * AddExpAmount announce them and both end in AddExpFull, which raises the level and pays a point
 * through AddSkillPoint. Save and Load match skills by their position in skills.skills, so the
 * order of that list is part of the saved format. The JSON functions at the end read and write the
 * tree asset, which names its skills by path.
 */
#include "progression/SkillManager.h"

#include <cstdio>

#include "base/hub/HubNotices.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameData.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "ui/panels/UI_Manager.h"

namespace {
// Prints up to seven significant digits without trailing zeros, so 10.0 gives "10" and 12.5 gives
// "12.5".
std::string General(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}
// With no receiver set the text is dropped and the grant itself goes on.
void Toast(const std::string& text, float seconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(text, seconds);
}
}  // namespace

// Each hook is registered with this object as its owner, and OnDisable removes them by that owner.
// A hook added here needs its counterpart there, or its lambda would go on calling a disabled
// object.
void SkillManager::OnEnable() {
    auto& ev = EventManager::SkillEvents;
    ev.SkillManager.Set(this, [this] { return this; });
    ev.AddExp.Add(this, [this](ExpData::ExpType t) { AddExp(t); });
    ev.AddExpByFloat.Add(this, [this](float v) { AddExpAmount(v); });
    ev.AddSkillPoint.Add(this, [this](int n) { AddSkillPoint(n); });
}

void SkillManager::OnDisable() {
    auto& ev = EventManager::SkillEvents;
    ev.SkillManager.Clear(this);
    ev.AddExp.RemoveAll(this);
    ev.AddExpByFloat.RemoveAll(this);
    ev.AddSkillPoint.RemoveAll(this);
}

// Grants at most one level per call; what is left stays in exp and is tested at the next grant.
// With levels {100, 200}, level 0 and exp 90, a grant of 40 makes 130: level becomes 1, exp 30 and
// the next threshold levels[1] = 200.
void SkillManager::AddExpFull(float amount) {
    exp += amount;
    if (isDone || exp < nextLevelExp) return;
    level += 1;
    AddSkillPoint(1);
    // The old threshold has to come off before nextLevelExp is replaced below.
    exp -= nextLevelExp;
    // Reaching the list's size ends levelling, since levels[level] would lie outside it. With two
    // thresholds that happens at level 2.
    if (level >= (int)levels.size()) {
        isDone = true;
    } else {
        nextLevelExp = (float)levels[level];
    }
}

// The first record of this type wins. Its toast goes out before AddExpFull, so the experience
// message precedes the skill point message that a new level sends.
void SkillManager::AddExp(ExpData::ExpType type) {
    for (const auto& r : skills.expDatas) {
        if (r.expType != type) continue;
        Toast(r.title + " (+" + General(r.point) + " " + skills.expLocalize + ")", r.messageDuration);
        AddExpFull(r.point);
        return;
    }
    // A source with no record grants nothing rather than reading past the list.
    engine::Debug::LogWarning("No experience record for source " + std::to_string((int)type));
}

void SkillManager::AddExpAmount(float amount) {
    Toast("(+" + General(amount) + " " + skills.expLocalize + ") ", 4.0f);
    AddExpFull(amount);
}

void SkillManager::AddSkillPoint(int n) {
    skillPoint += n;
    Toast("+" + std::to_string(n) + " " + skills.skillPointLocalize, 2.0f);
    if (skillPointPanel) skillPointPanel->SetActive(true);
}

// Nothing here stops the count at zero, so the caller compares the cost first, as
// SkillPanel::UnLockSkill does.
void SkillManager::RemoveSkillPoint(int n) {
    skillPoint -= n;
    if (skillPoint <= 0 && skillPointPanel) skillPointPanel->SetActive(false);
}

std::shared_ptr<Skill> SkillManager::Find(const std::string& skillID) const {
    for (const auto& s : skills.skills)
        if (s && s->skillID == skillID) return s;
    return nullptr;
}

// A live manager that lacks the key also falls through to the asset load, so the error appears
// only when both fail.
std::shared_ptr<Skill> SkillManager::TreeSkill(const std::string& skillID) {
    std::shared_ptr<Skill> s;
    if (EventManager::SkillEvents.SkillManager.IsSet())
        if (SkillManager* m = EventManager::SkillEvents.SkillManager()) s = m->Find(skillID);
    if (!s) s = engine::Resources::Load<Skill>("Skills/" + skillID);
    if (!s) engine::Debug::LogError("Skills: the tree has no skill \"" + skillID + "\"");
    return s;
}

void SkillManager::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("saving skills");
    auto record = std::make_shared<SkillManagerSaveData>();
    // Marks the entries as real: without this value Load ignores them and sets each skill locked
    // and not openable.
    record->haveData = 1;
    record->skillPoint = skillPoint;
    record->level = level;
    record->exp = exp;
    record->skills.emplace();
    // Both flags are stored inverted. A learned skill that is no longer openable becomes {1, 1},
    // one that may be learned now {0, 0} and one still out of reach {0, 1}. An empty position
    // writes an entry too, so that entry i stays with skill i.
    for (const auto& s : skills.skills) record->skills->push_back({s && !s->isLock ? 1 : 0, s && !s->isOpenable ? 1 : 0});
    data = record;
    gameData.skillSave = record;
    engine::Debug::Log("saving skills is done");
    isWorkingData = false;
}

// The order matters: the recorded flags come first, the start skills are laid over them, and the
// threshold is taken from the restored level.
void SkillManager::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("loading skills");
    // A default record stands in for a missing one, so the lines below need no null check on it.
    auto saved = gameData.skillSave ? gameData.skillSave : std::make_shared<SkillManagerSaveData>();
    skillPoint = saved->skillPoint;
    level = saved->level;
    exp = saved->exp;
    if (EventManager::UIEvents.UIManager.IsSet())
        if (auto* ui = EventManager::UIEvents.UIManager()) skillPointPanel = ui->miniPanels.skillPointPanel.get();
    for (size_t i = 0; i < skills.skills.size(); ++i) {
        auto& s = skills.skills[i];
        if (!s) continue;
        if (saved->haveData == 1) {
            // A missing entry reads as two zeros: locked and openable.
            const SkillSave entry = saved->skills && i < saved->skills->size() ? (*saved->skills)[i] : SkillSave{};
            // Undoes the inversion made by Save: a stored {1, 1} gives a learned skill that is not
            // openable.
            s->isLock = entry.isLock != 1;
            s->isOpenable = entry.isOpenable != 1;
        } else {
            s->isLock = true;
            s->isOpenable = false;
        }
    }
    // Runs after the recorded flags so that it has the last word on the start skills. The position
    // decides, not the first usable entry: if entry 0 is empty, this loop marks no skill as
    // learned.
    for (size_t i = 0; i < skills.startSkills.size(); ++i) {
        if (!skills.startSkills[i]) continue;
        if (i == 0)
            skills.startSkills[i]->isLock = false;
        else
            skills.startSkills[i]->isOpenable = true;
    }
    isDone = false;
    // With three thresholds, levels 0 to 2 read their own and level 3 gets the fallback of 300.
    nextLevelExp = level >= 0 && level < (int)levels.size() ? (float)levels[level] : kFallbackThreshold;
    // Points left from the last game show their marker again.
    if (skillPointPanel && skillPoint > 0) skillPointPanel->SetActive(true);
    engine::Debug::Log("loading skills is done");
    isWorkingData = false;
}

std::string ExpLocalizeKey(ExpData::ExpType type) {
    using T = ExpData::ExpType;
    // Indexed by the enumeration's value, so the names must stand in the order of
    // ExpData::ExpType, and a new last source has to change the range test below as well.
    static const char* const names[] = {"None",
                                        "clearOneDirty",
                                        "clearOneCar",
                                        "buyCar",
                                        "sellCar",
                                        "throwOneTrash",
                                        "clearAllOffice",
                                        "upgradeOffice1",
                                        "upgradeOffice2",
                                        "upgradeSecurity1",
                                        "upgradeSecurity2",
                                        "upgradeSecurity3",
                                        "upgradeTowSlot1",
                                        "upgradeTowSlot2",
                                        "upgradeTowSlot3",
                                        "nearPassingTrafficCar"};
    const int i = (int)type;
    // A value outside the table still gives a usable key, such as "exp_99" for 99.
    if (i < 0 || i > (int)T::nearPassingTrafficCar) return "exp_" + std::to_string(i);
    return std::string("exp_") + names[i];
}

// Source titles are not read from the asset, so the toasts in AddExp have a title only after this
// has run.
void SkillData::Localize() {
    using engine::Localization;
    skillPointLocalize = Localization::Get(skillPointID);
    expLocalize = Localization::Get(expID);
    unlockLocalize = Localization::Get(unlockID);
    alreadyHaveLocalize = Localization::Get(alreadyHaveID);
    for (auto& s : skills)
        if (s) s->Localize();
    for (auto& r : expDatas) r.title = Localization::Get(ExpLocalizeKey(r.expType));
}

std::string SkillData::GetLocalizeKeys() const {
    std::string out = skillPointID + "\n" + expID + "\n" + unlockID + "\n" + alreadyHaveID + "\n";
    for (const auto& s : skills)
        if (s) out += s->GetLocalizeKey() + "\n";
    out += "\n";
    for (const auto& r : expDatas) out += ExpLocalizeKey(r.expType) + "\n";
    return out;
}

namespace {
// An entry that is not a string or does not load is left out with a warning, so the result holds
// no empty pointers.
std::vector<std::shared_ptr<Skill>> SkillList(const engine::Json& j, const char* key) {
    std::vector<std::shared_ptr<Skill>> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& path : *it) {
        auto s = path.is_string() ? engine::Resources::Load<Skill>(path.get<std::string>()) : nullptr;
        if (s)
            out.push_back(s);
        else
            engine::Debug::LogWarning("Skill tree: no skill asset " + path.dump());
    }
    return out;
}
}  // namespace

// A label that is missing or not a string keeps its present value, while the lists are rebuilt
// from nothing, so reading into a filled asset does not append. A null document changes nothing.
void from_json(const engine::Json& j, SkillTreeAsset& v) {
    engine::json_detail::RequireObject(j, "SkillTreeAsset");
    if (j.is_null()) return;
    auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    text("skillPointID", v.data.skillPointID);
    text("expID", v.data.expID);
    text("unlockID", v.data.unlockID);
    text("alreadyHaveID", v.data.alreadyHaveID);
    v.data.skills = SkillList(j, "skills");
    v.data.startSkills = SkillList(j, "startSkills");
    v.data.expDatas.clear();
    if (auto it = j.find("expDatas"); it != j.end() && it->is_array())
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            ExpRecord r;
            r.expType = (ExpData::ExpType)e.value("expType", 0);
            r.point = e.value("point", 0.0f);
            r.messageDuration = e.value("messageDuration", 4.0f);
            v.data.expDatas.push_back(r);
        }
    v.levels.clear();
    if (auto it = j.find("levels"); it != j.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_number_integer()) v.levels.push_back(n.get<int>());
}

// Skills are written as "Skills/" plus skillID, which from_json loads as a path, so the ID has to
// match the asset's name. Titles are left out because Localize makes them.
void to_json(engine::Json& j, const SkillTreeAsset& v) {
    j = engine::Json::object();
    j["skillPointID"] = v.data.skillPointID;
    j["expID"] = v.data.expID;
    j["unlockID"] = v.data.unlockID;
    j["alreadyHaveID"] = v.data.alreadyHaveID;
    auto paths = [](const std::vector<std::shared_ptr<Skill>>& list) {
        auto a = engine::Json::array();
        for (const auto& s : list)
            if (s) a.push_back("Skills/" + s->skillID);
        return a;
    };
    j["skills"] = paths(v.data.skills);
    j["startSkills"] = paths(v.data.startSkills);
    auto& exps = j["expDatas"] = engine::Json::array();
    for (const auto& r : v.data.expDatas)
        exps.push_back({{"expType", (int)r.expType}, {"point", r.point}, {"messageDuration", r.messageDuration}});
    j["levels"] = v.levels;
}
