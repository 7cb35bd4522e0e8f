#pragma once
// A small real window for renderer tests that draw frames and compare what
// the renderer kept with what it works out afresh. Without a display the test
// runs its own binary again under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "support/ProcessState.h"

namespace carlot::test {

inline bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// `check` is the renderer's self-check switch the fixture turns on for the test.
template <bool* check>
class GlFrames : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) return;
        ResetProcessState();
        engine::Application::isHeadless = false;
        backend_ = engine::CreateDesktopBackend();
        engine::BackendConfig cfg;
        cfg.width = 320;
        cfg.height = 180;
        cfg.vsync = false;
        if (!backend_->Init(cfg)) backend_.reset();
        *check = true;
    }
    void TearDown() override {
        *check = false;
        if (backend_) backend_->Shutdown();
        backend_.reset();
        if (HasDisplay()) ResetProcessState();
    }
    void Frame() {
        engine::Runtime::Current().Step(1.0f / 60.0f);
        backend_->PumpEvents();
        backend_->RenderFrame();
    }
    // For a test started without a display: the same test again under xvfb-run.
    void RunUnderXvfb(const std::string& filter) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string run =
            "xvfb-run -a -s '-screen 0 640x360x24' '" + self + "' --gtest_filter='" + filter + "' --gtest_brief=1 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << "the run under xvfb-run failed (its output is above)";
    }
    std::unique_ptr<engine::IBackend> backend_;
};

}  // namespace carlot::test
