/*
 * Compares two pictures pixel by pixel over the area they share, after bringing both to one
 * format.
 */
#include "PictureDifference.h"
#include <algorithm>
#include <cstdlib>

namespace TestSupport {

PictureDifference Compare(const QImage& a, const QImage& b, int step) {
    PictureDifference result;
    const QImage left = a.convertToFormat(QImage::Format_RGB32),
                 right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(left.height(), right.height()); ++y)
        for (int x = 0; x < std::min(left.width(), right.width()); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            // A pixel counts by its worst channel: differences of 3, 0 and 9 with a step of 8 give
            // 9, which raises both counters.
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            result.differing += d > 0;
            result.far += d > step;
            result.most = std::max(result.most, d);
        }
    return result;
}

} // namespace TestSupport
