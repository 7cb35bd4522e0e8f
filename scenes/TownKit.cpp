/*
 * Builds town props out of coloured meshes and letters their signs, then offers small queries and
 * coroutines over cars, cash, loading and saving. ShopShed composes its walls from Block and
 * passes its sign board to SignText, which lays a quad on the board and gets that quad's picture
 * from TextMaterial. The builders keep no state of their own: what they make lives in the scene,
 * under the parent they are given. The queries read the game's managers afresh on each call and
 * allow for a manager that does not exist yet. The coroutines wait with a limit, so a script moves
 * on even when the awaited event never comes.
 */
#include "scenes/TownKit.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "base/hub/HubServices.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/UiKit.h"
#include "services/CarAreaBase.h"

using engine::Color;
using engine::Vector3;

namespace scenekit {

// The size goes into the mesh and no scale is set here, so children such as a sign's face can be
// placed in metres. The collider gets the same size to match what is seen.
engine::GameObject* Block(const std::string& name, const Vector3& size, const Vector3& at, const Color& colour,
                          engine::Transform* parent, bool solid) {
    auto* go = engine::CreateMeshObject(name, engine::Mesh::CreateBox(size), colour, parent);
    go->transform()->SetPosition(at);
    if (solid) go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

engine::GameObject* LocalBlock(const std::string& name, const Vector3& size, const Vector3& local,
                               const Color& colour, engine::Transform* parent, bool solid) {
    auto* go = engine::CreateMeshObject(name, engine::Mesh::CreateBox(size), colour, parent);
    go->transform()->SetLocalPosition(local);
    if (solid) go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

engine::GameObject* MeshPart(const char* name, std::shared_ptr<engine::Mesh> mesh, const Color& colour,
                             engine::Transform* parent, const Vector3& at) {
    auto* go = engine::CreateMeshObject(name, std::move(mesh), colour, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// The shed runs from the front towards -z, nine metres deep: with front at 0 and width 6, the back
// wall stands at z -9 and the sides at x - 3 and x + 3. Walls are centred on those edges, so they
// reach 0.15 m beyond them.
void ShopShed(const std::string& name, float x, float width, float front, const Color& sign, const Color& floor,
              engine::Transform* t, const std::string& signText) {
    const Color wall(0.74f, 0.74f, 0.7f), roof(0.32f, 0.3f, 0.3f);
    const float depth = 9.0f, height = 4.2f, back = front - depth;
    Block(name + " Back", {width, height, 0.3f}, {x, height / 2, back}, wall, t);
    Block(name + " West", {0.3f, height, depth}, {x - width / 2, height / 2, front - depth / 2}, wall, t);
    Block(name + " East", {0.3f, height, depth}, {x + width / 2, height / 2, front - depth / 2}, wall, t);
    Block(name + " Roof", {width + 0.6f, 0.25f, depth + 0.6f}, {x, height + 0.12f, front - depth / 2}, roof, t);
    // No collider here: the slab's top is only 0.04 m above y 0, and walkers and cars stay on
    // whatever ground lies below.
    Block(name + " Floor", {width, 0.04f, depth}, {x, 0.02f, front - depth / 2}, floor, t, false);
    const Vector3 board{width * 0.6f, 0.7f, 0.1f};
    // Half the board's 0.1 m thickness is added to front, so its back lies flush with the opening
    // and its +z face, the one SignText letters by default, looks out.
    auto* go = Block(name + " Sign", board, {x, height - 0.5f, front + 0.05f}, sign, t, false);
    if (!signText.empty()) SignText(go, board, signText, sign);
}

void SignText(engine::GameObject* board, const Vector3& size, const std::string& text, const Color& colour,
              bool facesSouth) {
    if (!board || size.x <= 0 || size.y <= 0) return;
    // A quad shows its -z side: turned round to face north.
    auto* face = engine::CreatePrimitive(engine::PrimitiveType::Quad, board->name + "Face", board->transform());
    // The extra centimetre keeps the quad clear of the board's own face, where the two would
    // flicker. A board 0.1 m thick puts it 0.06 m from the centre.
    face->transform()->SetLocalPosition({0, 0, (facesSouth ? -1.0f : 1.0f) * (size.z / 2 + 0.01f)});
    if (!facesSouth) face->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    face->transform()->SetLocalScale({size.x, size.y, 1});
    if (auto* col = face->GetComponent<engine::Collider>()) engine::Destroy(col);
    // About 80 texels a metre: readable from across the road.
    const engine::Vector2 pixels{std::round(size.x * 80), std::round(size.y * 80)};
    // Dark letters on a light board, light ones on a dark board.
    const float light = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    // The weights follow how bright each primary looks to the eye: pure yellow gives 0.89 and
    // takes dark ink, pure red gives 0.3 and takes light ink.
    const Color ink = light > 0.55f ? Color(0.08f, 0.09f, 0.12f) : Color(0.97f, 0.97f, 0.98f);
    // A board of 3.6 by 0.7 m gets 288 by 56 texels, so letters at 0.55 of the height are about 31
    // texels tall.
    auto material = TextMaterial(board->name, pixels, text, colour, ink, 0.55f, face->transform());
    face->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

std::shared_ptr<engine::Material> TextMaterial(const std::string& name, engine::Vector2 pixels,
                                               const std::string& text, const Color& back, const Color& ink,
                                               float textScale, engine::Transform* surface) {
    // The casts drop any fraction, which is why SignText rounds its sizes first.
    auto texture = std::make_shared<engine::RenderTexture>((int)pixels.x, (int)pixels.y);
    texture->name = name + "Text";
    auto material = std::make_shared<engine::Material>("Unlit", name + "Face");
    material->SetMainTexture(texture);
    auto* canvasGo = uikit::Canvas(name + "Canvas", 1);
    auto* canvas = canvasGo->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // Matching the texture's size makes one canvas unit one texel, so the panel and label below
    // can be sized straight from pixels.
    canvas->referenceResolution = pixels;
    canvas->targetTexture = texture;
    canvas->surface = surface;
    auto* board = uikit::Panel("Board", canvasGo->transform(), kCenter, {0, 0}, pixels, back);
    // The backing panel covers the whole canvas and would otherwise take pointer hits.
    board->raycastTarget = false;
    auto* label = uikit::Label("Text", board->transform(), text, pixels.y * textScale, kCenter, {0, 0},
                               {pixels.x * 0.94f, pixels.y});
    label->color = ink;
    label->fontStyle = engine::FontStyle::Bold;
    return material;
}

// The root sits at the feet: legs span 0 to 0.8 m, the torso 0.8 to 1.4, and the cap tops out at
// 1.76. The cap is shifted towards +z, which marks the figure's front. No part gets a collider
// here.
engine::GameObject* WorkerFigure(const char* name, engine::Transform* parent, const Color& shirt) {
    auto* root = engine::CreateGameObject(name, parent);
    auto part = [&](const char* n, engine::MeshPtr mesh, const Color& c, const Vector3& at) {
        auto* go = engine::CreateMeshObject(n, std::move(mesh), c, root->transform());
        go->transform()->SetLocalPosition(at);
    };
    part("Legs", engine::Mesh::CreateBox({0.34f, 0.8f, 0.22f}), Color(0.2f, 0.2f, 0.25f), {0, 0.4f, 0});
    part("Torso", engine::Mesh::CreateBox({0.44f, 0.6f, 0.26f}), shirt, {0, 1.1f, 0});
    part("Head", engine::Mesh::CreateSphere(0.14f, 12, 8), Color(0.85f, 0.68f, 0.55f), {0, 1.58f, 0});
    part("Cap", engine::Mesh::CreateBox({0.3f, 0.08f, 0.32f}), shirt, {0, 1.72f, 0.04f});
    return root;
}

float Cash() { return CashManager::cash ? CashManager::cash->cash : 0.0f; }

BaseCar* EastmostCar() {
    BaseCar* best = nullptr;
    for (BaseCar* c : engine::FindObjectsOfType<BaseCar>()) {
        // The showroom's exhibits stand further east but are nobody's yet.
        const bool exhibit = c->CarStateMachine() && c->CarStateMachine()->CurrentStateID() == ICar::CarStateID::Luxury;
        // Cars without data are skipped, and the strict comparison keeps the first one found when
        // two share an x. With no match the result stays null, so callers must check it.
        if (c->GetCarData() && !exhibit && (!best || c->transform()->position().x > best->transform()->position().x))
            best = c;
    }
    return best;
}

// Both pointers are used unchecked and must outlive the wait, since the body runs over several
// frames.
engine::Coroutine DriveOnto(BaseCar* car, CarAreaBase* area) {
    if (area->fakeCar) area->DestroyFakeCar();
    car->transform()->SetPositionAndRotation(area->carParent->position(), area->carParent->rotation());
    // The area notices the car some frames after the move, so talking at once could find the spot
    // still empty. After 30 frames the talk goes ahead regardless.
    for (int f = 0; f < 30 && area->TriggerCar() != car; ++f) co_await engine::NextFrame();
    if (auto* talk = area->GetComponentInChildren<AreaInteract>()) talk->OnInteract();
    co_await engine::NextFrame();
}

bool LoadingShown() { return SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown(); }

bool GameLoading() {
    // Until a saver is registered with EventManager the scene is searched instead; if that finds
    // none either, the loading panel alone decides.
    GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : engine::FindObjectOfType<GameSaver>();
    return (saver && !saver->loadFinished()) || LoadingShown();
}

engine::Coroutine SaveAndWait() {
    if (!EventManager::GameSaver.IsSet()) co_return;
    bool saved = false;
    GameSaver* saver = EventManager::GameSaver();
    // Set before SaveGame so that a save finishing at once is still noticed. It replaces any
    // callback already there.
    saver->OnSaveCompletedAction = [&saved] { saved = true; };
    saver->SaveGame();
    // Real time keeps this running while the game is paused. A timeout ends the wait just as
    // success does, and the caller is not told which happened.
    for (int i = 0; i < 100 && !saved; ++i) co_await engine::WaitForSecondsRealtime(0.1f);
    // The callback refers to a local of this coroutine, so it has to go before that local does; a
    // late save would otherwise write to freed memory.
    saver->OnSaveCompletedAction = nullptr;
}

}  // namespace scenekit
