#pragma once
// Calendar date and time of day as 100-nanosecond ticks since 0001-01-01
// 00:00:00 (proleptic Gregorian), the resolution the saves keep. Written to
// JSON as ISO 8601 text: "yyyy-MM-ddTHH:mm:ss" with up to seven fraction
// digits (trailing zeros dropped) and "Z" for universal time.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return {kMaxTicks, DateTimeKind::Unspecified}; }
    // Empty when the parts do not name a real date and time.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, std::int64_t fractionTicks = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow();
    static DateTime Now();  // device local time

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 0 Sunday .. 6 Saturday
    int DayOfWeek() const;
    DateTime Date() const { return {ticks - ticks % kTicksPerDay, kind}; }

    DateTime AddTicks(std::int64_t t) const;
    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    double SecondsUntil(const DateTime& later) const {
        return double(later.ticks - ticks) / double(kTicksPerSecond);
    }

    std::string ToIsoString() const;
    // Accepts what ToIsoString writes, a date alone, and "+hh:mm"/"-hh:mm"
    // offsets (converted to universal time).
    static std::optional<DateTime> ParseIso(std::string_view text);
    // The short date text of the device culture (English: "M/d/yyyy").
    std::string ToShortDateString() const;

    // Times compare by instant, as the game's clock does; the kind is a label.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

void to_json(engine::Json& j, const DateTime& v);
void from_json(const engine::Json& j, DateTime& v);
