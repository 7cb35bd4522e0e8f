#pragma once
// The developer panel (panel 9): test commands bound to its buttons and
// fields, acting through the same hub channels and services the game uses.
// It exists only with the developer setting. A command the scene cannot
// serve yet is listed and disabled with the reason.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

class DevPanel : public BaseUIPanel {
public:
    engine::Ref<engine::InputField> expField, skill, cash, time, hvCoin;
    engine::Ref<engine::Toggle> lockTime, isDrivable;
    engine::Ref<engine::Dropdown> carData, sellCarsDropdown;
    std::vector<engine::Ref<engine::Transform>> teleportPoints;
    std::vector<engine::Ref<engine::GameObject>> sectionPanels;
    engine::Ref<engine::GameObject> player;
    // The skills sit above the user interface: the scene builder hands the
    // panel its experience and skill-point grants.
    std::function<void(float)> grantExp;
    std::function<void(int)> grantSkillPoints;

    // A command the panel lists; `reason` says why it is off (empty: it works).
    struct Command {
        std::string name;
        std::string reason;
    };
    static const std::vector<Command>& Commands();

    DevPanel() { inputType = InputManager::InputType::GameUI; }

    void Awake() override;

    void AddExp();
    void AddSkill();
    void AddHvCoin();
    void AddCash();
    void NextDay();
    void Sleep();
    void SetTime();
    void LockTime() {}
    void SaveGame();
    void Teleport(int index);
    void SpawnEmployee();
    // The ad card's next fill mode: fill, no fill, failed load or show, closed early, double reward.
    void CycleAdFill();
    void OpenSectionPanel(int index);
    void Back() override { Close(); }
    void Close() override;

    // Where a spawned car goes: `distance` metres ahead of the player, turned
    // 270 degrees about the vertical from the player's heading.
    static engine::Vector3 SpawnPosition(const engine::Vector3& playerPos, const engine::Quaternion& playerRot,
                                         float distance);
    static engine::Quaternion SpawnRotation(const engine::Quaternion& playerRot);
    // The distance of the i-th car of "spawn all" (3, 7, 11 ... metres).
    static float SpawnAllDistance(int index) { return 3.0f + 4.0f * static_cast<float>(index); }

    // Field parsing: nothing when the text is not a number (logged).
    static std::optional<int> ParseWhole(const std::string& text, const char* field);
    static std::optional<float> ParseDecimal(const std::string& text, const char* field);
};

// The console overlay kept across scenes; F1 shows and hides it.
class DevConsole : public SingletonBehaviour<DevConsole> {
public:
    engine::Ref<engine::CanvasGroup> devConsole;
    engine::Ref<engine::Text> logText;
    std::vector<std::string> lines;  // the last log lines shown
    static constexpr std::size_t kMaxLines = 18;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Toggle();

private:
    int listener_ = -1;
};
