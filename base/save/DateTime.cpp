/*
 * Converts between calendar dates, ISO 8601 text and a single count of 100-nanosecond ticks. Two
 * day-count helpers do the calendar work: FromParts goes from a date to ticks, and the accessors
 * and text writers go back. Parsing and JSON reading end in FromParts, so impossible dates are
 * refused, while clock reads and additions are clamped to the supported range.
 */
#include "base/save/DateTime.h"

#include <cstdio>
#include <ctime>

namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Gives the day within the March-based year: 1 March is 0, 1 April is (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // For 1970-01-01, yoe is 369 and doy 306, so doe is 135080; with era 4 the function returns
    // 719162.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days lie between 0001-01-01 and 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

// Inverse of DaysFromCivil. Day 0 gives doe 306, yoe 0 and mp 10, which is 1 January of year 1.
Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections remove leap days before dividing. On an era's last day, 146096, they leave
    // 145999 and so year 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Needs m in 1 to 12, since it indexes the table. 1900 has 28 days in February, 2000 has 29.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

constexpr std::int64_t kUnixEpochTicks = 719162LL * DateTime::kTicksPerDay;

std::int64_t ClampTicks(std::int64_t t) {
    if (t < 0) return 0;
    if (t > DateTime::kMaxTicks) return DateTime::kMaxTicks;
    return t;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, DateTimeKind kind) {
    // The month is tested before DaysInMonth uses it, and the order of the conditions guarantees
    // that. Second 60 is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= kTicksPerSecond)
        return std::nullopt;
    std::int64_t t = DaysFromCivil(year, unsigned(month), unsigned(day)) * kTicksPerDay +
                     (std::int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + fractionTicks;
    return DateTime{t, kind};
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 nanoseconds.
    auto t = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {ClampTicks(kUnixEpochTicks + t), DateTimeKind::Utc};
}

DateTime DateTime::Now() {
    DateTime utc = UtcNow();
    std::time_t secs = std::time(nullptr);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is the local offset east of universal time in seconds, daylight saving included;
    // at +2 hours 7200 seconds are added.
    return {ClampTicks(utc.ticks + std::int64_t(local.tm_gmtoff) * kTicksPerSecond), DateTimeKind::Local};
}

int DateTime::Year() const { return int(CivilFromDays(ticks / kTicksPerDay).y); }
int DateTime::Month() const { return int(CivilFromDays(ticks / kTicksPerDay).m); }
int DateTime::Day() const { return int(CivilFromDays(ticks / kTicksPerDay).d); }
int DateTime::Hour() const { return int(ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
// Whole hours drop out first: 54,000,000,000 ticks leave 18,000,000,000, which is minute 30.
int DateTime::Minute() const { return int(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return int(ticks % (60 * kTicksPerSecond) / kTicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return int((ticks / kTicksPerDay + 1) % 7); }

// A result outside the range stops at its nearest end, and the kind is kept.
DateTime DateTime::AddTicks(std::int64_t t) const { return {ClampTicks(ticks + t), kind}; }
DateTime DateTime::AddSeconds(double s) const {
    // The cast drops any part of a tick, towards zero.
    return AddTicks(static_cast<std::int64_t>(s * double(kTicksPerSecond)));
}

std::string DateTime::ToIsoString() const {
    Civil c = CivilFromDays(ticks / kTicksPerDay);
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", int(c.y), c.m, c.d, Hour(), Minute(),
                          Second());
    std::string out(buf, std::size_t(n));
    if (std::int64_t frac = ticks % kTicksPerSecond; frac != 0) {
        // Padding to seven digits keeps the place value: 1,200,000 ticks become ".12", and 50
        // become ".000005".
        std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(frac));
        std::string f(buf);
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += '.';
        out += f;
    }
    // Only universal time gets a suffix, so a local time reads back as Unspecified.
    if (kind == DateTimeKind::Utc) out += 'Z';
    return out;
}

// Reads left to right with the shared position i; the helpers move it only on a match.
std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&](int count, int& out) {
        if (i + std::size_t(count) > s.size()) return false;
        int v = 0;
        for (int k = 0; k < count; ++k) {
            char ch = s[i + std::size_t(k)];
            if (ch < '0' || ch > '9') return false;
            v = v * 10 + (ch - '0');
        }
        i += std::size_t(count);
        out = v;
        return true;
    };
    auto expect = [&](char ch) {
        if (i < s.size() && s[i] == ch) {
            ++i;
            return true;
        }
        return false;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    std::int64_t frac = 0;
    if (!digits(4, y) || !expect('-') || !digits(2, mo) || !expect('-') || !digits(2, d)) return std::nullopt;
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    if (i < s.size()) {
        if (!(expect('T') || expect(' '))) return std::nullopt;
        if (!digits(2, h) || !expect(':') || !digits(2, mi)) return std::nullopt;
        if (expect(':')) {
            if (!digits(2, sec)) return std::nullopt;
            if (expect('.')) {
                int count = 0;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    // Digits past the seventh are read but dropped, not rounded.
                    if (count < 7) frac = frac * 10 + (s[i] - '0');
                    ++count;
                    ++i;
                }
                if (count == 0) return std::nullopt;
                // Scales a short fraction to ticks: ".12" becomes 1,200,000.
                for (; count < 7; ++count) frac *= 10;
            }
        }
        if (expect('Z')) {
            kind = DateTimeKind::Utc;
        } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            int sign = s[i] == '-' ? -1 : 1;
            ++i;
            int oh = 0, om = 0;
            if (!digits(2, oh)) return std::nullopt;
            // The result is ignored because the colon is optional: "+0230" and "+02:30" both pass.
            expect(':');
            if (!digits(2, om) || oh > 14 || om > 59) return std::nullopt;
            offsetTicks = sign * (std::int64_t(oh) * 3600 + om * 60) * kTicksPerSecond;
            kind = DateTimeKind::Utc;
        }
        // Leftover text makes the whole date invalid.
        if (i != s.size()) return std::nullopt;
    }
    auto dt = FromParts(y, mo, d, h, mi, sec, frac, kind);
    if (!dt) return std::nullopt;
    if (offsetTicks != 0) {
        // Universal time is local time minus the offset, so 01:00+02:30 becomes 22:30 on the day
        // before.
        std::int64_t t = dt->ticks - offsetTicks;
        // Unlike AddTicks, a shift out of range fails here instead of being clamped.
        if (t < 0 || t > kMaxTicks) return std::nullopt;
        dt->ticks = t;
    }
    return dt;
}

std::string DateTime::ToShortDateString() const {
    Civil c = CivilFromDays(ticks / kTicksPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u/%u/%04d", c.m, c.d, int(c.y));
    return buf;
}

void to_json(engine::Json& j, const DateTime& v) { j = v.ToIsoString(); }

void from_json(const engine::Json& j, DateTime& v) {
    if (!j.is_string())
        throw engine::Json::type_error::create(302, std::string("type must be string for DateTime, but is ") +
                                                        j.type_name(),
                                               &j);
    auto parsed = DateTime::ParseIso(j.get_ref<const std::string&>());
    // v is assigned only after a successful parse, so a throw leaves it unchanged.
    if (!parsed)
        throw engine::Json::other_error::create(501, "invalid ISO 8601 date: " + j.get<std::string>(), &j);
    v = *parsed;
}
