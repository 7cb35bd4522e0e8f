#pragma once
// The paid inspection: the car is staged at the inspection point behind a
// fade, and a report book compares, row by row, what the seller claims with
// what the car really is. A differing row fails the report.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

class CarBuyPanel;
class CarDamagePanel;
class ICar;

class ExpertiseManager : public engine::MonoBehaviour {
public:
    static constexpr float kFadeIn = 0.4f;     // s to black before the staging
    static constexpr float kFadeOut = 0.2f;    // s back from black, and each fade of the return
    static constexpr float kSettleTime = 1.0f; // s of physics at the return before the car freezes again

    CarBuyPanel* buyPanel = nullptr;
    engine::Ref<engine::GameObject> expertiseArea;  // the bay with its camera, shown during an inspection
    engine::Ref<engine::Transform> expertisePoint;  // where the car stands for it
    engine::Ref<engine::CanvasGroup> fadeCanvas;
    ICar* tempCar = nullptr;
    engine::Vector3 tempPos;  // m, the car's place before the inspection
    engine::Vector3 tempRot;  // degrees, its Euler angles then
    bool closing = false;

    void OnEnable() override;
    void OnDisable() override;

    void SetExpertise(CarBuyPanel* panel, ICar* car);
    void GoBack();
    void SetDisableTheExpertiseCam();

private:
    void Fade(float to, float seconds, std::function<void()> then);
    void ShowSeller(bool on);
    engine::Ref<engine::GameObject> car_;  // the staged car's object, to notice it going
};

// One compared row: its title, the claimed value (current), the real one
// (result) and the verdict mark.
class ExpertiseRaportSlot : public engine::MonoBehaviour {
public:
    CarData::CarDataItem item = CarData::CarDataItem::None;
    engine::Ref<engine::Text> title, result, current, state;
    std::string redString = "X";
    std::string greenString = "\u2714\uFE0F";
    engine::Color _defaultGrey{0.2f, 0.2f, 0.2f, 1.0f};

    // True when the claimed and the real value agree.
    bool Init(const CarData& real, const CarData& claimed, const std::string& yes, const std::string& no);
    // The item's own name ("Mileage", "NoS"), the row's title.
    static std::string ItemName(CarData::CarDataItem item);
};

// Pages shown one at a time, with the turn buttons' state.
class PlainBook : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;  // in reading order
    engine::Ref<engine::Button> previous, next;
    engine::Ref<engine::Text> pageText;  // "1 / 4"
    int current = 0;

    void Open(int page);
    void Next() { Open(current + 1); }
    void Previous() { Open(current - 1); }
};

class ExpertiseRaport : public engine::MonoBehaviour {
public:
    struct Page {
        engine::Ref<engine::Text> carNameText, plateNumberText, specialIDText;
    };

    std::shared_ptr<CarData> oldData;  // the real record
    std::shared_ptr<CarData> newData;  // the claimed record
    std::array<Page, 4> pages;
    std::vector<engine::Ref<ExpertiseRaportSlot>> states;
    engine::Ref<CarDamagePanel> oldDamage, newDamage;  // claimed, real
    engine::Ref<engine::GameObject> resultOK, resultNotOK;
    bool IsResultOK = false;
    engine::Ref<engine::Button> backButton;
    engine::Ref<PlainBook> book;
    std::string kitAvailableKey, kitNotAvailableKey;  // the localised yes and no

    void Awake() override;
    void OnDestroy() override;
    void Init(const std::shared_ptr<CarData>& real, const std::shared_ptr<CarData>& claimed);
    void Localize();
};

// The price tab's kit rows.
struct ReportKitPart {
    CarData::CarKit CarKit = CarData::CarKit::None;
    engine::Ref<engine::GameObject> ReportPart;
    engine::Ref<engine::Text> priceText;  // "+" and the kit's money text
    void SetActive(bool on) const {
        if (ReportPart) ReportPart->SetActive(on);
    }
};

struct ReportKitPartList {
    std::vector<ReportKitPart> Kits;
    void DisableAllKits() const {
        for (const auto& k : Kits) k.SetActive(false);
    }
    void SetActiveKitPart(CarData::CarKit kit) const {
        for (const auto& k : Kits)
            if (k.CarKit == kit) k.SetActive(true);
    }
    const ReportKitPart* Find(CarData::CarKit kit) const {
        for (const auto& k : Kits)
            if (k.CarKit == kit) return &k;
        return nullptr;
    }
};
