#pragma once
// Number formatting of the device's culture (independent of the UI language):
// the thousands group separator and the decimal separator.
#include <string>
#include <string_view>

struct NumberCulture {
    std::string name = "Invariant";
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";

    static NumberCulture Invariant() { return {}; }
    // The culture of a game language name ("English", "German", ...); unknown names give English.
    static NumberCulture FromLanguage(std::string_view language);

    // The device culture: taken from the system language on first use, or as set.
    static const NumberCulture& Current();
    static void SetCurrent(NumberCulture culture);
    static void ResetForTests();
};
