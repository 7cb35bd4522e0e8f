#pragma once
// Drive layouts of a car; the car record stores one.
namespace VQ {
enum class TransmissionSystemType : int { AWD = 0, RWD = 1, FWD = 2 };
}
