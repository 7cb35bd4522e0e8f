/*
 * Runs the game's calendar. Update moves the clock until it passes endDay; EndOfDay then turns on
 * night and time stands still until Sleep. SleepRoutine shows the day's summary, sends the Sleep
 * notice, sets up the next morning and saves, and ClickStartDay lets the clock run again. InitDay
 * and TutorialFirstDay are the other entries into a day. Listeners get their notices through
 * Notify, while looser followers hear OnEndDay. The flags isLock, init and isNight together decide
 * whether time moves.
 */
#include "core/time/TimeManager.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "base/helpers/HVHelper.h"
#include "base/hub/HubAds.h"
#include "base/hub/HubCommands.h"
#include "base/hub/HubServices.h"
#include "base/hub/IInputModes.h"
#include "base/hub/TimeEvents.h"
#include "model/progression/TutorialManager.h"
#include "model/save/GameData.h"
#include "core/time/CalendarUi.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"

using engine::Debug;

namespace {
void SwitchInput(hub::InputType type) {
    if (IInputModes* input = EventManager::InputModes.IsSet() ? EventManager::InputModes() : nullptr)
        input->EnableInput(type);
}

// Null when the volume, its profile or the colour effect is missing. The look methods then return
// early, so they change neither fog nor sky.
std::shared_ptr<engine::ColorAdjustments> ColorSettings(engine::Volume* volume) {
    std::shared_ptr<engine::ColorAdjustments> adjustments;
    if (volume && volume->profile) volume->profile->TryGet(adjustments);
    return adjustments;
}

// Raised at nightfall, in the morning and from InitDay. Handlers can't tell these apart from the
// event itself and read isNight, which must therefore be set before this call.
void RaiseEndDay() {
    if (EventManager::TimeEvents.OnEndDay.IsSet()) EventManager::TimeEvents.OnEndDay.Invoke();
}
}  // namespace

TimeManager::TimeManager() {
    dayNames.id = "DayNames";
    dayNames.localizeID = "day_name_";
    // The empty first entry lines the list up with the Day enum, so currentDayIndex 1 reads Monday
    // and 7 reads Sunday without an offset.
    dayNames.list = {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
}

// ---------------------------------------------------------------- listeners

void TimeManager::RegisterOnDay(ITimeControl* timeControl) {
    if (!timeControl) return;
    // A repeated registration is ignored while the first is alive. An expired entry doesn't count,
    // since a new object may have been given the address of a destroyed one.
    for (auto& l : dayControls_)
        if (l.control == timeControl && (!l.tracked || !l.life.expired())) return;
    Listener entry{timeControl, {}, false};
    // Listeners that are engine objects are tracked through their life token. Any other listener
    // has no token and stays in the list until it unregisters.
    if (auto* obj = dynamic_cast<engine::Object*>(timeControl)) {
        entry.life = obj->LifeToken();
        entry.tracked = true;
    }
    dayControls_.push_back(std::move(entry));
}

void TimeManager::UnregisterOnDay(ITimeControl* timeControl) {
    std::erase_if(dayControls_, [&](const Listener& l) { return l.control == timeControl; });
}

// Drops dead entries, then returns a separate list. A listener may thus register or unregister
// during a notice without disturbing the loop in Notify; the change counts from the next notice
// on.
std::vector<ITimeControl*> TimeManager::LiveListeners() {
    // A listener destroyed without unregistering must not be called.
    std::erase_if(dayControls_, [](const Listener& l) {
        if (!l.tracked) return false;
        auto life = l.life.lock();
        // Dead means that the token is gone or that its value has turned false.
        return !life || !*life;
    });
    std::vector<ITimeControl*> out;
    out.reserve(dayControls_.size());
    for (auto& l : dayControls_) {
        if (l.tracked) {
            // An object on its way out is skipped but not yet erased. The cast reads the object
            // itself, so this must come after the purge above.
            if (auto* obj = dynamic_cast<engine::Object*>(l.control); obj && obj->IsDestroying()) continue;
        }
        out.push_back(l.control);
    }
    return out;
}

int TimeManager::ListenerCount() { return (int)LiveListeners().size(); }

// `wants` picks the Check method that filters listeners for this kind of notice. With a prefix,
// each listener's name is also shown as sleep progress; null keeps the round silent.
void TimeManager::Notify(DayInfo info, bool (ITimeControl::*wants)() const, const char* prefix) {
    for (ITimeControl* control : LiveListeners()) {
        if (!(control->*wants)()) continue;
        try {
            control->TimeControl(info);
        } catch (const std::exception& e) {
            // One failing listener must not keep the others (or the sleep) from their notice.
            Debug::LogError(control->Name() + " ------------------------ " + e.what());
        } catch (...) {
            Debug::LogError(control->Name() + " ------------------------ unknown error");
        }
        if (prefix) Progress(std::string(prefix) + control->Name());
    }
}

// ---------------------------------------------------------------- lifecycle

void TimeManager::OnEnable() {
    // Every binding made here is undone in OnDisable, so the two lists must be changed together.
    EventManager::TimeEvents.TimeManager.Set(this, [this] { return this; });
    EventManager::TimeEvents.GetTime.Set(this, [this] { return clock; });
    EventManager::TimeEvents.SetTime.Add(this, &TimeManager::SetTime);
    EventManager::TimeEvents.LockTime.Add(this, &TimeManager::LockTime);
    dayNames.localizeNOW.Add(this, &TimeManager::Localize);
}

void TimeManager::OnDisable() {
    EventManager::TimeEvents.TimeManager.Clear(this);
    EventManager::TimeEvents.GetTime.Clear(this);
    EventManager::TimeEvents.SetTime.Remove(this, &TimeManager::SetTime);
    EventManager::TimeEvents.LockTime.Remove(this, &TimeManager::LockTime);
    dayNames.localizeNOW.Remove(this, &TimeManager::Localize);
    // The fog colour is a global render setting and would keep its evening value after this
    // component is switched off.
    SetDayLook();
    SetSunForDay();
}

void TimeManager::OnDestroy() { dayControls_.clear(); }

void TimeManager::Start() {
    if (!dataContainer && engine::Resources::Exists(DataContainer::kResourcePath))
        dataContainer = engine::Resources::Load<DataContainer>(DataContainer::kResourcePath);
    if (dataContainer) timeConfig = dataContainer->timeConfig;
    dayNames.Localize();
    // Clock hours per real second. With startDay 7, endDay 20 and oneDaySec 650 it is 13 / 650 =
    // 0.02, so one clock hour takes 50 seconds. It depends on timeConfig, which is why the config
    // is read first.
    speed = (timeConfig.endDay - timeConfig.startDay) / timeConfig.oneDaySec;
}

// With pm set, 13.5 gives h = 13 and minutes = 30 and prints "01:30 pm"; 12.25 stays "12:15 pm"
// because only hours from 13 up are reduced. Without it, 13.5 prints "13:30" and the suffix is
// unused.
std::string TimeManager::FormatClock(float clockValue, bool pm, const std::string& suffix) {
    const int h = (int)clockValue;
    const int minutes = (int)((clockValue - (float)h) * 60.0f);
    char buf[32];
    if (pm) {
        const int hour = clockValue >= 13.0f ? h - 12 : h;
        std::snprintf(buf, sizeof buf, "%02d:%02d %s", hour, minutes, suffix.c_str());
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d", h, minutes);
    }
    return buf;
}

void TimeManager::ShowClock(int) {
    if (!clockText && !clockText2) return;
    const std::string text = FormatClock(clock, usePM, clockStateString);
    if (clockText) calendar_ui::SetLabel(clockText.get(), text);
    if (clockText2) calendar_ui::SetLabel(clockText2.get(), text);
}

void TimeManager::Update() {
    // isLock is the outside hold set by LockTime or the tutorial, init is down from sleep until
    // the player starts the day, and isNight is up from the end of the day until the next morning
    // is set up.
    if (isLock || !init || isNight) return;
    clock += engine::Time::deltaTime * speed;
    const int h = (int)clock;
    min = (clock - (float)h) * 60.0f;
    ShowClock(h);
    // Sends each new hour once: with lastClock 7, going from 7.99 to 8.01 gives h = 8, raises
    // NewClock(8) and stores 8. The closing hour is left out, as EndOfDay takes over there.
    if (h != (int)timeConfig.endDay && lastClock < h) {
        lastClock = h;
        if (EventManager::TimeEvents.NewClock.IsSet()) EventManager::TimeEvents.NewClock.Invoke(h);
        clockStateString = clock >= 12.0f ? "pm" : "am";
    }
    // Runs once a day, because EndOfDay sets isNight and the check at the top then stops Update.
    if (clock > timeConfig.endDay) EndOfDay();
}

// ---------------------------------------------------------------- night and day looks

void TimeManager::EndOfDay() {
    // Must come first: the OnEndDay handlers called below read it to choose the night look.
    isNight = true;
    // The clock stands still at the end of the day and stays shown, so the
    // player sees why nothing moves on until they sleep (a save made at night
    // resumes here without the hourly suffix update).
    clockStateString = clock >= 12.0f ? "pm" : "am";
    ShowClock((int)clock);
    // inNight is set when a save made at night was loaded. The sunset has already been seen then,
    // so the night look is applied at once.
    if (inNight)
        SetNightLookInstant();
    else
        sunsetRef_ = StartCoroutine(SunsetRoutine());
    RaiseEndDay();
    Notify(DayInfo{Day(currentDayIndex), totalDay, 20.0f, DayInfo::InfoType::Night}, &ITimeControl::CheckNight,
           nullptr);
}

void TimeManager::SetNightLookInstant() {
    auto adjustments = ColorSettings(volume.get());
    if (!adjustments) return;
    adjustments->postExposure = volumeNightExposureValue;
    if (directionLight) {
        directionLight->transform()->SetRotation(engine::Quaternion::Euler(nightRot));
        directionLight->color = nightColor;
    }
    if (skyboxMat) skyboxMat->SetFloat("_Exposure", skyboxNightExposureValue);
    engine::RenderSettings::fogColor = targetFogColor;
}

// Fades sun, exposure, sky and fog to their night values over `duration` seconds. The bed flag and
// trackEntryOpen are cleared at the start and set again only when the fade has finished.
engine::Coroutine TimeManager::SunsetRoutine() {
    if (bed) bed->_canSleepNightCycle = false;
    trackEntryOpen = false;
    auto adjustments = ColorSettings(volume.get());
    if (!adjustments) co_return;  // nothing to animate: bed and gate stay closed
    sunsetRunning_ = true;
    if (skyboxMat) engine::RenderSettings::skybox = skyboxMat;
    // The fade starts from the values in force now, not from the day settings, so nothing jumps on
    // the first frame. The day settings stand in only when there is no light.
    const engine::Quaternion fromRot =
        directionLight ? directionLight->transform()->rotation() : engine::Quaternion::Euler(dayRot);
    const engine::Quaternion toRot = engine::Quaternion::Euler(nightRot);
    const engine::Color fromColor = directionLight ? directionLight->color : dayColor;
    const float fromExposure = adjustments->postExposure;
    const float fromSky = skyboxMat ? skyboxMat->GetFloat("_Exposure") : 0.0f;
    const engine::Color fromFog = engine::RenderSettings::fogColor;
    float elapsed = 0.0f;
    while (true) {
        // With duration 4 and elapsed 1, t is 0.25. A zero or negative duration gives 1 at once,
        // which avoids the division and ends the fade in its first pass.
        const float t = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
        if (directionLight) {
            directionLight->transform()->SetRotation(engine::Quaternion::Slerp(fromRot, toRot, t));
            directionLight->color = engine::Color::Lerp(fromColor, nightColor, t);
        }
        adjustments->postExposure = engine::Mathf::Lerp(fromExposure, volumeNightExposureValue, t);
        if (skyboxMat) skyboxMat->SetFloat("_Exposure", engine::Mathf::Lerp(fromSky, 0.0f, t));
        engine::RenderSettings::fogColor = engine::Color::Lerp(fromFog, targetFogColor, t);
        // Tested after the writes, so the exact end values are applied before the loop is left.
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
    }
    sunsetRunning_ = false;
    trackEntryOpen = true;
    if (bed) bed->_canSleepNightCycle = true;
}

void TimeManager::SetDayLook() {
    auto adjustments = ColorSettings(volume.get());
    if (!adjustments) return;
    adjustments->postExposure = volumeDayExposureValue;
    if (skyboxMat) skyboxMat->SetFloat("_Exposure", skyboxDayExposureValue);
    engine::RenderSettings::fogColor = defaultFogColor;
    // Lets the next evening play the sunset instead of jumping to the night look.
    inNight = false;
}

// Kept apart from SetDayLook because SetupNewDay resets the sun before the Day notices and the
// rest of the look after them.
void TimeManager::SetSunForDay() {
    if (!directionLight) return;
    directionLight->transform()->SetRotation(engine::Quaternion::Euler(dayRot));
    directionLight->color = dayColor;
}

// ---------------------------------------------------------------- texts

std::string TimeManager::DayText() const {
    std::string name;
    // An index outside the list leaves the name empty. With index 3 and totalDay 10 the English
    // text is "Wednesday - 10".
    if (currentDayIndex >= 0 && currentDayIndex < (int)dayNames.list.size()) name = dayNames.list[currentDayIndex];
    return name + " - " + std::to_string(totalDay);
}

void TimeManager::WriteDayTexts() {
    const std::string text = DayText();
    if (dayText) calendar_ui::SetLabel(dayText.get(), text);
    if (dayText2) calendar_ui::SetLabel(dayText2.get(), text);
}

void TimeManager::Localize() { WriteDayTexts(); }

// Goes to the log and to the sleep screen, so the last text left standing shows how far the sleep
// got.
void TimeManager::Progress(const std::string& text) {
    engine::Debug::Log("Sleep: " + text);
    if (sleepProgressText) calendar_ui::SetLabel(sleepProgressText.get(), text);
}

// ---------------------------------------------------------------- sleep and new day

void TimeManager::Sleep() {
    // A second request is ignored while a sleep is running, or the calendar would move on by two
    // days.
    if (SleepCoRef && SleepCoRef->IsRunning()) return;
    SleepCoRef = nullptr;
    auto handle = StartCoroutine(SleepRoutine());
    // The handle is kept only if the routine is still running; one that has already ended through
    // its error path leaves the way open for another try.
    if (handle && handle->IsRunning()) SleepCoRef = handle;
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::EndDay);
}

// Shows the day's totals and sets the stored counters back to zero, each one read before it is
// reset. It should run once per sleep, as a second call would show zeros.
void TimeManager::ApplySummary() {
    const int bought = engine::PlayerPrefs::GetInt("DailyBoughtCar", 0);
    calendar_ui::SetLabel(boughtCarCountText.get(), std::to_string(bought));
    const int sold = engine::PlayerPrefs::GetInt("DailySoldCar", 0);
    calendar_ui::SetLabel(sellCarCountText.get(), std::to_string(sold));
    engine::PlayerPrefs::SetInt("DailyBoughtCar", 0);
    engine::PlayerPrefs::SetInt("DailySoldCar", 0);
    const float spend = engine::PlayerPrefs::GetFloat("DailySpend", 0.0f);
    const float earning = engine::PlayerPrefs::GetFloat("DailyEarning", 0.0f);
    engine::PlayerPrefs::SetFloat("DailySpend", 0.0f);
    engine::PlayerPrefs::SetFloat("DailyEarning", 0.0f);
    const int spendWhole = (int)spend;
    const int earningWhole = (int)earning;
    // Subtracts the whole amounts, so the result agrees with the two figures on screen: earning
    // 100.2 and spend 50.9 show 100 and 50 and give 50, not 49.
    const int result = earningWhole - spendWhole;
    calendar_ui::SetLabel(spendText.get(), calendar_ui::MoneyWhole(spendWhole));
    calendar_ui::SetLabel(earningText.get(), calendar_ui::MoneyWhole(earningWhole));
    calendar_ui::SetLabel(resultText.get(), calendar_ui::MoneyWhole(result));
    // A result of exactly zero takes the negative colour.
    calendar_ui::SetLabelColor(resultText.get(), result > 0 ? positiveColor : negativeColor);
}

engine::Coroutine TimeManager::SleepRoutine() {
    // The component may be destroyed while the routine is suspended, so this reference is tested
    // after the waits before any member is touched.
    engine::Ref<TimeManager> self(this);
    try {
        Progress("Game Saver Invoked");
        HVHelper::Show(newDayLoadingText.get(), true);
        Progress("Loading Text Active");
        if (IInputModes* input = EventManager::InputModes.IsSet() ? EventManager::InputModes() : nullptr)
            input->ShowCursor(true);
        Progress("Cursor Opened");
        HVHelper::Show(nextDayBttn.get(), false);
        Progress("Next Day Button Deactivated");
        HVHelper::Show(sleepPanel.get(), true);
        Progress("Sleep Panel Active");
        try {
            ApplySummary();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Spending and Earnings ") + e.what());
            // Passed on to the outer handler, which ends the sleep before the calendar has moved.
            throw;
        }
        Progress("Spend and Earning Texts Set");
        SwitchInput(hub::InputType::Sleep);
        Progress("Input Enabled");
        // Holds Update until ClickStartDay, even after the new morning has cleared isNight.
        init = false;
        Progress("Init False");
        Progress("Sleep Time Info Created");
        // Sent before SetupNewDay, so listeners still see the weekday and number of the day that
        // is ending.
        Notify(DayInfo{Day(currentDayIndex), totalDay, 20.0f, DayInfo::InfoType::Sleep}, &ITimeControl::CheckSleep,
               "Sleep Time Control ");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Sleep Time Info ") + e.what());
        SleepCoRef = nullptr;  // a later sleep may try again
        co_return;
    }
    // Leaves a frame for the sleep panel to appear before the work of the new day.
    co_await engine::NextFrame();
    if (!self) co_return;
    // Comes before the save, so the saved game resumes on the new morning rather than on the night
    // just slept through.
    SetupNewDay();
    if (calendar_ui::RequestSave()) co_await engine::WaitWhile([] { return calendar_ui::IsSaving(); });
    if (!self) co_return;
    SleepCoRef = nullptr;
}

void TimeManager::SetupNewDay() {
    try {
        totalDay += 1;
        day += 1;
        currentDayIndex += 1;
        clock = timeConfig.startDay;
        // The day opens at hour 7 without an hourly event; the first NewClock of the day is for
        // hour 8.
        lastClock = 7;
        clockStateString = "am";
        // day runs from 1 to 30 and the weekday from 1 to 7, while totalDay never wraps: totalDay
        // 30, day 30, Tuesday is followed by totalDay 31, day 1, Wednesday.
        if (day > 30) day = 1;
        if (currentDayIndex > 7) currentDayIndex = 1;
        dayName = Day(currentDayIndex);
        Progress("Day Indexes Set");
        SetSunForDay();
        // Cleared before the Day notices and before OnEndDay is raised, since handlers that read
        // it must find day.
        isNight = false;
        Progress("Sun Light Set");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Setup New Day Index Assignments ") + e.what());
        throw;
    }
    Progress("Day Time Info Created");
    // Sent once the indexes are final, so listeners that work by weekday or day number get the new
    // date.
    Notify(DayInfo{Day(currentDayIndex), totalDay, 7.0f, DayInfo::InfoType::Day}, &ITimeControl::CheckDay,
           "Day Time Control ");
    try {
        StartCoroutine(StartDayRoutine());
        Progress("Start Day Coroutine Started");
        WriteDayTexts();
        Progress("Day Texts Set");
        SetDayLook();
        Progress("Skybox Day Set");
        RaiseEndDay();
        Progress("End Day Event Invoked");
    } catch (const std::exception& e) {
        // Only logged, not passed on, so the sleep routine still goes on to its save.
        Debug::LogError(std::string("End Of Setup New Day ") + e.what());
    }
}

engine::Coroutine TimeManager::StartDayRoutine() {
    Progress("Start Day Coroutine Started");
    // A fixed wait that runs beside the sleep routine and doesn't depend on the save. The button
    // for starting the day stays hidden until it is over.
    co_await engine::WaitForSeconds(7.0f);
    Progress("7 Seconds Waited");
    HVHelper::Show(nextDayBttn.get(), true);
    Progress("Next Day Button Activated");
    HVHelper::Show(newDayLoadingText.get(), false);
    Progress("Loading Text Deactivated");
}

void TimeManager::ClickStartDay() {
    init = true;
    HVHelper::Show(sleepPanel.get(), false);
    SwitchInput(hub::InputType::Player);
    Debug::Log("START DAY");
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::EndDay);
}

void TimeManager::InitDay() {
    dayName = Day(currentDayIndex);
    // Carries the actual clock rather than a fixed hour, as the day may be resumed halfway.
    // Listeners get it before init is set, so they are prepared when time starts to move.
    Notify(DayInfo{dayName, totalDay, clock, DayInfo::InfoType::InitMe}, &ITimeControl::InitMe, nullptr);
    WriteDayTexts();
    init = true;
    SwitchInput(hub::InputType::Player);
    RaiseEndDay();
    if (EventManager::TimeEvents.OnDayCycleCompleted.IsSet()) EventManager::TimeEvents.OnDayCycleCompleted.Invoke(clock);
}

void TimeManager::TutorialFirstDay() {
    totalDay = 1;
    day = 1;
    currentDayIndex = 1;
    dayName = Day::Monday;
    // The tutorial holds the first day at its start and lets it run; a scene
    // without a running tutorial (none, or one switched off) starts the day at
    // once, or nothing would.
    const bool tutorial = EventManager::TutorialManager.IsSet() && EventManager::TutorialManager() &&
                          EventManager::TutorialManager()->isTutorial;
    // With a tutorial running, init is false and isLock true, and both must change before the
    // clock moves: LockTime(false) lifts one, InitDay or ClickStartDay the other.
    init = !tutorial;
    isLock = tutorial;
    lastClock = 7;
    clock = timeConfig.startDay;
    SetSunForDay();
    Notify(DayInfo{Day::Monday, totalDay, 7.0f, DayInfo::InfoType::Day}, &ITimeControl::CheckDay, nullptr);
    WriteDayTexts();
}

// Takes a clock hour such as 13.5 and leaves lastClock alone. After a step back from 15 to 10, the
// next hourly event is therefore the one for 16.
void TimeManager::SetTime(float time) { clock = time; }

void TimeManager::LockTime(bool time) { isLock = time; }

// ---------------------------------------------------------------- save

void TimeManager::Save(GameData& gameData) {
    isWorkingData = true;
    Debug::Log("Saving Time Manager");
    // Reuses the record kept from Load when there is one; otherwise it takes the one in gameData,
    // or creates one that both share.
    if (!data) data = gameData.timeSave;
    if (!data) data = gameData.timeSave = std::make_shared<TimeDataSave>();
    data->currentDayIndex = currentDayIndex;
    data->totalDay = totalDay;
    data->day = day;
    // Only the whole hour is stored: 15.75 is saved as 15, and the day resumes at 15:00.
    data->clock = (int)clock;
    data->inNight = isNight;
    Debug::Log("Saving Time Manager Done");
    isWorkingData = false;
}

// Only copies the values; no listener is told and no text is written. InitDay does both.
void TimeManager::Load(GameData& gameData) {
    isWorkingData = true;
    Debug::Log("loading time manager");
    if (!gameData.timeSave) gameData.timeSave = std::make_shared<TimeDataSave>();
    data = gameData.timeSave;
    currentDayIndex = data->currentDayIndex;
    totalDay = data->totalDay;
    day = data->day;
    clock = (float)data->clock;
    // Goes into inNight, not isNight, so Update still runs once time is released. With endDay 20,
    // a night save holds clock 20; the next step passes 20 and EndOfDay brings the night back
    // without a sunset.
    inNight = data->inNight;
    Debug::Log("loading time manager is done");
    isWorkingData = false;
}
