#include "online/MobileNotificationManager.h"

#include <algorithm>

#include "core/save/GameDataHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

NotificationType MobileNotificationManager::ChooseReturnReminder() {
    auto data = GameDataHandler::gameData;
    if (!data || !data->timeSave) return NotificationType::Neighbourhood;
    const auto& t = *data->timeSave;
    if (t.inNight) return NotificationType::Neighbourhood;
    switch (t.currentDayIndex) {
        case 1:
        case 4:
        case 6:
            return t.clock < engine::PlayerPrefs::GetInt("AuctionClock", 0) ? NotificationType::Auction
                                                                             : NotificationType::Neighbourhood;
        case 2:
        case 5:
        case 7:
            return NotificationType::CarMarket;
        default:
            return NotificationType::Neighbourhood;
    }
}

void MobileNotificationManager::CallRandomNotification() {
    ++callCount;
    if (!GameDataHandler::gameData) return;
    SetNotification(ChooseReturnReminder(), 3600.0);
}

void MobileNotificationManager::SetNotification(NotificationType type, double delaySeconds) {
    std::erase_if(pending_, [type](const Scheduled& s) { return s.type == type; });
    pending_.push_back({type, delaySeconds, engine::Time::realtimeSinceStartup});
}

void MobileNotificationManager::CancelNotification(NotificationType type) {
    std::erase_if(pending_, [type](const Scheduled& s) { return s.type == type; });
}
