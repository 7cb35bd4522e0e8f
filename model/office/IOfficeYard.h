#pragma once
// The office's book of owned cars and its yard, as the layers below and
// beside the office see it: the weekly bill, the services, trading, the
// street race and the game saver. The office sets itself on the hub
// (OfficeEvents.Yard) while enabled.
#include <string>
#include <vector>

class ICar;

class IOfficeYard {
public:
    virtual ~IOfficeYard() = default;

    virtual std::vector<ICar*> GetAllCars() const = 0;
    virtual std::string GetOfficeName() const = 0;
    virtual bool HasEmployee() const = 0;
    // Whether the door is open to customers.
    virtual bool IsOpen() const = 0;
    // A fresh pick of the car on sale whose first customer comes next (null
    // when none).
    virtual ICar* ChooseSellingCar() = 0;
    // The sale list.
    virtual void ToSellCar(ICar* car) = 0;
    virtual void RemoveSellCar(ICar* car) = 0;
    // The auction house's bookings: a won car joins the owned cars, the
    // player's car put up leaves them, and the office and game-manager files
    // are written.
    virtual void AddAuctionCar(ICar* car) = 0;
    virtual void RemoveAuctionCar(ICar* car) = 0;
    virtual void SaveOfficeAndGameManager() = 0;
    // Places the cars bought in the shop, as at a load.
    virtual void LoadIAPCars() = 0;
    virtual void HireEmployee() = 0;
};
