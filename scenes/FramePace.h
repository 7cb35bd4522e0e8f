#pragma once
// The frame loop's pace in a window: each frame steps by the wall clock,
// except while a town loads behind its loading panel. Its load waits out
// several seconds of game time (the managers' steps, the tutorial's and the
// day's start); the world behind the panel then steps by kLoadingStep as fast
// as the machine goes, and only a few of those frames are drawn. The same
// game time passes in the same steps as a 60 fps window, without the wait.
#include <chrono>

class FramePace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kLoadingStep = 1.0f / 60.0f;      // s of game time per frame behind the panel
    static constexpr double kLoadingDrawEvery = 0.25;        // s of wall time between drawn frames there,
                                                             // or twice a draw's own time when longer
    static constexpr double kMostAheadOfWallClock = 8.0;     // s; past this a load steps by the wall clock again

    // fixedDt > 0: every frame steps by it and is drawn (headless and
    // deterministic runs are left exactly as they were). Without
    // aheadWhileLoading every frame steps by the wall clock (a run of a set
    // number of frames).
    explicit FramePace(float fixedDt = 0.0f, bool aheadWhileLoading = true)
        : fixedDt_(fixedDt), aheadAllowed_(aheadWhileLoading) {}

    // The next frame's step; call once before each Runtime::Step.
    float NextDt();
    // After the step: whether this frame is drawn.
    bool DrawThisFrame();
    // The frame stepped ahead of the wall clock (no pacing sleep after it).
    bool catchingUp() const { return ahead_; }

    // A town scene is loading its saved game behind the loading panel.
    static bool TownLoadsBehindPanel();

private:
    float fixedDt_;
    bool aheadAllowed_;
    bool started_ = false, ahead_ = false;
    Clock::time_point last_{}, lastDraw_{}, loadWallStart_{};
    bool drew_ = false;      // the last frame was drawn: its draw ends at the next NextDt
    double drawSeconds_ = 0;  // wall time of the last drawn frame's draw
    double loadGameSeconds_ = 0;  // game time stepped in this load, ahead-of-clock frames
    bool inLoad_ = false;
};
