#include "music/ClipNames.h"

namespace Music::ClipNames {

namespace {
/// Where the first "-" splits the name, or -1 when it does not (none, or at the start).
qsizetype SplitAt(const QString& name) {
    const qsizetype at = name.indexOf(u'-');
    return at > 0 ? at : -1;
}
} // namespace

QString Title(const QString& clipName) {
    const qsizetype at = SplitAt(clipName);
    return at < 0 ? clipName : clipName.left(at).trimmed();
}

QString Artist(const QString& clipName) {
    const qsizetype at = SplitAt(clipName);
    return at < 0 ? QStringLiteral("未知艺术家") : clipName.mid(at + 1).trimmed();
}

QString WhiteNoiseLabel(const QString& clipName, const QString& fallback) {
    return clipName.isEmpty() ? fallback : Title(clipName);
}

int Wrap(int index, int step, int count) {
    if (count <= 0)
        return 0;
    const int r = (index + step) % count;
    return r < 0 ? r + count : r;
}

} // namespace Music::ClipNames
