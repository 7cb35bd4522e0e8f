/*
 * Looks up texts by key in per-language JSON tables, which are read when a language is first
 * needed and then kept in one process-wide state. A lookup tries the current language and then
 * English; each table is merged from a main file and its sorted fragments. Files that cannot be
 * read are logged and their names kept, so one damaged file does not stop the others from loading.
 * Pointers into a table hold until the tables are cleared.
 */
#include "engine/resources/Localization.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/LanguageFiles.h"

namespace engine {
namespace {

// The transparent hash, together with equal_to<>, lets a table be searched by string_view without
// building a std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Table = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

struct State {
    std::string current = Localization::kFallbackLanguage;
    // An entry with no texts also counts as loaded, so a language without files is not searched
    // for on disk again until the tables are cleared.
    std::map<std::string, Table, std::less<>> tables;  // loaded languages
    std::vector<std::string> unreadable;                // asset paths of damaged tables
};
State& S() {
    static State s;
    return s;
}

// Reads the keys of a document's outermost object as the parser meets them.
class TopKeys {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_object() { return --depth_, true; }
    bool end_array() { return --depth_, true; }
    bool key(Json::string_t& k) {
        // Depth 1 is inside the outermost container, so keys of nested objects are skipped. For a
        // key given three times, the first showing enters seen_, the second enters reported_ and
        // twice, and the third is stopped by reported_, so the key is listed once.
        if (depth_ == 1 && !seen_.insert(k).second && reported_.insert(k).second) twice.push_back(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
    std::vector<std::string> twice;

private:
    // Returning false stops the parser, so a document nested deeper than kMaxJsonDepth makes
    // DuplicateKeys return nothing.
    bool Enter() { return ++depth_ <= kMaxJsonDepth; }
    int depth_ = 0;
    std::set<std::string, std::less<>> seen_, reported_;
};

// The texts of a table, or nothing when it is not a JSON object.
std::optional<std::vector<std::pair<std::string, std::string>>> TableTexts(std::string_view text,
                                                                          std::string_view origin) {
    std::string error;
    auto doc = ParseJson(text, &error);
    if (!doc || !doc->is_object()) {
        Debug::LogError("Localization: " + std::string(origin) + " is not a JSON object of texts" +
                        (error.empty() ? std::string() : ": " + error));
        return std::nullopt;
    }
    // The parsed document holds one value for each key, so repeats can only be found by going
    // through the raw text a second time.
    for (const std::string& key : Localization::DuplicateKeys(text))
        Debug::LogWarning("Localization: " + std::string(origin) + ": \"" + key +
                          "\" is given more than once; only its last text is used");
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [key, value] : doc->items()) {
        if (value.is_string())
            out.emplace_back(key, value.get<std::string>());
        else
            Debug::LogWarning("Localization: " + std::string(origin) + ": \"" + key + "\" is not a text");
    }
    return out;
}

void MergeFile(const std::string& file, Table& into) {
    std::string error;
    auto text = ReadDataFile(file, DataKind::Localization, &error);
    auto texts = text ? TableTexts(*text, file) : std::nullopt;
    if (!text) Debug::LogError("Localization: cannot read " + file + ": " + error);
    // An unreadable file adds nothing, but the texts merged from earlier files stay and TableOf
    // goes on with the next file.
    if (!texts) {
        S().unreadable.push_back("Localization/" + Path::GetFileName(file));
        return;
    }
    for (auto& [key, value] : *texts) into[key] = std::move(value);
}

// Loads (once) the table of `language`; returns nullptr when it has no files.
const Table* TableOf(std::string_view language) {
    auto& s = S();
    if (auto it = s.tables.find(language); it != s.tables.end()) return &it->second;
    const std::string dir = Path::Combine(Application::assetsPath(), "Localization");
    const std::string lang(language);
    const std::string main = Path::Combine(dir, lang + ".json");
    std::vector<std::string> fragments;
    for (const std::string& f : Directory::GetFiles(dir, ".json")) {
        const std::string name = Path::GetFileName(f);
        // The 6 stands for the dot after the language and the five characters of ".json", so
        // something must lie between the dots. For English a name must exceed 13 characters:
        // "English.a.json" has 14 and passes, "English.json" has 12 and does not.
        if (name.size() > lang.size() + 6 && name.starts_with(lang + ".")) fragments.push_back(f);
    }
    std::sort(fragments.begin(), fragments.end());
    bool any = File::Exists(main) || !fragments.empty();
    Table& table = s.tables[lang];
    if (File::Exists(main)) MergeFile(main, table);
    for (const std::string& f : fragments) MergeFile(f, table);
    return any ? &table : nullptr;
}

const std::string* Lookup(std::string_view key) {
    auto& s = S();
    for (std::string_view lang : {std::string_view(s.current), std::string_view(Localization::kFallbackLanguage)}) {
        if (const Table* t = TableOf(lang)) {
            if (auto it = t->find(key); it != t->end()) return &it->second;
        }
        // When the current language is English this ends the loop after one pass, since the second
        // would search the same table.
        if (lang == Localization::kFallbackLanguage) break;
    }
    return nullptr;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> Localization::ReadTable(std::string_view text,
                                                                     std::string_view origin) {
    return TableTexts(text, origin).value_or(std::vector<std::pair<std::string, std::string>>{});
}

std::vector<std::string> Localization::DuplicateKeys(std::string_view text) {
    TopKeys keys;
    try {
        if (!Json::sax_parse(text.begin(), text.end(), &keys)) return {};
    } catch (const std::exception&) {
        return {};
    }
    return keys.twice;
}

std::vector<std::string> UnreadableLanguageFiles() {
    auto& s = S();
    TableOf(s.current);
    TableOf(Localization::kFallbackLanguage);
    return s.unreadable;
}

std::string Localization::Get(std::string_view key) {
    if (const std::string* text = Lookup(key)) return *text;
    return std::string(key);
}

bool Localization::HasKey(std::string_view key) { return Lookup(key) != nullptr; }

void Localization::SetLanguage(std::string_view language) {
    auto& s = S();
    s.current = std::string(language);
    if (!TableOf(s.current) && s.current != kFallbackLanguage)
        Debug::LogWarning("Localization: no table for \"" + s.current + "\"; texts fall back to English");
    // Raised last, so a listener that calls Get already receives texts for the new language.
    OnLanguageChanged.Invoke();
}

const std::string& Localization::CurrentLanguage() { return S().current; }

void Localization::Reload() {
    S().tables.clear();
    S().unreadable.clear();
}

void Localization::ResetForTests() {
    S().tables.clear();
    S().unreadable.clear();
    // Set directly and not through SetLanguage, so that no table is loaded and no listener is
    // called.
    S().current = kFallbackLanguage;
    OnLanguageChanged.Clear();
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::Localization, engine::ResetOrder::Engine, &engine::Localization::ResetForTests);
