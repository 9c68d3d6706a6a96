/*
 * Draws random numbers through a replaceable source, by default a seeded Mersenne Twister. Range
 * scales or forwards the draws, and source_ is kept filled so that no draw needs a null check.
 */
#include "engine/core/Random.hpp"

namespace engine {
namespace {

class MersenneSource : public RandomSource {
public:
    explicit MersenneSource(uint32_t seed) : gen_(seed) {}
    float Value01() override {
        // 2^24 + 1 equally likely steps so that both 0 and 1 can be drawn.
        std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
        return static_cast<float>(d(gen_)) / static_cast<float>(1u << 24);
    }
    int Int(int minInclusive, int maxExclusive) override {
        // The distribution includes both ends, hence the -1. It needs a non-empty range, which
        // Random::Range checks before calling.
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(gen_);
    }

private:
    std::mt19937 gen_;
};

}  // namespace

Random::Random() : Random(std::random_device{}()) {}
Random::Random(uint32_t seed) : source_(std::make_unique<MersenneSource>(seed)) {}

float Random::Range(float a, float b) { return a + (b - a) * source_->Value01(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return source_->Int(minInclusive, maxExclusive);
}

// Replaces whatever source is installed, including one given to SetSource.
void Random::Seed(uint32_t seed) { source_ = std::make_unique<MersenneSource>(seed); }

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    // A null source is ignored and the current one stays.
    if (source) source_ = std::move(source);
}

}  // namespace engine
