#pragma once
#include <QList>
#include <QPointer>
#include <QString>

namespace Ui {

class Label;

/// A wrapping label whose text grows at its end, as a reply typed out piece by piece. Laying
/// the whole text out again for every piece costs more with every line; here the lines that
/// can no longer change are left still: they stay in the label (its first stretch) or in
/// still labels stacked under it, and only the last few lines, in one moving label, are laid
/// out again. The stretches break where the whole text would break, so it reads as one label.
/// The label takes the height of all the stretches.
class GrowingText {
public:
    /// The moving stretch's lines before all but its last are left still.
    static constexpr int MOVING_LINES = 8;

    /// Over `label`, which shows `shown` (as set, plain) at its width, `height` high.
    GrowingText(Label* label, const QString& shown, double height);
    /// The stretches go; the label keeps its first one (`Collapse` puts the whole text back).
    ~GrowingText();
    GrowingText(const GrowingText&) = delete;
    GrowingText& operator=(const GrowingText&) = delete;

    bool Over(const Label* l) const { return label && label == l; }
    /// Shows `text` when it starts with the still lines; false, changing nothing, otherwise.
    bool Grow(const QString& text);
    /// The height of all the stretches at the label's width.
    double Height() const { return stillHeight + movingHeight; }
    /// The whole text as shown.
    QString Text() const { return still + moving; }
    /// Still labels under the label (the moving one included when it is not the label).
    int Stretches() const { return int(pieces.size()); }
    /// The label alone shows the whole text again.
    void Collapse();

private:
    Label* Moving() const;
    Label* NewPiece(double y);

    QPointer<Label> label;
    QList<QPointer<Label>> pieces; // under the label, in order; the last one moves
    QString still, moving;         // the still lines' text; the moving stretch's
    double stillHeight = 0, movingHeight = 0;
};

} // namespace Ui
