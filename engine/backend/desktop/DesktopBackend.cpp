#include "engine/backend/Backend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
class PendingDesktopBackend final : public IBackend {
public:
    bool Init(const BackendConfig&) override {
        Debug::LogError("The desktop backend is not built in yet; use --headless");
        return false;
    }
    bool PumpEvents() override { return false; }
    void RenderFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    void Shutdown() override {}
};
}  // namespace

std::unique_ptr<IBackend> CreateDesktopBackend() { return std::make_unique<PendingDesktopBackend>(); }

}  // namespace engine
