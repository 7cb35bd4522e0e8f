// The sale's scripted driver, for scene tests and window captures.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "base/hub/OfficeEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TradeKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/CarSellController.h"
#include "trading/CarSellPanel.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "trading/Dialogues.h"

namespace scenekit {

namespace {

CarSellPanel* ShownSellPanel() {
    CarSellPanel* p = engine::FindObjectOfType<CarSellPanel>(true);
    return p && p->IsShown() ? p : nullptr;
}

// Test hook, read from CARLOT_SCRIPTED_UI beside the town's own steps:
// "sell=open" opens the office door; "sell=post:P" posts the first idle yard
// car at price P as the sale site would (ToSell); "sell=visit" makes that
// car's next customer due now; "sell=skills" learns the three sales skills;
// "sell=talk" waits until a customer stands at the car and talks to him;
// "sell=bargain" opens the counter-offer field; "sell=offer:N" types N and
// sends it ("sell=offer:%P": P percent of his offer); "sell=sell" sells at
// the shown price; "sell=save" saves and waits. Each talk step waits until
// the customer has answered. Without "sell=post", "sell=visit" waits for a
// car posted on the tablet's sale site.
class ScriptedSale : public ScriptedHook {
private:
    ICar* posted_ = nullptr;

    static Office* TheOffice() {
        return EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
    }
    static engine::Coroutine WaitForTalk() {
        co_await engine::NextFrame();
        for (int f = 0; f < 900; ++f) {
            CarSellPanel* p = ShownSellPanel();
            if (!p || !p->Busy()) break;
            co_await engine::NextFrame();
        }
    }
    engine::Coroutine Post(float price) {
        Office* office = TheOffice();
        if (!office) co_return;
        // The most valuable idle car of the yard (a loaded car settles on its wheels first).
        for (int f = 0; f < 600 && !posted_; ++f) {
            for (ICar* c : office->allCars)
                if (c && c->GetCarData() && c->CarStateMachine() && c->CarStateMachine()->inGarage &&
                    c->CarStateMachine()->IsIdle() &&
                    (!posted_ || c->GetCarData()->marketValue > posted_->GetCarData()->marketValue))
                    posted_ = c;
            if (!posted_) co_await engine::NextFrame();
        }
        auto* sc = posted_ ? dynamic_cast<CarSellController*>(posted_->CarSellController()) : nullptr;
        if (!sc) {
            engine::Debug::LogError("ScriptedSale: no idle car in the yard to post");
            co_return;
        }
        sc->ToSell(price);
        engine::Debug::Log("ScriptedSale: posted " + posted_->GetCarData()->GetName() + " at " +
                           std::to_string((long long)std::lround(price)) + " (market value " +
                           std::to_string((long long)std::lround(posted_->GetCarData()->marketValue)) + ")");
    }
    void Visit() {
        auto* manager = engine::FindObjectOfType<CustomerManager>();
        auto* clock = engine::FindObjectOfType<TimeManager>();
        auto* cc = posted_ ? posted_->CarCustomerController() : nullptr;
        if (!manager || !clock || !cc) return;
        auto record = CustomerManager::CreateDevPanelCustomerData(posted_, clock->clock + 0.01f, manager->Economy());
        cc->customerTimes.insert(cc->customerTimes.begin(), record);
        manager->UpdateSellCar();
    }
    static engine::Coroutine Talk() {
        Customer* waiting = nullptr;
        for (int f = 0; f < 60 * 120 && !waiting; ++f) {
            for (Customer* c : engine::FindObjectsOfType<Customer>())
                if (c->mainState == Customer::MainState::OnCar && c->IsInteractable()) waiting = c;
            if (!waiting) co_await engine::NextFrame();
        }
        if (!waiting) {
            engine::Debug::LogError("ScriptedSale: no customer waits at a car");
            co_return;
        }
        waiting->OnInteract();
        co_await WaitForTalk();
    }

    engine::Coroutine Run() override {
        // After the saved game has loaded: the load sets the clock and the learned skills.
        co_await engine::WaitWhile(GameLoading);
        co_await engine::NextFrame();
        for (const std::string& word : ScriptedSteps(script, "sell=")) {
            if (word == "open") {
                if (Office* o = TheOffice()) o->SetOpen(true);
            } else if (word.rfind("post:", 0) == 0) {
                co_await Post(std::strtof(word.c_str() + 5, nullptr));
            } else if (word == "visit") {
                // A car posted on the tablet's sale site: the first one on sale, once there is one.
                for (int f = 0; f < 60 * 60 && !posted_; ++f) {
                    if (Office* o = TheOffice(); o && !o->sellingCars.empty()) posted_ = o->sellingCars.front();
                    if (!posted_) co_await engine::NextFrame();
                }
                Visit();
            } else if (word == "save") {
                co_await SaveAndWait();
            } else if (word == "skills") {
                for (const char* path : {"Skills/sellTrade1", "Skills/sellTrade2", "Skills/sellTrade3"})
                    if (auto s = engine::Resources::Load<Skill>(path)) s->isLock = false;
            } else if (word == "talk") {
                co_await Talk();
            } else if (word == "bargain") {
                if (CarSellPanel* p = ShownSellPanel()) p->Click_OpenBargain(true);
                co_await engine::NextFrame();
            } else if (word.rfind("offer:", 0) == 0) {
                if (CarSellPanel* p = ShownSellPanel(); p && p->tradeField && p->customer) {
                    std::string amount = word.substr(6);
                    if (!amount.empty() && amount[0] == '%')
                        amount = std::to_string((int)std::ceil(p->customer->data.tradePrice *
                                                               std::strtof(amount.c_str() + 1, nullptr) / 100));
                    p->tradeField->ActivateInputField();
                    p->tradeField->AppendText(amount);
                    if (p->offerButton) p->offerButton->Press();
                    engine::Debug::Log("ScriptedSale: offered " + amount + " against " +
                                       std::to_string((int)p->customer->data.tradePrice));
                }
                co_await WaitForTalk();
            } else if (word == "sell") {
                if (CarSellPanel* p = ShownSellPanel()) p->Click_Sell();
                co_await engine::NextFrame();
            }
            engine::Debug::Log("ScriptedSale: " + word);
        }
    }
};

}  // namespace

void AddScriptedSale() { AddScriptedHook<ScriptedSale>("ScriptedSale", "sell="); }

}  // namespace scenekit
