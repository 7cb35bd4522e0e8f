#pragma once
// The tutorial runner as the layers below progression read it: its flags and
// the two load steps the game saver starts. The steps are virtual so that the
// saver reaches the runner through the hub getter without linking to it.
#include "core/hub/TutorialID.h"
#include "engine/core/Object.h"

class TutorialDialoguePanel;

class TutorialManager : public engine::Behaviour {
public:
    class TutorialItem {
    public:
        using TutorialID = hub::TutorialID;
    };

    bool isTutorial = false;
    bool isOpenedShop = false;
    // Steps the services set.
    bool enteredOffice = false;
    bool isRepaired = false;
    bool isTuned = false;
    bool isTraveled = false;  // the tutorial's fast-travel trip is made
    // The tutorial's hint panel.
    engine::Ref<engine::GameObject> tutorialPanelRect;
    // The objective panel, hidden while a dialogue line shows.
    engine::Ref<engine::GameObject> tutorialPanel;
    // The spoken lines; SetTutorialDialoguePanel shows the next one.
    engine::Ref<TutorialDialoguePanel> tutorialDialoguePanel;
    int earnHcInTutorial = 0;  // premium currency the lines granted

    // The next step, with its sound.
    virtual void NextTutorial() {}
    // The dialogue of the current step.
    virtual void SetTutorialDialoguePanel() {}

    // A new game's tutorial: set up, then started after the first day is on.
    virtual void InitTutorial() {}
    virtual void StartNewGameTut() {}
    // The developer panel's shortcut: the tutorial ends here and now.
    virtual void DoneTutorialsForDevPanel() { isTutorial = false; }
};
