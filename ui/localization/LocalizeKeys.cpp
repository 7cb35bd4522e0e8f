/*
 * Builds the key catalogue from a JSON asset and refreshes the texts it holds. One shared pointer
 * keeps the catalogue for the whole process: the first request fills it, and later requests return
 * the same object. Loading records only which keys and string libraries exist, so the texts stay
 * empty until a refresh fetches them. Lookups then read those stored copies and do not ask for a
 * translation themselves.
 */
#include "ui/localization/LocalizeKeys.h"

#include "engine/backend/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/core/ProcessState.h"

namespace {
struct KeyName {
    LocalizeKeys::LocalizeKey id;
    const char* name;
};
using LK = LocalizeKeys::LocalizeKey;
// Read in both directions: LoadCatalogue turns a name into an id, KeyName an id into a name. An
// enumerator without a row here is logged as unknown when the asset lists it, and KeyName gives an
// empty string for it.
constexpr KeyName kKeyNames[] = {
    {LK::undamaged, "undamaged"},     {LK::mid_damage, "mid_damage"},
    {LK::high_damage, "high_damage"}, {LK::low_mil, "low_mil"},
    {LK::mid_mil, "mid_mil"},         {LK::high_mil, "high_mil"},
    {LK::next_update_coming, "next_update_coming"},
    {LK::car_was_damaged, "car_was_damaged"},
    {LK::car_part_damaged, "car_part_damaged"},
    {LK::cannot_sleep, "cannot_sleep"},
    {LK::car_name, "car_name"},       {LK::car_year, "car_year"},
};

// Returns a reference so that Instance and ResetForTests change the one stored pointer.
std::shared_ptr<LocalizeKeys>& Slot() {
    static std::shared_ptr<LocalizeKeys> keys;
    return keys;
}

std::shared_ptr<LocalizeKeys> LoadCatalogue() {
    auto doc = engine::Resources::LoadJson(LocalizeKeys::kAssetPath);
    if (!doc || !doc->is_object()) return nullptr;
    auto out = std::make_shared<LocalizeKeys>();
    // An exception from any field drops the half-filled catalogue, so callers get a whole one or
    // null.
    try {
        out->keys = doc->value("keys", std::vector<std::string>{});
        out->titles = doc->value("titles", std::vector<std::string>{});
        for (const auto& name : doc->value("otherKeys", std::vector<std::string>{})) {
            bool found = false;
            for (const auto& k : kKeyNames)
                if (name == k.name) {
                    // The value starts empty; LocalizeOtherKeys fills it. A name listed twice
                    // makes two entries, of which GetLocalizeKey finds the first.
                    out->otherKeys.push_back({k.id, {}});
                    found = true;
                }
            if (!found) engine::Debug::LogError("Localize Keys: unknown key \"" + name + "\"");
        }
        // A library that does not load is left out, and the rest of the catalogue stays usable.
        for (const auto& path : doc->value("stringLibrarys", std::vector<std::string>{}))
            if (auto lib = engine::Resources::Load<StringLibrary>(path)) out->stringLibrarys.push_back(lib);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Localize Keys is malformed: ") + e.what());
        return nullptr;
    }
    return out;
}
}  // namespace

const char* LocalizeKeys::KeyName(LocalizeKey id) {
    for (const auto& k : kKeyNames)
        if (k.id == id) return k.name;
    return "";
}

std::shared_ptr<LocalizeKeys> LocalizeKeys::Instance() {
    auto& slot = Slot();
    // A failed load leaves the slot null, so the next call tries again.
    if (!slot) slot = LoadCatalogue();
    return slot;
}

void LocalizeKeys::ResetForTests() { Slot().reset(); }

void LocalizeKeys::Localize() {
    if (dialogues) dialogues->Localize();
    if (skills) skills->Localize();
    LocalizeCircleMenu();
    LocalizeOtherKeys();
    LocalizeStringLibrary();
}

void LocalizeKeys::LocalizeCircleMenu() {
    for (auto& entry : circleMenuDatas)
        if (entry) entry->Localize();
}

void LocalizeKeys::LocalizeOtherKeys() {
    for (auto& k : otherKeys) k.value = engine::Localization::Get(KeyName(k.id));
}

void LocalizeKeys::LocalizeStringLibrary() {
    for (auto& lib : stringLibrarys)
        if (lib) lib->Localize();
}

// An entry that has not been refreshed yet gives an empty string, not nullopt.
std::optional<std::string> LocalizeKeys::GetLocalizeKey(LocalizeKey id) const {
    for (const auto& k : otherKeys)
        if (k.id == id) return k.value;
    return std::nullopt;
}

void LocalizeKeys::CopyKeys() const {
    std::string text;
    // The last key gets a line break too.
    for (const auto& k : keys) text += k + "\n";
    engine::Clipboard::SetText(text);
}

CARLOT_PROCESS_STATE(LocalizeKeys, engine::ResetOrder::Panels, &LocalizeKeys::ResetForTests);
