#pragma once
#include "base/hub/MissionEventType.h"
