#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace TestSupport {

/// Records every log line while it lives, information lines included (they show as with
/// --verbose); the previous handler and verbosity come back when it goes. One at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether a line holds `fragment` (safe while another thread logs).
    bool Has(const QString& fragment) const;
    QStringList lines;

private:
    QtMessageHandler previous = nullptr;
    bool wasVerbose = false;
};

} // namespace TestSupport
