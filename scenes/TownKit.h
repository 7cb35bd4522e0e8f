#pragma once
// Helpers the town's builders share: the localised text, solid boxes for
// buildings and props, the shop worker figure and the test hooks that play
// CARLOT_SCRIPTED_UI steps.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "scenes/scripted/ScriptedSteps.h"
#include "ui/widgets/UiKit.h"

namespace engine {
class Material;
class Mesh;
}
class BaseCar;
class CarAreaBase;

namespace scenekit {

using uikit::kCenter;
using uikit::T;

// A box mesh placed at `at` in the world, with a collider unless `solid` is false.
engine::GameObject* Block(const std::string& name, const engine::Vector3& size, const engine::Vector3& at,
                          const engine::Color& colour, engine::Transform* parent = nullptr, bool solid = true);
// The same box placed at `local`, relative to its parent.
engine::GameObject* LocalBlock(const std::string& name, const engine::Vector3& size, const engine::Vector3& local,
                               const engine::Color& colour, engine::Transform* parent, bool solid = true);
// A mesh of `colour` placed at `at`, relative to its parent.
engine::GameObject* MeshPart(const char* name, std::shared_ptr<engine::Mesh> mesh, const engine::Color& colour,
                             engine::Transform* parent, const engine::Vector3& at);

// A shop shed open to the lane in front of it (its front at z `front`): the
// back wall, two sides and the roof, the floor and a sign over the opening
// with `signText` on it.
void ShopShed(const std::string& name, float x, float width, float front, const engine::Color& sign,
              const engine::Color& floor, engine::Transform* parent, const std::string& signText = "");
// Lettering on the face of a sign board (a box of `size`, parented to it):
// `text` on the board's colour, on its +z face, or its -z face when
// `facesSouth`.
void SignText(engine::GameObject* board, const engine::Vector3& size, const std::string& text,
              const engine::Color& colour, bool facesSouth = false);
// An unlit material showing `text` in `ink` on `back`, drawn into a texture of
// `pixels` by a canvas of its own; the letters are `textScale` of its height.
// `surface` (may be null) is the quad a pointer meets it on.
std::shared_ptr<engine::Material> TextMaterial(const std::string& name, engine::Vector2 pixels,
                                               const std::string& text, const engine::Color& back,
                                               const engine::Color& ink, float textScale,
                                               engine::Transform* surface = nullptr);
// A shop worker in overalls and cap of the shop's colour.
engine::GameObject* WorkerFigure(const char* name, engine::Transform* parent, const engine::Color& shirt);

// The first screen of type P that shows, if any.
template <class P>
P* ShownPanel() {
    for (P* p : engine::FindObjectsOfType<P>())
        if (p->IsShown()) return p;
    return nullptr;
}

// A test hook that plays its CARLOT_SCRIPTED_UI steps from its first frame.
class ScriptedHook : public engine::MonoBehaviour {
public:
    std::string script;
    void Start() override { StartCoroutine(Run()); }

protected:
    virtual engine::Coroutine Run() = 0;
};

// The player's cash, 0 before the cash manager exists.
float Cash();
// The car with a record standing furthest east (highest x): the yard's first car.
BaseCar* EastmostCar();
// Puts `car` on the area's spot as a driver would leave it, then uses the
// area's talk point; a decoy car standing there drives off first, as a
// script cannot wait out its stay.
engine::Coroutine DriveOnto(BaseCar* car, CarAreaBase* area);
// The hook H on an object of its own, given the script, when
// CARLOT_SCRIPTED_UI holds `prefix`; else none.
template <class H>
H* AddScriptedHook(const char* name, const char* prefix) {
    std::string script = ScriptedUi(prefix);
    if (script.empty()) return nullptr;
    H* hook = engine::CreateGameObject(name)->AddComponent<H>();
    hook->script = std::move(script);
    return hook;
}
// True while the loading panel shows.
bool LoadingShown();
// True while the saved game is still being read or the loading panel shows.
bool GameLoading();
// Saves the game and waits for the save to finish (ten seconds at most).
engine::Coroutine SaveAndWait();
// Taps a screen's shown hint pages away, one press each, as a player
// reads them; nothing when none show.
engine::Coroutine TapHintsAway();
// Waits to where a device's events arrive, before the frame's updates (the
// fixed step; a paused game has none), so that a key polled in an update
// sees its edge.
engine::Coroutine BeforeUpdates();
// Presses and releases a key, each edge before the updates, then lets the
// game take it for a few frames.
engine::Coroutine TapKey(engine::Key k);

}  // namespace scenekit
