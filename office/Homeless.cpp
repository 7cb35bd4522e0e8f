/*
 * Moves the homeless man to a random place each day and runs the panel that hires or tips him.
 * Start registers him with the time manager, whose day notice arrives in TimeControl; interacting
 * opens the panel with him as its data. Hire and GiveMoney both check the cash first and show the
 * same notice when it falls short. A paid hiring raises the HireEmployee event, which the office
 * answers.
 */
#include "office/Homeless.h"

#include "base/hub/HubNotices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "core/time/TimeManager.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"

namespace {
void NoMoney() {
    if (EventManager::NewNotification.IsSet())
        EventManager::NewNotification.Invoke(engine::Localization::Get("ui_homeless_noMoney"), HomelessPanel::kToastSeconds);
}
// Replaces the first placeholder only; a text without one comes back unchanged.
std::string FillIn(std::string text, const std::string& value) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void Homeless::Start() {
    if (!EventManager::TimeEvents.TimeManager.IsSet()) return;
    if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
        tm->RegisterOnDay(this);
        registered_ = true;
    }
}

// Unregisters only after a registration in Start, so the time manager is not left holding a
// pointer to a destroyed object.
void Homeless::OnDestroy() {
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
}

void Homeless::TimeControl(TimeManagerDayInfo info) {
    if (info.infoType != TimeManagerDayInfo::InfoType::Day || points.empty()) return;
    // The upper end is left out, so 3 points give index 0, 1 or 2. The draw may also pick the
    // place where he already stands.
    engine::Transform* place = points[(size_t)engine::Random::Range(0, (int)points.size())].get();
    if (place) transform()->SetPositionAndRotation(place->position(), place->rotation());
}

void Homeless::OnInteract() {
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::HomelessPanel, PanelData(this));
}

void HomelessPanel::Awake() {
    if (auto economy = EconomyData::Instance()) employeeStartCash = economy->employeeStartCash;
}

void HomelessPanel::Open() {
    BaseUIPanel::Open();
    if (weeklyWageTxt)
        weeklyWageTxt->text = FillIn(engine::Localization::Get("ui_homeless_weeklyWage"),
                                     HVHelper::GetFormatWithDollar(employeeStartCash));
}

void HomelessPanel::Back() { Close(); }

void HomelessPanel::Close() { RaiseToGame(); }

void HomelessPanel::Hire() {
    if (!CashManager::CheckCash(employeeStartCash)) {
        NoMoney();
        return;
    }
    GameAnalyticsEventManager::OnClickHireEmployee();
    CashManager::AddCash(-employeeStartCash, true);
    if (EventManager::OfficeEvents.HireEmployee.IsSet()) EventManager::OfficeEvents.HireEmployee.Invoke();
    Close();
}

void HomelessPanel::GiveMoney() {
    // The + 1 makes 29 reachable. lastTip keeps the drawn sum even when the cash check below
    // refuses it.
    lastTip = engine::Random::Range(kMinTip, kMaxTip + 1);
    if (!CashManager::CheckCash((float)lastTip)) {
        NoMoney();
        return;
    }
    CashManager::AddCash(-(float)lastTip, true);
}
