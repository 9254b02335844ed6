#pragma once
#include "host/Component.h"
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace DeepSeek {

class MemorySystem;

/// Watches the engine's processing statistics: refreshes them every frame, warns while the
/// mean processing time is above one second, and writes a diagnostic report file
/// "MemoryDiagnostic_<yyyyMMdd_HHmmss>.txt" in the data folder on request. For development
/// scenes only.
class MemorySystemMonitor : public Host::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MemorySystemMonitor(QObject* parent = nullptr);

    /// Builds the report and writes it; a failed write throws to the caller.
    /// Writes the report file; false (and an error line) when it can't be written.
    Q_INVOKABLE bool GenerateDiagnosticReport();
    QString BuildReport() const;
    /// The path of the last report written.
    QString LastReportPath() const { return lastReportPath; }

protected:
    void Start() override;
    void Update() override;

private:
    void SaveReport(const QString& report);

    QPointer<MemorySystem> memorySystem;
    QString lastReportPath;
};

} // namespace DeepSeek
