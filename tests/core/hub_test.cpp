/*
 * Checks the EventManager hub: which fields start unset or with a no-op handler, how channels and
 * getters behave, and that a reset restores the start. The starting table is generated from the
 * hub's own field list, so the reset tests cover each listed field without naming it. Channels run
 * several handlers in order, while a getter holds one provider, cleared by its current owner. The
 * hub is global, so the fixture resets the process around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/hub/EventManager.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "online/MaxAdManager.h"
#include "support/ProcessState.h"

namespace {

struct FieldStart {
    const char* name;
    std::function<int()> handlers;  // number of handlers, or 1/0 for a set/unset getter
    int expected;
};

// The lambda keeps a reference and reads the field when called, not when the table is built. The
// field must therefore outlive the table, which the global hub fields do.
template <class G>
std::function<int()> GetterState(G& g) {
    return [&g] { return g.IsSet() ? 1 : 0; };
}
template <class A>
std::function<int()> ChannelCount(A& a) {
    return [&a] { return a.Count(); };
}

// #expr turns the field's source text into the name shown in failure messages.
#define HUB_GETTER(expr) FieldStart{#expr, GetterState(expr), 0}
#define HUB_UNSET(expr) FieldStart{#expr, ChannelCount(expr), 0}
// These channels start with one handler that does nothing, so they can be raised without a
// listener; the unset kind starts at 0 and has to be tested first.
#define HUB_EMPTY(expr) FieldStart{#expr, ChannelCount(expr), 1}

#define HUB_HANDLE(expr) FieldStart{#expr, [] { return (expr) ? 1 : 0; }, 0}

// Every field of the hub and of each sub-hub, from the lists they are
// declared from.
std::vector<FieldStart> StartingState() {
    namespace E = EventManager;
// The field list calls one of these macros per field, and the trailing comma in each lets the
// expansions sit side by side in the braces of the return statement.
#define HUB_SUB_HANDLE(o, type, name) HUB_HANDLE(E::o.name),
#define HUB_SUB_GETTER(o, type, name) HUB_GETTER(E::o.name),
#define HUB_SUB_UNSET(o, name, ...) HUB_UNSET(E::o.name),
#define HUB_SUB_EMPTY(o, name, ...) HUB_EMPTY(E::o.name),
// Here fields is itself a macro: it is called with the sub-hub's name and the four wrappers, which
// turn each of its entries into a row.
#define HUB_TOP_SUB(name, fields) fields(name, HUB_SUB_HANDLE, HUB_SUB_GETTER, HUB_SUB_UNSET, HUB_SUB_EMPTY)
#define HUB_TOP_GETTER(type, name) HUB_GETTER(E::name),
#define HUB_TOP_UNSET(name, ...) HUB_UNSET(E::name),
#define HUB_TOP_EMPTY(name, ...) HUB_EMPTY(E::name),
    return {CARLOT_HUB_FIELDS(HUB_TOP_SUB, HUB_TOP_GETTER, HUB_TOP_UNSET, HUB_TOP_EMPTY)};
#undef HUB_SUB_HANDLE
#undef HUB_SUB_GETTER
#undef HUB_SUB_UNSET
#undef HUB_SUB_EMPTY
#undef HUB_TOP_SUB
#undef HUB_TOP_GETTER
#undef HUB_TOP_UNSET
#undef HUB_TOP_EMPTY
}

class HubTest : public ::testing::Test {
protected:
    void SetUp() override { carlot::test::ResetProcessState(); }
    void TearDown() override { carlot::test::ResetProcessState(); }
};

void ExpectStartingState() {
    for (const auto& f : StartingState()) EXPECT_EQ(f.handlers(), f.expected) << f.name;
}

TEST_F(HubTest, StartingStateOfEveryField) {
    ExpectStartingState();
    int empties = 0;
    // expected is 1 for the no-op kind and 0 for the others, so the sum counts those channels. The
    // fixed total catches a field that changes kind in the list, which the generated table would
    // simply follow.
    for (const auto& f : StartingState()) empties += f.expected;
    // 4 global + 16 UI + 3 office + 1 time + 1 audio + 1 animation + 3 mission
    EXPECT_EQ(empties, 29);
}

TEST_F(HubTest, ResetPutsEveryFieldBack) {
    int owner = 0;
    for (auto& f : std::vector<std::function<void()>>{
             [&] { EventManager::UIEvents.ToGame.Add(&owner, [] {}); },
             [&] { EventManager::UIEvents.OnScrollToSection = nullptr; },
             [&] { EventManager::OnShowInterstitialAd = nullptr; },
             [&] { EventManager::OnSetCurrentGiftPart.Add(&owner, [] {}); },
             [&] { EventManager::TimeEvents.GetTime.Set(&owner, [] { return 9.0f; }); },
             [&] { EventManager::MissionEvents.OnMissionCountdownTextChanged = [](std::string) {}; },
             [&] { EventManager::PlayerEvents.Player = engine::CreateGameObject("Player"); },
             [&] { EventManager::NewNotification.Add(&owner, [](std::string, float) {}); },
         })
        f();
    // Resets the hub alone; the process-wide reset is the next test's subject.
    EventManager::ResetForTests();
    ExpectStartingState();
}

// One reset puts the hub, the scene, the engine and the game core back, with
// no list kept here of what each holds.
TEST_F(HubTest, OneProcessResetCoversHubSceneEngineAndCore) {
    int owner = 0;
    auto* obj = engine::CreateGameObject("Left behind");
    EventManager::TimeEvents.GetTime.Set(&owner, [] { return 9.0f; });
    EventManager::PlayerEvents.Player = obj;
    engine::Time::timeScale = 0.0f;
    CashManager::InitCash(1234.0f);
    GameDataHandler::SetGameData(std::make_shared<GameData>());
    carlot::test::ResetProcessState();
    EXPECT_FALSE(EventManager::TimeEvents.GetTime.IsSet());
    EXPECT_FALSE(EventManager::PlayerEvents.Player);
    EXPECT_TRUE(engine::Runtime::Current().Objects().empty());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(CashManager::cash);
    EXPECT_FALSE(GameDataHandler::GetGameData());
    ExpectStartingState();
}

// Writes its id to a shared log, so the log shows who was called and in which order. The "?" from
// OnOther would reveal a call to the wrong method.
struct Recorder {
    std::vector<std::string>* log;
    std::string id;
    void OnToGame() { log->push_back(id); }
    void OnOther() { log->push_back(id + "?"); }
    void OnNotice(std::string text, float seconds) { log->push_back(id + ":" + text + ":" + std::to_string((int)seconds)); }
};

TEST_F(HubTest, ChannelCallsHandlersInOrderWithDuplicatesAndRemoval) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    auto& toGame = EventManager::UIEvents.ToGame;

    struct Step {
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // Removal matches object and method together and takes the latest match: from a, b, a it
    // leaves a, b, whereas taking the first would leave b, a.
    const std::vector<Step> steps = {
        {[&] { toGame.Add(&a, &Recorder::OnToGame); }, {"a"}},
        {[&] { toGame.Add(&b, &Recorder::OnToGame); }, {"a", "b"}},
        {[&] { toGame.Add(&a, &Recorder::OnToGame); }, {"a", "b", "a"}},  // a duplicate runs twice
        {[&] { toGame.Remove(&a, &Recorder::OnToGame); }, {"a", "b"}},    // one removal takes one entry
        {[&] { toGame.Remove(&a, &Recorder::OnOther); }, {"a", "b"}},     // never added: nothing happens
        {[&] { toGame.Remove(&b, &Recorder::OnToGame); }, {"a"}},
        {[&] { toGame.Remove(&b, &Recorder::OnToGame); }, {"a"}},  // removing twice is harmless
        {[&] { toGame.Remove(&a, &Recorder::OnToGame); }, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        log.clear();
        // The last step leaves the channel without handlers, so Invoke is guarded.
        if (toGame.IsSet()) toGame.Invoke();
        EXPECT_EQ(log, steps[i].expected) << "step " << i;
    }
    EXPECT_FALSE(toGame.IsSet());
}

TEST_F(HubTest, ChannelPassesArguments) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    EventManager::NewNotification.Add(&a, &Recorder::OnNotice);
    EventManager::NewNotification.Invoke("saved", 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:saved:4"}));
}

TEST_F(HubTest, EmptyHandlerChannelCallsListenerAndStaysRaisable) {
    int calls = 0;
    int owner = 0;
    auto& confetti = EventManager::UIEvents.OnPlayConfettiParticles;
    confetti.Add(&owner, [&] { ++calls; });
    // The built-in no-op handler counts as one and the listener as the second. Removing by owner
    // takes just the listener, so the channel is still set afterwards.
    EXPECT_EQ(confetti.Count(), 2);
    confetti.Invoke();
    EXPECT_EQ(calls, 1);
    confetti.Remove(&owner);
    EXPECT_TRUE(confetti.IsSet());
    confetti.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(HubTest, WholeFieldAssignmentReplacesEveryHandler) {
    std::vector<int> seen;
    int owner = 0;
    auto& ad = EventManager::OnShowInterstitialAd;
    // Adds 100 to mark its calls: had this handler survived the assignment below, 110 would show
    // up beside the 10.
    ad.Add(&owner, [&](MaxAdManager::InterstitialAdType t) { seen.push_back(100 + (int)t); });
    // The ad manager makes its handler the only one when it starts...
    ad = [&](MaxAdManager::InterstitialAdType t) { seen.push_back((int)t); };
    ad.Invoke(MaxAdManager::InterstitialAdType::EndDay);
    EXPECT_EQ(seen, std::vector<int>{10});
    // ...and empties the field when disabled, so raisers must test it.
    ad = nullptr;
    EXPECT_FALSE(ad.IsSet());
}

// A provider of the clock getter, as a scene component would provide it.
class ClockProvider : public engine::Behaviour {
public:
    float clock = 13.5f;
    // The lambda captures this, so the getter must be cleared before the component goes away;
    // OnDisable does that, with this as the owner key.
    void OnEnable() override { EventManager::TimeEvents.GetTime.Set(this, [this] { return clock; }); }
    void OnDisable() override { EventManager::TimeEvents.GetTime.Clear(this); }
};

TEST_F(HubTest, GetterFollowsItsProviderEnabledState) {
    auto& getTime = EventManager::TimeEvents.GetTime;
    EXPECT_FALSE(getTime.IsSet());
    auto* go = engine::CreateGameObject("Clock");
    auto* provider = go->AddComponent<ClockProvider>();
    ASSERT_TRUE(getTime.IsSet());
    EXPECT_FLOAT_EQ(getTime(), 13.5f);

    provider->SetEnabled(false);
    EXPECT_FALSE(getTime.IsSet());
    provider->SetEnabled(true);
    EXPECT_TRUE(getTime.IsSet());
    go->SetActive(false);
    EXPECT_FALSE(getTime.IsSet());
    go->SetActive(true);
    engine::Destroy(go);
    // The check comes after a frame step, by which time the destroyed object has been disabled and
    // its getter cleared.
    engine::Runtime::Current().Step(1.0f / 60.0f);
    EXPECT_FALSE(getTime.IsSet());
}

TEST_F(HubTest, ClearingWithAnotherOwnerKeepsTheLiveProvider) {
    int first = 0, second = 0;
    auto& getter = EventManager::OfficeEvents.HasEmployee;
    getter.Set(&first, [] { return true; });
    getter.Set(&second, [] { return false; });
    getter.Clear(&first);  // the first provider's late disable must not unset the second
    ASSERT_TRUE(getter.IsSet());
    // false is the second provider's answer; the first would have said true.
    EXPECT_FALSE(getter());
}

TEST_F(HubTest, PlayerFieldReadsEmptyOnceThePlayerIsGone) {
    auto* body = engine::CreateGameObject("Player");
    EventManager::PlayerEvents.Player = body;
    EXPECT_EQ(EventManager::PlayerEvents.Player.get(), body);
    engine::Destroy(body);
    engine::Runtime::Current().Step(1.0f / 60.0f);
    // Nothing here cleared the field; it turns empty because its object is gone, so readers must
    // test it whenever they use it.
    EXPECT_FALSE(EventManager::PlayerEvents.Player);
}

TEST_F(HubTest, SavePathsAreTheDataFolderPlusFixedSuffixes) {
    engine::Application::SetPersistentDataPath("/tmp/carlot-hub");
    // Plain function pointers let one loop call each path getter. The photo path ends in a slash
    // while the car screenshot folder does not, so appending a file name differs between them.
    const struct {
        std::string (*op)();
        const char* expected;
    } cases[] = {
        {&EventManager::GetGameSavePath, "/tmp/carlot-hub/Data"},
        {&EventManager::GetSteamCloud, "/tmp/carlot-hub/Data/gamesaves.ldsav"},
        {&EventManager::GetGameManagerSavePath, "/tmp/carlot-hub/Data/gamemanagersaves.ldsav"},
        {&EventManager::GetOfficeSavePath, "/tmp/carlot-hub/Data/officedatasaves.ldsav"},
        {&EventManager::GetUserProgressSaveJson, "/tmp/carlot-hub/Data/userprogress.ldsav"},
        {&EventManager::GetGameSaveJson, "/tmp/carlot-hub/Data/GameSaves.json"},
        {&EventManager::GetSettingsSaveJson, "/tmp/carlot-hub/Data/Settings.json"},
        {&EventManager::GetSettingsInputSaveJson, "/tmp/carlot-hub/Data/Inputs.json"},
        {&EventManager::GetGameCarSSSavePath, "/tmp/carlot-hub/CarsScreenShots"},
        {&EventManager::GetPhotoDataPath, "/tmp/carlot-hub/ScreenShots/"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(), c.expected);
    engine::Application::ResetForTests();
}

}  // namespace
