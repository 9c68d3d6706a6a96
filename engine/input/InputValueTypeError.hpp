#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown by ReadValue when the caller asks for another value type than the active control gives,
// for example a float from a 2D composite. Callers that accept either form catch it.
class InputValueTypeError : public std::logic_error {
  public:
    explicit InputValueTypeError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace engine
