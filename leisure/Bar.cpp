/*
 * Fills the bar's chairs with randomly drawn guests, picks one decoration per table and sells
 * beer. CrestBar registers with the time manager in Start; a Sleep or InitMe notice then redraws
 * the room, chairs first and tables after. The chair and table draws share the random stream named
 * by kRandomStream. BarBarman stands apart from this and acts when the player interacts with him.
 */
#include "leisure/Bar.h"

#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "core/time/TimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentRandom.h"
#include "engine/core/Haptics.h"
#include "engine/core/Random.h"
#include "ui/inventory/PlayerInventory.h"

engine::GameObject* BarChair::Seated() const {
    // The seat's first child is the guest; no other record of who sits here is kept.
    if (!sitPoint || sitPoint->childCount() == 0) return nullptr;
    return sitPoint->GetChild(0)->gameObject();
}

// The old guest goes before the new one is looked at, so a null `guest` empties the chair.
void BarChair::SitAI(const Guest* guest) {
    if (!sitPoint) return;
    if (engine::GameObject* old = Seated()) {
        // Taken off the seat now, so that the new guest is the seat's only child.
        old->transform()->SetParent(nullptr, true);
        engine::Destroy(old);
    }
    // An empty std::function would throw when called, so it counts as no guest.
    if (!guest || !*guest) return;
    engine::GameObject* g = (*guest)(sitPoint.get());
    if (!g) return;
    g->transform()->SetLocalPosition(engine::Vector3::zero());
    g->transform()->SetRotation(sitPoint->rotation());
    if (auto* anim = g->GetComponentInChildren<engine::Animator>()) {
        engine::ContentRandom::Scope own(CrestBar::kRandomStream);
        // The upper bound of an integer Range is exclusive: Blend becomes 0, 1 or 2.
        anim->SetInteger("Blend", engine::Random::Range(0, 3));
        anim->SetFloat("SpeedMultiplier", engine::Random::Range(0.4f, 1.0f));
    }
}

void BarTable::UpdateTable() {
    for (auto& o : randomObjs)
        if (o) o->SetActive(false);
    if (randomObjs.empty()) return;
    engine::ContentRandom::Scope own(CrestBar::kRandomStream);
    auto& shown = randomObjs[(size_t)engine::Random::Range(0, (int)randomObjs.size())];
    if (shown) shown->SetActive(true);
}

void CrestBar::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
            tm->RegisterOnDay(this);
            registered_ = true;
        }
}

void CrestBar::OnDestroy() {
    // Unregisters only what Start registered; the manager may have been missing then or may be
    // gone now.
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
    registered_ = false;
}

void CrestBar::TimeControl(TimeManagerDayInfo info) {
    if (info.infoType == TimeManagerDayInfo::InfoType::Sleep || info.infoType == TimeManagerDayInfo::InfoType::InitMe)
        RandomBar();
}

void CrestBar::RandomBar() {
    drawn = true;
    // The night's guests draw from the bar's own generator, not the town's.
    engine::ContentRandom::Scope own(kRandomStream);
    for (auto& chair : chairs) {
        if (!chair) continue;
        // Draws 41 to 99 seat a guest, 59 in 100. With no guests to choose from, every chair is
        // emptied.
        const bool seat = engine::Random::Range(0, 100) >= kGuestFrom && !barPeople.empty();
        const BarChair::Guest* guest =
            seat ? &barPeople[(size_t)engine::Random::Range(0, (int)barPeople.size())] : nullptr;
        chair->SitAI(guest);
    }
    for (auto& t : tables)
        if (t) t->UpdateTable();
}

BarBarman::BarBarman() {
    if (auto economy = EconomyData::Instance()) beerPrice = economy->coffeePrice;
}

void BarBarman::OnInteract() {
    if (!CashManager::CheckCash(beerPrice)) {
        if (EventManager::NewNotification.IsSet())
            EventManager::NewNotification.Invoke(HVHelper::GetLocalize("bar_beer_no_cash"), 2.0f);
        return;
    }
    // The inventory is looked up before any money moves, so without one the player is not charged.
    PlayerInventory* inv = EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
    if (!inv) return;
    inv->AddBeer(1);
    engine::Haptics::Play(engine::HapticType::Medium);
    CashManager::AddCash(-beerPrice, true);
}
