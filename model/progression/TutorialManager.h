#pragma once
// The tutorial runner: a new game's guided first day as a list of steps read
// from the "Tutorial/TutorialSteps" asset. Other subsystems report progress on
// the hub channel InteractTutorialItem, or advance it once through their own
// flag here, and read isTutorial to gate their behaviour while it runs.
// What the runner does to objects of the layers above it (the office, the
// tablet, the customers, the town car spawner) the scene hands it as hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/TutorialID.h"
#include "base/save/ISaveable.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class RoutineState;
}  // namespace engine
class TutorialDialoguePanel;

class TutorialManager : public engine::MonoBehaviour, public ISaveable {
public:
    class TutorialItem {
    public:
        using TutorialID = hub::TutorialID;
        TutorialID id = TutorialID::None;
        std::string desc;
        int totalCount = 1;
        int currentCount = 0;
        bool showCount = true;
        bool isTutorialHaveTimer = false;
        float timer = 0.0f;
        bool Done() const { return currentCount >= totalCount; }
    };

    // The step list asset: the steps in order, each with its kind by name.
    struct Steps_SO {
        std::vector<TutorialItem> tutorials;
    };
    static constexpr const char* kStepsPath = "Tutorial/TutorialSteps";
    static constexpr float kReportDelay = 10.0f;      // s, Customer and END report themselves
    static constexpr float kWakeUpSeconds = 10.0f;    // s, the wake-up scene before the first step
    static constexpr float kCustomerPatience = 60.0f; // s, a scripted customer not come by then is sent again
    static constexpr float kSkipCash = 25000.0f;

    bool isTutorial = false;
    int tutorialIndex = -1;
    std::vector<TutorialItem> tutorials;
    bool skipTutorial = false;
    int earnHcInTutorial = 0;
    bool isWorkingData = false;
    bool enteredOffice = false;
    bool enteredParkingLot = false;
    bool isRepaired = false;
    bool isTuned = false;
    bool isTraveled = false;  // the tutorial's fast-travel trip is made
    bool isOpenedShop = false;
    bool isOpenedSkill = false;
    bool isMakeExpertise = false;
    bool isBackExpertise = false;
    bool isBuyedCar = false;
    bool isEnterVINNumberExpertise = false;

    // The objective panel, its text and its rectangle (hidden by service areas).
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::Text> tutorialText;
    engine::Ref<engine::GameObject> tutorialPanelRect;
    engine::Ref<engine::GameObject> tutorialDialogueCanvas;
    // The spoken lines; SetTutorialDialoguePanel shows the next one.
    engine::Ref<TutorialDialoguePanel> tutorialDialoguePanel;
    engine::Ref<engine::GameObject> tutorialSkipLoadingPanel;
    engine::Ref<engine::GameObject> tutorialWakeUp;
    engine::Ref<engine::Transform> officePlayerSpawnPoint, bedPos, officePos, busStationPos, repairPos, tuningPos,
        computerPos;
    std::vector<engine::Ref<engine::GameObject>> tutColliders, fastTravelColliders, buyCarColliders;
    engine::Ref<engine::GameObject> doorCollider, computer;
    engine::Ref<engine::GameObject> shopBtn, shopBtnParent, tutorialCaseButton, skillBtn, dontSellButton, bargainBtn,
        buyBtn, buyWithHcBtn;
    engine::Ref<engine::GameObject> blackMarketMan, homeless;
    std::vector<engine::Ref<engine::GameObject>> tutorialGamePanelElements;
    engine::Ref<engine::GameObject> tutorialParkingLot, busStationHighlight, tutorialRoutingArrows;
    engine::Ref<engine::GameObject> trafficHolder;
    engine::Ref<engine::Transform> tutorialCarSpawnPoint;

    // What the scene does for the runner in the layers above it.
    struct Hooks {
        std::function<int()> trashCount;                     // trash piles under the office's restore objects
        std::function<void(bool)> showRestoreObjects;        // the office's trash piles
        std::function<void(bool)> tabletTutorialMode;        // the sale-post page's tutorial flag
        std::function<engine::GameObject*(engine::Transform*)> spawnTutorialCar;  // the prepared car, damage 25
        std::function<bool()> spawnScriptedCustomer;         // for the office's first car on sale; false: none
        // The tutorial's car (or the office's first) put on sale at the
        // tutorial's price when no car is on sale; false: none is or can be.
        std::function<bool()> postCarForSale;
        std::function<void()> leaveComputer;
        std::function<void()> leaveCar;                      // the player steps out of his car
        std::function<bool()> playerInCar;
        std::function<void()> sellFirstCar;                  // the office drops its first car (skip)
        std::function<void()> openTownSpawner;
        std::function<void(bool)> closedSkillsOpenable;      // the three skills the tutorial closes
        std::function<void()> openShopAtCases;
        std::function<void()> closeShop;
        std::function<void()> dialogueLine;                  // the next dialogue line (until the panel is in)
        std::function<void()> dialogueStart;                 // the dialogue canvas localised, its first line shown
        std::function<void()> goToMainMenu;                  // save, wait for it, the main menu
        std::function<void()> handTablet;                    // the sale step's tablet, for a player without one
        std::function<bool()> lineUp;                        // a dialogue line waits for its next button
    } hooks;

    // Seconds the wake-up and the scripted reports wait (tests shorten them).
    float wakeUpSeconds = kWakeUpSeconds;
    float reportDelay = kReportDelay;
    float customerPatience = kCustomerPatience;

    // The hub's getter and report channel are the runner's from its creation;
    // the layers below reach it only through them.
    void Awake() override { EventManager::TutorialManager.Set(this, [this] { return this; }); }
    void OnEnable() override {
        EventManager::TutorialManager.Set(this, [this] { return this; });
        EventManager::InteractTutorialItem.Add(this, &TutorialManager::InteractTutorialItem);
        if (!isTutorial) HideBlockers();
    }
    void OnDisable() override {
        EventManager::TutorialManager.Clear(this);
        EventManager::InteractTutorialItem.Remove(this, &TutorialManager::InteractTutorialItem);
    }
    void OnDestroy() override;
    void Update() override;

    // ISaveable
    std::string DataID() const override { return "Tutorial"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    void InteractTutorialItem(hub::TutorialID id);
    // The next step, with its sound.
    virtual void NextTutorial();

    // The direct advances other subsystems make when the player does what a
    // step waits for. Each moves the tutorial on only from that step, or from
    // the timed steps that lead straight into it (it then runs through them);
    // on any other step it moves nothing and its once-flag stays unused.
    enum class Advance {
        EnteredOffice,    // a car into the office area
        ParkedInTheSpot,  // the tutorial's car in the marked parking spot
        Traveled,         // the first bus trip
        CarBooked,        // the buy panel booked the purchase
        InspectionPaid,   // the paid inspection request
        InspectionShown,  // the inspection report on screen
        InspectionLeft,   // back from the report
        ShopOpened,       // the first try to open the shop
        SkillLearned,     // the first skill learned
        Repaired,         // a finished repair, with cash or coins
        Tuned,            // a tuning bought
        SalePosted,       // a sale post added on the tablet
        CaseRewardTaken,  // a case's prize taken
    };
    // The step an advance is for.
    static hub::TutorialID StepOf(Advance advance);
    // True when the advance moved the tutorial on. Virtual, as NextTutorial:
    // the layers below the tutorial call it through the hub's pointer.
    virtual bool TryAdvance(Advance advance);
    // The objective line: hidden at once; shown only while the tutorial runs
    // and no dialogue line is up (the line's panel shows it when it closes).
    void SetObjectiveShown(bool shown);
    virtual bool DialogueLineUp() const;
    // The dialogue of the current step.
    virtual void SetTutorialDialoguePanel();
    // A new game's tutorial: set up, then started after the first day is on.
    virtual void InitTutorial();
    virtual void StartNewGameTut();
    void StartTutorial();
    // The developer panel's shortcut: the tutorial ends here and now.
    virtual void DoneTutorialsForDevPanel() { DoneTutorials(); }
    void DoneTutorials();
    void SkipTutorial();
    void LoadSceneAfterSaving();
    void UpdateText();
    void UpdateTutorialPanel();
    engine::GameObject* GetTutorialPanelRect() const { return tutorialPanelRect.get(); }

    const TutorialItem* Current() const;
    // The objective text as shown for a step.
    static std::string ObjectiveText(const TutorialItem& item);
    static std::string DescKey(hub::TutorialID id);
    static const char* Name(hub::TutorialID id);
    engine::GameObject* tutorialCar() const { return tutorialCar_.get(); }

private:
    void HideBlockers();
    void SetupStep();
    void RunSetup(hub::TutorialID id);
    void Waypoint(engine::Transform* at, int kind);
    void StartTimer(int index, float seconds, bool report);
    void LoadSteps();
    bool stepsLoaded_ = false;
    bool listening_ = false;
    bool wakeUpStarted_ = false;
    float customerWait_ = 0.0f;
    int setups_ = 0;  // step set-ups run so far
    engine::Ref<engine::GameObject> tutorialCar_;
    std::vector<std::shared_ptr<engine::RoutineState>> timers_;
};

// The tutorial is running; false while no runner is up.
inline bool TutorialRunning() {
    if (!EventManager::TutorialManager.IsSet()) return false;
    const TutorialManager* t = EventManager::TutorialManager();
    return t && t->isTutorial;
}

void from_json(const engine::Json& j, TutorialManager::TutorialItem& v);
void from_json(const engine::Json& j, TutorialManager::Steps_SO& v);

// The tutorial parking area's trigger: a car parked in it advances the runner once.
class TutorialCarParklot : public engine::MonoBehaviour {
public:
    engine::Ref<TutorialManager> tutorialManager;
    void OnTriggerEnter(engine::Collider* other) override;
};
