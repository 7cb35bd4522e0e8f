/*
 * Confirms that the engine links and Runtime::Reset can be called.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.h"
TEST(EngineSmoke, Builds) { engine::Runtime::Reset(); SUCCEED(); }
