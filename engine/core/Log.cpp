/*
 * Sends each log line to the registered listeners and then to spdlog, or into a per-thread buffer
 * when the calling thread has set one. The switch, the listeners and the id counter live in one
 * process-wide state with no lock, so worker threads should hold their lines and let one thread
 * write them. LogCapture is a listener tied to an object's lifetime.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    int nextId = 1;
    std::map<int, Debug::Listener> listeners;
};
LogState& State() {
    static LogState s;
    return s;
}

// Exact, case-sensitive match: "B" or "colour" is no tag and stays in the text.
bool IsTagName(std::string_view name) {
    for (std::string_view tag : {"b", "i", "u", "s", "color", "size", "material", "quad", "mark", "sup", "sub"})
        if (name == tag) return true;
    return false;
}
}  // namespace

std::string Debug::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
                // Without '=' the result is npos and substr keeps the whole name. "<color=green>"
                // gives "color", "</b>" gives "b", while "<3 and >" matches no tag, so its '<' is
                // copied like any other character.
                const size_t eq = inner.find('=');
                if (IsTagName(inner.substr(0, eq))) {
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

namespace {
// One pointer per thread, so holding lines on a worker leaves other threads writing directly. The
// vector belongs to the caller and must outlive the hold.
thread_local std::vector<Debug::Held>* held = nullptr;
}  // namespace

void Debug::HoldOnThisThread(std::vector<Held>* into) { held = into; }

void Debug::Write(LogType type, std::string_view message) {
    // A held line reaches neither listeners nor console until someone passes it to Write again on
    // a thread that holds nothing.
    if (held) {
        held->push_back({type, std::string(message)});
        return;
    }
    auto& s = State();
    std::string text(message);
    if (!s.listeners.empty()) {
        // Because the loop runs over the copy, a listener removed by an earlier one still gets
        // this line, and one added now starts with the next.
        auto copy = s.listeners;  // a listener may remove itself
        for (auto& [id, fn] : copy) fn(type, text);
    }
    if (!s.enabled) return;
    // The console shows the text without the UI's rich-text tags.
    text = StripRichText(text);
    switch (type) {
        case LogType::Log: spdlog::info("{}", text); break;
        case LogType::Warning: spdlog::warn("{}", text); break;
        case LogType::Error: spdlog::error("{}", text); break;
    }
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::SetEnabled(bool e) { State().enabled = e; }
bool Debug::IsEnabled() { return State().enabled; }

int Debug::AddListener(Listener l) {
    auto& s = State();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(l));
    return id;
}
void Debug::RemoveListener(int id) { State().listeners.erase(id); }
void Debug::ResetForTests() {
    State().enabled = true;
}

LogCapture::LogCapture() {
    // The lambda keeps this, so the capture must stay at one address and unregister in its
    // destructor.
    id_ = Debug::AddListener([this](LogType t, const std::string& s) { lines_.push_back({t, s}); });
}
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}
bool LogCapture::ContainsExact(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}
int LogCapture::Count(std::string_view text) const {
    return (int)std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace engine
