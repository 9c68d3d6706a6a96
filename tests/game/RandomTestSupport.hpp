#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"

namespace gametest {

// Scripted random draws: the values in order, then the last one again and again.
class Draws : public engine::RandomSource {
  public:
    explicit Draws(std::vector<float> values) : values_(std::move(values)) {}
    float Value01() override {
        const float v = values_[std::min(next_, values_.size() - 1)];
        ++next_;
        return v;
    }
    int Int(int minInclusive, int) override { return minInclusive; }

  private:
    std::vector<float> values_;
    size_t next_ = 0;
};

}  // namespace gametest
