#pragma once
// Draws art through QSvgRenderer: single files, Brimmo in a pose, and the
// main room at a period with Brimmo in it. Files that Qt cannot read are
// collected in `problems` (and drawn as nothing) so a run lists them all.

#include "ArtSet.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <memory>

class Composer {
public:
    explicit Composer(const ArtSet* set)
        : set(set) {}

    /// Draws one SVG file stretched over `target` (painter units).
    void DrawFile(QPainter& painter, const QString& path, const QRectF& target);
    /// Draws Brimmo's pose with its viewBox mapped onto `target`: the slots
    /// before the marker slot "desk", or with `front` the slots after it.
    void DrawPose(QPainter& painter, const Pose& pose, const QRectF& target, bool front);
    /// The whole room, 1080 x 1920 units, with Brimmo in `pose` (or absent).
    QImage Scene(const Period& period, const Pose* pose, int width);

    QStringList problems;

private:
    QSvgRenderer* Renderer(const QString& path);
    void DrawTinted(QPainter& painter, const QString& path, const QRectF& target, const QColor& tint);
    void DrawRotated(QPainter& painter, const Piece& piece);
    QTransform SlotTransform(const Pose& pose, const QString& slot) const;

    const ArtSet* set;
    QMap<QString, std::shared_ptr<QSvgRenderer>> cache;
};
