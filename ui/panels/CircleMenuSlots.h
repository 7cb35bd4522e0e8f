#pragma once
// The radial menu's slot record lives with the menu panel.
#include "ui/panels/CircleMenu.h"
