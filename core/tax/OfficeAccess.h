#pragma once
// What the weekly bill and the tax panel need of the office: whether an
// employee is hired, the cars in the yard, and giving a car up. The office
// installs these when it exists; without them the office counts as having no
// employee and no cars.
#include <functional>
#include <vector>

class Office;
class ICar;

struct OfficeAccess {
    static inline std::function<bool(Office*)> HasEmployee;
    static inline std::function<std::vector<ICar*>(Office*)> AllCars;
    static inline std::function<void(Office*, ICar*)> SellCar;

    static void ResetForTests() {
        HasEmployee = nullptr;
        AllCars = nullptr;
        SellCar = nullptr;
    }
};
