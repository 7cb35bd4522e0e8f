#pragma once
// The game scene's clock and calendar: game hours advance every frame, each
// whole hour is announced, the day ends at the configured hour and turns the
// scene to night, and the sleep sequence shows the day's summary and starts
// the next morning. Calendar listeners (ITimeControl) get a DayInfo notice at
// the start of a day, at nightfall, at sleep and after a load.
#include <memory>
#include <string>
#include <vector>

#include "core/economy/DataContainer.h"
#include "base/save/ISaveable.h"
#include "model/save/PartRecords.h"
#include "core/time/DayInfo.h"
#include "core/time/ITimeControl.h"
#include "core/time/SleepGate.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "base/text/StringLibrary.h"

namespace engine {
class Light;
class Volume;
}  // namespace engine

class TimeManager : public engine::MonoBehaviour, public ISaveable {
public:
    using Day = TimeManagerDay;
    using DayInfo = TimeManagerDayInfo;
    using TimeDataSave = TimeManagerTimeDataSave;

    using TimeConfig = DataContainer::TimeConfig;

    bool isWorkingData = false;
    TimeConfig timeConfig;
    // The configuration asset (loaded from its resource path when not set).
    std::shared_ptr<DataContainer> dataContainer;
    bool usePM = true;
    bool init = false;
    int totalDay = 1;
    int day = 1;
    float clock = 7.0f;
    float min = 0.0f;
    Day dayName = Day::Monday;
    bool isNight = false;
    bool inNight = false;
    float speed = 1.5f;
    int currentDayIndex = 1;
    engine::Ref<engine::GameObject> clockText, dayText, clockText2, dayText2;
    bool isLock = false;

    engine::Ref<engine::Light> directionLight;
    engine::Vector3 dayRot{50.0f, -30.0f, 0.0f};
    engine::Vector3 nightRot{-10.0f, -30.0f, 0.0f};
    float duration = 5.0f;
    engine::Color dayColor = engine::Color::white();
    engine::Color nightColor{0.2f, 0.25f, 0.45f, 1.0f};

    std::shared_ptr<TimeDataSave> data;
    StringLibrary dayNames;
    int lastClock = 0;
    std::string clockStateString = "am";

    // The track gate reads this; it closes during the sunset, as the bed does.
    bool trackEntryOpen = true;
    // The bed registered by the last bed to start (null without one).
    SleepGate* bed = nullptr;

    engine::Ref<engine::GameObject> sleepPanel, spendText, earningText, resultText, sellCarCountText,
        boughtCarCountText, sleepProgressText, nextDayBttn, newDayLoadingText;
    engine::Color positiveColor{0.2f, 0.8f, 0.2f, 1.0f};
    engine::Color negativeColor{0.9f, 0.2f, 0.2f, 1.0f};

    engine::Ref<engine::Volume> volume;
    engine::MaterialPtr skyboxMat;
    engine::Color targetFogColor{0.05f, 0.06f, 0.1f, 1.0f};
    engine::Color defaultFogColor{0.6f, 0.7f, 0.8f, 1.0f};
    float volumeDayExposureValue = 0.0f;
    float volumeNightExposureValue = -2.0f;
    float skyboxDayExposureValue = 1.0f;
    float skyboxNightExposureValue = 0.1f;

    engine::CoroutineHandle SleepCoRef;

    TimeManager();

    int CurrentDayIndex() const { return currentDayIndex; }

    // Calendar listeners, in order of registration, without duplicates.
    void RegisterOnDay(ITimeControl* timeControl);
    void UnregisterOnDay(ITimeControl* timeControl);
    int ListenerCount();

    void Sleep();
    void SetupNewDay();
    void InitDay();
    void TutorialFirstDay();
    void ClickStartDay();
    void SetTime(float time);
    void LockTime(bool time);
    float GetTime() const { return clock; }
    void Localize();

    // ISaveable
    std::string DataID() const override { return "Time"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The HUD clock text for a clock value (exposed for tests).
    static std::string FormatClock(float clock, bool usePM, const std::string& suffix);
    // Weekday name, " - " and days played.
    std::string DayText() const;
    bool IsSunsetRunning() const { return sunsetRunning_; }

private:
    struct Listener {
        ITimeControl* control;
        std::weak_ptr<bool> life;  // set when the listener is an engine object
        bool tracked;
    };

    void EndOfDay();
    void SetNightLookInstant();
    engine::Coroutine SunsetRoutine();
    void SetDayLook();
    void SetSunForDay();
    void WriteDayTexts();
    void ShowClock(int h);
    void Progress(const std::string& text);
    void Notify(DayInfo info, bool (ITimeControl::*wants)() const, const char* prefix);
    std::vector<ITimeControl*> LiveListeners();
    engine::Coroutine SleepRoutine();
    engine::Coroutine StartDayRoutine();
    void ApplySummary();

    std::vector<Listener> dayControls_;
    bool sunsetRunning_ = false;
    engine::CoroutineHandle sunsetRef_;
};
