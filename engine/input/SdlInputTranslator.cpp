/*
 * Maps one SDL event to at most one RawInput, keeping no state between calls. The event type
 * selects the kind, and each branch fills only the fields that kind uses, leaving the rest at
 * their defaults. Pointer and finger positions are flipped from SDL's top-left origin to a
 * lower-left one, which is why the screen size is needed with every call.
 */
#include "engine/input/SdlInputTranslator.hpp"

#include <SDL.h>

#include "engine/input/Gamepad.hpp"

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them; unknown
// buttons give -1.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

std::optional<RawInput> SdlInputTranslator::Translate(const SDL_Event& e, int width, int height) {
    using K = RawInput::Kind;
    RawInput in;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are dropped here so that holding a key yields a single press.
            if (e.key.repeat) return std::nullopt;
            in.kind = K::Key;
            // The scancode names the physical key, so bindings do not shift with the keyboard
            // layout.
            in.code = e.key.keysym.scancode;
            in.down = e.type == SDL_KEYDOWN;
            return in;
        case SDL_TEXTINPUT:
            in.kind = K::Text;
            in.text = e.text.text;
            return in;
        case SDL_MOUSEMOTION:
            in.kind = K::MouseMove;
            // On a screen 1080 high, SDL's y of 100 becomes 980.
            in.position = Vector2(static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y));
            return in;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            in.kind = K::MouseButton;
            in.code = MouseButtonIndex(e.button.button);
            in.down = e.type == SDL_MOUSEBUTTONDOWN;
            // Buttons beyond the five known ones would otherwise travel on with an index of -1.
            if (in.code < 0) return std::nullopt;
            return in;
        case SDL_MOUSEWHEEL: {
            // With a flipped ("natural") wheel SDL reports the amounts reversed; a y of 2 becomes
            // -2 here, so the sign means the same on both settings.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            in.kind = K::MouseWheel;
            in.position = Vector2(static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip);
            return in;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            in.kind = e.type == SDL_FINGERDOWN ? K::FingerDown
                                               : (e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove);
            in.id = e.tfinger.fingerId;
            // Finger coordinates arrive as fractions of the window, so they are scaled as well as
            // flipped: (0.25, 0.25) on 1920 by 1080 gives (480, 810).
            in.position = Vector2(e.tfinger.x * w, (1.0f - e.tfinger.y) * h);
            return in;
        case SDL_CONTROLLERDEVICEADDED:
            in.kind = K::PadAdded;
            // For an added device `which` is a device index, while for a removed one it is the
            // instance id, hence the different fields.
            in.code = e.cdevice.which;
            return in;
        case SDL_CONTROLLERDEVICEREMOVED:
            in.kind = K::PadRemoved;
            in.id = e.cdevice.which;
            return in;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            in.kind = K::PadButton;
            in.id = e.cbutton.which;
            in.code = e.cbutton.button;
            in.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            return in;
        case SDL_CONTROLLERAXISMOTION:
            in.kind = K::PadAxis;
            in.id = e.caxis.which;
            in.code = e.caxis.axis;
            in.value = Gamepad::NormalizeAxis(e.caxis.value);
            return in;
        // SDL also treats a game controller as a joystick, so one pad can raise both families of
        // events; both are passed on.
        case SDL_JOYDEVICEADDED:
            in.kind = K::JoyAdded;
            in.code = e.jdevice.which;
            return in;
        case SDL_JOYDEVICEREMOVED:
            in.kind = K::JoyRemoved;
            in.id = e.jdevice.which;
            return in;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            in.kind = K::JoyButton;
            in.id = e.jbutton.which;
            in.code = e.jbutton.button;
            in.down = e.type == SDL_JOYBUTTONDOWN;
            return in;
        case SDL_JOYAXISMOTION:
            in.kind = K::JoyAxis;
            in.id = e.jaxis.which;
            in.code = e.jaxis.axis;
            in.value = Gamepad::NormalizeAxis(e.jaxis.value);
            return in;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
