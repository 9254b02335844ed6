#include "ui/Label.h"
#include "ui/RichText.h"
#include "ui/Theme.h"

namespace Ui {

Label::Label(QQuickItem* parent)
    : QQuickText(parent) {
    setTextFormat(QQuickText::PlainText);
    setFont(Theme::Get()->BodyFont());
    setColor(Theme::Get()->ink);
    connect(this, &QQuickText::textChanged, this, &Label::OnTextChanged);
}

void Label::OnTextChanged() {
    // Text set from outside the rich mode is plain: never read it as markup.
    if (rich && text() != styled) {
        rich = false;
        source.clear();
        setTextFormat(QQuickText::PlainText);
        Q_EMIT markupChanged();
    }
}

void Label::SetText(const QString& t) {
    if (rich) {
        rich = false;
        source.clear();
        setTextFormat(QQuickText::PlainText);
        Q_EMIT markupChanged();
    }
    setText(t);
}

void Label::SetMarkup(const QString& tagged) {
    if (rich && tagged == source)
        return;
    source = tagged;
    styled = RichText::ToStyled(tagged);
    rich = true;
    setTextFormat(QQuickText::RichText);
    setText(styled);
    Q_EMIT markupChanged();
}

TextLayout Label::Layout(double w) const {
    Qt::Alignment align = Qt::AlignLeft;
    if (hAlign() == QQuickText::AlignHCenter)
        align = Qt::AlignHCenter;
    else if (hAlign() == QQuickText::AlignRight)
        align = Qt::AlignRight;
    return TextLayout{Source(), font(), wrapMode() == QQuickText::NoWrap ? 0 : w, rich, align};
}

double Label::PreferredHeight(double w) const {
    TextLayout layout = Layout(w);
    layout.width = w;
    return layout.PreferredHeight();
}

QList<CharInfo> Label::Characters() const {
    return Layout(width()).Characters();
}

} // namespace Ui
