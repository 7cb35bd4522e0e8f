/*
 * Serves car photos and tier sprites from two static caches, and drives panel effects such as
 * bars, fades, slides and corner placement. Photos are cached by full path once they decode; tier
 * sprites are cached by file name when one is first asked for. Both loaders share one decoder that
 * gives null for unreadable bytes, and neither caches a failure. Fades and slides return their
 * tween and reach the target through a raw pointer, so the target must exist for as long as the
 * tween runs.
 */
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/helpers/Extensions.h"
#include "core/helpers/HVHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/ProcessState.h"

namespace {

using SpriteMap = std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>;

// Function-local statics are built on first use, so neither cache depends on the initialisation
// order of other globals.
SpriteMap& ImageCache() {
    static SpriteMap cache;
    return cache;
}

SpriteMap& TierSprites() {
    static SpriteMap sprites;
    return sprites;
}

// A sprite over a whole decoded image; nullptr when the bytes are no image.
std::shared_ptr<engine::Sprite> DecodeSprite(const std::vector<std::uint8_t>& bytes, std::string name) {
    // The 512 by 512 size is only a starting value: the sprite's rect is taken from the texture
    // after LoadImage.
    auto texture = std::make_shared<engine::Texture2D>(512, 512);
    if (!texture->LoadImage(bytes)) return nullptr;
    // The name is copied here first because the sprite's assignment below moves it away.
    texture->name = name;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, (float)texture->width(), (float)texture->height());
    return sprite;
}

}  // namespace

// --- car photos ---


std::shared_ptr<engine::Sprite> HVHelper::GetPhotoAtPath(const std::string& path) {
    auto& cache = ImageCache();
    // A hit returns before the disk is looked at, so a photo overwritten or deleted under the same
    // path keeps its old picture until RemoveCarImageCache or ClearCarImageCache drops it.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!engine::File::Exists(path)) return nullptr;
    auto bytes = engine::File::ReadAllBytes(path);
    auto sprite = bytes ? DecodeSprite(*bytes, engine::Path::GetFileNameWithoutExtension(path)) : nullptr;
    if (!sprite) {
        engine::Debug::LogWarning("Car photo could not be read: " + path);
        return nullptr;
    }
    cache[path] = sprite;
    return sprite;
}

// The path must match the cached key character for character. Sprites already handed out stay
// valid, since their holders share ownership.
void HVHelper::RemoveCarImageCache(std::string_view fullPath) {
    if (fullPath.empty()) return;
    ImageCache().erase(std::string(fullPath));
}

void HVHelper::ClearCarImageCache() { ImageCache().clear(); }

int HVHelper::CarImageCacheCount() { return (int)ImageCache().size(); }

// --- tier sprites ---

std::shared_ptr<engine::Sprite> HVHelper::GetTierBackgroundSprite(std::string_view tierName) {
    auto& sprites = TierSprites();
    // An empty map means not loaded yet. If loading finds no sprites the map stays empty, so the
    // next request scans the folder and logs the warning again.
    if (sprites.empty()) LoadCarTierBackgroundSprites();
    auto it = sprites.find(std::string(tierName));
    return it == sprites.end() ? nullptr : it->second;
}

void HVHelper::LoadCarTierBackgroundSprites() {
    auto& sprites = TierSprites();
    const std::string folder = engine::Path::Combine(engine::Application::assetsPath(), "Resources/CarTierSprites");
    if (engine::Directory::Exists(folder)) {
        for (const std::string& file : engine::Directory::GetFiles(folder, ".png")) {
            std::string name = engine::Path::GetFileNameWithoutExtension(file);
            // Names already present are skipped before reading, so a repeated call decodes only
            // what is missing and keeps existing sprites.
            if (sprites.count(name)) continue;
            auto bytes = engine::File::ReadAllBytes(file);
            if (auto sprite = bytes ? DecodeSprite(*bytes, name) : nullptr)
                sprites.emplace(std::move(name), std::move(sprite));
        }
    }
    if (sprites.empty())
        engine::Debug::LogWarning("Resources path 'CarTierSprites' altında herhangi bir sprite bulunamadı.");
}

void HVHelper::ResetForTests() {
    ImageCache().clear();
    TierSprites().clear();
}

// --- UI ---

void HVHelper::SetUIBar(engine::Transform* bar, float ratio) {
    // Only the x scale changes, and the ratio is not clamped: 0.25 gives a quarter of the full
    // width, 1.5 overshoots it.
    if (bar) bar->SetLocalScale({ratio, 1.0f, 1.0f});
}

void HVHelper::SetActiveList(const std::vector<engine::GameObject*>& objects, bool value) {
    for (engine::GameObject* go : objects)
        if (go) go->SetActive(value);
}

// The setter rounds each step, so a fractional target also lands on a whole unit: -100.5 ends at
// -101.
engine::Tween HVHelper::OnPanelAnimationUpOrDown(engine::RectTransform* panel, float y) {
    return engine::Tweens::To<float>(
        [panel] { return panel->anchoredPosition.y; },
        [panel](float v) { panel->anchoredPosition.y = std::round(v); }, y, 1.0f, panel);
}

engine::Tween HVHelper::OnPanelAnimationLeftOrRight(engine::RectTransform* panel, float x) {
    return engine::Tweens::To<float>(
        [panel] { return panel->anchoredPosition.x; },
        [panel](float v) { panel->anchoredPosition.x = std::round(v); }, x, 1.0f, panel);
}

engine::Tween HVHelper::OnFadeUpPanel(engine::CanvasGroup* group, float duration) {
    // Alpha drops to zero before activation so that the panel does not show at its previous
    // opacity first.
    group->alpha = 0.0f;
    OtherExtentions::SetActive(group, true);
    return engine::Tweens::Fade([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                                duration, group);
}

engine::Tween HVHelper::OnFadeDownPanel(engine::CanvasGroup* group, float duration, bool isPanelClosing) {
    return OnFadeDownPanelWithAction(group, duration, isPanelClosing, nullptr);
}

engine::Tween HVHelper::OnFadeDownPanelWithAction(engine::CanvasGroup* group, float duration, bool isPanelClosing,
                                                  std::function<void()> onComplete) {
    engine::Tween t = engine::Tweens::Fade([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                           0.0f, duration, group);
    // The panel is switched off before onComplete runs, so the callback already sees it closed.
    // With isPanelClosing false it stays active at zero alpha.
    t.OnComplete([group, isPanelClosing, onComplete = std::move(onComplete)] {
        if (isPanelClosing) OtherExtentions::SetActive(group, false);
        if (onComplete) onComplete();
    });
    return t;
}

void HVHelper::PositionUIAtButtonPosition(engine::RectTransform* uiObject, engine::RectTransform* buttonTransform,
                                          AnchorPosition anchorPosition) {
    if (!uiObject || !buttonTransform) return;
    uiObject->gameObject()->SetActive(true);
    uiObject->transform()->SetParent(buttonTransform->transform(), true);
    // Position and scale are set after the parent change, so nothing the object had under its old
    // parent carries over.
    uiObject->anchoredPosition = {0.0f, 0.0f};
    uiObject->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});

    const engine::Vector2 u = uiObject->rectSize();
    const engine::Vector2 b = buttonTransform->rectSize();
    // Opposite corners differ only in sign. With a 100x40 object on a 200x60 button, BottomLeft
    // gives (0, 10) and TopRight gives (0, -10); other anchor values use the button's anchor point
    // itself.
    switch (anchorPosition) {
        case AnchorPosition::BottomLeft: uiObject->anchoredPosition = {u.x - b.x / 2, u.y - b.y / 2}; break;
        case AnchorPosition::BottomRight: uiObject->anchoredPosition = {b.x / 2 - u.x, u.y - b.y / 2}; break;
        case AnchorPosition::TopLeft: uiObject->anchoredPosition = {u.x - b.x / 2, b.y / 2 - u.y}; break;
        case AnchorPosition::TopRight: uiObject->anchoredPosition = {b.x / 2 - u.x, b.y / 2 - u.y}; break;
        default: uiObject->anchoredPosition = {0.0f, 0.0f}; break;
    }
}

CARLOT_PROCESS_STATE(HVHelper, engine::ResetOrder::GameCore, &HVHelper::ResetForTests);
