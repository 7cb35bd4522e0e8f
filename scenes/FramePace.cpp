#include "scenes/FramePace.h"

#include "base/hub/HubServices.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"

bool FramePace::TownLoadsBehindPanel() {
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader || !loader->IsLoadingPanelShown()) return false;
    GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
    return saver && !saver->loadFinished();
}

float FramePace::NextDt() {
    ahead_ = false;
    if (fixedDt_ > 0) return fixedDt_;
    const auto now = Clock::now();
    if (drew_) drawSeconds_ = std::chrono::duration<double>(now - lastDraw_).count();
    drew_ = false;
    if (!started_) {
        started_ = true;
        last_ = lastDraw_ = now;
        return 1.0f / 60.0f;
    }
    const bool loading = aheadAllowed_ && TownLoadsBehindPanel();
    if (loading && !inLoad_) {
        inLoad_ = true;
        loadWallStart_ = now;
        loadGameSeconds_ = 0;
    } else if (!loading) {
        inLoad_ = false;
    }
    if (inLoad_) {
        const double wall = std::chrono::duration<double>(now - loadWallStart_).count();
        // A load that waits on something outside the game (a disk, a
        // server) must not run the town's clock far ahead of the player's.
        if (loadGameSeconds_ - wall < kMostAheadOfWallClock) {
            ahead_ = true;
            loadGameSeconds_ += kLoadingStep;
            last_ = now;
            return kLoadingStep;
        }
    }
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (inLoad_) loadGameSeconds_ += dt;
    return dt;
}

bool FramePace::DrawThisFrame() {
    const auto now = Clock::now();
    if (fixedDt_ <= 0 && ahead_ && TownLoadsBehindPanel()) {
        // The panel is all there is to see: a slow draw (software GL on a
        // busy machine) is not let take most of the load's time.
        const double since = std::chrono::duration<double>(now - lastDraw_).count();
        if (since < kLoadingDrawEvery || since < 2.0 * drawSeconds_) return false;
    }
    lastDraw_ = now;
    drew_ = true;
    return true;
}
