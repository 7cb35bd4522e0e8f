// The save files' decoder and record reader on arbitrary bytes, in memory: the
// first byte picks the file (main, game manager, office, user progress), the
// rest is the file as on disk. A record that reads saves to a text that reads
// back to the same text, and the direct writer agrees with the tree's dump.
#include <cstdint>
#include <string>

#include "core/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveManager.h"
#include "core/save/SaveTextWriter.h"
#include "fuzz_common.h"

namespace {

template <class T>
bool Decode(std::string_view bytes, T& out, const char* skip = nullptr) {
    try {
        engine::Json j = save_codec::Parse(SaveManager::Scramble(bytes), skip);
        if (!j.is_object()) return false;
        j.get_to(out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <class T>
void RoundTrip(std::string_view bytes, const char* skip = nullptr) {
    T record;
    if (!Decode(bytes, record, skip)) return;
    const std::string first = SaveManager::Encode(record);
    T again;
    fuzz::Check(Decode(first, again));
    fuzz::Check(SaveManager::Encode(again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            RoundTrip<GameData>(bytes);
            GameData g;
            if (Decode(bytes, g)) {
                g.FillMissingParts();
                fuzz::Check(save_text::Write(g) == save_codec::Dump(engine::Json(g)));
            }
            break;
        }
        case 1: RoundTrip<GameData>(bytes, "officeData"); break;
        case 2: RoundTrip<GameManagerSave>(bytes); break;
        case 3: {
            RoundTrip<OfficeSaveData>(bytes);
            OfficeSaveData o;
            if (Decode(bytes, o)) fuzz::Check(save_text::Write(o) == save_codec::Dump(engine::Json(o)));
            break;
        }
        default: RoundTrip<UserProgressData>(bytes); break;
    }
    return 0;
}
