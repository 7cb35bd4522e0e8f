#pragma once
// The real-time rewards keep their state under preference keys. Each value is
// mirrored into the money record (GameManagerSave::rewardClaims), so a reward
// and the state that paid it reach disk in the one write of that record; at
// start the record's copy wins over the preference store.
#include <optional>
#include <string>
#include <string_view>

#include "base/save/DateTime.h"

class CarsData;

namespace reward_claims {

// The round-trip text of a time, "yyyy-MM-ddTHH:mm:ss.fffffff" (no zone), and
// its reading (any ISO text the saves take; none for empty or bad text).
std::string StampText(const DateTime& t);
std::optional<DateTime> ParseStamp(std::string_view text);

// A save record is loaded: the timers start only then, so the record's copy is read.
bool Ready();
std::string GetString(std::string_view key, std::string_view defaultValue = {});
int GetInt(std::string_view key, int defaultValue = 0);
bool HasKey(std::string_view key);
// Written through to the store at once; the record's copy goes with its next write.
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void DeleteKey(std::string_view key);
// Writes the money record now (the state alone changed, nothing was paid).
void Commit();

// A car granted into an office list goes to the office file, the claim that
// paid it to the money record: the record is written first with a mark of the
// car, and a start after a stop between the two writes finishes the grant.
// `list` is "case" (the case cars, by catalogue name) or "iap" (the store
// cars, by car id); `expected` the count of that car the list holds after it.
void BeginCarGrant(std::string_view list, std::string_view id, int expected);
void EndCarGrant();
// Adds what a stopped grant left out (catalogue cars for the case list) and
// clears the mark. True when a car was added.
bool FinishPendingCarGrant(const CarsData* catalogue);

}  // namespace reward_claims
