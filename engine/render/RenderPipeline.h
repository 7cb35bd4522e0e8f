#pragma once
// Notices around each camera's drawing. At endCameraRendering of a screen
// camera, ReadPixels with no active render texture reads that camera's frame
// (ScreenCapture::lastFrame holds it; overlay UI is not part of it).
#include "engine/core/Action.h"
#include "engine/core/ProcessState.h"

namespace engine {

class Camera;

struct RenderPipelineManager {
    static inline Action<Camera*> beginCameraRendering;
    static inline Action<Camera*> endCameraRendering;
    static void ResetForTests() {
        beginCameraRendering.Clear();
        endCameraRendering.Clear();
    }
    static inline const engine::ProcessStateEntry processStateEntry_{"engine::RenderPipelineManager", engine::ResetOrder::Engine, &ResetForTests};
};

}  // namespace engine
