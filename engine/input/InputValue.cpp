/*
 * Measures a value whatever its type, and builds the error for a read that asks for the wrong one.
 */
#include "engine/input/InputValue.hpp"

#include <cmath>

namespace engine {

// The sign is lost: -0.5 gives 0.5, and the vector (3, 4) gives 5.
float InputValue::magnitude() const {
    switch (type_) {
        case Type::Float:
            return std::fabs(x_);
        case Type::Vector2:
            return std::sqrt(x_ * x_ + y_ * y_);
        case Type::None:
            break;
    }
    return 0.0f;
}

const char* InputValue::TypeName(Type type) {
    switch (type) {
        case Type::Float:
            return "float";
        case Type::Vector2:
            return "Vector2";
        case Type::None:
            break;
    }
    return "none";
}

// Reached from Read for a type mismatch, but not for None.
void InputValue::ThrowMismatch(const char* wanted, const std::string& owner) const {
    throw InputValueTypeError(std::string("Cannot read a value of type ") + wanted + " from '" + owner +
                              "': its active control gives " + TypeName(type_));
}

}  // namespace engine
