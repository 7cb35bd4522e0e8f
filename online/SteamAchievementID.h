#pragma once
#include "base/hub/SteamAchievementID.h"
