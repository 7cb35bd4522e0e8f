/*
 * Gives the render tests a fixture that resets process-wide state before and after each test, and
 * a vector comparison with a tolerance per component.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "support/ProcessState.h"

// A fresh world and default render/audio settings for every test.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Running on both sides keeps a test from inheriting state and from leaving any to suites
    // without this fixture.
    static void ResetAll() {
        carlot::test::ResetProcessState();
        engine::RenderTexture::active = nullptr;
    }
};

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
