// The tutorial's dialogue canvas (a plain box at the top and four side
// boxes with the next button) and the screens' hint pages.
#include <string>
#include <vector>

#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "progression/TutorialDialoguePanel.h"
#include "model/progression/Skill.h"
#include "progression/SkillPanel.h"
#include "model/progression/TutorialManager.h"
#include "progression/TutorialPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/panels/NotificationPanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

namespace {

using engine::Color;
using engine::Vector2;

struct SpeechBoxParts {
    engine::GameObject* go;
    engine::Text* text;
};

// A speech box: slate panel, orange edge on its left, the line in body type.
SpeechBoxParts SpeechBox(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* panel = Panel(name, parent, anchor, position, size, palette::kPanel);
    Panel("Edge", panel->transform(), {0, 0.5f}, {4, 0}, {8, size.y}, palette::kPrimary)->raycastTarget = false;
    // The line sits above the next button's row (the button takes the bottom 72 units).
    auto* text = Label("Text", panel->transform(), "", 24, {0.5f, 0.5f}, {0, 28}, {size.x - 48, size.y - 88},
                       engine::TextAnchor::MiddleLeft);
    text->color = palette::kText;
    text->richText = true;
    panel->gameObject()->SetActive(false);
    return {panel->gameObject(), text};
}

// The hint stacks that show now, as "<key> pages <left>", or "none".
std::string ShownHints() {
    std::string out;
    for (TutorialPanel* hints : engine::FindObjectsOfType<TutorialPanel>())
        if (hints->isActiveAndEnabled() && !hints->gameObject()->IsDestroying())
            out += (out.empty() ? "" : ", ") + hints->key + " pages " + std::to_string(hints->panels.size());
    return out.empty() ? "none" : out;
}

// CARLOT_SCRIPTED_UI "hints=" steps, played as a player would: "skills"
// presses the skill key once the town has loaded, "tap" presses the mouse
// on the tree's first slot, "close" presses the skill key again, "quit"
// ends the game. After each step the hint pages left and the tree's chosen
// skill are logged.
class ScriptedHints : public ScriptedHook {
    static void Report(const std::string& step) {
        SkillPanel* tree = engine::FindObjectOfType<SkillPanel>(true);
        const bool open = tree && tree->IsShown();
        std::string chosen = "none";
        if (tree && tree->selected) chosen = tree->selected->skillID;
        engine::Debug::Log("TutorialHints: after " + step + ": " + ShownHints() + "; tree " +
                           (open ? "open" : "closed") + ", chosen " + chosen);
    }
    engine::Coroutine Run() override {
        while (GameLoading()) co_await engine::WaitForSeconds(0.25f);
        // The skill key works from the game's HUD only.
        for (int f = 0; f < 3000; ++f) {
            UI_Manager* ui = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
            if (ui && ui->state == UI_Manager::State::GamePanel) break;
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(1.0f);
        for (const std::string& step : ScriptedSteps(script, "hints=")) {
            if (step == "skills" || step == "close") {
                co_await TapKey(engine::Key::K);
                co_await engine::WaitForSeconds(0.8f);  // the screen grows in
            } else if (step == "tap") {
                // On a slot of the tree: the press must take a page, not the slot.
                SkillPanel* tree = engine::FindObjectOfType<SkillPanel>(true);
                if (tree && !tree->slots.empty() && tree->slots.front()) {
                    const engine::Rect r = engine::UI::GetScreenRect(tree->slots.front().get());
                    engine::Input::InjectMouseMove(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
                }
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, true);
                co_await engine::NextFrame();
                engine::Input::InjectMouseButton(0, false);
                co_await engine::WaitForSeconds(0.2f);
            } else if (step.rfind("wait:", 0) == 0) {
                co_await engine::WaitForSeconds(std::stof(step.substr(5)));
            } else if (step == "quit") {
                engine::Debug::Log("TutorialHints: quit");
                engine::Application::Quit();
                co_return;
            } else {
                engine::Debug::LogError("TutorialHints: unknown step \"" + step + "\"");
                continue;
            }
            Report(step);
        }
    }
};

}  // namespace

TutorialPanel* BuildHintStack(engine::Transform* screen, const std::string& key,
                              const std::vector<std::string>& pageTexts) {
    auto* root = Stretched("Hints", screen);
    // Enabled with the screen, once its pages are in.
    root->SetActive(false);
    // A layer of its own: above the screen, the tutorial's lines and any
    // lifted object's panel, so the stack is seen and takes every press.
    auto* layer = root->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = TutorialPanel::kLayerOrder;
    auto* hints = root->AddComponent<TutorialPanel>();
    hints->key = key;
    hints->image = root->AddComponent<engine::Image>();
    hints->image->color = Color(0, 0, 0, 0.55f);
    hints->image->raycastTarget = true;
    hints->image->SetEnabled(false);
    for (size_t i = 0; i < pageTexts.size(); ++i) {
        auto* page = Panel("Hint" + std::to_string(i + 1), root->transform(), kCenter, {0, 0}, {900, 260},
                           palette::kPanel);
        auto* text = Label("Text", page->transform(), engine::Localization::Get(pageTexts[i]), 28, kCenter, {0, 20},
                           {840, 160});
        text->color = palette::kText;
        auto* tap = Label("Tap", page->transform(), engine::Localization::Get("tut_hint_tap"), 18, {0.5f, 0}, {0, 30},
                          {840, 30});
        tap->color = palette::kTextSecondary;
        page->gameObject()->SetActive(false);
        hints->panels.push_back(page->gameObject());
    }
    root->SetActive(true);
    return hints;
}

engine::Coroutine BeforeUpdates() {
    if (engine::Time::timeScale > 0)
        co_await engine::WaitForFixedUpdate();
    else
        co_await engine::NextFrame();
}

engine::Coroutine TapKey(engine::Key k) {
    co_await BeforeUpdates();
    engine::Input::InjectKey(k, true);
    co_await engine::NextFrame();
    co_await BeforeUpdates();
    engine::Input::InjectKey(k, false);
    for (int f = 0; f < 4; ++f) co_await engine::NextFrame();
}

engine::Coroutine TapHintsAway() {
    for (int i = 0; i < 8 && ShownHints() != "none"; ++i) {
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, true);
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, false);
        for (int f = 0; f < 3; ++f) co_await engine::NextFrame();
    }
}

// The auction's line and the toasts sit at the top centre, where the plain
// line box is read: while a plain line is up they go under it, the auction's
// line first and the toasts below that.
class ToastsUnderTheLine : public engine::MonoBehaviour {
public:
    static constexpr float kAuctionDrop = 200.0f;  // canvas units: its top a little under the box's bottom
    static constexpr float kAuctionRoom = 70.0f;   // what the toasts leave for a showing auction line
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::RectTransform> toasts;
    float top = 0, underTheLine = 0;  // the list's centre, canvas units from the top
    struct Moved {
        engine::Ref<engine::RectTransform> rect;
        float home = 0;
    };
    std::vector<Moved> auctionLines;  // the walk's and the drive's
    void LateUpdate() override {
        const bool up = line && line->activeInHierarchy();
        bool auctionShows = false;
        for (Moved& m : auctionLines) {
            if (!m.rect) continue;
            const float y = up ? m.home - kAuctionDrop : m.home;
            if (m.rect->anchoredPosition.y != y) m.rect->anchoredPosition = {m.rect->anchoredPosition.x, y};
            auctionShows = auctionShows || m.rect->gameObject()->activeInHierarchy();
        }
        if (!toasts) return;
        const float y = up ? underTheLine - (auctionShows ? kAuctionRoom : 0.0f) : top;
        if (toasts->anchoredPosition.y != y) toasts->anchoredPosition = {toasts->anchoredPosition.x, y};
    }
};

TutorialDialoguePanel* BuildTutorialPanels(GameUi& ui) {
    auto* canvasGo = Canvas("TutorialDialogueCanvas", 80);
    auto* holder = Stretched("TutorialDialoguePanel", canvasGo->transform());
    auto* panel = holder->AddComponent<TutorialDialoguePanel>();
    panel->canvasGroup = holder->AddComponent<engine::CanvasGroup>();
    auto* h = holder->transform();

    // The plain box is read over the town and over the panels the lines lead
    // to, whose buttons, the item bar and the interaction prompt all sit at the
    // bottom: it takes the top band between the balance and the clock.
    SpeechBoxParts plain = SpeechBox("DialogueBox", h, {0.5f, 1}, {0, -115}, {960, 200});
    SpeechBoxParts left = SpeechBox("LeftBox", h, {0, 0.5f}, {400, 0}, {680, 260});
    SpeechBoxParts centre = SpeechBox("CentreBox", h, kCenter, {0, 0}, {760, 260});
    SpeechBoxParts right = SpeechBox("RightBox", h, {1, 0.5f}, {-400, 0}, {680, 260});
    SpeechBoxParts rightTop = SpeechBox("RightTopBox", h, {1, 1}, {-400, -260}, {680, 260});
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
    // The watcher lives beside the lines' canvas, which is shown and hidden with them.
    auto* watch = engine::CreateGameObject("ToastsUnderTheLine")->AddComponent<ToastsUnderTheLine>();
    watch->line = plain.go;
    if (ui.toasts && ui.toasts->parent)
        if (auto* list = ui.toasts->parent->gameObject()->GetComponent<engine::RectTransform>()) {
            watch->toasts = list;
            watch->top = list->anchoredPosition.y;
            // The box's bottom (15 + 200 units down) and a small gap.
            watch->underTheLine = list->anchoredPosition.y - 215.0f;
        }
    if (ui.manager)
        for (engine::GameObject* auction : {ui.manager->miniPanels.auctionPanel.get(),
                                            ui.manager->miniPanels.auctionPanelDrive.get()})
            if (auto* rect = auction ? auction->GetComponent<engine::RectTransform>() : nullptr)
                watch->auctionLines.push_back({rect, rect->anchoredPosition.y});
    holder->SetActive(false);
    canvasGo->SetActive(false);

    AddScriptedHook<ScriptedHints>("ScriptedHints", "hints=");
    AddScriptedTutorialDialogue(panel, canvasGo);
    // A runner built first takes the panel now; one built later attaches it itself.
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* tm = EventManager::TutorialManager()) panel->AttachTo(tm, canvasGo);
    return panel;
}

}  // namespace scenekit
