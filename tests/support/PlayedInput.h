#pragma once
// A player's hands for the tests that run the town in the test process: a
// key tapped, a widget clicked where it is seen, a skill learned in the tree.
#include <gtest/gtest.h>

#include <memory>

#include "base/hub/SkillEvents.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "model/progression/Skill.h"
#include "progression/SkillPanel.h"
#include "progression/TutorialPanel.h"

namespace carlot::test {

inline void PlayFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Runtime::Current().Step(dt);
}
inline void Tap(engine::Key k) {
    engine::Input::InjectKey(k, true);
    PlayFrames(1);
    engine::Input::InjectKey(k, false);
    PlayFrames(3);
}
inline void ClickOn(engine::Component* c) {
    const engine::Rect r = engine::UI::GetScreenRect(c);
    engine::Input::InjectMouseMove({r.x + r.width / 2, r.y + r.height / 2});
    PlayFrames(1);
    engine::Input::InjectMouseButton(0, true);
    PlayFrames(1);
    engine::Input::InjectMouseButton(0, false);
    PlayFrames(4);
}
// The points it costs (as the developer panel gives them), the skill key, its
// slot, unlock, the key again.
inline void LearnInTree(const std::shared_ptr<Skill>& skill) {
    ASSERT_TRUE(skill);
    EventManager::SkillEvents.AddSkillPoint.Invoke(skill->skillCost);
    Tap(engine::Key::K);
    PlayFrames(50);  // the panel grows in before it takes clicks
    // A first visit shows the tree's hint pages; a click takes each away.
    for (int i = 0; i < 8; ++i) {
        auto* hints = engine::FindObjectOfType<TutorialPanel>();
        if (!hints || !hints->isActiveAndEnabled() || hints->gameObject()->IsDestroying()) break;
        engine::Input::InjectMouseButton(0, true);
        PlayFrames(1);
        engine::Input::InjectMouseButton(0, false);
        PlayFrames(3);
    }
    auto* panel = engine::FindObjectOfType<SkillPanel>();
    ASSERT_NE(panel, nullptr);
    SkillSlot* slot = nullptr;
    for (auto& s : panel->slots)
        if (s && s->skill == skill) slot = s.get();
    ASSERT_NE(slot, nullptr) << skill->skillID;
    ClickOn(slot);
    ASSERT_TRUE(panel->unlockButton->interactable) << skill->skillID;
    ClickOn(panel->unlockButton.get());
    Tap(engine::Key::K);
    PlayFrames(5);
}

}  // namespace carlot::test
