#pragma once
#include "core/hub/MissionEventType.h"
