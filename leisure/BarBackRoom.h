#pragma once
// The bar's back room: a dancer watched from a fixed camera and a timing
// game, where a tap while the sweeping marker lies in the target zone moves
// the dance a step on and narrows the next target, and a miss moves it back.
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

namespace engine {
class RectTransform;
}

class MiniGame1 : public engine::MonoBehaviour {
public:
    static constexpr int kMaxCombo = 4;
    static constexpr float kTargetFull = 100.0f;  // canvas units, the target at step 0

    engine::Ref<engine::RectTransform> area, myLine, targetLine;
    bool inverse = false;
    float lineSpeed = 600.0f;  // canvas units per second
    float targetStartSize = 100.0f;
    float areaWidth = 900.0f;  // canvas units, read from `area` when it is set
    float mySize = 12.0f;
    float myPos = 0;
    bool inTarget = false;
    engine::Vector2 limit;   // the marker's turning points, left and right
    engine::Vector2 target;  // the target's edges, left and right
    float targetWidth = kTargetFull;
    int combo = 0;
    engine::Action<bool> MiniGameState;

    void Update() override;
    void SetCombo(int step);
    // The marker's move over dt, with its turns.
    void Sweep(float dt);
    // The player's tap: raises MiniGameState with the hit or miss and sets a new target.
    void Tap();

private:
    void SizeTarget();
    void UpdateGame();
    void Show();
};

class BarBackRoom : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Talk;
    int maxCombo = 4;
    int combo = 0;
    bool isComboGame = false;
    bool visiting = false;  // from the interaction to the end of the closing sequence
    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::Transform> woman;  // the dancer
    int womanCombo = 0;                    // the dancer's "combo"
    bool screenClosed = true;              // the fade's "Close"
    engine::Ref<engine::GameObject> screen;  // the fade over the scene
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<MiniGame1> miniGame;
    std::vector<engine::Ref<engine::Transform>> dancePos;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable && !visiting; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateDance();
    void StartComboGame();
    void OnMiniGame(bool hit);
    engine::Coroutine Opening();
    engine::Coroutine NextAttempt();
    engine::Coroutine Closing();
    engine::Coroutine MoveDancer(engine::Vector3 to, engine::Quaternion turn);
    engine::CoroutineHandle dance_;
};
