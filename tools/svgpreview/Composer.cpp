/*
 * Paints SVG files onto a QPainter, from a single file up to a whole room. Scene walks the set's
 * pieces in order and picks a route for each by name, tint or angle, and the routes that paint end
 * in DrawFile. DrawFile gets its renderer from a cache keyed by path, which also records files
 * that cannot be rendered. The ArtSet is held as a plain pointer, so it must outlive the Composer.
 */
#include "Composer.h"

#include <QFileInfo>

// Returns null for a file that cannot be rendered. The cache keeps ownership, so callers must not
// delete the result.
QSvgRenderer* Composer::Renderer(const QString& path) {
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto renderer = std::make_shared<QSvgRenderer>(path);
        if (!renderer->isValid())
            problems << "cannot render " + path;
        // Failed renderers are cached too, so a bad file used in many places is parsed once and
        // listed once in `problems`.
        it = cache.insert(path, renderer);
    }
    return it->get()->isValid() ? it->get() : nullptr;
}

void Composer::DrawFile(QPainter& painter, const QString& path, const QRectF& target) {
    if (auto* renderer = Renderer(path))
        renderer->render(&painter, target);
}

void Composer::DrawTinted(QPainter& painter, const QString& path, const QRectF& target, const QColor& tint) {
    // Multiplies every pixel by the tint, as the app's sprite colour does.
    const QRectF device = painter.transform().mapRect(target);
    // The picture is rendered at its final pixel size, so it is not resampled later: a 200 unit
    // target at scale 0.5 gets a 100 pixel image.
    QImage image(device.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixels are edited directly.
        QPainter inner(&image);
        inner.setRenderHint(QPainter::Antialiasing);
        DrawFile(inner, path, QRectF(QPointF(0, 0), device.size()));
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Products are cut to whole numbers: a red of 201 under a tint of 0.5 becomes 100. A
            // white tint leaves the pixel as it was.
            line[x] = qRgba(int(qRed(p) * tint.redF()), int(qGreen(p) * tint.greenF()),
                            int(qBlue(p) * tint.blueF()), int(qAlpha(p) * tint.alphaF()));
        }
    }
    painter.save();
    // The image is already in device pixels, so keeping the painter's scale would shrink it a
    // second time.
    painter.resetTransform();
    painter.drawImage(device.topLeft(), image);
    painter.restore();
}

void Composer::DrawRotated(QPainter& painter, const Piece& piece) {
    painter.save();
    // The pivot counts from the piece's top left corner: a rect at (100, 200) with pivot (30, 40)
    // turns about (130, 240).
    const QPointF centre = piece.rect.topLeft() + piece.pivot;
    painter.translate(centre);
    painter.rotate(piece.previewAngle);
    painter.translate(-centre);
    DrawFile(painter, set->dir + "/" + piece.file, piece.rect);
    painter.restore();
}

QTransform Composer::SlotTransform(const Pose& pose, const QString& slot) const {
    // Group moves apply first (outermost), then the slot's own move.
    QTransform result;
    auto apply = [&](const QString& key) {
        const auto it = pose.transforms.find(key);
        if (it == pose.transforms.end())
            return;
        // A key without a pivot turns and scales about the middle of the viewBox.
        const QPointF pivot = set->pivots.value(key, set->characterViewBox.center());
        QTransform t;
        // Points meet these steps from last to first: pivot to origin, scale, rotate, then back
        // with the shift added. With pivot (500, 600), sx 2 and dx 10, the point (510, 600) lands
        // on (530, 600).
        t.translate(pivot.x() + it->dx, pivot.y() + it->dy);
        t.rotate(it->rotate);
        t.scale(it->sx, it->sy);
        t.translate(-pivot.x(), -pivot.y());
        // QTransform applies the left factor first, so a point gets the slot's own move and is
        // then carried along by its groups.
        result = t * result;
    };
    for (auto it = set->groups.begin(); it != set->groups.end(); ++it)
        if (it.value().contains(slot))
            apply(it.key());
    apply(slot);
    return result;
}

void Composer::DrawPose(QPainter& painter, const Pose& pose, const QRectF& target, bool front) {
    const QRectF box = set->characterViewBox;
    bool pastDesk = false;
    for (const auto& slot : set->slotOrder) {
        // The flag is set before the test below, so a layer filling "desk" itself belongs to the
        // front pass. Without a "desk" slot, everything is drawn in the back pass.
        if (slot == "desk")
            pastDesk = true;
        if (pastDesk != front)
            continue;
        const auto it = pose.fill.find(slot);
        if (it == pose.fill.end())
            continue;
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / box.width(), target.height() / box.height());
        painter.translate(-box.topLeft());
        // The slot's move goes on the left so that it works in viewBox units, before the mapping
        // onto `target`.
        painter.setTransform(SlotTransform(pose, slot) * painter.transform());
        DrawFile(painter, set->dir + "/" + set->layers.value(it.value()), box);
        painter.restore();
    }
}

QImage Composer::Scene(const Period& period, const Pose* pose, int width) {
    // Everything below is placed in 1080 wide units: a width of 540 gives scale 0.5 and a height
    // of 960.
    const double scale = width / 1080.0;
    QImage image(width, int(1920 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    for (const auto& piece : set->pieces) {
        if (piece.name == "sky") {
            DrawFile(painter, set->dir + "/" + period.sky, piece.rect);
        } else if (piece.name == "skyElements") {
            for (const auto& mover : period.movers) {
                const QString path = set->dir + "/" + mover.file;
                // The choice rests on the file path containing "cloud" in lower case, so renaming
                // art can change whether it is tinted.
                if (mover.file.contains("cloud"))
                    DrawTinted(painter, path, mover.rect, period.cloudColor);
                else
                    DrawFile(painter, path, mover.rect);
            }
        } else if (piece.name == "skyFade") {
            // The fade layer shows the same picture as the sky; at rest it is hidden.
        } else if (piece.name == "character" || piece.name == "characterFront") {
            if (pose)
                DrawPose(painter, *pose, piece.rect, piece.name == "characterFront");
        } else if (piece.tinted) {
            // Tint is tested before the angle, so previewAngle takes effect only on untinted
            // pieces.
            DrawTinted(painter, set->dir + "/" + piece.file, piece.rect, period.windowColor);
        } else if (piece.previewAngle != 0) {
            DrawRotated(painter, piece);
        } else if (!piece.file.isEmpty()) {
            DrawFile(painter, set->dir + "/" + piece.file, piece.rect);
        }
    }
    return image;
}
