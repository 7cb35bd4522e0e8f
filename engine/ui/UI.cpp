/*
 * Turns the trees of canvases into rects, a draw list and hit tests, and sends pointer, text and
 * key input to the widgets. Each query goes through BuildFrame, which reads every root canvas with
 * Inputs, runs LayoutPass over it again only when the reading changed, and flattens the result
 * into entries with Visit. The results live in KeptLayouts and the shared Steady frame, which hold
 * raw pointers to canvases and to each other, so they must be dropped together. Layout writes into
 * the RectTransforms it reads, so one change can take several builds to settle. The pointer
 * functions raycast against the same entries and keep hover, press and selection in the UIModule.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/RunStamp.h"
#include "engine/core/Utf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIStats.h"

namespace engine {
namespace {

// Maps a node's space to screen pixels: p * s + o.
struct Aff {
    Vector2 s{1.0f, 1.0f};
    Vector2 o{0.0f, 0.0f};
    Vector2 Apply(const Vector2& p) const { return Vector2(p.x * s.x + o.x, p.y * s.y + o.y); }
    Rect Apply(const Rect& r) const {
        // A negative scale swaps the corners, so the rect is rebuilt from the smaller one. With
        // s.x = -2 and o.x = 100, x 10 and width 20 map to 80 and 40, giving x 40 and width 40.
        Vector2 a = Apply(Vector2(r.x, r.y)), b = Apply(Vector2(r.x + r.width, r.y + r.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    // This, then a scale by k about `pivot` (in this space) first.
    Aff ScaledAbout(const Vector2& pivot, const Vector2& k) const {
        Aff r;
        r.s = Vector2(s.x * k.x, s.y * k.y);
        // The offset keeps the pivot in place: with pivot 50 and k 2 it is 50 - 100 = -50, so 50
        // stays at 50 and 60 goes to 70.
        r.o = Apply(Vector2(pivot.x - pivot.x * k.x, pivot.y - pivot.y * k.y));
        return r;
    }
};

// A child's rect is computed straight from its parent's, with no origin of its own, so `local`
// rects under one canvas share the canvas's coordinates until a scale comes in. `aff` already
// includes the node's own scale and is what its children are given.
struct Geo {
    Rect local;   // in the parent's space
    Rect screen;  // pixels
    Aff aff;
};

Rect Intersect(const Rect& a, const Rect& b) {
    // Rects that do not meet give a size of zero, not a negative one: 0..10 and 20..30 end as x
    // 20, width 0.
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// What UI roles a component plays, worked out once per concrete type: the
// passes below look at every component of every node, and dynamic_cast
// there is most of their cost.
enum KindBit : unsigned {
    // kKnown makes a classified component nonzero even when it plays no UI role, so it is not
    // classified again.
    kRect = 1u << 0, kCanvas = 1u << 1, kGroup = 1u << 2, kGraphic = 1u << 3, kMask = 1u << 4,
    kLine = 1u << 5, kGrid = 1u << 6, kElement = 1u << 7, kFitter = 1u << 8, kScroll = 1u << 9,
    kText = 1u << 10, kHandler = 1u << 11, kSelectable = 1u << 12, kBehaviour = 1u << 13,
    kKnown = 1u << 31,  // the bits above have been worked out
};
// Left without a body on purpose of the specialisations below: scanning for a type that has no bit
// here does not build.
template <class T> constexpr unsigned BitOf();
template <> constexpr unsigned BitOf<RectTransform>() { return kRect; }
template <> constexpr unsigned BitOf<Canvas>() { return kCanvas; }
template <> constexpr unsigned BitOf<CanvasGroup>() { return kGroup; }
template <> constexpr unsigned BitOf<Graphic>() { return kGraphic; }
template <> constexpr unsigned BitOf<Mask>() { return kMask; }
template <> constexpr unsigned BitOf<HorizontalOrVerticalLayoutGroup>() { return kLine; }
template <> constexpr unsigned BitOf<GridLayoutGroup>() { return kGrid; }
template <> constexpr unsigned BitOf<LayoutElement>() { return kElement; }
template <> constexpr unsigned BitOf<ContentSizeFitter>() { return kFitter; }
template <> constexpr unsigned BitOf<ScrollRect>() { return kScroll; }
template <> constexpr unsigned BitOf<Text>() { return kText; }
template <> constexpr unsigned BitOf<UIBehaviour>() { return kHandler; }
template <> constexpr unsigned BitOf<Selectable>() { return kSelectable; }

unsigned KindOf(const Component* c) {
    // The component's own copy answers first. The map by type is asked only once per component,
    // and the casts below run only for a type not met before. A new role needs a bit, a cast here
    // and a BitOf.
    if (c->kindBits & kKnown) return c->kindBits;
    // Keyed by the type_info's address: cheap to hash, and a duplicate
    // type_info (never in a static build) would only be classified twice.
    static std::unordered_map<const std::type_info*, unsigned> kinds;
    // Dereferencing gives the dynamic type, so a class derived from Text gets an entry of its own.
    const std::type_info* type = &typeid(*c);
    if (auto it = kinds.find(type); it != kinds.end()) return c->kindBits = it->second;
    unsigned k = kKnown;
    if (dynamic_cast<const RectTransform*>(c)) k |= kRect;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kGroup;
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<const Mask*>(c)) k |= kMask;
    if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(c)) k |= kLine;
    if (dynamic_cast<const GridLayoutGroup*>(c)) k |= kGrid;
    if (dynamic_cast<const LayoutElement*>(c)) k |= kElement;
    if (dynamic_cast<const ContentSizeFitter*>(c)) k |= kFitter;
    if (dynamic_cast<const ScrollRect*>(c)) k |= kScroll;
    if (dynamic_cast<const Text*>(c)) k |= kText;
    if (dynamic_cast<const UIBehaviour*>(c)) k |= kHandler;
    if (dynamic_cast<const Selectable*>(c)) k |= kSelectable;
    if (dynamic_cast<const Behaviour*>(c)) k |= kBehaviour;
    kinds.emplace(type, k);
    return c->kindBits = k;
}

// Calls fn(T*) for each live T on the object; stops when fn returns true.
template <class T, class F>
T* Scan(const GameObject* go, F&& fn) {
    for (const auto& up : go->components()) {
        Component* c = up.get();
        // The bit test comes first because it turns away most candidates with what the component
        // already carries.
        if (!(KindOf(c) & BitOf<T>()) || !c->IsAlive()) continue;
        T* t = static_cast<T*>(c);  // KindOf said the object is a T
        if (fn(t)) return t;
    }
    return nullptr;
}
// The first enabled T on the object.
template <class T>
T* Enabled(const GameObject* go) {
    return Scan<T>(go, [](T* t) { return t->enabled(); });
}
// Takes no notice of the enabled switch. RectTransform is a plain Component and is looked up this
// way, and Visit needs to find a disabled canvas in order to hide what is below it.
template <class T>
T* First(const GameObject* go) {
    return Scan<T>(go, [](T*) { return true; });
}
template <class T, class F>
void Each(const GameObject* go, F&& fn) {
    // Returning false keeps Scan going through the whole component list.
    Scan<T>(go, [&](T* t) {
        fn(t);
        return false;
    });
}

// A branch under an object that was inactive when its canvas was laid out:
// it is neither read nor laid out until it comes into view or a query asks
// about something in it (most of a game's UI sits in hidden panels).
struct Held {
    // Together with `pa` this is what Node would have been called with, so the branch can be laid
    // out later without going through its ancestors again.
    Rect parentRect;
    Aff pa;
    bool ownInactive = true;  // false: held for its inactive root canvas
    int id = 0;               // the object's, so a new one made at a freed address is not taken for it
};

// The layout pass over one frame's screen size.
struct LayoutPass {
    std::unordered_map<const Transform*, Geo> geo;
    // From a scroll rect's content to the scroll rect. Node fills it at the scroll rect and looks
    // it up at the content, which therefore has to be visited later.
    std::unordered_map<const Transform*, ScrollRect*> scrollContent;
    std::unordered_map<const Transform*, Held> held;
    std::unordered_map<const Transform*, Held> wasHeld;  // the last layout's
    bool hold = true;                        // false: inactive branches are laid out too
    const Transform* asInactive = nullptr;   // laid out as while it was inactive
    const LayoutPass* base = nullptr;        // the canvas's own pass, under a held branch's

    const Geo* FindGeo(const Transform* t) const {
        // A pass over a held branch has geometry only for that branch. Anything outside it, such
        // as a viewport further up, comes from the canvas's own pass.
        if (auto it = geo.find(t); it != geo.end()) return &it->second;
        return base ? base->FindGeo(t) : nullptr;
    }
    // A held branch laid out as it stood while held, pass after pass until
    // a pass writes nothing new: the passes its canvas gave it every time
    // something changed while it was hidden. The geometry is the scratch's.
    LayoutPass Settled(Transform* t, const Held& h) const;

    static Vector2 AnchorBox(const RectTransform* rt, const Rect& parent) {
        return Vector2((rt->anchorMax.x - rt->anchorMin.x) * parent.width,
                       (rt->anchorMax.y - rt->anchorMin.y) * parent.height);
    }

    // Example: in a 200 x 100 parent at 0, 0, with anchors and pivot at 0.5, size 100 x 40 and
    // position 10, 0, the pivot point is 110, 50 and the rect starts at 60, 30. With anchors 0..1
    // across and a sizeDelta of -20 the width is 180.
    static Rect ComputeRect(const RectTransform* rt, const Rect& parent, Vector2* pivotPoint) {
        Vector2 amin(parent.x + rt->anchorMin.x * parent.width, parent.y + rt->anchorMin.y * parent.height);
        Vector2 box = AnchorBox(rt, parent);
        Vector2 size(box.x + rt->sizeDelta.x, box.y + rt->sizeDelta.y);
        Vector2 pp(amin.x + box.x * rt->pivot.x + rt->anchoredPosition.x,
                   amin.y + box.y * rt->pivot.y + rt->anchoredPosition.y);
        if (pivotPoint) *pivotPoint = pp;
        return Rect(pp.x - size.x * rt->pivot.x, pp.y - size.y * rt->pivot.y, size.x, size.y);
    }

    static Vector2 OwnSize(const Transform* t) {
        // sizeDelta is the real size only where the anchors meet. Place makes them meet for each
        // child a group arranges.
        auto* rt = First<RectTransform>(t->gameObject());
        return rt ? rt->sizeDelta : Vector2(0, 0);
    }

    static std::vector<Transform*> LayoutChildren(const Transform* t) {
        std::vector<Transform*> out;
        for (Transform* ch : t->children()) {
            GameObject* go = ch->gameObject();
            // Preferred sizes and arrangement both take their children from here, so they agree on
            // which ones count. An object without a RectTransform could not be placed.
            if (!go->activeSelf() || !First<RectTransform>(go)) continue;
            if (auto* le = Enabled<LayoutElement>(go); le && le->ignoreLayout) continue;
            out.push_back(ch);
        }
        return out;
    }

    static int Columns(const GridLayoutGroup* g, int n, float areaWidth) {
        int cols;
        switch (g->constraint) {
            case GridLayoutGroup::Constraint::FixedColumnCount: cols = std::max(1, g->constraintCount); break;
            case GridLayoutGroup::Constraint::FixedRowCount: {
                int rows = std::max(1, g->constraintCount);
                // Rounds up: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
                cols = std::max(1, (n + rows - 1) / rows);
                break;
            }
            default:
                // n cells have only n - 1 gaps, so one spacing is added before dividing: with
                // cells of 100 and spacing 10, an area of 320 gives 330 / 110 = 3. The small
                // constant keeps a rounding error from losing a column that just fits.
                cols = std::max(1, (int)std::floor((areaWidth + g->spacing.x + 0.001f) / (g->cellSize.x + g->spacing.x)));
        }
        // No more columns than children, and at least one even with no children, as the callers
        // divide by the result.
        return std::max(1, std::min(cols, std::max(n, 1)));
    }

    // Preferred size in canvas units.
    static Vector2 PreferredSize(const Transform* t) {
        // Works from the leaves up. An enabled line group decides first, then a grid, then a text,
        // and without any of them the object's own size stands. A LayoutElement then has the last
        // word.
        const GameObject* go = t->gameObject();
        Vector2 size = OwnSize(t);
        if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(go)) {
            auto kids = LayoutChildren(t);
            const int main = g->vertical() ? 1 : 0, cross = 1 - main;
            const bool controlMain = g->vertical() ? g->childControlHeight : g->childControlWidth;
            const bool controlCross = g->vertical() ? g->childControlWidth : g->childControlHeight;
            float sum = 0, maxCross = 0;
            for (auto* k : kids) {
                // Must choose between preferred and own size just as ArrangeLine does, or a fitted
                // group would not match the children placed in it.
                Vector2 pref = PreferredSize(k), own = OwnSize(k);
                sum += controlMain ? pref[main] : own[main];
                maxCross = std::max(maxCross, controlCross ? pref[cross] : own[cross]);
            }
            if (!kids.empty()) sum += g->spacing * (float)(kids.size() - 1);
            Vector2 pad(g->padding.horizontal(), g->padding.vertical());
            size[main] = sum + pad[main];
            size[cross] = maxCross + pad[cross];
        } else if (auto* grid = Enabled<GridLayoutGroup>(go)) {
            int n = (int)LayoutChildren(t).size();
            // The width is the grid's own sizeDelta, not a laid-out size, since this runs before
            // the grid's rect is known.
            int cols = Columns(grid, n, OwnSize(t).x - grid->padding.horizontal());
            int rows = n == 0 ? 0 : (n + cols - 1) / cols;
            int usedCols = std::min(cols, n);
            size.x = grid->padding.horizontal() + usedCols * grid->cellSize.x + std::max(0, usedCols - 1) * grid->spacing.x;
            size.y = grid->padding.vertical() + rows * grid->cellSize.y + std::max(0, rows - 1) * grid->spacing.y;
        } else if (auto* text = Enabled<Text>(go)) {
            size = text->preferredSize();
        }
        if (auto* le = Enabled<LayoutElement>(go)) {
            // A preferred value replaces the computed size and a minimum then raises it: preferred
            // 80 with minimum 100 gives 100. Zero counts as set; only negative values are skipped.
            if (le->preferredWidth >= 0) size.x = le->preferredWidth;
            if (le->preferredHeight >= 0) size.y = le->preferredHeight;
            if (le->minWidth >= 0) size.x = std::max(size.x, le->minWidth);
            if (le->minHeight >= 0) size.y = std::max(size.y, le->minHeight);
        }
        return size;
    }

    // Places a child by its top-left corner (x, y down from the group's top-left).
    static void Place(Transform* child, float x, float y, float w, float h) {
        auto* rt = First<RectTransform>(child->gameObject());
        // Anchored at the parent's top-left corner, where y runs upwards, hence the minus sign.
        // Example: x 10, y 20, size 100 x 50 and pivot 0.5 give the position 60, -45. The old
        // anchors, size and position are lost.
        rt->anchorMin = rt->anchorMax = Vector2(0, 1);
        rt->sizeDelta = Vector2(w, h);
        rt->anchoredPosition = Vector2(x + w * rt->pivot.x, -(y + h * (1.0f - rt->pivot.y)));
    }

    // `where` is a row or column of TextAnchor: 0 start, 1 middle, 2 end.
    static float AlignOffset(float spare, int where) { return where == 0 ? 0.0f : (where == 1 ? spare / 2 : spare); }

    void ArrangeLine(const Transform* t, const HorizontalOrVerticalLayoutGroup* g, const Rect& r) {
        auto kids = LayoutChildren(t);
        if (g->reverseArrangement) std::reverse(kids.begin(), kids.end());
        const bool vert = g->vertical();
        const int main = vert ? 1 : 0, cross = 1 - main;
        Vector2 area(r.width - g->padding.horizontal(), r.height - g->padding.vertical());
        const bool controlMain = vert ? g->childControlHeight : g->childControlWidth;
        const bool controlCross = vert ? g->childControlWidth : g->childControlHeight;
        const bool expandMain = vert ? g->childForceExpandHeight : g->childForceExpandWidth;
        const bool expandCross = vert ? g->childForceExpandWidth : g->childForceExpandHeight;
        // TextAnchor counts row by row, three to a row: MiddleRight is 5, so row 1 and column 2.
        const int row = (int)g->childAlignment / 3, col = (int)g->childAlignment % 3;
        const int alignMain = vert ? row : col, alignCross = vert ? col : row;

        std::vector<Vector2> sizes;
        float total = 0;
        for (auto* k : kids) {
            Vector2 pref = PreferredSize(k), own = OwnSize(k), s;
            s[main] = controlMain ? pref[main] : own[main];
            // Force-expand across the line works only together with control. A child that is not
            // controlled keeps its own size and is aligned instead.
            s[cross] = controlCross ? (expandCross ? area[cross] : pref[cross]) : own[cross];
            sizes.push_back(s);
            total += s[main];
        }
        if (!kids.empty()) total += g->spacing * (float)(kids.size() - 1);
        // Children that do not fit are not shrunk. The spare room is then zero and they run on
        // past the far edge.
        float spare = std::max(0.0f, area[main] - total);
        float extra = 0, cursor = 0;
        // Spare room goes into equal slots, or else moves the whole line. Example: an area of 300,
        // two children of 100 and spacing 20 leave 80, so each slot is 140 and the second starts
        // at 160.
        if (expandMain && !kids.empty())
            extra = spare / (float)kids.size();
        else
            cursor = AlignOffset(spare, alignMain);
        for (size_t i = 0; i < kids.size(); ++i) {
            Vector2 s = sizes[i];
            float slot = s[main] + extra;
            float within = 0;
            // A controlled child grows to its slot, while another keeps its size and is aligned
            // inside the slot.
            if (controlMain)
                s[main] = slot;
            else
                within = AlignOffset(slot - s[main], alignMain);
            float crossPos = AlignOffset(std::max(0.0f, area[cross] - s[cross]), alignCross);
            float x, y;
            if (vert) {
                x = g->padding.left + crossPos;
                y = g->padding.top + cursor + within;
            } else {
                x = g->padding.left + cursor + within;
                y = g->padding.top + crossPos;
            }
            Place(kids[i], x, y, s.x, s.y);
            // Moves on by the slot, not by the child's size, so the shares of spare room stay
            // between the children.
            cursor += slot + g->spacing;
        }
    }

    void ArrangeGrid(const Transform* t, const GridLayoutGroup* g, const Rect& r) {
        auto kids = LayoutChildren(t);
        const int n = (int)kids.size();
        // Without this the gap counts below would be -1 for an empty grid.
        if (n == 0) return;
        Vector2 area(r.width - g->padding.horizontal(), r.height - g->padding.vertical());
        const int cols = Columns(g, n, area.x);
        const int rows = (n + cols - 1) / cols;
        const int usedCols = std::min(cols, n);
        float w = usedCols * g->cellSize.x + (usedCols - 1) * g->spacing.x;
        float h = rows * g->cellSize.y + (rows - 1) * g->spacing.y;
        const int row = (int)g->childAlignment / 3, col = (int)g->childAlignment % 3;
        // The block of cells is aligned as a whole, so a short last row still starts at the
        // block's left edge.
        float ox = AlignOffset(std::max(0.0f, area.x - w), col), oy = AlignOffset(std::max(0.0f, area.y - h), row);
        for (int i = 0; i < n; ++i) {
            // With 3 columns, child 4 (the fifth) goes to column 1, row 1.
            int c = i % cols, rr = i / cols;
            Place(kids[i], g->padding.left + ox + c * (g->cellSize.x + g->spacing.x),
                  g->padding.top + oy + rr * (g->cellSize.y + g->spacing.y), g->cellSize.x, g->cellSize.y);
        }
    }

    // Lays out one node and then its children. The order matters: the fitter sets the size, the
    // scroll rect moves its content, the rect is taken, and the group places the children before
    // the recursion reads them.
    void Node(Transform* t, const Rect& parentRect, const Aff& pa) {
        GameObject* go = t->gameObject();
        if (hold) {
            if (!go->activeSelf()) {
                held[t] = Held{parentRect, pa, true, t->GetInstanceID()};
                return;
            }
            // Coming into view: first catch up on what it missed while held.
            if (auto w = wasHeld.find(t); w != wasHeld.end() && w->second.id == t->GetInstanceID())
                Settled(t, w->second);
        }
        auto* rt = First<RectTransform>(go);
        Rect r = parentRect;
        // Without a RectTransform the node takes over its parent's rect and scales about its
        // centre.
        Vector2 pivotPoint(parentRect.x + parentRect.width / 2, parentRect.y + parentRect.height / 2);
        if (rt) {
            if (auto* fit = Enabled<ContentSizeFitter>(go)) {
                Vector2 pref = PreferredSize(t), box = AnchorBox(rt, parentRect);
                // The anchor box is taken off because ComputeRect adds it back: a preferred width
                // of 300 over a box of 200 gives a sizeDelta of 100.
                if (fit->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.x = pref.x - box.x;
                if (fit->verticalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.y = pref.y - box.y;
            }
            if (auto it = scrollContent.find(t); it != scrollContent.end()) {
                ScrollRect* sr = it->second;
                // Without a viewport the scroll rect's own rect is the window. If neither has been
                // laid out yet the view size is zero.
                const Transform* view = sr->viewport ? sr->viewport->transform() : sr->transform();
                Vector2 viewSize(0, 0);
                if (const Geo* g = FindGeo(view)) viewSize = Vector2(g->local.width, g->local.height);
                // Only the size is used here. The rect is computed again after ApplyPosition so
                // that `r` takes in any move it made.
                Rect cr = ComputeRect(rt, parentRect, nullptr);
                sr->ApplyPosition(viewSize, Vector2(cr.width, cr.height), std::fabs(pa.s.x));
            }
            r = ComputeRect(rt, parentRect, &pivotPoint);
            rt->SetLayoutSize(Vector2(r.width, r.height));
        }
        Vector3 ls = t->localScale();
        // Only x and y of the scale count. The scale includes the node itself, so its own screen
        // rect is scaled as well as its children's.
        Aff a = pa.ScaledAbout(pivotPoint, Vector2(ls.x, ls.y));
        geo[t] = Geo{r, a.Apply(r), a};
        // Noted before the recursion, so that the content is recognised when the walk gets to it.
        if (auto* sr = Enabled<ScrollRect>(go); sr && sr->content) scrollContent[sr->content->transform()] = sr;
        // An inactive group does not place its children. `asInactive` keeps to that for a branch
        // that has just been shown but is being caught up as it stood while hidden.
        if (go->activeSelf() && t != asInactive) {
            if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(go))
                ArrangeLine(t, g, r);
            else if (auto* grid = Enabled<GridLayoutGroup>(go))
                ArrangeGrid(t, grid, r);
        }
        // Inactive children are visited too: each one records itself as held, or is laid out when
        // `hold` is off.
        for (Transform* ch : t->children()) Node(ch, r, a);
    }
};

// The two flags are independent: a mask that hides its own graphic can still be hit by the
// pointer.
struct Entry {
    UIDrawItem item;
    bool drawn = true;
    bool hittable = false;
};

std::vector<Canvas*>& CanvasRegistry() {
    // Kept in creation order, which the stable sort in RootCanvases uses to settle equal orders.
    static std::vector<Canvas*> all;  // creation order
    return all;
}

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    // Inactive canvases are included. They still need a layout for queries, and BuildFrame leaves
    // their draw entries empty.
    for (Canvas* c : CanvasRegistry())
        if (c->IsAlive() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// A nested canvas that overrides sorting, met while visiting: drawn later as
// a layer of its own at its order, still clipped and faded as where it sits.
struct Deferred {
    Transform* t;
    Rect clip;
    float alpha;
    bool blocks;
    Canvas* root;
};

// Adds the node's graphics before its children's, which makes the list back to front. Clip, alpha
// and blocking are passed by value, so a change reaches only what is below.
void Visit(const LayoutPass& layout, Transform* t, Rect clip, float alpha, bool blocks, Canvas* canvas,
           std::vector<Entry>& out, std::vector<Deferred>& deferred, bool layerTop = false) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    // A disabled canvas hides its whole branch, not just itself.
    if (auto* c = First<Canvas>(go); c && !c->enabled()) return;
    // `layerTop` is set when the deferred canvas is visited in its turn and keeps it from being
    // deferred again. This comes before the CanvasGroup step, so a group on the same object is
    // applied once, on that later visit.
    if (auto* c = First<Canvas>(go); c && c->overrideSorting && !layerTop && !c->isRootCanvas()) {
        deferred.push_back(Deferred{t, clip, alpha, blocks, canvas});
        return;
    }
    if (auto* cg = Enabled<CanvasGroup>(go)) {
        // Groups of 0.5 inside 0.5 give 0.25. A group that ignores its parents starts afresh with
        // its own 0.5.
        alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
        blocks = cg->ignoreParentGroups ? cg->blocksRaycasts : (blocks && cg->blocksRaycasts);
    }
    auto it = layout.geo.find(t);
    if (it == layout.geo.end()) return;
    const Geo& g = it->second;
    Mask* mask = Enabled<Mask>(go);
    Each<Graphic>(go, [&](Graphic* gr) {
        if (!gr->enabled() || !gr->IsAlive()) return;
        Entry e;
        // Takes the clip as it was above this node, as a mask does not clip its own graphic. Only
        // a pointer to the graphic is kept, so a new colour shows without rebuilding the list.
        e.item = UIDrawItem{gr, g.screen, clip, alpha, std::fabs(g.aff.s.x), canvas};
        e.drawn = !(mask && !mask->showMaskGraphic);
        e.hittable = blocks && gr->raycastTarget;
        out.push_back(e);
    });
    // Nested masks narrow the clip step by step, so a child shows only where all of them overlap.
    if (mask) clip = Intersect(clip, g.screen);
    for (Transform* ch : t->children()) Visit(layout, ch, clip, alpha, blocks, canvas, out, deferred);
}

// Everything a canvas's layout and draw list are made from, read in tree
// order: while it reads the same the kept results stand, so a canvas is laid
// out again only when something in it changed. Each reading is checked
// against the kept one as it goes, so an unchanged canvas costs one walk and
// no copy; texts are compared whole (and copied only when they change).
class Inputs {
public:
    // Whole: inactive branches are read too (a held branch's own reading).
    explicit Inputs(bool whole = false) : whole_(whole) {}
    void Begin() {
        // The cursor stays valid because only Append can make the vector move, and Append sets
        // both pointers again.
        at_ = v_.data();
        end_ = at_ + v_.size();
        textAt_ = 0;
        changed_ = false;
    }
    // True when this reading differs from the kept one (which it now is).
    bool End() {
        // Values that match so far do not prove an equal reading: a shorter one is caught here by
        // its length, then the left-over tail is cut off.
        const std::size_t n = static_cast<std::size_t>(at_ - v_.data());
        if (n != v_.size() || textAt_ != texts_.size()) changed_ = true;
        v_.resize(n);
        texts_.resize(textAt_);
        return changed_;
    }
    // Called for every value of every node each frame: kept inline and
    // without a branch on the value, as the walk is most of a frame's UI work.
    // The cursor is a pointer (not an index the stores could alias) so that
    // it stays in a register.
    [[gnu::always_inline]] void Add(std::uint64_t x) {
        if (at_ == end_) [[unlikely]] {
            Append(x);
            return;
        }
        changed_ |= *at_ != x;
        *at_++ = x;
    }
    [[gnu::always_inline]] void Add(const void* p) { Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
    static std::uint64_t Bits(float f) {
        // Compared as bits, so a NaN equals itself and does not force a layout each frame. 0 and
        // -0 count as different, which costs one extra layout.
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    [[gnu::always_inline]] void Add(float f) { Add(Bits(f)); }
    // Two floats make one value: half the compares.
    [[gnu::always_inline]] void Add(float a, float b) { Add(Bits(a) | Bits(b) << 32); }
    [[gnu::always_inline]] void Add(const Vector2& p) { Add(p.x, p.y); }
    [[gnu::always_inline]] void Add(const RectOffset& o) {
        Add(o.left, o.right);
        Add(o.top, o.bottom);
    }
    void Add(const std::string& text) {
        // Texts are matched by their order in the walk and kept apart from the numbers, so a text
        // added early shifts the later ones and reads as changed.
        if (textAt_ < texts_.size()) {
            if (texts_[textAt_] != text) {
                texts_[textAt_] = text;
                changed_ = true;
            }
        } else {
            texts_.push_back(text);
            changed_ = true;
        }
        ++textAt_;
    }

    void Node(const Transform* t) {
        const GameObject* go = t->gameObject();
        ++uistats::nodesRead;
        // The address is part of the reading, so swapping two siblings with equal values is still
        // noticed.
        Add(static_cast<const void*>(t));
        // A hidden branch adds only its address and a zero. Changes inside it therefore do not lay
        // the canvas out again, which is why Settled has to catch up later.
        if (!go->activeSelf() && !whole_ && uistats::holdHidden) {
            Add(std::uint64_t(0));  // held: an active node's header has its low bit set
            return;
        }
        // Bit 0 is the active flag, the component count starts at bit 1 and the child count at bit
        // 32. An active node with 3 components and 2 children has 7 in the low half and 2 in the
        // high half.
        Add(std::uint64_t(go->activeSelf()) | std::uint64_t(go->components().size()) << 1 |
            std::uint64_t(t->children().size()) << 32);
        const Vector3 ls = t->localScale();
        Add(ls.x, ls.y);
        for (const auto& up : go->components()) Part(up.get());
        for (const Transform* ch : t->children()) Node(ch);
    }

private:
    void Part(const Component* c) {
        // Whatever LayoutPass or Visit reads from a component must be added here, or a change to
        // it leaves the old layout standing. Values the drawer takes from the graphic itself, such
        // as its colour, are left out.
        const unsigned k = KindOf(c);
        Add(static_cast<const void*>(c));
        // Every component reached from a live root is alive: a destroyed one
        // leaves its object's list at once and a destroyed object its parent,
        // so the life flag (a read elsewhere in memory) is not looked at.
        Add(std::uint64_t(k) << 1 | std::uint64_t((k & kBehaviour) && static_cast<const Behaviour*>(c)->enabled()));
        if (k & kRect) {
            auto* rt = static_cast<const RectTransform*>(c);
            Add(rt->anchorMin);
            Add(rt->anchorMax);
            Add(rt->anchoredPosition);
            Add(rt->sizeDelta);
            Add(rt->pivot);
        }
        if (k & kGroup) {
            auto* g = static_cast<const CanvasGroup*>(c);
            Add(g->alpha);
            // `interactable` is left out because no layout or entry depends on it;
            // GroupsAllowInteraction reads it when asked.
            Add(std::uint64_t(g->blocksRaycasts) | std::uint64_t(g->ignoreParentGroups) << 1);
        }
        if (k & kCanvas) {
            auto* cv = static_cast<const Canvas*>(c);
            // The order goes through 32 bits first: a negative one would otherwise set the upper
            // half and cover the overrideSorting bit.
            Add(std::uint64_t(std::uint32_t(cv->sortingOrder)) | std::uint64_t(cv->overrideSorting) << 32);
        }
        if (k & kGraphic) Add(std::uint64_t(static_cast<const Graphic*>(c)->raycastTarget));
        if (k & kMask) Add(std::uint64_t(static_cast<const Mask*>(c)->showMaskGraphic));
        if (k & kLine) {
            auto* g = static_cast<const HorizontalOrVerticalLayoutGroup*>(c);
            Add(g->padding);
            Add(std::uint64_t(g->childAlignment));
            Add(g->spacing);
            Add(std::uint64_t(g->childControlWidth) | std::uint64_t(g->childControlHeight) << 1 |
                std::uint64_t(g->childForceExpandWidth) << 2 | std::uint64_t(g->childForceExpandHeight) << 3 |
                std::uint64_t(g->reverseArrangement) << 4);
        }
        if (k & kGrid) {
            auto* g = static_cast<const GridLayoutGroup*>(c);
            Add(g->padding);
            Add(std::uint64_t(g->childAlignment));
            Add(g->cellSize);
            Add(g->spacing);
            Add(std::uint64_t(g->constraint));
            Add(std::uint64_t(std::uint32_t(g->constraintCount)));
        }
        if (k & kElement) {
            auto* e = static_cast<const LayoutElement*>(c);
            Add(std::uint64_t(e->ignoreLayout));
            Add(e->preferredWidth);
            Add(e->preferredHeight);
            Add(e->minWidth);
            Add(e->minHeight);
        }
        if (k & kFitter) {
            auto* f = static_cast<const ContentSizeFitter*>(c);
            Add(std::uint64_t(f->horizontalFit) | std::uint64_t(f->verticalFit) << 8);
        }
        if (k & kScroll) {
            auto* sr = static_cast<const ScrollRect*>(c);
            // The targets are added by address, so pointing the scroll rect at another content or
            // viewport causes a new layout.
            Add(static_cast<const void*>(sr->content.get()));
            Add(static_cast<const void*>(sr->viewport.get()));
            Add(std::uint64_t(sr->horizontal) | std::uint64_t(sr->vertical) << 1);
            Add(sr->normalizedPosition());
        }
        if (k & kText) {
            // What the text measurer reads.
            auto* t = static_cast<const Text*>(c);
            Add(t->text);
            Add(t->fontSize);
            Add(std::uint64_t(t->fontStyle) | std::uint64_t(t->alignment) << 8 | std::uint64_t(t->richText) << 16 |
                std::uint64_t(t->wordWrap) << 17 | std::uint64_t(t->autoSize) << 18);
            Add(t->fontSizeMin);
            Add(t->fontSizeMax);
            Add(t->lineSpacing);
        }
    }

    // A reading longer than the kept one.
    [[gnu::noinline]] void Append(std::uint64_t x) {
        // The push can move the storage, so the pointers are taken again from data(). Both stand
        // at the new end, which sends the next value here as well.
        const std::size_t n = v_.size();  // the cursor is at the end
        v_.push_back(x);
        at_ = end_ = v_.data() + n + 1;
        changed_ = true;
    }

    std::vector<std::uint64_t> v_;
    std::vector<std::string> texts_;
    std::uint64_t* at_ = nullptr;   // into v_
    std::uint64_t* end_ = nullptr;  // v_'s end
    std::size_t textAt_ = 0;
    bool changed_ = false;
    bool whole_ = false;
};

LayoutPass LayoutPass::Settled(Transform* t, const Held& h) const {
    constexpr int kMostPasses = 8;  // a layout that never settles was laid out every frame
    LayoutPass p;
    // Inactive objects inside the branch are laid out too, since a query may ask about one of
    // them.
    p.hold = false;
    p.base = this;
    // The branch may be the content of a scroll rect outside it, which this pass does not visit
    // itself.
    p.scrollContent = scrollContent;
    p.asInactive = h.ownInactive ? t : nullptr;  // it may be shown now, but it was not then
    // Reads the state before the first pass, so that the loop can tell whether that pass wrote
    // anything.
    Inputs read(true);
    read.Begin();
    read.Node(t);
    read.End();
    for (int i = 0; i < kMostPasses; ++i) {
        // Each pass starts from empty geometry but from the RectTransforms the last one left. Once
        // a pass leaves the reading as it was, another would only repeat it.
        p.geo.clear();
        p.Node(t, h.parentRect, h.pa);
        read.Begin();
        read.Node(t);
        if (!read.End()) break;
    }
    return p;
}

// One root canvas's last layout and draw entries, and what they were made from.
struct CanvasLayout {
    Inputs inputs;
    bool valid = false;
    LayoutPass layout;
    std::vector<Entry> entries;  // back to front
    // Nested canvases that override the sorting, each drawn as a layer of its own.
    struct Layer {
        int order;
        std::vector<Entry> entries;
    };
    std::vector<Layer> nested;
    // Held branches laid out for queries since the tree was last read.
    mutable std::unordered_map<const Transform*, Geo> asked;

    const Geo* FindHeld(const Transform* t) const {
        // The cheap way out for a canvas with nothing hidden.
        if (layout.held.empty()) return nullptr;
        if (auto it = asked.find(t); it != asked.end()) return &it->second;
        // Climbs to the held ancestor. The layout did not go below it, so nothing further down has
        // a record of its own.
        for (const Transform* a = t; a; a = a->parent()) {
            auto h = layout.held.find(a);
            if (h == layout.held.end() || h->second.id != a->GetInstanceID()) continue;
            // Even a query writes here: settling the branch updates the RectTransforms inside it.
            LayoutPass p = layout.Settled(const_cast<Transform*>(a), h->second);
            // The whole branch is kept, so asking about other widgets of the same hidden panel
            // costs a lookup each.
            for (auto& kv : p.geo) asked.insert_or_assign(kv.first, kv.second);
            auto it = asked.find(t);
            return it != asked.end() ? &it->second : nullptr;
        }
        return nullptr;
    }
};

std::unordered_map<const Canvas*, CanvasLayout>& KeptLayouts() {
    // Frame points into these entries while BuildFrame may still be adding others. An
    // unordered_map keeps its elements in place when it grows; a vector here would leave those
    // pointers dangling.
    static std::unordered_map<const Canvas*, CanvasLayout> kept;
    return kept;
}

// A query's view of the UI: the root canvases by sorting order, each with its
// current layout.
struct Frame {
    std::vector<const CanvasLayout*> canvases;
    // The draw lists back to front: every root's and nested layer's, by order.
    std::vector<std::pair<int, const std::vector<Entry>*>> layers;
    // Looks through the finished layouts of all canvases before trying the held branches, as
    // settling one of those is far more work.
    const Geo* Find(const Transform* t) const {
        for (const CanvasLayout* c : canvases)
            if (auto it = c->layout.geo.find(t); it != c->layout.geo.end()) return &it->second;
        for (const CanvasLayout* c : canvases)
            if (const Geo* g = c->FindHeld(t)) return g;
        return nullptr;
    }
    template <class F>
    void EachEntry(F&& fn) const {
        for (const auto& layer : layers)
            for (const Entry& e : *layer.second) fn(e);
    }
    template <class F>
    void EachEntryTopFirst(F&& fn) const {
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
            for (auto e = layer->second->rbegin(); e != layer->second->rend(); ++e) fn(*e);
    }
};

// The last frame built, and whether it stands for every query until the
// drawer's frame ends (see UI::SteadyFrame).
struct Steady {
    // Scopes can nest. The frame is reused only while at least one is open.
    int depth = 0;
    bool afterStep = false;  // the open scope began right after the runtime's frame
    bool valid = false;      // a reading taken inside the open scope
    bool stands = false;     // the frame's canvases are all still there
    Vector2 screen;          // the frame's screen size
    std::uint64_t stamp = 0;  // the run stamp when it was read
    bool measured = false;    // texts were measured by a drawer's fonts
    Frame frame;
};
Steady& Kept() {
    static Steady s;
    return s;
}

const Frame& BuildFrame(const Vector2& screen) {
    Steady& steady = Kept();
    // Without an open scope the trees are read again on each call. Inside one, the last frame is
    // reused if the screen size matches and it was already accepted in this scope, or if the scope
    // began right after the runtime's frame, the run stamp has not moved and texts are still
    // measured the same way.
    if (steady.depth > 0 && steady.stands && steady.screen.x == screen.x && steady.screen.y == screen.y &&
        (steady.valid || (steady.afterStep && steady.stamp == runstamp::value &&
                          steady.measured == bool(UI::textMeasurer)))) {
        steady.valid = true;
        return steady.frame;
    }
    steady.valid = steady.stands = false;
    const std::uint64_t stamp = runstamp::value;  // anything run while reading makes it stale
    ++UI::treeReads;
    Frame& f = steady.frame;
    f.canvases.clear();
    f.layers.clear();
    auto roots = RootCanvases();
    for (Canvas* c : roots) {
        // A world canvas lays out on its target's pixels, an overlay on the screen's.
        const Vector2 area = c->PixelSize(screen);
        const Rect full(0, 0, area.x, area.y);
        float sf = c->ScaleFactorFor(area);
        // The size is divided by the scale next, so zero or less falls back to 1.
        if (sf <= 0) sf = 1;
        // Example: a 1280 x 720 screen with a reference of 1920 x 1080 has a scale of 0.667 and a
        // root rect of 1920 x 1080 units.
        Rect rootRect(0, 0, area.x / sf, area.y / sf);
        if (auto* rt = c->GetComponent<RectTransform>()) {
            // The root's rect follows the screen, so values set on it by hand are overwritten.
            // This is done before the reading; done after it, a resize would show up as a second
            // change.
            rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0.5f);
            rt->anchoredPosition = Vector2(0, 0);
            rt->sizeDelta = Vector2(rootRect.width, rootRect.height);
        }
        Transform* t = c->transform();
        const bool shown = c->gameObject()->activeInHierarchy();
        CanvasLayout& kept = KeptLayouts()[c];
        // Changes inside a hidden branch do not show in the reading, so answers kept for it cannot
        // outlive this build even if the canvas reads the same.
        kept.asked.clear();
        f.canvases.push_back(&kept);
        Inputs& now = kept.inputs;
        now.Begin();
        now.Add(area);
        now.Add(sf);
        // `shown` depends on objects above the canvas, which the walk below does not reach. The
        // measurer counts because installing one changes the text sizes.
        now.Add(std::uint64_t(shown) | std::uint64_t(bool(UI::textMeasurer)) << 1);
        now.Node(t);
        // The reading is taken before the layout writes. A pass that moved something therefore
        // reads as changed on the next build and is followed by another, until one changes
        // nothing.
        if (!now.End() && kept.valid) continue;
        kept.valid = true;
        ++UI::canvasLayouts;
        LayoutPass& layout = kept.layout;
        layout.geo.clear();
        layout.scrollContent.clear();
        // Branches held last time move to `wasHeld`, where Node looks when one of them comes into
        // view. The clear then removes the older set that the swap brought back.
        layout.wasHeld.swap(layout.held);
        layout.held.clear();
        layout.hold = uistats::holdHidden;
        Aff a;
        // The root gets its geometry here and not from Node, so its own localScale has no effect.
        a.s = Vector2(sf, sf);
        // The root fills the screen: lay its children out inside that rect.
        layout.geo[t] = Geo{rootRect, full, a};
        if (auto* rt = c->GetComponent<RectTransform>()) rt->SetLayoutSize(Vector2(rootRect.width, rootRect.height));
        if (c->gameObject()->activeSelf()) {
            if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(c->gameObject()))
                layout.ArrangeLine(t, g, rootRect);
            else if (auto* grid = Enabled<GridLayoutGroup>(c->gameObject()))
                layout.ArrangeGrid(t, grid, rootRect);
        }
        if (c->gameObject()->activeSelf() || !layout.hold) {
            // The root's group has already placed these children, so the rects read here are the
            // new ones.
            for (Transform* ch : t->children()) layout.Node(ch, rootRect, a);
        } else {
            // The reading stopped at the inactive root.
            for (Transform* ch : t->children()) layout.held[ch] = Held{rootRect, a, false, ch->GetInstanceID()};
        }
        kept.entries.clear();
        kept.nested.clear();
        // The entries were emptied above, so a hidden canvas draws nothing, but its geometry stays
        // for queries.
        if (!shown) continue;
        std::vector<Deferred> deferred;
        Visit(layout, t, full, 1.0f, true, c, kept.entries, deferred);
        // Goes by index because Visit can add to the list when it meets another overriding canvas
        // deeper down. Those are then handled by this same loop.
        for (size_t i = 0; i < deferred.size(); ++i) {
            // A copy, as a reference into the vector would dangle when Visit makes it grow.
            const Deferred d = deferred[i];
            CanvasLayout::Layer layer{First<Canvas>(d.t->gameObject())->sortingOrder, {}};
            Visit(layout, d.t, d.clip, d.alpha, d.blocks, d.root, layer.entries, deferred, true);
            kept.nested.push_back(std::move(layer));
        }
    }
    // Each root, then each overriding nested canvas, is a layer; layers draw
    // by their order, equal orders in the order met.
    for (size_t i = 0; i < roots.size(); ++i) f.layers.push_back({roots[i]->sortingOrder, &f.canvases[i]->entries});
    for (const CanvasLayout* kept : f.canvases)
        for (const auto& layer : kept->nested) f.layers.push_back({layer.order, &layer.entries});
    std::stable_sort(f.layers.begin(), f.layers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Outside a scope the frame is not marked as accepted, though `stands` lets a later scope take
    // it up if nothing has run since.
    steady.valid = steady.depth > 0;
    steady.stands = true;
    steady.screen = screen;
    steady.stamp = stamp;
    steady.measured = bool(UI::textMeasurer);
    return f;
}

// The root canvas above (or on) `t`, or null.
Canvas* RootCanvasOf(const Transform* t) {
    Canvas* root = nullptr;
    // Keeps climbing after a find, so the topmost canvas wins over a nested one.
    for (; t; t = t->parent())
        if (Canvas* c = First<Canvas>(t->gameObject())) root = c;
    return root;
}

// A rect of a world canvas's target as the screen box around where its corners are seen.
Rect WorldRectOnScreen(const Canvas* c, const Rect& r) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (Vector2 corner : {Vector2(r.x, r.y), Vector2(r.xMax(), r.y), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.yMax())}) {
        Vector2 p;
        // One corner that cannot be seen from the camera makes the whole answer empty, as a box
        // around the others would be wrong.
        if (!c->CanvasPixelToScreen(corner, &p)) return {};
        // The first corner sets the box, so the zeros it starts with do not count as a point.
        x0 = any ? std::min(x0, p.x) : p.x;
        y0 = any ? std::min(y0, p.y) : p.y;
        x1 = any ? std::max(x1, p.x) : p.x;
        y1 = any ? std::max(y1, p.y) : p.y;
        any = true;
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

UIModule& CurrentUiModule() { return Runtime::Current().Module<UIModule>(); }

template <class T>
T* Live(const Ref<T>& r) {
    return r.get();
}

bool Usable(const UIBehaviour* b) {
    if (!b || !b->isActiveAndEnabled()) return false;
    // A Selectable has its own say on top of being active; other handlers only need to be active.
    if (auto* s = dynamic_cast<const Selectable*>(b)) return s->IsInteractable();
    return true;
}

// The nearest component at or above `go` that takes `kind`; a widget that
// takes it but is not interactable stops the search (and takes nothing).
UIBehaviour* Handler(GameObject* go, unsigned kind) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // On one object the first matching component in list order wins. `kind` may hold several
        // bits, and one in common is enough.
        UIBehaviour* found = Scan<UIBehaviour>(t->gameObject(), [&](UIBehaviour* b) {
            return b->isActiveAndEnabled() && (b->HandledEvents() & kind) != 0;
        });
        if (found) return Usable(found) ? found : nullptr;
    }
    return nullptr;
}

PointerEventData EventAt(const Vector2& p, int button) {
    PointerEventData e;
    auto& m = CurrentUiModule();
    e.position = p;
    // The delta runs from the last stored pointer position, so PointerMove has to call this before
    // it stores the new one. Events made after that call, as for a press, have no delta. The first
    // position seen has none either.
    e.delta = m.havePointer_ ? Vector2(p.x - m.pointer_.x, p.y - m.pointer_.y) : Vector2(0, 0);
    e.pressPosition = m.pressPos_;
    e.button = button;
    return e;
}

}  // namespace


// ---- Canvas ----------------------------------------------------------------------

float Canvas::ScaleFactorFor(const Vector2& screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    // The logarithms below need positive sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending logarithms treats twice and half alike. Example: 3840 x 1080 against 1920 x 1080
    // gives 1 and 0, and a match of 0.5 gives 2 to the 0.5, about 1.41; 0 would give 2 and 1 would
    // give 1.
    float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

bool RaycastSurface(const Ray& ray, const glm::mat4& surfaceToWorld, SurfaceHit* hit, float maxDistance) {
    // A quad squashed flat has no inside to hit (and no inverse).
    if (std::fabs(glm::determinant(surfaceToWorld)) < 1e-12f) return false;
    const glm::mat4 toLocal = glm::inverse(surfaceToWorld);
    // The origin is a point and takes w = 1, so the surface's position counts. The direction takes
    // w = 0 and is only turned and scaled.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(glm::vec3(ray.origin), 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(glm::vec3(ray.direction), 0.0f));
    if (std::fabs(d.z) < 1e-9f) return false;
    // Local and world distances differ under scale: t is the same parameter on both lines.
    const float t = -o.z / d.z;
    // Written this way round so that a NaN is rejected too.
    if (!(t >= 0)) return false;
    const glm::vec3 local = o + d * t;
    if (local.x < -0.5f || local.x > 0.5f || local.y < -0.5f || local.y > 0.5f) return false;
    const glm::vec3 world = glm::vec3(surfaceToWorld * glm::vec4(local, 1.0f));
    // Measured between world points, because t counts in lengths of the direction vector, which
    // need not be 1.
    const float distance = glm::distance(world, glm::vec3(ray.origin));
    if (distance > maxDistance) return false;
    // Moves local -0.5..0.5 to uv 0..1: a local x of 0.25 is uv 0.75.
    if (hit) *hit = SurfaceHit{Vector2(local.x + 0.5f, local.y + 0.5f), Vector3(world), distance};
    return true;
}

Vector2 Canvas::PixelSize(const Vector2& screen) const {
    if (!isWorldSpace()) return screen;
    // A target without a size yet is treated like none, so the layout still has an area to work
    // on.
    if (targetTexture && targetTexture->width() > 0 && targetTexture->height() > 0)
        return Vector2((float)targetTexture->width(), (float)targetTexture->height());
    return referenceResolution;
}

Camera* Canvas::SurfaceCamera() const {
    if (!isWorldSpace()) return nullptr;
    // Can still be null when there is no main camera, so callers have to check.
    return worldCamera ? worldCamera.get() : Camera::main();
}

bool Canvas::ScreenToCanvasPixel(const Vector2& screenPoint, Vector2* pixel, SurfaceHit* hit) const {
    Camera* cam = SurfaceCamera();
    if (!cam || !surface) return false;
    SurfaceHit h;
    if (!RaycastSurface(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), surface->localToWorldMatrix(), &h))
        return false;
    // The argument is used only by overlay canvases, and SurfaceCamera has already turned those
    // away.
    const Vector2 size = PixelSize(Vector2(0, 0));
    if (pixel) *pixel = Vector2(h.uv.x * size.x, h.uv.y * size.y);
    if (hit) *hit = h;
    return true;
}

bool Canvas::CanvasPixelToScreen(const Vector2& pixel, Vector2* screenPoint) const {
    Camera* cam = SurfaceCamera();
    if (!cam || !surface) return false;
    const Vector2 size = PixelSize(Vector2(0, 0));
    if (size.x <= 0 || size.y <= 0) return false;
    // The reverse of the uv step in ScreenToCanvasPixel: on a target 512 wide, pixel 384 becomes
    // 0.75 - 0.5 = 0.25 on the quad.
    const glm::vec4 local(pixel.x / size.x - 0.5f, pixel.y / size.y - 0.5f, 0.0f, 1.0f);
    const Vector3 world(glm::vec3(surface->localToWorldMatrix() * local));
    const Vector3 s = cam->WorldToScreenPoint(world);
    if (s.z <= 0) return false;  // behind the camera
    if (screenPoint) *screenPoint = Vector2(s.x, s.y);
    return true;
}

Canvas::Canvas() { CanvasRegistry().push_back(this); }
Canvas::~Canvas() {
    // Erasing the layout leaves the kept frame pointing at freed entries, so the frame is dropped
    // in the same step. The next query builds a new one.
    std::erase(CanvasRegistry(), this);
    KeptLayouts().erase(this);
    Kept().valid = Kept().stands = false;
}

void Canvas::Awake() { CurrentUiModule(); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself. Even a disabled canvas above
    // counts.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (First<Canvas>(t->gameObject())) return false;
    return true;
}

// ---- building and finding --------------------------------------------------------

Vector2 UI::screenSize() { return Vector2((float)Screen::width, (float)Screen::height); }

GameObject* UI::CreateObject(std::string name, Transform* parent) {
    GameObject* go = CreateGameObject(std::move(name), parent);
    go->layer = kLayer;
    // Layout groups pass over children without a RectTransform, so each object made here has one,
    // and not a second if it is already there.
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    return go;
}

Canvas* UI::CreateCanvas(std::string name, int sortingOrder) {
    GameObject* go = CreateObject(std::move(name), nullptr);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

Transform* UI::FindPath(const Transform* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

Transform* UI::FindByName(const Transform* root, std::string_view name) {
    if (!root) return nullptr;
    // Depth first, and the root itself is not tested. A match deep inside the first child is found
    // before a later sibling of that child.
    for (Transform* ch : root->children()) {
        if (ch->gameObject()->name == name) return ch;
        if (Transform* t = FindByName(ch, name)) return t;
    }
    return nullptr;
}

// ---- geometry ----------------------------------------------------------------------

void UI::UpdateLayout() { UpdateLayout(screenSize()); }
// The frame itself is not needed here: the call brings the kept layouts and the sizes in the
// RectTransforms up to date.
void UI::UpdateLayout(const Vector2& screen) { BuildFrame(screen); }

void UI::ForgetLayout() {
    KeptLayouts().clear();
    // The frame points into the layouts just cleared and must not be used again.
    Kept().valid = Kept().stands = false;
}

UI::SteadyFrame::SteadyFrame(bool afterStep) {
    Steady& s = Kept();
    // Only the outermost scope decides `afterStep`; one opened inside it cannot change it.
    if (s.depth++ == 0) s.afterStep = afterStep;
}
UI::SteadyFrame::~SteadyFrame() {
    Steady& s = Kept();
    // `stands` is left as it is, so the next scope may still reuse the frame if the run stamp has
    // not changed.
    if (--s.depth == 0) s.valid = s.afterStep = false;
}

Rect UI::GetScreenRect(const Component* c) { return GetScreenRect(c, screenSize()); }

Rect UI::GetScreenRect(const Component* c, const Vector2& screen) {
    if (!c) return {};
    const Frame& f = BuildFrame(screen);
    const Geo* g = f.Find(c->transform());
    if (!g) return {};
    // Geometry on a world canvas is in its target's pixels and has to go through the camera. On an
    // overlay it is already in screen pixels.
    if (Canvas* root = RootCanvasOf(c->transform()); root && root->isWorldSpace())
        return WorldRectOnScreen(root, g->screen);
    return g->screen;
}

Rect UI::GetCanvasRect(const Component* c) {
    if (!c) return {};
    const Frame& f = BuildFrame(screenSize());
    const Geo* g = f.Find(c->transform());
    // Unlike GetScreenRect this does not go through the camera: for a world canvas the result is
    // in its target's pixels.
    return g ? g->screen : Rect{};
}

bool UI::GetScreenPoint(const Component* c, Vector2* screenPoint, const Vector2& at) {
    if (!c) return false;
    const Frame& f = BuildFrame(screenSize());
    const Geo* g = f.Find(c->transform());
    if (!g) return false;
    const Rect& r = g->screen;
    // `at` is a fraction of the rect: 0.5, 0.5 in a 200 x 40 rect at 100, 50 is the point 200, 70.
    const Vector2 p(r.x + r.width * at.x, r.y + r.height * at.y);
    if (Canvas* root = RootCanvasOf(c->transform()); root && root->isWorldSpace())
        return root->CanvasPixelToScreen(p, screenPoint);
    if (screenPoint) *screenPoint = p;
    return true;
}

float UI::GetScale(const Component* c) {
    if (!c) return 1.0f;
    const Frame& f = BuildFrame(screenSize());
    const Geo* g = f.Find(c->transform());
    // Taken from the x axis alone, and positive even for a mirrored widget.
    return g ? std::fabs(g->aff.s.x) : 1.0f;
}

std::vector<UIDrawItem> UI::CollectDrawList() { return CollectDrawList(screenSize()); }

std::vector<UIDrawItem> UI::CollectDrawList(const Vector2& screen) {
    const Frame& f = BuildFrame(screen);
    std::vector<UIDrawItem> out;
    f.EachEntry([&](const Entry& e) {
        // Leaves out the graphics of masks that are set not to show their own.
        if (e.drawn) out.push_back(e.item);
    });
    return out;
}

// ---- hit tests -----------------------------------------------------------------------

std::vector<UIRaycastHit> UI::RaycastAll(const Vector2& p) {
    const Frame& f = BuildFrame(screenSize());
    std::vector<UIRaycastHit> hits;
    // A world canvas is hit where the point lands on its surface, in its target's pixels.
    std::unordered_map<const Canvas*, std::optional<Vector2>> onSurface;
    auto pointOn = [&](const Canvas* c) -> std::optional<Vector2> {
        if (!c || !c->isWorldSpace()) return p;
        // The ray is cast once per world canvas and a miss is remembered too, as an empty value,
        // however many graphics the canvas has.
        auto [at, fresh] = onSurface.try_emplace(c);
        if (fresh) {
            Vector2 px;
            if (c->ScreenToCanvasPixel(p, &px)) at->second = px;
        }
        return at->second;
    };
    f.EachEntryTopFirst([&](const Entry& e) {
        if (!e.hittable) return;
        const UIDrawItem& d = e.item;
        const std::optional<Vector2> q = pointOn(d.canvas);
        // The point must lie in the graphic and also in the clip, so the part of a widget cut off
        // by a mask cannot be hit.
        if (!q || !d.rect.Contains(*q) || !d.clip.Contains(*q)) return;
        hits.push_back(UIRaycastHit{d.graphic->gameObject(), d.graphic, d.rect, d.canvas});
    });
    return hits;
}

GameObject* UI::Raycast(const Vector2& p) {
    auto hits = RaycastAll(p);
    // Hits are collected from the top layer down, so the first is the one in front.
    return hits.empty() ? nullptr : hits.front().gameObject;
}

Selectable* UI::HitTest(const Vector2& p) {
    GameObject* top = Raycast(p);
    if (!top) return nullptr;
    for (Transform* t = top->transform(); t; t = t->parent())
        if (Selectable* s = Scan<Selectable>(t->gameObject(), [](Selectable* x) { return x->isActiveAndEnabled(); }))
            return s->IsInteractable() ? s : nullptr;
    return nullptr;
}

bool UI::IsPointerOverUI(const Vector2& p) { return Raycast(p) != nullptr; }

bool UI::IsPointerOverUI() {
    auto& m = CurrentUiModule();
    // Before any pointer event there is no position to test, so the answer is false.
    return m.havePointer_ && IsPointerOverUI(m.pointer_);
}

bool UI::GroupsAllowInteraction(const Component* c) {
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        if (auto* g = Enabled<CanvasGroup>(t->gameObject())) {
            if (!g->interactable) return false;
            // The group that ignores its parents is still checked itself; only those above it are
            // left out.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

bool UI::GroupsBlockRaycasts(const Component* c) {
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        if (auto* g = Enabled<CanvasGroup>(t->gameObject())) {
            // Climbing from the widget gives the same result that Visit works out on the way down,
            // but without needing a layout.
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

float UI::GroupAlpha(const Component* c) {
    float a = 1.0f;
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        if (auto* g = Enabled<CanvasGroup>(t->gameObject())) {
            // Disabled groups are skipped and do not fade anything, as in Visit.
            a *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return a;
}

// ---- event system ----------------------------------------------------------------------

Vector2 UI::pointerPosition() { return CurrentUiModule().pointer_; }

UIBehaviour* UI::selected() { return CurrentUiModule().selected_.get(); }

void UI::SetSelected(UIBehaviour* b) {
    auto& m = CurrentUiModule();
    UIBehaviour* old = m.selected_.get();
    if (old == b) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection. It may also
    // select something else, and the check below then keeps `b` from being told it is selected.
    m.selected_ = b;
    if (old) old->OnDeselect();
    if (b && m.selected_.get() == b) b->OnSelect();
}

void UI::PointerMove(const Vector2& p) {
    auto& m = CurrentUiModule();
    PointerEventData e = EventAt(p, 0);
    m.pointer_ = p;
    m.havePointer_ = true;
    // Hover: every handler from the hit object up, entered and exited as the chain changes.
    std::vector<Ref<UIBehaviour>> now;
    if (GameObject* top = Raycast(p)) {
        for (Transform* t = top->transform(); t; t = t->parent())
            Each<UIBehaviour>(t->gameObject(), [&](UIBehaviour* b) {
                if (b->isActiveAndEnabled() && (b->HandledEvents() & kPointerEnterExit)) now.push_back(b);
            });
    }
    auto contains = [](const std::vector<Ref<UIBehaviour>>& v, UIBehaviour* b) {
        return std::any_of(v.begin(), v.end(), [b](const Ref<UIBehaviour>& r) { return r.get() == b; });
    };
    // The callbacks run over local copies, so one that moves the pointer again does not change the
    // lists being walked. Exits come before enters, and each widget is fetched from its Ref again
    // just before its call.
    auto old = m.hovered_;
    m.hovered_ = now;
    for (auto& r : old)
        if (UIBehaviour* b = r.get(); b && !contains(now, b)) b->OnPointerExit(e);
    for (auto& r : now)
        if (UIBehaviour* b = r.get(); b && !contains(old, b)) b->OnPointerEnter(e);
    // Dragging needs a drag target, a pressed widget and a real movement. The usable check is
    // repeated because the target may have been switched off since the press.
    if (UIBehaviour* d = m.dragTarget_.get(); d && m.pressed_.get() && (e.delta.x != 0 || e.delta.y != 0)) {
        if (Usable(d)) d->OnDrag(e);
    }
}

void UI::PointerDown(const Vector2& p, int button) {
    // Brings the hover up to date first. Its callbacks may change the tree, so the raycast below
    // is done after it.
    PointerMove(p);
    auto& m = CurrentUiModule();
    m.pressPos_ = p;
    PointerEventData e = EventAt(p, button);
    GameObject* top = Raycast(p);
    UIBehaviour* down = Handler(top, kPointerDownUp | kPointerClick);
    m.pressed_ = down;
    // Looked up apart from the press, so press and drag can go to different widgets on the way up
    // from the same hit.
    m.dragTarget_ = Handler(top, kPointerDrag);
    // Focus follows the press: a widget under the pointer, or nothing.
    UIBehaviour* focus = nullptr;
    // Unlike Handler, this climbs past a Selectable that is not interactable and can focus one
    // above it.
    for (Transform* t = top ? top->transform() : nullptr; t && !focus; t = t->parent())
        focus = Scan<Selectable>(t->gameObject(), [](Selectable* x) { return x->isActiveAndEnabled() && x->IsInteractable(); });
    SetSelected(focus);
    if (down && (down->HandledEvents() & kPointerDownUp)) down->OnPointerDown(e);
}

void UI::PointerUp(const Vector2& p, int button) {
    // Runs while the press is still recorded, so a last movement is delivered as a drag before the
    // release.
    PointerMove(p);
    auto& m = CurrentUiModule();
    PointerEventData e = EventAt(p, button);
    UIBehaviour* pressed = m.pressed_.get();
    // Cleared before the callbacks, so a handler that moves the pointer does not start another
    // drag.
    m.pressed_ = nullptr;
    m.dragTarget_ = nullptr;
    if (!pressed) return;
    if (pressed->HandledEvents() & kPointerDownUp) pressed->OnPointerUp(e);
    // A click: released over the same widget it was pressed on.
    if ((pressed->HandledEvents() & kPointerClick) && Handler(Raycast(p), kPointerDownUp | kPointerClick) == pressed &&
        Usable(pressed))
        pressed->OnPointerClick(e);
}

void UI::Scroll(const Vector2& p, const Vector2& steps) {
    PointerMove(p);
    PointerEventData e = EventAt(p, 0);
    e.scrollDelta = steps;
    // The nearest handler that takes scrolling gets the steps. If that one is not usable nothing
    // scrolls.
    if (UIBehaviour* h = Handler(Raycast(p), kPointerScroll)) h->OnScroll(e);
}

void UI::InjectText(const std::string& utf8) {
    // The field must be both selected and focused, so text that arrives after editing has ended is
    // dropped.
    if (auto* f = dynamic_cast<InputField*>(selected()); f && f->isFocused()) f->AppendText(utf8);
}

void UI::InjectKey(UIKey key) {
    auto* f = dynamic_cast<InputField*>(selected());
    if (!f || !f->isFocused()) return;
    switch (key) {
        case UIKey::Backspace: f->Backspace(); break;
        case UIKey::Enter: f->Submit(); break;
        case UIKey::Escape: f->DeactivateInputField(); break;
        case UIKey::Tab: break;
    }
}

// ---- test helpers ----------------------------------------------------------------------

bool UI::Click(Button* b) { return b && b->isActiveAndEnabled() && b->Press(); }

// Goes straight to the widget without a raycast, so something in front of it does not get in the
// way. ClickAt takes the pointer's path instead.
bool UI::Click(Toggle* t) { return t && t->isActiveAndEnabled() && t->Press(); }

bool UI::ClickAt(const Vector2& p) {
    GameObject* top = Raycast(p);
    // Found before the press, whose callbacks may change the tree. The result tells that something
    // was there to take the press, not that a click was delivered.
    UIBehaviour* target = Handler(top, kPointerDownUp | kPointerClick);
    PointerDown(p);
    PointerUp(p);
    return target != nullptr;
}

bool UI::ClickCenter(const Component* c) {
    Vector2 p;
    // A widget without a layout, or one its camera cannot see, gives false and nothing is clicked.
    return GetScreenPoint(c, &p) && ClickAt(p);
}

bool UI::Type(InputField* f, const std::string& utf8, bool endEdit) {
    if (!f || !f->IsInteractable() || f->readOnly) return false;
    // Selected before it is activated, as it would be by a press. Without `endEdit` the field
    // stays focused and later input goes on into it.
    SetSelected(f);
    f->ActivateInputField();
    f->AppendText(utf8);
    if (endEdit) f->DeactivateInputField();
    return true;
}

bool UI::SetValue(Slider* s, float v) {
    // Refuses a widget the user could not operate, so a caller learns from the result that nothing
    // was set.
    if (!s || !s->IsInteractable()) return false;
    s->SetValue(v);
    return true;
}

bool UI::SetValue(Toggle* t, bool on) {
    if (!t || !t->IsInteractable()) return false;
    t->SetIsOn(on);
    return true;
}

bool UI::SetValue(Dropdown* d, int index) {
    if (!d || !d->IsInteractable()) return false;
    d->SetValue(index);
    return true;
}

bool UI::SetValue(ScrollRect* s, const Vector2& normalized) {
    if (!s || !s->isActiveAndEnabled()) return false;
    s->SetNormalizedPosition(normalized);
    return true;
}

// ---- module ----------------------------------------------------------------------------

void UIModule::Update() {
    // Switched off, input from devices is ignored here and only the injecting calls drive the UI.
    if (!UI::pointerFromInput) return;
    // Mouse (not while the cursor is locked for looking around), then the first touch.
    if (Input::mousePresent() && Cursor::lockState != CursorLockMode::Locked) {
        Vector2 p = Input::mousePosition();
        // A still mouse sends no moves, so hover then changes only with the next press, release or
        // scroll.
        if (!havePointer_ || p.x != pointer_.x || p.y != pointer_.y) UI::PointerMove(p);
        // Press is handled before release, so a click that begins and ends within one frame still
        // works.
        if (Input::GetMouseButtonDown(0)) UI::PointerDown(p, 0);
        if (Input::GetMouseButtonUp(0)) UI::PointerUp(p, 0);
        Vector2 wheel = Input::mouseScrollDelta();
        if (wheel.x != 0 || wheel.y != 0) UI::Scroll(p, wheel);
    }
    if (Input::touchCount() > 0) {
        // Only the first touch drives the pointer. It shares the mouse's position and press state.
        const Touch t = Input::GetTouch(0);
        switch (t.phase) {
            case TouchPhase::Began: UI::PointerDown(t.position, 0); break;
            case TouchPhase::Moved: UI::PointerMove(t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: UI::PointerUp(t.position, 0); break;
            case TouchPhase::Stationary: break;
        }
    }
    // Typing goes to the focused input field.
    if (!Input::inputString().empty()) UI::InjectText(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace)) UI::InjectKey(UIKey::Backspace);
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::NumpadEnter)) UI::InjectKey(UIKey::Enter);
    if (Input::GetKeyDown(Key::Escape)) UI::InjectKey(UIKey::Escape);
}

// Runs after the Update step, so the layout takes in what was changed there.
void UIModule::LateUpdate() { UI::UpdateLayout(); }

void UIModule::Shutdown() {
    // The references are just let go: no exit or deselect callbacks are sent while shutting down.
    hovered_.clear();
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    selected_ = nullptr;
}

void UIModule::ObjectDestroyed(GameObject*) {}
void UIModule::ComponentDestroyed(Component*) {}

}  // namespace engine
