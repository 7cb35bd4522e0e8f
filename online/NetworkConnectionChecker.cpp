/*
 * Decides whether the game may start, and separately watches reachability while it runs.
 * CheckConnection starts a coroutine that first probes the services, then fetches the version
 * list, and ends in one of three notices: error, success or old version. The checking_ flag spans
 * both requests and is dropped before the closing notice is raised. The second class polls on a
 * timer and switches its panel on or off without sending any request.
 */
#include "online/NetworkConnectionChecker.h"

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "online/services/ServicesClient.h"

// The editor test is a substring search and wins even with an empty list. Otherwise the texts must
// be equal: "1.2" doesn't match "1.2.0".
bool NetworkConnectionChecker::CheckIfMatchingVersion(const std::string& version,
                                                      const std::vector<std::string>& jsonVersions) {
    if (version.find("editor") != std::string::npos) return true;
    for (const auto& v : jsonVersions)
        if (v == version) return true;
    return false;
}

void NetworkConnectionChecker::OnEnable() { CheckConnection(); }

void NetworkConnectionChecker::CheckConnection() {
    // A second start while one runs would raise every notice twice.
    if (checking_) return;
    // Set before the start notice, so a handler that calls CheckConnection again returns at the
    // guard above.
    checking_ = true;
    OnNetworkConnectionStart();
    StartCoroutine(Check());
}

engine::Coroutine NetworkConnectionChecker::Check() {
    services::ITransport& transport = services::ServicesClient::Get().transport();
    services::Request probe;
    probe.method = "HEAD";
    probe.path = "/v1/health";
    engine::Task<services::Reply> reached = transport.Send(probe);
    co_await reached;
    // The probe goes to the game services even when jsonURL names another place for the list, and
    // here nothing but 200 counts as reached.
    if (reached.Result().status != 200) {
        checking_ = false;
        OnNetworkConnectionError();
        engine::Debug::Log("Network Connection: Not Connected");
        co_return;
    }
    int status = 0;
    std::string body, error;
    if (jsonURL.empty()) {
        services::Request list;
        list.method = "GET";
        list.path = services::kVersionListPath;
        engine::Task<services::Reply> got = transport.Send(list);
        co_await got;
        status = got.Result().status;
        body = got.Result().body;
        error = got.Result().error;
    } else {
        engine::Task<engine::HttpResponse> got = engine::Http::Get(jsonURL, 5.0f);
        co_await got;
        status = (int)got.Result().status;
        body = got.Result().text();
        error = got.Result().error;
    }
    // Cleared before any closing notice, so that a handler may start a retry at once; with the
    // flag still set, that call would be ignored.
    checking_ = false;
    if (status < 200 || status >= 300) {
        engine::Debug::LogError("Error: " + (error.empty() ? "HTTP " + std::to_string(status) : error));
        // Without a word the entry scene would wait for ever: offer the retry.
        OnNetworkConnectionError();
        co_return;
    }
    std::string why;
    auto j = engine::ParseJsonOf(body, "the version list", engine::DataKind::RemoteConfig, &why)
                 .value_or(engine::Json());
    if (!j.is_object()) {
        engine::Debug::LogError("Error: the version list is not a JSON object" + (why.empty() ? "" : " (" + why + ")"));
        OnNetworkConnectionError();
        co_return;
    }
    // Entries that aren't strings are skipped. A missing or malformed "versions" leaves the list
    // empty, so every build without "editor" in its version is reported as old.
    std::vector<std::string> versions;
    if (auto it = j.find("versions"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) versions.push_back(v.get<std::string>());
    const std::string version = buildVersion.empty() ? engine::Application::version() : buildVersion;
    if (CheckIfMatchingVersion(version, versions)) {
        OnNetworkConnectionSuccess();
        engine::Debug::Log("Matching Version Detected. Game can start.");
    } else {
        OnOldVersionDetected();
        engine::Debug::Log("Old Version Detected. Game cannot start.");
    }
}

void NetworkConnectionChecker1::Awake() {
    SingletonBehaviour<NetworkConnectionChecker1>::Awake();
    // Only the object that the base class holds as the instance is kept across scene loads; a
    // duplicate leaves here.
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
}

void NetworkConnectionChecker1::Update() {
    _checkTimer += engine::Time::deltaTime;
    // The timer restarts from zero and drops the excess: with a limit of 1.0 and frames of 0.4 s,
    // it reaches 1.2 on the third frame, checks, and counts from 0 again.
    if (_checkTimer > _checkTime) {
        _checkTimer = 0.0f;
        CheckInternetConnection();
    }
}

void NetworkConnectionChecker1::CheckInternetConnection() {
    if (!panel) return;
    switch (engine::Application::internetReachability) {
        case engine::NetworkReachability::NotReachable: panel->SetActive(true); break;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: panel->SetActive(false); break;
    }
}
