#pragma once
// A stand-in for the office's yard on the hub (OfficeEvents.Yard) from
// Register() until it goes, for tests of the layers below the office. Each
// booking is told as a word; a real yard found on the hub at Register() stays
// behind it, answers what the fake's fields leave open and takes every
// booking first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/hub/OfficeEvents.h"
#include "model/office/IOfficeYard.h"

struct FakeYard : IOfficeYard {
    std::function<std::vector<ICar*>()> cars;
    std::optional<bool> employee;
    // "to sell", "unlisted", "auction won", "auction gone", "saved",
    // "iap cars", "hired"; the car is null for the bookings without one.
    std::function<void(const std::string&, ICar*)> told;

    FakeYard() = default;
    ~FakeYard() override { EventManager::OfficeEvents.Yard.Clear(this); }
    FakeYard(const FakeYard&) = delete;
    FakeYard& operator=(const FakeYard&) = delete;
    void Register() {
        auto& hub = EventManager::OfficeEvents.Yard;
        IOfficeYard* real = hub.IsSet() ? hub() : nullptr;
        if (real != this) behind_ = real;
        hub.Set(this, [this]() -> IOfficeYard* { return this; });
    }

    std::vector<ICar*> GetAllCars() const override {
        if (cars) return cars();
        return behind_ ? behind_->GetAllCars() : std::vector<ICar*>{};
    }
    std::string GetOfficeName() const override { return behind_ ? behind_->GetOfficeName() : std::string(); }
    bool HasEmployee() const override {
        if (employee) return *employee;
        return behind_ && behind_->HasEmployee();
    }
    bool IsOpen() const override { return behind_ && behind_->IsOpen(); }
    ICar* ChooseSellingCar() override { return behind_ ? behind_->ChooseSellingCar() : nullptr; }
    void ToSellCar(ICar* car) override { Book("to sell", car, &IOfficeYard::ToSellCar); }
    void RemoveSellCar(ICar* car) override { Book("unlisted", car, &IOfficeYard::RemoveSellCar); }
    void AddAuctionCar(ICar* car) override { Book("auction won", car, &IOfficeYard::AddAuctionCar); }
    void RemoveAuctionCar(ICar* car) override { Book("auction gone", car, &IOfficeYard::RemoveAuctionCar); }
    void SaveOfficeAndGameManager() override { Book("saved", &IOfficeYard::SaveOfficeAndGameManager); }
    void LoadIAPCars() override { Book("iap cars", &IOfficeYard::LoadIAPCars); }
    void HireEmployee() override { Book("hired", &IOfficeYard::HireEmployee); }

private:
    void Book(const std::string& word, ICar* car, void (IOfficeYard::*take)(ICar*)) {
        if (behind_) (behind_->*take)(car);
        if (told) told(word, car);
    }
    void Book(const std::string& word, void (IOfficeYard::*take)()) {
        if (behind_) (behind_->*take)();
        if (told) told(word, nullptr);
    }
    IOfficeYard* behind_ = nullptr;
};
