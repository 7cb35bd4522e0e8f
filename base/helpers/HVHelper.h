#pragma once
// The game's static toolbox, split by concern: texts and colours, random
// picks, and UI tweens with the sprite caches. Car names and photo files are
// in cars/CarHelpers.h (same HVHelper:: names).
#include "core/helpers/HVFormat.h"
#include "core/helpers/HVRandom.h"
#include "core/helpers/HVUi.h"
