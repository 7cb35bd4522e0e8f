#pragma once
// Who comes to buy a posted car and when: each car on sale keeps the day's
// customers still to come, ordered by hour (CarCustomerController); the
// scene's CustomerManager watches the clock and brings the next one in once
// his hour has passed and the office door is open.
#include <memory>
#include <vector>

#include "cars/car/CarTradeControllers.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class CarData;
class CarSettings;
class Customer;
class EconomyData;
class TimeManager;

class CustomerManager : public engine::MonoBehaviour {
public:
    using CustomerData = ICarCustomerController::CustomerData;

    engine::Prefab customerPrefab = nullptr;  // builds a character with a Customer on its root
    std::vector<engine::Ref<engine::Transform>> customerSP;  // spawn points
    engine::Ref<engine::Transform> exitPoint;                // where leaving customers walk to
    engine::Ref<engine::Image> haveACustomerPanel;           // on-foot HUD mark
    engine::Ref<engine::Image> haveACustomerPanelDrive;      // driving HUD mark
    std::vector<engine::Ref<Customer>> customers;            // every customer now in the scene
    ICar* sellingCar = nullptr;  // the car on sale whose first customer comes earliest
    float sellingTime = 0.0f;    // h, that customer's hour
    TimeManager* timeManager = nullptr;
    std::shared_ptr<EconomyData> economy;  // the shared economy data when not set

    static constexpr float kClosedNoticeSeconds = 4.0f;

    void Start() override;
    void Update() override;

    static CustomerData CreateCustomerData(ICar* car, float min, float max, bool isDeader, float time,
                                           const EconomyData& economy);
    static CustomerData CreateTutorialCustomerData(ICar* car, float time);
    static CustomerData CreateDevPanelCustomerData(ICar* car, float time, const EconomyData& economy);
    // The ordinary offer band of a car: its sale value raised by the economy's
    // minimum and maximum sale profit percents (x lower, y upper; money).
    static engine::Vector2 OfferBand(const CarData& data, const EconomyData& economy);

    Customer* Spawn(const CustomerData& data);
    void SpawnCustomerForTutorial(const CustomerData& data);
    Customer* SpawnCustomerForDevPanel(const CustomerData& data) { return Spawn(data); }
    void RemoveCustomer(Customer* customer);
    // The car and hour the office picks next (see Office::UpdateSellCar).
    void UpdateSellCar();

    const EconomyData& Economy() const;

private:
    Customer* Make(const CustomerData& data);
    void ShowMarks(bool on);
};

// Plans the visits of one car on sale and keeps its customers in the scene.
class CarCustomerController : public ICarCustomerController {
public:
    std::vector<engine::Ref<Customer>> toComesCustomers;  // spawned for this car, still here
    std::shared_ptr<EconomyData> economy;                   // the shared economy data when not set

    // A schedule drawn from this hour keeps visits from 0.2 h later on.
    static constexpr float kLeadHours = 0.2f;
    static constexpr float kFirstHour = 7.0f;  // h, a day's first visit
    static constexpr float kLastHour = 20.0f;  // h, a day's last visit

    ::CarSettings* carSettings() const;
    std::shared_ptr<::CarData> CarData() const;

    void UpdateCustomerTime(float currentTime) override;
    void UpdateDailyCar() override;
    void AllCustomerToFree() override;
    void AddCustomer(Customer* customer);

    const EconomyData& Economy() const;
};
