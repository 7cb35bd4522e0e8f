// The car market's scripted driver, for played scripts and captures.
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/hub/UIEvents.h"
#include "cars/car/CarSettings.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "model/cars/ICar.h"
#include "model/progression/Skill.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarSeller.h"
#include "trading/CarTradeArea.h"
#include "trading/Expertise.h"
#include "ui/panels/UI_Manager.h"

namespace scenekit {

namespace {

// Scripted steps for window captures and scene tests (CARLOT_SCRIPTED_UI):
// "market=fast" places the cars 0.1 s apart; "market=open" opens the market
// and waits for its cars; "market=view" looks
// over the square from the road; "market=talk" talks to the seller at the
// first filled spot; "market=inspect" learns the inspection skill and has
// the car inspected, waiting for the report; "market=page=N" turns to page N;
// "market=back" leaves the report; "market=price" opens the price tab;
// "market=buy" buys the car at the asking price (topping up the cash);
// "market=close" closes the market and logs what stays; "market=save" saves.
class ScriptedMarket : public ScriptedHook {
public:
    engine::Ref<CarTradeArea> market;

private:
    engine::Ref<engine::GameObject> bought_;
    static CarBuyPanel* Panel() { return engine::FindObjectOfType<CarBuyPanel>(true); }

    engine::Coroutine Run() override {
        co_await engine::WaitWhile(LoadingShown);
        co_await engine::NextFrame();
        for (const std::string& word : ScriptedSteps(script, "market=")) {
            if (!market) co_return;
            if (word == "fast") {
                market->spawnTime = 0.1f;
            } else if (word == "open") {
                // After the load's own day check, which closes it on other weekdays.
                for (int f = 0; f < 1200; ++f) {
                    GameSaver* saver = engine::FindObjectOfType<GameSaver>();
                    if (!saver || saver->loadFinished()) break;
                    co_await engine::NextFrame();
                }
                market->Open();
                for (int f = 0; f < 3000 && market->IsPlacing(); ++f) co_await engine::NextFrame();
                engine::Debug::Log("Market: open cars=" + std::to_string(market->cars.size()));
            } else if (word == "view") {
                auto* cam = engine::CreateGameObject("MarketViewCamera");
                cam->transform()->SetPosition({66, 11, 2});
                cam->transform()->LookAt({77, 0, 29});
                cam->AddComponent<engine::Camera>()->depth = 50;
                co_await engine::WaitForSeconds(0.5f);
            } else if (word == "talk") {
                for (ICar* car : market->cars) {
                    auto* s = car && car->CarSettings() ? dynamic_cast<CarSeller*>(car->CarSettings()->carSeller.get())
                                                        : nullptr;
                    if (!s) continue;
                    s->OnInteract();
                    break;
                }
                for (int f = 0; f < 600; ++f) {
                    CarBuyPanel* p = Panel();
                    if (p && p->IsShown() && !p->Busy()) break;
                    co_await engine::NextFrame();
                }
            } else if (word == "inspect") {
                CarBuyPanel* p = Panel();
                if (!p || !p->IsShown()) continue;
                if (p->showDamageSkill) p->showDamageSkill->isLock = false;
                if (CashManager::cash && CashManager::cash->cash < p->expertisePrice)
                    CashManager::AddCash(p->expertisePrice, false);
                engine::Debug::Log("Market: inspection fee " + std::to_string(std::lround(p->expertisePrice)));
                p->Click_RequestNo();
                co_await engine::WaitForSeconds(CarBuyPanel::kReportDelay + 0.3f);
                if (p->expertiseRaport)
                    engine::Debug::Log(std::string("Market: report passed=") +
                                       (p->expertiseRaport->IsResultOK ? "1" : "0"));
            } else if (word.rfind("page=", 0) == 0) {
                CarBuyPanel* p = Panel();
                if (p && p->expertiseRaport && p->expertiseRaport->book)
                    p->expertiseRaport->book->Open(std::atoi(word.c_str() + 5) - 1);
                co_await engine::NextFrame();
            } else if (word == "back") {
                if (CarBuyPanel* p = Panel()) p->GoBackToExpertise();
                co_await engine::WaitForSeconds(2.5f);
            } else if (word == "price") {
                if (CarBuyPanel* p = Panel()) p->OnClickPriceOrInfoButton(2);
                co_await engine::NextFrame();
            } else if (word == "buy") {
                CarBuyPanel* p = Panel();
                if (!p || !p->IsShown() || !p->car) continue;
                if (CashManager::cash && CashManager::cash->cash < p->price)
                    CashManager::AddCash(p->price - CashManager::cash->cash + 1000, false);
                // After the seller's verdict lines, which a failed report makes longer.
                for (int f = 0; f < 300 && p->Busy(); ++f) co_await engine::NextFrame();
                if (CashManager::cash && CashManager::cash->cash < p->price)
                    CashManager::AddCash(p->price - CashManager::cash->cash + 1000, false);
                bought_ = p->car->GetTransform()->gameObject();
                p->Click_Buy();
                for (int f = 0; f < 300 && p->IsShown(); ++f) co_await engine::NextFrame();
            } else if (word == "close") {
                market->Close();
                co_await engine::NextFrame();
                co_await engine::NextFrame();
                engine::Debug::Log("Market: closed cars=" + std::to_string(market->cars.size()) +
                                   " bought=" + (bought_ ? "1" : "0"));
            } else if (word == "save") {
                if (EventManager::UIEvents.UIManager.IsSet())
                    if (UI_Manager* ui = EventManager::UIEvents.UIManager()) ui->SaveGame();
                co_await engine::WaitForSeconds(0.5f);
            }
        }
    }
};

}  // namespace

void AddScriptedMarket(CarTradeArea* market) {
    if (auto* hook = AddScriptedHook<ScriptedMarket>("ScriptedMarket", "market=")) hook->market = market;
}

}  // namespace scenekit
