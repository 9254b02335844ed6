#pragma once
#include <QFont>
#include <QList>
#include <QString>

namespace Ui {

/// Where one character of a laid-out text stands, in the text item's own coordinates (Qt's,
/// y down): the left of its cell on its line's baseline, how far the pen moves, and the
/// line's ascender (above the baseline, positive) and descender (below it, negative).
struct CharInfo {
    double originX = 0;
    double baseline = 0;
    double advance = 0;
    double ascender = 0;
    double descender = 0;
};

/// One laid-out line: where its text starts (as `Characters` counts), its top and its height.
struct LineInfo {
    qsizetype start = 0;
    double y = 0;
    double height = 0;
};

/// Layout queries over a text as a label or field would lay it out: the font, a width to
/// wrap at (0 or less: one line per paragraph), the alignment; `rich` reads tagged text as
/// the label's rich mode does. Characters are indexed as the text a reader sees (tags left
/// out); a line break counts as one.
struct TextLayout {
    QString text;
    QFont font;
    double width = 0;
    bool rich = false;
    Qt::Alignment alignment = Qt::AlignLeft;

    double PreferredHeight() const;
    double PreferredWidth() const;
    QList<CharInfo> Characters() const;
    /// The lines, top down.
    QList<LineInfo> Lines() const;
};

} // namespace Ui
