#pragma once
// What the window's drawer has asked of the GPU since start; benches read
// the change over their frames.
namespace engine {

struct RenderCounts {
    static inline long drawCalls = 0;     // scene draw calls of every camera, the shadow map's included
    static inline long instances = 0;     // mesh parts those calls drew
    static inline long stateChanges = 0;  // program, mesh and texture binds between them
};

}  // namespace engine
