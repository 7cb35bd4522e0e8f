#pragma once
// The looks sections of the tuning panel: wheel set-up (1), front light (2),
// plate (3), wheel model (4) and the body parts (5 to 10).
#include <memory>
#include <string>

#include "services/TuningSection.h"

// The section object for `id` (1 to 10); ids that share an object get the
// same one from one call of MakeTuningSections.
struct TuningLooksSections {
    std::shared_ptr<TuningSection> wheelSetup, frontLight, plate, wheelModel, bodyParts;
};
TuningLooksSections MakeTuningSections();

// Scripted steps on an open tuning panel, for window captures and scene tests:
// "wheel:<model>" previews a wheel model, "part:<section>:<index>" opens a
// body-part section and previews a part (-1 the factory part), "light:<RRGGBB>"
// previews a light colour, "plate:<text>" a plate text, "camber:<degrees>" the
// front camber; "buy:<section>" buys the section's choice with cash.
// False for a step it does not know or a panel without its sections.
class TuningPanel;
bool RunTuningLooksStep(TuningPanel& panel, const std::string& step);
