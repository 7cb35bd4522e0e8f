#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests talk only to this machine: network time (also in the game
    // processes the tests start) goes to a closed loopback port.
    setenv("CARLOT_TIME_URL", "http://127.0.0.1:9/", 0);
    // New games in the tests' game processes start without the tutorial
    // unless a test asks for it.
    setenv("CARLOT_SKIP_TUTORIAL", "1", 0);
    // Console logging off by default in tests; LogCapture still sees every line.
    if (!std::getenv("CARLOT_TEST_LOG")) engine::Debug::SetEnabled(false);
    return RUN_ALL_TESTS();
}
