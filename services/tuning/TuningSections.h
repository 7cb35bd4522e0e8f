#pragma once
// The looks sections of the tuning panel: wheel set-up (1), front light (2),
// plate (3), wheel model (4) and the body parts (5 to 10).
#include <memory>

#include "services/TuningSection.h"

// The section object for `id` (1 to 10); ids that share an object get the
// same one from one call of MakeTuningSections.
struct TuningLooksSections {
    std::shared_ptr<TuningSection> wheelSetup, frontLight, plate, wheelModel, bodyParts;
};
TuningLooksSections MakeTuningSections();
