#pragma once
// The shop list's reward sections: the loot cases and the free rewards. The
// shop (in the main menu and in the town) builds its list and asks these for
// their sections, in list order, under its scroll content.
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace scenekit {

// The case section (list section 3): the three case kinds, owned counts,
// buy-and-open, contents, and the free bronze case by ad. Returns its root.
engine::GameObject* BuildShopCaseSection(engine::Transform* content);
// The free-reward section (list section 4): money and premium currency for a
// rewarded ad, with their cooldowns. Returns its root.
engine::GameObject* BuildShopFreeSection(engine::Transform* content);

// Shared by the reward screens: a button in `color`, greyed when it cannot be
// pressed, and the topmost transform of a widget's canvas, where overlays go.
engine::Button* Styled(engine::Button* b, const engine::Color& color);
engine::Transform* CanvasRoot(engine::Transform* t);

}  // namespace scenekit
