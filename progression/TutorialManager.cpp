#include "model/progression/TutorialManager.h"

#include <algorithm>
#include <cctype>

#include "base/bases/SingletonBehaviour.h"
#include "base/helpers/HVFormat.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "progression/SkillManager.h"
#include "progression/TutorialDialoguePanel.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "ui/panels/WaypointManager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/UiKit.h"

using engine::Debug;
using ID = hub::TutorialID;

namespace {

struct NamedStep {
    ID id;
    const char* name;
};
constexpr NamedStep kNames[] = {
    {ID::None, "None"},
    {ID::CollectTrash, "CollectTrash"},
    {ID::UpdateSign, "UpdateSign"},
    {ID::TravelTo, "TravelTo"},
    {ID::TraveledToNeighborhood, "TraveledToNeighborhood"},
    {ID::BuyCar, "BuyCar"},
    {ID::ToSell, "ToSell"},
    {ID::OpenOffice, "OpenOffice"},
    {ID::Customer, "Customer"},
    {ID::OnSell, "OnSell"},
    {ID::Sleep, "Sleep"},
    {ID::END, "END"},
    {ID::AllTrashCollected, "AllTrashCollected"},
    {ID::GoNeighborhoodWithFastTravel, "GoNeighborhoodWithFastTravel"},
    {ID::CarBuyed, "CarBuyed"},
    {ID::NiceDrive, "NiceDrive"},
    {ID::CarRepair, "CarRepair"},
    {ID::DoneRepair, "DoneRepair"},
    {ID::ModifyCar, "ModifyCar"},
    {ID::AfterModifyCar, "AfterModifyCar"},
    {ID::ParkToOffice, "ParkToOffice"},
    {ID::ParkedToTheOffice, "ParkedToTheOffice"},
    {ID::PutOnSale, "PutOnSale"},
    {ID::SaleCompleted, "SaleCompleted"},
    {ID::EarnCase, "EarnCase"},
    {ID::OnEarnCase, "OnEarnCase"},
    {ID::WonReward, "WonReward"},
    {ID::SkillTreeIntroduction, "SkillTreeIntroduction"},
    {ID::OpenSkillTreeMenu, "OpenSkillTreeMenu"},
    {ID::FocusOnExpertise, "FocusOnExpertise"},
    {ID::Expertise, "Expertise"},
    {ID::EnterVINNumber, "EnterVINNumber"},
    {ID::ExpertiseEnd, "ExpertiseEnd"},
    {ID::CarBuyDamagePanelShow, "CarBuyDamagePanelShow"},
    {ID::CarBuyPricePanelShow, "CarBuyPricePanelShow"},
};

// Which step each direct advance is for, and the flag that makes it once.
struct AdvanceRule {
    TutorialManager::Advance advance;
    ID step;
    bool TutorialManager::*flag;  // null: every time the step is current
    const char* name;
};
using A = TutorialManager::Advance;
constexpr AdvanceRule kAdvances[] = {
    {A::EnteredOffice, ID::NiceDrive, &TutorialManager::enteredOffice, "entering the office"},
    {A::ParkedInTheSpot, ID::ParkToOffice, &TutorialManager::enteredParkingLot, "the marked spot"},
    {A::Traveled, ID::TraveledToNeighborhood, &TutorialManager::isTraveled, "the first trip"},
    {A::CarBooked, ID::CarBuyPricePanelShow, &TutorialManager::isBuyedCar, "the purchase"},
    {A::InspectionPaid, ID::BuyCar, &TutorialManager::isEnterVINNumberExpertise, "the inspection request"},
    {A::InspectionShown, ID::Expertise, &TutorialManager::isMakeExpertise, "the inspection report"},
    {A::InspectionLeft, ID::EnterVINNumber, &TutorialManager::isBackExpertise, "leaving the report"},
    {A::ShopOpened, ID::EarnCase, &TutorialManager::isOpenedShop, "opening the shop"},
    {A::SkillLearned, ID::OpenSkillTreeMenu, &TutorialManager::isOpenedSkill, "the first skill"},
    {A::Repaired, ID::CarRepair, nullptr, "the repair"},
    {A::Tuned, ID::ModifyCar, nullptr, "the tuning"},
    {A::SalePosted, ID::PutOnSale, nullptr, "the sale post"},
    {A::CaseRewardTaken, ID::OnEarnCase, nullptr, "the case's prize"},
};

const AdvanceRule* RuleOf(TutorialManager::Advance a) {
    for (const auto& r : kAdvances)
        if (r.advance == a) return &r;
    return nullptr;
}

// A step that ends by its timer alone, with no action of the player's that
// it waits for: an action meant for the step after it may come during it.
bool LeadsIn(const TutorialManager::TutorialItem& item) {
    if (!item.isTutorialHaveTimer) return false;
    for (const auto& r : kAdvances)
        if (r.step == item.id) return false;
    return true;
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
    for (const auto& go : list) uikit::Show(go, on);
}

}  // namespace

const char* TutorialManager::Name(ID id) {
    for (const auto& n : kNames)
        if (n.id == id) return n.name;
    return "None";
}

std::string TutorialManager::DescKey(ID id) {
    std::string key = std::string("tut_desc_") + Name(id);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return key;
}

void from_json(const engine::Json& j, TutorialManager::TutorialItem& v) {
    const std::string name = j.at("id").get<std::string>();
    bool known = false;
    for (const auto& n : kNames)
        if (name == n.name) v.id = n.id, known = true;
    if (!known) throw std::runtime_error("unknown tutorial step \"" + name + "\"");
    v.totalCount = std::max(1, j.value("totalCount", 1));
    v.showCount = j.value("showCount", true);
    v.timer = std::max(0.0f, j.value("timer", 0.0f));
    v.isTutorialHaveTimer = v.timer > 0.0f;
}

void from_json(const engine::Json& j, TutorialManager::Steps_SO& v) {
    v.tutorials = j.at("tutorials").get<std::vector<TutorialManager::TutorialItem>>();
}

void TutorialManager::LoadSteps() {
    if (stepsLoaded_) return;
    stepsLoaded_ = true;
    if (!tutorials.empty()) return;  // set by the scene or a test
    if (auto steps = engine::Resources::Load<Steps_SO>(kStepsPath))
        tutorials = steps->tutorials;
    else
        Debug::LogWarning("The tutorial's steps could not be read; a new game starts without the tutorial");
}

void TutorialManager::HideBlockers() { ShowAll(tutColliders, false); }

void TutorialManager::OnDestroy() {
    if (listening_) engine::Localization::OnLanguageChanged.Remove(this, &TutorialManager::UpdateText);
    listening_ = false;
}

const TutorialManager::TutorialItem* TutorialManager::Current() const {
    if (tutorialIndex < 0 || tutorialIndex >= (int)tutorials.size()) return nullptr;
    return &tutorials[(size_t)tutorialIndex];
}

std::string TutorialManager::ObjectiveText(const TutorialItem& item) {
    std::string text = item.desc;
    if (item.showCount)
        text += HVHelper::Bold(HVHelper::Color(
            " (" + std::to_string(item.currentCount) + "/" + std::to_string(item.totalCount) + ")", "orange"));
    return text;
}

void TutorialManager::UpdateTutorialPanel() {
    if (!isTutorial || tutorialIndex == -1) return;
    const TutorialItem* item = Current();
    if (!item) return;
    if (tutorialText) tutorialText->text = ObjectiveText(*item);
}

void TutorialManager::UpdateText() {
    for (auto& t : tutorials) t.desc = engine::Localization::Get(DescKey(t.id));
    if (tutorialDialoguePanel) tutorialDialoguePanel->SetLocalizedDialogueText();
    UpdateTutorialPanel();
}

void TutorialManager::SetTutorialDialoguePanel() {
    if (hooks.dialogueLine) hooks.dialogueLine();
}

void TutorialManager::NextTutorial() {
    tutorialIndex += 1;
    customerWait_ = 0.0f;
    if (tutorialIndex >= (int)tutorials.size()) {
        DoneTutorials();
        return;
    }
    SetupStep();
}

ID TutorialManager::StepOf(Advance advance) {
    const AdvanceRule* rule = RuleOf(advance);
    return rule ? rule->step : ID::None;
}

bool TutorialManager::TryAdvance(Advance advance) {
    const AdvanceRule* rule = RuleOf(advance);
    if (!isTutorial || !rule) return false;
    if (rule->flag && this->*rule->flag) return false;
    // A runner without a step list has no step to hold the advance to.
    if (tutorials.empty()) {
        if (rule->flag) this->*rule->flag = true;
        NextTutorial();
        return true;
    }
    const TutorialItem* now = Current();
    if (!now) return false;
    int at = -1;
    for (int i = tutorialIndex; i < (int)tutorials.size(); ++i) {
        if (tutorials[(size_t)i].id == rule->step) {
            at = i;
            break;
        }
        if (!LeadsIn(tutorials[(size_t)i])) break;
    }
    if (at < 0) {
        Debug::Log(std::string("Tutorial: ") + rule->name + " at " + Name(now->id) + " moves nothing on");
        return false;
    }
    if (rule->flag) this->*rule->flag = true;
    Debug::Log(std::string("Tutorial: ") + rule->name + " moves " + Name(now->id) + " on");
    // Through the timed steps before it, each set up in turn, and past its own.
    for (int n = at - tutorialIndex + 1; n > 0 && isTutorial; --n) NextTutorial();
    return true;
}

bool TutorialManager::DialogueLineUp() const {
    return tutorialDialoguePanel && tutorialDialoguePanel->gameObject()->activeInHierarchy();
}

void TutorialManager::SetObjectiveShown(bool shown) {
    if (!tutorialPanel) return;
    if (!shown) {
        tutorialPanel->SetActive(false);
        return;
    }
    // Under a line the objective waits: the line's close shows it.
    if (isTutorial && !DialogueLineUp()) tutorialPanel->SetActive(true);
}

void TutorialManager::InteractTutorialItem(ID id) {
    if (!isTutorial) return;
    TutorialItem* item = tutorialIndex >= 0 && tutorialIndex < (int)tutorials.size() ? &tutorials[(size_t)tutorialIndex]
                                                                                     : nullptr;
    if (!item) return;
    if (id != item->id) {
        // A car posted again while its customer is awaited: count that step
        // again, and its set-up sends a new customer.
        if (item->id != ID::OnSell || tutorialIndex == 0) return;
        tutorialIndex -= 1;
        item = &tutorials[(size_t)tutorialIndex];
        item->currentCount = std::max(0, item->currentCount - 1);
    }
    item->currentCount += 1;
    if (item->currentCount < item->totalCount)
        UpdateTutorialPanel();
    else
        NextTutorial();
}

void TutorialManager::StartTimer(int index, float seconds, bool report) {
    auto routine = [](TutorialManager* self, int at, float wait, bool asReport) -> engine::Coroutine {
        co_await engine::WaitForSeconds(wait);
        // A timer ends only its own step: one an action already ended keeps
        // the step after it on screen.
        if (!self->isTutorial || self->tutorialIndex != at) co_return;
        if (asReport)
            self->InteractTutorialItem(self->tutorials[(size_t)at].id);
        else
            self->NextTutorial();
    };
    timers_.push_back(StartCoroutine(routine(this, index, seconds, report)));
}

void TutorialManager::Waypoint(engine::Transform* at, int kind) {
    // The scene's guide places the marker over the target; only showing the
    // panel would leave the marker where it was built, in the screen's corner.
    if (auto* guide = engine::FindObjectOfType<WaypointManager>()) {
        if (at)
            guide->SetTarget(at, (hub::WaypointID)kind);
        else
            guide->CloseTarget();
        return;
    }
    if (!EventManager::UIEvents.OpenWaypointPanel.IsSet()) return;
    EventManager::UIEvents.OpenWaypointPanel.Invoke(at, at ? (hub::WaypointID)kind : hub::WaypointID::None);
}

void TutorialManager::SetupStep() {
    if (skipTutorial) return;
    ++setups_;
    TutorialItem& item = tutorials[(size_t)tutorialIndex];
    if (item.isTutorialHaveTimer) {
        UpdateTutorialPanel();
        StartTimer(tutorialIndex, item.timer, false);
    }
    Waypoint(nullptr, 0);
    // Every step's objective is on screen once no line covers it; the clean
    // yard's pause hides it.
    SetObjectiveShown(true);
    GameAnalyticsEventManager::OnTutorialStep(Name(item.id));
    Debug::Log("Tutorial step " + std::to_string(tutorialIndex) + ": " + Name(item.id));
    RunSetup(item.id);
    UpdateTutorialPanel();
}

void TutorialManager::RunSetup(ID id) {
    const int dealer = (int)hub::WaypointID::CarDealerShip;
    auto& time = EventManager::TimeEvents;
    switch (id) {
        case ID::CollectTrash: {
            const int piles = hooks.trashCount ? hooks.trashCount() : 0;
            tutorials[(size_t)tutorialIndex].totalCount = std::max(1, piles);
            if (time.SetTime.IsSet()) time.SetTime.Invoke(7.0f);
            if (time.LockTime.IsSet()) time.LockTime.Invoke(true);
            break;
        }
        case ID::TraveledToNeighborhood:
        case ID::EnterVINNumber:
        case ID::ExpertiseEnd:
            SetTutorialDialoguePanel();
            break;
        case ID::AllTrashCollected:
            SetObjectiveShown(false);
            SetTutorialDialoguePanel();
            break;
        case ID::BuyCar:
            uikit::Show(busStationHighlight, false);
            ShowAll(buyCarColliders, true);
            uikit::Show(skillBtn, false);
            if (hooks.spawnTutorialCar) tutorialCar_ = hooks.spawnTutorialCar(tutorialCarSpawnPoint.get());
            SetTutorialDialoguePanel();
            uikit::Show(buyWithHcBtn, false);
            uikit::Show(buyBtn, false);
            uikit::Show(bargainBtn, false);
            break;
        case ID::Customer:
            if (hooks.leaveComputer) hooks.leaveComputer();
            // A player whose post went unmade (its step timed out) still
            // meets the buyer: the car goes on sale for him.
            if (hooks.postCarForSale && !hooks.postCarForSale())
                Debug::LogWarning("Tutorial: no car can be put on sale for the buyer");
            StartTimer(tutorialIndex, reportDelay, true);
            break;
        case ID::OnSell:
            if (hooks.spawnScriptedCustomer && !hooks.spawnScriptedCustomer())
                Debug::LogWarning("Tutorial: no car on sale for the scripted customer yet");
            SetTutorialDialoguePanel();
            if (hooks.leaveComputer) hooks.leaveComputer();
            if (computer) computer->SetActive(false);
            break;
        case ID::Sleep:
            if (hooks.tabletTutorialMode) hooks.tabletTutorialMode(false);
            uikit::Show(dontSellButton, true);
            if (time.SetTime.IsSet()) time.SetTime.Invoke(20.0f);
            if (time.LockTime.IsSet()) time.LockTime.Invoke(false);
            Waypoint(bedPos.get(), (int)hub::WaypointID::Bed);
            break;
        case ID::END:
            uikit::Show(blackMarketMan, true);
            StartTimer(tutorialIndex, reportDelay, true);
            break;
        case ID::GoNeighborhoodWithFastTravel:
            uikit::Show(busStationHighlight, true);
            ShowAll(tutColliders, false);
            ShowAll(fastTravelColliders, true);
            Waypoint(busStationPos.get(), dealer);
            break;
        case ID::CarBuyed:
            ShowAll(buyCarColliders, false);
            ShowAll(fastTravelColliders, false);
            uikit::Show(dontSellButton, false);
            Waypoint(officePos.get(), dealer);
            SetTutorialDialoguePanel();
            uikit::Show(tutorialRoutingArrows, true);
            break;
        case ID::NiceDrive:
            SetTutorialDialoguePanel();
            uikit::Show(tutorialRoutingArrows, false);
            break;
        case ID::CarRepair:
            ShowAll(fastTravelColliders, true);
            Waypoint(repairPos.get(), dealer);
            SetTutorialDialoguePanel();
            break;
        case ID::DoneRepair:
        case ID::AfterModifyCar:
            earnHcInTutorial = 0;
            break;
        case ID::ModifyCar:
            Waypoint(tuningPos.get(), dealer);
            SetTutorialDialoguePanel();
            break;
        case ID::ParkToOffice:
            Waypoint(officePos.get(), dealer);
            uikit::Show(tutorialParkingLot, true);
            SetTutorialDialoguePanel();
            break;
        case ID::ParkedToTheOffice:
            uikit::Show(tutorialParkingLot, false);
            if (hooks.leaveCar) hooks.leaveCar();
            SetTutorialDialoguePanel();
            break;
        case ID::PutOnSale:
            // The sale is posted from the tablet: a new player has none yet.
            if (hooks.handTablet) hooks.handTablet();
            uikit::Show(doorCollider, true);
            Waypoint(computerPos.get(), dealer);
            ShowAll(tutColliders, true);
            uikit::Show(computer, true);
            break;
        case ID::EarnCase:
            SetTutorialDialoguePanel();
            uikit::Show(shopBtnParent, true);
            uikit::Show(shopBtn, true);
            break;
        case ID::OnEarnCase:
            SetTutorialDialoguePanel();
            if (hooks.openShopAtCases) hooks.openShopAtCases();
            if (EventManager::UIEvents.OnScrollToSection.IsSet()) EventManager::UIEvents.OnScrollToSection.Invoke(3);
            break;
        case ID::SkillTreeIntroduction:
            uikit::Show(skillBtn, true);
            // The first morning earns too little experience for a level: the
            // skill the next step asks for is paid with a point given here.
            if (SkillManager* skills =
                    EventManager::SkillEvents.SkillManager.IsSet() ? EventManager::SkillEvents.SkillManager() : nullptr;
                skills && skills->skillPoint < 1)
                skills->AddSkillPoint(1 - skills->skillPoint);
            break;
        case ID::OpenSkillTreeMenu:
            SetTutorialDialoguePanel();
            if (hooks.closedSkillsOpenable) hooks.closedSkillsOpenable(false);
            break;
        case ID::Expertise:
            uikit::Show(buyBtn, true);
            SetTutorialDialoguePanel();
            break;
        default:
            break;
    }
}

void TutorialManager::Update() {
    if (!isTutorial) return;
    const TutorialItem* item = Current();
    if (!item) return;
    // The prepared car waits to be bought; one that went away (towed, thrown
    // off the map) comes again, or the step could never end.
    if (item->id == ID::BuyCar && hooks.spawnTutorialCar && !tutorialCar_) {
        Debug::LogWarning("Tutorial: the prepared car is gone; it is placed again");
        tutorialCar_ = hooks.spawnTutorialCar(tutorialCarSpawnPoint.get());
    }
    // A scripted customer who does not come (lost on the way) is sent again
    // after a while. With no car on sale one is put on sale, and the posted
    // car's report sets the step up again with its customer; with no car to
    // sell at all the sale is given up and the day goes on.
    if (item->id == ID::OnSell && hooks.spawnScriptedCustomer) {
        customerWait_ += engine::Time::deltaTime;
        if (customerWait_ >= customerPatience) {
            customerWait_ = 0.0f;
            if (hooks.spawnScriptedCustomer()) {
                Debug::LogWarning("Tutorial: the customer did not come; another is sent");
            } else if (hooks.postCarForSale) {
                const int before = setups_;
                if (hooks.postCarForSale()) {
                    Debug::LogWarning("Tutorial: no car was on sale for the customer; one is put on sale");
                    // Posted without its report: the customer is sent from here.
                    if (setups_ == before) hooks.spawnScriptedCustomer();
                } else {
                    Debug::LogWarning("Tutorial: no car can be put on sale; the sale is left out");
                    NextTutorial();
                }
            }
        }
    }
}

void TutorialManager::InitTutorial() {
    // A game saved during its tutorial (or with the tutorial done) loads as a
    // continued game: nothing of the new game's set-up is run on it.
    if (skipTutorial || !isTutorial) return;
    LoadSteps();
    if (tutorials.empty()) {
        isTutorial = false;
        return;
    }
    ShowAll(tutorialGamePanelElements, false);
    if (hooks.tabletTutorialMode) hooks.tabletTutorialMode(true);
    uikit::Show(doorCollider, false);
    uikit::Show(computer, false);
    uikit::Show(homeless, false);
    uikit::Show(blackMarketMan, false);
    if (!trafficHolder)
        if (engine::GameObject* t = engine::GameObject::Find("TrafficHolder")) trafficHolder = t;
    uikit::Show(trafficHolder, false);
    ShowAll(tutColliders, true);
    if (hooks.showRestoreObjects) hooks.showRestoreObjects(true);
    if (!tutorialCarSpawnPoint)
        if (engine::GameObject* s = engine::GameObject::FindWithTag("TutorialCarSpawn")) tutorialCarSpawnPoint = s->transform();
    CashManager::SetCash(0.0f, false);
    uikit::Show(tutorialCaseButton, true);
    GameAnalyticsEventManager::OnTutorialStart();
    if (auto* ads = MaxAdManager::Instance()) ads->StopInterstitialAdsCountdown();
}

void TutorialManager::StartNewGameTut() {
    if (skipTutorial || !isTutorial || wakeUpStarted_) {
        // No tutorial to run: the controls go to the player at once.
        if (!isTutorial && EventManager::EnableInput.IsSet()) EventManager::EnableInput.Invoke(hub::InputType::Player);
        return;
    }
    wakeUpStarted_ = true;
    uikit::Show(tutorialWakeUp, true);
    auto wake = [](TutorialManager* self) -> engine::Coroutine {
        co_await engine::WaitForSeconds(self->wakeUpSeconds);
        self->StartTutorial();
    };
    StartCoroutine(wake(this));
}

void TutorialManager::StartTutorial() {
    if (!isTutorial || tutorialIndex != -1) return;
    uikit::Show(tutorialDialogueCanvas, true);
    if (hooks.dialogueStart) hooks.dialogueStart();
    uikit::Show(tutorialWakeUp, false);
    if (EventManager::EnableInput.IsSet()) EventManager::EnableInput.Invoke(hub::InputType::Player);
    // The first line is up: the objective shows when it is read.
    SetObjectiveShown(true);
    UpdateText();
    NextTutorial();
}

void TutorialManager::DoneTutorials() {
    const bool wasRunning = isTutorial;
    isTutorial = false;
    if (tutorialDialoguePanel) tutorialDialoguePanel->OpenClosedObjects();
    if (hooks.closeShop) hooks.closeShop();
    if (hooks.tabletTutorialMode) hooks.tabletTutorialMode(false);
    uikit::Show(dontSellButton, true);
    auto& time = EventManager::TimeEvents;
    if (time.SetTime.IsSet()) time.SetTime.Invoke(9.0f);
    if (time.LockTime.IsSet()) time.LockTime.Invoke(false);
    ShowAll(tutorialGamePanelElements, true);
    if (hooks.showRestoreObjects) hooks.showRestoreObjects(false);
    uikit::Show(computer, true);
    uikit::Show(doorCollider, true);
    uikit::Show(tutorialPanel, false);
    ShowAll(tutColliders, false);
    uikit::Show(homeless, true);
    ShowAll(fastTravelColliders, false);
    ShowAll(buyCarColliders, false);
    uikit::Show(trafficHolder, true);
    uikit::Show(tutorialCaseButton, false);
    uikit::Show(tutorialParkingLot, false);
    uikit::Show(tutorialRoutingArrows, false);
    uikit::Show(shopBtnParent, true);
    uikit::Show(shopBtn, true);
    uikit::Show(skillBtn, true);
    uikit::Show(buyBtn, true);
    uikit::Show(bargainBtn, true);
    uikit::Show(buyWithHcBtn, true);
    Waypoint(nullptr, 0);
    if (hooks.openTownSpawner) hooks.openTownSpawner();
    if (hooks.closedSkillsOpenable) hooks.closedSkillsOpenable(true);
    for (auto& t : timers_)
        if (t) StopCoroutine(t);
    timers_.clear();
    if (!wasRunning) return;
    GameAnalyticsEventManager::OnTutorialEnd();
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
    Debug::Log("tutorial end");
    attribution::SendTutorialDone();
    if (auto* ads = MaxAdManager::Instance()) ads->StartInterstitialAdsCountdown();
}

void TutorialManager::SkipTutorial() {
    uikit::Show(tutorialSkipLoadingPanel, true);
    if (hooks.playerInCar && hooks.playerInCar() && hooks.leaveCar) hooks.leaveCar();
    if (officePlayerSpawnPoint)
        if (engine::GameObject* player = EventManager::PlayerEvents.Player.get())
            player->transform()->SetPositionAndRotation(officePlayerSpawnPoint->position(),
                                                        officePlayerSpawnPoint->rotation());
    GameAnalyticsEventManager::OnTutorialSkip();
    CashManager::SetCash(kSkipCash, false);
    uikit::Show(tutorialDialogueCanvas, false);
    if (earnHcInTutorial > 0 && CashManager::CheckHVCoin(earnHcInTutorial)) CashManager::AddHVCoin(-earnHcInTutorial);
    earnHcInTutorial = 0;
    attribution::SendTutorialDone();
    isTutorial = false;
    for (auto& t : timers_)
        if (t) StopCoroutine(t);
    timers_.clear();
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
    if (hooks.sellFirstCar) hooks.sellFirstCar();
    LoadSceneAfterSaving();
}

void TutorialManager::LoadSceneAfterSaving() {
    if (hooks.goToMainMenu) {
        hooks.goToMainMenu();
        return;
    }
    auto routine = []() -> engine::Coroutine {
        GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
        if (saver && !saver->isSaving) saver->SaveGame();
        for (int f = 0; f < 600; ++f) {
            saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
            if (saver && !saver->isSaving) break;
            co_await engine::NextFrame();
        }
        if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene((int)HVScenes::MainMenu);
    };
    StartCoroutine(routine());
}

void TutorialManager::Save(GameData& gameData) {
    isWorkingData = true;
    Debug::Log("saving tut");
    gameData.isTutorialDone = 1;
    Debug::Log("saving tut is done");
    isWorkingData = false;
}

void TutorialManager::Load(GameData& gameData) {
    isWorkingData = true;
    Debug::Log("loading tutorial");
    if (gameData.isTutorialDone != 0) {
        isTutorial = false;
    } else {
        // A record from before the tutorial-done flag is a continued game all the same.
        isTutorial = !skipTutorial && gameData.firstLogin == 0;
        if (isTutorial && !listening_) {
            engine::Localization::OnLanguageChanged.Add(this, &TutorialManager::UpdateText);
            listening_ = true;
        }
    }
    if (isTutorial) LoadSteps();
    if (!isTutorial) {
        ShowAll(tutColliders, false);
        // Started once: a countdown already running keeps its time.
        if (auto* ads = MaxAdManager::Instance(); ads && !ads->CountdownRunning()) ads->StartInterstitialAdsCountdown();
    }
    isWorkingData = false;
}

void TutorialCarParklot::OnTriggerEnter(engine::Collider* other) {
    TutorialManager* tm = tutorialManager.get();
    if (!tm || !other || tm->enteredParkingLot) return;
    // Cars are known by their tag or their physics layer.
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag("Car") && go->layer != GameLayers::Car) return;
    // The office's own cars and its drop-offs stand in the yard too: once the
    // tutorial has placed its car, only that one is the car to park.
    if (engine::GameObject* ours = tm->tutorialCar()) {
        bool mine = false;
        for (engine::Transform* t = go->transform(); t && !mine; t = t->parent()) mine = t->gameObject() == ours;
        if (!mine) return;
    }
    // Only the parking step moves on here: a car left in the spot earlier
    // must not pass a later step unseen.
    tm->TryAdvance(TutorialManager::Advance::ParkedInTheSpot);
}
