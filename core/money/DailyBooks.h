#pragma once
// The day's books in the preference store, read and reset by the night's summary.
#include "engine/storage/PlayerPrefs.h"

namespace daily_books {

inline constexpr const char* kSpend = "DailySpend";
inline constexpr const char* kEarning = "DailyEarning";

inline void AddSpend(float v) { engine::PlayerPrefs::SetFloat(kSpend, engine::PlayerPrefs::GetFloat(kSpend, 0.0f) + v); }
inline void AddEarning(float v) {
    engine::PlayerPrefs::SetFloat(kEarning, engine::PlayerPrefs::GetFloat(kEarning, 0.0f) + v);
}

}  // namespace daily_books
