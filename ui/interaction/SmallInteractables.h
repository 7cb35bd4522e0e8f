#pragma once
// Interactables that forward to others, and the show-when-near switch.
#include <vector>

#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

// Prompts with its own kind but acts as the interactable on buyArea's object.
class CarSellerInteract : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = false;
    InteractID interactID = InteractID::Enter;
    engine::Ref<engine::Component> buyArea;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

// Shows scene objects only near the player, checked once per maxTimer seconds.
class OpenerByDistance : public engine::MonoBehaviour {
public:
    struct Item {
        engine::Ref<engine::Transform> obj;
        float minDistance = 0.0f;  // m
    };
    std::vector<Item> items;
    engine::Ref<engine::Transform> player;
    float timer = 0.0f;     // s since the last check
    float maxTimer = 1.0f;  // s between checks
    float dis = 0.0f;       // m, the last distance computed

    void LateUpdate() override;
};
