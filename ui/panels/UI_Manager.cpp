/*
 * Keeps one current panel and derives the cursor, input mode and HUD visibility from it. Hub
 * events arrive at OpenPanel or ClosePanel, which change currentBasePanel and then call
 * SetMainState; a changed state ends in UpdatePanel, where the panel's settings are applied.
 * Pausing is tracked apart in mainState, so the panel underneath stays current and can be
 * restored. Start must fill the registry before panels can be opened by id, and OnDisable has to
 * undo every subscription made in OnEnable.
 */
#include "ui/panels/UI_Manager.h"

#include <string>

#include "base/hub/HubAds.h"
#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/ICar.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/tax/TaxManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "engine/ui/UITweens.h"
#include "model/progression/TutorialManager.h"
#include "ui/input/InputReader.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/AudioVolume.h"
#include "ui/panels/PausePanel.h"

using engine::Debug;
using PanelID = BaseUIPanel::PanelID;

namespace {
UIEvents& Hub() {
    return EventManager::UIEvents;
}

constexpr float kFadeSeconds = 0.2f;

// Shows a canvas group's object and fades it in from transparent.
void FadeUp(engine::CanvasGroup* group) {
    // Starting from alpha 0 on each call makes the fade run again even if the group was left
    // opaque.
    if (!group) return;
    group->gameObject()->SetActive(true);
    group->alpha = 0.0f;
    engine::UITweens::Fade(group, 1.0f, kFadeSeconds);
}

// Missing save data counts as not bought, so the offer stays available until a purchase can be
// read.
bool RemoveAdBought() {
    auto data = GameDataHandler::GetGameData();
    return data && data->userProgressData && data->userProgressData->removeAd != 0;
}

bool ClubMember() {
    auto data = GameDataHandler::GetGameData();
    return data && data->gameManagerSave && data->gameManagerSave->crestClubMember;
}

// Returns the manager only while the tutorial is running, so a caller's null check covers both a
// missing and a finished tutorial.
TutorialManager* RunningTutorial() {
    TutorialManager* t = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
    return (t && t->isTutorial) ? t : nullptr;
}
}  // namespace

void UI_Manager::OnEnable() {
    auto& ui = Hub();
    // Lets others fetch this manager through the hub; PausePanel::Close depends on it to end the
    // pause.
    ui.UIManager.Set(this, [this] { return this; });
    ui.EnterCar.Add(this, &UI_Manager::EnterCar);
    ui.OpenCursor.Add(this, &UI_Manager::OpenCursor);
    ui.ToGame.Add(this, &UI_Manager::ClosePanel);
    ui.OpenPanelEvent.Add(this, &UI_Manager::OpenPanel);
    // The house hands itself to its buy screen.
    ui.OpenBuyHousePanel.Add(this, [this](MyHouse* house) { OpenPanel(PanelID::BuyHousePanel, std::any(house)); });
    ui.CloseJoystick.Add(this, &UI_Manager::CloseJoystick);
    ui.CloseGamePanel.Add(this, &UI_Manager::CloseGamePanel);
    ui.OnCableCarSystem.Add(this, &UI_Manager::OnCableCarSystem);
    ui.OpenDragRaceEntryPanel.Add(
        this, [this](PanelID id, DragRaceStreetRacerController* racer) { OpenPanel(id, std::any(racer)); });
    ui.OpenTopSpeedPanel.Add(
        this, [this](PanelID id, TopSpeedPistEntryer* entryer) { OpenPanel(id, std::any(entryer)); });
    // A track's car: the respawn and the pause screen follow it.
    ui.OpenDriveCarPanel.Add(this, [this](ICar* car) {
        if (car) SetPlayer(car->GetTransform());
        mainState = MainState::Game;
    });
    // The payload must be wrapped as exactly this pointer type, since NewTaxSystemPanel::Init
    // casts it back to the same type and gets null for another.
    ui.OnOpenNewTaxSystemPanel.Add(
        this, [this](PanelID id, TaxManager::Tax* tax) { OpenPanel(id, std::any(tax)); });
    ui.OnOpenLuxuryCarPartPanel.Add(this, &UI_Manager::OpenPanel);
    ui.OnOpenAuctionTicketSellerPanel.Add(this, &UI_Manager::OpenTicketSellerPanel);
    ui.OpenWaypointPanel.Add(this, &UI_Manager::OpenWaypoint);
    ui.OnShowRemoveAdPanel.Add(this, &UI_Manager::ShowRemoveAdPanel);
    ui.OnSetCrestClubMembersIcon.Add(this, &UI_Manager::SetRemoveAdButton);
    EventManager::OnRewardLoadFailed.Add(this, &UI_Manager::OnCooldownTimerUpdated);
    // The skill key opens the tree in the town only (the mode is set after the component is added).
    InputReader::Shared()->playerInput.playerSkillPanel.Add(this, [this] {
        if (gameMode == GameMode::Normal) ClickSkillPanel();
    });
}

// Mirrors OnEnable entry by entry. A new subscription there needs its removal here, or the hub
// would go on calling a disabled manager.
void UI_Manager::OnDisable() {
    auto& ui = Hub();
    ui.UIManager.Clear(this);
    ui.EnterCar.RemoveAll(this);
    ui.OpenCursor.RemoveAll(this);
    ui.ToGame.RemoveAll(this);
    ui.OpenPanelEvent.RemoveAll(this);
    ui.OpenBuyHousePanel.RemoveAll(this);
    ui.CloseJoystick.RemoveAll(this);
    ui.CloseGamePanel.RemoveAll(this);
    ui.OnCableCarSystem.RemoveAll(this);
    ui.OpenDragRaceEntryPanel.RemoveAll(this);
    ui.OpenTopSpeedPanel.RemoveAll(this);
    ui.OpenDriveCarPanel.RemoveAll(this);
    ui.OnOpenNewTaxSystemPanel.RemoveAll(this);
    ui.OnOpenLuxuryCarPartPanel.RemoveAll(this);
    ui.OnOpenAuctionTicketSellerPanel.RemoveAll(this);
    ui.OpenWaypointPanel.RemoveAll(this);
    ui.OnShowRemoveAdPanel.RemoveAll(this);
    ui.OnSetCrestClubMembersIcon.RemoveAll(this);
    EventManager::OnRewardLoadFailed.RemoveAll(this);
    InputReader::Shared()->playerInput.playerSkillPanel.RemoveAll(this);
}

void UI_Manager::Start() {
    BuildRegistry();
    if (gameMode == GameMode::Normal) {
        SetMainState(State::GamePanel);
        mainState = MainState::Game;
    }
    if (restoreButton) {
        restoreButton->SetActive(false);
        if (removeAdButton) removeAdButton->SetActive(!RemoveAdBought() && !ClubMember());
    }
}

void UI_Manager::BuildRegistry() {
    for (auto& p : AllPanels) {
        if (!p) continue;
        // The first panel with an id wins, and the stop leaves all later ones out: with ids 3, 10,
        // 3, 24, only 3 and 10 are registered.
        if (panels.count(p->panelID)) {
            // Ids in the list must be unique; stop like a failed map insert would.
            Debug::LogError(std::string("An item with the same key has already been added. Key: ") +
                            BaseUIPanel::PanelIDName(p->panelID));
            return;
        }
        panels[p->panelID] = p;
    }
}

// Closes the old panel, looks up the new one, hands it its data and only then switches the state,
// so UpdatePanel finds the panel already initialised.
void UI_Manager::OpenPanel(PanelID id, std::any data) {
    if (currentBasePanel) currentBasePanel->Close();  // may re-enter ClosePanel through ToGame

    // The lookup follows the close, because a re-entrant ClosePanel replaces currentBasePanel;
    // setting the new panel earlier would lose it.
    auto it = panels.find(id);
    if (it == panels.end() || !it->second) {
        Debug::LogError(std::string("UI_Manager.OpenPanel: no panel registered for ") +
                        BaseUIPanel::PanelIDName(id) + " (" + std::to_string(static_cast<int>(id)) + ")");
        // The previous panel has been closed by now, so an unknown id falls back to the game
        // instead of keeping the old panel's state.
        if (state != State::GamePanel) ClosePanel();
        return;
    }
    currentBasePanel = it->second;
    currentBasePanel->Init(data);
    SetMainState(static_cast<State>(static_cast<int>(id)));
    // Has to follow SetMainState, whose UpdatePanel may just have hidden the HUD through
    // useGamePanel. The pointer is tested again because the calls above can change the current
    // panel.
    if (currentBasePanel && currentBasePanel->openGamePanel && gamePanel)
        gamePanel->PanelRoot()->SetActive(true);
}

void UI_Manager::OpenTicketSellerPanel(PanelID id) {
    OpenPanel(id, std::any{});
}

void UI_Manager::ClosePanel() {
    if (currentBasePanel) {
        // The HUD is never closed as the current panel: a return to the game
        // raised while it is current must not hide it.
        if (currentBasePanel.get() != gamePanel.get()) currentBasePanel->PanelRoot()->SetActive(false);
        currentBasePanel = nullptr;
    }
    mainState = MainState::Game;
    SetMainState(State::GamePanel);
}

void UI_Manager::SetMainState(State newState) {
    // Setting the same state again does nothing, so neither the entry actions nor UpdatePanel run.
    if (newState == state) return;
    state = newState;
    switch (newState) {
        case State::GamePanel:
            // Set before UpdatePanel below, which takes cursor, input and HUD from the current
            // panel.
            currentBasePanel = gamePanel.get();
            if (miniPanels.crossHair) miniPanels.crossHair->SetActive(true);
            if (gamePanel) gamePanel->Open();
            break;
        case State::DrivePanel:
        case State::TabletPanel:
            // The crosshair stays hidden until the state returns to GamePanel, the only case that
            // shows it again.
            if (miniPanels.crossHair) miniPanels.crossHair->SetActive(false);
            break;
        case State::Pause:
            ApplyCursor(true);
            break;
        default:
            break;
    }
    UpdatePanel();
}

// Reapplies the current panel's settings and can be called repeatedly; OpenPausePanel uses it to
// restore them after a pause.
void UI_Manager::UpdatePanel() {
    BaseUIPanel* panel = currentBasePanel.get();
    if (!panel) return;
    ApplyCursor(panel->showCursor);
    if (auto* input = InputManager::Instance()) input->EnableInput(panel->inputType);
    if (gamePanel) gamePanel->PanelRoot()->SetActive(panel->useGamePanel);
    panel->UpdatePanel();
}

void UI_Manager::OpenCursor(bool show) {
    ApplyCursor(show);
}

// Leaving the car goes through the registry as well, so the HUD must be in AllPanels under its own
// id.
void UI_Manager::EnterCar(bool enter) {
    OpenPanel(enter ? PanelID::DrivePanel : PanelID::GamePanel, std::any{});
}

// Neither state nor currentBasePanel changes here, so a pause over a panel returns to that same
// panel.
void UI_Manager::OpenPausePanel(bool on) {
    if (on) {
        AudioVolume::SetListenerVolume(0.0f);
        if (mainPanel) mainPanel->alpha = 0.0f;
        mainState = MainState::Pause;
        if (pausePanel) pausePanel->Open();
        engine::Time::timeScale = 0.0f;
    } else {
        AudioVolume::SetListenerVolume(AudioVolume::SettingsMainVolume());
        if (mainPanel) mainPanel->alpha = 1.0f;
        mainState = MainState::Game;
        if (pausePanel) pausePanel->PanelRoot()->SetActive(false);
        // The pause screen switched on the cursor and its own input mode; this gives both back to
        // the panel underneath.
        UpdatePanel();
        engine::Time::timeScale = 1.0f;
    }
}

// Escape steps back inside the pause screen, goes back in an open panel, or starts a pause. The
// HUD and the drive panel count as plain play, so there it pauses.
void UI_Manager::ClickEscape() {
    Debug::Log("ClickEscape");
    if (mainState == MainState::Pause) {
        if (pausePanel) pausePanel->Back();
    } else if (state != State::DrivePanel && state != State::GamePanel && currentBasePanel) {
        currentBasePanel->Back();
    } else {
        OpenPausePanel(true);
    }
    CashManager::UpdateDisplayers();
    CashManager::UpdateHVCoinDisplayers();
}

void UI_Manager::OpenSkillPanel(bool on) {
    // Opens only from the HUD during play, so the key cannot replace another panel or act while
    // paused.
    if (!on || state != State::GamePanel || mainState != MainState::Game || !skillPanel) return;
    // The hand item goes first: putting it away hands the cursor back to the
    // game, which would lock it under the panel.
    if (EventManager::PlayerEvents.Inventory.IsSet())
        if (PlayerInventory* inventory = EventManager::PlayerEvents.Inventory()) inventory->Input_DropItem();
    // Skips OpenPanel and its registry lookup. The panel must be current before the state changes,
    // as SetMainState ends by applying its cursor and input.
    currentBasePanel = skillPanel;
    SetMainState(State::SkillPanel);
    skillPanel->Init(std::any{});
}

void UI_Manager::ClickSkillPanel() {
    if (mainState != MainState::Game) return;
    if (state == State::SkillPanel)
        ClosePanel();
    else if (state == State::GamePanel)
        OpenSkillPanel(true);
}

// Checks only that the panel exists; the limits on state and pause are in ClickDeveloperPanel.
void UI_Manager::OpenDevPanel(bool on) {
    if (!on || !devPanel) return;
    currentBasePanel = devPanel;
    SetMainState(State::DevPanel);
    devPanel->Open();
}

void UI_Manager::ClickDeveloperPanel() {
    if (mainState != MainState::Game) return;
    if (state == State::DevPanel)
        ClosePanel();
    else if (state == State::GamePanel)
        OpenDevPanel(true);
}

// The target serves only as a switch: its position is not passed on, and null closes the waypoint.
void UI_Manager::OpenWaypoint(engine::Transform* target, WaypointPanel::Waypoint::WaypointID id) {
    if (!waypointPanel) return;
    waypointPanel->SetActive(true);
    auto* panel = waypointPanel->GetComponentInChildren<WaypointPanel>(true);
    if (!panel) return;
    if (target)
        panel->SetWaypoint(id);
    else
        panel->CloseWaypoint();
}

// The argument means visible, not closed: true shows the joystick and false hides it.
// CloseGamePanel reads its argument the same way.
void UI_Manager::CloseJoystick(bool show) {
    if (joystick) joystick->gameObject()->SetActive(show);
}

void UI_Manager::CloseGamePanel(bool show) {
    if (gamePanel) gamePanel->PanelRoot()->SetActive(show);
}

void UI_Manager::OnCableCarSystem(bool running) {
    isCableCarStart = running;
}

void UI_Manager::OnCooldownTimerUpdated() {
    if (rewardVideoLoadFailPanel) rewardVideoLoadFailPanel->SetActive(true);
}

void UI_Manager::ShowRemoveAdPanel() {
    FadeUp(removeAdPanelCanvasGroup.get());
}

// Membership comes with the event while the purchase is read from the save, and either one hides
// the button. The offer itself is folded away too, even when the button stays.
void UI_Manager::SetRemoveAdButton(bool member) {
    if (!removeAdButton) return;
    removeAdButton->SetActive(!member && !RemoveAdBought());
    if (removeAdPanelCanvasGroup) {
        removeAdPanelCanvasGroup->alpha = 0.0f;
        removeAdPanelCanvasGroup->gameObject()->SetActive(false);
    }
}

// The shop lies over the current panel without becoming it: state and currentBasePanel stay as
// they are, so cursor and input are set by hand here and in CloseIAPPanel.
void UI_Manager::OpenIAPPanel(bool isFreeSection) {
    // At the tutorial's shop step the first try moves it on, and the next
    // step opens the shop itself.
    if (TutorialManager* tutorial = RunningTutorial(); tutorial && tutorial->TryAdvance(TutorialManager::Advance::ShopOpened))
        return;
    if (miniPanels.IAPPanel) miniPanels.IAPPanel->SetActive(true);
    FadeUp(miniPanels.iapPanelCanvasGroup.get());
    if (auto* input = InputManager::Instance()) input->EnableInput(InputManager::InputType::Tablet);
    // The shop is used with the pointer.
    ApplyCursor(true);
    auto& ui = Hub();
    if (isFreeSection) ui.OnScrollToSection.Invoke(4);
}

void UI_Manager::CloseIAPPanel() {
    if (miniPanels.IAPPanel) miniPanels.IAPPanel->SetActive(false);
    if (auto* input = InputManager::Instance()) input->EnableInput(InputManager::InputType::Player);
    ApplyCursor(false);
}

void UI_Manager::OpenIAPPanelScrollSection(int index) {
    OpenIAPPanel(false);
    Hub().OnScrollToSection.Invoke(index);
}

void UI_Manager::OpenRewardedVideo() {}
void UI_Manager::OpenMoneyRewardedVideo() {}

void UI_Manager::GoMainMenu() {
    // The town's state goes with the player, not only his trades.
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveOnLeave();
    if (auto* loader = SceneLoader::Instance()) loader->LoadScene(static_cast<int>(HVScenes::MainMenu));
}

void UI_Manager::SaveGame() {
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
}

// Undoes the pause itself instead of going through OpenPausePanel, as the town is loaded next and
// the track's panel needs no restoring. Without the reset, timeScale would remain 0 from the
// pause.
void UI_Manager::TurnCity() {
    AudioVolume::SetListenerVolume(AudioVolume::SettingsMainVolume());
    if (pausePanel) pausePanel->PanelRoot()->SetActive(false);
    engine::Time::timeScale = 1.0f;
    if (auto* loader = SceneLoader::Instance()) loader->LoadScene(static_cast<int>(HVScenes::GameScene));
}

namespace {
// After the next physics step, so that the body does not carry its old pose
// over: a player in a car moves with the car, a player on foot by himself.
engine::Coroutine MoveAfterPhysics(engine::Ref<engine::Transform> who, engine::Vector3 at, engine::Quaternion rot) {
    co_await engine::WaitForFixedUpdate();
    // The player may have been destroyed during the wait, so the reference is resolved only now.
    engine::Transform* t = who.get();
    if (!t) co_return;
    // The search begins at the parent, so a body found here belongs to what carries the player,
    // such as the car, and that whole object is moved. The player's own body is tried only when
    // there is none.
    engine::Rigidbody* body = t->parent() ? t->parent()->GetComponentInParent<engine::Rigidbody>() : nullptr;
    engine::Transform* moved = body ? body->transform() : t;
    if (!body) body = t->GetComponent<engine::Rigidbody>();
    moved->SetPositionAndRotation(at, rot);
    if (body) {
        // The body is placed along with the transform, and its velocity cleared, so that it does
        // not leave the spawn point with its old speed.
        body->SetPosition(at);
        body->SetVelocity(engine::Vector3::zero());
    }
    engine::Debug::Log("Respawned at the office");
}
}  // namespace

// To the office's spawn point (the scene's "Respawn" object).
void UI_Manager::ResetMyPos() {
    if (!player) return;
    engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
    if (!spawn) {
        engine::Debug::LogWarning("Respawn: the scene has no spawn point");
        return;
    }
    StartCoroutine(MoveAfterPhysics(player, spawn->transform()->position(), spawn->transform()->rotation()));
}
// Uses the start point assigned by the track instead of a tag search, and does nothing until both
// it and the player are set.
void UI_Manager::ResetMyTopPistPos() {
    engine::Transform* start = pistRespawnPoint.get();
    if (!player || !start) return;
    StartCoroutine(MoveAfterPhysics(player, start->position(), start->rotation()));
}

// Visibility and lock change together: a shown cursor moves freely, a hidden one is locked for
// play.
void UI_Manager::ApplyCursor(bool show) {
    engine::Cursor::visible = show;
    engine::Cursor::lockState = show ? engine::CursorLockMode::None : engine::CursorLockMode::Locked;
}
