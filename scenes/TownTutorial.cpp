// The tutorial's dialogue canvas (a plain box at the bottom and four side
// boxes with the next button) and the skill screen's hint pages.
#include <string>

#include "engine/core/Coroutine.h"
#include "core/hub/EventManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "progression/SkillPanel.h"
#include "progression/TutorialDialoguePanel.h"
#include "progression/TutorialManager.h"
#include "progression/TutorialPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

namespace {

using engine::Color;
using engine::Vector2;

struct Box {
    engine::GameObject* go;
    engine::Text* text;
};

// A speech box: slate panel, orange edge on its left, the line in body type.
Box SpeechBox(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* panel = Panel(name, parent, anchor, position, size, palette::kPanel);
    Panel("Edge", panel->transform(), {0, 0.5f}, {4, 0}, {8, size.y}, palette::kPrimary)->raycastTarget = false;
    auto* text = Label("Text", panel->transform(), "", 24, {0.5f, 0.5f}, {0, 12}, {size.x - 48, size.y - 72},
                       engine::TextAnchor::MiddleLeft);
    text->color = palette::kText;
    text->richText = true;
    panel->gameObject()->SetActive(false);
    return {panel->gameObject(), text};
}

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
// "wait:S" waits S seconds; each shown line is logged with its box. "skills"
// presses the skill key and "tap" the mouse, each logging the hint pages left.
class ScriptedTutorialDialogue : public ScriptedHook {
public:
    engine::Ref<TutorialDialoguePanel> panel;
    engine::Ref<engine::GameObject> canvas;

private:
    void Report() const {
        if (!panel || !panel->gameObject()->activeSelf()) {
            engine::Debug::Log("TutorialDialogue: closed at " + std::to_string(panel ? panel->dialogueIndex : -1));
            return;
        }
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
                if (canvas) canvas->SetActive(true);
                panel->SetDialogue();
                Report();
            } else if (step == "skills") {
                // The skill key, as the player opens the tree, once he stands in the town.
                while (!EventManager::PlayerEvents.Player.get() ||
                       !EventManager::PlayerEvents.Player.get()->activeInHierarchy())
                    co_await engine::NextFrame();
                co_await engine::WaitForFixedUpdate();
                engine::Input::InjectKey(engine::Key::K, true);
                co_await engine::NextFrame();
                co_await engine::WaitForFixedUpdate();
                engine::Input::InjectKey(engine::Key::K, false);
                co_await engine::WaitForSeconds(0.8f);
                for (TutorialPanel* hints : engine::FindObjectsOfType<TutorialPanel>())
                    engine::Debug::Log("TutorialDialogue: hints " + hints->key + " pages " +
                                       std::to_string(hints->panels.size()));
            } else if (step == "tap") {
                engine::Input::InjectMouseButton(0, true);
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, false);
                co_await engine::WaitForSeconds(0.2f);
                for (TutorialPanel* hints : engine::FindObjectsOfType<TutorialPanel>())
                    engine::Debug::Log("TutorialDialogue: hints " + hints->key + " pages " +
                                       std::to_string(hints->panels.size()));
            } else if (step == "next") {
                co_await engine::WaitUntil([p = panel] { return !p || !p->IsNextLocked(); });
                if (!panel) co_return;
                const engine::Rect r = engine::UI::GetScreenRect(panel->skipButton.get());
                engine::Input::InjectMouseMove(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, true);
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, false);
                co_await engine::WaitForSeconds(0.1f);
                Report();
            }
        }
        engine::Debug::Log("TutorialDialogue: script done");
    }
};

void BuildSkillHints() {
    SkillPanel* skills = engine::FindObjectOfType<SkillPanel>(true);
    if (!skills) {
        engine::Debug::LogWarning("Tutorial hints: no skill tree to put them on");
        return;
    }
    auto* root = Stretched("SkillHints", skills->transform());
    // Enabled with the tree, once its pages are in.
    root->SetActive(false);
    auto* hints = root->AddComponent<TutorialPanel>();
    hints->key = "tutorial_panel_skills";
    hints->image = root->AddComponent<engine::Image>();
    hints->image->color = Color(0, 0, 0, 0.55f);
    hints->image->SetEnabled(false);
    for (int i = 1; i <= 3; ++i) {
        auto* page = Panel("Hint" + std::to_string(i), root->transform(), kCenter, {0, 0}, {900, 260}, palette::kPanel);
        const std::string key = "tut_hint_skills_" + std::to_string(i);
        auto* text = Label("Text", page->transform(), engine::Localization::Get(key), 28, kCenter, {0, 20}, {840, 160});
        text->color = palette::kText;
        auto* tap = Label("Tap", page->transform(), engine::Localization::Get("tut_hint_tap"), 18, {0.5f, 0}, {0, 30},
                          {840, 30});
        tap->color = palette::kTextSecondary;
        page->gameObject()->SetActive(false);
        hints->panels.push_back(page->gameObject());
    }
    root->SetActive(true);
}

}  // namespace

TutorialDialoguePanel* BuildTutorialPanels(GameUi& ui) {
    (void)ui;
    auto* canvasGo = Canvas("TutorialDialogueCanvas", 80);
    auto* holder = Stretched("TutorialDialoguePanel", canvasGo->transform());
    auto* panel = holder->AddComponent<TutorialDialoguePanel>();
    panel->canvasGroup = holder->AddComponent<engine::CanvasGroup>();
    auto* h = holder->transform();

    Box plain = SpeechBox("DialogueBox", h, {0.5f, 0}, {0, 190}, {1100, 240});
    Box left = SpeechBox("LeftBox", h, {0, 0.5f}, {400, 0}, {680, 260});
    Box centre = SpeechBox("CentreBox", h, kCenter, {0, 0}, {760, 260});
    Box right = SpeechBox("RightBox", h, {1, 0.5f}, {-400, 0}, {680, 260});
    Box rightTop = SpeechBox("RightTopBox", h, {1, 1}, {-400, -260}, {680, 260});
    panel->dialoguePanel = plain.go, panel->dialogueText = plain.text;
    panel->leftDialoguePanel = left.go, panel->leftDialogueText = left.text;
    panel->centreDialoguePanel = centre.go, panel->centreDialogueText = centre.text;
    panel->rightDialoguePanel = right.go, panel->rightDialogueText = right.text;
    panel->rightTopDialoguePanel = rightTop.go, panel->rightTopDialogueText = rightTop.text;

    // One next button; the panel moves it onto the box in use.
    engine::Ref<TutorialDialoguePanel> self(panel);
    auto* next = ButtonWidget("Next", plain.go->transform(), engine::Localization::Get("tut_next"), {1, 0}, {-110, 44},
                              {180, 56}, [self] {
                                  if (self) self->NextDialogue();
                              });
    next->GetComponent<engine::Image>()->color = palette::kPrimary;
    panel->skipButton = next;
    panel->skipButtonImage = next->GetComponent<engine::Image>();
    panel->Use(TutorialDialoguePanel::LoadDialogueItems());
    holder->SetActive(false);
    canvasGo->SetActive(false);

    BuildSkillHints();
    if (auto* hook = AddScriptedHook<ScriptedTutorialDialogue>("ScriptedTutorialDialogue", "tutdialogue=")) {
        hook->panel = panel;
        hook->canvas = canvasGo;
    }
    // A runner built first takes the panel now; one built later attaches it itself.
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* tm = EventManager::TutorialManager()) panel->AttachTo(tm, canvasGo);
    return panel;
}

}  // namespace scenekit
