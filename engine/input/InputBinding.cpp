/*
 * Checks a binding's group list entry by entry, so "Pad" does not match "Gamepad", and upper and
 * lower case differ.
 */
#include "engine/input/InputBinding.hpp"

namespace engine {

bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (!rest.empty()) {
        const size_t sep = rest.find(';');
        if (rest.substr(0, sep) == group) return true;
        if (sep == std::string_view::npos) break;
        rest = rest.substr(sep + 1);
    }
    return false;
}

}  // namespace engine
