#pragma once
// The tablet's feedback page: a free text, a problem report and two quick
// answers, sent with a few build and device facts as one form post to the
// address of the feedback setting. The page lists those facts before sending
// and says plainly when the form could not be sent.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "engine/ui/Widgets.h"

class TabletFeedBacksPanel : public engine::MonoBehaviour {
public:
    // The setting that holds the form's address; empty means no form service.
    static constexpr const char* kUrlSetting = "CARLOT_FEEDBACK_URL";
    static constexpr float kTimeoutSeconds = 15.0f;  // s, the whole post

    // The build and device facts that go with the form.
    struct DeviceFacts {
        std::string version;      // the application's version text
        bool hasFrameRate = false;  // a frame-rate monitor is present
        float frameRate = 0;      // frames per second, its average
        std::string model;        // the device model
        std::string type;         // the device's type ("Desktop", "Handheld")
        int memoryMB = 0;         // system memory, MB
        int processors = 0;
        float secondsSinceStart = 0;  // s, real time
    };

    engine::Ref<engine::GameObject> sendPanel, sendingPanel, thanksPanel;
    engine::Ref<engine::GameObject> failedPanel;  // the form did not reach the service
    engine::Ref<engine::InputField> feedbackField, bugsField;
    std::string URL;  // the form service's endpoint; from the setting by default
    std::string doyoulikegameText = "-";
    std::string optimizasyonText = "-";
    engine::Ref<engine::Toggle> yes, no, good, bad;
    engine::Ref<engine::Slider> slider;          // not read by the page
    engine::Ref<engine::Text> noticeText;         // lists the facts sent with the form
    engine::Ref<engine::Text> statusText;         // why the form cannot be sent
    engine::Ref<engine::Text> failedText;         // why it was not sent
    engine::Ref<engine::Button> sendButton;

    TabletFeedBacksPanel();

    // Builds the page's widgets under `parent` (stretched over it), hidden.
    static TabletFeedBacksPanel* Create(engine::Transform* parent);

    // Shows the page in its send state; Close hides it.
    void Open();
    void Close();
    bool IsShown() const;

    void Send();
    void Post();
    bool IsSending() const { return sending_; }

    // The answers to the two questions, "Yes" over "No" and "Good" over "Bad".
    static std::string LikeAnswer(bool yesOn, bool noOn);
    static std::string PerformanceAnswer(bool goodOn, bool badOn);
    // The posted fields, in order: seven, or eight with a frame-rate monitor.
    static engine::HttpHeaders Fields(const std::string& feedback, const std::string& likes,
                                      const std::string& performance, const DeviceFacts& facts);
    // The facts of this machine and build now.
    static DeviceFacts CurrentFacts();
    static std::string NoticeText(const DeviceFacts& facts);
    // What Send would post to: the page's address, else nothing.
    bool HasAddress() const { return !URL.empty(); }

private:
    void ShowState(engine::GameObject* shown);
    bool sending_ = false;
};
