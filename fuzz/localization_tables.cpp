// The localisation table reader on arbitrary text, in memory. A table that
// reads writes back to a document that reads to the same texts.
#include <cstdint>
#include <string>

#include "engine/core/Json.h"
#include "engine/resources/Localization.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    auto texts = engine::Localization::ReadTable(fuzz::Bytes(data, size), "fuzz");
    if (texts.empty()) return 0;
    engine::Json doc = engine::Json::object();
    for (const auto& [key, value] : texts) doc[key] = value;
    auto again = engine::Localization::ReadTable(doc.dump(-1, ' ', false, engine::Json::error_handler_t::replace),
                                                 "fuzz");
    engine::Json back = engine::Json::object();
    for (const auto& [key, value] : again) back[key] = value;
    fuzz::Check(back.dump(-1, ' ', false, engine::Json::error_handler_t::replace) ==
                doc.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    return 0;
}
