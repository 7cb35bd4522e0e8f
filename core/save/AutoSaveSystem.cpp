#include "core/save/AutoSaveSystem.h"

#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/Time.h"

void AutoSaveSystem::Update() {
    if (tmpTime <= time) {
        tmpTime += engine::Time::deltaTime;
        return;
    }
    if (!player) player = EventManager::PlayerEvents.Player;
    // Only a player who is away (driving, at a table) holds the save back; a
    // scene without a first-person player saves on time.
    if (player && !player->activeInHierarchy()) return;
    tmpTime = 0.0f;
    bool tutorial = false;
    if (EventManager::TutorialManager.IsSet())
        if (auto* t = EventManager::TutorialManager()) tutorial = t->isTutorial;
    if (tutorial) return;
    if (!gameSaver && EventManager::GameSaver.IsSet()) gameSaver = EventManager::GameSaver();
    if (gameSaver) gameSaver->SaveGame();
}
