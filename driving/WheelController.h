#pragma once
// Least declaration the car record needs; the wheel controller itself comes
// with the driving code.
class WheelController {
public:
    enum class TransmissionSystemType : int { AWD = 0, RWD = 1, FWD = 2 };
};
