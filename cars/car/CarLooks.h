#pragma once
// Dirt, paint and polish of the body's material slot, on the body renderers
// and, for cars with new tuning, on the tuning part renderers too.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarPartObject.h"
#include "cars/car/CarLookSystem.h"
#include "engine/core/Maths.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

class CarDirtSystem : public CarLookSystem {
public:
    std::unique_ptr<CarPartObject> _carBodyPart;  // copy of the model's Body entry, none without one
    float _dirtValue = 0;                          // 0..1 shown

    void Load();
    void SetDirty(float v);        // 0..1, shown and stored
    void AddDirty();               // one day of dirt
    void RemoveDirty(float v);
    void CloseAllDirty();
    void UpdateDirtyValue(float v);  // shown only
    void Dirty(float v, const std::vector<engine::Renderer*>* renderers, int slot);
    bool Washable() const { return _dirtValue > 0; }
    void RestoreDirtyValue();
};

// Sticker textures of the luxury cars: one list per luxury car.
class LuxuryStickers {
public:
    std::vector<std::vector<std::shared_ptr<engine::Texture>>> stickers;
};

class CarPaintSystem : public CarLookSystem {
public:
    engine::Vector2 defPolish;                    // x smoothness, y metallic shown
    std::unique_ptr<CarPartObject> carBodyPart;   // copy of the model's Body entry
    std::shared_ptr<LuxuryStickers> luxuryStickers;

    void Load();
    void UpdatePaint(const engine::Color& colour);
    void SetPaint(const std::string& hex);
    void FixPaint();
    void RestorePaint();
    void UpdatePolish(float smoothness, float metallic);
    void SetPolish(float smoothness, float metallic);
    void RestorePolish();
    void RestoreAll();
    void RandomColor();
    void PaintLuxury();
    std::shared_ptr<engine::Texture> GetLuxurySticker() const;
    static void Paint(const engine::Color& colour, const std::vector<engine::Renderer*>& renderers, int slot);
    static void Polish(const engine::Vector2& polish, const std::vector<engine::Renderer*>& renderers, int slot);
    std::vector<CarPartObject>* BodyParts() const;

private:
    void PaintAll(const engine::Color& colour);
    void PolishAll();
};

// The model's first Body entry, copied, or none.
std::unique_ptr<CarPartObject> FindBodyPart(ICar* car);
