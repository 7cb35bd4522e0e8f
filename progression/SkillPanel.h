/*
 * Declares the screen and its slots, which point at each other: the panel lists its slots, and
 * each slot gets the panel through Init so that a click can report its skill.
 */
#pragma once
// The skill tree screen: one slot per skill, an information box for the
// chosen skill and its unlock button.
#include <any>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

class Skill;
class SkillManager;
class SkillPanel;

class SkillSlot : public engine::MonoBehaviour {
public:
    // Shared with the tree, so a change made by Unlock shows at the next UpdateSlot.
    std::shared_ptr<Skill> skill;
    engine::Ref<engine::Image> skillIcon, slotBody, lockImage;
    std::vector<engine::Ref<engine::Image>> line;  // connectors to the skills before it
    engine::Color isOpenColor{0.25f, 0.75f, 0.35f, 1};
    engine::Color isLockColor{0.3f, 0.3f, 0.33f, 1};
    engine::Color isOpenableColor{0.9f, 0.75f, 0.2f, 1};
    // Not owned; Click is ignored while it is null.
    SkillPanel* skillPanel = nullptr;

    void Init(SkillPanel* panel) { skillPanel = panel; }
    void UpdateSlot();
    void Click();
};

class SkillPanel : public BaseUIPanel {
public:
    // Not owned. Init takes it from the caller's data or from the event hub, and UpdateSlots and
    // UnLockSkill do nothing without it.
    SkillManager* skillManager = nullptr;
    std::vector<engine::Ref<SkillSlot>> slots;
    engine::Ref<engine::GameObject> infoBox;
    engine::Ref<engine::Text> skillCountText, expCountText, expPointMax;
    engine::Ref<engine::Text> infoName, infoDesc, infoCost;
    engine::Ref<engine::Image> infoIcon;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> unlockLabel;
    engine::Ref<engine::AudioSource> skillSound;
    // The skill UnLockSkill will buy; empty after opening and after each purchase.
    std::shared_ptr<Skill> selected;

    SkillPanel() { panelID = PanelID::SkillPanel; }
    void Start() override;
    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;

    void UpdateSlots();
    void SelectSlots(const std::shared_ptr<Skill>& skill);
    void UnLockSkill();
};
