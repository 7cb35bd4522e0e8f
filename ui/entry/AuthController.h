#pragma once
// The entry scene's sign-in: initialises the game services, signs in with the
// kept token or as a guest, starts the real-time clock and, once signed in,
// the remote configuration, then goes on to the main menu.
#include <memory>
#include <string>

#include "base/bases/OperationResult.h"
#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/ui/Widgets.h"

class HV_RemoteConfig;
class SceneLoader;

namespace engine {
class Texture;
}

struct UserData {
    std::string userName;
    std::string email;  // not used
    std::shared_ptr<engine::Texture> userAvatar;
};

class AuthManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kGuestPrefix = "GuestPlayer.";

    // A guest: a new player named "GuestPlayer." and 32 hex digits, with one
    // further attempt after an authentication error.
    engine::Task<OperationResult<std::string>> SigninWithGuest();
    // Signs in with the kept token; authentication and request failures are logged.
    engine::Task<> SignInCachedUserAsync();
    // No identity provider is trusted by the services: this logs their refusal.
    engine::Task<> SignInWithFacebookAsync(const std::string& accessToken);

    static std::string NewGuestName();

private:
    engine::Task<OperationResult<std::string>> GuestAttempt(bool first);
};

class AuthController : public engine::MonoBehaviour {
public:
    UserData userData;
    engine::Action<std::string> OnLoginFail;
    engine::Action<> OnFacebookInitSuccess, OnFacebookInitFail, OnLoginSuccess;  // never raised
    engine::Action<> OnCachedUserNotFound;
    engine::Action<> OnCachedUserFound;
    engine::Ref<AuthManager> authManager;
    bool isClearToken = false;
    engine::Ref<HV_RemoteConfig> RemoteConfig;
    engine::Ref<SceneLoader> sceneLoader;

    void StartAuthentication();
    void SignInWithGuest();
    void SignInWithCached();
    engine::Task<> SetUserDataToService();
    engine::Task<> AfterSignIn(bool firstLogin);

    // The display name a service name gives: the text before its first ".".
    static std::string DisplayName(const std::string& serviceName);

    // Tests: the start-up sequence and the sign-ins have ended (either way).
    bool startupDone = false;
    bool signInRunning = false;

    void LoadProfileImage(const std::string& url, std::function<void(std::shared_ptr<engine::Texture>)> callback);
    static bool SaveTextureToLocalFile(const std::vector<std::uint8_t>& png, const std::string& fileName);

private:
    engine::Coroutine Startup();
    engine::Coroutine GuestFlow();
    engine::Coroutine CachedFlow();
    engine::Coroutine ProfileImage(std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback);
};

class AuthErrorHandler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> errorDescriptionTxt;
    engine::Ref<engine::GameObject> errorHandlerPnl;
    engine::Ref<AuthController> authController;

    void Start() override;
    void OnDestroy() override;
    void ShowError(std::string errorMessage);
};

class AccountSwitchHandler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> accountSwitchHandlerPanel;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> contuniueButton;

    void ShowNotification(const std::string& notification, bool isContinueable);
};
