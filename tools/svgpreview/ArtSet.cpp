/*
 * Turns two JSON files into one ArtSet, checking as it reads so that drawing code can use the
 * records without testing them again. LoadArtSet runs ReadLayout and then ReadPoses on the same
 * set, and both fetch required fields through Need. Helpers below it report trouble by throwing,
 * and LoadArtSet turns the exception into an error string and an empty optional. Optional fields
 * fall back to values that leave the picture unchanged, such as white, zero or a scale of 1.
 */
#include "ArtSet.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// A root that is valid JSON but not an object comes back as an empty object, so the caller's first
// Need then reports a missing key.
QJsonObject ReadObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (doc.isNull())
        throw std::runtime_error(path.toStdString() + ": " + parseError.errorString().toStdString());
    return doc.object();
}

// Tests presence, not type: a key holding null or the wrong type passes, and the caller's
// toString() or toArray() then yields an empty value.
QJsonValue Need(const QJsonObject& object, const char* key, const QString& where) {
    if (!object.contains(key))
        throw std::runtime_error(where.toStdString() + ": missing \"" + key + "\"");
    return object.value(key);
}

// Order is x, y, width, height. A value that is not an array counts as size 0 and throws too.
QRectF ToRect(const QJsonValue& value) {
    const auto a = value.toArray();
    if (a.size() != 4)
        throw std::runtime_error("a rectangle needs four numbers");
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
}

// Missing coordinates become 0, so an absent pivot gives (0, 0) and [540] gives (540, 0).
QPointF ToPoint(const QJsonValue& value) {
    const auto a = value.toArray();
    return {a.size() > 0 ? a[0].toDouble() : 0.0, a.size() > 1 ? a[1].toDouble() : 0.0};
}

// Channels are fractions from 0 to 1, and alpha is 1 when left out. White is the fallback because
// multiplying by it changes nothing.
QColor ToColor(const QJsonValue& value) {
    const auto a = value.toArray();
    if (a.size() < 3)
        return Qt::white;
    return QColor::fromRgbF(float(a[0].toDouble()), float(a[1].toDouble()), float(a[2].toDouble()),
                            a.size() > 3 ? float(a[3].toDouble()) : 1.0f);
}

void ReadLayout(ArtSet& set, const QJsonObject& root, const QString& where) {
    set.windowPane = ToRect(Need(root, "windowPane", where));
    const auto character = Need(root, "character", where).toObject();
    set.characterRect = ToRect(Need(character, "rect", where));
    set.characterViewBox = ToRect(Need(character, "viewBox", where));
    // File order is kept because Composer::Scene paints the pieces in this order, so moving an
    // entry changes what covers what.
    for (const auto& value : Need(root, "pieces", where).toArray()) {
        const auto o = value.toObject();
        Piece piece;
        piece.name = Need(o, "name", where).toString();
        piece.file = o.value("file").toString();
        piece.rect = ToRect(Need(o, "rect", where));
        piece.tinted = o.value("tintedByWindowColor").toBool();
        piece.pivot = ToPoint(o.value("pivot"));
        piece.previewAngle = o.value("previewAngle").toDouble();
        set.pieces.push_back(piece);
    }
    for (const auto& value : Need(root, "periods", where).toArray()) {
        const auto o = value.toObject();
        Period period;
        period.key = Need(o, "key", where).toString();
        period.name = Need(o, "name", where).toString();
        period.sky = Need(o, "sky", where).toString();
        period.fade = Need(o, "fade", where).toString();
        period.windowColor = ToColor(o.value("windowColor"));
        period.cloudColor = ToColor(o.value("cloudColor"));
        for (const auto& m : o.value("preview").toArray()) {
            const auto mo = m.toObject();
            period.movers.push_back({Need(mo, "file", where).toString(), ToRect(Need(mo, "rect", where))});
        }
        set.periods.push_back(period);
    }
}

// Scales default to 1, not 0, since a scale of 0 would flatten the layer to nothing. An empty
// object therefore gives a transform that moves nothing.
LayerTransform ToTransform(const QJsonObject& o) {
    LayerTransform t;
    t.rotate = o.value("rotate").toDouble(0);
    t.dx = o.value("dx").toDouble(0);
    t.dy = o.value("dy").toDouble(0);
    t.sx = o.value("sx").toDouble(1);
    t.sy = o.value("sy").toDouble(1);
    return t;
}

// Slots and layers must be read before the poses, which are checked against both.
void ReadPoses(ArtSet& set, const QJsonObject& root, const QString& where) {
    for (const auto& s : Need(root, "slots", where).toArray())
        set.slotOrder << s.toString();
    const auto groups = root.value("groups").toObject();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QStringList members;
        for (const auto& m : it.value().toArray())
            members << m.toString();
        set.groups.insert(it.key(), members);
    }
    const auto pivots = root.value("pivots").toObject();
    for (auto it = pivots.begin(); it != pivots.end(); ++it)
        set.pivots.insert(it.key(), ToPoint(it.value()));
    const auto layers = Need(root, "layers", where).toObject();
    for (auto it = layers.begin(); it != layers.end(); ++it)
        set.layers.insert(it.key(), it.value().toString());
    for (const auto& value : Need(root, "poses", where).toArray()) {
        const auto o = value.toObject();
        Pose pose;
        pose.name = Need(o, "name", where).toString();
        const auto fill = Need(o, "slots", where).toObject();
        // A pose may leave slots out, and DrawPose skips those. The layer check here lets DrawPose
        // look up a layer's file without handling an unknown name.
        for (auto it = fill.begin(); it != fill.end(); ++it) {
            if (!set.slotOrder.contains(it.key()))
                throw std::runtime_error(where.toStdString() + ": pose " + pose.name.toStdString() +
                                         " fills unknown slot " + it.key().toStdString());
            if (!set.layers.contains(it.value().toString()))
                throw std::runtime_error(where.toStdString() + ": pose " + pose.name.toStdString() +
                                         " uses unknown layer " + it.value().toString().toStdString());
            pose.fill.insert(it.key(), it.value().toString());
        }
        // Keys may name a slot or a group and are not checked here. SlotTransform looks them up by
        // name, so a key matching neither has no effect.
        const auto moves = o.value("transforms").toObject();
        for (auto it = moves.begin(); it != moves.end(); ++it)
            pose.transforms.insert(it.key(), ToTransform(it.value().toObject()));
        set.poses.push_back(pose);
    }
}

} // namespace

// The pointer leads into the set's own vector, so it lasts only while the set lives and its poses
// are not changed. With duplicate names the first wins.
const Pose* ArtSet::FindPose(const QString& name) const {
    for (const auto& pose : poses)
        if (pose.name == name)
            return &pose;
    return nullptr;
}

// Accepts the key or the display name. Both are tested on one period before the next, so the
// earliest period matching either way is returned.
const Period* ArtSet::FindPeriod(const QString& key) const {
    for (const auto& period : periods)
        if (period.key == key || period.name == key)
            return &period;
    return nullptr;
}

// On failure the half-filled set is dropped with the try block; on success `error` is left
// untouched.
std::optional<ArtSet> LoadArtSet(const QString& dir, QString& error) {
    try {
        ArtSet set;
        set.dir = dir;
        ReadLayout(set, ReadObject(dir + "/layout.json"), "layout.json");
        ReadPoses(set, ReadObject(dir + "/character/poses.json"), "poses.json");
        return set;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        return std::nullopt;
    }
}
