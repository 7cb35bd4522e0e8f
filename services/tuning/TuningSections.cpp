#include "services/tuning/TuningSections.h"

namespace {
// Holds a section id's place until the section is built.
class EmptySection : public TuningSection {};
}  // namespace

TuningLooksSections MakeTuningSections() {
    TuningLooksSections out;
    out.wheelSetup = std::make_shared<EmptySection>();
    out.frontLight = std::make_shared<EmptySection>();
    out.plate = std::make_shared<EmptySection>();
    out.wheelModel = std::make_shared<EmptySection>();
    out.bodyParts = std::make_shared<EmptySection>();
    return out;
}
