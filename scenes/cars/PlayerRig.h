#pragma once
// The player rig templates (desktop and mobile) and the drive panel's mobile
// controls: the content an editor would hold for the driving rig.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenekit {

// Desktop rig: camera chain with its presets, the driving input and the HUD.
engine::GameObject* BuildPlayerRig(engine::Transform* parent);
// The same rig tagged as the mobile one.
engine::GameObject* BuildMobilePlayerRig(engine::Transform* parent);
// Points the vehicle settings at both templates.
void RegisterPlayerRigTemplates();
// The on-screen controls under the drive panel (host tagged "DrivePanelMobileUI").
engine::GameObject* BuildMobileControls(engine::Transform* drivePanel);

}  // namespace scenekit
