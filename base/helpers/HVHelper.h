#pragma once
// The game's static toolbox, split by concern: texts and colours, random
// picks, and UI tweens with the sprite caches. Car names and photo files are
// in model/cars/CarHelpers.h (same HVHelper:: names).
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVRandom.h"
#include "base/helpers/HVUi.h"
