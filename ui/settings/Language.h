#pragma once
// The game's languages. Each value's name, spelled as here, is the language
// name of the localisation tables.
#include <optional>
#include <string_view>

enum class Language {
    English = 0,
    Turkish = 1,
    German = 2,
    Russian = 3,
    French = 4,
    Italian = 5,
    Japanese = 6,
    Spanish = 7,
    Greece = 8,
    Dutch = 9,
    Arabian = 10,
    Czech = 11,
    Chinese = 12,
    Portuguese = 13,
    Polish = 14,
    Hungarian = 15,
    Brazillian = 16,
    Sweden = 17,
    Norway = 18,
    Lithuanian = 19,
    Slovak = 20,
    Ukrainian = 21,
};

constexpr int kLanguageCount = 22;

// "English", "Greece", "Brazillian", ...; English for a value out of range.
const char* LanguageName(int index);
inline const char* LanguageName(Language l) { return LanguageName((int)l); }
// The language of a table name, exactly as spelled.
std::optional<Language> LanguageFromName(std::string_view name);
// The language of a name as the platform gives it ("Greek", "Arabic",
// "Swedish", "Norwegian" and the game's own spellings); none when unknown.
std::optional<Language> LanguageFromSystemName(std::string_view name);
