#pragma once
#include <QImage>

namespace TestSupport {

/// How two pictures of one size differ: pixels that differ at all, pixels where some channel
/// differs by more than `step`, and the biggest difference of any channel.
struct PictureDifference {
    int differing = 0;
    int far = 0;
    int most = 0;
};
PictureDifference Compare(const QImage& a, const QImage& b, int step);

} // namespace TestSupport
