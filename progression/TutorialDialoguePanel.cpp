/*
 * Plays the tutorial's lines one at a time and holds the player's attention while a line is up.
 * The runner calls in through the hooks set by AttachTo; ShowWhenDue tests whether the line's step
 * has come, SetDialogue draws it and pays its grant, and NextDialogue moves dialogueIndex on until
 * a final line closes the panel. What OnEnable takes, the cursor, the view and the objective
 * display, Close gives back. The lines come from a JSON asset through LoadDialogueItems and Use.
 */
#include "progression/TutorialDialoguePanel.h"

#include <algorithm>

#include "base/helpers/HVFormat.h"
#include "base/helpers/HVUi.h"
#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "core/money/CashCalls.h"
#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "progression/LootCases.h"
#include "model/progression/TutorialManager.h"
#include "ui/input/InputManager.h"
#include "ui/player/FirstPerson.h"
#include "ui/widgets/UiKit.h"

namespace {

// Upper end of the name search in ParseDialogueItems; a step with a higher number would not be
// found there.
constexpr int kLastStepId = (int)hub::TutorialID::CarBuyPricePanelShow;

// Null while no runner is registered, so each caller tests the result.
TutorialManager* Runner() {
    return EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
}

// Outside a running tutorial the objective display is left alone.
void SetObjectivePanel(bool shown) {
    TutorialManager* tm = Runner();
    if (tm && tm->isTutorial) tm->SetObjectiveShown(shown);
}


}  // namespace

void TutorialDialoguePanel::OnEnable() {
    // The next button needs a pointer, also while the player walks.
    if (engine::Cursor::lockState == engine::CursorLockMode::Locked) {
        // Remembers that this panel freed the cursor, so Close does not lock one that was free
        // before.
        freedCursor_ = true;
        engine::Cursor::lockState = engine::CursorLockMode::None;
        engine::Cursor::visible = true;
        // Reaching for the button must not turn the view.
        if (engine::GameObject* player = EventManager::PlayerEvents.Player.get())
            if (auto* look = player->GetComponentInChildren<FirstPersonLook>(); look && !look->isLock) {
                // Taken only when nobody else holds the view locked; otherwise Close would release
                // a lock that is not this panel's.
                look->isLock = true;
                heldLook_ = look;
            }
    }
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
        HVHelper::OnFadeUpPanel(canvasGroup.get(), kFadeSeconds);
    }
    // Close shows it again, so the objective and a line are not up together.
    SetObjectivePanel(false);
    // Locked while hidden: the unlock starts once the panel can run it.
    if (IsNextLocked()) {
        // An earlier routine is stopped first so that only one unlock is under way.
        if (unlock_) StopCoroutine(unlock_);
        unlock_ = StartCoroutine(UnlockLater());
    }
}

void TutorialDialoguePanel::Update() {
    // Enter goes through the button itself, so keyboard and pointer take the same path.
    if (skipButton && (engine::Input::GetKeyDown(engine::Key::Enter) || engine::Input::GetKeyDown(engine::Key::NumpadEnter)))
        skipButton->Press();
}

// Each text is rebuilt from its key, so this can run again after a change of language.
void TutorialDialoguePanel::SetLocalizedDialogueText() {
    for (auto& item : dialogueItems) item.dialogueText = engine::Localization::Get(item.localizationText);
}

// The side flags are tried in a fixed order: with both isLeftSide and isCentreSide set, the line
// goes left. A highlighted line with no side goes right, and without isHighlightedTutorial the
// side flags count for nothing.
TutorialDialoguePanel::Layout TutorialDialoguePanel::LayoutOf(const DialogueItem& item) {
    if (!item.isHighlightedTutorial) return Layout::Plain;
    if (item.isLeftSide) return Layout::Left;
    if (item.isCentreSide) return Layout::Centre;
    if (item.isRightTopSide) return Layout::RightTop;
    return Layout::Right;
}

TutorialDialoguePanel::Layout TutorialDialoguePanel::LayoutOf(int index) const {
    if (index < 0 || index >= (int)dialogueItems.size()) return Layout::Plain;
    return LayoutOf(dialogueItems[(size_t)index]);
}

// The object is activated before LockNextButton, because the unlock routine starts only on an
// active object. The plain box is shown first, and SetHighlightDialogue swaps it for a side box
// where the line asks for one.
void TutorialDialoguePanel::SetDialogue() {
    if (dialogueIndex < 0 || dialogueIndex >= (int)dialogueItems.size()) return;
    gameObject()->SetActive(true);
    LockNextButton();
    for (auto* box : {&leftDialoguePanel, &centreDialoguePanel, &rightDialoguePanel, &rightTopDialoguePanel})
        uikit::Show(*box, false);
    uikit::Show(dialoguePanel, true);
    SetHighlightDialogue();

    const DialogueItem& item = dialogueItems[(size_t)dialogueIndex];
    engine::Debug::Log("Tutorial: line " + item.localizationText);
    // A copy, so the grant text added below does not pile up in the item when the line is shown
    // again.
    std::string text = item.dialogueText;
    // A line shown again by a second set-up before next is pressed says the
    // grant again but pays it only once.
    if (item.isGivingCurrency && item.currencyAmount > 0) {
        const bool pay = dialogueIndex > grantedThrough_;
        grantedThrough_ = std::max(grantedThrough_, dialogueIndex);
        if (item.currency == DialogueItem::CurrencyType::HC) {
            if (pay) {
                CashManager::AddHVCoinOnPurchase(item.currencyAmount);
                if (TutorialManager* tm = Runner()) tm->earnHcInTutorial += item.currencyAmount;
            }
            text += "\n<color=#00FF00>" + std::to_string(item.currencyAmount) + " HC</color>";
            if (pay) engine::Debug::Log("Tutorial: " + item.localizationText + " grants " + std::to_string(item.currencyAmount) + " HC");
        } else {
            if (pay) CashManager::AddCash((float)item.currencyAmount, true);
            if (pay) engine::Debug::Log("Tutorial: " + item.localizationText + " grants " + std::to_string(item.currencyAmount) + " money");
            text += "\n<color=#00FF00>" + HVHelper::GetFormatWithMoneyCount(item.currencyAmount) + " $</color>";
        }
    }
    // Written after SetHighlightDialogue, which puts the bare line into the side box; this
    // replaces it with the text that includes the grant.
    if (dialogueText) dialogueText->text = text;
    if (item.isHighlightedTutorial && currentDialogueText) currentDialogueText->text = text;
    // The next button goes with the box in use.
    const engine::Ref<engine::GameObject>& box = BoxOf(LayoutOf(item));
    if (skipButton && box && skipButton->transform()->parent() != box->transform())
        skipButton->transform()->SetParent(box->transform(), false);
}

// Compares places in the runner's list, not step numbers. If the line's step is at place 4 and the
// runner stands at 2, the line waits; from place 4 on it may show. A step of 0 means the line is
// tied to none.
bool TutorialDialoguePanel::NextLineWaits() const {
    if (dialogueIndex < 0 || dialogueIndex >= (int)dialogueItems.size()) return false;
    const int step = dialogueItems[(size_t)dialogueIndex].step;
    TutorialManager* tm = Runner();
    if (step == 0 || !tm) return false;
    // Steps come in the runner's list order; a step it does not hold never comes, so nothing waits for it.
    for (size_t i = 0; i < tm->tutorials.size(); ++i)
        if ((int)tm->tutorials[i].id == step) return (int)i > tm->tutorialIndex;
    return false;
}

// A waiting line is not queued: dialogueIndex stays where it is, and the next call of the runner's
// dialogueLine hook asks again.
void TutorialDialoguePanel::ShowWhenDue() {
    if (NextLineWaits()) {
        engine::Debug::Log("Tutorial: " + dialogueItems[(size_t)dialogueIndex].localizationText +
                           " waits for its step");
        return;
    }
    SetDialogue();
}

const engine::Ref<engine::GameObject>& TutorialDialoguePanel::BoxOf(Layout layout) const {
    switch (layout) {
        case Layout::Left: return leftDialoguePanel;
        case Layout::Centre: return centreDialoguePanel;
        case Layout::Right: return rightDialoguePanel;
        case Layout::RightTop: return rightTopDialoguePanel;
        default: return dialoguePanel;
    }
}

// Moves the line into its side box and, if asked, lifts a scene object above the screen by giving
// it a canvas of its own. The previous lift is dropped first, since only one canvas is remembered.
void TutorialDialoguePanel::SetHighlightDialogue() {
    if (dialogueIndex < 0 || dialogueIndex >= (int)dialogueItems.size()) return;
    const DialogueItem& item = dialogueItems[(size_t)dialogueIndex];
    if (!item.isHighlightedTutorial) return;
    DropLift();
    for (auto* box : {&dialoguePanel, &leftDialoguePanel, &rightDialoguePanel, &centreDialoguePanel}) uikit::Show(*box, false);
    const Layout layout = LayoutOf(item);
    switch (layout) {
        case Layout::Left: currentDialogueText = leftDialogueText; break;
        case Layout::Centre: currentDialogueText = centreDialogueText; break;
        case Layout::RightTop: currentDialogueText = rightTopDialogueText; break;
        default: currentDialogueText = rightDialogueText; break;
    }
    uikit::Show(BoxOf(layout), true);
    if (currentDialogueText) currentDialogueText->text = item.dialogueText;
    if (!item.isHighlightObject) return;
    // Found objects are kept beside their names, so an entry that is already set is not searched
    // for again.
    if (highlightObjects.size() < highlightObjectNames.size()) highlightObjects.resize(highlightObjectNames.size());
    if (highlightIndex >= 0 && highlightIndex < (int)highlightObjects.size()) {
        auto& entry = highlightObjects[(size_t)highlightIndex];
        if (!entry && highlightIndex < (int)highlightObjectNames.size() && !highlightObjectNames[(size_t)highlightIndex].empty())
            entry = engine::GameObject::Find(highlightObjectNames[(size_t)highlightIndex]);
        engine::GameObject* target = entry.get();
        // An object with a sorting layer of its own is already drawn where it belongs.
        if (target && !target->GetComponent<engine::Canvas>()) {
            // Only a canvas added here is remembered, so DropLift cannot remove one the object had
            // before.
            tempHighlightCanvas = target->AddComponent<engine::Canvas>();
            StartCoroutine(LiftLater(tempHighlightCanvas));
        }
    }
    // Moves on even when no object was found, so the names stay paired with the highlighting lines
    // in order.
    ++highlightIndex;
}

// The reference is passed by value so that it lives in the coroutine across the wait. DropLift may
// have destroyed the canvas by then, hence the test after it.
engine::Coroutine TutorialDialoguePanel::LiftLater(engine::Ref<engine::Canvas> canvas) {
    co_await engine::WaitForSecondsRealtime(kLiftDelay);
    if (!canvas) co_return;
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLiftOrder;
}

void TutorialDialoguePanel::DropLift() {
    if (tempHighlightCanvas) engine::Destroy(tempHighlightCanvas.get());
    tempHighlightCanvas = nullptr;
}

// The lock is tested here as well as on the button, so a call from elsewhere cannot skip a line
// early. An index past the last line closes the panel.
void TutorialDialoguePanel::NextDialogue() {
    if (IsNextLocked()) return;
    if (dialogueIndex < 0 || dialogueIndex >= (int)dialogueItems.size()) {
        Close();
        return;
    }
    DialogueItem& item = dialogueItems[(size_t)dialogueIndex];
    if (item.isOpenCase && EventManager::CasePurchasing.IsSet()) {
        if (CasePurchasing* cases = EventManager::CasePurchasing()) cases->OpenTutorialBronzeCase();
    }
    if (item.isFinalWord) {
        DropLift();
        // Names are looked up only now, when the line is left, so buttons created since the script
        // was loaded can be found. They stay locked until OpenClosedObjects.
        if (item.isCloseAnyGameobject) FindClosedObjects(item);
        if (item.isCloseAnyGameobject)
            for (const auto& b : item.closedObjects)
                if (b) b->interactable = false;
        // Advanced before closing, so the next time the panel is asked for a line it starts with
        // the following one.
        ++dialogueIndex;
        Close();
    } else {
        ++dialogueIndex;
        SetDialogue();
    }
    // After a final line the panel is inactive, so this locks the button without starting a
    // routine, and OnEnable starts the unlock at the next showing.
    LockNextButton();
}

void TutorialDialoguePanel::Close() {
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    gameObject()->SetActive(false);
    // Back to the walk's locked cursor, unless a screen that wants it free opened meanwhile.
    InputManager* input = InputManager::Instance();
    const bool walking = !input || input->currentInputType() == InputManager::InputType::Player;
    // All three must hold: this panel freed the cursor, the player is walking, and the cursor is
    // still free.
    if (freedCursor_ && walking && engine::Cursor::lockState == engine::CursorLockMode::None) {
        engine::Cursor::lockState = engine::CursorLockMode::Locked;
        engine::Cursor::visible = false;
    }
    freedCursor_ = false;
    // The cast relies on OnEnable storing nothing but a FirstPersonLook in heldLook_.
    if (auto* look = static_cast<FirstPersonLook*>(heldLook_.get())) look->isLock = false;
    heldLook_ = nullptr;
    SetObjectivePanel(true);
}

void TutorialDialoguePanel::LockNextButton() {
    if (skipButton) skipButton->interactable = false;
    if (skipButtonImage) skipButtonImage->color.a = kLockedAlpha;  // the button keeps its colour
    // Without this the previous line's timer would go on and could unlock the new line almost at
    // once.
    if (unlock_) StopCoroutine(unlock_);
    unlock_ = nullptr;
    // A routine needs a live object; a closed panel unlocks when it shows again.
    if (gameObject()->activeInHierarchy()) unlock_ = StartCoroutine(UnlockLater());
}

engine::Coroutine TutorialDialoguePanel::UnlockLater() {
    // Waits in real time, so a stopped game clock does not keep the button locked.
    co_await engine::WaitForSecondsRealtime(kNextLockSeconds);
    NextButtonHandling();
}

void TutorialDialoguePanel::NextButtonHandling() {
    if (skipButton) skipButton->interactable = true;
    if (skipButtonImage) skipButtonImage->color.a = 1.0f;
}

// A panel without a next button counts as unlocked, so NextDialogue still works there.
bool TutorialDialoguePanel::IsNextLocked() const { return skipButton && !skipButton->interactable; }

// Releases the buttons locked by final lines, for the whole script at once.
void TutorialDialoguePanel::OpenClosedObjects() {
    // A line still lifting an object at the end would leave it above every screen.
    DropLift();
    for (const auto& item : dialogueItems)
        for (const auto& b : item.closedObjects)
            if (b) b->interactable = true;
}

void TutorialDialoguePanel::AttachTo(TutorialManager* runner, engine::GameObject* canvas) {
    if (!runner) return;
    runner->tutorialDialoguePanel = this;
    if (canvas) runner->tutorialDialogueCanvas = canvas;
    // The hooks are stored in the runner and may be called after the panel is gone, so they
    // capture this reference and test it instead of holding a bare pointer.
    engine::Ref<TutorialDialoguePanel> self(this);
    runner->hooks.dialogueLine = [self] {
        if (self) self->ShowWhenDue();
    };
    runner->hooks.lineUp = [self] { return self && self->gameObject()->activeInHierarchy(); };
    // The start fetches the texts again and shows the current line directly, without the step test
    // that dialogueLine makes.
    runner->hooks.dialogueStart = [self] {
        if (!self) return;
        self->SetLocalizedDialogueText();
        self->SetDialogue();
    };
}

// The parser leaves each line's key as its text, so the texts are fetched as soon as the script is
// in place.
void TutorialDialoguePanel::Use(Script script) {
    dialogueItems = std::move(script.dialogueItems);
    highlightObjectNames = std::move(script.highlightObjectNames);
    SetLocalizedDialogueText();
}

// A button already in the list is not added twice, so leaving the same line again is harmless. A
// missing one is reported and the rest are still locked.
void TutorialDialoguePanel::FindClosedObjects(DialogueItem& item) {
    for (const auto& name : item.closedObjectNames) {
        engine::GameObject* go = engine::GameObject::Find(name);
        engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
        if (b) {
            if (std::find(item.closedObjects.begin(), item.closedObjects.end(), engine::Ref<engine::Button>(b)) ==
                item.closedObjects.end())
                item.closedObjects.push_back(b);
        }
        else
            engine::Debug::LogWarning("tutorial line " + item.localizationText + ": no button " + name + " to lock");
    }
}

// A document without a list of lines gives an empty script and an error. Otherwise each line
// stands alone: one that fails to read is reported and the others are kept.
TutorialDialoguePanel::Script TutorialDialoguePanel::ParseDialogueItems(const std::string& json,
                                                                       const std::string& origin) {
    Script script;
    std::vector<DialogueItem>& out = script.dialogueItems;
    std::string error;
    auto doc = engine::ParseJsonOf(json, origin, engine::DataKind::Asset, &error);
    if (!doc || !doc->is_object() || !doc->contains("dialogueItems") || !(*doc)["dialogueItems"].is_array()) {
        engine::Debug::LogError(origin + ": no tutorial lines" + (error.empty() ? "" : " (" + error + ")"));
        return script;
    }
    // An entry that is not a string still takes a place, so the names after it keep their
    // positions for highlightIndex.
    if (doc->contains("highlightObjects") && (*doc)["highlightObjects"].is_array())
        for (const auto& name : (*doc)["highlightObjects"])
            script.highlightObjectNames.push_back(name.is_string() ? name.get<std::string>() : std::string());
    int n = 0;
    for (const auto& e : (*doc)["dialogueItems"]) {
        // Counted from 1 and before reading, so messages give the line's place in the asset even
        // after skipped ones.
        ++n;
        try {
            DialogueItem item;
            item.localizationText = e.at("localizationText").get<std::string>();
            // An absent flag keeps the item's default.
            auto flag = [&](const char* name, bool& f) {
                if (e.contains(name)) f = e.at(name).get<bool>();
            };
            flag("isFinalWord", item.isFinalWord);
            flag("isGivingCurrency", item.isGivingCurrency);
            flag("isHighlightedTutorial", item.isHighlightedTutorial);
            flag("isHighlightObject", item.isHighlightObject);
            flag("isLeftSide", item.isLeftSide);
            flag("isCentreSide", item.isCentreSide);
            flag("isRightTopSide", item.isRightTopSide);
            flag("isCloseAnyGameobject", item.isCloseAnyGameobject);
            flag("isOpenCase", item.isOpenCase);
            if (e.contains("currency")) {
                const int c = e.at("currency").get<int>();
                // Checked before the cast, so no value outside the two currencies reaches
                // SetDialogue; the throw drops this line only.
                if (c != 0 && c != 1) throw std::out_of_range("currency " + std::to_string(c));
                item.currency = (DialogueItem::CurrencyType)c;
            }
            // A negative amount becomes 0, and SetDialogue then neither pays nor mentions it: -50
            // grants nothing.
            if (e.contains("currencyAmount")) item.currencyAmount = std::max(0, e.at("currencyAmount").get<int>());
            if (e.contains("step")) {
                const std::string name = e.at("step").get<std::string>();
                // Starts at 1 because 0 stands for no step, and stops at the first name that
                // matches.
                for (int id = 1; id <= kLastStepId && item.step == 0; ++id)
                    if (name == TutorialManager::Name((hub::TutorialID)id)) item.step = id;
                if (item.step == 0)
                    engine::Debug::LogWarning(origin + ": tutorial line " + std::to_string(n) + " names no step \"" +
                                              name + "\"; it shows at any step");
            }
            if (e.contains("closedObjects"))
                for (const auto& name : e.at("closedObjects")) item.closedObjectNames.push_back(name.get<std::string>());
            item.dialogueText = item.localizationText;
            // Added only once all fields have been read, so a half-read line never enters the
            // script.
            out.push_back(std::move(item));
        } catch (const std::exception& ex) {
            engine::Debug::LogError(origin + ": tutorial line " + std::to_string(n) + " skipped: " + ex.what());
        }
    }
    return script;
}

// An unreadable file is logged and gives an empty script. The short asset path, not the full one,
// goes to the parser as the name used in its messages.
TutorialDialoguePanel::Script TutorialDialoguePanel::LoadDialogueItems(const std::string& assetPath) {
    const std::string path = engine::Path::Combine(engine::Application::assetsPath(), assetPath);
    std::string error;
    auto text = engine::ReadDataFile(path, engine::DataKind::Asset, &error);
    if (!text) {
        engine::Debug::LogError("tutorial lines: " + error);
        return {};
    }
    return ParseDialogueItems(*text, assetPath);
}
