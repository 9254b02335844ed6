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
/// submit. `TextArea` is the same contract on a multi-line field. The caret blinks in app time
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

    virtual QQuickItem* Input() const;
    virtual void SetInput(QQuickItem* input);

    virtual QString Text() const;
    virtual void SetText(const QString& text);
    void SetTextWithoutNotify(const QString& text);
    /// A one-line field submits on Return; a multi-line one takes it as a line break.
    virtual bool IsMultiLine() const { return false; }
    virtual int CaretPosition() const;
    virtual void SetCaretPosition(int position);
    virtual int SelectionAnchor() const;
    int SelectionFocus() const;
    /// Selects from `anchor` to `focus`; the caret goes to `focus`.
    virtual void SetSelection(int anchor, int focus);
    void SelectAll();
    /// Gives the field the keyboard focus.
    Q_INVOKABLE virtual void Select();
    Q_INVOKABLE virtual void Deselect();
    virtual bool IsFocused() const;
    bool CaretVisible() const { return caretVisible; }

    /// The height the text needs at `width` with the field's font.
    virtual double PreferredHeight(double width) const;
    /// Every character of the shown text (masked when it is a password), in the input's
    /// coordinates, scrolling and padding included.
    virtual QList<CharInfo> Characters() const;
    /// The caret position nearest `point` (input coordinates) on the field's one line.
    virtual int PositionAt(QPointF point) const;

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

protected:
    void OnFocus(bool focused);
    void RestartBlink();
    bool quiet = false; ///< a text set without notice is being set

private:
    QPointer<QQuickTextInput> input;
    bool caretVisible = false;
    double blinkStart = 0;
};

} // namespace Ui
