#pragma once
// The shown name of a car's class, as every car panel writes it.
#include <algorithm>
#include <cctype>
#include <string>

#include "model/cars/CarData.h"
#include "engine/resources/Localization.h"

// "high_class" translated; a level off the list (a bad save) shows as unclassed.
inline std::string CarLevelText(CarData::CarLevel level) {
    std::string name = ToString(level);
    if (std::isdigit((unsigned char)name.back())) name = "None";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return engine::Localization::Get(name + "_class");
}
