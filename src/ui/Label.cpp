#include "ui/Label.h"
#include "ui/LinePictures.h"
#include "ui/RichText.h"
#include "ui/Theme.h"
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <private/qquicktext_p_p.h>
#include <private/qsgadaptationlayer_p.h>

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

void Label::SetPaper(const QColor& c) {
    if (c == paper)
        return;
    paper = c;
    // The text's nodes are made again, on the new paper or without one.
    static_cast<QQuickTextPrivate*>(QQuickItemPrivate::get(this))->updateType =
        QQuickTextPrivate::UpdatePaintNode;
    update();
    Q_EMIT paperChanged();
}

QSGNode* Label::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    QSGNode* node = QQuickText::updatePaintNode(old, data);
    if (!node || !window())
        return node;
    for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
        if (child->type() == QSGNode::RenderNodeType)
            return node; // the text did not change: its pictures stand
    QColor under = paper;
    if (!under.isValid())
        if (const auto* outer = qobject_cast<const Label*>(parentItem()))
            under = outer->Paper();
    const auto* d = static_cast<const QQuickTextPrivate*>(QQuickItemPrivate::get(this));
    const QFont f = font();
    // Plain, left and top aligned text of one colour and no decoration, whose glyph nodes
    // alone make up the text node: those are drawn from pictures, nothing else is.
    if (!under.isValid() || under.alpha() != 255 ||
        window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software || rich ||
        d->richText || d->elideLayout || style() != QQuickText::Normal ||
        effectiveHAlign() != QQuickText::AlignLeft || vAlign() != QQuickText::AlignTop || f.underline() ||
        f.strikeOut() || f.overline() || d->layout.lineCount() != lineCount()) {
        pictures.reset();
        return node;
    }
    QList<QRectF> boxes;
    for (QSGNode* child = node->firstChild(); child; child = child->nextSibling()) {
        const auto* glyphs = dynamic_cast<QSGGlyphNode*>(child);
        if (!glyphs)
            return node;
        boxes.append(glyphs->boundingRect());
    }
    if (!pictures)
        pictures = std::make_shared<LinePictureStore>();
    auto lines = std::make_unique<LinePicturesNode>(window(), d->layout, QPointF(leftPadding(), topPadding()),
                                                    color(), under, boxes, pictures);
    if (!lines->Usable())
        return node;
    while (QSGNode* child = node->firstChild())
        delete child;
    node->appendChildNode(lines.release());
    return node;
}

} // namespace Ui
