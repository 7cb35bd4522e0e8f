#pragma once
// What the office's panels and props tell the player.
#include <string_view>

namespace office {

// Shows the localised line for `key` as a notification for `seconds`.
void Toast(std::string_view key, float seconds);

}  // namespace office
