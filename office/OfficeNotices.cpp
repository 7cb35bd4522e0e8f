/*
 * Looks up a localised line by key and raises it as a notification, provided NewNotification is
 * set.
 */
#include "office/OfficeNotices.h"

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "engine/resources/Localization.h"

namespace office {

void Toast(std::string_view key, float seconds) {
    if (EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(engine::Localization::Get(key), seconds);
}

}  // namespace office
