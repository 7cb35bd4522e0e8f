// The save files' decoder and record reader on arbitrary bytes, in memory: the
// first byte picks the file (main, game manager, office, user progress), the
// rest is the file as on disk. A record that reads saves to a text that reads
// back to the same text, the direct writer agrees with the tree's dump, and
// the streaming reader of the yard's records reads what the tree reads.
#include <cstdint>
#include <string>

#include "core/save/GameData.h"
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

// The yard's records: when the stream takes a text, the tree must read it to
// the same record.
template <class T>
bool Compared(std::string_view text, T& out) {
    T streamed;
    if (!save_text::Read(text, streamed)) return ByTree(text, out);
    fuzz::Check(ByTree(text, out));
    fuzz::Check(save_text::Write(streamed) == save_text::Write(out));
    return true;
}

// As the game reads a file: the stream where it takes the text, else the tree.
template <class T>
bool AsLoaded(std::string_view text, T& out) {
    T streamed;
    if (save_text::Read(text, streamed)) {
        out = std::move(streamed);
        return true;
    }
    return ByTree(text, out);
}

template <class T>
bool Decode(std::string_view text, T& out, const char* skip = nullptr) {
    return ByTree(text, out, skip);
}
bool Decode(std::string_view text, GameData& out, const char* skip = nullptr) {
    return skip ? ByTree(text, out, skip) : Compared(text, out);
}
bool Decode(std::string_view text, OfficeSaveData& out, const char* = nullptr) { return Compared(text, out); }

template <class T>
bool Reload(std::string_view text, T& out) {
    return ByTree(text, out);
}
bool Reload(std::string_view text, GameData& out) { return AsLoaded(text, out); }
bool Reload(std::string_view text, OfficeSaveData& out) { return AsLoaded(text, out); }

template <class T>
void RoundTrip(const T& record) {
    const std::string first = SaveManager::Encode(record);
    T again;
    fuzz::Check(Reload(SaveManager::Scramble(first), again));
    fuzz::Check(SaveManager::Encode(again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string text = SaveManager::Scramble(fuzz::Bytes(data + 1, size - 1));
    switch (data[0] % 5) {
        case 0: {
            GameData g;
            if (!Decode(text, g)) break;
            RoundTrip(g);
            g.FillMissingParts();
            fuzz::Check(save_text::Write(g) == save_codec::Dump(engine::Json(g)));
            break;
        }
        case 1: {
            GameData g;
            if (Decode(text, g, "officeData")) RoundTrip(g);
            break;
        }
        case 2: {
            GameManagerSave m;
            if (Decode(text, m)) RoundTrip(m);
            break;
        }
        case 3: {
            OfficeSaveData o;
            if (!Decode(text, o)) break;
            RoundTrip(o);
            fuzz::Check(save_text::Write(o) == save_codec::Dump(engine::Json(o)));
            break;
        }
        default: {
            UserProgressData u;
            if (Decode(text, u)) RoundTrip(u);
            break;
        }
    }
    return 0;
}
