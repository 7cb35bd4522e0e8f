#pragma once
// Premium-currency prices of the services, in whole units.
struct HVPaymentInfo {
    int repairAmount = 5;
    int washAmount = 2;
    int fuelAmount = 2;
    int paintAmount = 4;
    int paintCar = 8;
    int paintPolish = 4;
};
