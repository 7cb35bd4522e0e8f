#pragma once
// The tutorial's spoken lines, one at a time, in list order across every step:
// a plain box or a side box with one UI object lifted above the rest of the
// interface, an optional grant of money or premium currency, the free case and
// the buttons a line locks. The runner and the panels it leads to show the
// next line through TutorialManager::SetTutorialDialoguePanel.
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class TutorialManager;

class TutorialDialoguePanel : public engine::MonoBehaviour {
public:
    class DialogueItem {
    public:
        enum class CurrencyType : int { Money = 0, HC = 1 };

        std::string localizationText;  // key of the line
        std::string dialogueText;      // the localised line
        bool isFinalWord = false;      // next closes the panel
        bool isGivingCurrency = false;
        CurrencyType currency = CurrencyType::Money;
        int currencyAmount = 0;
        bool isHighlightedTutorial = false;  // a side box instead of the plain box
        bool isHighlightObject = false;      // also lift the next of highlightObjects
        bool isLeftSide = false, isCentreSide = false, isRightTopSide = false;  // none: the right box
        bool isCloseAnyGameobject = false;  // at a final line, lock closedObjects
        std::vector<engine::Ref<engine::Button>> closedObjects;
        bool isOpenCase = false;  // next opens the tutorial's free bronze case
        // Data only: the scene names of closedObjects, found when the line locks them.
        std::vector<std::string> closedObjectNames;
        // The tutorial step this line is said at; a show point before it
        // leaves the line waiting. None: any step (a line read on with next).
        int step = 0;  // hub::TutorialID
    };

    // The five boxes a line can use.
    enum class Layout { Plain, Left, Centre, Right, RightTop };

    static constexpr float kNextLockSeconds = 2.0f;  // s the next button stays locked after a line
    static constexpr float kLockedAlpha = 0.2f;
    static constexpr float kLiftDelay = 0.3f;  // s before a lifted object draws above the rest
    static constexpr int kLiftOrder = 2000;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kDialogueAsset = "Resources/Tutorial/TutorialDialogue.json";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> dialoguePanel;
    engine::Ref<engine::Text> dialogueText;
    engine::Ref<engine::GameObject> leftDialoguePanel, centreDialoguePanel, rightDialoguePanel, rightTopDialoguePanel;
    engine::Ref<engine::Text> leftDialogueText, centreDialogueText, rightDialogueText, rightTopDialogueText;
    engine::Ref<engine::Text> currentDialogueText;  // the side box text in use

    std::vector<DialogueItem> dialogueItems;
    int dialogueIndex = 0;  // the next line to show
    // Lifted in order by the lines with isHighlightObject.
    std::vector<engine::Ref<engine::GameObject>> highlightObjects;
    // Data only: the scene names of highlightObjects, found when first lifted.
    std::vector<std::string> highlightObjectNames;
    int highlightIndex = 0;
    engine::Ref<engine::Canvas> tempHighlightCanvas;  // the sorting layer added to the lifted object

    engine::Ref<engine::Button> skipButton;  // the next button
    engine::Ref<engine::Image> skipButtonImage;

    void OnEnable() override;
    void Update() override;  // Enter presses next

    void SetLocalizedDialogueText();
    void SetDialogue();   // shows the line at dialogueIndex
    // A show point's call: the line at dialogueIndex, unless the tutorial has
    // not reached its step yet (then nothing shows and the line waits).
    void ShowWhenDue();
    // The line at dialogueIndex belongs to a step the tutorial has not reached.
    bool NextLineWaits() const;
    void NextDialogue();  // the next button
    void Close();
    void SetHighlightDialogue();
    void NextButtonHandling();  // unlocks the next button

    // Hands the panel and its canvas to the runner: its dialogue hooks show
    // the next line, and the tutorial's start localises the lines first.
    void AttachTo(TutorialManager* runner, engine::GameObject* canvas);

    // The box the line at `index` shows in.
    Layout LayoutOf(int index) const;
    static Layout LayoutOf(const DialogueItem& item);
    // The box object of a layout.
    const engine::Ref<engine::GameObject>& BoxOf(Layout layout) const;
    // The runner's end: every button any line locked is usable again, and a
    // lifted object goes back under the other screens.
    void OpenClosedObjects();
    // The next button is locked (a line was shown less than kNextLockSeconds ago).
    bool IsNextLocked() const;

    // The lines of the data asset (under the assets folder); a missing or bad
    // file logs and gives none, a bad entry is skipped.
    struct Script {
        std::vector<DialogueItem> dialogueItems;
        std::vector<std::string> highlightObjectNames;
    };
    static Script LoadDialogueItems(const std::string& assetPath = kDialogueAsset);
    static Script ParseDialogueItems(const std::string& json, const std::string& origin);
    // The loaded lines and highlight names, texts localised.
    void Use(Script script);

private:
    void LockNextButton();
    void FindClosedObjects(DialogueItem& item);
    void DropLift();
    engine::Coroutine UnlockLater();
    engine::Coroutine LiftLater(engine::Ref<engine::Canvas> canvas);
    std::shared_ptr<engine::RoutineState> unlock_;
    int grantedThrough_ = -1;  // the last line whose grant was paid
    bool freedCursor_ = false;  // the cursor was locked when a line showed
    engine::Ref<engine::Behaviour> heldLook_;  // the walk's mouse look, held while the cursor is free
};
