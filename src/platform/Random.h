#pragma once
#include <cstdint>

namespace Platform {

/// A seedable pseudo-random generator (xoshiro128** seeded by splitmix64): the same seed
/// gives the same numbers on every run and device.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    /// A float in [0, 1].
    float Value();
    /// A float in [min, max].
    float Range(float min, float max);
    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    std::uint32_t s[4];
};

} // namespace Platform
