#pragma once
// What the inventory and the escape key ask of the tablet in the player's
// hand; the sale-site tablet implements it.
class ITabletHand {
public:
    virtual ~ITabletHand() = default;
    // Once, when the inventory starts: the tablet takes its panel.
    virtual void Setup() = 0;
    // Camera mode off, the item put away, the Player input back.
    virtual void SetClose() = 0;
    // Escape with the tablet in hand: one step back inside the tablet.
    virtual void Back() = 0;
};
