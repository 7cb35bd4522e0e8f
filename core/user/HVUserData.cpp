/*
 * Turns purchase, sale and statistics events into counts, and passes scores and cloud values on to
 * the online services. A bought or sold car reaches CountBought or CountSold, which raise this
 * run's counter and then the saved progress through the two-argument AddStats. The one-argument
 * AddStats and SetStats go to CloudSaveManager instead. Subscriptions last from OnEnable to
 * OnDisable, and Awake must have settled the singleton before, because OnEnable checks it.
 */
#include "core/user/HVUserData.h"

#include <charconv>
#include <stdexcept>

#include "base/hub/HubStats.h"
#include "base/hub/OfficeEvents.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "online/CloudSaveManager.h"
#include "online/LeaderBoards.h"

void HVUserData::Awake() {
    SingletonBehaviour<HVUserData>::Awake();
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    if (!nameContainer) nameContainer = engine::Resources::Load<UserStats>(UserStats::kAssetPath);
    // With no asset found, an empty UserStats stands in, so the setters below have somewhere to
    // write.
    if (!nameContainer) nameContainer = std::make_shared<UserStats>();
}

void HVUserData::OnEnable() {
    // A second copy must not subscribe, or one sale would be counted twice in the saved progress.
    if (Instance() != this) return;
    EventManager::SetAchievement.Add(this, &HVUserData::SetAchievement);
    EventManager::SetStats.Add(this, &HVUserData::SetStats);
    // AddStats has two overloads; the cast chooses the one that fits the event, and OnDisable must
    // name the same one to remove it.
    EventManager::AddStats.Add(this, static_cast<void (HVUserData::*)(ServiceStatsID)>(&HVUserData::AddStats));
    EventManager::AddStatsWithValue.Add(this,
                                        static_cast<void (HVUserData::*)(ServiceStatsID, int)>(&HVUserData::AddStats));
    EventManager::OfficeEvents.BuyCar.Add(this, static_cast<void (HVUserData::*)(ICar*)>(&HVUserData::BuyCar));
    EventManager::OfficeEvents.SellCar.Add(this, static_cast<void (HVUserData::*)(ICar*)>(&HVUserData::SellCar));
    EventManager::OfficeEvents.OnSellCarByInventoryPanel.Add(this, &HVUserData::OnSellCarByInventoryPanel);
}

void HVUserData::OnDisable() {
    EventManager::SetAchievement.Remove(this, &HVUserData::SetAchievement);
    EventManager::SetStats.Remove(this, &HVUserData::SetStats);
    EventManager::AddStats.Remove(this, static_cast<void (HVUserData::*)(ServiceStatsID)>(&HVUserData::AddStats));
    EventManager::AddStatsWithValue.Remove(
        this, static_cast<void (HVUserData::*)(ServiceStatsID, int)>(&HVUserData::AddStats));
    EventManager::OfficeEvents.BuyCar.Remove(this, static_cast<void (HVUserData::*)(ICar*)>(&HVUserData::BuyCar));
    EventManager::OfficeEvents.SellCar.Remove(this, static_cast<void (HVUserData::*)(ICar*)>(&HVUserData::SellCar));
    EventManager::OfficeEvents.OnSellCarByInventoryPanel.Remove(this, &HVUserData::OnSellCarByInventoryPanel);
}

void HVUserData::SetUserStats(const std::string& name) {
    if (nameContainer) nameContainer->userName = name;
}

void HVUserData::UpdateMyAvatar(std::shared_ptr<engine::Texture> texture) {
    if (nameContainer) nameContainer->userAvatar = std::move(texture);
}

void HVUserData::CountBought() {
    ++boughtCarCount;
    AddStats(ServiceStatsID::bought_car, 1);
}

void HVUserData::CountSold() {
    ++soldCarCount;
    AddStats(ServiceStatsID::sold_car, 1);
}

void HVUserData::BuyCar(ICar*) {
    engine::Debug::Log("Buy a Car!");
    CountBought();
}

void HVUserData::BuyCar(CarData*) {
    engine::Debug::Log("Buy a Car!");
    CountBought();
}

void HVUserData::SellCar(ICar*) {
    engine::Debug::Log("Sell a Car");
    CountSold();
}

void HVUserData::SellCar(CarData*) {
    engine::Debug::Log("Sell a Car");
    CountSold();
}

// A sale should raise either this event or SellCar, as each adds one to the sold count.
void HVUserData::OnSellCarByInventoryPanel() { CountSold(); }

void HVUserData::AddStats(ServiceStatsID id, int value) { AddStatsAsync(id, value); }

engine::Task<> HVUserData::AddStatsAsync(ServiceStatsID id, int value) {
    // With no game data the amount is not added to any progress, though the run counter in
    // CountBought or CountSold has already risen.
    std::shared_ptr<UserProgressData> progress =
        GameDataHandler::gameData ? GameDataHandler::gameData->userProgressData : nullptr;
    switch (id) {
        case ServiceStatsID::sold_car:
            if (progress) progress->soldCar += value;
            break;
        case ServiceStatsID::bought_car:
            if (progress) progress->boughtCar += value;
            break;
        case ServiceStatsID::remove_ad:
            if (progress) progress->removeAd += value;
            break;
        default:
            engine::Debug::LogWarning("Unhandled ServiceStatsID: " + std::string(ToString(id)));
            break;
    }
    // The addition is done by now, so the returned task is already complete.
    return engine::Task<>::FromResult();
}

void HVUserData::AddStats(ServiceStatsID id) { AddStatsAsync(id); }

engine::Task<> HVUserData::AddStatsAsync(ServiceStatsID id) { return CloudSaveManager::SaveData(id, 1); }

void HVUserData::SetStats(ServiceStatsID id, int value) { SetStatsAsnyc(id, value); }

engine::Task<> HVUserData::SetStatsAsnyc(ServiceStatsID id, int value) { return CloudSaveManager::SaveData(id, value); }

engine::Task<int> HVUserData::GetStatsAsync(ServiceStatsID id) {
    return CloudSaveManager::RetrieveData(id).ContinueWith([id](const engine::Task<std::optional<std::string>>& t) {
        const std::string text = t.Result().value_or(std::string());
        int value = 0;
        // The whole text must be a number: "12" gives 12, while "12.5" stops at the point and an
        // absent value arrives as empty text, and both of these throw.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            throw std::runtime_error("cloud value of " + std::string(ToString(id)) + " is not a number");
        return value;
    });
}

engine::Task<> HVUserData::SetScoreToLeaderboard(int score) {
    LeaderBoards* board = LeaderBoards::Instance();
    if (!board)
        return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("no leaderboard")));
    // The board may be destroyed while a request runs, so each step checks the reference again.
    engine::Ref<LeaderBoards> ref(board);
    // Clears the old score before adding the new one: with a current score of 40 and a target of
    // 100 it calls AddScore(-40), then AddScore(100).
    return board->GetPlayerScore()
        .ContinueWith([ref](const engine::Task<int>& current) {
            if (!ref) throw std::runtime_error("no leaderboard");
            return ref->AddScore(-current.Result());
        })
        .ContinueWith([ref, score](const engine::Task<>& cleared) {
            // If clearing failed, adding would put the new score on top of the old one, so the
            // failure is passed on instead.
            if (cleared.IsFaulted()) std::rethrow_exception(cleared.Exception());
            if (!ref) throw std::runtime_error("no leaderboard");
            return ref->AddScore(score);
        });
}

// Touches the leaderboard score alone; the run counters and the saved progress keep their values.
void HVUserData::ResetAllStats() { SetScoreToLeaderboard(0); }
