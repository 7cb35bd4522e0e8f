/*
 * Chooses the separators for written numbers from a table keyed by language name, and holds the
 * one culture in force. The choice is made lazily from the system language unless SetCurrent came
 * first, and then stays until it is set again or reset.
 */
#include "base/helpers/NumberCulture.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"

namespace {
// These spaces keep a number from being wrapped across lines. Each takes more than one byte in
// UTF-8, so separators are strings and not single characters.
constexpr const char* kNoBreakSpace = "\u00A0";
constexpr const char* kNarrowNoBreakSpace = "\u202F";

// An empty slot means that no culture has been chosen yet.
std::optional<NumberCulture>& CurrentSlot() {
    static std::optional<NumberCulture> current;
    return current;
}
}  // namespace

NumberCulture NumberCulture::FromLanguage(std::string_view language) {
    struct Entry {
        const char* language;
        const char* group;
        const char* decimal;
    };
    static const Entry table[] = {
        {"English", ",", "."},         {"Turkish", ".", ","},     {"German", ".", ","},
        {"Russian", kNoBreakSpace, ","}, {"French", kNarrowNoBreakSpace, ","}, {"Italian", ".", ","},
        {"Japanese", ",", "."},        {"Spanish", ".", ","},     {"Greece", ".", ","},
        {"Dutch", ".", ","},           {"Arabian", ",", "."},     {"Czech", kNoBreakSpace, ","},
        {"Chinese", ",", "."},         {"Portuguese", kNoBreakSpace, ","}, {"Polish", kNoBreakSpace, ","},
        {"Hungarian", kNoBreakSpace, ","}, {"Brazillian", ".", ","}, {"Sweden", kNoBreakSpace, ","},
        {"Norway", kNoBreakSpace, ","}, {"Lithuanian", kNoBreakSpace, ","}, {"Slovak", kNoBreakSpace, ","},
        {"Ukrainian", kNoBreakSpace, ","},
    };
    for (const auto& e : table)
        if (language == e.language) return NumberCulture{e.language, e.group, e.decimal};
    return NumberCulture{"English", ",", "."};
}

const NumberCulture& NumberCulture::Current() {
    auto& slot = CurrentSlot();
    // Callers get a reference into the slot, so SetCurrent changes what they see and a reset ends
    // its validity; copy the culture to keep it.
    if (!slot) slot = FromLanguage(engine::Application::systemLanguage());
    return *slot;
}

void NumberCulture::SetCurrent(NumberCulture culture) { CurrentSlot() = std::move(culture); }

void NumberCulture::ResetForTests() { CurrentSlot().reset(); }

CARLOT_PROCESS_STATE(NumberCulture, engine::ResetOrder::GameCore, &NumberCulture::ResetForTests);
