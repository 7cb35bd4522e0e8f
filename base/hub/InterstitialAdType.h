#pragma once
// Where an interstitial ad is shown; MaxAdManager::InterstitialAdType.

namespace hub {
enum class InterstitialAdType : int {
    Auction = 0,
    CarBuy = 1,
    CarSell = 2,
    LuxuryCars = 3,
    CarRepair = 4,
    CarPaint = 5,
    CarWash = 6,
    CarTuning = 7,
    OilStation = 8,
    BusStation = 9,
    EndDay = 10,
    Computer = 11,
    DragRace = 12,
    TopPist = 13,
};
}  // namespace hub
