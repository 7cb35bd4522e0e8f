#pragma once
// What the input manager asks of the hand inventory, the office computer and
// the interaction ray (escape and the screen's interact button). Their
// components implement these; the manager finds them at its first frame.
#include "engine/core/Object.h"

class IInventoryEscape {
public:
    virtual ~IInventoryEscape() = default;
    virtual void ClearHoldItem() = 0;
    virtual int CurrentItemID() const = 0;  // 1 is the tablet
    virtual void TabletBack() = 0;          // Tablet.Back of the inventory's tablet
};

class IComputerEscape {
public:
    virtual ~IComputerEscape() = default;
    virtual bool IsWorking() const = 0;
    virtual void ClickEscape() = 0;
};

class IPlayerInteract {
public:
    virtual ~IPlayerInteract() = default;
    virtual void ClickInteract() = 0;
};

// A collaborator seen through one of these interfaces, held weakly by its component.
template <class I>
class Collaborator {
public:
    Collaborator() = default;
    explicit Collaborator(I* target) : target_(target), owner_(dynamic_cast<engine::Component*>(target)) {}
    I* get() const { return owner_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }

private:
    I* target_ = nullptr;
    engine::Ref<engine::Component> owner_;
};
