#pragma once
// The body-part sections of the tuning panel (spoiler, bumpers, hood, mirrors,
// exhaust): a list of the factory part and the alternatives by tier, with
// owned and fitted marks, previews on the car, cash and premium purchases.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/NewTuningCarData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/tuning/TuningSectionHost.h"

class NewTuningCarData_SO;

class BodyPartSection {
public:
    // First and last section ids of the body parts.
    static constexpr int kFirstSection = 5, kLastSection = 10;

    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> background, partImage;
        engine::Ref<engine::GameObject> ownedMark, tick;
        engine::Ref<engine::Text> priceText, nameText;
    };
    // One list entry as the rows show it.
    struct Entry {
        std::string sprite;
        TuningTierType tier = TuningTierType::Common;
        bool premiumOnly = false;
    };

    // Row r shows part r - 1: row 0 the factory part.
    std::vector<Row> rows;
    // Makes row `r` when the list needs more rows than were built.
    std::function<Row(int r)> makeRow;
    engine::Ref<engine::GameObject> listPanel;
    engine::Ref<engine::Button> newTuningBuyButton, newTuningBuyWithHVCoinButton;
    engine::Ref<engine::Text> newTuningPriceTxt, newTuningHcTxt;
    // Row backgrounds by tier.
    engine::Color commonTuningSprite{0.35f, 0.35f, 0.38f, 1}, rareTuningSprite{0.2f, 0.45f, 0.85f, 1},
        epicTuningSprite{0.55f, 0.25f, 0.8f, 1}, legendaryTuningSprite{0.9f, 0.6f, 0.1f, 1};
    TuningSectionHost* host = nullptr;

    TuningPartType tuningPartType = TuningPartType::None;
    int selectTuningIndex = -2;          // -1 the factory part, 0.. a list entry, -2 none
    float commonTuningPartPrice = 0.0f;  // cash price of the chosen part ($)
    int selectedTuningPartHVCoinPrice = 0;

    // The kind a section id opens; throws std::invalid_argument
    // "Invalid tuning part type id: {id}" outside 5..10.
    static TuningPartType KindOfSection(int sectionId);
    engine::Color UpdateBackgroundByTier(TuningTierType tier) const;

    // Opens a body-part section: clears the choice, builds the kind's list,
    // shows the list panel and both purchase buttons, not interactable.
    void Open(int sectionId);
    // Builds the kind's rows and sets tuningPartType (Open's middle step).
    void UpdateNewTuningPanel(int sectionId);
    void UpdateTuningPartModel(int index);
    void BuyTuningPartWithMoney();
    void BuyTuningPartWithHcCoin();
    // Owned marks and ticks of the open kind.
    void Refresh();
    void RestoreNewTuning();
    void SetDisableAllTuningScroolButtons();
    // Clears the choice, hides the rows and puts the fitted parts back on the car.
    void Clear();

    // The open kind's entries (the factory part not counted), and the factory part's sprite.
    std::vector<Entry> Entries(TuningPartType kind) const;
    std::string FactorySprite(TuningPartType kind) const;

private:
    std::shared_ptr<NewTuningCarData_SO> Data() const;
    void EnsureRows(size_t count);
    void MarkRows(const NewTuningCarData& record, size_t entries);
    void Fit(TuningPartType kind, int index);
};
