#pragma once
// A car's class; CarData::CarLevel.

namespace hub {
enum class CarLevel : int {
    None = 0,
    High = 1,
    Mid = 2,
    Low = 3,
    VeryLow = 4,
    Ultra = 5,
    AuctionUltra = 6
};
}  // namespace hub
