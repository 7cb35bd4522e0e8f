#pragma once
// The car part of the game's static toolbox: localised kit and part names and
// the car photo files (in EventManager::GetGameCarSSSavePath()).
#include <memory>
#include <string>

#include "model/cars/CarData.h"
#include "model/cars/CarPartController.h"
#include "base/helpers/HVHelper.h"

class CarSaveData;

namespace HVHelper {

std::string GetLocalize(CarData::CarKit kit);                  // "carKit_RacingKit"
std::string GetLocalize(CarPartController::CarPartID part);    // "carPart_frontbumper"

// --- car photos (in EventManager::GetGameCarSSSavePath()) ---
// "<make> <model>_car_screenshot_<specialID>_<price>.png", the price in
// invariant notation so that a change of language keeps the name.
std::string GetCarImageDataPathForCarData(const CarData& carData);
std::string GetCarImageDataPathForCarSaveData(const CarSaveData& saveData);
// The name earlier builds wrote under a decimal-comma culture ("12345,5");
// equal to the current name when the price has no fraction.
std::string GetLegacyCarImageDataPathForCarData(const CarData& carData);
// Full path of the car's photo on the device: the current name, else the
// legacy one when only that exists, else the current name (no file yet).
std::string GetCarImageFullPathOnDevice(const CarData& carData);

// The decoded photo (sprite over the whole image), cached by full path;
// nullptr when there is no readable file (nothing is cached then).
std::shared_ptr<engine::Sprite> GetCarImageOfDeviceData(const CarData& carData);

}  // namespace HVHelper
