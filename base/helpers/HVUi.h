#pragma once
// UI bars, panel tweens, placement next to buttons, and the decoded photo
// and tier sprite caches of the game's static toolbox.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/helpers/AnchorPosition.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace HVHelper {

// The decoded photo at a full path (sprite over the whole image), cached by
// path; nullptr when there is no readable file (nothing is cached then).
std::shared_ptr<engine::Sprite> GetPhotoAtPath(const std::string& fullPath);
void RemoveCarImageCache(std::string_view fullPath);
void ClearCarImageCache();
int CarImageCacheCount();

// --- tier sprites (assets/Resources/CarTierSprites/<name>.png, loaded once) ---
std::shared_ptr<engine::Sprite> GetTierBackgroundSprite(std::string_view tierName);
void LoadCarTierBackgroundSprites();

// --- UI ---
void SetUIBar(engine::Transform* bar, float ratio);
void SetActiveList(const std::vector<engine::GameObject*>& objects, bool value);
// Shows or hides the object; nothing when it is gone.
void Show(engine::GameObject* go, bool on);
// Anchored y (or x) to the value in 1 s, in whole units.
engine::Tween OnPanelAnimationUpOrDown(engine::RectTransform* panel, float y);
engine::Tween OnPanelAnimationLeftOrRight(engine::RectTransform* panel, float x);
engine::Tween OnFadeUpPanel(engine::CanvasGroup* group, float duration);
engine::Tween OnFadeDownPanel(engine::CanvasGroup* group, float duration, bool isPanelClosing);
engine::Tween OnFadeDownPanelWithAction(engine::CanvasGroup* group, float duration, bool isPanelClosing,
                                               std::function<void()> onComplete);
void PositionUIAtButtonPosition(engine::RectTransform* uiObject, engine::RectTransform* buttonTransform,
                                       AnchorPosition anchorPosition);

// Empties both sprite caches.
void ResetForTests();

}  // namespace HVHelper
