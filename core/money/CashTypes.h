#pragma once
// The live cash record and the balance-display interfaces, without the money
// operations, for the records and widgets that only hold or show a balance.

// The live cash record.
struct Cash {
    float cash = 0.0f;
    bool infinity = false;  // every cash check passes
};

// A widget that shows a balance; CashDisplayer and HVCoinDisplayer implement these.
class ICashDisplay {
public:
    virtual ~ICashDisplay() = default;
    virtual void UpdateText() = 0;
};
class IHVCoinDisplay {
public:
    virtual ~IHVCoinDisplay() = default;
    virtual void UpdateText() = 0;
};
