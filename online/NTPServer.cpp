/*
 * Turns the "date" header of an HTTP answer into a plain timestamp. Awake settles the address and
 * publishes the object through EventManager, and OnDestroy withdraws it. GetTime sends one header
 * request and, when the answer comes, passes the header text through ParseHttpDate, whose helpers
 * check month names and month lengths. Each outcome, good or bad, reaches the caller as one
 * Result, and nothing is kept between requests.
 */
#include "online/NTPServer.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/hub/HubServices.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "online/services/ServicesClient.h"

namespace {
// Matches the exact English abbreviation, so "Nov" gives 11 while "nov" gives 0, the mark for an
// unknown month.
int MonthIndex(std::string_view m) {
    static constexpr std::array<std::string_view, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (names[i] == m) return i + 1;
    return 0;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1 to 12, since it indexes the table with m - 1; the caller rules out month 0 first.
int DaysIn(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return std::string(s);
}
}  // namespace

std::string NTPServer::DefaultUrl() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CARLOT_TIME_URL"); env && *env) return env;
    // A services server's answers carry the date; the in-process ones have no clock worth trusting.
    if (const std::string services = services::ServicesClient::Address(); !services.empty())
        return services + "/v1/health";
    return "https://www.google.com/";
}

void NTPServer::Awake() {
    if (url.empty()) url = DefaultUrl();
    engine::DontDestroyOnLoad(gameObject());
    // The provider hands out a raw pointer to this object, so OnDestroy has to clear it under the
    // same owner.
    EventManager::NTPServer.Set(this, [this] { return this; });
}

void NTPServer::OnDestroy() { EventManager::NTPServer.Clear(this); }

// Tries the three layouts in turn. A layout matches when every field was read and %n shows that
// the whole trimmed text was consumed, so trailing characters are refused. The weekday is read but
// not compared with the date.
std::optional<std::string> NTPServer::ParseHttpDate(std::string_view header) {
    const std::string text = Trim(header);
    int day = 0, year = 0, hh = 0, mm = 0, ss = 0;
    char wk[16] = {}, mon[4] = {}, zone[8] = {};
    int used = 0;
    // RFC 1123: "Sun, 06 Nov 1994 08:49:37 GMT"
    if (std::sscanf(text.c_str(), "%15[A-Za-z], %2d %3s %4d %2d:%2d:%2d %7s%n", wk, &day, mon, &year, &hh, &mm, &ss,
                    zone, &used) == 8 &&
        used == (int)text.size()) {
    } else if (std::sscanf(text.c_str(), "%15[A-Za-z], %2d-%3s-%2d %2d:%2d:%2d %7s%n", wk, &day, mon, &year, &hh,
                           &mm, &ss, zone, &used) == 8 &&
               used == (int)text.size()) {
        // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"
        year += year < 70 ? 2000 : 1900;
    } else if (std::sscanf(text.c_str(), "%15[A-Za-z] %3s %2d %2d:%2d:%2d %4d%n", wk, mon, &day, &hh, &mm, &ss, &year,
                           &used) == 7 &&
               used == (int)text.size()) {
        // asctime: "Sun Nov  6 08:49:37 1994"
        std::snprintf(zone, sizeof zone, "GMT");
    } else {
        return std::nullopt;
    }
    if (std::string_view(zone) != "GMT" && std::string_view(zone) != "UTC") return std::nullopt;
    const int month = MonthIndex(mon);
    // The order matters: month 0 must stop the test before DaysIn runs. 29 Feb 1900 is refused,
    // because 1900 is divisible by 100 but not by 400 and its February has 28 days.
    if (month == 0 || year < 1 || year > 9999 || day < 1 || day > DaysIn(year, month) || hh > 23 || mm > 59 ||
        ss > 60 || hh < 0 || mm < 0 || ss < 0)
        return std::nullopt;
    if (ss == 60) ss = 59;  // a leap second reads as the second before
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hh, mm, ss);
    return std::string(out);
}

void NTPServer::GetTime(Callback done) {
    // The continuation holds the callback and not this object, so it doesn't need the server to be
    // alive when the answer arrives. The HTTP status isn't consulted: any answer with a readable
    // date gives a time.
    engine::Http::GetHeaders(url, timeoutSeconds).ContinueWith([done = std::move(done)](const engine::Task<engine::HttpResponse>& t) {
        const engine::HttpResponse& response = t.Result();
        Result result;
        if (!response.error.empty()) {
            result.error = response.timedOut ? "time request timed out: " + response.error : response.error;
        } else if (!response.HasHeader("date")) {
            result.error = "time response carries no date header";
        } else if (auto parsed = ParseHttpDate(response.GetHeader("date"))) {
            result.ok = true;
            result.text = *parsed;
        } else {
            result.error = "time response date header unreadable: " + response.GetHeader("date");
        }
        if (done) done(result);
    });
}
