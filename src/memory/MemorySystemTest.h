#pragma once
#include "host/Component.h"
#include "host/Sequence.h"
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace DeepSeek {

class MemorySystem;

/// A developer harness for the memory engine: shortly after start it feeds ten test texts
/// through the engine, enriches a prompt, searches similar memories and summarises, all to
/// the log (information lines); then F1 runs that again, F2 logs statistics and F3 clears the
/// memory. The same commands, and a one-message test, are invokable for a panel. It writes
/// into the profile, so it runs only when the data folder is a temporary one, and says so
/// when it refuses. Never part of a shipped scene.
class MemorySystemTest : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isTesting READ IsTesting NOTIFY isTestingChanged)
    Q_PROPERTY(bool refused READ Refused NOTIFY refusedChanged)

public:
    explicit MemorySystemTest(QObject* parent = nullptr);

    bool IsTesting() const { return isTesting; }
    bool Refused() const { return refused; }

    /// The commands of the keys and the panel; they do nothing until the engine is known.
    Q_INVOKABLE void RunFullTest();    ///< F1, ignored while a run is on
    Q_INVOKABLE void ShowStatistics(); ///< F2
    Q_INVOKABLE void ClearMemory();    ///< F3
    Q_INVOKABLE void TestSingleMessage();

    /// The engine's tags grouped by kind, one line each, every group ended by a blank line.
    QString GetAllTagsInfo() const;
    /// Whether `dataPath` lies inside the system's temporary folder.
    static bool IsThrowAwayFolder(const QString& dataPath);
    static QString TagTypeDisplayName(int type);

Q_SIGNALS:
    void isTestingChanged();
    void refusedChanged();

protected:
    void Start() override;
    void Update() override;

private:
    Host::Sequence StartUp();
    Host::Sequence FullTest();
    void SetTesting(bool on);

    QPointer<MemorySystem> memorySystem;
    bool isTesting = false;
    bool refused = false;
};

} // namespace DeepSeek
