#pragma once
#include "ui/TextField.h"
#include <QPointer>

class QQuickTextEdit;

namespace Ui {

/// The multi-line field (the `VTextArea` look): the text field's contract on a plain-text
/// QQuickTextEdit that wraps its words. Return is a line break, so it never submits; `endEdit`
/// comes when the focus leaves. When the look scrolls its text in a `flickable`, the caret is
/// kept in view as it moves.
class TextArea : public Ui::TextField {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* flickable MEMBER flickable NOTIFY flickableChanged)

public:
    explicit TextArea(QObject* parent = nullptr);

    QQuickItem* Input() const override;
    void SetInput(QQuickItem* input) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    bool IsMultiLine() const override { return true; }
    int CaretPosition() const override;
    void SetCaretPosition(int position) override;
    int SelectionAnchor() const override;
    void SetSelection(int anchor, int focus) override;
    void Select() override;
    void Deselect() override;
    bool IsFocused() const override;
    double PreferredHeight(double width) const override;
    QList<CharInfo> Characters() const override;
    int PositionAt(QPointF point) const override;

    /// Scrolls the look's flickable so that the caret's line shows.
    void KeepCaretInView();

    QPointer<QQuickItem> flickable;

Q_SIGNALS:
    void flickableChanged();

private:
    QPointer<QQuickTextEdit> edit;
};

} // namespace Ui
