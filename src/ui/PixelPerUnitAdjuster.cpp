/*
 * Keeps a frame image's multiplier in step with the number of lines in a label. OnEnable fills in
 * whichever of image and label was not set and applies once; after that Update compares line
 * counts and calls Apply only when the count has changed.
 */
#include "ui/PixelPerUnitAdjuster.h"
#include "ui/Label.h"
#include "ui/SceneLabels.h"
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr const char* MULTIPLIER = "pixelsPerUnitMultiplier";

bool HasMultiplier(const QQuickItem* item) {
    return item && item->metaObject()->indexOfProperty(MULTIPLIER) >= 0;
}

} // namespace

PixelPerUnitAdjuster::PixelPerUnitAdjuster(QObject* parent)
    : Host::Component(parent) {}

double PixelPerUnitAdjuster::TargetMultiplier(int lines) const {
    double target = 1;
    // With the default settings, 3 lines give 1 - 0.05 * 2 = 0.9, and 10 lines give 0.55, which
    // the floor raises to 0.6.
    if (lines >= 2)
        target =
            basePixelsPerUnitMultiplier - reductionPerLine * std::max(0, lines - std::max(1, baseLineCount));
    return std::max(target, minMultiplier);
}

int PixelPerUnitAdjuster::LineCount() const {
    if (!uiText || uiText->Source().isEmpty())
        return 0;
    return 1 + int(uiText->Source().count(QLatin1Char('\n')));
}

void PixelPerUnitAdjuster::Apply(int lines) {
    if (!HasMultiplier(targetImage))
        return;
    const double target = TargetMultiplier(lines);
    const double current = targetImage->property(MULTIPLIER).toDouble();
    // Relative tolerance with a tiny floor: when both values are 0 it stays above zero, so equal
    // values are not written again.
    const double tolerance = std::max(1e-6 * std::max(std::abs(target), std::abs(current)),
                                      8 * double(std::numeric_limits<float>::min()));
    if (std::abs(target - current) >= tolerance)
        targetImage->setProperty(MULTIPLIER, target);
}

void PixelPerUnitAdjuster::OnEnable() {
    // The nearest item with the property wins, starting at this component's own item.
    if (!targetImage)
        for (QQuickItem* item = Item(); item && !targetImage; item = item->parentItem())
            if (HasMultiplier(item))
                targetImage = item;
    if (!uiText && Item())
        uiText = Ui::FirstLabelBelow(Item());
    lastObservedLineCount = LineCount();
    Apply(lastObservedLineCount);
}

void PixelPerUnitAdjuster::Update() {
    const int lines = LineCount();
    if (lines == lastObservedLineCount)
        return;
    lastObservedLineCount = lines;
    Apply(lines);
}
