#pragma once
#include "host/Component.h"
#include <QPointer>
#include <QVector4D>

namespace Ui {
class Label;
class TextField;
} // namespace Ui

namespace UI {

/// Fits the height of its element to the text of the field or label on the same object:
/// the text's height at the element's width less the side margins (1000 when nothing is
/// left), at least `lineHeight`, plus `verticalPadding` and the top and bottom margins,
/// within `minHeight` and `maxHeight` (0: no limit). Changes under 0.1 units are not applied.
/// It fits at start, on each change of the text, and every `updateInterval` scaled seconds.
class AutoHeightResizer : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TargetType targetType MEMBER targetType NOTIFY changed)
    Q_PROPERTY(double minHeight MEMBER minHeight NOTIFY changed)
    Q_PROPERTY(double maxHeight MEMBER maxHeight NOTIFY changed)
    Q_PROPERTY(double lineHeight MEMBER lineHeight NOTIFY changed)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding NOTIFY changed)
    Q_PROPERTY(QVector4D textMargin MEMBER textMargin NOTIFY changed)
    Q_PROPERTY(bool calculateOnStart MEMBER calculateOnStart NOTIFY changed)
    Q_PROPERTY(bool updateOnTextChange MEMBER updateOnTextChange NOTIFY changed)
    Q_PROPERTY(double updateInterval MEMBER updateInterval NOTIFY changed)

public:
    enum class TargetType { TextInput = 0, TextLabel = 1 };
    Q_ENUM(TargetType)

    explicit AutoHeightResizer(QObject* parent = nullptr);

    double RequiredHeight() const;
    Q_INVOKABLE void CalculateHeight();
    Q_INVOKABLE void ForceRecalculate() { CalculateHeight(); }
    void SetMinHeight(double height);
    void SetMaxHeight(double height);
    void SetLineHeight(double height);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    TargetType targetType = TargetType::TextInput;
    double minHeight = 50, maxHeight = 0, lineHeight = 30, verticalPadding = 20;
    QVector4D textMargin{10, 10, 10, 10}; // left, top, right, bottom
    bool calculateOnStart = true, updateOnTextChange = true;
    double updateInterval = 0.1;

Q_SIGNALS:
    void changed();

private:
    double ContentHeight() const;
    void OnContentChanged();
    QPointer<Ui::TextField> inputField;
    QPointer<Ui::Label> textLabel;
    double lastTextContentHeight = 0, lastUpdateTime = 0;
    bool isInitialized = false;
    QMetaObject::Connection binding;
};

} // namespace UI
