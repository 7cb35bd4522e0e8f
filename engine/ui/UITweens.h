/*
 * Builds each tween from a getter and a setter lambda over one widget field, and keeps no state of
 * its own. A null widget yields a default Tween, so callers may pass the result of a failed
 * lookup.
 */
#pragma once
// Tweens of UI fields: canvas-group and graphic fades, colours, image fills,
// anchored positions and sizes. Each is tied to its widget's object.
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UITweens {
    static Tween Fade(CanvasGroup* g, float toAlpha, float duration) {
        if (!g) return Tween();
        // The lambdas hold a raw pointer; the last argument ties the tween to that same widget, so
        // both must name the same object.
        return Tweens::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, toAlpha, duration, g);
    }
    static Tween Fade(Graphic* g, float toAlpha, float duration) {
        if (!g) return Tween();
        // The setter stores the whole colour, not just alpha, so a ColorTo running on the same
        // graphic writes the same field.
        return Tweens::Fade([g] { return g->color; }, [g](Color c) { g->color = c; }, toAlpha, duration, g);
    }
    static Tween ColorTo(Graphic* g, const Color& to, float duration) {
        if (!g) return Tween();
        return Tweens::ColorTo([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration, g);
    }
    static Tween FillAmount(Image* i, float to, float duration) {
        if (!i) return Tween();
        return Tweens::To<float>([i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, to, duration, i);
    }
    static Tween AnchorPos(RectTransform* r, const Vector2& to, float duration) {
        if (!r) return Tween();
        return Tweens::To<Vector2>([r] { return r->anchoredPosition; }, [r](Vector2 p) { r->anchoredPosition = p; }, to,
                                   duration, r);
    }
    static Tween AnchorPosX(RectTransform* r, float to, float duration) {
        if (!r) return Tween();
        // Writes x alone, so it can run beside AnchorPosY on one rect; AnchorPos writes both axes
        // and would compete with either.
        return Tweens::To<float>([r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, to,
                                 duration, r);
    }
    static Tween AnchorPosY(RectTransform* r, float to, float duration) {
        if (!r) return Tween();
        return Tweens::To<float>([r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, to,
                                 duration, r);
    }
    static Tween SizeDelta(RectTransform* r, const Vector2& to, float duration) {
        if (!r) return Tween();
        return Tweens::To<Vector2>([r] { return r->sizeDelta; }, [r](Vector2 s) { r->sizeDelta = s; }, to, duration, r);
    }
};

}  // namespace engine
