/*
 * Numbers the kinds of player action that the hub's mission channels carry; it sits at global
 * scope, unlike the enumerations in namespace hub.
 */
#pragma once

enum class MissionEventType : int {
    CarSold = 0,
    CarPurchased = 1,
    MoneyEarned = 2,
    MoneySpent = 3,
    CarRepaired = 4,
    CarPainted = 5,
    UpgradeCar = 6,
    WinDragRace = 7,
    AttendDragRace = 8,
    BuyDecoration = 9,
    PerformCarInspection = 10,
    HaggleCustomer = 11,
    AttendAuction = 12,
    BuyCarInLuxury = 13,
    DriftCar = 14,
    WatchRewardedAd = 15,
    VisitLuxuryCar = 16,
};
