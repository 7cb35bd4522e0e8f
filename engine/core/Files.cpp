/*
 * Wraps whole-file reads and writes, folder listing and path handling so that file system failures
 * come back as return values. Atomic writes go through StagedFile: Stage fills a temporary file
 * beside the target, Replace renames it into place, and SyncFolder flushes the folder entry. The
 * order matters, since a rename flushed before its data could leave a damaged target after a power
 * cut. A non-empty tmp_ marks a StagedFile that still has a temporary file to remove. The flush
 * switch and the test hook are shared by all writers.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Durability.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

// False for folders, and also when the path cannot be examined.
bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> File::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests the input stream, not ss: inserting an empty file sets the fail bit on ss, yet an
    // empty file is a valid read and returns "".
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::vector<std::uint8_t>> File::ReadAllBytes(const std::string& path) {
    auto t = ReadAllText(path);
    if (!t) return std::nullopt;
    return std::vector<std::uint8_t>(t->begin(), t->end());
}

// The old content is gone as soon as the file opens, so a failure later leaves a partial file.
static bool WriteRaw(const std::string& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Debug::LogError("Could not open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    out.write(data, (std::streamsize)size);
    // Forces buffered bytes out before the check below; an error met first in the destructor would
    // go unnoticed.
    out.flush();
    if (!out) {
        Debug::LogError("Could not write " + path);
        return false;
    }
    return true;
}

bool File::WriteAllText(const std::string& path, std::string_view text) { return WriteRaw(path, text.data(), text.size()); }
bool File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& b) {
    return WriteRaw(path, reinterpret_cast<const char*>(b.data()), b.size());
}

namespace {
// Atomic, so it can be switched while another thread is writing.
std::atomic<bool> flushToDisk{true};
}  // namespace

void durability::SetFlushToDisk(bool on) { flushToDisk = on; }
bool durability::FlushToDisk() { return flushToDisk; }

// Returns 0, meaning go on, when no hook is set.
static int Injected(const std::string& path, File::WriteStep step) {
    return File::faultForTests ? File::faultForTests(path, step) : 0;
}

// The exchange leaves the source's tmp_ empty for certain, which a plain string move does not
// promise; otherwise its destructor could unlink the file now owned here.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)), tmp_(std::exchange(other.tmp_, std::string())) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        // Removes this object's own unreplaced file before its name is overwritten.
        Discard();
        path_ = std::move(other.path_);
        tmp_ = std::exchange(other.tmp_, std::string());
    }
    return *this;
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
    tmp_.clear();
}

// Builds the complete temporary file and returns it closed, or returns an empty object after
// removing what was written. The target itself is not touched.
StagedFile StagedFile::Stage(const std::string& path, std::string_view text) {
    static std::atomic<unsigned> counter{0};
    const char* data = text.data();
    const size_t size = text.size();
    fs::path target(path);
    fs::path dir = target.parent_path();
    // A bare file name has no parent path. The temporary file must share the target's folder
    // because rename cannot cross file systems.
    if (dir.empty()) dir = ".";
    // Process id and counter keep concurrent writers of one target apart: "save.json" in process
    // 42 first gives ".save.json.tmp42_0".
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "_" +
                              std::to_string(counter++)))
                          .string();
    // Takes the error by value because logging, close and unlink may change errno; it is put back
    // last for the caller.
    auto fail = [&](const char* what, int fd, int err) {
        Debug::LogError(std::string(what) + " " + tmp + ": " + std::strerror(err));
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        errno = err;
        return StagedFile();
    };
    int fd = -1;
    if (int e = Injected(path, File::WriteStep::Open)) {
        errno = e;
    } else {
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        int err = errno;
        Debug::LogError("Could not create " + tmp + ": " + std::strerror(err));
        errno = err;
        return StagedFile();
    }
    size_t off = 0;
    if (int e = Injected(path, File::WriteStep::Write)) {
        // A full disk takes part of the text, then refuses the rest.
        if (size > 1 && ::write(fd, data, size / 2) < 0) return fail("Could not write", fd, errno);
        return fail("Could not write", fd, e);
    }
    // A write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call starts at
    // 4096 with 5904 left.
    while (off < size) {
        ssize_t n = ::write(fd, data + off, size - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("Could not write", fd, errno);
        }
        off += (size_t)n;
    }
    if (int e = Injected(path, File::WriteStep::Sync)) return fail("Could not flush", fd, e);
    // The data must reach the disk before Replace renames the file, and a failed flush must keep
    // the old target in place.
    if (durability::FlushToDisk() && ::fsync(fd) != 0) return fail("Could not flush", fd, errno);
    // Passes -1 so that fail does not close again: on Linux the descriptor is released even when
    // close reports an error, and its number may already be reused.
    if (::close(fd) != 0) return fail("Could not close", -1, errno);
    StagedFile staged;
    staged.path_ = path;
    staged.tmp_ = std::move(tmp);
    return staged;
}

// Works once per staged file: success and failure both empty tmp_, so ok() is false afterwards and
// a second call returns false.
bool StagedFile::Replace() {
    if (tmp_.empty()) return false;
    int renameErr = Injected(path_, File::WriteStep::Rename);
    // rename swaps the target in one step, so a reader opening the path gets either the old file
    // or the new one.
    if (renameErr == 0 && ::rename(tmp_.c_str(), path_.c_str()) != 0) renameErr = errno;
    if (renameErr != 0) {
        Debug::LogError("Could not replace " + path_ + ": " + std::strerror(renameErr));
        // Discard may change errno through unlink, hence the saved value is restored after it.
        Discard();
        errno = renameErr;
        return false;
    }
    // The temporary name no longer exists; clearing it keeps the destructor from unlinking it.
    tmp_.clear();
    return true;
}

// Best effort: a folder that cannot be opened or flushed is not reported, and the renames in it
// stay visible either way.
void File::SyncFolder(const std::string& folder) {
    if (!durability::FlushToDisk()) return;
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

static bool WriteAtomic(const std::string& path, std::string_view text) {
    StagedFile staged = StagedFile::Stage(path, text);
    if (!staged.ok() || !staged.Replace()) return false;
    // Comes after the rename, as it is the new folder entry that has to be flushed. An empty
    // parent is read as the current folder.
    File::SyncFolder(fs::path(path).parent_path().string());
    return true;
}

bool File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    return WriteAtomic(path, text);
}
bool File::WriteAllBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& b) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// True only if something was removed; a missing file gives false. Failures are not logged.
bool File::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}
bool File::Copy(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    // Without overwrite an existing target is an error, so it is logged and returns false.
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
    if (ec) Debug::LogError("Could not copy " + from + " to " + to + ": " + ec.message());
    return !ec;
}
bool File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Replaces an existing target file, and fails across file systems because nothing is copied.
    fs::rename(from, to, ec);
    if (ec) Debug::LogError("Could not move " + from + " to " + to + ": " + ec.message());
    return !ec;
}
std::int64_t File::Size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : (std::int64_t)s;
}

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}
// A folder that already exists counts as success.
bool Directory::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Debug::LogError("Could not create folder " + path + ": " + ec.message());
    return !ec;
}
// Unlike File::Delete, a missing path returns true, as only errors count. Without recursive, a
// folder that is not empty is an error.
bool Directory::Delete(const std::string& path, bool recursive) {
    std::error_code ec;
    if (recursive)
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    return !ec;
}
std::vector<std::string> Directory::GetFiles(const std::string& path, std::string_view ext) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error while advancing ends the
    // walk with what was found so far.
    for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Compares exactly, dot and case included: ".png" does not match "A.PNG".
        if (!ext.empty() && it->path().extension().string() != ext) continue;
        out.push_back(it->path().string());
    }
    // The file system's own order is unspecified; sorting makes results repeatable.
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<std::string> Directory::GetDirectories(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Adds a slash only where needed: "a" and "a/" with "b" both give "a/b". An absolute b replaces a
// entirely.
std::string Path::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    if (b.front() == '/') return std::string(b);
    std::string r(a);
    if (r.back() != '/') r += '/';
    r += b;
    return r;
}
std::string Path::GetFileName(std::string_view p) { return fs::path(std::string(p)).filename().string(); }
// Drops the last extension only: "x.tar.gz" gives "x.tar".
std::string Path::GetFileNameWithoutExtension(std::string_view p) { return fs::path(std::string(p)).stem().string(); }
// Includes the dot; a name such as ".hidden" has no extension and gives "".
std::string Path::GetExtension(std::string_view p) { return fs::path(std::string(p)).extension().string(); }
std::string Path::GetDirectoryName(std::string_view p) { return fs::path(std::string(p)).parent_path().string(); }

}  // namespace engine
