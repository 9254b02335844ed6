#include "answerbook/Draws.h"

namespace Backpack {

qint64 SeededDraws::Next(qint64 n) {
    if (n <= 0)
        return 0;
    const quint64 range = quint64(n);
    if (range <= 0xffffffffull) // one draw, scaled without a modulo's bias towards small values
        return qint64((quint64(random.NextUInt()) * range) >> 32);
    const quint64 wide = (quint64(random.NextUInt()) << 32) | random.NextUInt();
    return qint64(wide % range);
}

} // namespace Backpack
