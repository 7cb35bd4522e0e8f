/*
 * Schedules customers for cars on sale and brings them into the scene. CarCustomerController draws
 * a sorted list of visits with an offer fixed in advance for each. Every frame the manager asks
 * the yard which car to sell, compares that car's first visit with the clock, and uses it up when
 * due, spawning a Customer if the office is open. The manager's own list holds the customers
 * present and drives the HUD marks; a customer takes himself off it through RemoveCustomer.
 */
#include "trading/CustomerManager.h"

#include <algorithm>

#include "base/hub/HubNotices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStateMachine.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVHelper.h"
#include "model/office/IOfficeYard.h"
#include "core/time/TimeManager.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "trading/CarSellController.h"
#include "trading/Customer.h"
#include "ui/panels/UI_Manager.h"

namespace {
constexpr float kNoLowerBoundOffer = 100.0f;  // money, when a band's lower bound is 0 or less
constexpr float kNoUpperBoundOffer = 200.0f;  // money, when its upper bound is 0 or less

const EconomyData& SharedEconomy(const std::shared_ptr<EconomyData>& own) {
    // Static, so that the returned reference outlives the call when no economy data exists.
    static const EconomyData kEmpty{};
    if (own) return *own;
    auto shared = EconomyData::Instance();
    return shared ? *shared : kEmpty;
}

// A uniform offer in the band, with the fallbacks for a band of no value,
// never above the posted price.
float DrawOffer(ICar* car, float lower, float upper) {
    // Each bound falls back on its own. A band of 0 to 0, as for a car without data, becomes 100
    // to 200.
    if (lower <= 0.0f) lower = kNoLowerBoundOffer;
    if (upper <= 0.0f) upper = kNoUpperBoundOffer;
    float offer = engine::Random::Range(lower, upper);
    auto data = car ? car->GetCarData() : nullptr;
    // A draw of 180 against a posted price of 150 becomes 150. When the price lies below the whole
    // band, every offer is exactly that price. Without car data there is no cap.
    if (data && offer > data->sellPrice) offer = data->sellPrice;
    return offer;
}
}  // namespace

// --- CustomerManager ---

const EconomyData& CustomerManager::Economy() const { return SharedEconomy(economy); }

engine::Vector2 CustomerManager::OfferBand(const CarData& data, const EconomyData& e) {
    // Callers take x as the lower bound of the offer and y as the upper.
    const float value = data.marketValue + InGameEconomyHelper::CalculateTotalCarValueForSell(data, e);
    return HVHelper::GenerateBoundedPriceWithBounds(value, e.minCarSaleProfitPercent, e.maxCarSellProfitPercent);
}

CustomerManager::CustomerData CustomerManager::CreateCustomerData(ICar* car, float min, float max, bool isDeader,
                                                                  float time, const EconomyData& e) {
    CustomerData d;
    d.car = car;
    d.comeTime = time;
    d.isDeader = isDeader;
    float lower = min, upper = max;
    if (isDeader) {
        // These offers end where the ordinary band begins, and max is not used. With min 1000 and
        // 20 percent the range is 800 to 1000.
        upper = min;
        lower = min * (1.0f - e.deadCarTradeProfitPercent / 100.0f);
    }
    d.tradePrice = DrawOffer(car, lower, upper);
    return d;
}

CustomerManager::CustomerData CustomerManager::CreateTutorialCustomerData(ICar* car, float time) {
    CustomerData d;
    d.car = car;
    d.comeTime = time;
    auto data = car ? car->GetCarData() : nullptr;
    // The offer is the posted price itself, with no draw, so this customer's offer is predictable.
    d.tradePrice = data ? data->sellPrice : 0.0f;
    return d;
}

CustomerManager::CustomerData CustomerManager::CreateDevPanelCustomerData(ICar* car, float time,
                                                                          const EconomyData& e) {
    auto data = car ? car->GetCarData() : nullptr;
    const engine::Vector2 band = data ? OfferBand(*data, e) : engine::Vector2(0, 0);
    CustomerData d;
    d.car = car;
    d.comeTime = time;
    d.tradePrice = DrawOffer(car, band.x, band.y);
    return d;
}

void CustomerManager::Start() {
    if (!timeManager && EventManager::TimeEvents.TimeManager.IsSet())
        timeManager = EventManager::TimeEvents.TimeManager();
    if (EventManager::UIEvents.UIManager.IsSet()) {
        if (UI_Manager* ui = EventManager::UIEvents.UIManager()) {
            // A panel already assigned is kept; the UI manager only fills the gaps.
            if (!haveACustomerPanel) haveACustomerPanel = ui->miniPanels.haveACustomerPanel;
            if (!haveACustomerPanelDrive) haveACustomerPanelDrive = ui->miniPanels.haveACustomerPanelDrive;
        }
    }
    ShowMarks(!customers.empty());
}

void CustomerManager::UpdateSellCar() {
    // Cleared first, so that every early return below leaves no car selected and Update stops
    // there.
    sellingCar = nullptr;
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (!yard) return;
    ICar* car = yard->ChooseSellingCar();
    auto* cc = car ? car->CarCustomerController() : nullptr;
    if (!cc || cc->customerTimes.empty()) return;
    sellingCar = car;
    // The front entry is the earliest, because UpdateCustomerTime sorts the list.
    sellingTime = cc->customerTimes.front().comeTime;
}

void CustomerManager::Update() {
    // A scene without a clock has no hours to watch.
    if (!timeManager && EventManager::TimeEvents.TimeManager.IsSet())
        timeManager = EventManager::TimeEvents.TimeManager();
    if (!timeManager) return;
    // Asked afresh each frame: a car sold or withdrawn since the last frame
    // is no longer the office's to offer (and may be gone).
    UpdateSellCar();
    if (!sellingCar) return;
    auto* cc = sellingCar->CarCustomerController();
    if (!(timeManager->clock > sellingTime) || !cc || cc->customerTimes.empty()) return;
    // Copied before the erase, which would leave a reference to the front entry pointing at
    // something else.
    const CustomerData entry = cc->customerTimes.front();
    // The visit is used up whether or not the office is open: a customer due while it is closed is
    // lost, not postponed. One entry goes per frame, so two overdue visits take two frames.
    cc->customerTimes.erase(cc->customerTimes.begin());
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    const bool open = yard && yard->IsOpen();
    if (!open) {
        if (EventManager::NewNotification.IsSet())
            EventManager::NewNotification(engine::Localization::Get("office_closed"), kClosedNoticeSeconds);
    } else {
        Spawn(entry);
    }
    // Refreshed so that sellingCar and sellingTime do not go on describing the visit just used.
    UpdateSellCar();
}

Customer* CustomerManager::Make(const CustomerData& data) {
    if (!customerPrefab) return nullptr;
    // The manager's own position serves when there are no spawn points or the one drawn is empty.
    engine::Vector3 at = transform()->position();
    if (!customerSP.empty())
        if (auto& sp = customerSP[engine::Random::Range(0, (int)customerSP.size())]) at = sp->position();
    engine::GameObject* go = engine::Instantiate(customerPrefab, at, engine::Quaternion::identity());
    auto* c = go ? go->GetComponent<Customer>() : nullptr;
    if (!c) return nullptr;
    c->Init(this, data);
    // Make leaves the HUD marks to its callers, so the tutorial can add several customers and
    // update the marks once.
    customers.emplace_back(c);
    return c;
}

Customer* CustomerManager::Spawn(const CustomerData& data) {
    Customer* c = Make(data);
    if (c) ShowMarks(true);
    return c;
}

void CustomerManager::SpawnCustomerForTutorial(const CustomerData& data) {
    // All three share one record, hence the same car and the same offer.
    for (int i = 0; i < 3; ++i) Make(data);
    ShowMarks(!customers.empty());
}

void CustomerManager::RemoveCustomer(Customer* customer) {
    // References to customers already destroyed are swept out as well; otherwise they would keep
    // the list from becoming empty and the marks lit. Removing someone not on the list is
    // harmless, which matters because a leaving customer can ask twice.
    customers.erase(std::remove_if(customers.begin(), customers.end(),
                                   [&](const engine::Ref<Customer>& r) { return !r || r.get() == customer; }),
                    customers.end());
    if (customers.empty()) ShowMarks(false);
}

void CustomerManager::ShowMarks(bool on) {
    if (haveACustomerPanel) haveACustomerPanel->gameObject()->SetActive(on);
    if (haveACustomerPanelDrive) haveACustomerPanelDrive->gameObject()->SetActive(on);
}

// --- CarCustomerController ---

const EconomyData& CarCustomerController::Economy() const { return SharedEconomy(economy); }

::CarSettings* CarCustomerController::carSettings() const { return car ? car->CarSettings() : nullptr; }
std::shared_ptr<::CarData> CarCustomerController::CarData() const { return car ? car->GetCarData() : nullptr; }

void CarCustomerController::UpdateCustomerTime(float currentTime) {
    auto* sm = car ? car->CarStateMachine() : nullptr;
    auto data = CarData();
    // The old list is still untouched here, so a car that is not sellable keeps the visits it had.
    if (!sm || !sm->IsSellable() || !data) return;
    const EconomyData& e = Economy();
    const engine::Vector2 band = CustomerManager::OfferBand(*data, e);
    customerTimes = {};
    auto draw = [&](int count, bool isDeader) {
        for (int i = 0; i < count; ++i) {
            const float h = engine::Random::Range(kFirstHour, kLastHour);
            // An hour too close to now, or already past, is dropped and not drawn again. The later
            // in the day this runs, the fewer visits remain, possibly none.
            if (h >= currentTime + kLeadHours)
                customerTimes.push_back(CustomerManager::CreateCustomerData(car, band.x, band.y, isDeader, h, e));
        }
    };
    // Upper bounds are exclusive: 1 to 4 ordinary visits and 0 or 1 with isDeader set, before the
    // hour test thins them out.
    draw(engine::Random::Range(1, 5), false);
    draw(engine::Random::Range(0, 2), true);
    // Update and UpdateSellCar look only at the front, so the order by hour is essential. Visits
    // at the same hour keep the order they were drawn in.
    std::stable_sort(customerTimes.begin(), customerTimes.end(),
                     [](const CustomerData& a, const CustomerData& b) { return a.comeTime < b.comeTime; });
}

void CarCustomerController::UpdateDailyCar() {
    // Dirt is added whether or not the car is for sale; only the new visits depend on that.
    if (auto* c = car ? car->CarContainer() : nullptr) c->carDirtSystem.AddDirty();
    UpdateCustomerTime(kFirstHour);
}

void CarCustomerController::AllCustomerToFree() {
    // OnFree takes each off the list it is walking; work on a copy.
    const auto live = toComesCustomers;
    for (const auto& c : live)
        if (c) c->OnFree();
    toComesCustomers.clear();
    // Visits that have not begun are cancelled too, so nobody comes for this car until a new list
    // is drawn.
    customerTimes.clear();
}

void CarCustomerController::AddCustomer(Customer* customer) {
    // A customer is entered once at most, so AllCustomerToFree does not send him off twice.
    for (const auto& c : toComesCustomers)
        if (c.get() == customer) return;
    toComesCustomers.emplace_back(customer);
}

std::unique_ptr<ICarCustomerController> TradeControllersLink::MakeCustomerController() const {
    // Customer::Init casts to this exact class to register with his car; a controller of an
    // unrelated type would never learn of its customers.
    return std::make_unique<CarCustomerController>();
}
