#pragma once
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace App {

/// Command-line options of the app and the driver. The driver takes a few more than the app:
/// a developer password for journeys and the stand-in chat service.
struct Options {
    enum class Program { App, Drive };

    QString dataDir;              ///< --data-dir: empty means the platform's data folder
    bool verbose = false;         ///< --verbose: information lines in the log
    bool selfTest = false;        ///< --self-test: load every scene and quit
    bool measure = false;         ///< --measure: marks for the measuring tool (app only)
    std::optional<QDateTime> now; ///< --now: a stepped clock starting at this local time
    quint64 seed = 0x5eed;        ///< --seed
    QSize size{540, 960};         ///< --size: window size in pixels
    QString devPasswordHash;      ///< --dev-password-hash (driver only)
    QString chatService;          ///< --chat-service (driver only)
    bool help = false;            ///< --help: print Help() and quit
    QString startScene = QStringLiteral("LoadingScene"); ///< --scene; empty: none opens at start

    /// Parses `args` (without the program name) as `program` takes them; false with `error`
    /// set on a bad option or on one that belongs to the other program.
    bool Parse(const QStringList& args, QString* error, Program program = Program::App);

    /// The usage text that --help prints.
    static QString Help(Program program);
};

} // namespace App
