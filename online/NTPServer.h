#pragma once
// Network time: an HTTP GET of a time source whose "date" response header is
// the current time, handed back as universal time "yyyy-MM-ddTHH:mm:ss".
// Provides EventManager::NTPServer from its creation until it is destroyed,
// and keeps its object across scene loads.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

class NTPServer : public engine::Behaviour {
public:
    // Success carries the time text; failure the request's error.
    struct Result {
        bool ok = false;
        std::string text;   // the time, on success
        std::string error;  // what went wrong, on failure
    };
    using Callback = std::function<void(const Result&)>;

    // The address asked: $CARLOT_TIME_URL, else the services server when one
    // is set, else a public web server.
    std::string url;
    float timeoutSeconds = 5.0f;

    void Awake() override;
    void OnDestroy() override;

    // Asks the time source; `done` runs on the main thread.
    virtual void GetTime(Callback done);

    // "Sun, 06 Nov 1994 08:49:37 GMT" (and the two older HTTP date forms) to
    // "1994-11-06T08:49:37"; nothing when the text is not a valid date.
    static std::optional<std::string> ParseHttpDate(std::string_view header);
    static std::string DefaultUrl();
};
