/*
 * Shows the skill tree and spends skill points on it. A slot's click hands its skill to
 * SelectSlots, which fills the information box and remembers the choice; UnLockSkill then works on
 * that choice. The panel keeps no progress of its own: counts come from the SkillManager and flags
 * from the shared Skill objects, so UpdateSlots must run after either changes.
 */
#include "progression/SkillPanel.h"

#include <cmath>
#include <cstdio>

#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Log.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/Skill.h"
#include "progression/SkillManager.h"
#include "ui/inventory/PlayerInventory.h"

namespace {
std::string FormatGeneral(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}
void SetColor(engine::Image* image, const engine::Color& c) {
    if (image) image->color = c;
}
}  // namespace

void SkillSlot::UpdateSlot() {
    if (!skill) return;
    if (skillIcon) {
        // A new sprite is made only when the name differs, so repeated updates keep the one
        // already shown.
        if (!skillIcon->sprite || skillIcon->sprite->name != skill->skillIcon) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = skill->skillIcon;
            skillIcon->sprite = sprite;
        }
    }
    const bool learned = !skill->isLock;
    // Learned wins over openable, so a learned skill is drawn as open whatever its other flag
    // says.
    SetColor(slotBody.get(), learned ? isOpenColor : skill->isOpenable ? isOpenableColor : isLockColor);
    for (auto& l : line) SetColor(l.get(), learned ? isOpenColor : isLockColor);
    // The padlock marks skills out of reach; one that can be learned now shows only its colour.
    if (lockImage) lockImage->gameObject()->SetActive(skill->isLock && !skill->isOpenable);
}

void SkillSlot::Click() {
    if (skillPanel) skillPanel->SelectSlots(skill);
}

void SkillPanel::Start() {
    for (auto& s : slots)
        if (s) s->Init(this);
}

void SkillPanel::Init(const std::any& data) {
    Open();
    GameAnalyticsEventManager::OnClickSkillTree();
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so a panel opened without a manager goes on to the lookup below.
    if (auto p = std::any_cast<SkillManager*>(&data)) skillManager = *p;
    // Opened from the user interface, which sits below the skills: the panel
    // finds the manager itself.
    if (!skillManager && EventManager::SkillEvents.SkillManager.IsSet())
        skillManager = EventManager::SkillEvents.SkillManager();
    // Slots that Start has not linked yet are linked here, since Click does nothing without a
    // panel.
    for (auto& s : slots)
        if (s && !s->skillPanel) s->Init(this);
    selected.reset();
    if (infoBox) infoBox->SetActive(false);
    UpdateSlots();
}

void SkillPanel::Close() {
    BaseUIPanel::Close();
    RaiseToGame();
}

void SkillPanel::UpdateSlots() {
    if (!skillManager) return;
    if (skillCountText) skillCountText->SetText(std::to_string(skillManager->skillPoint));
    for (auto& s : slots)
        if (s) s->UpdateSlot();
    // Rounded down, so 99.9 of 100 shows as 99 and the bar never reads full before the level is
    // reached.
    if (expCountText) expCountText->SetText(std::to_string((long long)std::floor(skillManager->exp)));
    if (expPointMax) expPointMax->SetText(FormatGeneral(skillManager->nextLevelExp));
}

// An empty skill only clears the choice; the box keeps its state.
void SkillPanel::SelectSlots(const std::shared_ptr<Skill>& skill) {
    selected = skill;
    if (!skill) return;
    if (infoBox) infoBox->SetActive(true);
    if (unlockButton) unlockButton->interactable = skill->isLock && skill->isOpenable;
    if (unlockLabel && skillManager)
        unlockLabel->SetText(skill->isLock ? skillManager->skills.unlockLocalize
                                           : skillManager->skills.alreadyHaveLocalize);
    if (infoIcon) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = skill->skillIcon;
        infoIcon->sprite = sprite;
    }
    if (infoName) infoName->SetText(skill->skillName);
    if (infoDesc) infoDesc->SetText(skill->skillDesc);
    if (infoCost) infoCost->SetText(std::to_string(skill->skillCost));
}

// The skill is unlocked first, which makes its successors openable, then the points are taken, and
// only then are the slots redrawn. With 3 points and a cost of 2, one point is left.
void SkillPanel::UnLockSkill() {
    if (!skillManager || !selected) return;
    // The button is locked for these; a click that reaches here anyway does nothing.
    if (!selected->isLock || !selected->isOpenable) return;
    if (skillManager->skillPoint < selected->skillCost) return;
    selected->Unlock();
    skillManager->RemoveSkillPoint(selected->skillCost);
    UpdateSlots();
    // Cleared after the cost has been read, so a second click has nothing to buy.
    selected.reset();
    if (skillSound) skillSound->Play();
    if (infoBox) infoBox->SetActive(false);
    if (EventManager::PlayerEvents.Inventory.IsSet())
        if (PlayerInventory* inventory = EventManager::PlayerEvents.Inventory()) inventory->CheckItemsAvaliable();
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager()) t->TryAdvance(TutorialManager::Advance::SkillLearned);
}
