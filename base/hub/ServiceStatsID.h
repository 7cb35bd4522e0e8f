/*
 * Identifies the statistics that the hub's channels carry and turns each id into its exact text.
 */
#pragma once
// Names double as cloud keys and currency ids, so ToString gives them as written.
#include <string_view>

enum class ServiceStatsID : int {
    UserName = 0,
    Email = 1,
    MONEY = 2,
    HV_COIN = 3,
    sold_car = 4,
    bought_car = 5,
    remove_ad = 6,
    saveFile = 7,
};

// Renaming an enumerator's text here changes the key, so the spelling and mixed case must stay.
constexpr std::string_view ToString(ServiceStatsID id) {
    switch (id) {
        case ServiceStatsID::UserName: return "UserName";
        case ServiceStatsID::Email: return "Email";
        case ServiceStatsID::MONEY: return "MONEY";
        case ServiceStatsID::HV_COIN: return "HV_COIN";
        case ServiceStatsID::sold_car: return "sold_car";
        case ServiceStatsID::bought_car: return "bought_car";
        case ServiceStatsID::remove_ad: return "remove_ad";
        case ServiceStatsID::saveFile: return "saveFile";
    }
    // Reached only by a number cast to the type that matches no enumerator.
    return "";
}
