#pragma once
#include "core/hub/SteamAchievementID.h"
