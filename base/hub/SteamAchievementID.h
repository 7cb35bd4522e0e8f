/*
 * Numbers the achievements that the hub's SetAchievement channel takes, from 40 up.
 */
#pragma once

enum class SteamAchievementID : int {
    changePlateNumber = 40,
    officeUG_2 = 41,
    officeUG_3 = 42,
    buyahouse = 43,
};
