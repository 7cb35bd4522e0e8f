#include "engine/backend/desktop/InputBridge.h"

#include "engine/backend/UiScale.h"
#include "engine/ui/UI.h"

namespace engine::desktop {

struct InputBridge::Impl {
    SDL_Window* window = nullptr;
    bool textInput = false;

    Vector2 ToScreen(int x, int y) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return WindowToScreenPoint((float)x, (float)y, ww, wh, dw, dh);
    }
};

InputBridge::InputBridge() : impl_(std::make_unique<Impl>()) {}
InputBridge::~InputBridge() = default;

void InputBridge::Init(SDL_Window* window) {
    impl_->window = window;
    // The bridge drives the UI pointer from SDL itself.
    UI::pointerFromInput = false;
    SDL_StopTextInput();
}

void InputBridge::BeginFrame() {}

void InputBridge::HandleEvent(const SDL_Event& e) {
    Impl& m = *impl_;
    bool captured = pointerCaptured && pointerCaptured();
    switch (e.type) {
        case SDL_MOUSEMOTION: UI::PointerMove(m.ToScreen(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (captured) break;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
            Vector2 p = m.ToScreen(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                UI::PointerDown(p, button);
            else
                UI::PointerUp(p, button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (captured) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            UI::Scroll(m.ToScreen(x, y), Vector2((float)e.wheel.x * dir, (float)e.wheel.y * dir));
            break;
        }
        case SDL_TEXTINPUT: UI::InjectText(e.text.text); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: UI::InjectKey(UIKey::Backspace); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: UI::InjectKey(UIKey::Enter); break;
                case SDLK_ESCAPE: UI::InjectKey(UIKey::Escape); break;
                case SDLK_TAB: UI::InjectKey(UIKey::Tab); break;
                default: break;
            }
            break;
        default: break;
    }
}

void InputBridge::EndEvents() {
    // Text input (and the on-screen keyboard where there is one) only while a field has focus.
    auto* field = dynamic_cast<InputField*>(UI::selected());
    bool want = field && field->isFocused();
    if (want != impl_->textInput) {
        impl_->textInput = want;
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void InputBridge::Shutdown() {
    if (impl_->textInput) SDL_StopTextInput();
    impl_->textInput = false;
    UI::pointerFromInput = true;
}

}  // namespace engine::desktop
