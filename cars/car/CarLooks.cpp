/*
 * Applies dirt, paint and polish to the material slot named by the Body entry's matID, and luxury
 * stickers to slot 0. Load copies that entry first, then pushes the values of the car's record
 * onto the renderers. From then on the Set methods write the record as well as the picture, the
 * Update methods change the picture alone, and the Restore methods bring the picture back to the
 * record. Dirt is written into materials, while paint and polish share per-slot property blocks.
 * The car has to be set through Init before Load.
 */
#include "cars/car/CarLooks.h"

#include <algorithm>

#include "model/cars/CarCreator.h"
#include "cars/car/CarContainer.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

// The caller owns the copy, so a later change to the container's entry is seen only after another
// Load.
std::unique_ptr<CarPartObject> FindBodyPart(ICar* car) {
    if (!car || !car->CarContainer()) return nullptr;
    for (const auto& p : car->CarContainer()->carPartController.bodyParts)
        if (p.id == CarPartController::CarPartID::Body) return std::make_unique<CarPartObject>(p.Clone());
    return nullptr;
}

// --- dirt ---

void CarDirtSystem::Load() {
    _carBodyPart = FindBodyPart(_car);
    auto r = Record();
    // The record counts 0..100 and the shader value 0..1, so a stored 37 becomes 0.37. No record
    // counts as clean.
    _dirtValue = r ? r->dirtyValue / 100.0f : 0.0f;
    // This also writes back, which pulls an out-of-range record into range: 130 becomes 1.3, is
    // clamped to 1 and stored as 100.
    SetDirty(_dirtValue);
}

void CarDirtSystem::SetDirty(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    UpdateDirtyValue(v);
    // Stored even when nothing could be shown.
    if (auto r = Record()) r->dirtyValue = v * 100.0f;
}

void CarDirtSystem::AddDirty() {
    // One call adds 10 to 20 points of the record's 100, so a clean car is fully dirty after about
    // 5 to 10 calls; SetDirty cuts off the excess.
    _dirtValue += engine::Random::Range(0.1f, 0.2f);
    SetDirty(_dirtValue);
}

void CarDirtSystem::RemoveDirty(float v) {
    // A wash held past clean must not leave the value below zero for the next day's dirt.
    _dirtValue = std::max(0.0f, _dirtValue - v);
    SetDirty(_dirtValue);
}

void CarDirtSystem::CloseAllDirty() { SetDirty(0); }

void CarDirtSystem::UpdateDirtyValue(float v) {
    const auto body = _car ? _car->CarBodyMeshRenderers() : std::vector<engine::Renderer*>{};
    // The slot number comes from the Body entry, so this return must precede the reads of matID.
    // _dirtValue keeps its old value here.
    if (!_carBodyPart || body.empty()) {
        engine::Debug::LogWarning("Cant Update Dirt !NULL!");
        return;
    }
    v = std::clamp(v, 0.0f, 1.0f);
    _dirtValue = v;
    Dirty(v, &body, _carBodyPart->matID);
    auto r = Record();
    if (r && r->IsCarHaveNewTuning) {
        // Tuning parts use the body's slot number too; a renderer without such a slot is skipped
        // in Dirty.
        const auto parts = _car->CarTuningPartMeshRenderers();
        Dirty(v, &parts, _carBodyPart->matID);
    }
}

void CarDirtSystem::Dirty(float v, const std::vector<engine::Renderer*>* renderers, int slot) {
    if (!renderers) {
        engine::Debug::LogWarning("Cant Dirty !NULL!");
        return;
    }
    for (auto* renderer : *renderers) {
        if (!renderer) {
            engine::Debug::LogWarning("Cant Dirty !NULL!");
            continue;
        }
        const auto& shared = renderer->sharedMaterials();
        // The range is tested as a signed int before the cast, because -1 as size_t would become a
        // huge index. An empty slot is refused here too, before it is dereferenced below.
        if (slot < 0 || slot >= (int)shared.size() || !shared[(size_t)slot]) {
            engine::Debug::LogWarning("Material index out of bounds. DIRT FAILED!");
            continue;
        }
        // The list is changed locally and handed back whole, so the other slots keep their
        // materials.
        auto mats = renderer->materials();
        mats[(size_t)slot]->SetFloat("_DirtRange", v);
        renderer->SetMaterials(std::move(mats));
    }
}

// Goes through UpdateDirtyValue and not SetDirty, so the record is read but not rewritten; this
// undoes a value that was only shown.
void CarDirtSystem::RestoreDirtyValue() {
    auto r = Record();
    if (!_carBodyPart || !_car || _car->CarBodyMeshRenderers().empty() || !r) {
        engine::Debug::LogWarning("Cant Restore Dirt !NULL!");
        return;
    }
    UpdateDirtyValue(r->dirtyValue / 100.0f);
}

// --- paint and polish ---

std::vector<CarPartObject>* CarPaintSystem::BodyParts() const {
    return _car && _car->CarContainer() ? &_car->CarContainer()->carPartController.bodyParts : nullptr;
}

void CarPaintSystem::Load() {
    carBodyPart = FindBodyPart(_car);
    // Needs carBodyPart from the line above, or it returns without polishing. Paint may follow
    // polish because each keeps the other's properties in the block.
    RestorePolish();
    RestorePaint();
}

void CarPaintSystem::Paint(const engine::Color& colour, const std::vector<engine::Renderer*>& renderers, int slot) {
    engine::MaterialPropertyBlock block;
    for (auto* renderer : renderers) {
        if (!renderer) continue;
        if (slot < 0 || slot >= (int)renderer->sharedMaterials().size()) {
            engine::Debug::LogWarning("Material index out of bounds. PAINTING FAILED!");
            continue;
        }
        // Reading the slot's block first keeps what Polish put there. Without it, the one block
        // reused by this loop would carry the previous renderer's properties over to this one.
        renderer->GetPropertyBlock(block, slot);
        block.SetColor("_Color", colour);
        renderer->SetPropertyBlock(block, slot);
    }
}

void CarPaintSystem::Polish(const engine::Vector2& polish, const std::vector<engine::Renderer*>& renderers,
                            int slot) {
    engine::MaterialPropertyBlock block;
    for (auto* renderer : renderers) {
        if (!renderer) continue;
        if (slot < 0 || slot >= (int)renderer->sharedMaterials().size()) {
            engine::Debug::LogWarning("Material index out of bounds. POLISHING FAILED!");
            continue;
        }
        renderer->GetPropertyBlock(block, slot);
        block.SetFloat("_Smoothness", polish.x);
        block.SetFloat("_Metallic", polish.y);
        renderer->SetPropertyBlock(block, slot);
    }
}

// Expects a car and a Body entry, which the callers check. Where a caller tests the record instead
// of the car, that is enough, since Record() is null without a car.
void CarPaintSystem::PaintAll(const engine::Color& colour) {
    Paint(colour, _car->CarBodyMeshRenderers(), carBodyPart->matID);
    auto r = Record();
    if (r && r->IsCarHaveNewTuning) Paint(colour, _car->CarTuningPartMeshRenderers(), carBodyPart->matID);
}

void CarPaintSystem::PolishAll() {
    Polish(defPolish, _car->CarBodyMeshRenderers(), carBodyPart->matID);
    auto r = Record();
    if (r && r->IsCarHaveNewTuning) Polish(defPolish, _car->CarTuningPartMeshRenderers(), carBodyPart->matID);
}

// Shows a colour without storing it, so RestorePaint brings the recorded one back.
void CarPaintSystem::UpdatePaint(const engine::Color& colour) {
    if (!carBodyPart || !_car) {
        engine::Debug::LogWarning("There is no Body Part");
        return;
    }
    PaintAll(colour);
}

void CarPaintSystem::SetPaint(const std::string& hex) {
    // Stored before FixPaint, which ends in RestorePaint and reads the colour from the record.
    if (auto r = Record()) r->currentColorHex = hex;
    FixPaint();
}

void CarPaintSystem::FixPaint() {
    if (auto r = Record()) {
        r->paintedParts.clear();
        r->paintValue = 0;
        // Comes after both resets so that the total is not refreshed from the old paint damage.
        r->UpdateTotalDamageValue();
    }
    RestorePaint();
}

void CarPaintSystem::RestorePaint() {
    auto r = Record();
    if (!r) return;
    // A luxury car wears a sticker over white, so its stored colour is not consulted.
    if (r->isCarLuxury) {
        PaintLuxury();
        return;
    }
    engine::Color colour = HVHelper::GetColorByHex(r->currentColorHex);
    // A record without a readable colour keeps the model's own rather than turning black.
    const bool unreadable = colour.a == 0;
    if (unreadable && !r->currentColorHex.empty())
        engine::Debug::LogWarning("Car colour \"" + r->currentColorHex + "\" is not a colour; showing the model's own");
    if (r->IsCarSpecialEdition || unreadable) {
        // A special edition keeps the model's own colour.
        auto body = _car->CarBodyMeshRenderers();
        // Paint puts its colour in property blocks and not in the material, so the shared material
        // still holds the model's colour after a repaint.
        if (!body.empty() && body.front() && body.front()->sharedMaterial()) colour = body.front()->sharedMaterial()->color();
    }
    if (!carBodyPart) {
        engine::Debug::LogWarning("There is no Body Part");
        return;
    }
    PaintAll(colour);
}

// Preview form: defPolish and the picture change, the record does not, and RestorePolish reverts
// it.
void CarPaintSystem::UpdatePolish(float smoothness, float metallic) {
    if (!carBodyPart || !_car) return;
    defPolish = {smoothness, metallic};
    PolishAll();
}

void CarPaintSystem::SetPolish(float smoothness, float metallic) {
    if (!carBodyPart || !_car) return;
    defPolish = {smoothness, metallic};
    if (auto r = Record()) {
        r->smoothes = smoothness;
        r->metallic = metallic;
    }
    PolishAll();
}

void CarPaintSystem::RestorePolish() {
    auto r = Record();
    if (!carBodyPart || !r) return;
    defPolish = {r->smoothes, r->metallic};
    PolishAll();
}

void CarPaintSystem::RestoreAll() {
    RestorePolish();
    RestorePaint();
}

// Without a creator the stored colour is simply shown again. Unlike SetPaint this leaves paint
// damage alone, and on a luxury or special edition car the new colour is stored but not shown.
void CarPaintSystem::RandomColor() {
    auto r = Record();
    if (!r) return;
    if (r->carCreator) r->currentColorHex = r->carCreator->GetRandomColor();
    RestorePaint();
}

std::shared_ptr<engine::Texture> CarPaintSystem::GetLuxurySticker() const {
    auto r = Record();
    if (!r || !luxuryStickers) return nullptr;
    // Both indexes come from the record and may not fit the loaded lists: with 2 lists, a carIndex
    // of 2 gives no sticker.
    const int car = r->luxuryCarSelection.carIndex, sticker = r->luxuryCarSelection.stickerIndex;
    if (car < 0 || car >= (int)luxuryStickers->stickers.size()) return nullptr;
    const auto& list = luxuryStickers->stickers[(size_t)car];
    if (sticker < 0 || sticker >= (int)list.size()) return nullptr;
    return list[(size_t)sticker];
}

void CarPaintSystem::PaintLuxury() {
    if (!_car) return;
    // A copy of the list, so adding the tuning renderers below does not alter the car's own.
    auto renderers = _car->CarBodyMeshRenderers();
    auto r = Record();
    if (r && r->IsCarHaveNewTuning)
        for (auto* t : _car->CarTuningPartMeshRenderers()) renderers.push_back(t);
    auto sticker = GetLuxurySticker();
    if (!sticker) engine::Debug::LogWarning("No sticker for this luxury car; showing it plain white");
    engine::MaterialPropertyBlock block;
    for (auto* renderer : renderers) {
        // Slot 0 is used instead of the Body entry's slot, so this works without carBodyPart but
        // needs at least one material.
        if (!renderer || renderer->sharedMaterials().empty()) continue;
        renderer->GetPropertyBlock(block, 0);
        block.SetColor("_Color", engine::Color(1, 1, 1, 1));
        block.SetTexture("_BaseMap", sticker);
        renderer->SetPropertyBlock(block, 0);
    }
}
