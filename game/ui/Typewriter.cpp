/*
 * Finds where each character ends, then a coroutine shows ever longer prefixes cut at those
 * offsets. Cutting there keeps a multi-byte character from being shown half. With no label the
 * typing still runs and updates currentText.
 */
#include "game/ui/Typewriter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"

namespace game {
namespace {

// UTF-8 continuation bytes have 10 as their top two bits.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes of the sequence a lead byte starts; 1 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

void Typewriter::Reflect(engine::TypeBuilder<Typewriter>& t) {
    t.Field("delay", &Typewriter::delay);
    t.Field("fullText", &Typewriter::fullText);
}

std::vector<size_t> Typewriter::CodePointEnds(const std::string& utf8) {
    std::vector<size_t> ends;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t want = SequenceLength(static_cast<unsigned char>(utf8[i]));
        size_t n = 1;
        while (n < want && i + n < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + n])))
            ++n;
        // A cut-off sequence advances one byte, so the byte after it is read afresh: C3 A9 61
        // gives ends 2 and 3, while E2 82 61 gives 1, 2 and 3.
        i += n < want ? 1 : n;
        ends.push_back(i);
    }
    return ends;
}

void Typewriter::Start() {
    StartCoroutine(ShowText(), "ShowText");
}

engine::Routine Typewriter::ShowText() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) engine::Log::Error(ToString() + ": no Text on its object; the text is typed out unseen");
    // The leading 0 shows an empty label for one delay before the first character.
    std::vector<size_t> ends{0};
    for (size_t end : CodePointEnds(fullText)) ends.push_back(end);
    for (size_t end : ends) {
        currentText = fullText.substr(0, end);
        if (label) label->SetText(currentText);
        co_await engine::Wait::Seconds(delay);
    }
}

}  // namespace game
