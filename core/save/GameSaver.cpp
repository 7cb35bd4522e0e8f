#include "core/save/GameSaver.h"

#include "core/game/GameManager.h"
#include "core/helpers/HVHelper.h"
#include "core/hub/EventManager.h"
#include "core/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Localization.h"

#if __has_include("office/Office.h")
#include "office/Office.h"
#define CARLOT_HAVE_OFFICE 1
#endif

using engine::Debug;

namespace {

// Steps wired to services whose operations may not exist in every build.
template <class T>
void WireTutorial(GameSaver::SceneSteps& s) {
    auto tutorial = [] { return EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr; };
    if (!s.isTutorial) s.isTutorial = [tutorial] {
        T* t = tutorial();
        return t && t->isTutorial;
    };
    if constexpr (requires(T* t) { t->InitTutorial(); })
        if (!s.initTutorial) s.initTutorial = [tutorial] {
            if (T* t = tutorial()) t->InitTutorial();
        };
    if constexpr (requires(T* t) { t->StartNewGameTut(); })
        if (!s.startNewGameTut) s.startNewGameTut = [tutorial] {
            if (T* t = tutorial()) t->StartNewGameTut();
        };
}

template <class T>
void WireInput(GameSaver::SceneSteps& s) {
    if constexpr (requires(InputManager::InputType type) { T::Instance()->EnableInput(type); })
        if (!s.enableInput) s.enableInput = [](InputManager::InputType type) {
            if (auto* m = T::Instance()) m->EnableInput(type);
        };
}

template <class T>
void WireTime(GameSaver::SceneSteps& s) {
    auto time = [] { return EventManager::TimeEvents.TimeManager.IsSet() ? EventManager::TimeEvents.TimeManager() : nullptr; };
    if constexpr (requires(T* t) { t->TutorialFirstDay(); })
        if (!s.tutorialFirstDay) s.tutorialFirstDay = [time] {
            if (T* t = time()) t->TutorialFirstDay();
        };
    if constexpr (requires(T* t) { t->InitDay(); })
        if (!s.initDay) s.initDay = [time] {
            if (T* t = time()) t->InitDay();
        };
}

#ifdef CARLOT_HAVE_OFFICE
template <class T>
void WireOffice(GameSaver::SceneSteps& s) {
    if constexpr (requires(T* t) { t->LoadIAPCars(); })
        if (!s.loadIAPCars) s.loadIAPCars = [] {
            if (EventManager::OfficeEvents.Office.IsSet())
                if (T* o = EventManager::OfficeEvents.Office()) o->LoadIAPCars();
        };
}
#endif

template <class T>
void WireSceneLoader(GameSaver::SceneSteps& s) {
    if (!s.sceneLoaderExists) s.sceneLoaderExists = [] { return T::Instance() != nullptr; };
    if constexpr (requires(T* l, std::string text) { l->ProcessText->text = text; })
        if (!s.setProcessText) s.setProcessText = [](const std::string& text) {
            if (T* l = T::Instance(); l && l->ProcessText) l->ProcessText->text = text;
        };
    if (!s.closeLoadingPanel) s.closeLoadingPanel = [] {
        if (T* l = T::Instance()) l->CloseLoadingPanel();
    };
}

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

void GameSaver::Awake() {
    WireTutorial<::TutorialManager>(steps);
    WireInput<::InputManager>(steps);
    WireTime<::TimeManager>(steps);
#ifdef CARLOT_HAVE_OFFICE
    WireOffice<::Office>(steps);
#endif
    WireSceneLoader<::SceneLoader>(steps);
    if (!steps.localize) steps.localize = [](const std::string& key) { return engine::Localization::Get(key); };
}

void GameSaver::OnEnable() {
    EventManager::GameSaver.Set(this, [this] { return this; });
    data = GameDataHandler::gameData;
}

void GameSaver::OnDisable() { EventManager::GameSaver.Clear(this); }

void GameSaver::SetProcessText(const std::string& text) {
    bool loader = !steps.sceneLoaderExists || steps.sceneLoaderExists();
    if (loader && steps.setProcessText) steps.setProcessText(text);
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
    if (steps.enableInput) steps.enableInput(InputManager::InputType::Sleep);
    for (const char* status : kStatusOrder) SetProcessText(status);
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
    if (steps.sceneLoaderExists && !steps.sceneLoaderExists()) return;

    SetProcessText("Load Cloud Save");
    saveables.clear();
    for (const auto& entry : kLookups) {
        SetProcessText(entry.add);
        if (ISaveable* s = FindSaveable(entry.id))
            saveables.push_back(s);
        else if (std::string(entry.id) != "DragRace")
            Debug::LogWarning(std::string("The scene has no saved manager \"") + entry.id + "\"");
    }
    SetProcessText("Manager Loading Starting");
    StartCoroutine(LoadingRoutine());
}

engine::Coroutine GameSaver::LoadingRoutine() {
    for (ISaveable* s : saveables) {
        SetProcessText(steps.localize("ui_loading") + " " + s->DataID());
        s->Load(*data);
        currentLoadName = s->DataID();
        co_await engine::WaitForSeconds(0.1f);
        while (s->IsWorkingData()) co_await engine::WaitForSeconds(0.1f);
        co_await engine::WaitForSeconds(0.1f);
    }
    currentLoadName.clear();
    const bool newGame = isEditor || data->firstLogin == 0;
    auto* gm = EventManager::GameManager.IsSet() ? EventManager::GameManager() : nullptr;
    if (!newGame) {
        if (player) {
            auto p = data->playerPos;
            if (p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f) {
                if (auto* exit = gm ? gm->GetBedExitPoint() : nullptr)
                    player->transform()->SetPositionAndRotation(exit->position(), exit->rotation());
            } else {
                player->transform()->SetPosition(p);
            }
        }
        if (steps.enableInput) steps.enableInput(InputManager::InputType::Player);
    } else {
        SetProcessText("Loading: Tutorial");
        if (steps.initTutorial) steps.initTutorial();
        SetProcessText("Loading: Tutorial First Day");
        if (steps.tutorialFirstDay) steps.tutorialFirstDay();
        if (player && playerTutorialSP)
            player->transform()->SetPositionAndRotation(playerTutorialSP->position(), playerTutorialSP->rotation());
    }
    co_await engine::WaitForSeconds(2.0f);
    if (newGame) {
        SetProcessText("Loading: New Game Tutorial");
        if (steps.startNewGameTut) steps.startNewGameTut();
        // The tutorial hands the controls to the player; without one the
        // new game is played at once.
        if (!EventManager::TutorialManager.IsSet() && steps.enableInput)
            steps.enableInput(InputManager::InputType::Player);
    } else {
        SetProcessText(steps.localize("ui_loading") + " Day");
        if (steps.initDay) steps.initDay();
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
    if (steps.loadIAPCars) steps.loadIAPCars();
    isLoading = false;
    loadFinished_ = true;
    if (steps.closeLoadingPanel) steps.closeLoadingPanel();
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
        if (player) data->playerPos = player->transform()->position();
        for (ISaveable* s : saveables) {
            s->Save(*data);
            while (s->IsWorkingData()) co_await engine::WaitForSecondsRealtime(1.0f);
        }
        data->saveDate = DateTime::Now().ToShortDateString();
        data->firstLogin = 1;
        const bool ok = SaveManager::SaveSteamCloud();
        co_await engine::WaitForSecondsRealtime(2.0f);
        if (savePanel) savePanel->SetActive(false);
        if (ok) {
            Debug::Log(HVHelper::Bold(HVHelper::Color("Saving is done!", "green")));
            if (saveFailedPanel) saveFailedPanel->SetActive(false);
            if (!saveQueue.empty()) saveQueue.erase(saveQueue.begin());
        } else {
            Debug::LogError("Saving failed: " + SaveManager::LastError());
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
