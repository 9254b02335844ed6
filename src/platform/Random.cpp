/*
 * Expands a seed into 128 bits of state, from which NextUInt draws; the float and integer helpers
 * are built on it, so each draw they make advances the same sequence.
 */
#include "platform/Random.h"

namespace Platform {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances `seed` through its reference, so `a` and `b` differ and the state is never
    // all zero, a state the generator could not leave.
    const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s[0] = std::uint32_t(a);
    s[1] = std::uint32_t(a >> 32);
    s[2] = std::uint32_t(b);
    s[3] = std::uint32_t(b >> 32);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes 1 reachable.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    const auto span = std::uint64_t(std::int64_t(maxExclusive) - min);
    // Scales 32 random bits to the span in 64-bit arithmetic: for Range(10, 15), a draw of
    // 0x80000000 gives (2^31 * 5) >> 32 = 2, so 12.
    return int(std::int64_t(min) + std::int64_t((std::uint64_t(NextUInt()) * span) >> 32));
}

} // namespace Platform
