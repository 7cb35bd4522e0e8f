#pragma once
// Localisation tables: assets/Localization/<Language>.json, one flat JSON
// object of key -> text, plus any fragments "<Language>.<part>.json" merged in
// (file name order; a later fragment's key wins) so that subsystems can keep
// their own tables. Language names are the game's language names ("English",
// "Turkish", "Brazillian", ...).
//
// Get(key) looks in the current language, then English, then returns the key
// itself. Tables are read when a language is first needed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Localization {
public:
    static std::string Get(std::string_view key);
    static bool HasKey(std::string_view key);  // in the current language or English

    // Sets the current language by name and raises OnLanguageChanged (every
    // call, also when the name is unchanged). A language without a table
    // logs a warning and reads everything from English.
    static void SetLanguage(std::string_view language);
    static const std::string& CurrentLanguage();  // "English" until set

    static inline Action<> OnLanguageChanged;

    // The texts of one table file's content, in file order; `origin` names it
    // in the log. Entries that are not texts are logged and left out; a text
    // that is not a JSON object gives nothing.
    static std::vector<std::pair<std::string, std::string>> ReadTable(std::string_view text, std::string_view origin);
    // The keys a table file's content gives more than once, each once, in the
    // order of their second showing. Only the last text of such a key is
    // read, so an earlier one is dead text; loading logs each. Nothing for a
    // text that does not parse.
    static std::vector<std::string> DuplicateKeys(std::string_view text);

    // Drops loaded tables (after content changes) without changing the language.
    static void Reload();
    // Tests: English, no tables loaded, no listeners.
    static void ResetForTests();

    static constexpr const char* kFallbackLanguage = "English";
};

}  // namespace engine
