#include "ui/Label.h"
#include "ui/RichText.h"
#include "ui/Theme.h"
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <private/qquicktext_p_p.h>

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

QList<LineInfo> Label::LaidOutLines() const {
    const auto* d = static_cast<const QQuickTextPrivate*>(QQuickItemPrivate::get(this));
    if (rich || d->richText || d->elideLayout || d->truncated || wrapMode() == QQuickText::NoWrap ||
        d->layout.text() != text() || d->layout.lineCount() != lineCount())
        return {};
    QList<LineInfo> out;
    out.reserve(d->layout.lineCount());
    double y = 0;
    for (int l = 0; l < d->layout.lineCount(); ++l) {
        const QTextLine line = d->layout.lineAt(l);
        // As a line with its leading included measures itself: rounded up to whole units.
        const double height = std::ceil(line.ascent() + line.descent() + std::max(0.0, line.leading()));
        out.append({line.textStart(), y, height});
        y += height;
    }
    return out;
}

} // namespace Ui
