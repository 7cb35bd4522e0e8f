#pragma once
// The language tables that were there but could not be read, for the game to
// name on screen: without a readable English table texts show their keys.
#include <string>
#include <vector>

namespace engine {

// Asset paths ("Localization/English.json"), in the order met. The current
// language's and English's tables are read first if they were not yet.
std::vector<std::string> UnreadableLanguageFiles();

}  // namespace engine
