#pragma once
#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSGRenderNode>
#include <QTransform>
#include <algorithm>
#include <memory>
#include <private/qfixed_p.h>

class QQuickWindow;
class QTextLayout;

namespace Ui {

/// Pictures of a text's lines on its opaque paper, for the software renderer. A line whose
/// glyphs, ink, paper, scale and horizontal place have not changed looks the same wherever
/// it is moved up or down, but for the whole pixel row its glyphs land on: the raster engine
/// puts a glyph on the row its baseline rounds to, at a 64th of a pixel. So a line drawn once
/// into a picture and copied to that row on every frame is pixel for pixel what blending its
/// glyphs again would give, at a fraction of the work while a chat glides.
class LinePictureStore {
public:
    /// A box of glyphs in 64ths of a unit.
    struct Box {
        QFixed left, top, right, bottom;
        bool any = false;
        void Add(QFixed l, QFixed t, QFixed r, QFixed b) {
            left = any ? std::min(left, l) : l;
            top = any ? std::min(top, t) : t;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
    };
    struct Picture {
        QList<QGlyphRun> runs; // the line's glyphs, their baseline at 0
        QImage image;          // trimmed to the ink; null for a line with none
        QPoint at;             // device x of the left; top relative to the baseline's row
        QList<Box> boxes;      // each run's glyph box, its rows from the baseline
        bool made = false;
        bool seen = false;    // shown once already: a second showing makes a last line's picture
        bool refused = false; // can't be made here (ink cut by the screen's edge): drawn directly
    };

    /// Forgets every picture when the text's ink or paper is not what they were made with.
    void Tint(QColor ink, QColor paper);
    /// The picture for a line of `text` with `runs` (their baseline at 0); a new one when
    /// the text is new or its glyphs differ.
    std::shared_ptr<Picture> Take(const QString& text, const QList<QGlyphRun>& runs);
    /// Keeps only the pictures taken since the last call: the lines now shown.
    void Keep();
    /// Drops every picture made for another scale or horizontal place than `t`'s; true when
    /// `t` is the place they were made for.
    bool Place(const QTransform& t);
    /// The bytes held by the pictures.
    qsizetype Bytes() const;
    int Count() const { return int(pictures.size()); }

private:
    QHash<QString, std::shared_ptr<Picture>> pictures, taken;
    QColor ink, paper;
    qreal scale = 0, dx = 0;
    bool placed = false;
};

/// A plain text's glyphs, drawn from pictures of its lines where the frame allows it and
/// directly otherwise (a fade, a rotation, a scale in motion, a picture that would cover
/// another line's ink), as the text item's own glyph nodes draw them.
class LinePicturesNode : public QSGRenderNode {
public:
    /// Over `layout`'s lines at `position`. The glyphs of each font are cut to the box the
    /// text item's glyph node for that font would have: the union of their alpha-map boxes.
    LinePicturesNode(QQuickWindow* window, const QTextLayout& layout, QPointF position, QColor ink,
                     QColor paper, std::shared_ptr<LinePictureStore> store);
    /// False when a line's font can't be measured here: then the text item must draw it.
    bool Usable() const { return usable; }
    /// The box of each font's glyphs, in node coordinates, in the order the fonts first occur.
    const QList<QRectF>& Boxes() const { return boxes; }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds; }
    void render(const RenderState* state) override;

    /// The pixel row a glyph whose baseline maps to device `y` is drawn on.
    static int Row(qreal y);

private:
    struct Line {
        QList<QGlyphRun> runs; // as laid out
        QPointF baseline;      // of its first glyph, in layout coordinates
        QRectF bounds;         // the glyphs' bounding rectangle, in node coordinates
        QList<int> fonts;      // each run's font, an index into `boxes`
        std::shared_ptr<LinePictureStore::Picture> picture; // none: always drawn directly
    };
    /// The glyphs of every line not `copied`, each font cut to its box and to `area`.
    void Draw(QPainter* p, const QTransform& t, qreal opacity, const QRegion& area,
              const QList<bool>& copied = {}) const;
    /// Whether every pixel of `area` on `screen` is the paper.
    bool OnPaper(const QImage& screen, const QRect& area) const;
    void Make(const Line& line, const QTransform& t, QImage::Format format,
              QPainter::RenderHints hints) const;

    QPointer<QQuickWindow> window;
    QList<Line> lines;
    QPointF position; // where the layout's origin lies in the node
    QColor ink, paper;
    QRectF bounds;
    QList<QRectF> boxes; // of each font's glyphs
    bool usable = true;
    std::shared_ptr<LinePictureStore> store;
};

} // namespace Ui
