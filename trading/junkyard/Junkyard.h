#pragma once
// The junkyard: rusty wrecks and loose scrap spawned each day on free spots,
// wrecks the hammer beats into metal pieces, the pieces the player picks up
// and the man who buys them.
#include <vector>

#include "core/time/ITimeControl.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class Hammer;
class Junkyard;
namespace engine {
class Collider;
}

// A wreck. Every hit knocks off one metal piece at the hit point; after
// totalMetalPart pieces it is done, sinks into the ground and goes.
class RustObject : public engine::MonoBehaviour {
public:
    static constexpr int kMinPieces = 20;        // pieces until done, drawn from kMinPieces..kMaxPieces
    static constexpr int kMaxPieces = 24;
    static constexpr float kSinkDelay = 1.0f;     // s after the last piece before it sinks
    static constexpr float kSinkTime = 5.0f;      // s of sinking
    static constexpr float kSinkDepth = 2.0f;     // m it sinks

    int totalMetalPart = 0;
    int currentMetalPart = 0;
    bool isDone = false;
    engine::Ref<engine::GameObject> doneEffect;  // shown when the wreck is done
    std::vector<engine::Prefab> metalParts;
    // The junkyard that spawned it; the pieces left lying go with its day.
    engine::Ref<Junkyard> junkyard;
    // The pieces it dropped that still lie about.
    std::vector<engine::Ref<engine::GameObject>> pieces;

    void Awake() override;
    void TakeDamage(const engine::Vector3& point);
    void TakeDamageToPart(int id, const engine::Vector3& point);
    void SpawnMetalPart(const engine::Vector3& point);
    void Done();
    void Destroy();
    // Removes the pieces still lying (the wreck is cleared with them).
    void ClearPieces();

private:
    engine::Coroutine Sink();
};

// A collider part of a wreck: a hit on it is a hit on the wreck.
class RustPartObject : public engine::MonoBehaviour {
public:
    engine::Ref<RustObject> rust;
    int id = 0;

    void Damage(const engine::Vector3& point);
};

// A metal piece lying on the ground.
class RustMetalPart : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Collect_Trash;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

// Buys all the carried metal at the economy's scrap price.
class JunkyardMan : public engine::MonoBehaviour, public IInteractable {
public:
    static constexpr const char* kDailyEarning = "DailyEarning";
    bool isInteractable = true;
    InteractID interactID = InteractID::Talk;
    float metalPrice = 0;  // money per piece

    float MetalPrice() const { return metalPrice; }
    void SetMetalPrice(float v) { metalPrice = v; }
    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

class Junkyard : public engine::MonoBehaviour, public ITimeControl {
public:
    // Wrecks per day: a whole number from x (included) to y (excluded).
    engine::Vector2 spawnBreakableRange{2, 5};
    std::vector<engine::Prefab> rustyCarPrefab;
    std::vector<engine::Ref<engine::Transform>> carSP;
    // Loose scrap objects per day, drawn like the wrecks.
    engine::Vector2 metalRange{3, 6};
    std::vector<engine::Prefab> metalPrefabs;
    std::vector<engine::Ref<engine::Transform>> metalSP;
    // Everything spawned by the last day, with the pieces left lying.
    std::vector<engine::Ref<engine::GameObject>> oldAllObject;

    void Start() override;
    void OnDestroy() override;

    std::string Name() const override { return "Junkyard"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return false; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return false; }
    void TimeControl(TimeManagerDayInfo info) override;

    void NewDay();
    void SpawnBreakableCar();
    void SpawnMetal();
    // A random spot without a child object, or none.
    static engine::Transform* GetEmptyPoint(const std::vector<engine::Ref<engine::Transform>>& spots);
    // Keeps an object until the next day clears it.
    void Track(engine::GameObject* go);

    // A hammer hit on the "RustCar" layer: the part under the hit when the
    // collider is one, else the wreck's body; one piece either way.
    static void OnHammerHit(engine::Collider* collider, const engine::Vector3& point);
    void ListenTo(Hammer* hammer);

private:
    // Whole numbers from x to y (excluded); none when the range is empty.
    static int Draw(const engine::Vector2& range);
    void Spawn(int count, const std::vector<engine::Prefab>& prefabs,
               const std::vector<engine::Ref<engine::Transform>>& spots);
    bool registered_ = false;
    engine::Ref<Hammer> hammer_;
};
