/*
 * Assembles a player rig from plain game objects and registers the two builder functions as the
 * desktop and mobile rig prefabs in the resources settings. When a test asks PlayerController for
 * its rig, the builder makes the hierarchy, wires the camera chain and the HUD texts, and finally
 * lets the controller collect its parts. RigTest clears the input, event and preference state that
 * outlives a single rig, so set-up has to run before a rig is requested. Tests then drive the rig
 * through the shared pedal values and read the results from the pointers gathered in PlayerRig.
 */
#pragma once
// A hand-built player rig (camera chain with presets, input, HUD) over the
// floating test car of the vehicle tests.
#include "base/hub/EventManager.h"
#include "driving/player/CameraController.h"
#include "driving/player/CarControllerInput.h"
#include "driving/player/CarStateUI.h"
#include "driving/player/PlayerController.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "tests/driving/VehicleFixture.h"
#include "ui/input/InputReader.h"

namespace rig_test {
using namespace vehicle_test;

// Plain pointers into the rig's objects, taken once when the rig is requested. They own nothing
// and must not be used after the rig is destroyed.
struct PlayerRig {
    PlayerController* rig = nullptr;
    CarControllerInput* input = nullptr;
    CameraController* camera = nullptr;
    CarStateUI* hud = nullptr;
    Camera* virtualCamera = nullptr;
};

inline CameraController::CameraPreset ChasePreset(float back) {
    CameraController::CameraPreset p;
    p.EnableRotation = true;
    // Minimum and maximum are the same point, so the preset leaves no range to move in. The
    // distance is given as a positive number and negated here: ChasePreset(6) sits at {0, 2, -6},
    // behind a car that faces +z.
    p.GetMinLocalPosition = p.GetMaxLocalPosition = {0, 2, -back};
    return p;
}

inline CameraController::CameraPreset SeatPreset() {
    CameraController::CameraPreset p;
    p.IsFirstPerson = true;
    p.EnableRotation = true;
    return p;
}

inline GameObject* BuildTestRig(Transform* parent) {
    auto* go = CreateGameObject("Rig", parent);
    auto* rig = go->AddComponent<PlayerController>();
    auto* input = CreateGameObject("Input", go->transform())->AddComponent<CarControllerInput>();
    auto* camGo = CreateGameObject("Camera", go->transform());
    auto* cam = camGo->AddComponent<CameraController>();
    auto* yaw = CreateGameObject("Yaw", camGo->transform());
    auto* pitch = CreateGameObject("Pitch", yaw->transform());
    auto* parentGo = CreateGameObject("CameraParent", pitch->transform());
    auto* vc = parentGo->AddComponent<Camera>();
    // The camera starts disabled, so a rig that is not bound to a car does not render.
    vc->SetEnabled(false);
    cam->UserControl = input;
    cam->HorizontalRotation = yaw->transform();
    cam->VerticalRotation = pitch->transform();
    cam->CameraParentTransform = parentGo->transform();
    cam->CarVirtualCamera = vc;
    cam->CameraPresets = {ChasePreset(6), ChasePreset(9), ChasePreset(12), SeatPreset()};
    // Setup comes after the rotation transforms, the camera and the presets are assigned, so that
    // it finds the complete chain.
    cam->Setup();
    auto* hudGo = CreateGameObject("Hud", go->transform());
    auto* hud = hudGo->AddComponent<CarStateUI>();
    hud->CurrentSpeedText = CreateGameObject("Speed", hudGo->transform())->AddComponent<engine::Text>();
    hud->CurrentGearText = CreateGameObject("Gear", hudGo->transform())->AddComponent<engine::Text>();
    hud->DriftPointMultiplierText = CreateGameObject("Mult", hudGo->transform())->AddComponent<engine::Text>();
    hud->DriftDurationText = CreateGameObject("Points", hudGo->transform())->AddComponent<engine::Text>();
    hud->DriftFailText = CreateGameObject("Fail", hudGo->transform());
    hud->DriftRecordText = CreateGameObject("Record", hudGo->transform());
    hud->UpdateSpeedTime = 0;
    rig->carStateUI = hud;
    // Collecting comes last, when the input, camera and HUD children exist under the rig; a part
    // added after this line would not be among those collected here.
    rig->CollectParts();
    return go;
}

inline GameObject* BuildMobileTestRig(Transform* parent) {
    auto* go = BuildTestRig(parent);
    // The tag is the one difference from the desktop rig, and it is what a test reads to tell
    // which builder ran.
    go->tag = "CarControllerMobile";
    return go;
}

class RigTest : public VehicleTest {
protected:
    // The base set-up goes first because it resets the process-wide state; the builders are
    // registered at the end, on top of the fresh settings.
    void SetUp() override {
        VehicleTest::SetUp();
        PlayerPrefs::ResetForTests();
        PlayerPrefs::DeleteAll();
        InputReader::ResetForTests();
        EventManager::ResetForTests();
        Input::ResetForTests();
        B::GetResourcesSettings().PlayerControllerPrefab = &BuildTestRig;
        B::GetResourcesSettings().PlayerControllerPrefab_ForMobile = &BuildMobileTestRig;
    }
    // The rig's own global state is cleared before the base class resets the settings and the
    // runtime, the reverse of the set-up order.
    void TearDown() override {
        Input::ResetForTests();
        InputReader::ResetForTests();
        EventManager::ResetForTests();
        VehicleTest::TearDown();
    }
    // Returns the existing rig or makes one, then copies out its parts. If no rig could be made,
    // every pointer stays null, so callers assert on the fields before using them.
    static PlayerRig MakePlayerRig() {
        PlayerRig r;
        r.rig = PlayerController::GetOrCreatePlayerController();
        if (!r.rig) return r;
        r.input = r.rig->CarControllerInput.get();
        r.camera = r.rig->cameraController.get();
        r.hud = r.rig->carStateUI.get();
        r.virtualCamera = r.camera ? r.camera->CarVirtualCamera.get() : nullptr;
        return r;
    }
    // A reference into the shared reader, so assigning to a field stands in for a key or pedal
    // held until the test changes it again.
    static InputReader::CarInput& Pedals() { return InputReader::Shared()->carInput; }
};

}  // namespace rig_test
