#pragma once
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace App {

/// Command-line options of the app and the driver.
struct Options {
    QString dataDir;              ///< --data-dir: empty means the platform's data folder
    bool verbose = false;         ///< --verbose: information lines in the log
    bool selfTest = false;        ///< --self-test: load every scene and quit
    std::optional<QDateTime> now; ///< --now: a stepped clock starting at this local time
    quint64 seed = 0x5eed;        ///< --seed
    QSize size{540, 960};         ///< --size: window size in pixels
    QString devPasswordHash;      ///< --dev-password-hash
    QString chatService;          ///< --chat-service (driver only)
    QString startScene = QStringLiteral("LoadingScene"); ///< --scene; empty: none opens at start

    /// Parses `args` (without the program name); false with `error` set on a bad option.
    bool Parse(const QStringList& args, QString* error);
};

} // namespace App
