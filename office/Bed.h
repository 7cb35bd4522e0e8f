/*
 * Declares a bed, a house for sale with its purchase panel, and an alarm. Bed, house and alarm
 * follow one interaction pattern: they report an id and a usable flag, and OnInteract does the
 * work. Each changes its own flag as its state changes, so the flag acts as a lock: on the bed
 * after lying down, on the house once bought, on the alarm while it is silent.
 */
#pragma once
// Sleeping ends the day; the house can be bought and rings an alarm.
#include <any>

#include "core/time/SleepGate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class TimeManager;

class Bed : public engine::MonoBehaviour, public IInteractable, public SleepGate {
public:
    static constexpr float kLockSeconds = 15.0f;  // s the bed stays unusable after lying down
    bool isInteractable = true;
    InteractID interactID = InteractID::Sleep;
    engine::Ref<engine::Transform> exitPoint;
    // Set through OnAuctionSleepAllowed. It is separate from isInteractable, so the timed unlock
    // after a sleep cannot lift an auction's ban.
    bool _canSleepAuction = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
    void OpenInteract() { isInteractable = true; }
    void SetBedInteractable(bool value) { _canSleepAuction = value; }

private:
    // Not owned. Null until one is found; OnDestroy takes this bed back out of it.
    TimeManager* timeManager_ = nullptr;
};

class MyHouse : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Enter;
    engine::Ref<engine::GameObject> buySign, realDoor, fakeDoor, buyCam;
    bool decorationLocked = true;  // the house's decoration area
    float buyPrice = 60000.0f;     // money

    void Start() override;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
    // True on a purchase; a bought house cannot be paid for again.
    bool Buy();
    void SetBuy(bool bought);
    void ExitArea();
    bool IsBought() const;
};

class BuyHousePanel : public BaseUIPanel {
public:
    // Not owned. Init fills it from its data, and the panel checks it for null before each use.
    MyHouse* myHouse = nullptr;
    engine::Ref<engine::GameObject> priceText;
    BuyHousePanel() { panelID = PanelID::BuyHousePanel; }
    void Init(const std::any& data) override;
    void Click_Buy();
    // Goes through Close, so leaving without buying still switches the purchase camera off.
    void Back() override { Close(); }
    void Close() override;
};

class HouseAlarm : public engine::MonoBehaviour, public IInteractable {
public:
    static constexpr float kRingSeconds = 5.0f;  // s
    bool isInteractable = false;
    InteractID interactID = InteractID::TrashBox;
    engine::Ref<engine::AudioSource> alarm;
    bool isOpen = false;
    float timer = 0.0f;  // s left

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    // Using a ringing alarm silences it early; a silent one ignores the call.
    void OnInteract() override {
        if (isOpen) Close();
    }
    void Open();
    void Close();
    void Update() override;
};
