// Desktop notifications through libnotify, when the build found it.
#include "engine/backend/DesktopNotice.h"

#include "engine/core/Log.h"

#if CARLOT_HAVE_LIBNOTIFY
#include <libnotify/notify.h>

#include <map>

namespace engine {
namespace {
// Holds one reference to each notification on show, by the game's id; CloseOne gives that
// reference back.
std::map<int, NotifyNotification*>& Shown() {
    static std::map<int, NotifyNotification*> shown;
    return shown;
}

void CloseOne(int id) {
    auto& shown = Shown();
    auto it = shown.find(id);
    if (it == shown.end()) return;
    notify_notification_close(it->second, nullptr);
    g_object_unref(G_OBJECT(it->second));
    shown.erase(it);
}
}  // namespace

bool InstallDesktopNotices(const std::string& appName) {
    // Returns true only when the handlers are installed. libnotify can start without a
    // notification service running, so asking for the server's details is the real test. The four
    // strings it returns belong to the caller and are freed here.
    if (!notify_is_initted() && !notify_init(appName.c_str())) return false;
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocol = nullptr;
    if (!notify_get_server_info(&name, &vendor, &version, &protocol)) {
        Debug::Log("No desktop notification service; reminders show in the game.");
        notify_uninit();
        return false;
    }
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(protocol);
    DesktopNotice::showHandler = [](int id, const std::string& title, const std::string& body) {
        // Closing the old notice first means showing id 7 twice leaves one on screen and drops the
        // first reference. On failure the new object is released and the id stays without an
        // entry.
        CloseOne(id);
        NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        if (!n) return false;
        GError* error = nullptr;
        if (!notify_notification_show(n, &error)) {
            if (error) {
                Debug::LogWarning(std::string("Desktop notification failed: ") + error->message);
                g_error_free(error);
            }
            g_object_unref(G_OBJECT(n));
            return false;
        }
        Shown()[id] = n;
        return true;
    };
    DesktopNotice::closeHandler = [](int id) { CloseOne(id); };
    DesktopNotice::closeAllHandler = [] {
        while (!Shown().empty()) CloseOne(Shown().begin()->first);
    };
    return true;
}

void RemoveDesktopNotices() {
    // Open notices are closed while libnotify is still running; notify_uninit must come last.
    if (DesktopNotice::closeAllHandler) DesktopNotice::closeAllHandler();
    DesktopNotice::ResetForTests();
    if (notify_is_initted()) notify_uninit();
}

}  // namespace engine

#else

namespace engine {
bool InstallDesktopNotices(const std::string&) {
    Debug::Log("Built without desktop notifications; reminders show in the game.");
    return false;
}
void RemoveDesktopNotices() { DesktopNotice::ResetForTests(); }
}  // namespace engine

#endif
