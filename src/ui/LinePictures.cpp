#include "ui/LinePictures.h"
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <private/qfixed_p.h>
#include <private/qfontengine_p.h>
#include <private/qrawfont_p.h>

namespace Ui {

namespace {

bool SameGlyphs(const QList<QGlyphRun>& a, const QList<QGlyphRun>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].rawFont() != b[i].rawFont() || a[i].glyphIndexes() != b[i].glyphIndexes() ||
            a[i].positions() != b[i].positions() || a[i].flags() != b[i].flags())
            return false;
    }
    return true;
}

// Where the text item's glyph node draws a run: it keeps the run's baseline (the origin
// moved down by the font's ascent) and moves it back up when it paints. The same sums
// here give the same device positions, to the last bit.
QPointF RunOrigin(QPointF position, const QGlyphRun& run) {
    const qreal ascent = run.rawFont().ascent();
    return (position + QPointF(0, ascent)) - QPointF(0, ascent);
}

// A row of pixels of one colour, to tell at the speed of a memory compare whether a row of
// an image is all of it.
class PaperRow {
public:
    PaperRow(QRgb colour, int width)
        : row(std::max(width, 0), colour) {}
    bool Covers(const QRgb* pixels) const {
        return std::memcmp(pixels, row.constData(), size_t(row.size()) * sizeof(QRgb)) == 0;
    }

private:
    QVarLengthArray<QRgb, 1024> row;
};

} // namespace

void LinePictureStore::Tint(QColor i, QColor p) {
    if (i == ink && p == paper)
        return;
    ink = i;
    paper = p;
    pictures.clear();
    taken.clear();
}

std::shared_ptr<LinePictureStore::Picture> LinePictureStore::Take(const QString& text,
                                                                  const QList<QGlyphRun>& runs) {
    if (auto it = taken.constFind(text); it != taken.constEnd() && SameGlyphs((*it)->runs, runs))
        return *it;
    std::shared_ptr<Picture> picture;
    if (auto it = pictures.constFind(text); it != pictures.constEnd() && SameGlyphs((*it)->runs, runs))
        picture = *it;
    else {
        picture = std::make_shared<Picture>();
        picture->runs = runs;
    }
    taken.insert(text, picture);
    return picture;
}

void LinePictureStore::Keep() {
    pictures = std::move(taken);
    taken.clear();
}

bool LinePictureStore::Place(const QTransform& t) {
    if (placed && t.m11() == scale && t.dx() == dx)
        return true;
    for (const auto& picture : std::as_const(pictures))
        *picture = Picture{picture->runs, {}, {}, picture->boxes, false, picture->seen, false};
    scale = t.m11();
    dx = t.dx();
    placed = true;
    return false;
}

qsizetype LinePictureStore::Bytes() const {
    qsizetype bytes = 0;
    for (const auto& picture : pictures)
        bytes += picture->image.sizeInBytes();
    return bytes;
}

int LinePicturesNode::Row(qreal y) {
    // As the raster engine places a cached glyph: its position in 64ths of a pixel, rounded
    // to the nearest row.
    return qRound(QFixed::fromReal(y));
}

LinePicturesNode::LinePicturesNode(QQuickWindow* w, const QTextLayout& layout, QPointF at, QColor i, QColor p,
                                   std::shared_ptr<LinePictureStore> s)
    : window(w)
    , position(at)
    , ink(i)
    , paper(p)
    , store(std::move(s)) {
    store->Tint(ink, paper);
    // The text item merges the glyphs of each font (and run flags) into one glyph node,
    // whose box is the union of its glyphs' alpha-map boxes; the renderer cuts the node's
    // painting to that box. The same boxes are worked out here, in the same sums.
    struct Font {
        QFontEngine* engine;
        int flags;
        qreal ascent;
        LinePictureStore::Box box;
    };
    QVarLengthArray<Font, 4> fonts;
    const QString text = layout.text();
    lines.reserve(layout.lineCount());
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine laidOut = layout.lineAt(l);
        Line line;
        line.runs = laidOut.glyphRuns();
        bool level = true; // every glyph on one baseline, so all land on one row
        bool first = true;
        for (const QGlyphRun& run : std::as_const(line.runs)) {
            line.bounds |= run.boundingRect().translated(RunOrigin(position, run));
            for (const QPointF& g : run.positions()) {
                if (first)
                    line.baseline = g;
                level = level && g.y() == line.baseline.y();
                first = false;
            }
        }
        if (level && !first && !line.bounds.isEmpty()) {
            QList<QGlyphRun> still = line.runs;
            for (QGlyphRun& run : still) {
                QList<QPointF> places = run.positions();
                for (QPointF& g : places)
                    g.ry() -= line.baseline.y();
                run.setPositions(places);
            }
            line.picture = store->Take(text.mid(laidOut.textStart(), laidOut.textLength()), still);
        }
        // A line's boxes are kept with its picture, their rows counted from its baseline
        // (sums of 64ths, so exact): a line that did not change needs no glyph metrics.
        LinePictureStore::Picture* known = line.picture.get();
        const bool measured = known && known->boxes.size() == line.runs.size();
        const QFixed baseline = QFixed::fromReal(line.baseline.y());
        if (known && !measured)
            known->boxes.clear();
        line.fonts.reserve(line.runs.size());
        for (qsizetype r = 0; r < line.runs.size(); ++r) {
            const QGlyphRun& run = line.runs[r];
            QFontEngine* engine = QRawFontPrivate::get(run.rawFont())->fontEngine;
            if (!engine) {
                usable = false;
                return;
            }
            LinePictureStore::Box box;
            if (measured) {
                box = known->boxes[r];
            } else {
                const QFontEngine::GlyphFormat format = engine->glyphFormat != QFontEngine::Format_None
                                                            ? engine->glyphFormat
                                                            : QFontEngine::Format_A32;
                const int margin = engine->glyphMargin(format);
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> places = run.positions();
                for (qsizetype g = 0; g < std::min(glyphs.size(), places.size()); ++g) {
                    glyph_metrics_t m =
                        engine->alphaMapBoundingBox(glyphs[g], QFixedPoint(), QTransform(), format);
                    m.x += QFixed::fromReal(places[g].x()) - margin;
                    m.y += (known ? QFixed() : QFixed::fromReal(places[g].y())) - margin;
                    box.Add(m.x, m.y, m.x + m.width, m.y + m.height);
                }
                if (known)
                    known->boxes.append(box);
            }
            if (known && box.any) {
                box.top += baseline;
                box.bottom += baseline;
            }
            const int flags = int(run.flags());
            auto font = std::find_if(fonts.begin(), fonts.end(),
                                     [&](const Font& f) { return f.engine == engine && f.flags == flags; });
            if (font == fonts.end()) {
                fonts.append({engine, flags, run.rawFont().ascent(), {}});
                font = fonts.end() - 1;
            }
            line.fonts.append(int(font - fonts.begin()));
            if (box.any)
                font->box.Add(box.left, box.top, box.right, box.bottom);
        }
        lines.append(std::move(line));
    }
    // Each font's box, placed as its glyph node places it: at the run's baseline (the
    // position moved down by the ascent), moved back up by the ascent.
    boxes.reserve(fonts.size());
    for (const Font& f : std::as_const(fonts)) {
        const QPointF base = position + QPointF(0, f.ascent);
        const QRectF box = QRectF(QPointF(f.box.left.toReal(), f.box.top.toReal()),
                                  QPointF(f.box.right.toReal(), f.box.bottom.toReal()))
                               .translated(base - QPointF(0, f.ascent));
        boxes.append(box);
        bounds |= box;
    }
    store->Keep();
}

void LinePicturesNode::Draw(QPainter* p, const QTransform& t, qreal opacity, const QRegion& area,
                            const QList<bool>& copied) const {
    p->setOpacity(opacity);
    p->setBrush(QBrush());
    p->setPen(ink);
    for (qsizetype f = 0; f < boxes.size(); ++f) {
        p->setTransform(QTransform());
        p->setClipRegion(area.intersected(t.mapRect(boxes[f]).toAlignedRect()), Qt::ReplaceClip);
        p->setTransform(t);
        for (qsizetype l = 0; l < lines.size(); ++l) {
            if (!copied.isEmpty() && copied[l])
                continue;
            const Line& line = lines[l];
            for (qsizetype r = 0; r < line.runs.size(); ++r)
                if (line.fonts[r] == f)
                    p->drawGlyphRun(RunOrigin(position, line.runs[r]), line.runs[r]);
        }
    }
}

void LinePicturesNode::Make(const Line& line, const QTransform& t, QImage::Format format,
                            QPainter::RenderHints hints) const {
    // The picture starts at the device's left edge, so its glyphs have the very horizontal
    // positions they have on screen; only the rows move.
    const QRectF d = t.mapRect(line.bounds);
    if (d.left() < 4 || d.isEmpty()) {
        line.picture->refused = true;
        return;
    }
    const int top = int(std::floor(d.top())) - 4;
    const int width = int(std::ceil(d.right())) + 4;
    const int height = int(std::ceil(d.bottom())) + 4 - top;
    QImage image(width, height, format);
    image.fill(paper);
    const QTransform shifted = t * QTransform::fromTranslate(0, -top);
    {
        QPainter p(&image);
        p.setRenderHints(hints);
        p.setTransform(shifted);
        p.setBrush(QBrush());
        p.setPen(ink);
        for (const QGlyphRun& run : line.runs)
            p.drawGlyphRun(RunOrigin(position, run), run);
    }
    int row = INT_MIN;
    for (const QGlyphRun& run : line.runs) {
        const int r = Row(shifted.map(RunOrigin(position, run) + line.baseline).y());
        if (row != INT_MIN && r != row)
            return; // the runs straddle a row's edge here: try on another frame
        row = r;
    }
    // The ink is looked for from 4 pixels left of the glyphs' bounds, as far out as on the
    // other sides; ink on the edge of that search is taken as cut, as on the picture's edges.
    const int from = int(std::floor(d.left())) - 4;
    const QRgb under = reinterpret_cast<const QRgb*>(image.constScanLine(0))[0];
    const PaperRow blank(under, width - from);
    int left = width, right = -1, first = height, last = -1;
    for (int y = 0; y < height; ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (blank.Covers(px + from))
            continue;
        int x0 = from, x1 = width - 1;
        while (px[x0] == under)
            ++x0;
        while (px[x1] == under)
            --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        first = std::min(first, y);
        last = y;
    }
    auto& picture = *line.picture;
    if (right < 0) {
        picture.image = QImage();
        picture.made = true;
        return;
    }
    if (left == from || first == 0 || right == width - 1 || last == height - 1) {
        picture.refused = true; // ink reaching the edge may have been cut: drawn directly
        return;
    }
    picture.image = image.copy(left, first, right - left + 1, last - first + 1);
    picture.at = QPoint(left, first - row);
    picture.made = true;
}

bool LinePicturesNode::OnPaper(const QImage& screen, const QRect& area) const {
    // What lies under the words was painted just before them: a picture made on the paper
    // is exactly their glyphs blended there only if all of it is that paper.
    if (area.isNull())
        return true;
    if (!screen.rect().contains(area))
        return false;
    const PaperRow blank(paper.rgba(), area.width());
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (!blank.Covers(reinterpret_cast<const QRgb*>(screen.constScanLine(y)) + area.left()))
            return false;
    return true;
}

void LinePicturesNode::render(const RenderState* state) {
    if (!window)
        return;
    auto* p = static_cast<QPainter*>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
    if (!p)
        return;
    // What the renderer asks to be painted again: the dirty part of the node, inside its clip.
    const QRegion* clip = state->clipRegion();
    if (!clip || clip->isEmpty())
        return;
    const QTransform t = matrix()->toTransform();
    const qreal opacity = inheritedOpacity();
    QPaintDevice* device = p->device();
    const auto* target =
        device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Pictures only where copying them is exactly what blending the glyphs would give: full
    // opacity, a plain scale the pictures were made at, the screen's own pixel format.
    const bool pictures = target &&
                          (target->format() == QImage::Format_RGB32 ||
                           target->format() == QImage::Format_ARGB32_Premultiplied) &&
                          opacity >= 1.0 && t.type() <= QTransform::TxScale && t.m11() > 0 &&
                          t.m11() == t.m22() &&
                          p->compositionMode() == QPainter::CompositionMode_SourceOver && store->Place(t);
    if (!pictures)
        return Draw(p, t, opacity, *clip);
    QList<bool> copied(lines.size(), false);
    QVarLengthArray<int, 16> rows(lines.size());
    int lowest = INT_MIN;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        int row = INT_MIN;
        for (const QGlyphRun& run : line.runs) {
            const int r = Row(t.map(RunOrigin(position, run) + line.baseline).y());
            if (row != INT_MIN && r != row)
                return Draw(p, t, opacity, *clip);
            row = r;
        }
        rows[l] = row;
        LinePictureStore::Picture* picture = line.picture.get();
        // A line above the last one stands while a text grows at its end: its picture is made
        // on its first showing. The last line's waits for its second, as that line may change
        // on every frame.
        if (picture && !picture->made && !picture->refused && (picture->seen || l + 1 < lines.size()))
            Make(line, t, target->format(), p->renderHints());
        if (picture)
            picture->seen = true;
        QRect ink;
        if (picture && picture->made) {
            // A picture holds its line's whole ink; where a font's box would cut some of it
            // on screen, the line is drawn directly.
            ink = picture->image.isNull()
                      ? QRect()
                      : QRect(QPoint(picture->at.x(), row + picture->at.y()), picture->image.size());
            copied[l] =
                std::all_of(line.fonts.begin(), line.fonts.end(),
                            [&](int f) { return t.mapRect(boxes[f]).toAlignedRect().contains(ink); }) &&
                OnPaper(*target, ink);
        }
        // A copied picture overwrites its whole rectangle, so no other copied line's ink may
        // share its rows; lines drawn directly blend over the copies afterwards, as they would
        // over the glyphs.
        if (copied[l] && !ink.isNull()) {
            if (ink.top() <= lowest)
                return Draw(p, t, opacity, *clip);
            lowest = ink.bottom();
        }
    }
    p->setTransform(QTransform());
    p->setClipRegion(*clip, Qt::ReplaceClip);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const auto& picture = lines[l].picture;
        if (copied[l] && !picture->image.isNull())
            p->drawImage(QPoint(picture->at.x(), rows[l] + picture->at.y()), picture->image);
    }
    Draw(p, t, 1, *clip, copied);
}

} // namespace Ui
