/*
 * Builds the feedback form's widgets in code, gathers facts about the machine and posts them with
 * the player's answers to the address in URL. Create stacks four full-size child panels and
 * ShowState makes one of them visible, so control runs from Open to Send to Post, and the reply
 * picks the thanks or the failed panel. CurrentFacts feeds both NoticeText, when the page opens,
 * and Fields, when the post is built. The sending_ flag is set in Post and cleared by the reply,
 * and Send does nothing in between.
 */
#include "trading/tablet/TabletFeedBacksPanel.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "base/helpers/HVHelper.h"
#include "core/user/UserStats.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/widgets/Palette.h"
#include "ui/widgets/UIWidgets.h"
#include "ui/widgets/UiKit.h"

using engine::Color;
using engine::Vector2;

namespace {
const Color kFieldColor{0.93f, 0.94f, 0.96f, 1.0f};  // a white entry field
const Color kInk{0.08f, 0.09f, 0.12f, 1.0f};         // the text typed into it

using uikit::kCenter;
using uikit::Stretched;
using uikit::T;
engine::Image* Box(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, const Color& c) {
    return uikit::Panel(name, parent, kCenter, pos, size, c);
}
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    Vector2 pos, Vector2 box, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return uikit::Label(name, parent, text, size, kCenter, pos, box, align);
}
// The typed text and the hint get the same rectangle and alignment, so typing starts where the
// hint stood. A field of 900 by 150 leaves 880 by 140 for both.
engine::InputField* Field(const std::string& name, engine::Transform* parent, const char* hintKey, Vector2 pos,
                          Vector2 size) {
    auto* box = Box(name, parent, pos, size, kFieldColor);
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    field->characterLimit = 500;
    auto* text = Label("Text", box->transform(), "", 22, {0, 0}, {size.x - 20, size.y - 10},
                       engine::TextAnchor::UpperLeft);
    text->color = kInk;
    field->textComponent = text;
    auto* hint = Label("Placeholder", box->transform(), T(hintKey), 22, {0, 0}, {size.x - 20, size.y - 10},
                       engine::TextAnchor::UpperLeft);
    hint->color = Color(0.45f, 0.48f, 0.55f, 1.0f);
    field->placeholder = hint;
    return field;
}
engine::Toggle* Tick(const std::string& name, engine::Transform* parent, const char* key, Vector2 pos) {
    auto* box = Box(name, parent, pos, {36, 36}, kFieldColor);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    auto* mark = Box("Checkmark", box->transform(), {0, 0}, {22, 22}, palette::kPrimary);
    toggle->graphic = mark;
    // The mark is otherwise switched only by the change callback, so the starting state has to be
    // set by hand. The callback holds a Ref and tests it, because the mark can be destroyed before
    // the toggle.
    mark->gameObject()->SetActive(false);
    toggle->onValueChanged.Add(toggle, [m = engine::Ref<engine::Image>(mark)](bool on) {
        if (m) m->gameObject()->SetActive(on);
    });
    Label("Label", box->transform(), T(key), 22, {90, 0}, {130, 36}, engine::TextAnchor::MiddleLeft);
    return toggle;
}
engine::Button* Action(const std::string& name, engine::Transform* parent, const std::string& text, Vector2 pos,
                       std::function<void()> fn) {
    auto* img = Box(name, parent, pos, {260, 60}, palette::kPrimary);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->onClick.Add(b, std::move(fn));
    Label("Text", img->transform(), text, 24, {0, 0}, {250, 56})->fontStyle = engine::FontStyle::Bold;
    return b;
}
// A file that is missing or unreadable leaves the line empty, which CurrentFacts takes as "no
// model name". Trailing spaces and carriage returns are trimmed, so a line of blanks also counts
// as empty.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}
bool On(const engine::Ref<engine::Toggle>& t) { return t && t->isOn(); }
std::string TextOf(const engine::Ref<engine::InputField>& f) { return f ? f->text() : std::string(); }
}  // namespace

TabletFeedBacksPanel::TabletFeedBacksPanel() {
    // getenv returns null for an unset variable, which must not be assigned to a string. URL then
    // stays empty, HasAddress is false and nothing is posted.
    if (const char* url = std::getenv(kUrlSetting)) URL = url;
}

// The two ticks are independent toggles, so both can be on: yes is tested first and wins. With
// neither on the answer is "-".
std::string TabletFeedBacksPanel::LikeAnswer(bool yesOn, bool noOn) { return yesOn ? "Yes" : noOn ? "No" : "-"; }

std::string TabletFeedBacksPanel::PerformanceAnswer(bool goodOn, bool badOn) {
    return goodOn ? "Good" : badOn ? "Bad" : "-";
}

engine::HttpHeaders TabletFeedBacksPanel::Fields(const std::string& feedback, const std::string& likes,
                                                 const std::string& performance, const DeviceFacts& f) {
    engine::HttpHeaders out = {{"feedback", feedback}, {"likesGame", likes}, {"performance", performance},
                               {"version", f.version}};
    // Without a monitor the field is left out altogether, so a rate of 0 is not mistaken for a
    // measurement.
    if (f.hasFrameRate) out.emplace_back("fps", HVHelper::FloatToInvariantText(f.frameRate));
    out.emplace_back("device", f.model + f.type + " Ram:" + std::to_string(f.memoryMB));
    out.emplace_back("processors", std::to_string(f.processors));
    out.emplace_back("uptime", HVHelper::FloatToInvariantText(f.secondsSinceStart));
    return out;
}

// Takes a fresh reading on each call, so the frame rate and uptime in the post can differ from
// those at the time the page was opened.
TabletFeedBacksPanel::DeviceFacts TabletFeedBacksPanel::CurrentFacts() {
    DeviceFacts f;
    f.version = engine::Application::version();
    if (auto* monitor = engine::FindObjectOfType<FPSCalculator>()) {
        f.hasFrameRate = true;
        f.frameRate = monitor->fps;
    }
    f.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Machines without a readable product name fall back to the system and hardware names from
    // uname, such as "Linux x86_64". If that call fails too, the model stays empty.
    if (f.model.empty()) {
        utsname u{};
        if (uname(&u) == 0) f.model = std::string(u.sysname) + " " + u.machine;
    }
    f.type = "Desktop";
    FindUserPCData pc;
    pc.Find();
    f.memoryMB = pc.systemMemorySize;
    f.processors = pc.processorCount;
    f.secondsSinceStart = (float)engine::Time::realtimeSinceStartup;
    return f;
}

// Gives values for the version, device, memory and processors, but only names the frame rate and
// uptime, since these two are measured again for the post. A fact added to Fields needs its entry
// here too, or the player is not told about it.
std::string TabletFeedBacksPanel::NoticeText(const DeviceFacts& f) {
    std::string facts = T("feedback_fact_version") + " " + f.version;
    if (f.hasFrameRate) facts += ", " + T("feedback_fact_fps");
    facts += ", " + T("feedback_fact_device") + " " + f.model + " (" + f.type + ", " + std::to_string(f.memoryMB) +
             " MB), " + std::to_string(f.processors) + " " + T("feedback_fact_processors") + ", " +
             T("feedback_fact_uptime");
    const std::string notice = T("feedback_notice");
    const auto at = notice.find("{0}");
    // The 3 skips the length of "{0}". For "Sent: {0}." the marker is at 6, so the facts go
    // between "Sent: " and "."; a text without the marker gets them appended after a space.
    return at == std::string::npos ? notice + " " + facts : notice.substr(0, at) + facts + notice.substr(at + 3);
}

TabletFeedBacksPanel* TabletFeedBacksPanel::Create(engine::Transform* parent) {
    auto* root = Stretched("FeedBacksPanel", parent);
    auto* bg = root->AddComponent<engine::Image>();
    bg->color = palette::kSlate;
    auto* panel = root->AddComponent<TabletFeedBacksPanel>();
    // The send button's callback captures this Ref, not the raw pointer, so that a click after the
    // page is destroyed does nothing.
    engine::Ref<TabletFeedBacksPanel> self(panel);
    auto* r = root->transform();

    auto* send = Stretched("Send", r);
    auto* s = send->transform();
    Label("Title", s, T("feedback_title"), 34, {0, 300}, {900, 50})->fontStyle = engine::FontStyle::Bold;
    panel->feedbackField = Field("Feedback", s, "feedback_prompt", {0, 170}, {900, 150});
    panel->bugsField = Field("Bugs", s, "feedback_bugs", {0, 20}, {900, 100});
    Label("LikeQuestion", s, T("feedback_like_question"), 24, {-200, -70}, {500, 40}, engine::TextAnchor::MiddleLeft);
    panel->yes = Tick("Yes", s, "feedback_yes", {120, -70});
    panel->no = Tick("No", s, "feedback_no", {300, -70});
    Label("PerformanceQuestion", s, T("feedback_performance_question"), 24, {-200, -120}, {500, 40},
          engine::TextAnchor::MiddleLeft);
    panel->good = Tick("Good", s, "feedback_good", {120, -120});
    panel->bad = Tick("Bad", s, "feedback_bad", {300, -120});
    panel->noticeText = Label("Notice", s, "", 18, {0, -190}, {900, 70}, engine::TextAnchor::UpperLeft);
    panel->noticeText->color = palette::kTextSecondary;
    panel->statusText = Label("Status", s, "", 20, {0, -240}, {900, 30});
    panel->statusText->color = palette::kLoss;
    panel->sendButton = Action("SendButton", s, T("feedback_send"), {0, -300}, [self] {
        if (self) self->Send();
    });
    panel->sendPanel = send;

    auto* sending = Stretched("Sending", r);
    Label("Text", sending->transform(), T("feedback_sending"), 30, {0, 0}, {900, 60});
    panel->sendingPanel = sending;
    auto* thanks = Stretched("Thanks", r);
    Label("Text", thanks->transform(), T("feedback_thanks"), 30, {0, 0}, {900, 60});
    panel->thanksPanel = thanks;
    auto* failed = Stretched("Failed", r);
    panel->failedText = Label("Text", failed->transform(), T("feedback_not_sent"), 30, {0, 0}, {900, 60});
    panel->failedText->color = palette::kLoss;
    panel->failedPanel = failed;

    // Hidden only after everything is built. The four state panels are all still active at this
    // point; Open calls ShowState to leave just one on.
    root->SetActive(false);
    return panel;
}

// Compares by pointer, so exactly the panel passed in ends up active. Passing null hides all four.
void TabletFeedBacksPanel::ShowState(engine::GameObject* shown) {
    for (auto* p : {sendPanel.get(), sendingPanel.get(), thanksPanel.get(), failedPanel.get()})
        if (p) p->SetActive(p == shown);
}

void TabletFeedBacksPanel::Open() {
    gameObject()->SetActive(true);
    // Returns to the form whatever the last result was, which is how a player gets from the thanks
    // or failed panel to another try. The fields and ticks keep their contents.
    ShowState(sendPanel.get());
    if (noticeText) noticeText->text = NoticeText(CurrentFacts());
    // Without a form service the page says so up front.
    if (statusText) statusText->text = HasAddress() ? "" : T("feedback_no_address");
}

void TabletFeedBacksPanel::Close() { gameObject()->SetActive(false); }

bool TabletFeedBacksPanel::IsShown() const { return gameObject()->activeInHierarchy(); }

void TabletFeedBacksPanel::Send() {
    // The answers are stored before the checks below because Post reads them from these members
    // and not from the toggles.
    doyoulikegameText = LikeAnswer(On(yes), On(no));
    optimizasyonText = PerformanceAnswer(On(good), On(bad));
    // One entry or tick of any kind is enough; a wholly blank form is ignored without a message.
    const bool filled = !TextOf(feedbackField).empty() || !TextOf(bugsField).empty() || On(yes) || On(no) ||
                        On(good) || On(bad);
    if (!filled || sending_) return;
    if (!HasAddress()) {
        if (statusText) statusText->text = T("feedback_no_address");
        return;
    }
    Post();
}

void TabletFeedBacksPanel::Post() {
    // Post is public and can be called without Send, so it checks the address for itself.
    if (!HasAddress()) return;
    sending_ = true;
    ShowState(sendingPanel.get());
    // The form is read here, before the request starts, so later edits to the fields do not reach
    // this post.
    const auto fields = Fields(TextOf(feedbackField), doyoulikegameText, optimizasyonText, CurrentFacts());
    engine::Ref<TabletFeedBacksPanel> self(this);
    // The reply can come after the page is destroyed, so the continuation holds a Ref and tests it
    // before touching any member.
    engine::Http::PostForm(URL, fields, kTimeoutSeconds).ContinueWith([self](engine::Task<engine::HttpResponse> t) {
        if (!self) return;
        // Cleared before the result is looked at, so that a failure as well as a success lets the
        // player send again.
        self->sending_ = false;
        const engine::HttpResponse& r = t.Result();
        if (r.isSuccess()) {
            self->ShowState(self->thanksPanel.get());
            return;
        }
        // An empty error text means there is only a status to report, for example "status 503".
        // This detail goes to the log, while the player sees the general failure text.
        engine::Debug::LogWarning("Feedback not sent: " +
                                  (r.error.empty() ? "status " + std::to_string(r.status) : r.error));
        self->ShowState(self->failedPanel.get());
    });
}
