#pragma once
#include <QTemporaryDir>
#include <QUrl>

namespace TestSupport {

/// A quiet mono sine of `seconds` at the loopback device's rate, as a WAV file `name` in
/// `dir`; 0 seconds writes a file that holds no sound data.
QUrl WriteTone(const QTemporaryDir& dir, const QString& name, double seconds, double frequency = 440);

} // namespace TestSupport
