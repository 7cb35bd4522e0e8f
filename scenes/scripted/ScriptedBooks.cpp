// Test hook for the kill checks of the week's books, read from
// CARLOT_SCRIPTED_UI: "books=day:N" makes the current day the game's Nth,
// "books=credit:V" asks the bank's tablet screen for a credit of V,
// "books=sleep" lies down in the caravan bed and waits for the new day's
// save, "books=startday" presses the sleep panel's start button and
// "books=save" saves and waits. Each logs the cash after it.
#include <cstdlib>
#include <string>

#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "core/bank/BankManager.h"
#include "ui/panels/BankPanel.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "office/Bed.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/panels/BaseUIPanel.h"

namespace scenekit {
namespace {

class ScriptedBooks : public ScriptedHook {
private:
    static TimeManager* Clock() {
        return EventManager::TimeEvents.TimeManager.IsSet() ? EventManager::TimeEvents.TimeManager() : nullptr;
    }
    static engine::Coroutine Credit(float value) {
        BankPanel* bank = engine::FindObjectOfType<BankPanel>(true);
        if (!bank) {
            engine::Debug::LogError("ScriptedBooks: no bank screen");
            co_return;
        }
        if (auto* host = bank->GetComponent<BaseUIPanel>())
            host->Open();
        else
            bank->gameObject()->SetActive(true);
        // The screen's welcome takes up to two and a half seconds.
        co_await engine::WaitForSeconds(2.6f);
        auto* field = bank->inputField ? bank->inputField->GetComponent<engine::InputField>() : nullptr;
        if (field) field->SetText(std::to_string(long(value)));
        bank->UpdateField();
        auto* request = bank->requestButton ? bank->requestButton->GetComponent<engine::Button>() : nullptr;
        if (!request || !request->Press()) {
            engine::Debug::LogError("ScriptedBooks: the credit was not offered");
            co_return;
        }
        // The bank's answer takes up to two seconds.
        co_await engine::WaitForSeconds(2.2f);
        if (auto* host = bank->GetComponent<BaseUIPanel>()) host->Close();
    }
    static engine::Coroutine Sleep() {
        Bed* bed = nullptr;
        for (Bed* b : engine::FindObjectsOfType<Bed>())
            if (!bed || b->gameObject()->name == "CaravanBed") bed = b;
        TimeManager* clock = Clock();
        if (!bed || !clock) {
            engine::Debug::LogError("ScriptedBooks: no bed to sleep in");
            co_return;
        }
        const int day = clock->totalDay;
        bed->OnInteract();
        for (int f = 0; f < 3000 && (clock->totalDay == day || (clock->SleepCoRef && clock->SleepCoRef->IsRunning())); ++f)
            co_await engine::NextFrame();
    }

    engine::Coroutine Run() override {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::WaitForSeconds(0.5f);
        for (const std::string& word : ScriptedSteps(script, "books=")) {
            TimeManager* clock = Clock();
            if (word.rfind("day:", 0) == 0 && clock) {
                const int n = std::max(1, std::atoi(word.c_str() + 4));
                clock->totalDay = n;
                clock->day = (n - 1) % 30 + 1;
                clock->currentDayIndex = (n - 1) % 7 + 1;
            } else if (word.rfind("credit:", 0) == 0) {
                co_await Credit(std::strtof(word.c_str() + 7, nullptr));
            } else if (word == "sleep") {
                co_await Sleep();
            } else if (word == "startday" && clock) {
                co_await engine::WaitForSeconds(7.5f);
                if (clock->nextDayBttn)
                    if (auto* b = clock->nextDayBttn->GetComponent<engine::Button>()) b->Press();
            } else if (word == "save") {
                co_await SaveAndWait();
            }
            BankManager* bank = EventManager::BankManager.IsSet() ? EventManager::BankManager() : nullptr;
            engine::Debug::Log("ScriptedBooks: " + word + " cash=" + std::to_string(long(Cash())) +
                               " day=" + std::to_string(clock ? clock->totalDay : 0) +
                               " credit=" + std::to_string(long(bank ? bank->totalPayment : 0.0f)));
        }
    }
};

}  // namespace

void BuildScriptedBooks() { AddScriptedHook<ScriptedBooks>("ScriptedBooks", "books="); }

}  // namespace scenekit
