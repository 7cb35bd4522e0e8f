#pragma once
// Typed key-value preferences (int, float, string) kept in "prefs.sqlite" in
// Application::persistentDataPath().
//
// - Each key holds one value of one type. Reading a key with another type's
//   getter returns the caller's default (an int stored under "Quality" read by
//   GetFloat gives the default, not a converted number); the stored value is
//   left alone. Writing with another type's setter replaces the value and type.
// - Every Set/Delete is written through at once (SQLite rollback journal,
//   which exists only while a write runs, so a nearly full disk keeps its room
//   for the save): a crash of the game never loses it.
// - Values are cached in memory after the first use; getters never touch disk.
// - The store opens at start (Open) or else on first use. A file that is not a database (or
//   is damaged, or is a database of another shape) is logged and moved aside to "prefs.sqlite.corrupt", and a
//   fresh store is used. If the file cannot be opened at all (no folder, held
//   locked by another program) it is left alone, an error is logged and the
//   store keeps working in memory only.
// Main thread only by design, but calls are serialised so a stray call from
// another thread cannot corrupt the store.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Makes every written value durable.
    static void Save();
    // When the file is gone (its folder was removed while the game ran),
    // writes every value held to a new one. False when that failed.
    static bool WriteBack();

    // Opens the store now, so that a damaged file is noticed and moved aside at
    // start rather than at some later first use. True when the store is on disk.
    static bool Open();
    // Saves and closes the connection; the next call reopens the file in the
    // then current persistentDataPath().
    static void Close();
    // Tests: closes the connection and forgets the cache so that a test can
    // point persistentDataPath at a fresh folder.
    static void ResetForTests();

    static constexpr const char* kFileName = "prefs.sqlite";
};

}  // namespace engine
