#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Console logging off by default in tests; LogCapture still sees every line.
    if (!std::getenv("CARLOT_TEST_LOG")) engine::Debug::SetEnabled(false);
    return RUN_ALL_TESTS();
}
