/*
 * Answers size and position queries by laying the text out in a temporary QTextDocument. Each
 * query builds its own document through Lay, so nothing is cached and repeated queries repeat the
 * layout. Characters and Lines walk the paragraphs with EachBlock and turn positions local to a
 * paragraph into positions in the whole text.
 */
#include "ui/TextLayout.h"
#include "ui/RichText.h"
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace Ui {

namespace {
std::unique_ptr<QTextDocument> Lay(const TextLayout& t) {
    auto doc = std::make_unique<QTextDocument>();
    // QTextDocument has a margin by default, which would shift every position and enlarge the
    // sizes.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(t.font);
    QTextOption option(t.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    if (t.rich)
        doc->setHtml(RichText::ToStyled(t.text));
    else
        doc->setPlainText(t.text);
    // A text width of -1 turns wrapping off, leaving only the text's own breaks.
    doc->setTextWidth(t.width > 0 ? t.width : -1);
    return doc;
}
} // namespace

double TextLayout::PreferredHeight() const {
    return Lay(*this)->size().height();
}

double TextLayout::PreferredWidth() const {
    auto doc = Lay(*this);
    // The width the laid-out lines really use, without the spare room that alignment fills.
    return doc->idealWidth();
}

namespace {
// Visits each laid-out paragraph of the text with the top left of its box.
template <class Visit> void EachBlock(const TextLayout& t, Visit visit) {
    // An empty text has no characters or lines to visit, although its preferred height is still
    // that of one line.
    if (t.text.isEmpty())
        return;
    // The document owns the blocks and their layouts, so a visitor must not keep them after it
    // returns.
    auto doc = Lay(t);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        visit(block, doc->documentLayout()->blockBoundingRect(block).topLeft());
}
} // namespace

QList<CharInfo> TextLayout::Characters() const {
    QList<CharInfo> out;
    EachBlock(*this, [&out](const QTextBlock& block, QPointF at) {
        const QTextLayout* layout = block.layout();
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            const double baseline = at.y() + line.y() + line.ascent();
            for (int pos = line.textStart(); pos < line.textStart() + line.textLength(); ++pos) {
                const double x = line.cursorToX(pos);
                const double next = line.cursorToX(pos + 1);
                out.append({at.x() + x, baseline, next - x, line.ascent(), -line.descent()});
            }
        }
        // The paragraph break after the block: a character of no width at its end.
        if (block.next().isValid() && layout->lineCount() > 0) {
            // This entry keeps indices in step with the text: "ab", a break and "cd" give five
            // entries, with c at index 3.
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            const double x = at.x() + last.cursorToX(last.textStart() + last.textLength());
            out.append({x, at.y() + last.y() + last.ascent(), 0, last.ascent(), -last.descent()});
        }
    });
    return out;
}

QList<LineInfo> TextLayout::Lines() const {
    QList<LineInfo> out;
    EachBlock(*this, [&out](const QTextBlock& block, QPointF at) {
        for (int l = 0; l < block.layout()->lineCount(); ++l) {
            const QTextLine line = block.layout()->lineAt(l);
            // A block's position counts one for each earlier paragraph break, so the start matches
            // the index in Characters: for "ab", a break and "cd" the lines start at 0 and 3.
            out.append({block.position() + line.textStart(), at.y() + line.y(), line.height()});
        }
    });
    return out;
}

} // namespace Ui
