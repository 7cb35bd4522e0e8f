/*
 * Loads and caches the sprites for car photos and tier backgrounds, and drives simple panel
 * effects. Photos are decoded on request into a cache with a byte budget that drops the least
 * recently used, while tier sprites are loaded as a whole folder and stay until a reset. Both
 * caches are function-local statics without locking, so calls must come from one thread at a time.
 * The panel functions keep no state here; they set up tweens whose callbacks hold raw pointers to
 * the panel or group.
 */
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/helpers/Extensions.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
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

// Car photos shown in lists: decoded on demand, at most this many bytes of
// pixels kept, the longest unused going first.
constexpr std::size_t kPhotoCacheBytes = 96u << 20;
constexpr int kPhotoMaxSide = 1024;  // a list never shows a photo larger

// The bytes total must equal the sum over all entries, so every insertion and removal has to
// adjust it. The clock rises with each hit and each insertion, which makes every lastUse unique
// and the oldest entry unambiguous.
struct PhotoCache {
    struct Entry {
        std::shared_ptr<engine::Sprite> sprite;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Entry> entries;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;

    std::shared_ptr<engine::Sprite> Find(const std::string& path) {
        auto it = entries.find(path);
        if (it == entries.end()) return nullptr;
        // A lookup counts as a use, so photos that are still being asked for move to the back of
        // the eviction order.
        it->second.lastUse = ++clock;
        return it->second.sprite;
    }
    void Put(const std::string& path, std::shared_ptr<engine::Sprite> sprite) {
        // The old entry goes first so that its bytes are subtracted; overwriting it in place would
        // count the path twice.
        erase(path);
        // Four bytes per pixel: a 1024 by 1024 photo takes 4 MiB, so 24 of them fill the 96 MiB
        // budget and a 25th pushes one out. The size is read before the sprite is moved into the
        // entry.
        const std::size_t size = std::size_t(sprite->texture->width()) * std::size_t(sprite->texture->height()) * 4;
        entries[path] = Entry{std::move(sprite), size, ++clock};
        bytes += size;
        // The new entry has the highest lastUse, so it is never the one evicted, and the size test
        // lets it stay even if it exceeds the budget alone.
        while (bytes > kPhotoCacheBytes && entries.size() > 1) {
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            bytes -= oldest->second.bytes;
            entries.erase(oldest);
        }
    }
    void erase(const std::string& path) {
        auto it = entries.find(path);
        if (it == entries.end()) return;
        bytes -= it->second.bytes;
        entries.erase(it);
    }
    void clear() {
        entries.clear();
        bytes = 0;
    }
    std::size_t size() const { return entries.size(); }
};

PhotoCache& ImageCache() {
    static PhotoCache cache;
    return cache;
}

SpriteMap& TierSprites() {
    static SpriteMap sprites;
    return sprites;
}

// A sprite over a whole decoded image; nullptr when the bytes are no image.
std::shared_ptr<engine::Sprite> DecodeSprite(const std::vector<std::uint8_t>& bytes, std::string name,
                                             int maxSide = 0) {
    // The 1 by 1 size is only a start; the sprite's rect is taken from the texture after LoadImage
    // so that it covers the decoded picture.
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(bytes, maxSide)) return nullptr;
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
    // A hit does not look at the disk, so a photo rewritten under the same path keeps its old
    // picture until RemoveCarImageCache is called for it.
    if (auto hit = cache.Find(path)) return hit;
    if (!engine::File::Exists(path)) return nullptr;
    std::string error;
    auto bytes = engine::ReadDataFile(path, engine::DataKind::Photo, &error);
    std::shared_ptr<engine::Sprite> sprite;
    if (bytes) {
        const std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
        // Frees the file's first buffer before decoding, so that only one encoded copy is held
        // alongside the pixels.
        bytes.reset();
        sprite = DecodeSprite(data, engine::Path::GetFileNameWithoutExtension(path), kPhotoMaxSide);
    }
    // Reached by a failed read, which may fill error, and by a failed decode, which leaves it
    // empty. Nothing is cached, so the next call tries again. A missing file returned earlier
    // without a warning.
    if (!sprite) {
        engine::Debug::LogWarning("Car photo could not be read: " + path + (error.empty() ? "" : " (" + error + ")"));
        return nullptr;
    }
    cache.Put(path, sprite);
    return sprite;
}

void HVHelper::RemoveCarImageCache(std::string_view fullPath) {
    if (fullPath.empty()) return;
    // The path must be spelled as it was for GetPhotoAtPath, since it is the key. Sprites still
    // held by callers stay alive; only the cache's share is released.
    ImageCache().erase(std::string(fullPath));
}

void HVHelper::ClearCarImageCache() { ImageCache().clear(); }

int HVHelper::CarImageCacheCount() { return (int)ImageCache().size(); }

// --- tier sprites ---

std::shared_ptr<engine::Sprite> HVHelper::GetTierBackgroundSprite(std::string_view tierName) {
    auto& sprites = TierSprites();
    // An empty map counts as not loaded. The reference points at the same static map that the
    // loader fills, so the lookup below sees the new sprites.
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
            // Names already present are skipped, so a repeated load keeps the existing sprite
            // objects and adds only new ones.
            if (sprites.count(name)) continue;
            auto text = engine::ReadDataFile(file, engine::DataKind::Photo);
            std::optional<std::vector<std::uint8_t>> bytes;
            if (text) bytes.emplace(text->begin(), text->end());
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
    if (bar) bar->SetLocalScale({ratio, 1.0f, 1.0f});
}

void HVHelper::Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void HVHelper::SetActiveList(const std::vector<engine::GameObject*>& objects, bool value) {
    for (engine::GameObject* go : objects)
        if (go) go->SetActive(value);
}

engine::Tween HVHelper::OnPanelAnimationUpOrDown(engine::RectTransform* panel, float y) {
    // Rounding in the setter keeps the panel on whole units during the move, not just at its end.
    // The panel must not be null, because the callbacks dereference it unchecked.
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
    // Alpha is zeroed before the group is activated, so it cannot appear for a moment at its
    // former opacity.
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
    // The group is hidden before onComplete runs, so the callback may show it again without being
    // undone. When isPanelClosing is false, the group stays active at zero alpha.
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
    // Parenting comes before the position and scale are set, because both are relative to the
    // parent.
    uiObject->transform()->SetParent(buttonTransform->transform(), true);
    uiObject->anchoredPosition = {0.0f, 0.0f};
    uiObject->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});

    const engine::Vector2 u = uiObject->rectSize();
    const engine::Vector2 b = buttonTransform->rectSize();
    switch (anchorPosition) {
        // Half the button's size reaches its edge, and the object's full size leads back inwards.
        // With a 200 by 60 button and a 50 by 20 object this gives (-50, -10), and BottomRight
        // gives (50, -10).
        case AnchorPosition::BottomLeft: uiObject->anchoredPosition = {u.x - b.x / 2, u.y - b.y / 2}; break;
        case AnchorPosition::BottomRight: uiObject->anchoredPosition = {b.x / 2 - u.x, u.y - b.y / 2}; break;
        case AnchorPosition::TopLeft: uiObject->anchoredPosition = {u.x - b.x / 2, b.y / 2 - u.y}; break;
        case AnchorPosition::TopRight: uiObject->anchoredPosition = {b.x / 2 - u.x, b.y / 2 - u.y}; break;
        default: uiObject->anchoredPosition = {0.0f, 0.0f}; break;
    }
}

// Any further static cache in this file must also be emptied in ResetForTests to be covered by
// this registration.
CARLOT_PROCESS_STATE(HVHelper, engine::ResetOrder::GameCore, &HVHelper::ResetForTests);
