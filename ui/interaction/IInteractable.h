/*
 * The contract between the player's aim and the things in the world that can be used. The aim code
 * asks whether the object is interactable, shows the prompt of its kind and calls OnInteract on
 * the input.
 */
#pragma once
// What the player can act on by looking at it and pressing interact.
#include <string>

class IInteractable {
public:
    // The values index the name table in InteractIDName, so a new kind needs a string at the same
    // position there.
    enum class InteractID : int {
        None = 0,
        Open = 1,
        Close = 2,
        Collect_Trash = 3,
        Enter = 4,
        Destroy = 5,
        TrashBox = 6,
        Open_Office = 7,
        Close_Office = 8,
        Talk = 9,
        Travel = 10,
        Sit = 11,
        Buy_Beer = 12,
        Car = 13,
        Play = 14,
        Back_Room = 15,
        Sleep = 16,
        SellMetal = 17,
        Thief = 18,
        Computer = 19,
        BlackMarketMan = 20,
        House = 21,
        Homeless = 22,
        BuyTicket = 23,
        LuxuryCarPart = 24,
        LuxuryiAPCarPart = 25,
    };
    // One more than the last value (25 + 1); InteractIDName uses it as its upper bound.
    static constexpr int kInteractIDCount = 26;

    virtual ~IInteractable() = default;
    virtual InteractID Interact_ID() const = 0;
    virtual bool IsInteractable() const = 0;
    virtual void SetIsInteractable(bool value) = 0;
    virtual void OnInteract() = 0;

    static const char* InteractIDName(InteractID id);
    // "interact_" + the kind's name in lower case.
    static std::string PromptKey(InteractID id);
};
