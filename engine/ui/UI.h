#pragma once
// The UI tree as a whole: building, finding, geometry, the draw list for the
// drawer, pointer hit tests, the event system and test helpers.
//
// Geometry is in screen pixels with the origin at the bottom-left and y up
// (backends with a top-left origin flip y when they feed the pointer). A root
// Canvas covers the whole screen; canvas units times the canvas scale factor
// give pixels. A world-space canvas covers its target texture instead: its
// draw items are in the target's pixels, and screen points reach it through
// its surface quad. Layout runs in every frame's LateUpdate and before every
// geometry query, so rects are current when read; a canvas whose tree is as it
// was keeps its last layout.
//
// The pointer: UIModule turns Mouse/touch input (engine/input) into pointer
// events each frame; tests and drawers may call PointerMove/PointerDown/
// PointerUp directly instead. A hit lands on the topmost Graphic with
// raycastTarget under the pointer (canvases by sortingOrder, then tree order:
// later siblings on top), inside every Mask above it and under no CanvasGroup
// that stops blocking raycasts. Clicks go to the nearest widget at or above
// the hit that takes them; a hit without such a widget (a panel background)
// swallows the click.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine {

struct UIDrawItem {
    Graphic* graphic = nullptr;  // Image, RawImage or Text
    Rect rect;                   // screen pixels (a world canvas: its target's)
    Rect clip;                   // as rect; draw only inside
    float alpha = 1.0f;          // product of the CanvasGroups above (times nothing else)
    float scale = 1.0f;          // screen pixels per canvas unit here (font sizes scale by it)
    Canvas* canvas = nullptr;
};

struct UIRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Rect rect;  // as UIDrawItem::rect
    Canvas* canvas = nullptr;
};

enum class UIKey { Backspace, Enter, Escape, Tab };

class UI {
public:
    static constexpr int kLayer = 5;  // the "UI" layer

    // Screen size in pixels (Screen::width/height).
    static Vector2 screenSize();

    // A new UI object with a RectTransform and a T under `parent`.
    template <class T>
    static T* Create(std::string name, Transform* parent) {
        GameObject* go = CreateObject(std::move(name), parent);
        if constexpr (std::is_same_v<T, RectTransform>)
            return go->GetComponent<RectTransform>();
        else
            return go->AddComponent<T>();
    }
    static GameObject* CreateObject(std::string name, Transform* parent);
    // A root canvas object (Canvas + RectTransform).
    static Canvas* CreateCanvas(std::string name, int sortingOrder = 0);

    // Lookup below `root` (inactive objects too): by '/'-separated path of
    // names, or the first object with that name depth-first.
    static Transform* FindPath(const Transform* root, std::string_view path);
    static Transform* FindByName(const Transform* root, std::string_view name);
    template <class T>
    static T* Find(const Transform* root, std::string_view pathOrName) {
        Transform* t = pathOrName.find('/') != std::string_view::npos ? FindPath(root, pathOrName)
                                                                      : FindByName(root, pathOrName);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // Geometry (runs the layout first). A root canvas is laid out again only
    // when something its layout reads has changed since its last layout.
    static void UpdateLayout();
    static void UpdateLayout(const Vector2& screen);
    // Drops every kept layout: the next query lays all canvases out afresh
    // (after the text measurer changed its fonts).
    static void ForgetLayout();
    // Root canvases laid out so far, and reads of the whole tree (one per
    // query outside a SteadyFrame).
    static inline long canvasLayouts = 0;
    static inline long treeReads = 0;
    // While one is open, the first query reads the UI and every later one
    // takes that reading as it stands, without looking at the tree again.
    // The drawer opens one over its frame, in which no game code runs (the
    // tree cannot change there); a canvas destroyed or ForgetLayout ends it.
    // Opened `afterStep` (right after the runtime's frame, nothing run in
    // between), the first query takes the reading of that frame's layout
    // when the runtime ran nothing since it (see RunStamp.h).
    class SteadyFrame {
    public:
        explicit SteadyFrame(bool afterStep = false);
        ~SteadyFrame();
        SteadyFrame(const SteadyFrame&) = delete;
        SteadyFrame& operator=(const SteadyFrame&) = delete;
    };
    // On a world canvas: the screen box around where the rect is seen on its
    // surface (empty when it is not in front of the camera).
    static Rect GetScreenRect(const Component* c);
    static Rect GetScreenRect(const Component* c, const Vector2& screen);
    // The rect in its canvas's own pixels (the target's on a world canvas).
    static Rect GetCanvasRect(const Component* c);
    // The screen point at fraction `at` of the rect (its centre by default),
    // through the surface on a world canvas; false when it cannot be seen.
    static bool GetScreenPoint(const Component* c, Vector2* screenPoint, const Vector2& at = Vector2(0.5f, 0.5f));
    // Screen pixels per canvas unit at `c` (canvas scale times Transform scales).
    static float GetScale(const Component* c);

    // Everything to draw this frame, back to front.
    static std::vector<UIDrawItem> CollectDrawList();
    static std::vector<UIDrawItem> CollectDrawList(const Vector2& screen);

    // Hits under a screen point, topmost first.
    static std::vector<UIRaycastHit> RaycastAll(const Vector2& screenPoint);
    // The topmost hit object, or nullptr.
    static GameObject* Raycast(const Vector2& screenPoint);
    // The widget a click at the point reaches: the nearest interactable
    // Selectable at or above the topmost hit, nullptr when none or blocked.
    static Selectable* HitTest(const Vector2& screenPoint);
    static bool IsPointerOverUI(const Vector2& screenPoint);
    // At the pointer's last position.
    static bool IsPointerOverUI();

    // Event system. Pointer positions in screen pixels.
    static void PointerMove(const Vector2& screenPoint);
    static void PointerDown(const Vector2& screenPoint, int button = 0);
    static void PointerUp(const Vector2& screenPoint, int button = 0);
    static void Scroll(const Vector2& screenPoint, const Vector2& wheelSteps);
    static void InjectText(const std::string& utf8);  // to the focused input field
    static void InjectKey(UIKey key);
    static Vector2 pointerPosition();
    static UIBehaviour* selected();  // keyboard focus
    static void SetSelected(UIBehaviour* b);
    // false: UIModule stops reading the pointer from engine/input.
    static inline bool pointerFromInput = true;

    // Test helpers: act as a player would, honouring interactable, active
    // and enabled. Each returns false when the widget would not react.
    static bool Click(Button* b);
    static bool Click(Toggle* t);
    static bool ClickAt(const Vector2& screenPoint);  // down + up through hit testing
    static bool ClickCenter(const Component* c);     // at the centre of its rect
    static bool Type(InputField* f, const std::string& utf8, bool endEdit = true);
    static bool SetValue(Slider* s, float v);
    static bool SetValue(Toggle* t, bool on);
    static bool SetValue(Dropdown* d, int index);
    static bool SetValue(ScrollRect* s, const Vector2& normalized);

    // Text sizes in canvas units (drawers install a real one).
    static inline std::function<Vector2(const Text&)> textMeasurer;

    // Whether a CanvasGroup above `c` (or its own) stops interaction / raycasts.
    static bool GroupsAllowInteraction(const Component* c);
    static bool GroupsBlockRaycasts(const Component* c);
    static float GroupAlpha(const Component* c);
};

// Event-system state, the pointer and typing taken from engine/input each
// frame (Update), and the per-frame layout pass (LateUpdate). Created by the
// first UI call; the backend should touch it once (UI::UpdateLayout()) at start.
class UIModule : public RuntimeModule {
public:
    void Update() override;
    void LateUpdate() override;
    void Shutdown() override;
    void ObjectDestroyed(GameObject* obj) override;
    void ComponentDestroyed(Component* c) override;

    // Event-system state (kept by UI).
    std::vector<Ref<UIBehaviour>> hovered_;  // the hovered object's handlers, leaf first
    Ref<UIBehaviour> pressed_;               // took the pointer down
    Ref<UIBehaviour> dragTarget_;
    Ref<UIBehaviour> selected_;
    Vector2 pointer_{-1.0f, -1.0f};
    Vector2 pressPos_;
    bool havePointer_ = false;
    bool inputPointerDown_ = false;
};

}  // namespace engine
