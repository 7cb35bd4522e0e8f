#include "engine/backend/desktop/UiDrawer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/backend/desktop/GlRenderer.h"

namespace engine::desktop {

struct UiDrawer::Impl {
    GlRenderer* renderer = nullptr;
};

UiDrawer::UiDrawer() : impl_(std::make_unique<Impl>()) {}
UiDrawer::~UiDrawer() = default;

void UiDrawer::Init(GlRenderer& renderer) { impl_->renderer = &renderer; }

void UiDrawer::Draw(int, int) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiDrawer::Shutdown() {}

}  // namespace engine::desktop
