#pragma once
#include "host/Component.h"
#include "ui/Label.h"
#include <QPointer>

/// Lowers the `pixelsPerUnitMultiplier` of a frame image as the text inside it gains lines,
/// so that a taller bubble draws larger borders: 1 below two lines, then
/// `basePixelsPerUnitMultiplier` less `reductionPerLine` a line above `baseLineCount`, never
/// under `minMultiplier`. The image is any item with that property; lines are counted from
/// the line feeds of the label's text, and checked every frame.
class PixelPerUnitAdjuster : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* targetImage MEMBER targetImage NOTIFY changed)
    Q_PROPERTY(Ui::Label* uiText MEMBER uiText NOTIFY changed)
    Q_PROPERTY(double basePixelsPerUnitMultiplier MEMBER basePixelsPerUnitMultiplier NOTIFY changed)
    Q_PROPERTY(int baseLineCount MEMBER baseLineCount NOTIFY changed)
    Q_PROPERTY(double reductionPerLine MEMBER reductionPerLine NOTIFY changed)
    Q_PROPERTY(double minMultiplier MEMBER minMultiplier NOTIFY changed)

public:
    explicit PixelPerUnitAdjuster(QObject* parent = nullptr);

    /// The multiplier for `lines` lines with this component's settings.
    double TargetMultiplier(int lines) const;
    int LineCount() const;

    void OnEnable() override;
    void Update() override;

    QPointer<QQuickItem> targetImage;
    QPointer<Ui::Label> uiText;
    double basePixelsPerUnitMultiplier = 1;
    int baseLineCount = 1;
    double reductionPerLine = 0.05;
    double minMultiplier = 0.6;

Q_SIGNALS:
    void changed();

private:
    void Apply(int lines);
    int lastObservedLineCount = -1;
};
