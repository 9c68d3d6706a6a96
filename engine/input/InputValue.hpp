#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Vector2.hpp"
#include "engine/input/InputValueTypeError.hpp"

namespace engine {

// The value of a control or an action: nothing, a float (buttons, triggers, one axis) or a 2D vector
// (sticks, d-pads, composites, pointer positions).
class InputValue {
  public:
    enum class Type { None, Float, Vector2 };

    InputValue() = default;
    static InputValue FromFloat(float v) { return InputValue(Type::Float, v, 0.0f); }
    static InputValue FromVector2(Vector2 v) { return InputValue(Type::Vector2, v.x, v.y); }

    Type type() const { return type_; }
    // Absolute value of a float, length of a vector, 0 for nothing.
    float magnitude() const;
    bool IsZero() const { return magnitude() == 0.0f; }
    // The default of the same type.
    InputValue Zeroed() const { return InputValue(type_, 0.0f, 0.0f); }
    bool operator==(const InputValue& o) const { return type_ == o.type_ && x_ == o.x_ && y_ == o.y_; }

    // float or Vector2; throws InputValueTypeError when the value has the other type. Nothing reads as 0.
    template <class T>
    T Read(const std::string& owner) const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2>,
                      "ReadValue takes float or Vector2");
        if (type_ == Type::None) return T{};
        if constexpr (std::is_same_v<T, float>) {
            if (type_ != Type::Float) ThrowMismatch("float", owner);
            return x_;
        } else {
            if (type_ != Type::Vector2) ThrowMismatch("Vector2", owner);
            return Vector2(x_, y_);
        }
    }

    static const char* TypeName(Type type);

  private:
    InputValue(Type type, float x, float y) : type_(type), x_(x), y_(y) {}
    [[noreturn]] void ThrowMismatch(const char* wanted, const std::string& owner) const;

    Type type_ = Type::None;
    float x_ = 0.0f;
    float y_ = 0.0f;
};

}  // namespace engine
