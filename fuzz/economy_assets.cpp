// The economy and catalogue assets' readers on arbitrary JSON, in memory: the
// first byte picks the asset type. What reads writes back to a document that
// reads to the same document.
#include <cstdint>
#include <string>

#include "model/cars/CarsData.h"
#include "core/economy/DataContainer.h"
#include "core/economy/EconomyData.h"
#include "engine/core/Json.h"
#include "fuzz_common.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    auto doc = engine::ParseJson(text);
    if (!doc) return;
    T asset;
    try {
        doc->get_to(asset);
    } catch (const std::exception&) {
        return;
    }
    const std::string first = engine::Json(asset).dump();
    T again;
    try {
        engine::Json::parse(first).get_to(again);
    } catch (const std::exception&) {
        fuzz::Check(false);
    }
    fuzz::Check(engine::Json(again).dump() == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string_view text = fuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: RoundTrip<EconomyData>(text); break;
        case 1: RoundTrip<HV_CoreGameEconomy>(text); break;
        case 2: RoundTrip<DataContainer>(text); break;
        default: RoundTrip<CarData>(text); break;
    }
    return 0;
}
