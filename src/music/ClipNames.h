#pragma once
#include <QString>

/// What the music panel shows of a clip's name ("title - artist").
namespace Music::ClipNames {

/// The part before the first "-", trimmed; the whole name, untrimmed, when it has no "-"
/// or begins with one.
QString Title(const QString& clipName);
/// The part after the first "-", trimmed; "未知艺术家" when the name has no "-" or begins
/// with one.
QString Artist(const QString& clipName);
/// A white-noise clip's label: its title as above, or `fallback` for a channel without clips.
QString WhiteNoiseLabel(const QString& clipName, const QString& fallback);

/// (index + step) wrapped into 0 .. count − 1; 0 for an empty list.
int Wrap(int index, int step, int count);

} // namespace Music::ClipNames
