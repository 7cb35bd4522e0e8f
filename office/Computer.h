#pragma once
// The office computer: using it switches to its own camera, a stack of screen
// pages and the computer input mode; escape walks back to the start page and
// then leaves. One page buys the next yard level and the next tow level.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "ui/input/EscapeTargets.h"
#include "ui/interaction/IInteractable.h"

class Office;
class PanelOpener;
namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class Computer : public engine::MonoBehaviour, public IInteractable, public IComputerEscape {
public:
    bool isInteractable = true;
    engine::Ref<engine::GameObject> cam;
    engine::Ref<PanelOpener> opener;  // page 0 is the start page
    engine::Ref<engine::GameObject> closePanel;
    engine::Ref<engine::Button> closeButton;
    bool isWorking = false;

    void OnEnable() override;
    void OnDisable() override;

    InteractID Interact_ID() const override { return InteractID::Computer; }
    bool IsInteractable() const override { return isInteractable && !isWorking; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void ExitComputer();
    void DirectCloseItem() { ExitComputer(); }
    bool IsWorking() const override { return isWorking; }
    void ClickEscape() override;
    void InvokeTutorialPanel();
};

// One row button of the upgrade page: the button, its price text and the
// canvas group whose alpha marks bought, next and later levels.
struct UpgradeRowButton {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::CanvasGroup> group;
};

class OfficePanel : public engine::MonoBehaviour {
public:
    static constexpr float kNextScale = 1.1f;
    static constexpr float kLaterAlpha = 0.6f;

    engine::Ref<Office> office;
    std::string tickText = "\xE2\x9C\x93";  // shown instead of the price of a level owned
    std::vector<UpgradeRowButton> officeUpgradeButtons;
    std::vector<UpgradeRowButton> securityUpgradeButtons;  // shown, not sold
    std::vector<UpgradeRowButton> towUpgradeButtons;

    void OnEnable() override;
    void UpgradeOffice(int id);
    void UpgradeTow(int id);
    void UpdateOfficePanel();
    void UpdateTowPanel();
    void UpdateSecurityPanel() {}
    void UpgradeSecurity(int) {}

private:
    void UpdateRows(std::vector<UpgradeRowButton>& rows, const std::vector<float>& prices, int current);
};
