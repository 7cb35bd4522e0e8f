// The tutorial dialogue box's scripted driver, for window captures.
#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "progression/TutorialDialoguePanel.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"

namespace scenekit {

namespace {

// Any layout other than the four named ones is reported as "plain".
const char* LayoutName(TutorialDialoguePanel::Layout l) {
    switch (l) {
        case TutorialDialoguePanel::Layout::Left: return "left";
        case TutorialDialoguePanel::Layout::Centre: return "centre";
        case TutorialDialoguePanel::Layout::Right: return "right";
        case TutorialDialoguePanel::Layout::RightTop: return "righttop";
        default: return "plain";
    }
}

// CARLOT_SCRIPTED_UI "tutdialogue=" steps: "line:N" moves to line N, "show"
// shows it as a set-up does, "next" clicks the next button once it unlocks,
// "wait:S" waits S seconds; each shown line is logged with its box.
class ScriptedTutorialDialogue : public ScriptedHook {
public:
    // Both are filled in after the hook is made. The panel is needed by every step and is tested
    // again after waits; the canvas may be null, and "show" then leaves it out.
    engine::Ref<TutorialDialoguePanel> panel;
    engine::Ref<engine::GameObject> canvas;

private:
    void Report() const {
        // A hidden panel is reported as closed with the line it stopped at, and a missing one with
        // -1.
        if (!panel || !panel->gameObject()->activeSelf()) {
            engine::Debug::Log("TutorialDialogue: closed at " + std::to_string(panel ? panel->dialogueIndex : -1));
            return;
        }
        // The index must lie within dialogueItems, because it is used below to fetch the line's
        // text. This also holds for the N of a "line:N" step that comes before "show".
        const int i = panel->dialogueIndex;
        std::string lifted;
        if (panel->tempHighlightCanvas) lifted = " lifted " + panel->tempHighlightCanvas->gameObject()->name;
        engine::Debug::Log("TutorialDialogue: line " + panel->dialogueItems[(size_t)i].localizationText + " box " +
                           LayoutName(panel->LayoutOf(i)) + lifted);
    }
    engine::Coroutine Run() override {
        while (GameLoading()) co_await engine::WaitForSeconds(0.25f);
        for (const std::string& step : ScriptedSteps(script, "tutdialogue=")) {
            if (!panel) co_return;
            if (step.rfind("wait:", 0) == 0) {
                co_await engine::WaitForSeconds(std::stof(step.substr(5)));
            } else if (step.rfind("line:", 0) == 0) {
                panel->dialogueIndex = std::stoi(step.substr(5));
            } else if (step == "show") {
                // The canvas is switched on before SetDialogue, so the line is set up under an
                // active parent canvas.
                if (canvas) canvas->SetActive(true);
                panel->SetDialogue();
                Report();
            } else if (step == "next") {
                // Named, not a temporary inside the co_await (GCC 12 destroys that twice).
                std::function<bool()> unlocked = [p = panel] { return !p || !p->IsNextLocked(); };
                co_await engine::WaitUntil(unlocked);
                if (!panel) co_return;
                const engine::Rect r = engine::UI::GetScreenRect(panel->skipButton.get());
                // Aims at the button's centre: x = 100 with width 40 gives 120. Move, press and
                // release each get their own frame, so the pointer is already over the button when
                // the press is seen, and the press is seen before the release.
                engine::Input::InjectMouseMove(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, true);
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, false);
                // Gives the panel time to react to the click, so Report logs the line that follows
                // or the closed state.
                co_await engine::WaitForSeconds(0.1f);
                Report();
            }
        }
        // Reached only when the steps ran through; a lost panel returns earlier without this line.
        engine::Debug::Log("TutorialDialogue: script done");
    }
};

}  // namespace

void AddScriptedTutorialDialogue(TutorialDialoguePanel* panel, engine::GameObject* canvas) {
    if (auto* hook = AddScriptedHook<ScriptedTutorialDialogue>("ScriptedTutorialDialogue", "tutdialogue=")) {
        hook->panel = panel;
        hook->canvas = canvas;
    }
}

}  // namespace scenekit
