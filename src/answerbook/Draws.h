#pragma once
#include "platform/Random.h"
#include <QtGlobal>

namespace Backpack {

/// The answer book's draws: `Next(n)` gives 0 ≤ r < n, and 0 for n ≤ 0, so no table can make
/// a draw undefined. Tests script it; the component draws from its own seeded generator.
class Draws {
public:
    virtual ~Draws() = default;
    virtual qint64 Next(qint64 n) = 0;
    /// a ≤ r < b; a when the range is empty.
    qint64 Next(qint64 a, qint64 b) { return a + Next(b - a); }
};

/// Draws from one seeded generator of the component's own.
class SeededDraws : public Draws {
public:
    explicit SeededDraws(quint64 seed = 0x5eed)
        : random(seed) {}
    void Seed(quint64 seed) { random.Seed(seed); }
    qint64 Next(qint64 n) override;

private:
    Platform::Random random;
};

} // namespace Backpack
