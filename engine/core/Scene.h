#pragma once
// Scene loading by index, as the game calls it.
#include <memory>
#include <string>

#include "engine/core/Action.h"

namespace engine {

struct AsyncOperation {
    float progress = 0.0f;  // 0..1
    bool isDone = false;
    bool allowSceneActivation = true;
    Action<> completed;
};

struct Scene {
    int buildIndex = -1;
    std::string name;
};

class SceneManager {
public:
    // Replaces the current scene at the end of this frame.
    static void LoadScene(int index);
    // Loads over a few frames, reporting progress; activates at a frame boundary.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    static Scene GetActiveScene();
    static int sceneCount();
};

}  // namespace engine
