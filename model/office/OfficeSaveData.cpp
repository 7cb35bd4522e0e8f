/*
 * Converts an office record to and from JSON. Writing always emits the full set of keys, while
 * reading overlays the keys it finds on an existing record. The two car lists sit behind shared
 * pointers, so both directions treat them apart from the plain fields. Case cars pass through a
 * pair of helpers that keep a null entry as JSON null, so a list comes back with the same length
 * and order.
 */
#include "model/office/OfficeSaveData.h"

namespace {

engine::Json CaseCarToJson(const std::shared_ptr<CarData>& car) {
    if (!car) return nullptr;
    engine::Json j = engine::Json::object();
    j["brand"] = car->brand;
    j["model"] = car->model;
    j["level"] = car->level;
    j["specialID"] = car->specialID;
    return j;
}

// Each key is optional: an entry holding only "brand" gives a car whose other fields keep
// CarData's defaults, while a null entry gives a null pointer.
std::shared_ptr<CarData> CaseCarFromJson(const engine::Json& j) {
    if (j.is_null()) return nullptr;
    engine::json_detail::RequireObject(j, "CarData");
    auto car = std::make_shared<CarData>();
    if (auto it = j.find("brand"); it != j.end()) it->get_to(car->brand);
    if (auto it = j.find("model"); it != j.end()) it->get_to(car->model);
    if (auto it = j.find("level"); it != j.end()) it->get_to(car->level);
    if (auto it = j.find("specialID"); it != j.end()) it->get_to(car->specialID);
    return car;
}

}  // namespace

void to_json(engine::Json& j, const OfficeSaveData& v) {
    j = engine::Json::object();
    j["officeName"] = v.officeName;
    j["subOfficeIndex"] = v.subOfficeIndex;
    j["letterSpace"] = v.letterSpace;
    j["letterSize"] = v.letterSize;
    j["letterSizeMultiplier"] = v.letterSizeMultiplier;
    j["letterColorID"] = v.letterColorID;
    j["towSlotID"] = v.towSlotID;
    j["haveEmployee"] = v.haveEmployee;
    j["carsData"] = v.carsData;
    if (v.iapCarDatas)
        j["iapCarDatas"] = *v.iapCarDatas;
    else
        j["iapCarDatas"] = nullptr;
    // A null list is written as null and an empty one as [], yet both read back as an existing,
    // empty list.
    if (v.caseCarDatas) {
        engine::Json cars = engine::Json::array();
        for (const auto& car : *v.caseCarDatas) cars.push_back(CaseCarToJson(car));
        j["caseCarDatas"] = std::move(cars);
    } else {
        j["caseCarDatas"] = nullptr;
    }
    j["isDataCorrect"] = v.isDataCorrect;
}

// A missing key leaves its field alone, so a fresh record read from a save without "towSlotID"
// keeps -1. For the two lists, missing and null differ: missing keeps the present entries, null
// removes them.
void from_json(const engine::Json& j, OfficeSaveData& v) {
    engine::json_detail::RequireObject(j, "OfficeSaveData");
    if (j.is_null()) return;
    auto read = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    read("officeName", v.officeName);
    read("subOfficeIndex", v.subOfficeIndex);
    read("letterSpace", v.letterSpace);
    read("letterSize", v.letterSize);
    read("letterSizeMultiplier", v.letterSizeMultiplier);
    read("letterColorID", v.letterColorID);
    read("towSlotID", v.towSlotID);
    read("haveEmployee", v.haveEmployee);
    read("carsData", v.carsData);
    // The lists keep their identity; a null list reads as empty.
    if (!v.iapCarDatas) v.iapCarDatas = std::make_shared<IapCarDataList>();
    if (!v.caseCarDatas) v.caseCarDatas = std::make_shared<CaseCarDataList>();
    // The vector behind the pointer is refilled instead of the pointer being replaced, because
    // other holders of the same list would otherwise go on seeing the old one.
    if (auto it = j.find("iapCarDatas"); it != j.end()) {
        if (it->is_null())
            v.iapCarDatas->clear();
        else
            it->get_to(*v.iapCarDatas);
    }
    if (auto it = j.find("caseCarDatas"); it != j.end()) {
        if (it->is_null()) {
            v.caseCarDatas->clear();
        } else {
            // The loop below would also run over an object's values or a lone scalar, so anything
            // but an array is rejected first.
            if (!it->is_array())
                throw engine::Json::type_error::create(302, std::string("type must be array, but is ") +
                                                                it->type_name(),
                                                       &*it);
            // Built aside, so an entry that throws leaves the present list untouched.
            CaseCarDataList cars;
            for (const auto& car : *it) cars.push_back(CaseCarFromJson(car));
            *v.caseCarDatas = std::move(cars);
        }
    }
    read("isDataCorrect", v.isDataCorrect);
}
