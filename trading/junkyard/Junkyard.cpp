/*
 * Runs the daily cycle of the wrecks and scrap. A day notice clears what the last one left and
 * spawns new objects as children of free spots. Hammer hits arrive through a static handler and
 * reach a wreck directly or through one of its parts; the wreck counts them, drops pieces, then
 * sinks and hands the remaining pieces to the spawner. oldAllObject is the list that ties this
 * together: what is in it goes at the next day. Hits only arrive after ListenTo has been given a
 * hammer.
 */
#include "trading/junkyard/Junkyard.h"

#include <cmath>

#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVHelper.h"
#include "core/time/TimeManager.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/GameAnalyticsEventManager.h"
#include "ui/inventory/HandTools.h"
#include "ui/inventory/PlayerInventory.h"

namespace {
// Null when no inventory provider is set in the hub, so callers test the result before using it.
PlayerInventory* PlayerBag() {
    return EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
}
}  // namespace

// --- a wreck ---

void RustObject::Awake() {
    // The upper end of the integer Range is excluded; the + 1 lets kMaxPieces itself be drawn,
    // giving 20 to 24.
    totalMetalPart = engine::Random::Range(kMinPieces, kMaxPieces + 1);
}

void RustObject::TakeDamage(const engine::Vector3& point) {
    SpawnMetalPart(point);
}

// The part id is not used: hits on different parts add to the same counter. The isDone test comes
// before the haptic so a finished wreck no longer vibrates.
void RustObject::TakeDamageToPart(int, const engine::Vector3& point) {
    if (isDone) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    SpawnMetalPart(point);
}

void RustObject::SpawnMetalPart(const engine::Vector3& point) {
    if (isDone) return;
    // Counted before a prefab is looked for, so a wreck with no metalParts still finishes after
    // totalMetalPart hits.
    ++currentMetalPart;
    if (!metalParts.empty()) {
        engine::Prefab prefab = metalParts[engine::Random::Range(0, (int)metalParts.size())];
        if (prefab)
            if (engine::GameObject* piece = engine::Instantiate(prefab, point, engine::Quaternion::identity())) {
                // Collected pieces leave empty references behind; they are dropped here so the
                // list doesn't grow with them.
                std::erase_if(pieces, [](const engine::Ref<engine::GameObject>& p) { return !p; });
                pieces.emplace_back(piece);
            }
    }
    // With a total of 22, the 22nd hit still drops its piece and then finishes the wreck.
    if (currentMetalPart >= totalMetalPart) Done();
}

void RustObject::Done() {
    if (isDone) return;
    isDone = true;
    if (doneEffect) doneEffect->SetActive(true);
    StartCoroutine(Sink());
}

engine::Coroutine RustObject::Sink() {
    co_await engine::WaitForSeconds(kSinkDelay);
    engine::Transform* t = transform();
    const engine::Vector3 from = t->position();
    for (float s = 0; s < kSinkTime; s += engine::Time::deltaTime) {
        // Worked out from the fixed start rather than added up per frame: at s = 2.5 the wreck is
        // 2 * (2.5 / 5) = 1 m down.
        t->SetPosition(from - engine::Vector3(0, kSinkDepth * (s / kSinkTime), 0));
        co_await engine::NextFrame();
    }
    // The loop leaves before s / kSinkTime reaches 1, so the full depth is set here.
    t->SetPosition(from - engine::Vector3(0, kSinkDepth, 0));
    Destroy();
}

void RustObject::Destroy() {
    // The pieces it dropped stay for the player until the junkyard's next day.
    if (junkyard)
        for (auto& p : pieces)
            if (p) junkyard->Track(p.get());
    pieces.clear();
    engine::Destroy(gameObject());
}

// For a wreck cleared before it has sunk away; one that has sunk already passed its pieces to
// Track.
void RustObject::ClearPieces() {
    for (auto& p : pieces)
        if (p) engine::Destroy(p.get());
    pieces.clear();
}

void RustPartObject::Damage(const engine::Vector3& point) {
    if (rust) rust->TakeDamageToPart(id, point);
}

// --- a piece and the buyer ---

void RustMetalPart::OnInteract() {
    if (PlayerInventory* inv = PlayerBag()) inv->AddMetal();
    engine::Haptics::Play(engine::HapticType::Light);
    // Destruction waits for the end of the frame, so the flag marks the piece as taken until then.
    isInteractable = false;
    engine::Destroy(gameObject());
}

void JunkyardMan::OnInteract() {
    // Refreshed at each talk; without economy data the previous price stays in use.
    if (auto economy = EconomyData::Instance()) metalPrice = economy->scrapSellUnitPrice;
    if (PlayerInventory* inv = PlayerBag()) {
        // Read before the sale because the takings need the amount brought to it: 12 pieces at 2.5
        // add 30.
        const int count = inv->metalCount;
        inv->SellAllMetal(metalPrice);
        // The scrap money is part of the day's takings.
        if (count > 0 && metalPrice > 0)
            engine::PlayerPrefs::SetFloat(kDailyEarning,
                                          engine::PlayerPrefs::GetFloat(kDailyEarning, 0.0f) + (float)count * metalPrice);
    }
    GameAnalyticsEventManager::OnClickJunkyardNpcInteraction();
    engine::Haptics::Play(engine::HapticType::Medium);
}

// --- the spawner ---

void Junkyard::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
            tm->RegisterOnDay(this);
            // Remembers that registration took place, so OnDestroy unregisters only in that case.
            registered_ = true;
        }
}

void Junkyard::OnDestroy() {
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
    registered_ = false;
    if (hammer_) hammer_->OnHitRust.Remove(this);
}

void Junkyard::TimeControl(TimeManagerDayInfo info) {
    if (info.infoType == TimeManagerDayInfo::InfoType::Day) NewDay();
}

void Junkyard::NewDay() {
    // Destruction lands at the end of the frame: the spots of what stood here
    // stay taken for today's spawning and are refilled the day after.
    for (auto& o : oldAllObject) {
        if (!o) continue;
        // Dropped pieces have no parent and are not in oldAllObject yet, so destroying the wreck
        // alone would leave them lying.
        if (auto* rust = o->GetComponentInChildren<RustObject>()) rust->ClearPieces();
        engine::Destroy(o.get());
    }
    // Has to be emptied before the spawning below, which fills the same list.
    oldAllObject.clear();
    SpawnBreakableCar();
    SpawnMetal();
    engine::Debug::Log("Junkyard: a new day, " + std::to_string(oldAllObject.size()) + " objects spawned");
}

// Both ends are cut to whole numbers: {2, 5} draws 2, 3 or 4, while {3, 3} gives 0.
int Junkyard::Draw(const engine::Vector2& range) {
    const int lo = (int)range.x, hi = (int)range.y;
    return hi > lo ? engine::Random::Range(lo, hi) : 0;
}

void Junkyard::Spawn(int count, const std::vector<engine::Prefab>& prefabs,
                     const std::vector<engine::Ref<engine::Transform>>& spots) {
    for (int i = 0; i < count; ++i) {
        // The new object becomes a child of its spot, so the next turn sees that spot as taken.
        // count is therefore an upper limit: five wrecks on three free spots end at three.
        engine::Transform* spot = GetEmptyPoint(spots);
        if (!spot || prefabs.empty()) return;
        engine::Prefab prefab = prefabs[engine::Random::Range(0, (int)prefabs.size())];
        if (!prefab) continue;
        engine::GameObject* go = engine::Instantiate(prefab, spot->position(), spot->rotation(), spot);
        if (!go) continue;
        // Without this link the wreck could not hand over its pieces when it sinks.
        if (auto* rust = go->GetComponentInChildren<RustObject>()) rust->junkyard = this;
        oldAllObject.emplace_back(go);
    }
}

void Junkyard::SpawnBreakableCar() {
    Spawn(Draw(spawnBreakableRange), rustyCarPrefab, carSP);
}

void Junkyard::SpawnMetal() {
    Spawn(Draw(metalRange), metalPrefabs, metalSP);
}

engine::Transform* Junkyard::GetEmptyPoint(const std::vector<engine::Ref<engine::Transform>>& spots) {
    std::vector<engine::Transform*> free;
    for (const auto& s : spots)
        if (s && s->childCount() == 0) free.push_back(s.get());
    if (free.empty()) return nullptr;
    return free[engine::Random::Range(0, (int)free.size())];
}

void Junkyard::Track(engine::GameObject* go) {
    if (go) oldAllObject.emplace_back(go);
}

void Junkyard::OnHammerHit(engine::Collider* collider, const engine::Vector3& point) {
    if (!collider) return;
    engine::GameObject* go = collider->gameObject();
    if (auto* part = go->GetComponent<RustPartObject>())
        part->Damage(point);
    else if (auto* rust = go->GetComponent<RustObject>())
        rust->TakeDamage(point);
}

void Junkyard::ListenTo(Hammer* hammer) {
    if (!hammer) return;
    // Unsubscribing first keeps one subscription per junkyard, even if the same hammer is passed
    // twice; a double one would knock off two pieces per hit.
    if (hammer_) hammer_->OnHitRust.Remove(this);
    hammer_ = hammer;
    hammer->OnHitRust.Add(this, [](engine::Collider* c, engine::Vector3 p) { OnHammerHit(c, p); });
}
