/*
 * Translates between control names, SDL scancodes and the words shown in menus. One table serves
 * both directions for keys: FindKey goes from a name to one or two scancodes, and KeyName goes
 * back from a scancode to the single key's name. Menu text needs no table for most controls,
 * because Words splits the control name itself into capitalized words. DisplayName puts the
 * gamepad's short words and the D-Pad spelling in front of that general rule.
 */
#include "engine/input/ControlNames.hpp"

#include <SDL_scancode.h>

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// Each row holds a name, its scancode and a second scancode, which is -1 for a single key. Both
// lookups scan from the top and take the first match, so a new row must not reuse a name in
// another letter case. Scancodes stand for positions, so "z" is the key at the US Z position even
// where the layout prints Y on it.
constexpr ControlNames::Key kKeys[] = {
    {"a", SDL_SCANCODE_A, -1},
    {"b", SDL_SCANCODE_B, -1},
    {"c", SDL_SCANCODE_C, -1},
    {"d", SDL_SCANCODE_D, -1},
    {"e", SDL_SCANCODE_E, -1},
    {"f", SDL_SCANCODE_F, -1},
    {"g", SDL_SCANCODE_G, -1},
    {"h", SDL_SCANCODE_H, -1},
    {"i", SDL_SCANCODE_I, -1},
    {"j", SDL_SCANCODE_J, -1},
    {"k", SDL_SCANCODE_K, -1},
    {"l", SDL_SCANCODE_L, -1},
    {"m", SDL_SCANCODE_M, -1},
    {"n", SDL_SCANCODE_N, -1},
    {"o", SDL_SCANCODE_O, -1},
    {"p", SDL_SCANCODE_P, -1},
    {"q", SDL_SCANCODE_Q, -1},
    {"r", SDL_SCANCODE_R, -1},
    {"s", SDL_SCANCODE_S, -1},
    {"t", SDL_SCANCODE_T, -1},
    {"u", SDL_SCANCODE_U, -1},
    {"v", SDL_SCANCODE_V, -1},
    {"w", SDL_SCANCODE_W, -1},
    {"x", SDL_SCANCODE_X, -1},
    {"y", SDL_SCANCODE_Y, -1},
    {"z", SDL_SCANCODE_Z, -1},
    {"1", SDL_SCANCODE_1, -1},
    {"2", SDL_SCANCODE_2, -1},
    {"3", SDL_SCANCODE_3, -1},
    {"4", SDL_SCANCODE_4, -1},
    {"5", SDL_SCANCODE_5, -1},
    {"6", SDL_SCANCODE_6, -1},
    {"7", SDL_SCANCODE_7, -1},
    {"8", SDL_SCANCODE_8, -1},
    {"9", SDL_SCANCODE_9, -1},
    {"0", SDL_SCANCODE_0, -1},
    {"enter", SDL_SCANCODE_RETURN, -1},
    {"escape", SDL_SCANCODE_ESCAPE, -1},
    {"backspace", SDL_SCANCODE_BACKSPACE, -1},
    {"tab", SDL_SCANCODE_TAB, -1},
    {"space", SDL_SCANCODE_SPACE, -1},
    {"minus", SDL_SCANCODE_MINUS, -1},
    {"equals", SDL_SCANCODE_EQUALS, -1},
    {"leftBracket", SDL_SCANCODE_LEFTBRACKET, -1},
    {"rightBracket", SDL_SCANCODE_RIGHTBRACKET, -1},
    {"backslash", SDL_SCANCODE_BACKSLASH, -1},
    {"semicolon", SDL_SCANCODE_SEMICOLON, -1},
    {"quote", SDL_SCANCODE_APOSTROPHE, -1},
    {"backquote", SDL_SCANCODE_GRAVE, -1},
    {"comma", SDL_SCANCODE_COMMA, -1},
    {"period", SDL_SCANCODE_PERIOD, -1},
    {"slash", SDL_SCANCODE_SLASH, -1},
    {"capsLock", SDL_SCANCODE_CAPSLOCK, -1},
    {"f1", SDL_SCANCODE_F1, -1},
    {"f2", SDL_SCANCODE_F2, -1},
    {"f3", SDL_SCANCODE_F3, -1},
    {"f4", SDL_SCANCODE_F4, -1},
    {"f5", SDL_SCANCODE_F5, -1},
    {"f6", SDL_SCANCODE_F6, -1},
    {"f7", SDL_SCANCODE_F7, -1},
    {"f8", SDL_SCANCODE_F8, -1},
    {"f9", SDL_SCANCODE_F9, -1},
    {"f10", SDL_SCANCODE_F10, -1},
    {"f11", SDL_SCANCODE_F11, -1},
    {"f12", SDL_SCANCODE_F12, -1},
    {"printScreen", SDL_SCANCODE_PRINTSCREEN, -1},
    {"scrollLock", SDL_SCANCODE_SCROLLLOCK, -1},
    {"pause", SDL_SCANCODE_PAUSE, -1},
    {"insert", SDL_SCANCODE_INSERT, -1},
    {"home", SDL_SCANCODE_HOME, -1},
    {"pageUp", SDL_SCANCODE_PAGEUP, -1},
    {"delete", SDL_SCANCODE_DELETE, -1},
    {"end", SDL_SCANCODE_END, -1},
    {"pageDown", SDL_SCANCODE_PAGEDOWN, -1},
    {"rightArrow", SDL_SCANCODE_RIGHT, -1},
    {"leftArrow", SDL_SCANCODE_LEFT, -1},
    {"downArrow", SDL_SCANCODE_DOWN, -1},
    {"upArrow", SDL_SCANCODE_UP, -1},
    {"numLock", SDL_SCANCODE_NUMLOCKCLEAR, -1},
    {"numpadDivide", SDL_SCANCODE_KP_DIVIDE, -1},
    {"numpadMultiply", SDL_SCANCODE_KP_MULTIPLY, -1},
    {"numpadMinus", SDL_SCANCODE_KP_MINUS, -1},
    {"numpadPlus", SDL_SCANCODE_KP_PLUS, -1},
    {"numpadEnter", SDL_SCANCODE_KP_ENTER, -1},
    {"numpad1", SDL_SCANCODE_KP_1, -1},
    {"numpad2", SDL_SCANCODE_KP_2, -1},
    {"numpad3", SDL_SCANCODE_KP_3, -1},
    {"numpad4", SDL_SCANCODE_KP_4, -1},
    {"numpad5", SDL_SCANCODE_KP_5, -1},
    {"numpad6", SDL_SCANCODE_KP_6, -1},
    {"numpad7", SDL_SCANCODE_KP_7, -1},
    {"numpad8", SDL_SCANCODE_KP_8, -1},
    {"numpad9", SDL_SCANCODE_KP_9, -1},
    {"numpad0", SDL_SCANCODE_KP_0, -1},
    {"numpadPeriod", SDL_SCANCODE_KP_PERIOD, -1},
    {"numpadEquals", SDL_SCANCODE_KP_EQUALS, -1},
    {"contextMenu", SDL_SCANCODE_APPLICATION, -1},
    {"leftCtrl", SDL_SCANCODE_LCTRL, -1},
    {"leftShift", SDL_SCANCODE_LSHIFT, -1},
    {"leftAlt", SDL_SCANCODE_LALT, -1},
    {"leftMeta", SDL_SCANCODE_LGUI, -1},
    {"rightCtrl", SDL_SCANCODE_RCTRL, -1},
    {"rightShift", SDL_SCANCODE_RSHIFT, -1},
    {"rightAlt", SDL_SCANCODE_RALT, -1},
    {"rightMeta", SDL_SCANCODE_RGUI, -1},
    // Either key of a pair.
    {"shift", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {"ctrl", SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    {"alt", SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
};

// The short words of the gamepad buttons follow SDL's controller layout (south is A).
constexpr std::array<std::pair<const char*, const char*>, 13> kGamepadShort{{
    {"buttonSouth", "A"},
    {"buttonEast", "B"},
    {"buttonWest", "X"},
    {"buttonNorth", "Y"},
    {"leftShoulder", "LB"},
    {"rightShoulder", "RB"},
    {"leftTrigger", "LT"},
    {"rightTrigger", "RT"},
    {"leftStickPress", "LS"},
    {"rightStickPress", "RS"},
    {"start", "Start"},
    {"select", "Select"},
    {"dpad", "D-Pad"},
}};

// The cast matters: tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

// Compares byte by byte. The length test comes first because the loop indexes b by the length of
// a.
bool ControlNames::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A pair name gives both scancodes: "SHIFT" finds the left and the right shift key in one result.
// The returned name points to a string literal, so it stays valid after the copy is gone.
std::optional<ControlNames::Key> ControlNames::FindKey(std::string_view name) {
    for (const Key& key : kKeys) {
        if (EqualsIgnoreCase(name, key.name)) return key;
    }
    return std::nullopt;
}

const char* ControlNames::KeyName(int scancode) {
    for (const Key& key : kKeys) {
        // Pair rows are skipped because they share scancodes with single keys: the left shift
        // scancode must give "leftShift", not "shift".
        if (key.second < 0 && key.scancode == scancode) return key.name;
    }
    return nullptr;
}

// Starts a new word at the beginning, after a slash and at each capital letter. Digits do not
// start one, so "numpad1" becomes "Numpad1" and "f10" becomes "F10".
std::string ControlNames::Words(std::string_view control) {
    std::string out;
    bool wordStart = true;
    for (char c : control) {
        if (c == '/') {
            // The slash itself is dropped and only marks the next letter, so several in a row
            // still give one space.
            wordStart = true;
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        // The test for empty output keeps a space from leading the text. Each capital counts by
        // itself, so "XY" would become "X Y".
        if ((wordStart || upper) && !out.empty()) out += ' ';
        out += (wordStart || upper) ? Upper(c) : c;
        wordStart = false;
    }
    return out;
}

// Only gamepads have special words; for other devices shortName changes nothing. On a gamepad
// "leftShoulder" is "LB" when short and "Left Shoulder" when long.
std::string ControlNames::DisplayName(DeviceKind device, std::string_view control, bool shortName) {
    if (device == DeviceKind::Gamepad) {
        if (shortName) {
            for (const auto& [name, word] : kGamepadShort) {
                // The whole control must match, so "leftStick/up" finds no short word and is
                // spelled out below even when a short name is asked for.
                if (EqualsIgnoreCase(control, name)) return word;
            }
        }
        // Catches the long form of "dpad" and its directions in both forms; the general rule would
        // write "Dpad".
        if (control.size() >= 4 && EqualsIgnoreCase(control.substr(0, 4), "dpad")) {
            // For "dpad/up" the rest is "/up", which Words turns into "Up", giving "D-Pad Up". A
            // bare "dpad" leaves nothing, and the trailing space is avoided.
            const std::string rest = Words(control.substr(4));
            return rest.empty() ? std::string("D-Pad") : "D-Pad " + rest;
        }
    }
    return Words(control);
}

}  // namespace engine
