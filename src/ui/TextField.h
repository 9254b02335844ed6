#pragma once
#include "host/Component.h"
#include "ui/TextLayout.h"
#include <QColor>
#include <QPointer>

class QQuickItem;
class QQuickTextInput;

namespace Ui {

/// What components use of a one-line text field (the `VTextField` look): its text, caret and
/// selection, and its events. `valueChanged` follows every change of the text (typed,
/// committed by an input method, or set by code unless set without notice); `submitted` comes
/// with Return or keypad Enter, just after `endEdit`, which also comes when the focus leaves;
/// `selected` and `deselected` follow the keyboard focus. The field keeps the focus after a
/// submit. The caret blinks in app time
/// at `blinkRate` blinks a second (0: steady), so stepped runs draw the same picture.
class TextField : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* input READ Input WRITE SetInput NOTIFY inputChanged)
    Q_PROPERTY(bool caretVisible READ CaretVisible NOTIFY caretVisibleChanged)
    Q_PROPERTY(double blinkRate MEMBER blinkRate NOTIFY styleChanged)
    Q_PROPERTY(QColor caretColor MEMBER caretColor NOTIFY styleChanged)
    Q_PROPERTY(double caretWidth MEMBER caretWidth NOTIFY styleChanged)
    Q_PROPERTY(QColor textColor MEMBER textColor NOTIFY styleChanged)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor NOTIFY styleChanged)
    Q_PROPERTY(QColor selectedTextColor MEMBER selectedTextColor NOTIFY styleChanged)

public:
    explicit TextField(QObject* parent = nullptr);

    /// The adapter of a field look: on `item` itself, or on the look around it.
    static TextField* OnItem(const QQuickItem* item);

    QQuickItem* Input() const;
    void SetInput(QQuickItem* input);

    QString Text() const;
    void SetText(const QString& text);
    void SetTextWithoutNotify(const QString& text);
    int CaretPosition() const;
    void SetCaretPosition(int position);
    int SelectionAnchor() const;
    int SelectionFocus() const;
    /// Selects from `anchor` to `focus`; the caret goes to `focus`.
    void SetSelection(int anchor, int focus);
    void SelectAll();
    /// Gives the field the keyboard focus.
    Q_INVOKABLE void Select();
    Q_INVOKABLE void Deselect();
    bool IsFocused() const;
    bool CaretVisible() const { return caretVisible; }

    /// The height the text needs at `width` with the field's font.
    double PreferredHeight(double width) const;
    /// Every character of the shown text (masked when it is a password), in the input's
    /// coordinates, scrolling and padding included.
    QList<CharInfo> Characters() const;
    /// The caret position nearest `point` (input coordinates) on the field's one line.
    int PositionAt(QPointF point) const;

    void Update() override;

    double blinkRate = 1.0;
    QColor caretColor, textColor, selectionColor, selectedTextColor;
    double caretWidth = 3;

Q_SIGNALS:
    void valueChanged(const QString& text);
    void submitted(const QString& text);
    void selected();
    void deselected();
    void endEdit(const QString& text);
    void inputChanged();
    void caretVisibleChanged();
    void styleChanged();

private:
    void OnFocus(bool focused);
    void RestartBlink();
    QPointer<QQuickTextInput> input;
    bool quiet = false;
    bool caretVisible = false;
    double blinkStart = 0;
};

} // namespace Ui
