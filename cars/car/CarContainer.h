#pragma once
// The per-car look systems, applied from the record in a fixed order.
#include <memory>

#include "cars/car/CarSystems.h"

class CarContainer {
public:
    CarPartControllerView carPartController;
    CarPaintSystem carPaintSystem;
    CarDirtSystem carDirtSystem;
    CarTuningSystem carTuningSystem;
    CarDamageSystem carDamageSystem;
    engine::Ref<::TuningCarController> TuningCarController;  // only on models with new tuning

    void Init(ICar* car) {
        carDirtSystem.Init(car);
        carPaintSystem.Init(car);
        carDamageSystem.Init(car);
        carTuningSystem.Init(car);
        if (TuningCarController) TuningCarController->Init(car);
    }
    void Load() {
        carDirtSystem.Load();
        carPaintSystem.Load();
        carDamageSystem.Load();
        carTuningSystem.Load();
        if (TuningCarController) TuningCarController->Load();
    }
    // Back to the stored looks after a preview.
    void RestoreAll() {
        carTuningSystem.RestoreAll();
        carPaintSystem.RestorePolish();
        carPaintSystem.RestorePaint();
        carDirtSystem.RestoreDirtyValue();
        if (TuningCarController) TuningCarController->RestoreTuningParts();
    }
    bool IsNewTuningSystem() const { return TuningCarController != nullptr; }
};
