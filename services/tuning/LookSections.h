#pragma once
// The wheel set-up, front-light, plate and wheel-model sections of the tuning
// panel. Each previews its choice on the car, compares it with the record to
// enable restore and both buy buttons, and stores it on a purchase.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/tuning/TuningSectionHost.h"

class CarCreator;

// The restore, cash-buy and premium-buy buttons of a section and its price texts.
struct SectionButtons {
    engine::Ref<engine::Button> restore, buy, premium;
    engine::Ref<engine::Text> priceText;    // cash price
    engine::Ref<engine::Text> premiumText;  // premium price on the premium button

    // Restore and premium follow `changed`; cash also needs the balance to cover `cashPrice`.
    void Apply(bool changed, float cashPrice) const;
};

// A colour chooser: preset swatches and red, green and blue sliders (0..1).
class HeadLightPicker : public engine::MonoBehaviour {
public:
    engine::Action<engine::Color> onColorChanged;
    std::array<engine::Ref<engine::Slider>, 3> channels;  // red, green, blue
    engine::Ref<engine::Image> sample;                     // shows the colour

    const engine::Color& color() const { return color_; }
    // Raises onColorChanged when the colour changed.
    void SetColor(const engine::Color& c);
    void SetColorWithoutNotify(const engine::Color& c);
    // Starts the picker at the colour of a hex text without a notice.
    void SetHex(const std::string& hex);
    // Wires the sliders to the colour.
    void Bind();

private:
    void Show();
    engine::Color color_ = engine::Color::white();
    bool syncing_ = false;
};

class WheelSetupSection {
public:
    enum Control { FrontSuspension = 0, RearSuspension, FrontCamber, RearCamber, FrontTrackWidth, RearTrackWidth };
    std::array<engine::Ref<engine::Slider>, 6> sliders;
    SectionButtons buttons;
    TuningSectionHost* host = nullptr;

    // Slider notices drive the previews.
    void Bind();
    // Slider ranges from the model's creator; a stored value outside them widens
    // the range so that opening the panel does not move it.
    void SetRanges(const CarCreator* creator);
    // The sliders take the record's values without previews.
    void TakeRecord();
    float Value(Control c) const;
    bool Changed() const;

    void UpdateSuspensions();
    void UpdateCamber();
    void UpdateTrackWidth();
    void UpdateWheelTuningPanel();
    void RestoreWheelTuning();
    void BuyWheelTuning();
    void BuyWheelTuningWithHVCoin();

private:
    void Store(const std::array<float, 6>& v);
    std::array<float, 6> Values() const;
};

class FrontLightSection {
public:
    engine::Ref<HeadLightPicker> headLightPicker;
    engine::Color selectedFrontLight = engine::Color::white();
    SectionButtons buttons;
    TuningSectionHost* host = nullptr;

    bool Changed() const;
    void UpdateLightColor(engine::Color colour);
    void UpdateLightPanel();
    // With `pulse` a medium haptic pulse; opening the section restores without one.
    void RestoreLight(bool pulse);
    void BuyLight();
    void BuyLightTuningWithHVCoin();
};

class PlateSection {
public:
    // Longest plate text kept (characters).
    static constexpr int kMaxPlateText = 10;

    std::vector<engine::Ref<engine::Image>> plateScroolbarImages;
    engine::Ref<engine::InputField> plateField;
    int plateTypeID = 0;
    engine::Color selectedColor{1, 0.6f, 0.1f, 1}, unselectedColor{0.25f, 0.25f, 0.28f, 1};
    SectionButtons buttons;
    TuningSectionHost* host = nullptr;

    // The field's notices drive the preview; the field is limited to kMaxPlateText.
    void Bind();
    std::string PlateText() const;
    bool Changed() const;
    void UpdatePlateNumber();
    void UpdatePlateType(int index);
    void UpdatePlatePanel();
    void UpdatePlatePanelButtonsImage(int index);
    void RestorePlate();
    void BuyPlate();
    void BuyPlateTuningWithHVCoin();

    // The text cut to kMaxPlateText characters (whole UTF-8 sequences).
    static std::string Bounded(const std::string& text);

private:
    void Store(const std::string& text, int type);
};

class WheelModelSection {
public:
    std::vector<engine::Ref<engine::Image>> wheelScroolbarImages;
    int selectedWheel = 0;
    engine::Color selectedColor{1, 0.6f, 0.1f, 1}, unselectedColor{0.25f, 0.25f, 0.28f, 1};
    SectionButtons buttons;
    TuningSectionHost* host = nullptr;

    bool Changed() const;
    void UpdateWheelModel(int index);
    void UpdateWheelModelPanel();
    void UpdateWheelPanelButtonsImage(int index);
    void RestoreWheel();
    void BuyWheelModel();
    void BuyWheelModelWithHVCoin();
    // The premium price of the chosen model: what the premium button shows and charges.
    int PremiumPrice() const;
};

// Marks the image at `index` with `selected`, the others with `unselected`.
void MarkImages(const std::vector<engine::Ref<engine::Image>>& images, int index, const engine::Color& selected,
                const engine::Color& unselected);
