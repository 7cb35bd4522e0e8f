// The remote-configuration document reader on arbitrary text, in memory. A
// document that reads writes back to text that reads to the same document.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "online/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    auto doc = LocalRemoteConfigService::ParseDocument(fuzz::Bytes(data, size), "fuzz");
    if (!doc) return 0;
    const std::string text = doc->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    auto again = LocalRemoteConfigService::ParseDocument(text, "fuzz");
    fuzz::Check(again.has_value());
    fuzz::Check(again->dump(-1, ' ', false, engine::Json::error_handler_t::replace) == text);
    return 0;
}
