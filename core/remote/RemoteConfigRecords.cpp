/*
 * Turns the remote configuration records into logged JSON text and replaces the item lists of the
 * two list records from remote text.
 */
#include "core/remote/RemoteConfigRecords.h"

#include "core/remote/CaseRewardCore_SO.h"

#include "engine/core/Log.h"

namespace {
// Expects text of the form {"items": [...]} and returns false for anything else, with out
// untouched.
template <class Array>
bool ParseItems(const std::string& text, Array& out) {
    auto doc = engine::ParseJson(text);
    if (!doc || !doc->is_object()) return false;
    try {
        const engine::Json& j = *doc;
        auto it = j.find("items");
        if (it == j.end() || !it->is_array()) return false;
        // Conversion of an item can throw, so the items go into a local array first and a failure
        // halfway cannot leave a partly filled list.
        Array parsed;
        it->get_to(parsed.items);
        out = std::move(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

// The text goes to the log and to the caller; nothing is stored.
std::string HC_Economy::WriteBackUp() const {
    std::string text = engine::ToJson(*this);
    engine::Debug::Log(text);
    return text;
}

std::string HC_AdsSettings::WriteBackUp() const {
    std::string text = engine::ToJson(*this);
    engine::Debug::Log(text);
    return text;
}

std::string HC_CaseEconomy::WriteBackUp() const {
    std::string text = engine::ToJson(*this);
    engine::Debug::Log(text);
    return text;
}

void HC_PurchasingSales::WriteOverwrite(const std::string& itemsJson) { ParseItems(itemsJson, itemArray); }

void HC_CarHcPrices::WriteOverwrite(const std::string& itemsJson) {
    if (ParseItems(itemsJson, itemArray))
        engine::Debug::Log("Car HC Prices updated.");
    else
        engine::Debug::LogError("Failed to parse Car HC Prices.");
}

std::string CaseRewardCore_SO::WriteBackUp() const {
    std::string text = engine::ToJson(*this);
    engine::Debug::Log(text);
    return text;
}
