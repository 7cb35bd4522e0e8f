#pragma once
// Weekday and calendar notice; TimeManager exposes them as TimeManager::Day
// and TimeManager::DayInfo.

enum class TimeManagerDay { None = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7 };

struct TimeManagerDayInfo {
    enum class InfoType { None = 0, Day = 1, Night = 2, Sleep = 3, InitMe = 4 };

    TimeManagerDay day = TimeManagerDay::None;
    int totalDay = 0;
    float clock = 0.0f;
    InfoType infoType = InfoType::None;
};
