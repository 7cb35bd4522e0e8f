/*
 * Loads the two economy assets on first use and keeps one shared instance of each. Both Instance
 * methods go through LoadOrLog, which fills a slot held in a function-local static. The reset
 * methods replace the content of that slot, and the process-state entries at the end empty it.
 */
#include "core/economy/EconomyData.h"

#include "model/cars/CarData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/core/ProcessState.h"

namespace {
// Returned by reference so that the loader and ResetForTests change the same pointer.
std::shared_ptr<EconomyData>& EconomySlot() {
    static std::shared_ptr<EconomyData> instance;
    return instance;
}
std::shared_ptr<HV_CoreGameEconomy>& CoreSlot() {
    static std::shared_ptr<HV_CoreGameEconomy> instance;
    return instance;
}

template <class T>
std::shared_ptr<T> LoadOrLog(std::shared_ptr<T>& slot, const char* path, const char* error) {
    // A success is kept, a failure is not: while the slot is empty, the next call looks for the
    // asset again.
    if (slot) return slot;
    // Checked first so that a missing asset gives exactly one error line.
    if (engine::Resources::Exists(path)) slot = engine::Resources::Load<T>(path);
    if (!slot) engine::Debug::LogError(error);
    return slot;
}
}  // namespace

std::shared_ptr<EconomyData> EconomyData::Instance() {
    return LoadOrLog(EconomySlot(), kResourcePath, "EconomyData not found in Resources folder!");
}

void EconomyData::ResetForTests(std::shared_ptr<EconomyData> instance) {
    // Code that still holds the old pointer keeps the old object; later Instance calls see the new
    // one, or load the asset again after null.
    EconomySlot() = std::move(instance);
}

float EconomyData::GetRepairSpeedByCarTier(int carTier) const {
    switch (static_cast<CarData::CarLevel>(carTier)) {
        case CarData::CarLevel::High:
            return highRepairSpeed;
        case CarData::CarLevel::Mid:
            return midRepairSpeed;
        case CarData::CarLevel::Low:
            return lowRepairSpeed;
        case CarData::CarLevel::Ultra:
            return ultraRepairSpeed;
        case CarData::CarLevel::AuctionUltra:
            return auctionUltraRepairSpeed;
        // Takes VeryLow and also integers outside the enum.
        default:
            return veryLowRepairSpeed;
    }
}

std::shared_ptr<HV_CoreGameEconomy> HV_CoreGameEconomy::Instance() {
    return LoadOrLog(CoreSlot(), kResourcePath, "CoreGameEconomy not found in Resources folder!");
}

void HV_CoreGameEconomy::ResetForTests(std::shared_ptr<HV_CoreGameEconomy> instance) {
    CoreSlot() = std::move(instance);
}

void HV_CoreGameEconomy::WriteBackUp() const {
    engine::Debug::Log(engine::ToJson(*this));
}

CARLOT_PROCESS_STATE(EconomyData, engine::ResetOrder::GameCore, [] { EconomyData::ResetForTests(); });

CARLOT_PROCESS_STATE(HV_CoreGameEconomy, engine::ResetOrder::GameCore, [] { HV_CoreGameEconomy::ResetForTests(); });
