#pragma once
#include "ui/TextLayout.h"
#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <private/qquicktext_p.h>

namespace Ui {

class LinePictureStore;

/// A text label in the Theme's font and ink. Plain text by default: what `text` holds is
/// shown as written, markup included. Setting `markup` switches to the rich mode, which
/// shows the tags of `RichText::ToStyled` and escapes everything else; setting `text` again
/// switches back to plain.
class Label : public QQuickText {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markup READ Markup WRITE SetMarkup NOTIFY markupChanged)
    Q_PROPERTY(bool rich READ IsRich NOTIFY markupChanged)
    /// The opaque colour that fills everything under the text's lines (a card's paper), or
    /// none. With it the software renderer draws each line from a picture made once on that
    /// paper, which looks the same and costs far less while the text moves. Labels inside a
    /// label take their parent's paper.
    Q_PROPERTY(QColor paper READ Paper WRITE SetPaper NOTIFY paperChanged)

public:
    explicit Label(QQuickItem* parent = nullptr);

    /// Shows `text` as plain text.
    void SetText(const QString& text);
    /// Shows tagged text in the rich mode.
    void SetMarkup(const QString& tagged);
    QString Markup() const { return rich ? source : QString(); }
    bool IsRich() const { return rich; }
    /// The text as set: plain text, or the tagged text in the rich mode.
    QString Source() const { return rich ? source : text(); }

    /// The height the text needs at `width` (0 or less: unwrapped), with this label's font.
    Q_INVOKABLE double PreferredHeight(double width) const;
    /// Every character as laid out at the label's own width.
    QList<CharInfo> Characters() const;
    TextLayout Layout(double width) const;
    /// The lines of a plain, wrapped text as this label laid them out when it was set, in
    /// `TextLayout`'s measure (each line's leading included); nothing when the label can't
    /// tell them (rich, elided or cut to a line count).
    QList<LineInfo> LaidOutLines() const;

    QColor Paper() const { return paper; }
    void SetPaper(const QColor& c);
    /// The pictures of this label's lines, once it has drawn on its paper.
    const LinePictureStore* LinePictures() const { return pictures.get(); }

Q_SIGNALS:
    void markupChanged();
    void paperChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void OnTextChanged();
    QString source; // the tagged text of the rich mode
    QString styled; // what the rich mode handed to the text item
    bool rich = false;
    QColor paper;
    std::shared_ptr<LinePictureStore> pictures; // used on the render thread only
};

} // namespace Ui
