#pragma once
// Small data assets of the car model: plate textures, wheel looks, wheel
// prices and the premium-club cars. Meshes, materials and textures are named
// by the procedural content they stand for.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

class CarData;

class CarPlateType {
public:
    std::vector<std::string> plateTypes;
};
CARLOT_JSON(CarPlateType, plateTypes)

class CarWheelAppearanceData {
public:
    struct Appearance {
        std::string wheelMesh;
        std::vector<std::string> wheelLodMesh;
        std::vector<std::string> wheelMaterials;
        std::string brakeMesh;
        std::vector<std::string> brakeLodMesh;
        std::vector<std::string> brakeMaterials;
        std::string deleteThisDataField;
    };
    std::vector<Appearance> appearances;
};
CARLOT_JSON(CarWheelAppearanceData::Appearance, wheelMesh, wheelLodMesh, wheelMaterials, brakeMesh,
            brakeLodMesh, brakeMaterials, deleteThisDataField)
CARLOT_JSON(CarWheelAppearanceData, appearances)

class CarWheelPricesData {
public:
    std::vector<float> wheelPrices;
    const std::vector<float>& WheelPrices() const { return wheelPrices; }
};
CARLOT_JSON(CarWheelPricesData, wheelPrices)

class CrestClubCarsData {
public:
    std::vector<std::shared_ptr<CarData>> cars;
};
void to_json(engine::Json& j, const CrestClubCarsData& v);
void from_json(const engine::Json& j, CrestClubCarsData& v);

// Resource paths of the car model's assets.
namespace CarAssetPaths {
inline constexpr const char* CarCreator = "CarCreatorMobile";
inline constexpr const char* CarsData = "Cars/CarsData";
inline constexpr const char* PlateTypes = "Cars/CarPlateType";
inline constexpr const char* WheelAppearance = "Cars/CarWheelAppearanceData";
inline constexpr const char* WheelPrices = "Cars/CarWheelPricesData";
inline constexpr const char* CrestClubCars = "Cars/CrestClubCarsData";
inline constexpr const char* CatalogueFolder = "Cars/Catalogue";
}  // namespace CarAssetPaths
