#pragma once
// The app-analytics reporter lives with the design events.
#include "online/GameAnalyticsEventManager.h"
