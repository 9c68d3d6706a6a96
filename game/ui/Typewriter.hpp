#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Types fullText out on its label, one character (a whole UTF-8 code point) every `delay` seconds.
class Typewriter : public engine::Component {
  public:
    float delay = 0.1f;
    std::string fullText;
    std::string currentText;

    static void Reflect(engine::TypeBuilder<Typewriter>& t);
    void Start() override;

    // Byte offsets after each code point of a UTF-8 text; a broken sequence counts one byte.
    static std::vector<size_t> CodePointEnds(const std::string& utf8);

  private:
    engine::Routine ShowText();
};

}  // namespace game
