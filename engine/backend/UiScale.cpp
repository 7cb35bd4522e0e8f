/*
 * Picks a UI scale from the window size and flips window points into bottom-left pixels.
 */
#include "engine/backend/UiScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UIScale::Automatic(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    float s = std::min(width / 1280.0f, height / 720.0f);
    // 1920x1080 gives 1.5; 1600x720 gives 1, held by its height.
    s = std::round(s * 4.0f) / 4.0f;
    return std::clamp(s, 0.75f, 3.0f);
}

Vector2 WindowToScreenPoint(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
    float sx = windowW > 0 ? (float)drawableW / windowW : 1.0f;
    float sy = windowH > 0 ? (float)drawableH / windowH : 1.0f;
    return {x * sx, (float)drawableH - y * sy};
}

}  // namespace engine
