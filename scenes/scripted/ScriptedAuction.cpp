// The auction hall's scripted driver, for played scripts and captures.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/auction/AuctionTicketSellerPanel.h"
#include "trading/auction/CarAuctionManager.h"
#include "trading/auction/CarAuctionPanel.h"

using engine::Vector2;

namespace scenekit {

namespace {

// Test hook for headless runs, read from CARLOT_SCRIPTED_UI beside the
// town's own steps: "auction=day" sets the hall up for an auction an hour
// from now; "auction=ticket" buys the day's ticket at the desk;
// "auction=sit" takes a seat; "auction=start" moves the clock to just before
// the opening hour; "auction=cash=N" adds savings; "auction=wait=S" waits S seconds; "auction=crowd=N" seats N
// bidders at once; "auction=seed=N" seeds the
// shared random numbers; "auction=bid" waits for the first room's bidding and
// bids once through the mouse; "auction=win" bids in the first room once the
// computer has stopped and logs the car won; "auction=end" waits for the
// auction to end and logs the game time it took.
class ScriptedAuction : public ScriptedHook {
public:
    CarAuctionManager* hall = nullptr;

private:
    static engine::Coroutine Click(engine::Button* b) {
        const engine::Rect r = engine::UI::GetScreenRect(b);
        engine::Input::InjectMouseMove(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, true);
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, false);
        co_await engine::NextFrame();
    }
    engine::Coroutine UntilBidding() {
        for (int f = 0; f < 20000 && hall->isOpenToday && !(hall->isCarStart && hall->isWaitingPlayer); ++f)
            co_await engine::NextFrame();
    }
    engine::Coroutine Run() override {
        co_await engine::WaitWhile(LoadingShown);
        // The load ends with the hall's own check of the day.
        co_await engine::WaitWhile([] {
            GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
            return saver && !saver->loadFinished();
        });
        co_await engine::WaitForSeconds(0.5f);
        TimeManager* tm = EventManager::TimeEvents.TimeManager.IsSet() ? EventManager::TimeEvents.TimeManager() : nullptr;
        float startedAt = 0;
        for (const std::string& step : ScriptedSteps(script, "auction=")) {
            if (step == "day") {
                hall->openClock = tm ? (int)std::floor(tm->clock) + 1 : 12;
                hall->Setup();
                engine::Debug::Log("Auction: set up, opens at " + std::to_string(hall->openClock) + " with " +
                                   std::to_string(hall->auctionCars.size()) + " cars");
            } else if (step == "ticket") {
                if (auto* desk = engine::FindObjectOfType<AuctionTicketSaler>()) desk->OnInteract();
                co_await engine::WaitForSeconds(0.5f);
                auto* panel = engine::FindObjectOfType<AuctionTicketSellerPanel>();
                if (panel && panel->IsShown()) {
                    panel->OpenBuyTicketPanel();
                    co_await engine::WaitForSeconds(0.4f);
                    if (panel->enterAuctionByTicketButton) co_await Click(panel->enterAuctionByTicketButton.get());
                }
                co_await engine::WaitForSeconds(0.5f);
                engine::Debug::Log(std::string("Auction: ticket ") + (CarAuctionManager::HasTicket() ? "held" : "missing") +
                                   " cash=" + std::to_string(Cash()));
            } else if (step.rfind("seed=", 0) == 0) {
                engine::Random::InitState((std::uint32_t)std::strtoul(step.c_str() + 5, nullptr, 10));
            } else if (step.rfind("crowd=", 0) == 0) {
                // As many bidders as a long wait would seat, one a frame.
                const int n = std::atoi(step.c_str() + 6);
                for (int i = 0; i < n; ++i) {
                    hall->newCustomerTime = 0;
                    co_await engine::NextFrame();
                }
            } else if (step.rfind("wait=", 0) == 0) {
                co_await engine::WaitForSeconds(std::strtof(step.c_str() + 5, nullptr));
            } else if (step.rfind("cash=", 0) == 0) {
                // Savings for a script that means to win.
                CashManager::AddCash(std::strtof(step.c_str() + 5, nullptr), false);
            } else if (step == "sit") {
                if (auto* seat = engine::FindObjectOfType<AuctionEnterTrigger>()) seat->OnInteract();
                co_await engine::NextFrame();
                engine::Debug::Log(std::string("Auction: seated=") + (hall->isSitting ? "yes" : "no"));
            } else if (step == "start") {
                if (tm && EventManager::TimeEvents.SetTime.IsSet())
                    EventManager::TimeEvents.SetTime((float)hall->openClock - 0.005f);
                for (int f = 0; f < 3000 && !hall->isStart; ++f) co_await engine::NextFrame();
                startedAt = engine::Time::time;
                engine::Debug::Log(std::string("Auction: started=") + (hall->isStart ? "yes" : "no"));
            } else if (step == "bid") {
                co_await UntilBidding();
                CarAuctionPanel* panel = hall->panel.get();
                if (panel && panel->bidBttns[0]) co_await Click(panel->bidBttns[0].get());
                engine::Debug::Log("Auction: bid, price=" + std::to_string((long long)std::lround(hall->currentValue)) +
                                   " mine=" + (hall->isLastBidPlayer ? "yes" : "no") + " frame " +
                                   std::to_string(engine::Time::frameCount));
            } else if (step == "win") {
                // The first room whose car he can pay: once the computer has
                // reached its ceiling, one bid takes it.
                bool bid = false;
                while (hall->isOpenToday && !bid) {
                    AuctionRoom* room = hall->CurrentRoom();
                    const int index = hall->roomIndex;
                    for (int f = 0; f < 40000 && hall->isOpenToday && hall->roomIndex == index; ++f) {
                        if (hall->isCarStart && hall->isWaitingPlayer && room && hall->currentValue >= room->aiLastBid)
                            break;
                        co_await engine::NextFrame();
                    }
                    if (hall->roomIndex != index || !hall->isOpenToday) continue;
                    if (!CashManager::CheckCash(hall->currentValue + hall->bidValues[0])) {
                        for (int f = 0; f < 40000 && hall->isOpenToday && hall->roomIndex == index; ++f)
                            co_await engine::NextFrame();
                        continue;
                    }
                    if (hall->panel && hall->panel->bidBttns[0]) co_await Click(hall->panel->bidBttns[0].get());
                    bid = hall->isLastBidPlayer;
                    const float price = hall->currentValue;
                    auto data = room && room->car ? room->car->GetCarData() : nullptr;
                    const std::string name = data ? data->GetName() : "?";
                    const float before = Cash();
                    for (int f = 0; f < 40000 && hall->roomIndex == index && hall->isOpenToday; ++f)
                        co_await engine::NextFrame();
                    int owned = 0;
                    if (EventManager::OfficeEvents.GetAllCars.IsSet())
                        owned = (int)EventManager::OfficeEvents.GetAllCars().size();
                    engine::Debug::Log("Auction: won " + name + " for " + std::to_string((long long)std::lround(price)) +
                                       " cash " + std::to_string((long long)std::lround(before)) + "->" +
                                       std::to_string((long long)std::lround(Cash())) + " owned=" + std::to_string(owned));
                }
            } else if (step == "end") {
                for (int f = 0; f < 200000 && hall->isOpenToday; ++f) co_await engine::NextFrame();
                engine::Debug::Log("Auction: ended after " + std::to_string(hall->auctionEndedAt - startedAt) +
                                   " s, rooms=" + std::to_string(hall->roomsEnded));
            } else
                engine::Debug::LogWarning("Auction: unknown step auction=" + step);
        }
    }
};

}  // namespace

void AddScriptedAuction(CarAuctionManager* hall) {
    if (auto* hook = AddScriptedHook<ScriptedAuction>("ScriptedAuction", "auction=")) hook->hall = hall;
}

}  // namespace scenekit
