#pragma once

class TaxManager {
public:
    enum class TaxType : int { None = 0, Car = 1, Bank = 2, Office = 3 };
    class Tax;
};
