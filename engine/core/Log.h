#pragma once
// Engine log on spdlog. Rich-text tags ("<b>", "<color=...>") are kept as written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2 };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);
    // The text without rich-text tags (<b>, <color=green>, </size>...), as the
    // console shows it; other angle brackets stay.
    static std::string StripRichText(std::string_view text);

    // One switch for all logging (release builds turn it off at start).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Observers see every line even when console output is off (tests read them).
    using Listener = std::function<void(LogType, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void ResetForTests();

    // Lines written on the calling thread are kept in `into` instead of being
    // written (null: written again). A worker keeps its lines so the main
    // thread can write them, in order, where listeners may touch the game.
    struct Held {
        LogType type;
        std::string text;
    };
    static void HoldOnThisThread(std::vector<Held>* into);
};

// Records log lines while alive; tests assert on exact texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogType type;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsExact(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<Line> lines_;
};

}  // namespace engine
