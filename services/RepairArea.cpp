/*
 * Runs a repair lift from the customer's car to its release, and keeps a started repair in the
 * save so that it can be picked up or finished later. StartRepair measures the damage and hands
 * over to LiftStart; the timed callback there sets isWorking, which lets Update remove damage each
 * frame until DoneRepair and LiftEnd let the car go. The flags isRepair, isWorking and
 * _pauseRepair gate these steps, and currentCar has to stay set until the car is released. One
 * liftSequence carries the timed steps of a repair, so each new phase kills the one before it.
 * OnDayCycleCompleted matches the saved slot with an owned car and finishes, resumes or holds the
 * repair.
 */
#include "services/RepairArea.h"

#include <cmath>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarStates.h"
#include "core/economy/EconomyData.h"
#include "model/save/GameManagerSave.h"
#include "model/office/IOfficeYard.h"
#include "model/progression/TutorialManager.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/time/TimerCore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Localization.h"
#include "online/MobileNotificationManager.h"
#include "model/progression/Skill.h"

using ID = ICar::CarStateID;

namespace {

// The stored end time is both written and compared with this clock. Until TimerCore is
// initialized, the system's UTC time stands in for it.
DateTime WallClockNow() {
    if (TimerCore* t = TimerCore::Instance(); t && t->isInitialized) return t->now;
    return DateTime::UtcNow();
}

void SetKinematic(ICar* car, bool on) {
    if (car)
        if (auto* rb = car->Rigidbody()) rb->SetIsKinematic(on);
}

// A car let go of the lift must stand on its wheels again: a car that had
// settled before the lift took it has them switched off, and a free body
// without them sinks into the floor and never grips.
void Release(ICar* car) {
    if (!car) return;
    if (auto* s = car->CarSettings())
        s->SetKinematicWithDelay(false, 0);
    else
        SetKinematic(car, false);
}

}  // namespace

// --- rules ---

float RepairArea::Price(float mv, float damage, float percent, bool discount, float discountPercent) {
    // With a market value of 10000, damage 20 and percent 1 this gives (5000 - 100) / 100 * 20 =
    // 980. A learned discount of 10 percent brings it to 882.
    float price = (mv * 0.5f - mv / 100.0f) / 100.0f * damage * percent;
    if (discount) price -= price * discountPercent / 100.0f;
    return price;
}

// Without economy data the factor is 1, so the repair still advances. A level that has no case of
// its own gets the very low speed.
float RepairArea::TierSpeed(int level) {
    auto e = EconomyData::Instance();
    if (!e) return 1.0f;
    switch (static_cast<CarData::CarLevel>(level)) {
        case CarData::CarLevel::High: return e->highRepairSpeed;
        case CarData::CarLevel::Mid: return e->midRepairSpeed;
        case CarData::CarLevel::Low: return e->lowRepairSpeed;
        case CarData::CarLevel::Ultra: return e->ultraRepairSpeed;
        case CarData::CarLevel::AuctionUltra: return e->auctionUltraRepairSpeed;
        default: return e->veryLowRepairSpeed;
    }
}

// The price follows the car's present damage, so it has to be read before a repair starts lowering
// it. A missing car record or missing economy data gives 0.
float RepairArea::GetPrice() const {
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    auto e = EconomyData::Instance();
    if (!data || !e) return 0;
    return Price(data->marketValue, data->damageValue, e->damageBuyPriceDecreasePercent,
                 priceSkill && !priceSkill->isLock, e->repairDiscountSkillPercent);
}

// --- lifecycle ---

void RepairArea::OnEnable() {
    EventManager::TimeEvents.OnDayCycleCompleted.Add(this, &RepairArea::OnDayCycleCompleted);
}

// The damage reached so far goes into the save before the lift goes away, and the sequence is
// killed so that its delayed callbacks do not run on a disabled lift.
void RepairArea::OnDisable() {
    EventManager::TimeEvents.OnDayCycleCompleted.Remove(this, &RepairArea::OnDayCycleCompleted);
    SaveRepairProgressOnPause();
    if (liftSequence.IsActive()) liftSequence.Kill();
}

void RepairArea::OnApplicationPause(bool paused) {
    if (paused) SaveRepairProgressOnPause();
}

// --- the service ---

bool RepairArea::CheckCarForStartArea() {
    if (IsTutorial()) {
        TutorialManager* t = EventManager::TutorialManager();
        if (!t || !t->enteredOffice || isRepair) return false;
        t->isRepaired = true;
    }
    // A busy lift only reopens its panel. Returning false keeps the area from being started a
    // second time over the running repair.
    if (isRepair) {
        OpenPanel(hub::PanelID::RepairPanel, PanelData(this));
        return false;
    }
    ICar* car = TriggerCar();
    if (car && car->CarContainer() && car->CarContainer()->carDamageSystem.Repairable()) return true;
    ShowNotUsable();
    return false;
}

// currentCar must be set before the panel opens, because RepairPanel::Init reads the car from the
// lift it is given.
void RepairArea::StartArea() {
    CarAreaBase::StartArea();
    currentCar = TriggerCar();
    PlaceAtCarParent(currentCar.get());
    OpenPanel(hub::PanelID::RepairPanel, PanelData(this));
}

// Called for a paid start, for a resume after a pause and for a stored repair that goes on. Each
// call measures the damage afresh, so repairRatio counts from 0 again and the part counter returns
// to 1.
void RepairArea::StartRepair() {
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    if (!data) return;
    if (auto* t = car->GetTransform(); t && liftParent) t->SetPosition(liftParent->position());
    startDamage = data->damageValue;
    car->SetState(ID::Repair);
    auto e = EconomyData::Instance();
    const bool fast = speedSkill && !speedSkill->isLock;
    // Without economy data the speed already held in repairSpeed stays in use.
    repairSpeed = e ? (fast ? e->repairHighSpeedSkillPercent : e->repairLowSpeedSkillPercent) : repairSpeed;
    repairTierSpeed = TierSpeed(static_cast<int>(data->level));
    currentPartID = 1;
    isRepair = true;
    // Each damaged part gets an equal share of the progress: four parts give 0.25 each. An empty
    // list counts as one part, which avoids a division by zero.
    onePartRatio = data->damagedParts.empty() ? 1.0f : 1.0f / float(data->damagedParts.size());
    const float product = repairSpeed * repairTierSpeed;
    // Damage 30 at speed 0.1 and level factor 1 takes about 300 seconds. The negated comparisons
    // below also catch NaN, which a plain "<= 0" would let through.
    const double seconds = product > 0 ? double(startDamage) / double(product) : INFINITY;
    if (!(product > 0) || !std::isfinite(seconds) || seconds > kMaxRepairSeconds || !(startDamage > 0)) {
        // No finite repair time to wait for (or nothing to repair): the car is done now.
        engine::Debug::LogWarning("RepairArea: repair speed " + std::to_string(product) + " for damage " +
                                  std::to_string(startDamage) + " gives no repair time; finishing at once");
        // isRepair is already true here, which DoneRepair needs for its tutorial step. It is false
        // again on return, so a ScheduleRepairCompletion call that follows writes nothing.
        repairTime_ = 0;
        DoneRepair();
        return;
    }
    repairTime_ = float(seconds);
    LiftStart();
}

// Damage comes off only while a repair is on, the worker has started and no pause holds it. The
// ratios are taken from the damage before this frame's share is removed.
void RepairArea::Update() {
    CarAreaBase::Update();
    if (_pauseRepair || !isRepair || !isWorking) return;
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    if (!data || !car->CarContainer()) return;
    // Held until a start has measured the damage (a load at night waits for the morning).
    if (!(startDamage > 0)) return;
    // If 40 damage was measured at the start and 28 is left, repairRatio is 0.3.
    const float damage = data->damageValue;
    repairRatio = 1.0f - damage / startDamage;
    const float product = repairSpeed * repairTierSpeed;
    repairTime_ = product > 0 ? damage / product : 0;
    currentPartRatio = repairRatio / (onePartRatio * float(currentPartID));
    // With four parts, part 2 ends at 0.5, so a ratio of 0.51 moves the counter to part 3. The
    // counter rises by one step a frame at most.
    if (repairRatio > onePartRatio * float(currentPartID)) ++currentPartID;
    // Scaling by deltaTime makes the speed a rate per second, whatever the frame rate.
    if (car->CarContainer()->carDamageSystem.Repair(product * engine::Time::deltaTime)) DoneRepair();
}

// Ends a running repair with the full lowering sequence. The tutorial step tests isRepair and so
// must come before the flag is cleared.
void RepairArea::DoneRepair() {
    UpdateAchievement();
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && isRepair) t->TryAdvance(TutorialManager::Advance::Repaired);
    // Cleared first so that Update takes off no more damage while the lift goes down.
    isWorking = false;
    if (ICar* car = currentCar.get(); car && car->CarContainer()) car->CarContainer()->carDamageSystem.OnRepair();
    isRepair = false;
    repairTime_ = 0;
    repairRatio = 0;
    LiftEnd();
}

// Ends the repair without the lowering sequence: the car is let go within this call. It leaves the
// saved slot alone, so a caller that finishes a stored repair has to clear the slot itself.
void RepairArea::DoneRepairWithHVCoin() {
    // Paid with coins the repair is done at once, whether or not it was running.
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && currentCar) t->TryAdvance(TutorialManager::Advance::Repaired);
    isWorking = false;
    if (ICar* car = currentCar.get(); car && car->CarContainer()) car->CarContainer()->carDamageSystem.OnRepair();
    isRepair = false;
    repairTime_ = 0;
    repairRatio = 0;
    // The event takes the car's level from currentCar, which the next call sets to null. In the
    // other order it would report no level.
    NotifyRepairMissionEvent();
    LiftEndWithHVCoin();
}

void RepairArea::WorkOn(bool on) {
    if (anim) anim->SetWork(on);
    if (sparkEffect) sparkEffect->SetActive(on);
    if (on)
        PlayIfStopped(workSound);
    else
        StopIfPlaying(workSound);
}

// The car leaves the platform's hierarchy before its body is freed, so the platform no longer
// carries it along.
void RepairArea::Detach(ICar* car) {
    if (!car) return;
    if (auto* t = car->GetTransform()) t->SetParent(nullptr);
    Release(car);
}

void RepairArea::MoveWorker(const engine::Ref<engine::Transform>& to, float duration, engine::Sequence* seq,
                            float at) {
    engine::GameObject* worker = anim ? anim->gameObject() : nullptr;
    if (!worker || !to) return;
    engine::Transform* w = worker->transform();
    // With no sequence or no duration the worker jumps to the spot at once. Otherwise move and
    // turn are inserted at the same time, and the target pose is the one read now, not when the
    // tween begins.
    if (!seq || duration <= 0) {
        w->SetPositionAndRotation(to->position(), to->rotation());
        return;
    }
    seq->Insert(at, engine::Tweens::Move(w, to->position(), duration));
    seq->Insert(at, engine::Tweens::Rotate(w, to->rotation(), duration));
}

// Timeline in seconds: the platform moves from 1 to 6, the worker walks over from 11 to 11.5, and
// then the work begins. Until that last callback a fresh repair has isRepair set but not
// isWorking, so no damage comes off.
void RepairArea::LiftStart() {
    if (liftSequence.IsActive()) liftSequence.Kill();
    ICar* car = currentCar.get();
    if (car && liftParent)
        if (auto* t = car->GetTransform()) t->SetParent(liftParent.get());
    // The parented car has to follow the platform; a body still driven by physics would fall or
    // push against it.
    SetKinematic(car, true);
    liftSequence = engine::Tweens::CreateSequence();
    liftSequence.SetTarget(gameObject());
    if (liftParent) liftSequence.Insert(1.0f, engine::Tweens::LocalMoveY(liftParent.get(), liftUpY, 5.0f));
    MoveWorker(workPos, 0.5f, &liftSequence, 11.0f);
    // The callback runs seconds later, so it holds a reference it can test instead of a bare this.
    engine::Ref<RepairArea> self(this);
    liftSequence.InsertCallback(11.5f, [self] {
        if (!self) return;
        self->WorkOn(true);
        self->isWorking = true;
        self->_pauseRepair = false;
    });
}

// Timeline in seconds: the worker steps back from 0 to 0.5, the platform goes down from 0.5 to
// 5.5, and the car is let go at 8.5. The saved slot is cleared and the mission event sent right
// away, while currentCar is still set.
void RepairArea::LiftEnd() {
    if (liftSequence.IsActive()) liftSequence.Kill();
    liftSequence = engine::Tweens::CreateSequence();
    liftSequence.SetTarget(gameObject());
    MoveWorker(idlePos, 0.5f, &liftSequence, 0.0f);
    WorkOn(false);
    engine::Ref<RepairArea> self(this);
    liftSequence.InsertCallback(0.5f, [self] {
        if (self && self->startSound) self->startSound->Play();
    });
    if (liftParent) liftSequence.Insert(0.5f, engine::Tweens::LocalMoveY(liftParent.get(), liftDownY, 5.0f));
    // The car is released only after the platform has come to rest. currentCar is cleared last
    // because the steps before it use the car.
    liftSequence.InsertCallback(8.5f, [self] {
        if (!self) return;
        ICar* car = self->currentCar.get();
        self->Detach(car);
        if (car) {
            CarServiceEnd::FinishRepair(car);
            car->SetState(ID::Exit);
        }
        self->currentCar = nullptr;
    });
    ClearRepairProgress();
    NotifyRepairMissionEvent();
}

// The immediate counterpart of LiftEnd: the same release steps in the same order, with no platform
// movement and no delay.
void RepairArea::LiftEndWithHVCoin() {
    if (startSound) startSound->Play();
    ICar* car = currentCar.get();
    Detach(car);
    if (car) {
        CarServiceEnd::FinishRepair(car);
        car->SetState(ID::Exit);
    }
    currentCar = nullptr;
}

// Lowers the platform for the night but keeps the car attached, with isRepair and isWorking still
// true. PauseAndResumeAreaState needs both flags to start the work again.
void RepairArea::OnPauseRepair() {
    if (liftSequence.IsActive()) liftSequence.Kill();
    if (ICar* car = currentCar.get())
        if (auto* sm = car->CarStateMachine(); !sm || sm->CurrentStateID() != ID::Repair) car->SetState(ID::Repair);
    WorkOn(false);
    liftSequence = engine::Tweens::CreateSequence();
    liftSequence.SetTarget(gameObject());
    engine::Ref<RepairArea> self(this);
    liftSequence.InsertCallback(0.5f, [self] {
        if (self && self->startSound) self->startSound->Play();
    });
    if (liftParent) liftSequence.Insert(0.5f, engine::Tweens::LocalMoveY(liftParent.get(), liftDownY, 5.0f));
    liftSequence.InsertCallback(5.5f, [self] {
        if (!self) return;
        self->_pauseRepair = true;
        if (EventManager::NewNotification.IsSet())
            EventManager::NewNotification(engine::Localization::Get(REPAIR_PAUSE_KEY), 5.0f);
    });
}

// The flag is set even on an idle lift, but the lift moves only for a repair whose work has begun.
// Resuming goes through StartRepair, so the remaining damage becomes the new starting point.
void RepairArea::PauseAndResumeAreaState(bool pause) {
    _pauseRepair = pause;
    if (!isRepair || !isWorking) return;
    if (pause)
        OnPauseRepair();
    else
        StartRepair();
}

void RepairArea::NotifyRepairMissionEvent() {
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent(MissionEventType::CarRepaired,
                                                           data ? data->level : hub::CarLevel::None);
}

// Dresses the lift for a decoy car. Nothing here touches isRepair or currentCar, so Update removes
// no damage for it.
void RepairArea::NewFakeCar(engine::GameObject* decoy, float lifetime) {
    if (carTrigger && carTrigger->isTrigger) return;
    CarAreaBase::NewFakeCar(decoy, lifetime);
    MoveWorker(workPos, 0, nullptr, 0);
    if (decoy && liftParent) decoy->transform()->SetParent(liftParent.get());
    if (liftParent) engine::Tweens::LocalMoveY(liftParent.get(), liftDownY, 5.0f);
    WorkOn(true);
}

// Returns early when there is no decoy, so the worker and effects of a real repair are not
// switched off by a stray call.
void RepairArea::DestroyFakeCar() {
    if (!fakeCar) return;
    MoveWorker(idlePos, 0, nullptr, 0);
    if (liftParent) engine::Tweens::LocalMoveY(liftParent.get(), liftDownY, 5.0f);
    WorkOn(false);
    CarAreaBase::DestroyFakeCar();
}

// --- the wall clock ---

std::shared_ptr<GameManagerSave> RepairArea::Save() const {
    auto data = GameDataHandler::gameData;
    return data ? data->gameManagerSave : nullptr;
}

// The slot holds raw pointers into the save record. Callers keep the shared_ptr from Save alive
// for as long as they use the slot.
RepairArea::SaveSlot RepairArea::Slot(GameManagerSave& s) const {
    if (RepairAreaIndex == 0)
        return {&s.RepairCarEndTime, &s.RepairCarSpecialID, &s.RepairCarIsInProgress, &s.RepairCarDamageValue};
    return {&s.RepairCarEndTime2, &s.RepairCarSpecialID2, &s.RepairCarIsInProgress2, &s.RepairCarDamageValue2};
}

void RepairArea::WriteGameManagerFile() const {
    GameSaver::SaveTrade();
}

int RepairArea::NotificationId() const {
    return static_cast<int>(RepairAreaIndex == 0 ? NotificationType::Repair : NotificationType::Repair2);
}

// Must follow StartRepair, which sets isRepair and the repair time used here. A repair of 300
// seconds begun at 12:00:00 is stored with the end 12:05:00, and the reminder gets the same 300
// seconds.
void RepairArea::ScheduleRepairCompletion() {
    // A repair that finished at once has nothing to wait for.
    if (!isRepair) return;
    auto save = Save();
    if (!save) return;
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    // A car without an id (a starter car before its first save) could not be
    // found again after a load.
    if (data && data->specialID.empty()) data->specialID = CarCreator::CreateSpecialID();
    SaveSlot slot = Slot(*save);
    *slot.specialID = data ? data->specialID : std::string();
    *slot.inProgress = true;
    *slot.endTime = WallClockNow().AddSeconds(repairTime_);
    *slot.damage = data ? data->damageValue : 0.0f;
    WriteGameManagerFile();
    if (auto* n = MobileNotificationManager::Instance())
        n->SetNotification(static_cast<NotificationType>(NotificationId()), repairTime_);
}

// Puts the slot back to its empty state, and can be called when it is empty already. The reminder
// is cancelled even without a save record.
void RepairArea::ClearRepairProgress() {
    if (auto save = Save()) {
        SaveSlot slot = Slot(*save);
        *slot.inProgress = false;
        slot.specialID->clear();
        *slot.endTime = DateTime::MinValue();
        *slot.damage = 0;
        WriteGameManagerFile();
    }
    if (auto* n = MobileNotificationManager::Instance())
        n->CancelNotification(static_cast<NotificationType>(NotificationId()));
}

void RepairArea::SaveRepairProgressOnPause() {
    auto save = Save();
    ICar* car = currentCar.get();
    if (!save || !car || !car->GetCarData()) return;
    SaveSlot slot = Slot(*save);
    // Only a slot in progress is refreshed, and only its damage; the end time stays as it was
    // scheduled.
    if (!*slot.inProgress) return;
    *slot.damage = car->GetCarData()->damageValue;
    WriteGameManagerFile();
}

// Picks up the stored repair. It needs the yard's cars to be present, since a car that is not
// found there costs the slot its repair.
void RepairArea::OnDayCycleCompleted(float clock) {
    auto save = Save();
    if (!save) return;
    SaveSlot slot = Slot(*save);
    if (!*slot.inProgress) return;
    const DateTime now = WallClockNow();
    ICar* found = nullptr;
    std::string owned;
    if (IOfficeYard* yard =
            EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr)
        for (ICar* c : yard->GetAllCars()) {
            if (!c || !c->GetCarData()) continue;
            owned += " " + c->GetCarData()->specialID;
            // An empty stored id matches nothing; otherwise a car that has no id yet could be
            // taken for the one under repair.
            if (!slot.specialID->empty() && c->GetCarData()->specialID == *slot.specialID) found = c;
        }
    if (!found) {
        engine::Debug::Log("RepairArea: the car of the stored repair (" + *slot.specialID +
                           ") is no longer owned (owned:" + owned + "); the repair is dropped");
        ClearRepairProgress();
        return;
    }
    currentCar = found;
    PlaceAtCarParent(found);
    // The stored damage replaces the car's own value, so the checks below and a new start both
    // work from the slot.
    found->GetCarData()->damageValue = *slot.damage;
    // The end time counts as reached when it equals the present time. Damage that is zero,
    // negative or NaN leaves nothing to wait for and ends the repair as well.
    if (now >= *slot.endTime || !(*slot.damage > 0)) {
        if (!(*slot.damage > 0))
            engine::Debug::LogWarning("RepairArea: stored repair has no damage left; finishing it at once");
        else
            engine::Debug::Log("RepairArea: the repair of " + *slot.specialID + " finished while the game was closed");
        DoneRepairWithHVCoin();
        ClearRepairProgress();
    } else if (clock < 20.0f) {
        engine::Debug::Log("RepairArea: the repair of " + *slot.specialID + " goes on");
        StartRepair();
    } else {
        // From 20 on the clock the repair is only marked as running. Both flags are needed so that
        // PauseAndResumeAreaState(false) later starts it, and the zero startDamage keeps Update
        // idle until then.
        isWorking = true;
        isRepair = true;
        // The morning's start measures the damage again.
        startDamage = 0;
    }
}

// --- registry and door ---

void RepairMainArea::OnEnable() {
    EventManager::RepairMainArea.Set(this, [this] { return this; });
    EventManager::RepairBays.Set(this, [this] { return this; });
}

void RepairMainArea::OnDisable() {
    EventManager::RepairMainArea.Clear(this);
    EventManager::RepairBays.Clear(this);
}

// Only places the car at the lift's parking spot; it neither sets currentCar nor starts a repair.
// An index outside the list or a lift without a parking spot is ignored.
void RepairMainArea::AddCarToRepairArea(ICar* car, int liftIndex) {
    if (!car || liftIndex < 0 || liftIndex >= int(repairAreas.size())) return;
    RepairArea* lift = repairAreas[size_t(liftIndex)].get();
    if (!lift || !lift->carParent) return;
    if (auto* t = car->GetTransform()) t->SetPositionAndRotation(lift->carParent->position(), lift->carParent->rotation());
}

// The result has one entry per lift in list order, so its positions match the index
// AddCarToRepairArea takes. A null lift counts as occupied.
std::vector<bool> RepairMainArea::GetEmptyAreas() const {
    std::vector<bool> out;
    for (const auto& lift : repairAreas) {
        const bool empty = lift && lift->IsEmpty();
        engine::Debug::Log(std::string("v") + (empty ? "True" : "False"));
        out.push_back(empty);
    }
    return out;
}

// Without a listener for notifications the door does nothing. When the sentence table has no
// instance, the sentence's name serves as the localization key.
void RepairDoor::OnInteract() {
    if (!EventManager::NewNotification.IsSet()) return;
    std::string text = LanguageSenteces::Instance()
                           ? LanguageSenteces::Instance()->GetText(senteces)
                           : engine::Localization::Get(LanguageSenteces::SentenceName(senteces));
    EventManager::NewNotification(text, 2.0f);
}
