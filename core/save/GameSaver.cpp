#include "core/save/GameSaver.h"

#include <cmath>

#include "base/hub/HubCommands.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TimeEvents.h"
#include "core/game/GameManager.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashManager.h"
#include "base/hub/IInputModes.h"
#include "model/office/IOfficeYard.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/SceneLoader.h"
#include "core/tax/TaxManager.h"
#include "core/bank/BankManager.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "model/progression/TutorialManager.h"

using engine::Debug;

namespace {

// The hub entries the saver reads, with their status texts.
struct Lookup {
    const char* status;
    const char* add;
    const char* id;
};
const Lookup kLookups[] = {
    {"Game Manager Events", "Add Game Manager", "Game"},  {"Office Events", "Add Office", "Office"},
    {"Tax Manager Events", "Add Tax Manager", "Tax"},     {"Bank Manager Events", "Add Bank Manager", "Bank"},
    {"Inventory Events", "Add Inventory", "Inventory"},   {"Skill Events", "Add Skills", "Skills"},
    {"Time Events", "Add Time Manager", "Time"},          {"Decoration Events", "Add Decoration Manager", "Decoration"},
    {"Tutorial Events", "Add Tutorial Manager", "Tutorial"}, {"DragRaceCity Events", "Add DragRaceCity Manager", "DragRace"},
};

void SwitchInput(hub::InputType type) {
    if (IInputModes* input = EventManager::InputModes.IsSet() ? EventManager::InputModes() : nullptr)
        input->EnableInput(type);
}

// The order in which the first run shows the hub look-ups.
const char* const kStatusOrder[] = {"Office Events",     "Game Manager Events", "Tax Manager Events",
                                    "Bank Manager Events", "Inventory Events",  "Skill Events",
                                    "Tutorial Events",   "Decoration Events",   "DragRaceCity Events",
                                    "Time Events"};

}  // namespace

const std::vector<std::string>& GameSaver::LoadOrder() {
    static const std::vector<std::string> order = {"Game", "Office",     "Tax",      "Bank",    "Inventory",
                                                   "Skills", "Time",     "Decoration", "Tutorial", "DragRace"};
    return order;
}

void GameSaver::OnEnable() {
    EventManager::GameSaver.Set(this, [this] { return this; });
    data = GameDataHandler::gameData;
    CashManager::AddCashDisplayer(this);
}

void GameSaver::OnDisable() {
    EventManager::GameSaver.Clear(this);
    CashManager::RemoveCashDisplayer(this);
}

void GameSaver::UpdateText() {
    if (managersLoaded_ && loadFinished_) tradePending_ = true;
}

void GameSaver::LateUpdate() {
    if (!tradePending_ || !CanSaveManagers()) return;
    // A new game's tutorial is not kept; its first save comes at its end.
    if (tutorialManager && tutorialManager->isTutorial && data && data->firstLogin == 0) {
        tradePending_ = false;
        return;
    }
    if (engine::Time::realtimeSinceStartup - lastTradeSave_ < kTradeSaveSpacing) return;
    SaveNow();
}

std::string GameSaver::LoadingStep(const std::string& step) {
    // Every step reads "Loading: <step>", like the fixed steps of a new game;
    // the localised word comes without its trailing dots or ellipsis.
    std::string word = engine::Localization::Get("ui_loading");
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (!word.empty() && (word.back() == '.' || word.back() == ' ')) {
            word.pop_back();
            trimmed = true;
        } else if (word.size() >= 3 && word.compare(word.size() - 3, 3, "\xE2\x80\xA6") == 0) {
            word.resize(word.size() - 3);
            trimmed = true;
        }
    }
    return word + ": " + step;
}

void GameSaver::SetProcessText(const std::string& text) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->ShowProcessText(text);
}

void GameSaver::LogMissing(const std::string& name) {
    if (missingLogged_.insert(name).second)
        Debug::LogWarning("The scene has no " + name + "; its load step is skipped");
}

void GameSaver::FindManagers() {
    auto get = [](auto& getter) { return getter.IsSet() ? getter() : nullptr; };
    gameManager = get(EventManager::GameManager);
    taxManager = get(EventManager::TaxEvents.TaxManager);
    bankManager = get(EventManager::BankManager);
    tutorialManager = get(EventManager::TutorialManager);
    timeManager = get(EventManager::TimeEvents.TimeManager);
}

// The saved managers are the scene's enabled components that implement
// ISaveable; the hub getters of those managers are set by exactly them.
ISaveable* GameSaver::FindSaveable(const std::string& id) const {
    for (auto* c : engine::Runtime::Current().AllComponents(false)) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(c);
        if (behaviour && !behaviour->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<ISaveable*>(c); s && s->DataID() == id) return s;
    }
    return nullptr;
}

void GameSaver::Start() {
    SetProcessText("Input Type Sleep");
    SwitchInput(hub::InputType::Sleep);
    for (const char* status : kStatusOrder) SetProcessText(status);
    FindManagers();
    player = EventManager::PlayerEvents.Player;
    SetProcessText("Load Game");
    LoadGame();
}

void GameSaver::LoadGame() {
    data = GameDataHandler::gameData;
    if (!data) {
        // A town scene started without the main menu: play a new game.
        Debug::LogWarning("No save is loaded; starting a new game");
        data = std::make_shared<GameData>();
        GameDataHandler::SetGameData(data);
    }
    if (isLoading) return;
    isLoading = true;
    if (!SceneLoader::Instance()) {
        // Nothing was loaded into the managers, so a save writes the record
        // as it stands; saves must not wait for a load that never comes.
        Debug::LogWarning("No scene loader: the saved managers are not loaded");
        isLoading = false;
        loadFinished_ = true;
        return;
    }

    SetProcessText("Load Cloud Save");
    saveables.clear();
    for (const auto& entry : kLookups) {
        SetProcessText(entry.add);
        if (ISaveable* s = FindSaveable(entry.id))
            saveables.push_back(s);
        else if (std::string(entry.id) != "DragRace")
            LogMissing(std::string("saved manager \"") + entry.id + "\"");
    }
    SetProcessText("Manager Loading Starting");
    StartCoroutine(LoadingRoutine());
}

engine::Coroutine GameSaver::LoadingRoutine() {
    for (ISaveable* s : saveables) {
        SetProcessText(LoadingStep(s->DataID()));
        s->Load(*data);
        currentLoadName = s->DataID();
        co_await engine::WaitForSeconds(0.1f);
        while (s->IsWorkingData()) co_await engine::WaitForSeconds(0.1f);
        co_await engine::WaitForSeconds(0.1f);
    }
    currentLoadName.clear();
    managersLoaded_ = true;
    if (TimeManager* clock = timeManager.get()) {
        const float cash = CashManager::cash ? CashManager::cash->cash : 0.0f;
        Debug::Log("Game loaded: day " + std::to_string(clock->totalDay) + ", " +
                   TimeManager::FormatClock(clock->clock, clock->usePM, clock->clockStateString) + ", cash " + std::to_string((long long)cash));
    }
    const bool newGame = isEditor || data->firstLogin == 0;
    GameManager* gm = gameManager.get();
    if (!newGame) {
        if (player) {
            auto p = data->playerPos;
            if (p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f) {
                if (auto* exit = gm ? gm->GetBedExitPoint() : nullptr)
                    player->transform()->SetPositionAndRotation(exit->position(), exit->rotation());
            } else if (!IsSavablePosition(p)) {
                // Outside the town or under its ground he would fall for ever.
                engine::Transform* at = officeSpawn.get();
                if (!at && gm) at = gm->GetBedExitPoint();
                Debug::LogWarning("The saved position (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                  std::to_string(p.z) + ") is outside the town; the player starts at the office");
                if (at) player->transform()->SetPositionAndRotation(at->position(), at->rotation());
                if (EventManager::NewNotification.IsSet())
                    EventManager::NewNotification.Invoke(
                        "Your saved position was outside the town; you start at the office.", 6.0f);
            } else {
                player->transform()->SetPosition(p);
            }
        }
        SwitchInput(hub::InputType::Player);
    } else {
        SetProcessText("Loading: Tutorial");
        if (tutorialManager)
            tutorialManager->InitTutorial();
        else
            LogMissing("tutorial manager");
        SetProcessText("Loading: Tutorial First Day");
        if (timeManager)
            timeManager->TutorialFirstDay();
        else
            LogMissing("time manager");
        if (player && playerTutorialSP)
            player->transform()->SetPositionAndRotation(playerTutorialSP->position(), playerTutorialSP->rotation());
    }
    co_await engine::WaitForSeconds(2.0f);
    if (newGame) {
        SetProcessText("Loading: New Game Tutorial");
        if (tutorialManager) tutorialManager->StartNewGameTut();
        // The tutorial hands the controls to the player; without one the
        // new game is played at once.
        if (!tutorialManager) SwitchInput(hub::InputType::Player);
    } else {
        SetProcessText(LoadingStep("Day"));
        if (timeManager)
            timeManager->InitDay();
        else
            LogMissing("time manager");
    }
    co_await engine::WaitForSeconds(1.0f);
    SetProcessText("Close Loading Panel");
    Debug::Log(HVHelper::Bold(HVHelper::Color("!!!START GAME!!!", "green")));
    SetProcessText("Loading: IAP Cars");
    SetProcessText("");
    if (isCaseCarSpawn && data->firstLogin != 0) {
        isCaseCarSpawn = false;
        SaveGame();
    }
    if (EventManager::TimeEvents.OnCheckAuctionClock.IsSet()) EventManager::TimeEvents.OnCheckAuctionClock.Invoke();
    if (EventManager::TimeEvents.OnCheckAreaDay.IsSet()) EventManager::TimeEvents.OnCheckAreaDay.Invoke();
    if (IOfficeYard* yard =
            EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr)
        yard->LoadIAPCars();
    else
        LogMissing("office to place the shop's cars");
    isLoading = false;
    loadFinished_ = true;
    if (SceneLoader* loader = SceneLoader::Instance()) loader->CloseLoadingPanel();
}

void GameSaver::SaveGame() {
    if (retryPending_)
        retryPending_ = false;  // the kept request serves this one
    else
        saveQueue.push_back(1);
    if (!isSaving) {
        isSaving = true;
        StartCoroutine(SavingRoutine());
    }
}

engine::Coroutine GameSaver::SavingRoutine() {
    for (;;) {
        if (savePanel) savePanel->SetActive(true);
        co_await engine::WaitForSecondsRealtime(0.1f);
        // Until the managers hold the loaded game, saving them would write defaults.
        if (isLoading || !loadFinished_) co_await engine::WaitUntil([this] { return !isLoading && loadFinished_; });
        if (!data) data = GameDataHandler::gameData;
        StorePlayerPosition();
        for (ISaveable* s : saveables) {
            s->Save(*data);
            while (s->IsWorkingData()) co_await engine::WaitForSecondsRealtime(1.0f);
        }
        data->saveDate = DateTime::Now().ToShortDateString();
        data->firstLogin = 1;
        // The files are written off the main thread while the indicator shows;
        // the save is done once they are synced (a disk slower than that holds
        // the report until they are).
        const SaveManager::Ticket ticket = SaveManager::SaveSteamCloudInBackground();
        co_await engine::WaitForSecondsRealtime(2.0f);
        if (!ticket.done()) SaveManager::WaitForWrites();
        const bool ok = ticket.ok();
        if (savePanel) savePanel->SetActive(false);
        if (ok) {
            Debug::Log(HVHelper::Bold(HVHelper::Color("Saving is done!", "green")));
            if (saveFailedPanel) saveFailedPanel->SetActive(false);
            if (!saveQueue.empty()) saveQueue.erase(saveQueue.begin());
        } else {
            Debug::LogError("Saving failed: " + ticket.error());
            if (saveFailedPanel) saveFailedPanel->SetActive(true);
            // Later requests carry this one; the last one is kept for a retry.
            if (saveQueue.size() > 1) saveQueue.erase(saveQueue.begin());
            else retryPending_ = true;
        }
        const bool more = !saveQueue.empty() && !retryPending_;
        if (!more) isSaving = false;
        if (OnSaveCompletedAction) OnSaveCompletedAction();
        if (!more) co_return;
    }
}

void GameSaver::RemoveData() { SaveManager::RemoveAllData(); }

bool GameSaver::IsSavablePosition(const engine::Vector3& p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    const bool bounded = playAreaMin.x < playAreaMax.x;
    if (!bounded) return true;
    return p.x >= playAreaMin.x && p.x <= playAreaMax.x && p.y >= playAreaMin.y && p.y <= playAreaMax.y &&
           p.z >= playAreaMin.z && p.z <= playAreaMax.z;
}

void GameSaver::StorePlayerPosition() {
    if (!player || !data) return;
    const engine::Vector3 p = player->transform()->position();
    if (IsSavablePosition(p)) {
        data->playerPos = p;
        return;
    }
    // A fall through the world or a broken step is not kept: the last good
    // position stays in the record.
    Debug::LogWarning("The player's position (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                      std::to_string(p.z) + ") is not saved; the last good one is kept");
}

bool GameSaver::CanSaveManagers() const {
    // Without a scene loader nothing is loaded: the record is saved as it stands.
    return managersLoaded_ || (loadFinished_ && saveables.empty());
}

bool GameSaver::SaveNow() {
    if (!data) data = GameDataHandler::gameData;
    if (!data) return false;
    if (managersLoaded_) {
        StorePlayerPosition();
        // Every manager finishes its save within the call.
        for (ISaveable* s : saveables) s->Save(*data);
        data->saveDate = DateTime::Now().ToShortDateString();
        const bool tutorial = tutorialManager && tutorialManager->isTutorial;
        if (!tutorial) data->firstLogin = 1;
    }
    // What was traded so far is in this write.
    tradePending_ = false;
    lastTradeSave_ = engine::Time::realtimeSinceStartup;
    const bool ok = SaveManager::SaveWhole();
    if (!ok) Debug::LogError("Saving failed: " + SaveManager::LastError());
    if (saveFailedPanel) saveFailedPanel->SetActive(!ok);
    return ok;
}

bool GameSaver::SaveTrade() {
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) {
            if (!saver->managersLoaded_) {
                // Without managers the record is what was loaded plus the trade.
                if (saver->saveables.empty()) return SaveManager::SaveWhole();
                // While they load, the record's cash is live but its cars are
                // the loaded ones: a write now would pair the trade's money
                // with the yard before it. It is written whole once they hold
                // the game.
                saver->tradePending_ = true;
                return true;
            }
            return saver->SaveNow();
        }
    return SaveManager::SaveWhole();
}

void GameSaver::SaveOnLeave() {
    if (!CanSaveManagers()) return;
    // A new game's tutorial starts over on the next start; nothing of it is kept.
    if (tutorialManager && tutorialManager->isTutorial && data && data->firstLogin == 0) return;
    if (savePanel) savePanel->SetActive(true);
    Debug::Log("Saving before leaving the town");
    if (SaveNow()) Debug::Log(HVHelper::Bold(HVHelper::Color("Saving is done!", "green")));
}

void GameSaver::Update() {
    if (!engine::Application::quitRequested() || quitSaved_) return;
    quitSaved_ = true;
    SaveOnLeave();
}

void GameSaver::OnApplicationQuit() { Update(); }
