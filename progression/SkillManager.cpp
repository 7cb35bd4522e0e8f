#include "progression/SkillManager.h"

#include <cstdio>

#include "core/hub/EventManager.h"
#include "core/save/GameData.h"
#include "engine/core/Log.h"
#include "ui/panels/UI_Manager.h"

namespace {
std::string General(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}
void Toast(const std::string& text, float seconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(text, seconds);
}
}  // namespace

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

void SkillManager::AddExpFull(float amount) {
    exp += amount;
    if (isDone || exp < nextLevelExp) return;
    level += 1;
    AddSkillPoint(1);
    exp -= nextLevelExp;
    if (level >= (int)levels.size()) {
        isDone = true;
    } else {
        nextLevelExp = (float)levels[level];
    }
}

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

void SkillManager::RemoveSkillPoint(int n) {
    skillPoint -= n;
    if (skillPoint <= 0 && skillPointPanel) skillPointPanel->SetActive(false);
}

void SkillManager::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("saving skills");
    auto record = std::make_shared<SkillManagerSaveData>();
    record->haveData = 1;
    record->skillPoint = skillPoint;
    record->level = level;
    record->exp = exp;
    record->skills.emplace();
    for (const auto& s : skills.skills) record->skills->push_back({s && !s->isLock ? 1 : 0, s && !s->isOpenable ? 1 : 0});
    data = record;
    gameData.skillSave = record;
    engine::Debug::Log("saving skills is done");
    isWorkingData = false;
}

void SkillManager::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("loading skills");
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
            s->isLock = entry.isLock != 1;
            s->isOpenable = entry.isOpenable != 1;
        } else {
            s->isLock = true;
            s->isOpenable = false;
        }
    }
    for (size_t i = 0; i < skills.startSkills.size(); ++i) {
        if (!skills.startSkills[i]) continue;
        if (i == 0)
            skills.startSkills[i]->isLock = false;
        else
            skills.startSkills[i]->isOpenable = true;
    }
    isDone = false;
    nextLevelExp = level >= 0 && level < (int)levels.size() ? (float)levels[level] : kFallbackThreshold;
    // Points left from the last game show their marker again.
    if (skillPointPanel && skillPoint > 0) skillPointPanel->SetActive(true);
    engine::Debug::Log("loading skills is done");
    isWorkingData = false;
}
