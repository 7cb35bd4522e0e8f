/*
 * Builds the widgets of the tuning panel's looks sections and joins each section's logic object to
 * the panel. Every section class here owns a PanelHost, through which its logic reads the car,
 * record and prices and calls back into the panel at the moment of use. Build has to run first, as
 * it sets the logic's host pointer and creates the widgets; RestoreAll then loads the record's
 * values, Open refreshes after a switch and PremiumPrices fills the premium captions.
 * RunTuningLooksStep drives the same objects from text, through the widgets where a widget notice
 * starts the preview.
 */
#include "services/tuning/TuningSections.h"

#include <string>

#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "cars/car/CarTuningSystem.h"
#include "core/economy/WheelPrices.h"
#include "base/helpers/HVFormat.h"
#include "services/TuningPanel.h"
#include "services/TuningWidgets.h"
#include "services/tuning/BodyPartSection.h"
#include "services/tuning/LookSections.h"
#include "ui/widgets/UiKit.h"

namespace {

using engine::Vector2;

// Plate looks a car can show; a car with fewer plate textures hides the rest.
constexpr int kPlateTypes = 14;
// Most wheel models the list has room for.
constexpr int kMaxWheelModels = 20;

// A button's own text; the controls are built while their panel is hidden.
engine::Text* Caption(engine::Button* button) {
    // The argument true includes inactive children; a plain search would miss the text of a button
    // whose panel is hidden.
    return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// The host of the sections over the panel that owns them.
class PanelHost : public TuningSectionHost {
public:
    // Only the pointer is kept here, so a section can pass `this` from its own member initialiser.
    // The panel is read through the owner on each call and may therefore be assigned after
    // construction.
    explicit PanelHost(const TuningSection* owner) : owner_(owner) {}

    TuningPanel* Panel() const { return owner_->panel; }
    TuningArea* Area() const { return Panel() ? Panel()->tuningArea.get() : nullptr; }

    ICar* TunedCar() const override { return Panel() ? Panel()->Car.get() : nullptr; }
    float WheelTuningPrice() const override { return Area() ? Area()->GetWheelTuningPrice() : 0.0f; }
    float LightPrice() const override { return Area() ? Area()->GetLightPrice() : 0.0f; }
    float PlatePrice() const override { return Area() ? Area()->GetPlatePrice() : 0.0f; }
    // The price depends on the record as well as the model, so without a car record it is 0 even
    // when the bay is there.
    float WheelModelPrice(int model) const override {
        const CarData* r = Record();
        return Area() && r ? Area()->GetWheelPrice(*r, model) : 0.0f;
    }
    // With a list of 12 prices, model 11 gives the last one, while 12 and -1 give 0.
    int WheelModelHCPrice(int model) const override {
        TuningArea* a = Area();
        if (!a || model < 0 || model >= (int)a->wheelHCPrices.size()) return 0;
        return a->wheelHCPrices[(size_t)model];
    }
    const HVPaymentInfo& PaymentInfo() const override { return Panel() ? Panel()->hvPaymentInfo : fallback_; }
    void BuyTuning() override {
        if (TuningArea* a = Area()) a->BuyTuning();
    }
    void PlayEffect() override {
        if (TuningPanel* p = Panel()) p->PlayEffect();
    }
    // An empty place marks a cash purchase: the premium report is skipped and `coins` is ignored.
    // The mission event carries the record's level, so it is left out when there is no record.
    void ReportPurchase(const std::string& premiumPlace, int coins) override {
        TuningPanel::ReportTuning();
        if (!premiumPlace.empty()) TuningPanel::ReportPremium(coins, premiumPlace);
        if (const CarData* r = Record())
            if (TuningPanel* p = Panel()) p->NotifyTuningMissionEvent(r->level);
    }
    void CheckHvPaymentInfos() override {
        if (TuningPanel* p = Panel()) p->CheckHvPaymentInfos();
    }
    // The panel switches the cameras itself.
    void ShowPartCamera(int) override {}

private:
    const TuningSection* owner_;
    // PaymentInfo returns a reference, so the value used without a panel must live as long as the
    // host; a local would dangle.
    HVPaymentInfo fallback_;
};

// The restore, buy and premium buttons along a purchase bar.
SectionButtons BuildButtons(engine::Transform* bar, std::function<void()> restore, std::function<void()> buy,
                            std::function<void()> premium) {
    // Without a bar the handlers are dropped and the refs stay null, so code that uses these
    // buttons has to accept null refs.
    SectionButtons b;
    if (!bar) return b;
    b.restore = tuningui::Button("RestoreButton", bar, uikit::T("tuning_looks_restore"), {-330, 0}, {260, 90}, std::move(restore));
    b.buy = tuningui::Button("BuyButton", bar, "", {0, 0}, {340, 90}, std::move(buy));
    b.premium = tuningui::Button("BuyWithHCButton", bar, "", {360, 0}, {300, 90}, std::move(premium));
    // Both buy buttons start with an empty caption. Their texts are kept here so that RestoreAll
    // and PremiumPrices can write the prices later.
    b.priceText = Caption(b.buy.get());
    b.premiumText = Caption(b.premium.get());
    return b;
}

std::string CoinText(int coins) { return std::to_string(coins) + " HC"; }

// Sections 1 to 4 draw into the panel's sliding side panel when it has one.
engine::Transform* ContentOf(const TuningPanel* panel, int id, engine::Transform* parent) {
    // The id is the index itself: section 1 takes entry 1, not entry 0. A list that is too short
    // or an empty entry falls back to the parent that was passed in.
    if (panel && id >= 0 && (size_t)id < panel->scroolbarPanels.size() && panel->scroolbarPanels[(size_t)id])
        return panel->scroolbarPanels[(size_t)id]->transform();
    return parent;
}

// --- wheel set-up ---

class WheelSetupTuning : public TuningSection {
public:
    // The host is set before anything else because the section's logic reaches the car and the
    // prices only through it. The sliders must exist before Bind, which hooks their notices.
    void Build(int id, engine::Transform* parent, engine::Transform* bar) override {
        s.host = &host;
        parent = ContentOf(panel, id, parent);
        // The order must match WheelSetupSection::Control, because the loop index serves both as
        // key index and slider index. Swapping two keys would put the wrong caption over a slider.
        const char* keys[6] = {"tuning_looks_frontSuspension", "tuning_looks_rearSuspension", "tuning_looks_frontCamber",
                               "tuning_looks_rearCamber",      "tuning_looks_frontTrackWidth", "tuning_looks_rearTrackWidth"};
        for (int i = 0; i < 6; ++i) {
            // Rows are 100 apart: row 0 is at 220 and row 5 at -280, with the caption 28 above
            // that height and the slider 12 below it.
            const float y = 220.0f - i * 100.0f;
            tuningui::Label(std::string("Caption") + std::to_string(i), parent, uikit::T(keys[i]), 26, {0, y + 28}, {420, 36});
            // The range 0 to 1 only holds until RestoreAll sets the creator's ranges. No callback
            // is given here since Bind attaches the notices.
            s.sliders[(size_t)i] = tuningui::Slider(std::string("Slider") + std::to_string(i), parent, {0, y - 12},
                                                    {400, 34}, 0, 1, nullptr);
        }
        s.Bind();
        s.buttons = BuildButtons(bar, [this] { s.RestoreWheelTuning(); }, [this] { s.BuyWheelTuning(); },
                                 [this] { s.BuyWheelTuningWithHVCoin(); });
    }
    void RestoreAll() override {
        // Ranges go before values: a stored value taken while the slider still has its old range
        // could be moved to fit it.
        if (const CarData* r = host.Record()) s.SetRanges(r->carCreator.get());
        s.TakeRecord();
        uikit::SetText(s.buttons.priceText, HVHelper::GetFormatWithDollar(host.WheelTuningPrice()));
        s.UpdateWheelTuningPanel();
    }
    // Refreshes the panel only; the sliders are not loaded from the record again, which is left to
    // RestoreAll.
    void Open(int) override { s.UpdateWheelTuningPanel(); }
    void PremiumPrices(const HVPaymentInfo& hv) override { uikit::SetText(s.buttons.premiumText, CoinText(hv.wheelTuning)); }

    PanelHost host{this};
    WheelSetupSection s;
};

// --- front light ---

class FrontLightTuning : public TuningSection {
public:
    // Swatches, sliders and the scripted "light" step all change the colour through the picker,
    // whose one notice calls UpdateLightColor. A new way to choose a colour should go through the
    // picker too, so that sample, sliders and car stay in step.
    void Build(int id, engine::Transform* parent, engine::Transform* bar) override {
        s.host = &host;
        parent = ContentOf(panel, id, parent);
        // Without a parent there is no picker, yet the purchase buttons are still built. This is
        // why later uses of `picker` test it first.
        if (parent) {
            auto* go = tuningui::Node("HeadLightPicker", parent, {0, 0}, {440, 640});
            picker = go->AddComponent<HeadLightPicker>();
            picker->sample = tuningui::Panel("Sample", go->transform(), {0, 200}, {200, 90}, engine::Color::white());
            const char* keys[3] = {"tuning_looks_red", "tuning_looks_green", "tuning_looks_blue"};
            for (int i = 0; i < 3; ++i) {
                const float y = 90.0f - i * 90.0f;
                tuningui::Label(std::string("Channel") + keys[i], go->transform(), uikit::T(keys[i]), 26, {0, y + 26}, {400, 34});
                picker->channels[(size_t)i] = tuningui::Slider(std::string("ChannelSlider") + std::to_string(i),
                                                               go->transform(), {0, y - 12}, {400, 34}, 0, 1, nullptr);
            }
            const engine::Color swatches[8] = {
                engine::Color::white(),           engine::Color(1, 0.93f, 0.7f),  engine::Color(1, 0.85f, 0.2f),
                engine::Color(0.55f, 0.8f, 1),    engine::Color(0.2f, 0.4f, 1),  engine::Color(1, 0.2f, 0.2f),
                engine::Color(0.3f, 1, 0.4f),     engine::Color(0.75f, 0.3f, 1)};
            for (int i = 0; i < 8; ++i) {
                // Four swatches to a row: number 5 is in column 1 of row 1, at x = -165 + 110 =
                // -55 and y = -190 - 95 = -285.
                const Vector2 at{-165.0f + (i % 4) * 110.0f, -190.0f - (i / 4) * 95.0f};
                // The click handler outlives this function, so it captures its own copy of the
                // colour and not a reference into the local array.
                const engine::Color c = swatches[i];
                auto* b = tuningui::Button("Swatch" + std::to_string(i), go->transform(), "", at, {90, 80},
                                           [this, c] { if (picker) picker->SetColor(c); });
                if (b && b->targetGraphic) b->targetGraphic->color = c;
            }
            picker->Bind();
            picker->onColorChanged.Add(this, [this](engine::Color c) { s.UpdateLightColor(c); });
            s.headLightPicker = picker;
        }
        s.buttons = BuildButtons(bar, [this] { s.RestoreLight(true); }, [this] { s.BuyLight(); },
                                 [this] { s.BuyLightTuningWithHVCoin(); });
    }
    // The chosen colour is set directly and the picker by SetHex, which gives no notice, so
    // loading the record does not count as a player's choice. Both must be set from the same text
    // or the sliders would disagree with the selection.
    void RestoreAll() override {
        if (const CarData* r = host.Record()) {
            s.selectedFrontLight = HVHelper::GetColorByHex(r->headLightColorHex);
            if (picker) picker->SetHex(r->headLightColorHex);
        }
        uikit::SetText(s.buttons.priceText, HVHelper::GetFormatWithDollar(host.LightPrice()));
        s.UpdateLightPanel();
    }
    // The panel has switched the lights on already.
    void Open(int) override { s.RestoreLight(false); }
    void PremiumPrices(const HVPaymentInfo& hv) override { uikit::SetText(s.buttons.premiumText, CoinText(hv.tuningLight)); }

    PanelHost host{this};
    FrontLightSection s;
    engine::Ref<HeadLightPicker> picker;
};

// --- plate ---

class PlateTuning : public TuningSection {
public:
    // Creates the text field before Bind, which needs it, then one button for each of the
    // kPlateTypes looks. Buttons the car has no texture for are hidden later by RestoreAll, not
    // left out here.
    void Build(int id, engine::Transform* parent, engine::Transform* bar) override {
        s.host = &host;
        parent = ContentOf(panel, id, parent);
        tuningui::Label("PlateCaption", parent, uikit::T("tuning_looks_plateText"), 26, {0, 250}, {420, 36});
        s.plateField = tuningui::Input("PlateField", parent, {0, 195}, {400, 70}, PlateSection::kMaxPlateText, nullptr);
        s.Bind();
        tuningui::Label("PlateTypeCaption", parent, uikit::T("tuning_looks_plateType"), 26, {0, 125}, {420, 36});
        for (int i = 0; i < kPlateTypes; ++i) {
            const Vector2 at{-165.0f + (i % 4) * 110.0f, 60.0f - (i / 4) * 95.0f};
            // Captions count from 1 and types from 0, so the button reading "1" selects type 0.
            // The click previews the type and then moves the highlight, which are separate calls.
            auto* b = tuningui::Button("PlateType" + std::to_string(i), parent, std::to_string(i + 1), at, {95, 80},
                                       [this, i] { s.UpdatePlateType(i); s.UpdatePlatePanelButtonsImage(i); });
            // A null button is pushed as well, and a null image below, so that the position in
            // both lists stays equal to the plate type.
            buttons.push_back(b);
            s.plateScroolbarImages.push_back(b ? engine::Ref<engine::Image>(b->GetComponent<engine::Image>()) : nullptr);
        }
        // RestorePlate is followed by MarkStored to bring the highlight back to the stored type
        // too.
        s.buttons = BuildButtons(bar, [this] { s.RestorePlate(); MarkStored(); }, [this] { s.BuyPlate(); },
                                 [this] { s.BuyPlateTuningWithHVCoin(); });
    }
    void RestoreAll() override {
        if (TuningPanel* p = host.Panel()) {
            // The colours are copied before MarkStored below, which paints the buttons with them;
            // in the other order the first highlight would use the default colours.
            s.selectedColor = p->selectedTuningSprite;
            s.unselectedColor = p->unselectedTuningSprite;
        }
        // Only the plates this car has textures for.
        const CarTuningSystem* t = host.Tuning();
        // A car with 6 plate textures shows buttons 0 to 5 and hides 6 to 13. Without plate data
        // all 14 stay visible, and more than 14 textures add no buttons.
        const int count = t && t->carPlateData ? (int)t->carPlateData->plateTypes.size() : kPlateTypes;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]) buttons[i]->gameObject()->SetActive((int)i < count);
        s.RestorePlate();
        uikit::SetText(s.buttons.priceText, HVHelper::GetFormatWithDollar(host.PlatePrice()));
        MarkStored();
    }
    void Open(int) override {
        MarkStored();
        s.UpdatePlatePanel();
    }
    void PremiumPrices(const HVPaymentInfo& hv) override { uikit::SetText(s.buttons.premiumText, CoinText(hv.plate)); }

    PanelHost host{this};
    PlateSection s;
    std::vector<engine::Ref<engine::Button>> buttons;

private:
    // Highlights the type in the record, not the one being previewed. Without a record the marks
    // stay as they are.
    void MarkStored() {
        if (const CarData* r = host.Record()) s.UpdatePlatePanelButtonsImage(r->plateType);
    }
};

// --- wheel model ---

class WheelModelTuning : public TuningSection {
public:
    void Build(int id, engine::Transform* parent, engine::Transform* bar) override {
        s.host = &host;
        parent = ContentOf(panel, id, parent);
        // The price list sets the number of buttons up to the room in the panel: 12 prices give 12
        // buttons, 25 give 20. Without a parent the loop does not run and both lists stay empty.
        const int count = std::min<int>(kMaxWheelModels, (int)WheelPrices::AssetPrices().size());
        for (int i = 0; i < count && parent; ++i) {
            // Three buttons to a row: model 7 is in column 1 of row 2, at x = 0 and y = 230 - 220
            // = 10.
            const Vector2 at{-150.0f + (i % 3) * 150.0f, 230.0f - (i / 3) * 110.0f};
            auto* b = tuningui::Button("Wheel" + std::to_string(i), parent, "", at, {140, 100},
                                       [this, i] { s.UpdateWheelModel(i); s.UpdateWheelPanelButtonsImage(i); });
            buttons.push_back(b);
            s.wheelScroolbarImages.push_back(engine::Ref<engine::Image>(b->GetComponent<engine::Image>()));
            if (auto* label = Caption(b)) {
                label->fontSize = 22;
                label->text = std::to_string(i + 1);
            }
            auto* price = tuningui::Label("Price", b->transform(), "", 20, {0, -32}, {140, 30});
            // The panel receives the price labels in model order, so an entry's place among those
            // added here is its wheel model. This class does not write their text itself.
            if (panel && price) panel->wheelPanelPriceTxtList.push_back(price);
        }
        // The highlight is taken from selectedWheel after RestoreWheel has run, so the two calls
        // must keep this order.
        s.buttons = BuildButtons(bar, [this] { s.RestoreWheel(); s.UpdateWheelPanelButtonsImage(s.selectedWheel); }, [this] { s.BuyWheelModel(); },
                                 [this] { s.BuyWheelModelWithHVCoin(); });
    }
    // No price text is set here, unlike in the other sections, since the price depends on the
    // chosen model. The selection must be loaded before UpdateWheelModelPanel, or the panel would
    // be refreshed for the previous choice.
    void RestoreAll() override {
        if (TuningPanel* p = host.Panel()) {
            s.selectedColor = p->selectedTuningSprite;
            s.unselectedColor = p->unselectedTuningSprite;
        }
        TuningArea* a = host.Area();
        // The bay's price list limits what is offered: with 9 default prices, buttons 0 to 8 are
        // shown and the rest hidden. Without a bay all buttons stay visible.
        const int models = a ? (int)a->defaultWheelPrices.size() : (int)buttons.size();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]) buttons[i]->gameObject()->SetActive((int)i < models);
        if (const CarData* r = host.Record()) s.selectedWheel = r->wheelModelType;
        s.UpdateWheelModelPanel();
        s.UpdateWheelPanelButtonsImage(s.selectedWheel);
    }
    // Puts the selection back to the stored model before refreshing, so a model that was previewed
    // but not bought does not stay selected on the next visit.
    void Open(int) override {
        if (const CarData* r = host.Record()) {
            s.selectedWheel = r->wheelModelType;
            s.UpdateWheelPanelButtonsImage(r->wheelModelType);
        }
        s.UpdateWheelModelPanel();
    }
    // The premium button shows the chosen model's own price, which is what it charges.
    void PremiumPrices(const HVPaymentInfo&) override { s.UpdateWheelModelPanel(); }

    PanelHost host{this};
    WheelModelSection s;
    std::vector<engine::Ref<engine::Button>> buttons;
};

// --- body parts ---

class BodyPartsTuning : public TuningSection {
public:
    void Build(int, engine::Transform* parent, engine::Transform* bar) override {
        if (built_) return;  // one list for the six kinds
        // The same object serves several section ids, so Build can be called again for it. A
        // second pass would add another pair of buy buttons and replace the refs to the first.
        built_ = true;
        s.host = &host;
        // The sprites are copied once, at build time; a later change on the panel does not reach
        // this section.
        if (TuningPanel* p = panel) {
            s.commonTuningSprite = p->commonTuningSprite;
            s.rareTuningSprite = p->rareTuningSprite;
            s.epicTuningSprite = p->epicTuningSprite;
            s.legendaryTuningSprite = p->legendaryTuningSprite;
        }
        // Kept because MakeRow needs the parent after Build has returned, when the section asks
        // for a row through `makeRow`.
        listParent_ = parent;
        if (parent) s.listPanel = parent->gameObject();
        s.makeRow = [this](int r) { return MakeRow(r); };
        if (bar) {
            s.newTuningBuyButton = tuningui::Button("PartBuyButton", bar, "", {-180, 0}, {340, 90},
                                                    [this] { s.BuyTuningPartWithMoney(); });
            s.newTuningBuyWithHVCoinButton = tuningui::Button("PartBuyWithHCButton", bar, "", {180, 0}, {300, 90},
                                                              [this] { s.BuyTuningPartWithHcCoin(); });
            s.newTuningPriceTxt = Caption(s.newTuningBuyButton.get());
            s.newTuningHcTxt = Caption(s.newTuningBuyWithHVCoinButton.get());
        }
    }
    void RestoreAll() override { s.tuningPartType = TuningPartType::None; }
    void Open(int id) override { s.Open(id); }
    void Leave() override { s.Clear(); }
    // Leave clears the list but keeps the part kind; closing the panel also sets the kind to None,
    // so no kind counts as open afterwards.
    void Close() override {
        s.Clear();
        s.tuningPartType = TuningPartType::None;
    }

    PanelHost host{this};
    BodyPartSection s;

private:
    // Builds one list row and hands its widgets to the section, which owns their later content.
    // Row 0 stands for the factory part, so the click passes r - 1: row 0 selects index -1 and row
    // 3 selects index 2.
    BodyPartSection::Row MakeRow(int r) {
        BodyPartSection::Row row;
        // Rows are 105 apart: row 0 is at 270 and row 3 at 270 - 315 = -45.
        const Vector2 at{0, 270.0f - r * 105.0f};
        auto* b = tuningui::Button("PartRow" + std::to_string(r), listParent_.get(), "", at, {420, 95},
                                   [this, r] { s.UpdateTuningPartModel(r - 1); });
        // Without a button the row is returned with its refs unset, as every other widget of the
        // row hangs under the button.
        if (!b) return row;
        row.root = b->gameObject();
        row.button = b;
        row.background = b->GetComponent<engine::Image>();
        row.nameText = Caption(b);
        if (row.nameText) {
            row.nameText->fontSize = 24;
            // The name is moved 60 to the left to leave room for the price label on the right.
            row.nameText->transform()->GetComponent<engine::RectTransform>()->anchoredPosition = {-60, 0};
        }
        row.priceText = tuningui::Label("Price", b->transform(), "", 22, {120, 0}, {160, 40});
        auto* owned = tuningui::Panel("Owned", b->transform(), {185, 30}, {24, 24}, engine::Color(0.3f, 0.9f, 0.4f, 1));
        auto* tick = tuningui::Label("Tick", b->transform(), "OK", 20, {185, -28}, {40, 30});
        row.ownedMark = owned ? owned->gameObject() : nullptr;
        row.tick = tick ? tick->gameObject() : nullptr;
        return row;
    }
    bool built_ = false;
    engine::Ref<engine::Transform> listParent_;
};

}  // namespace

// Each call gives a new, independent set. Nothing is drawn until Build is called on a section, and
// its `panel` has to be set by then for the side panels and sprites to be found.
TuningLooksSections MakeTuningSections() {
    TuningLooksSections out;
    out.wheelSetup = std::make_shared<WheelSetupTuning>();
    out.frontLight = std::make_shared<FrontLightTuning>();
    out.plate = std::make_shared<PlateTuning>();
    out.wheelModel = std::make_shared<WheelModelTuning>();
    out.bodyParts = std::make_shared<BodyPartsTuning>();
    return out;
}

// Splits the step at the first colon only, so "plate:A:B" sets the text "A:B". Each branch checks
// its section and arguments before it switches the panel, so a rejected step leaves the panel as
// it was.
bool RunTuningLooksStep(TuningPanel& panel, const std::string& step) {
    const size_t colon = step.find(':');
    if (colon == std::string::npos) return false;
    const std::string word = step.substr(0, colon), arg = step.substr(colon + 1);
    auto section = [&panel](int id) { return panel.sections[(size_t)id].get(); };
    // Accepts a text only when all of it is a number. For "12a" stoi reads 2 of 3 characters, so
    // the result is false although `out` already holds 12; an empty or overflowing text throws and
    // also gives false.
    auto number = [](const std::string& text, int& out) {
        try {
            size_t used = 0;
            out = std::stoi(text, &used);
            return used == text.size();
        } catch (const std::exception&) {
            return false;
        }
    };
    if (word == "wheel") {
        auto* s = dynamic_cast<WheelModelTuning*>(section(4));
        int model = 0;
        if (!s || !number(arg, model)) return false;
        // The switch must come before the preview, because the section's Open puts the stored
        // model back as the selection. The two calls after it are the same as those of a click on
        // a wheel button.
        panel.SelectNextPanel(4);
        s->s.UpdateWheelModel(model);
        s->s.UpdateWheelPanelButtonsImage(model);
        return true;
    }
    if (word == "part") {
        // Entry 5 stands for all the body-part sections, as they share one object. For "part:7:-1"
        // the id becomes 7 and the index -1, the factory part.
        auto* s = dynamic_cast<BodyPartsTuning*>(section(5));
        const size_t second = arg.find(':');
        int id = 0, index = 0;
        if (!s || second == std::string::npos || !number(arg.substr(0, second), id) ||
            !number(arg.substr(second + 1), index) || id < BodyPartSection::kFirstSection ||
            id > BodyPartSection::kLastSection)
            return false;
        panel.SelectNextPanel(id);
        s->s.UpdateTuningPartModel(index);
        return true;
    }
    if (word == "light") {
        auto* s = dynamic_cast<FrontLightTuning*>(section(2));
        if (!s) return false;
        panel.SelectNextPanel(2);
        const engine::Color c = HVHelper::GetColorByHex(arg);
        if (s->picker)
            s->picker->SetColor(c);  // as a click would: the picker raises the preview
        else
            s->s.UpdateLightColor(c);
        return true;
    }
    if (word == "plate") {
        auto* s = dynamic_cast<PlateTuning*>(section(3));
        if (!s || !s->s.plateField) return false;
        panel.SelectNextPanel(3);
        // Setting the field's text lets its notice drive the preview, as typing would. "plate:"
        // with nothing after the colon sets an empty text.
        s->s.plateField->SetText(arg);
        return true;
    }
    if (word == "camber") {
        auto* s = dynamic_cast<WheelSetupTuning*>(section(1));
        // Only whole degrees are read: "-3" is accepted, while "2.5" is refused because the number
        // ends at the point.
        int degrees = 0;
        if (!s || !number(arg, degrees) || !s->s.sliders[WheelSetupSection::FrontCamber]) return false;
        panel.SelectNextPanel(1);
        // The preview comes from the slider's notice, which Bind attached, so no update call is
        // needed here.
        s->s.sliders[WheelSetupSection::FrontCamber]->SetValue((float)degrees);
        return true;
    }
    // Buys whatever is currently chosen and does not switch the panel, so an earlier step has to
    // make the choice. True means that the purchase method was called, not that the purchase went
    // through.
    if (word == "buy") {
        int id = 0;
        if (!number(arg, id)) return false;
        // The cast and the id are tested together, so a missing section falls through the chain
        // and ends in false, as does an id outside 1 to 10.
        if (auto* s = dynamic_cast<WheelSetupTuning*>(section(1)); s && id == 1) s->s.BuyWheelTuning();
        else if (auto* l = dynamic_cast<FrontLightTuning*>(section(2)); l && id == 2) l->s.BuyLight();
        else if (auto* p = dynamic_cast<PlateTuning*>(section(3)); p && id == 3) p->s.BuyPlate();
        else if (auto* w = dynamic_cast<WheelModelTuning*>(section(4)); w && id == 4) w->s.BuyWheelModel();
        else if (auto* b = dynamic_cast<BodyPartsTuning*>(section(5)); b && id >= 5 && id <= 10) b->s.BuyTuningPartWithMoney();
        else return false;
        return true;
    }
    return false;
}
