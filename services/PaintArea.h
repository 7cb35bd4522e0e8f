#pragma once
// The paint booth: repaint the damaged parts in the car's colour, paint the
// whole car in a new colour, or polish it. Choices are previewed on the car;
// an unbought preview is dropped when the panel closes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/CarAreaBase.h"
#include "services/HVPaymentInfo.h"
#include "ui/panels/BaseUIPanel.h"

class Skill;
class CarPaintSystem;
class PaintPanel;

class PaintArea : public CarAreaBase {
public:
    PaintArea() { areaID = AreaID::Paint; }

    float pricePolish = 1500;  // base polish price of the current car
    std::shared_ptr<Skill> priceSkill;
    engine::Ref<engine::AudioSource> workSound;
    engine::Ref<engine::GameObject> paintParticle;  // the spray, glowing in the paint's colour
    std::vector<engine::Color> colors;              // the booth's colour card

    bool CheckCarForStartArea() override;
    void StartArea() override;
    void ExitArea() override { CarAreaBase::ExitArea(); }

    float GetPriceOnePart() const;
    float GetPriceAllCar() const;
    float GetPricePolish() const;
    void SetPolishPrice(float price) { pricePolish = price; }
    void Paint(const engine::Color& colour);
    void PaintParts();

    // One part's price: 0.0049 × market value × percent, less the skill
    // percent once learned.
    static float OnePartPrice(float marketValue, float decreasePercent, bool discount, float discountPercent);

private:
    engine::Tween sprayOff_;
};

// A clickable colour swatch.
class ColorSlot : public engine::MonoBehaviour {
public:
    int id = 0;
    engine::Ref<engine::Image> colorBody;
    engine::Ref<PaintPanel> paintPanel;
    void Init(PaintPanel* panel, const engine::Color& colour);
    void Click();
};

class PaintPanel : public BaseUIPanel {
public:
    PaintPanel() {
        panelID = PanelID::PaintPanel;
        showCursor = true;
    }

    CarRef _car;
    engine::Ref<PaintArea> area;
    std::array<engine::Ref<engine::GameObject>, 3> panels;
    std::array<engine::Ref<engine::GameObject>, 1> informationSlots;
    std::array<engine::Ref<engine::GameObject>, 3> buttons;
    engine::Ref<ColorSlot> defColorSlot, factorySlot;
    engine::Ref<engine::Text> paintAllCarPriceText;
    engine::Ref<engine::Button> paintCarRestoreBttn, paintCarBttn, paintCarWithHVCoinBttn;
    engine::Color selectedPaintColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Text>> parts;  // one row per damaged-paint part
    engine::Ref<engine::Text> paintPartsPriceText;
    engine::Ref<engine::GameObject> noPaintablePartsObj;
    engine::Ref<engine::Button> paintPartsBttn, paintPartsWithHVCoinBttn;
    engine::Ref<engine::Text> paintHVPriceText;
    engine::Ref<engine::Text> polishCarPriceText;
    engine::Ref<engine::Slider> smoothesSlider, metallicSlider;
    engine::Ref<engine::Button> polishBttn, polishWithHVCoinBttn, polishRestoreBttn;
    HVPaymentInfo hvPaymentInfo;
    float partPrice = 0;
    int currentTab = 0;

    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;

    void SelectPanel(int tab);
    void SelectColor(const engine::Color& colour);
    void UpdateColorPalette(const engine::Color& colour);
    void UpdateMetallicSliders();
    void ClickPaint();
    void ClickPaintPartsWithHVCoin();
    void ClickPaintParts();
    void RestorePaint();
    void ClickPolish();
    void ClickPolishWithHVCoin();
    void RestorePolish();
    void RestoreAll();
    void UpdateParts();
    void UpdatePolishPanel();
    void UpdatePaintPanel();

private:
    CarPaintSystem* Paint() const;
    float Smooth() const;
    float Metal() const;
};
