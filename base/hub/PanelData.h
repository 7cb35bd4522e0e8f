#pragma once
// The data object a panel opener passes along: the car (ICar*), an area, a
// manager or a record, read back by the panel's Init with std::any_cast.
#include <any>

using PanelData = std::any;
