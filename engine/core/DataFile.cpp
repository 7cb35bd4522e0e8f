/*
 * Reads files and JSON text under a byte limit chosen by kind, reporting failures as an empty
 * result plus an optional message with the bare file name. ReadJsonFile chains ReadDataFile and
 * ParseJsonOf, and the first failure ends the chain with its own message. The limit is checked
 * against the size the file system tells and again while bytes arrive, so memory stays bounded
 * even if that size is wrong.
 */
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kKB = 1024, kMB = 1024 * kKB;

// "a/b/Settings.json" gives "Settings.json"; a path without a slash is returned whole.
std::string NameOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Callers may pass a null error when they do not want the reason.
void Set(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::size_t MaxBytes(DataKind kind) {
    switch (kind) {
        case DataKind::Save: return 64 * kMB;  // a yard of thousands of cars is a few MB
        case DataKind::Marker: return 64 * kKB;
        case DataKind::Settings: return 1 * kMB;
        case DataKind::Asset: return 16 * kMB;
        case DataKind::Localization: return 8 * kMB;
        case DataKind::RemoteConfig: return 4 * kMB;
        case DataKind::Photo: return 32 * kMB;
        case DataKind::Audio: return 32 * kMB;  // six minutes of CD sound; the game's clips are seconds
    }
    // Reached only by a value outside the enum; a new kind needs its own case above.
    return 1 * kMB;
}

std::string ByteSize(std::size_t bytes) {
    auto whole = [](std::size_t v, std::size_t unit, const char* name) {
        // Rounds to the nearest unit, halves up: 1600 bytes give (1600 + 512) / 1024 = 2, so "2
        // KB".
        const std::size_t n = (v + unit / 2) / unit;
        return std::to_string(n) + " " + name;
    };
    if (bytes >= 1024 * kMB) return whole(bytes, 1024 * kMB, "GB");
    if (bytes >= kMB) return whole(bytes, kMB, "MB");
    if (bytes >= kKB) return whole(bytes, kKB, "KB");
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadDataFile(const std::string& path, DataKind kind, std::string* error) {
    const std::size_t cap = MaxBytes(kind);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Set(error, NameOf(path) + " could not be read: " + std::strerror(errno));
        return std::nullopt;
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Checked on the open descriptor, not the path, so the file examined is the one read even if
    // the path is replaced meanwhile. Folders and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Set(error, NameOf(path) + " is not a file");
        return std::nullopt;
    }
    auto tooLarge = [&](std::size_t size) {
        Set(error, NameOf(path) + " is larger than " + ByteSize(cap) + " (" + ByteSize(size) + "): not read");
        return std::nullopt;
    };
    if (std::size_t(st.st_size) > cap) return tooLarge(std::size_t(st.st_size));
    std::string out;
    out.resize(std::size_t(st.st_size));
    std::size_t have = 0;
    // The size told is a hint only: a file that grows while read stops at the bound.
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes would look like
        // the end of the file. A 3000-byte file fills its buffer, grows it to 6000, and the next
        // read returns 0 and ends the loop.
        if (have == out.size()) {
            if (out.size() > cap) return tooLarge(out.size());
            // The one byte past the limit tells a file of exactly cap bytes, which is accepted,
            // from a longer one. The 4096 floor gets a file of told size 0 started.
            out.resize(std::min(cap + 1, std::max<std::size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            Set(error, NameOf(path) + " could not be read: " + std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        have += std::size_t(n);
    }
    if (have > cap) return tooLarge(have);
    // Drops the unused tail of the grown buffer, which would otherwise follow the content as zero
    // bytes.
    out.resize(have);
    return out;
}

std::optional<Json> ParseJsonOf(std::string_view text, std::string_view origin, DataKind kind, std::string* error) {
    // Repeated here because text can also come straight from a caller, without passing
    // ReadDataFile.
    if (text.size() > MaxBytes(kind)) {
        Set(error, NameOf(origin) + " is larger than " + ByteSize(MaxBytes(kind)) + ": not read");
        return std::nullopt;
    }
    std::string why;
    auto doc = ParseJson(text, &why);
    if (!doc) Set(error, NameOf(origin) + " is not readable JSON: " + why);
    return doc;
}

std::optional<Json> ReadJsonFile(const std::string& path, DataKind kind, std::string* error) {
    auto text = ReadDataFile(path, kind, error);
    if (!text) return std::nullopt;
    return ParseJsonOf(*text, path, kind, error);
}

}  // namespace engine
