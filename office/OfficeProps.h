#pragma once
// Small pieces of the office grounds: the sliding security door, a switch
// of objects run whenever its component is enabled, and the older selector
// of one piece of furniture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "ui/interaction/IInteractable.h"

namespace engine {
class Renderer;
}

class SecurityOfficeDoor : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Open;
    bool isOpen = false;
    engine::Vector3 openPos, closePos;  // m, local positions
    float duration = 1.0f;              // s

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void Open();
    void Close();
    // Place the door at once (and set isOpen), or store its current position as a pose.
    void GoOpen();
    void GoClose();
    void SetOpen() { openPos = transform()->localPosition(); }
    void SetClose() { closePos = transform()->localPosition(); }
};

class OnEnableEvent : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> openObjects, closeObjects;
    void OnEnable() override;
};

// Marks an object as part of the office building.
class OfficeObj : public engine::MonoBehaviour {};

class Furniture : public engine::MonoBehaviour {
public:
    enum class FurnitureType { Market = 0, Texture = 1, Other = 2 };
    struct RenderItem {
        engine::Ref<engine::Renderer> renderer;
        int matID = 0;  // material slot replaced
    };
    struct MarketList {
        std::shared_ptr<engine::Sprite> itemIcon;
        bool unLock = false;
        float price = 0.0f;  // money, charged by the caller
        engine::MaterialPtr material;
        engine::Ref<engine::GameObject> model;
    };

    std::string partID;
    std::shared_ptr<engine::Sprite> furnitureIcon;
    int selectedIndex = 0;  // the owned choice
    int lastIndex = -1;     // the choice on show, -1 none
    FurnitureType type = FurnitureType::Market;
    engine::Ref<engine::GameObject> cam;
    std::vector<RenderItem> textureRenderers;
    std::vector<MarketList> marketList;

    void SelectIndex(int id);
    void SelectModel(int id);
    void SelectTexture(int id);
    void Check();
    void Buy(int index);

private:
    bool InList(int id) const { return id >= 0 && id < (int)marketList.size(); }
};
