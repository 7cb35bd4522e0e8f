#pragma once
// Turns the tuning values of the live record into what the player sees and
// drives with. Set stores and shows, Update only shows (previews), Restore
// shows the stored value again.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/CarSmallAssets.h"
#include "cars/car/CarLookSystem.h"
#include "engine/core/Maths.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine
class CarWheelAppearance;

// Text printed on a plate; the scene's labels implement it.
class PlateLabel {
public:
    virtual ~PlateLabel() = default;
    virtual void SetText(const std::string& text) = 0;
};

// The plate textures by index, resolved from CarPlateType.
class CarPlateTextures {
public:
    std::vector<std::shared_ptr<engine::Texture>> plateTypes;
};

class CarTuningSystem : public CarLookSystem {
public:
    std::shared_ptr<CarPlateTextures> carPlateData;    // may be absent
    std::vector<PlateLabel*> carPlateTexts;            // labels owned by the model
    std::vector<CarWheelAppearance*> wheelsAppearances;

    void Init(ICar* car);
    void Load();
    void RestoreAll();

    void SetSuspension(float front, float rear);        // m
    void UpdateSuspension(float front, float rear);
    void RestoreSuspension();
    void SetCamber(float front, float rear);            // degrees
    void UpdateCamber(float front, float rear);
    void RestoreCamber();
    void SetTrackWidth(float front, float rear);        // m
    void UpdateTrackWidth(float front, float rear);
    void RestoreTrackWidth();
    void SetPlateNumber(const std::string& text);
    void UpdatePlateNumber(const std::string& text);
    void RestorePlateNumber();
    void SetPlateType(int index);
    void UpdatePlateType(int index);
    void RestorePlateType();
    void SetFrontLight(const engine::Color& colour);
    void UpdateFrontLight(const engine::Color& colour, bool switchLights = false);
    void RestoreFrontLight();
    void SetWheelModel(int index);
    void UpdateWheelModel(int index);
    void RestoreWheelModel();

    // Throws std::out_of_range naming "kitType" for a value outside CarKit.
    void BuyAndUseKit(CarData::CarKit kit);
    void RestoreKit();
    void RemoveAllKit();
    static void ChangePlateType(const std::shared_ptr<engine::Texture>& texture,
                                const std::vector<engine::Renderer*>& renderers, int slot);

    // Rear wheels' own sideways position at setup (m).
    float defaultRearTrackWidth() const { return rearDefault_; }

private:
    void CaptureTrackDefaults();
    bool haveRearDefault_ = false;
    float rearDefault_ = 0;
};
