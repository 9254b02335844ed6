#pragma once
// Ogg Vorbis files through libsndfile. Writing gives every stream the same
// serial number, so the same sound makes the same bytes on every run.

#include "Audio.h"

#include <optional>
#include <string>

namespace OggFile {

/// `quality` 0..1 is Vorbis's variable-bit-rate quality; mono writes the left channel only.
bool Write(const std::string& path, const Stereo& audio, double quality, bool mono, std::string& error);
/// Decodes a file to stereo (a mono file fills both sides).
std::optional<Stereo> Read(const std::string& path, std::string& error);

} // namespace OggFile
