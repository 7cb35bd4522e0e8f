#pragma once
// Whole-file access. Text is UTF-8 without BOM, read and written byte-exact.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class File {
public:
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
    // Plain writes (truncate and write). Return false on failure (logged).
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Crash-safe replacement: temporary file in the same folder, flush, fsync,
    // rename over the target, fsync the folder. Readers see the old or the new
    // content, never a torn file.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text);
    static bool WriteAllBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool Delete(const std::string& path);
    static bool Copy(const std::string& from, const std::string& to, bool overwrite = true);
    static bool Move(const std::string& from, const std::string& to);
    static std::int64_t Size(const std::string& path);  // -1 when missing
    // Makes the renames done in `folder` durable (one fsync of the folder).
    static void SyncFolder(const std::string& folder);

    // Tests: make an atomic write fail at one of its steps, as a full or
    // failing disk would. The hook returns the errno to fail with, 0 to go on.
    enum class WriteStep { Open, Write, Sync, Rename };
    static inline std::function<int(const std::string& path, WriteStep step)> faultForTests;
};

// The atomic write in two steps, so several files written together can
// share one folder sync: Stage writes and syncs the temporary file, Replace
// renames it over the target, File::SyncFolder then makes the renames
// durable. A staged file that is never replaced leaves nothing behind.
class StagedFile {
public:
    StagedFile() = default;
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();
    // Failures are logged and leave errno set; the result is then not ok().
    static StagedFile Stage(const std::string& path, std::string_view text);
    bool ok() const { return !tmp_.empty(); }
    bool Replace();
    const std::string& path() const { return path_; }

private:
    void Discard();
    std::string path_, tmp_;
};

class Directory {
public:
    static bool Exists(const std::string& path);
    static bool CreateDirectory(const std::string& path);  // with parents
    static bool Delete(const std::string& path, bool recursive = true);
    // Full paths of the files directly in `path`, sorted; `extension` like ".png" filters.
    static std::vector<std::string> GetFiles(const std::string& path, std::string_view extension = {});
    static std::vector<std::string> GetDirectories(const std::string& path);
};

class Path {
public:
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string GetFileName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    static std::string GetExtension(std::string_view path);
    static std::string GetDirectoryName(std::string_view path);
};

}  // namespace engine
