#pragma once
// The shop of the main menu and the town: the section list with its tabs,
// the product widgets, the car confirmation, the remove-ads offer and the
// test store's purchase sheet, with the store component behind them.
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

class MainMenu;
class Purchasing;
class RemoveAdPopupPanel;

namespace scenekit {

struct Shop {
    Purchasing* purchasing = nullptr;
    // The remove-ads offer (hidden; the ads fade it in).
    engine::CanvasGroup* removeAdOffer = nullptr;
};

// Fills `card` (the shop overlay) with the list; `canvas` takes the panels
// drawn over it. In the main menu `menu` is set and `isInGame` false.
Shop BuildShop(engine::Transform* card, engine::Transform* canvas, bool isInGame, MainMenu* menu);

}  // namespace scenekit
