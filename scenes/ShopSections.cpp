#include "scenes/ShopSections.h"

namespace scenekit {

engine::GameObject* BuildShopCaseSection(engine::Transform* content) {
    auto* root = engine::CreateGameObject("CaseSection");
    root->transform()->SetParent(content);
    return root;
}

engine::GameObject* BuildShopFreeSection(engine::Transform* content) {
    auto* root = engine::CreateGameObject("FreeSection");
    root->transform()->SetParent(content);
    return root;
}

}  // namespace scenekit
