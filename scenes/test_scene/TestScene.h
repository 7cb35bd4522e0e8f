#pragma once
// The renderer's demo scene: ground, boxes, a car on four wheels, a sun, fog,
// a camera and one UI panel with a title, a text and a button that changes
// the text.
#include "engine/core/Maths.h"

namespace scenes {

inline constexpr int kTestSceneIndex = 6;
void RegisterTestScene();

// Panel layout in canvas units from the top-left corner of a 1920x1080 reference canvas.
struct TestSceneLayout {
    static constexpr float panelX = 40, panelY = 40, panelW = 620, panelH = 340;
    static constexpr float buttonW = 280, buttonH = 76, buttonBottom = 32;
    static constexpr float referenceW = 1920, referenceH = 1080;
    // Centre of the button in canvas units from the top-left corner.
    static engine::Vector2 ButtonCenter() {
        return {panelX + panelW * 0.5f, panelY + panelH - buttonBottom - buttonH * 0.5f};
    }
};

// Layer of the car, so a photo camera can draw it alone.
inline constexpr int kTestSceneCarLayer = 8;
// A click also takes a photo of the car on a transparent background into the data folder.
inline constexpr const char* kTestScenePhotoFile = "TestScenePhoto.png";

inline constexpr const char* kTestSceneTextBefore = "The renderer, the UI and the input are running.";
inline constexpr const char* kTestSceneTextAfter = "<color=#60ff60><b>Clicked!</b></color> The button works.";

}  // namespace scenes

using scenes::RegisterTestScene;
