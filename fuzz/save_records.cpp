// The save files' decoder and record reader on arbitrary bytes, in memory: the
// first byte picks the file (main, game manager, office, user progress), the
// rest is the file as on disk. A record that reads saves to a text that reads
// back to the same text, the direct writer agrees with the tree's dump, and
// the streaming reader of the yard's records reads what the tree reads.
#include <cstdint>
#include <string>

#include "model/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveManager.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "fuzz_common.h"

namespace {

template <class T>
bool ByTree(std::string_view text, T& out, const char* skip = nullptr) {
    try {
        engine::Json j = save_codec::Parse(text, skip);
        if (!j.is_object()) return false;
        j.get_to(out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// As the game reads a file: the stream where it takes the text, else the tree.
template <class T>
bool AsLoaded(std::string_view text, T& out) {
    if (save_text::Read(text, out)) return true;
    out = T{};
    return ByTree(text, out);
}

// A record read from the fuzzed text writes a text that reads back (as a
// load reads it) to a record writing the same text, and scrambles back.
template <class T>
void RoundTrip(const std::string& written) {
    T again;
    fuzz::Check(AsLoaded(written, again));
    fuzz::Check(SaveManager::Encode(again) == SaveManager::Scramble(written));
}

std::string Written(const GameData& g) { return save_text::Write(g); }
std::string Written(const OfficeSaveData& o) { return save_text::Write(o); }
template <class T>
std::string Written(const T& record) {
    return save_codec::Dump(engine::Json(record));
}

// The yard's records: when the stream takes a text, the tree reads it to the
// same record; either way the tree's record goes round.
template <class T>
bool ReadYard(std::string_view text, T& out) {
    T streamed;
    const bool byStream = save_text::Read(text, streamed);
    const bool byTree = ByTree(text, out);
    if (byStream) fuzz::Check(byTree);
    if (!byTree) return false;
    const std::string written = Written(out);
    if (byStream) fuzz::Check(Written(streamed) == written);
    RoundTrip<T>(written);
    return true;
}

template <class T>
void ReadOther(std::string_view text, const char* skip = nullptr) {
    T record;
    if (!ByTree(text, record, skip)) return;
    const std::string written = Written(record);
    T again;
    fuzz::Check(ByTree(written, again));
    fuzz::Check(Written(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string text = SaveManager::Scramble(fuzz::Bytes(data + 1, size - 1));
    switch (data[0] % 5) {
        case 0: {
            GameData g;
            if (!ReadYard(text, g)) break;
            g.FillMissingParts();
            fuzz::Check(save_text::Write(g) == save_codec::Dump(engine::Json(g)));
            break;
        }
        case 1: ReadOther<GameData>(text, "officeData"); break;
        case 2: ReadOther<GameManagerSave>(text); break;
        case 3: {
            OfficeSaveData o;
            if (ReadYard(text, o)) fuzz::Check(save_text::Write(o) == save_codec::Dump(engine::Json(o)));
            break;
        }
        default: ReadOther<UserProgressData>(text); break;
    }
    return 0;
}
