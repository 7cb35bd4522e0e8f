/*
 * Slides or places the security door between two stored local positions, switches two lists of
 * objects when a component is enabled, and changes the look of a piece of furniture. Furniture
 * keeps two indices apart: lastIndex is the choice on show, which may be a locked preview, and
 * selectedIndex is the owned choice, to which Check returns the display.
 */
#include "office/OfficeProps.h"

#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

void SecurityOfficeDoor::OnInteract() {
    engine::Haptics::Play(engine::HapticType::Light);
    if (isOpen)
        Close();
    else
        Open();
}

void SecurityOfficeDoor::Open() {
    // The state changes as the slide starts, so an interaction during it already asks for the
    // opposite move.
    isOpen = true;
    engine::Tweens::LocalMove(transform(), openPos, duration);
    interactID = InteractID::Close;
}

void SecurityOfficeDoor::Close() {
    isOpen = false;
    engine::Tweens::LocalMove(transform(), closePos, duration);
    interactID = InteractID::Open;
}

void SecurityOfficeDoor::GoOpen() {
    isOpen = true;
    transform()->SetLocalPosition(openPos);
}

void SecurityOfficeDoor::GoClose() {
    isOpen = false;
    transform()->SetLocalPosition(closePos);
}

void OnEnableEvent::OnEnable() {
    for (auto& o : openObjects)
        if (o) o->SetActive(true);
    for (auto& o : closeObjects)
        if (o) o->SetActive(false);
}

void Furniture::SelectIndex(int id) {
    switch (type) {
        case FurnitureType::Texture:
            SelectTexture(id);
            break;
        case FurnitureType::Market:
            SelectModel(id);
            break;
        default:
            break;
    }
}

void Furniture::SelectModel(int id) {
    // An index past the list would show nothing and leave the old model hidden.
    if (!InList(id)) {
        engine::Debug::LogWarning("Furniture " + partID + ": no choice " + std::to_string(id));
        return;
    }
    // Hiding comes before showing, so selecting the choice already on show leaves its model
    // visible.
    if (InList(lastIndex) && marketList[lastIndex].model) marketList[lastIndex].model->SetActive(false);
    // A locked choice is only previewed: with 0 owned and 2 locked, selecting 2 sets lastIndex to
    // 2, selectedIndex stays 0, and Check shows 0 again.
    if (marketList[id].unLock) selectedIndex = id;
    lastIndex = id;
    if (marketList[id].model) marketList[id].model->SetActive(true);
}

void Furniture::SelectTexture(int id) {
    if (textureRenderers.empty() || marketList.empty()) return;
    if (!InList(id)) {
        engine::Debug::LogWarning("Furniture " + partID + ": no choice " + std::to_string(id));
        return;
    }
    for (auto& item : textureRenderers) {
        engine::Renderer* r = item.renderer.get();
        if (!r) continue;
        // This is a local copy of the material list; the renderer changes only through
        // SetSharedMaterials below.
        auto mats = r->sharedMaterials();
        if (mats.empty() || item.matID < 0 || item.matID >= (int)mats.size()) continue;
        if (marketList[id].material) mats[(size_t)item.matID] = marketList[id].material;
        r->SetSharedMaterials(std::move(mats));
    }
    if (marketList[id].unLock) selectedIndex = id;
    lastIndex = id;
}

void Furniture::Check() {
    if (lastIndex != selectedIndex) SelectIndex(selectedIndex);
    lastIndex = selectedIndex;
}

// Changes ownership only; the display follows at the next Check or selection.
void Furniture::Buy(int index) {
    if (!InList(index)) return;
    marketList[index].unLock = true;
    selectedIndex = index;
}
