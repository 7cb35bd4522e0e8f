#pragma once
// A section of the tuning panel beyond the kit list: it builds its own
// controls, previews on the car and books its purchases; the panel opens,
// leaves and closes it. One object may serve several section ids (the six
// body-part kinds share one list).
#include "engine/core/Object.h"

class TuningPanel;
class HVPaymentInfo;

class TuningSection {
public:
    virtual ~TuningSection() = default;

    // The panel that owns the section; set before Build.
    TuningPanel* panel = nullptr;

    // Creates the controls of section `id` under `parent` (the section's own
    // panel object, shown while the section is open) and its purchase buttons
    // under `bar` (a strip the panel slides up while the section is open).
    // Either may be null: then the section keeps working without controls.
    virtual void Build(int /*id*/, engine::Transform* /*parent*/, engine::Transform* /*bar*/) {}

    // The panel opened on a car: controls take the record's values and the
    // buttons refresh. Runs once per opening for every section object.
    virtual void RestoreAll() {}
    // Section `id` was chosen; the panel has already hidden the others, set
    // the camera and the title and placed the section's panel and bar.
    virtual void Open(int /*id*/) {}
    // The open section is left for another one or by the back button.
    virtual void Leave() {}
    // The panel is closing; the car's stored looks have been re-applied.
    virtual void Close() {}
    // The premium prices shown have to be set again.
    virtual void PremiumPrices(const HVPaymentInfo& /*prices*/) {}
};
