/*
 * Rewrites the list in place with the localised text of each entry's numbered key, then notifies
 * the subscribers, and hands out random entries through the engine's generator.
 */
#include "base/text/StringLibrary.h"

#include "engine/core/Random.h"
#include "engine/resources/Localization.h"

void StringLibrary::Localize() {
    // The list's length decides how many keys are looked up, so the entries must exist beforehand,
    // whatever their text.
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = engine::Localization::Get(localizeID + std::to_string(i));
    if (localizeNOW.IsSet()) localizeNOW.Invoke();
}

std::optional<std::string> StringLibrary::GetRandomString() const {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
