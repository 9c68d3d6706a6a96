/*
 * Registers nine image handles under their field names and can tell which of them is unset, so
 * that a caller can check the set before using it.
 */
#include "game/ui/Keyhole.hpp"

#include "engine/ui/Image.hpp"

namespace game {

void Keyhole::Reflect(engine::TypeBuilder<Keyhole>& t) {
    t.Field("centre", &Keyhole::centre);
    t.Field("fillerBL", &Keyhole::fillerBL);
    t.Field("fillerB", &Keyhole::fillerB);
    t.Field("fillerBR", &Keyhole::fillerBR);
    t.Field("fillerL", &Keyhole::fillerL);
    t.Field("fillerR", &Keyhole::fillerR);
    t.Field("fillerTL", &Keyhole::fillerTL);
    t.Field("fillerT", &Keyhole::fillerT);
    t.Field("fillerTR", &Keyhole::fillerTR);
}

const char* Keyhole::MissingPiece() const {
    // The order here decides which name is reported: with fillerB and fillerT both unset, the
    // result is "fillerB". The names are string literals, so the returned pointer stays valid.
    const std::pair<const char*, const engine::Handle<engine::Image>*> pieces[] = {
        {"centre", &centre},     {"fillerBL", &fillerBL}, {"fillerB", &fillerB},
        {"fillerBR", &fillerBR}, {"fillerL", &fillerL},   {"fillerR", &fillerR},
        {"fillerTL", &fillerTL}, {"fillerT", &fillerT},   {"fillerTR", &fillerTR}};
    for (const auto& [name, piece] : pieces) {
        if (!piece->get()) return name;
    }
    return nullptr;
}

}  // namespace game
