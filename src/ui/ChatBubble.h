#pragma once
#include "host/Component.h"
#include "ui/Label.h"
#include <QPointer>

/// A bubble drawn in pieces whose middle stretches to its text: every `checkInterval`
/// seconds of real time it measures the text at the middle's width (plus `verticalPadding`
/// above and below, at least `minMiddleHeight`) and, for changes above half a unit, sets the
/// middle's height and moves the bottom piece along by the change.
class ChatBubble : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* middle MEMBER middle NOTIFY changed)
    Q_PROPERTY(Ui::Label* middleText MEMBER middleText NOTIFY changed)
    Q_PROPERTY(QQuickItem* bottom MEMBER bottom NOTIFY changed)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding NOTIFY changed)
    Q_PROPERTY(double minMiddleHeight MEMBER minMiddleHeight NOTIFY changed)
    Q_PROPERTY(double checkInterval MEMBER checkInterval NOTIFY changed)

public:
    explicit ChatBubble(QObject* parent = nullptr);

    double NeededHeight() const;

    void Start() override;
    void Update() override;

    QPointer<QQuickItem> middle;
    QPointer<Ui::Label> middleText;
    QPointer<QQuickItem> bottom;
    double verticalPadding = 8, minMiddleHeight = 30, checkInterval = 0.08;

Q_SIGNALS:
    void changed();

private:
    double previousMiddleHeight = 0, timeSinceLastCheck = 0;
};
