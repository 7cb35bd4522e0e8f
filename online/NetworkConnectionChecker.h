#pragma once
// The start gate: probes the game services, then checks this build against
// their list of accepted versions, and says how it went through four notices.
// One check runs at a time. NetworkConnectionChecker1 is the watcher kept
// across scenes that shows the no-internet panel while the device is offline.
#include <functional>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class NetworkConnectionChecker : public engine::MonoBehaviour {
public:
    engine::Action<> OnNetworkConnectionError;
    engine::Action<> OnNetworkConnectionSuccess;
    engine::Action<> OnNetworkConnectionStart;
    engine::Action<> OnOldVersionDetected;
    std::string echoServer;  // not read
    // The version list; "" asks the game services for theirs.
    std::string jsonURL;
    std::string iOSJsonURL;  // not read
    // The build version checked (the application's unless set).
    std::string buildVersion;

    void OnEnable() override;
    void CheckConnection();
    bool checking() const { return checking_; }

    // Accepted when the version holds "editor" or equals an entry exactly.
    static bool CheckIfMatchingVersion(const std::string& version, const std::vector<std::string>& jsonVersions);

private:
    engine::Coroutine Check();
    bool checking_ = false;
};

class NetworkConnectionChecker1 : public SingletonBehaviour<NetworkConnectionChecker1> {
public:
    engine::Ref<engine::GameObject> panel;
    float _checkTime = 1.0f;
    float _checkTimer = 0.0f;

    void Awake() override;
    void Update() override;
    void CheckInternetConnection();
};
