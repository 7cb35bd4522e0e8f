/*
 * Turns kits and parts into localisation keys and works out where a car's photo lies on the
 * device. Photo names combine car name, special id and customer sell price, so a change to one of
 * them leads to another file. The lookup tries the current name first and then the one with a
 * decimal comma.
 */
#include "model/cars/CarHelpers.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/hub/HubPaths.h"
#include "model/cars/CarSaveData.h"
#include "engine/core/Files.h"

namespace {

// A car name may hold characters a file name cannot ("AC/DC", "Mk:II"): they become '_'.
std::string FileSafe(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if ((unsigned char)c < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    return out;
}

// "Rissan GT" with id "a1" and price "12345.5" gives "Rissan GT_car_screenshot_a1_12345.5.png".
// The price is not passed through FileSafe, so it must already suit a file name.
std::string PhotoName(std::string_view name, std::string_view specialID, const std::string& price) {
    std::string out;
    out.append(FileSafe(name)).append("_car_screenshot_").append(FileSafe(specialID)).append("_").append(price).append(".png");
    return out;
}

std::string WithDecimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

std::string HVHelper::GetLocalize(CarData::CarKit kit) { return GetLocalize("carKit_" + ToString(kit)); }

std::string HVHelper::GetLocalize(CarPartController::CarPartID part) {
    std::string name = CarPartController::PartName(part);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return GetLocalize("carPart_" + name);
}

std::string HVHelper::GetCarImageDataPathForCarData(const CarData& carData) {
    return PhotoName(carData.GetName(), carData.specialID, FloatToInvariantText(carData.customerSellPrice));
}

// Must give the same result as the CarData version for the same car, which needs saveData.name to
// equal brand, blank, model. Unset texts count as empty.
std::string HVHelper::GetCarImageDataPathForCarSaveData(const CarSaveData& saveData) {
    return PhotoName(saveData.name.value_or(""), saveData.specialID.value_or(""),
                     FloatToInvariantText(saveData.customerSellPrice));
}

std::string HVHelper::GetLegacyCarImageDataPathForCarData(const CarData& carData) {
    return PhotoName(carData.GetName(), carData.specialID,
                     WithDecimalComma(FloatToInvariantText(carData.customerSellPrice)));
}

std::string HVHelper::GetCarImageFullPathOnDevice(const CarData& carData) {
    const std::string folder = EventManager::GetGameCarSSSavePath();
    const std::string current = engine::Path::Combine(folder, GetCarImageDataPathForCarData(carData));
    if (engine::File::Exists(current)) return current;
    const std::string legacy = engine::Path::Combine(folder, GetLegacyCarImageDataPathForCarData(carData));
    // A price without a fraction gives equal names, and the comparison then spares a second look
    // at the disk.
    if (legacy != current && engine::File::Exists(legacy)) return legacy;
    return current;
}

std::shared_ptr<engine::Sprite> HVHelper::GetCarImageOfDeviceData(const CarData& carData) {
    return GetPhotoAtPath(GetCarImageFullPathOnDevice(carData));
}
