#pragma once
// The repair lifts: a paid repair raises the car, a worker takes the damage
// off at the skill's and the car level's speed, and the car is lowered and
// let go when it is whole. A started repair is also kept on the wall clock,
// so a game loaded after its end finds the car repaired.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/hub/IRepairBays.h"
#include "base/save/DateTime.h"
#include "engine/tween/Tween.h"
#include "services/CarAreaBase.h"
#include "ui/localization/LanguageSenteces.h"

class Skill;
struct GameManagerSave;

class RepairArea : public CarAreaBase {
public:
    RepairArea() { areaID = AreaID::Repair; }

    bool isRepair = false;
    std::uint8_t RepairAreaIndex = 0;  // 0 first lift (save fields without suffix), else the "2" fields
    engine::Ref<engine::Transform> liftParent;
    engine::Ref<engine::Transform> workPos, idlePos;
    engine::Ref<WorkAnimator> anim;  // the worker's "Work"
    float repairSpeed = 0.1f;        // damage per second before the level factor
    float repairTierSpeed = 1.0f;    // factor of the car's level
    std::shared_ptr<Skill> speedSkill, priceSkill;
    float liftUpY = -0.3f;   // m, local height of the raised platform
    float liftDownY = -3.0f; // m, local height of the lowered platform
    float startDamage = 0;
    float repairRatio = 0;       // 0..1 since the last start
    float currentPartRatio = 0;  // progress of the part slot being repaired
    int currentPartID = 1;       // 1-based
    engine::Ref<engine::AudioSource> startSound, workSound;
    engine::Ref<engine::GameObject> sparkEffect;
    float onePartRatio = 1;
    bool _pauseRepair = false;
    static constexpr const char* REPAIR_PAUSE_KEY = "repair_continue_tomorrow";
    engine::Sequence liftSequence;

    float RepairTime() const { return repairTime_; }  // s still needed at the current speed
    void SetRepairTime(float s) { repairTime_ = s; }

    // A repair longer than this (s) has no sound end date to keep.
    static constexpr double kMaxRepairSeconds = 365.0 * 86400.0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void NewFakeCar(engine::GameObject* decoy, float lifetime) override;
    void DestroyFakeCar() override;
    void StartArea() override;
    bool CheckCarForStartArea() override;
    void PauseAndResumeAreaState(bool pause) override;

    void StartRepair();
    float GetPrice() const;
    void DoneRepair();
    void DoneRepairWithHVCoin();
    void LiftStart();
    void LiftEnd();
    void LiftEndWithHVCoin();
    void OnPauseRepair();
    void NotifyRepairMissionEvent();
    void ScheduleRepairCompletion();
    void ClearRepairProgress();
    void SaveRepairProgressOnPause();
    void OnDayCycleCompleted(float clock);

    // The price rule: (mv × 0.5 − mv ÷ 100) ÷ 100 × damage × percent, less the
    // skill discount once it is learned.
    static float Price(float marketValue, float damage, float decreasePercent, bool discount, float discountPercent);
    // The level's repair speed factor from the economy data.
    static float TierSpeed(int level);

private:
    struct SaveSlot {
        DateTime* endTime;
        std::string* specialID;
        bool* inProgress;
        float* damage;
    };
    // This lift's four fields of the current save, or none without a record.
    std::shared_ptr<GameManagerSave> Save() const;
    SaveSlot Slot(GameManagerSave& s) const;
    void WriteGameManagerFile() const;
    void WorkOn(bool on);
    void Detach(ICar* car);
    void MoveWorker(const engine::Ref<engine::Transform>& to, float duration, engine::Sequence* seq, float at);
    // The lift's own reminder id, so that one lift does not replace the other's.
    int NotificationId() const;
    float repairTime_ = 0;
};

// The two lifts of the office, known to the rest of the game through the hub.
class RepairMainArea : public engine::MonoBehaviour, public IRepairBays {
public:
    std::vector<engine::Ref<RepairArea>> repairAreas;

    void OnEnable() override;
    void OnDisable() override;
    void AddCarToRepairArea(ICar* car, int liftIndex) override;
    std::vector<bool> GetEmptyRepairArea() const override { return GetEmptyAreas(); }
    std::vector<bool> GetEmptyAreas() const;
};

// The shop's door: it only answers with a sentence.
class RepairDoor : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Enter;
    LanguageSenteces::Senteces senteces = LanguageSenteces::Senteces::next_update_coming;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};
