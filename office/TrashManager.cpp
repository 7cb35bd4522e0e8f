/*
 * Scatters the daily trash, keeps the dirt marks in step with it and grants experience for
 * clearing it. DailyUpdate builds pieces under trashParents, and the ControlTrash event brings
 * later changes back to TrashControl. Two counts serve different ends: the marks follow the pieces
 * lying under the parent, the reward waits for every piece in the scene. BigTrash piles stand
 * apart and reward their own clearing.
 */
#include "office/TrashManager.h"

#include "base/hub/HubCommands.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Haptics.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "ui/inventory/Trash.h"
#include "ui/panels/UI_Manager.h"

namespace {

void PlayAt(engine::GameObject* go, const engine::AudioClipPtr& clip) {
    if (!clip || !go) return;
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!source) source = go->AddComponent<engine::AudioSource>();
    source->PlayOneShot(clip);
}

}  // namespace

void TrashManager::Start() {
    if (EventManager::UIEvents.UIManager.IsSet())
        if (UI_Manager* ui = EventManager::UIEvents.UIManager()) {
            trashPanel = ui->miniPanels.officeDirty;
            trashPanelDrive = ui->miniPanels.officeDirtyDrive;
            clearText = ui->miniPanels.clearText;
        }
    // Comes after the panel lookup because UpdateLanguage ends in UpdateText, which needs the
    // panels to show anything.
    UpdateLanguage(engine::Localization::Get("office_dirty"), engine::Localization::Get("office_so_dirty"));
}

void TrashManager::OnEnable() { EventManager::ControlTrash.Add(this, &TrashManager::TrashControl); }

void TrashManager::OnDisable() { EventManager::ControlTrash.Remove(this, &TrashManager::TrashControl); }

void TrashManager::DailyUpdate() {
    // The upper bound is left out, so the default 2 and 5 give 2 to 4 pieces.
    const int count = engine::Random::Range((int)minMax.x, (int)minMax.y);
    // Without points or templates nothing can be placed, whatever the bounds say.
    if (!points.empty() && !trash.empty())
        for (int i = 0; i < count; ++i) {
            engine::Transform* point = points[(size_t)engine::Random::Range(0, (int)points.size())].get();
            const engine::Vector3 euler((float)engine::Random::Range(0, 180), (float)engine::Random::Range(0, 180),
                                        (float)engine::Random::Range(0, 180));
            const TrashTemplate& make = trash[(size_t)engine::Random::Range(0, (int)trash.size())];
            // An empty point or template uses up its turn, so fewer pieces than count may appear.
            // Points are drawn independently and can repeat.
            if (!point || !make) continue;
            engine::GameObject* piece = make(trashParents.get());
            if (!piece) continue;
            piece->transform()->SetPositionAndRotation(point->position(), engine::Quaternion::Euler(euler));
        }
    UpdateText();
}

void TrashManager::UpdateLanguage(std::string dirtyText, std::string soDirtyText) {
    dirty = std::move(dirtyText);
    soDirty = std::move(soDirtyText);
    UpdateText();
}

// Skips children already marked for destruction, which can still hang under the parent after
// Destroy is called.
int TrashManager::LyingCount() const {
    if (!trashParents) return 0;
    int n = 0;
    for (int i = 0; i < trashParents->childCount(); ++i)
        if (engine::Transform* c = trashParents->GetChild(i); c && !c->gameObject()->IsDestroying()) ++n;
    return n;
}

// Searches the whole scene, inactive objects included, so a piece that has left trashParents still
// holds back the clean-office reward.
int TrashManager::PieceCount() {
    int n = 0;
    for (TrashObj* piece : engine::FindObjectsOfType<TrashObj>(true))
        if (!piece->gameObject()->IsDestroying()) ++n;
    return n;
}

// No pieces hide both marks, 1 or 2 show the dirty text, and 3 or more the soDirty text. Without
// trashPanel nothing is updated.
void TrashManager::UpdateText() {
    const int count = LyingCount();
    if (!trashPanel) return;
    trashPanel->gameObject()->SetActive(count > 0);
    if (trashPanelDrive) trashPanelDrive->gameObject()->SetActive(count > 0);
    if (count > 0 && clearText) clearText->text = count < kSoDirtyCount ? dirty : soDirty;
}

void TrashManager::TrashControl() {
    // The piece that has just landed is already on its way out and not counted.
    if (PieceCount() == 0 && EventManager::SkillEvents.AddExp.IsSet())
        EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::clearAllOffice);
    UpdateText();
}

// Removes every piece in the scene without granting experience here. The marks can be updated at
// once because LyingCount leaves out pieces being destroyed.
void TrashManager::CleanOffice() {
    for (TrashObj* piece : engine::FindObjectsOfType<TrashObj>(true)) engine::Destroy(piece->gameObject());
    UpdateText();
}

void BigTrash::OnInteract() {
    if (!isInteractable) return;
    isInteractable = false;  // one clearing, even if asked twice before it is gone
    PlayAt(gameObject(), clip);
    if (particleSystem) {
        // Detached first, keeping its world pose, because a child would be destroyed together with
        // the pile.
        particleSystem->transform()->SetParent(nullptr, true);
        particleSystem->SetActive(true);
    }
    if (EventManager::SkillEvents.AddExp.IsSet())
        EventManager::SkillEvents.AddExp.Invoke(ExpData::ExpType::clearOneDirty);
    if (EventManager::InteractTutorialItem.IsSet()) EventManager::InteractTutorialItem.Invoke(hub::TutorialID::CollectTrash);
    engine::Haptics::Play(engine::HapticType::Medium);
    engine::Destroy(gameObject());
}
