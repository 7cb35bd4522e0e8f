/*
 * Fills and closes the panels that show information, a key hint or a car. The full-screen ones
 * unpack their std::any data in Init, log an error when it has the wrong type yet still open, and
 * on Close hide themselves before raising the return to the game. The key hint takes plain strings
 * and raises no event.
 */
#include <cmath>
#include <string>

#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "ui/panels/CarPanel.h"
#include "ui/panels/DrivePanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/KeyPanel.h"

namespace {
// For an empty std::any the logged type is void.
void LogInvalidCast(const char* panel, const std::any& data) {
    engine::Debug::LogError(std::string("InvalidCastException: ") + panel + " expects an ICar, got " +
                            data.type().name());
}
}  // namespace

void InfoPanel::Init(const std::any& data) {
    Open();
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and the title and
    // description then stay as they were.
    if (const auto* info = std::any_cast<Info>(&data)) {
        if (infoTitle) infoTitle->text = info->title;
        if (infoDesc) infoDesc->text = info->desc;
    } else {
        engine::Debug::LogError("InfoPanel: the open request carries no InfoPanel.Info");
    }
    Open();
}

void InfoPanel::Close() {
    BaseUIPanel::Close();
    RaiseToGame();
}

void KeyPanel::Init(const std::string& key, const std::string& desc) {
    if (keyText) keyText->text = key;
    if (keyDesc) keyDesc->text = desc;
    // Switches its own object, not the parent, since this widget is not a BaseUIPanel.
    gameObject()->SetActive(true);
}

void KeyPanel::Close() {
    gameObject()->SetActive(false);
}

void DrivePanel::Init(const std::any& data) {
    Open();
    // Cleared first so that opening without data does not keep the car of an earlier opening.
    car = nullptr;
    if (data.has_value()) {
        // The stored type must be exactly ICar*; a pointer stored as a derived car type does not
        // match.
        if (auto* const* c = std::any_cast<ICar*>(&data))
            car = *c;
        else
            LogInvalidCast("DrivePanel", data);
    }
    Open();
}

void DrivePanel::Close() {
    BaseUIPanel::Close();
    RaiseToGame();
}

std::string CarPanel::FactsText(const CarData& d) {
    auto line = [](const char* key, const std::string& value) {
        return engine::Localization::Get(key) + ": " + value + "\n";
    };
    std::string out;
    out += line("car_info_year", std::to_string(d.year));
    // Mileage is rounded down, so 1234.9 shows as 1234 km, while the percentages below go to the
    // nearest whole number: 12.6 shows as 13%.
    out += line("car_info_mileage", std::to_string(static_cast<long long>(std::floor(d.mileage))) + " km");
    out += line("car_info_gear", engine::Localization::Get(d.gearType == CarData::GearType::Automatic
                                                               ? "car_info_gear_automatic"
                                                               : "car_info_gear_manual"));
    out += line("car_info_damage", std::to_string(static_cast<int>(std::lround(d.damageValue))) + "%");
    out += line("car_info_paint", std::to_string(static_cast<int>(std::lround(d.paintValue))) + "%");
    out += line("car_info_fuel", std::to_string(static_cast<int>(std::lround(d.fuelValue))) + "%");
    return out;
}

void CarPanel::Init(const std::any& data) {
    Open();
    car = nullptr;
    // A null car pointer is refused here too and ends in the same log as a wrong type.
    if (auto* const* c = std::any_cast<ICar*>(&data); c && *c) {
        car = *c;
        if (auto record = car->GetCarData()) {
            if (carNameText) carNameText->text = record->GetName();
            bool shown = false;
            // Each view that implements ICarRecordView gets the record, and other components are
            // skipped. One such view is enough to blank the facts text; without any, the text is
            // built from the record.
            for (auto& v : recordViews)
                if (auto* view = dynamic_cast<ICarRecordView*>(v.get())) {
                    view->ShowRecord(record);
                    shown = true;
                }
            if (carFactsText) carFactsText->text = shown ? std::string() : FactsText(*record);
        }
    } else {
        LogInvalidCast("CarPanel", data);
    }
    Open();
}

void CarPanel::Close() {
    BaseUIPanel::Close();
    RaiseToGame();
}
