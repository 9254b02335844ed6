#pragma once
// The art's two description files, read into plain records.
//
// layout.json places the room's pieces in 1080 x 1920 interface units, back
// to front, and names the window pane that the sky shows through.
// poses.json lists Brimmo's layers (all in one shared viewBox), the slots
// they are drawn in (back to front) and, for each pose, which layer fills
// each slot and how a slot or a group of slots is moved.
// Loading fails with a message naming the file and the missing field.

#include <QColor>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct Piece {
    QString name;
    QString file;            // relative to the art folder; empty for the character's place
    QRectF rect;             // interface units
    bool tinted = false;     // multiplied by the period's window colour
    QPointF pivot;           // rotation centre inside the piece (its own units)
    double previewAngle = 0; // degrees, only for the preview (clock hands)
};

struct Mover {
    QString file;
    QRectF rect; // where the preview puts it
};

struct Period {
    QString key;  // morning, noon, dusk, night
    QString name; // 早晨 ...
    QString sky, fade;
    QColor windowColor, cloudColor;
    QVector<Mover> movers; // clouds, birds, stars shown in the preview
};

struct LayerTransform {
    double rotate = 0, dx = 0, dy = 0, sx = 1, sy = 1;
};

struct Pose {
    QString name;
    QMap<QString, QString> fill;              // slot -> layer
    QMap<QString, LayerTransform> transforms; // slot or group -> move
};

struct ArtSet {
    QString dir;
    QRectF windowPane, characterRect, characterViewBox;
    QVector<Piece> pieces;
    QVector<Period> periods;
    QStringList slotOrder;
    QMap<QString, QStringList> groups;
    QMap<QString, QPointF> pivots; // group or slot -> pivot in the viewBox
    QMap<QString, QString> layers; // layer -> file
    QVector<Pose> poses;

    const Pose* FindPose(const QString& name) const;
    const Period* FindPeriod(const QString& key) const;
};

/// Reads layout.json and poses.json from `dir`; on failure fills `error`.
std::optional<ArtSet> LoadArtSet(const QString& dir, QString& error);
