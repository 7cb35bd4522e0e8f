#pragma once
// The yard's daily trash: pieces dropped at random trash points from the
// second day on, the dirt marks that say how bad it is, the experience of a
// clean office, and the larger piles cleared where they lie.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"

class TrashManager : public engine::MonoBehaviour {
public:
    static constexpr int kSoDirtyCount = 3;  // pieces from which the worse text shows

    // Builds one piece under `parent` and returns its root (carrying a TrashObj).
    using TrashTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;

    engine::Ref<engine::Text> clearText;
    engine::Ref<engine::Image> trashPanel, trashPanelDrive;
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<TrashTemplate> trash;
    engine::Vector2 minMax{2, 5};  // daily count from x (included) to y (excluded)
    engine::Ref<engine::Transform> trashParents;
    std::string dirty = "Office is filthy";
    std::string soDirty = "Office is so dirty";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void DailyUpdate();
    void UpdateLanguage(std::string dirtyText, std::string soDirtyText);
    void UpdateText();
    void TrashControl();
    void CleanOffice();
    // The pieces lying in the yard (every child of trashParents).
    int LyingCount() const;
    // Trash pieces in the scene, carried ones included, those on their way out not.
    static int PieceCount();
};

class BigTrash : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Collect_Trash;
    engine::AudioClipPtr clip;  // optional
    // Optional: detached and switched on where the pile was (the town's dust puff).
    engine::Ref<engine::GameObject> particleSystem;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};
