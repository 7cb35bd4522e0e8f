/*
 * Converts between a language's index and its table name, using one name array laid out in the
 * order of the Language enum. Platform names are tried against a short alias list first, then
 * against that array.
 */
#include "ui/settings/Language.h"

namespace {
// Entry i has to name the Language of value i, because the index is cast straight to the enum.
constexpr const char* kNames[kLanguageCount] = {
    "English", "Turkish",   "German",  "Russian",   "French", "Italian",    "Japanese", "Spanish",
    "Greece",  "Dutch",     "Arabian", "Czech",     "Chinese", "Portuguese", "Polish",   "Hungarian",
    "Brazillian", "Sweden", "Norway",  "Lithuanian", "Slovak", "Ukrainian"};

struct Alias {
    std::string_view platform;
    Language language;
};
// The platform spells these four differently from the tables.
constexpr Alias kAliases[] = {
    {"Greek", Language::Greece},
    {"Arabic", Language::Arabian},
    {"Swedish", Language::Sweden},
    {"Norwegian", Language::Norway},
};
}  // namespace

const char* LanguageName(int index) {
    if (index < 0 || index >= kLanguageCount) return kNames[0];
    return kNames[index];
}

std::optional<Language> LanguageFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (name == kNames[i]) return (Language)i;
    return std::nullopt;
}

// "Greek" is caught by the aliases and gives Greece; "German" has no alias and is found by its
// table name.
std::optional<Language> LanguageFromSystemName(std::string_view name) {
    for (const Alias& a : kAliases)
        if (a.platform == name) return a.language;
    return LanguageFromName(name);
}
