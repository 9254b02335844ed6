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
#include <private/qquicktextnode_p.h>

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
    auto* d = static_cast<QQuickTextPrivate*>(QQuickItemPrivate::get(this));
    QColor under = paper;
    if (!under.isValid())
        if (const auto* outer = qobject_cast<const Label*>(parentItem()))
            under = outer->Paper();
    const QFont f = font();
    // Plain, left and top aligned text of one colour and no decoration, which the text item
    // would draw as one glyph node per font and nothing else: its lines are drawn from
    // pictures, in a node made from the label's own layout. All other text is the text
    // item's to draw.
    if (!under.isValid() || under.alpha() != 255 || !window() ||
        window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software || rich ||
        d->richText || d->elideLayout || style() != QQuickText::Normal ||
        effectiveHAlign() != QQuickText::AlignLeft || vAlign() != QQuickText::AlignTop || f.underline() ||
        f.strikeOut() || f.overline() || d->layout.lineCount() != lineCount()) {
        pictures.reset();
        return QQuickText::updatePaintNode(old, data);
    }
    // As the text item does: no text, no node; a node whose text did not change stands.
    if (d->text.isEmpty()) {
        delete old;
        return nullptr;
    }
    if (old && d->updateType != QQuickTextPrivate::UpdatePaintNode) {
        d->updateType = QQuickTextPrivate::UpdateNone;
        return old;
    }
    std::unique_ptr<LinePicturesNode> lines;
    if (d->layedOutTextRect.width() > 0 && d->lineCount > 0) {
        if (!pictures)
            pictures = std::make_shared<LinePictureStore>();
        lines = std::make_unique<LinePicturesNode>(window(), d->layout, QPointF(leftPadding(), topPadding()),
                                                   color(), under, pictures);
        if (!lines->Usable()) {
            pictures.reset();
            return QQuickText::updatePaintNode(old, data);
        }
    }
    d->updateType = QQuickTextPrivate::UpdateNone;
    // The text item's own node holds the lines, so that either way of drawing can take over
    // the node the other left.
    auto* node = old ? static_cast<QQuickTextNode*>(old) : new QQuickTextNode(this);
    node->setUseNativeRenderer(d->renderType == QQuickText::NativeRendering);
    node->deleteContent();
    node->setMatrix(QMatrix4x4());
    if (lines)
        node->appendChildNode(lines.release());
    // As the text item does once its nodes are made: the layout's font engines were used
    // for drawing, so the layout looks them up afresh.
    invalidateFontCaches();
    return node;
}

} // namespace Ui
