// A year of the calendar: the clock runs each day to nightfall, the player
// sleeps and starts the next morning, the weekly bill is drawn up and paid,
// and a set of calendar listeners receives every notice.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>
#include <string>

#include "core/bank/BankManager.h"
#include "base/hub/EventManager.h"
#include "core/money/CashManager.h"
#include "core/tax/TaxManager.h"
#include "core/time/ITimeControl.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// Stands in for a part of the game that follows the calendar: it answers yes to each check and
// counts the notices it gets.
class CountingListener : public engine::MonoBehaviour, public ITimeControl {
public:
    int notices = 0;
    std::string Name() const override { return "Counter"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManager::DayInfo) override { ++notices; }
};

constexpr int kDays = 365;
constexpr int kListeners = 16;

void BM_CalendarYear(benchmark::State& state) {
    engine::Debug::SetEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "carlot_bench_calendar";
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    long frames = 0;
    std::vector<float> ticks;  // µs per frame step
    // Room for about a million samples up front, so that growing the vector does not add copying
    // to the measured years.
    ticks.reserve(1 << 20);
    for (auto _ : state) {
        // Each year starts from scratch, because the day check at the end counts from day 1 and
        // the cash has to cover a whole year again.
        engine::Runtime::Reset();
        EventManager::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        CashManager::ResetForTests();
        // Covers the year's charges: 365 × 15 000 for the cars and 52 × 20 000 for the office come
        // to 6 515 000.
        CashManager::InitCash(10'000'000.0f);

        auto* clockObject = engine::CreateGameObject("Time");
        auto* clock = clockObject->AddComponent<TimeManager>();
        auto* managers = engine::CreateGameObject("Managers");
        managers->AddComponent<BankManager>();
        auto* taxes = managers->AddComponent<TaxManager>();
        taxes->officeWeeklyTax = 20000.0f;
        clock->RegisterOnDay(taxes);
        for (int i = 0; i < kListeners; ++i)
            clock->RegisterOnDay(engine::CreateGameObject("Listener")->AddComponent<CountingListener>());

        engine::Runtime& rt = engine::Runtime::Current();
        // One timed frame. The sample is stored after the second clock reading, so the push_back
        // is not part of it.
        auto tick = [&] {
            auto t0 = std::chrono::steady_clock::now();
            rt.Step(0.25f);
            ticks.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - t0).count());
        };
        engine::Time::timeScale = 10.0f;  // 2.5 game seconds per frame at 0.25 s frames
        rt.Step(0.25f);
        clock->InitDay();
        for (int d = 0; d < kDays; ++d) {
            EventManager::TaxEvents.AddTax.Invoke(TaxManager::TaxType::Car, 15000.0f);
            // The frame count is not fixed: the clock itself ends the day by setting isNight.
            while (!clock->isNight) {
                tick();
                ++frames;
            }
            clock->Sleep();
            // Sleeping runs on over several frames. Both conditions must clear before the morning
            // starts: the sleep routine has ended and the night flag is down.
            while (clock->SleepCoRef || clock->isNight) {
                tick();
                ++frames;
            }
            // 4 frames × 2.5 game seconds = 10, which is past the 7 second wait. They are added to
            // the frame count by hand because this loop does not count them.
            for (int i = 0; i < 4; ++i) tick();  // the start-of-day wait (7 game seconds)
            frames += 4;
            clock->ClickStartDay();
        }
        benchmark::DoNotOptimize(clock->totalDay);
        // The clock starts on day 1, so 365 sleeps must end on day 366. Any other value means a
        // sleep was lost or counted twice, and the timing would not be that of a year.
        if (clock->totalDay != kDays + 1) state.SkipWithError("calendar did not advance one day per sleep");
    }
    state.counters["game_days_per_s"] =
        benchmark::Counter(double(kDays) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_day"] = double(frames) / double(kDays * state.iterations());
    if (!ticks.empty()) {
        // Frame-step percentiles over every tick of every year run, µs.
        auto at = [&](double q) {
            // The sample at position q × size, clamped to the last one: with 1000 ticks, 0.99
            // picks index 990. nth_element only reorders as far as that position needs, and the
            // changed order does no harm since the samples are no longer read as a sequence.
            auto k = ticks.begin() + (std::ptrdiff_t)std::min(ticks.size() - 1, (size_t)(q * (double)ticks.size()));
            std::nth_element(ticks.begin(), k, ticks.end());
            return (double)*k;
        };
        state.counters["tick_p50_us"] = at(0.50);
        state.counters["tick_p99_us"] = at(0.99);
        state.counters["tick_worst_us"] = (double)*std::max_element(ticks.begin(), ticks.end());
    }
    engine::Runtime::Reset();
    engine::PlayerPrefs::ResetForTests();
    // With an error code a folder that cannot be removed is passed over instead of throwing after
    // the results are in.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_CalendarYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
