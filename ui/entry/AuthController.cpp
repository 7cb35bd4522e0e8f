/*
 * Signs the player in to the online services and moves on to the main menu. Startup checks the
 * service, then either resumes a kept token or raises the event that no cached user was found, and
 * starts the game clock if needed. The guest and cached flows call AuthManager for the requests
 * and meet in AfterSignIn, which refreshes the user data and loads the menu scene. Both flows
 * share signInRunning, which must be cleared on each way out. The remaining parts fetch a profile
 * picture and show sign-in messages on their panels.
 */
#include "ui/entry/AuthController.h"

#include "core/remote/HV_RemoteConfig.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimerCore.h"
#include "core/user/HVUserData.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "online/services/ServicesClient.h"
#include "online/services/ServicesHandlers.h"

using services::ErrorKind;
using services::ServicesClient;
using services::ServicesError;

namespace {

// The kind of a failure, or nothing when it is no services error.
std::optional<ErrorKind> KindOf(const std::exception_ptr& e) {
    // An exception_ptr can be inspected only by rethrowing it. It must not be null, so callers
    // test IsFaulted first.
    try {
        std::rethrow_exception(e);
    } catch (const ServicesError& s) {
        return s.kind;
    } catch (...) {
        return std::nullopt;
    }
}

// An empty optional never equals a kind, so an exception from elsewhere gives false here.
bool IsAuthError(const std::exception_ptr& e) { return KindOf(e) == ErrorKind::Authentication; }
// A request that failed on its way (no answer, or an answer that is no success).
bool IsRequestError(const std::exception_ptr& e) {
    auto k = KindOf(e);
    return k && *k != ErrorKind::Authentication;
}

}  // namespace

// AuthManager

std::string AuthManager::NewGuestName() { return kGuestPrefix + services::NewGuidHex(); }

engine::Task<OperationResult<std::string>> AuthManager::SigninWithGuest() { return GuestAttempt(true); }

// Signs in, sets the name, then reads the name back from the service. `first` allows a single
// retry after an authentication error; the second attempt passes false, so the recursion ends
// there.
engine::Task<OperationResult<std::string>> AuthManager::GuestAttempt(bool first) {
    using Result = OperationResult<std::string>;
    // Shared because the continuations run after this function has returned.
    auto result = std::make_shared<Result>();
    // Drawn anew for each attempt, so the retry does not reuse the first name.
    const std::string guestName = NewGuestName();
    auto& client = ServicesClient::Get();
    // A guest is always a new player: the kept token is let go first.
    client.ClearToken();
    engine::Ref<AuthManager> self(this);
    return client.SignInAnonymously()
        .ContinueWith([guestName](const engine::Task<engine::Json>& t) {
            (void)t.Result();
            // Reached only when the sign-in succeeded: a failed one throws from Result() above and
            // passes on to the next continuation, which thus handles errors from both requests.
            return ServicesClient::Get().Call("PUT", "/v1/player/name", engine::Json{{"name", guestName}});
        })
        .ContinueWith([self, first, result](const engine::Task<engine::Json>& t) -> engine::Task<Result> {
            std::exception_ptr pending;
            if (t.IsFaulted()) {
                if (IsAuthError(t.Exception())) {
                    result->ErrorMessage = t.ExceptionMessage();
                    engine::Debug::LogError(result->ErrorMessage);
                    // The retry's outcome replaces this one, along with the message stored above.
                    // On the second attempt the message stays in the result and the name is still
                    // read.
                    if (first && self) return self->GuestAttempt(false);
                } else {
                    pending = t.Exception();  // reported after the name read, as it comes
                }
            }
            return ServicesClient::Get()
                .Call("GET", "/v1/player/name", nullptr, {{"generate", "true"}})
                .ContinueWith([result, pending](const engine::Task<engine::Json>& name) {
                    // If the name read fails too, its own error is thrown here and takes the place
                    // of the pending one.
                    const engine::Json j = name.Result();
                    if (pending) std::rethrow_exception(pending);
                    // An answer without a name gives an empty string, not an exception.
                    result->Result = j.value("name", std::string());
                    return *result;
                });
        });
}

// Unlike a guest attempt this does not clear the kept token first. Services errors are logged and
// the task still completes, so CachedFlow goes on to AfterSignIn; any other exception reaches it
// as a fault.
engine::Task<> AuthManager::SignInCachedUserAsync() {
    return ServicesClient::Get().SignInAnonymously().ContinueWith([](const engine::Task<engine::Json>& t) {
        if (!t.IsFaulted()) return;
        // The two tests together cover every services error; what is left is unexpected and is
        // thrown on.
        if (IsAuthError(t.Exception()) || IsRequestError(t.Exception())) {
            engine::Debug::LogError("Cached sign-in failed: " + t.ExceptionMessage());
            return;
        }
        std::rethrow_exception(t.Exception());
    });
}

// Handles failures as the cached sign-in does: services errors end in the log, so a completed task
// does not prove that the sign-in worked.
engine::Task<> AuthManager::SignInWithFacebookAsync(const std::string& accessToken) {
    return ServicesClient::Get()
        .Call("POST", "/v1/auth/provider", engine::Json{{"provider", "facebook"}, {"accessToken", accessToken}})
        .ContinueWith([](const engine::Task<engine::Json>& t) {
            if (!t.IsFaulted()) return;
            if (IsAuthError(t.Exception()) || IsRequestError(t.Exception())) {
                engine::Debug::LogError("Provider sign-in failed: " + t.ExceptionMessage());
                return;
            }
            std::rethrow_exception(t.Exception());
        });
}

// AuthController

std::string AuthController::DisplayName(const std::string& serviceName) {
    // Keeps the part before the first dot: "Guest.12" becomes "Guest", and a name without a dot is
    // unchanged.
    const auto dot = serviceName.find('.');
    return dot == std::string::npos ? serviceName : serviceName.substr(0, dot);
}

void AuthController::StartAuthentication() { StartCoroutine(Startup()); }

engine::Coroutine AuthController::Startup() {
    startupDone = false;
    auto& client = ServicesClient::Get();
    engine::Task<engine::Json> init = client.Call("GET", "/v1/health");
    // A failed health check is only logged; startup goes on, and the later requests meet their own
    // errors.
    co_await init;
    if (init.IsFaulted())
        engine::Debug::LogError("Online services failed to initialise: " + init.ExceptionMessage());
    else
        engine::Debug::Log("Online services initialised");
    // Must come before the token test, so that a requested clear leads to the branch without a
    // cached user.
    if (isClearToken) client.ClearToken();
    if (client.HasToken()) {
        OnCachedUserFound();
        // Starts its own coroutine and is not awaited, so startupDone can become true while the
        // cached sign-in is still running.
        SignInWithCached();
    } else {
        OnCachedUserNotFound();
    }
    TimerCore* timer = TimerCore::Instance();
    if (!timer) timer = engine::CreateGameObject("TimerCore")->AddComponent<TimerCore>();
    // A clock already started (the scene's services start it) is not asked again.
    engine::Task<> clock = timer->isInitialized ? engine::Task<>::FromResult() : timer->Init();
    co_await clock;
    // A clock failure is logged and startup still counts as done, so code waiting for startupDone
    // is not held up forever.
    if (clock.IsFaulted()) engine::Debug::LogError("Unhandled error in StartAuthentication: " + clock.ExceptionMessage());
    startupDone = true;
}

void AuthController::SignInWithGuest() {
    // Ignores a request while either flow is running; a second one would clear the token under the
    // first.
    if (signInRunning) return;
    StartCoroutine(GuestFlow());
}

engine::Coroutine AuthController::GuestFlow() {
    // Each exit below has to reset this flag, or further guest sign-ins would be refused.
    signInRunning = true;
    if (!authManager) authManager = gameObject()->AddComponent<AuthManager>();
    engine::Task<OperationResult<std::string>> guest = authManager->SigninWithGuest();
    co_await guest;
    if (guest.IsFaulted()) {
        engine::Debug::LogError("Unhandled error in SignInWithGuest: " + guest.ExceptionMessage());
        signInRunning = false;
        OnLoginFail(guest.ExceptionMessage() + " \nSomething went wrong!");
        co_return;
    }
    const OperationResult<std::string> result = guest.Result();
    // A refused sign-in arrives as a message in a completed task, not as a fault, so both forms
    // need their own check.
    if (!result.ErrorMessage.empty()) {
        OnLoginFail(result.ErrorMessage + " \nSomething went wrong!");
        engine::Debug::LogError("Login failed: " + result.ErrorMessage);
        signInRunning = false;
        co_return;
    }
    userData.userName = DisplayName(result.Result);
    engine::Task<> after = AfterSignIn(true);
    co_await after;
    if (after.IsFaulted()) engine::Debug::LogError("Unhandled error in AfterSignIn: " + after.ExceptionMessage());
    signInRunning = false;
}

void AuthController::SignInWithCached() { StartCoroutine(CachedFlow()); }

// Reports failures only to the log: OnLoginFail is not raised here, so no error panel opens for a
// cached user.
engine::Coroutine AuthController::CachedFlow() {
    signInRunning = true;
    if (!authManager) authManager = gameObject()->AddComponent<AuthManager>();
    engine::Task<> cached = authManager->SignInCachedUserAsync();
    co_await cached;
    if (cached.IsFaulted()) {
        engine::Debug::LogError("Unhandled error in SignInWithCached: " + cached.ExceptionMessage());
        signInRunning = false;
        co_return;
    }
    engine::Task<> after = AfterSignIn(false);
    co_await after;
    if (after.IsFaulted()) engine::Debug::LogError("Unhandled error in AfterSignIn: " + after.ExceptionMessage());
    signInRunning = false;
}

engine::Task<> AuthController::SetUserDataToService() {
    if (HVUserData* user = HVUserData::Instance()) user->SetUserStats(userData.userName);
    return engine::Task<>::FromResult();
}

engine::Task<> AuthController::AfterSignIn(bool firstLogin) {
    // Only the guest flow fills in userName, so a cached user's stored name is not overwritten
    // with it.
    if (firstLogin) (void)SetUserDataToService();
    if (RemoteConfig) RemoteConfig->GetRemoteConfigDatas();
    if (HVUserData* user = HVUserData::Instance()) {
        user->UpdateMyAvatar(userData.userAvatar);
        user->isConnectSteam = true;
    }
    // A loader assigned to this component is preferred; the shared instance is the fallback.
    SceneLoader* loader = sceneLoader ? sceneLoader.get() : SceneLoader::Instance();
    if (!loader)
        return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("no scene loader")));
    // Comes last, after the user data has been updated for the next scene.
    loader->LoadScene(static_cast<int>(HVScenes::MainMenu));
    return engine::Task<>::FromResult();
}

void AuthController::LoadProfileImage(const std::string& url,
                                      std::function<void(std::shared_ptr<engine::Texture>)> callback) {
    StartCoroutine(ProfileImage(url, std::move(callback)));
}

// The parameters are taken by value because the coroutine runs on after the caller's own strings
// may be gone.
engine::Coroutine AuthController::ProfileImage(std::string url,
                                               std::function<void(std::shared_ptr<engine::Texture>)> callback) {
    engine::Task<engine::HttpResponse> request = engine::Http::GetImage(url, 10.0f);
    co_await request;
    const engine::HttpResponse& r = request.Result();
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // The body is decoded only after a successful answer; an error page or a damaged image both
    // end in the failure branch.
    if (!r.isSuccess() || !texture->LoadImage(r.body)) {
        engine::Debug::LogError("Error loading profile image: " + (r.error.empty() ? "status " + std::to_string(r.status) : r.error));
        // Null tells the caller that the load failed, so it need not wait for a picture.
        if (callback) callback(nullptr);
        co_return;
    }
    // The file name is fixed, so each loaded picture replaces the one before.
    SaveTextureToLocalFile(texture->EncodeToPNG(), "userpp.png");
    if (callback) callback(texture);
}

bool AuthController::SaveTextureToLocalFile(const std::vector<std::uint8_t>& png, const std::string& fileName) {
    const std::string folder = engine::Application::persistentDataPath();
    engine::Debug::Log(folder);
    return engine::File::WriteAllBytesAtomic(engine::Path::Combine(folder, fileName), png);
}

// AuthErrorHandler

void AuthErrorHandler::Start() {
    // Paired with OnDestroy, not OnDisable, so the handler still hears failures while it is
    // disabled.
    if (authController) authController->OnLoginFail.Add(this, &AuthErrorHandler::ShowError);
}

void AuthErrorHandler::OnDestroy() {
    if (authController) authController->OnLoginFail.Remove(this, &AuthErrorHandler::ShowError);
}

void AuthErrorHandler::ShowError(std::string errorMessage) {
    if (errorHandlerPnl) errorHandlerPnl->SetActive(true);
    if (errorDescriptionTxt) errorDescriptionTxt->text = errorMessage;
}

// AccountSwitchHandler

void AccountSwitchHandler::ShowNotification(const std::string& notification, bool isContinueable) {
    if (accountSwitchHandlerPanel) accountSwitchHandlerPanel->SetActive(true);
    if (descriptionText) descriptionText->text = notification;
    // Set in both directions, because the same panel may have been shown before with the other
    // choice.
    if (contuniueButton) contuniueButton->SetActive(isContinueable);
}
