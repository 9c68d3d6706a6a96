#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace engine {

// Where random draws come from; tests put in a scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1], both ends included.
    virtual float Value01() = 0;
    // Uniform integer in [minInclusive, maxExclusive).
    virtual int Int(int minInclusive, int maxExclusive) = 0;
};

class Random {
public:
    Random();
    explicit Random(uint32_t seed);

    // Uniform float in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform int in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    float value() { return source_->Value01(); }
    void Seed(uint32_t seed);
    void SetSource(std::unique_ptr<RandomSource> source);

private:
    std::unique_ptr<RandomSource> source_;
};

}  // namespace engine
