#pragma once
#include "host/Component.h"
#include "memo/MemoManager.h"
#include "platform/Random.h"
#include <QPointer>
#include <QSet>
#include <QStringList>

class MemoTaskItem;

namespace Memo {

/// Brimmo's short lines about the memo list, shown as reply bubbles that are not kept. Three
/// kinds of line, each with a cool-down of `minTriggerInterval` seconds of real time since
/// the app started (so none comes in its first seconds) and a pick drawn from a generator
/// of its own, seeded from the run's seed. New rows are found by a poll every 0.5 s and told apart by their
/// serial number, so a row made where a destroyed one stood is still subscribed.
class MemoDialogManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList openPanelDialogs MEMBER openPanelDialogs NOTIFY changed)
    Q_PROPERTY(QStringList createTaskDialogs MEMBER createTaskDialogs NOTIFY changed)
    Q_PROPERTY(QStringList rewriteTaskDialogs MEMBER rewriteTaskDialogs NOTIFY changed)
    Q_PROPERTY(Host::Component* chatWindow MEMBER chatWindow NOTIFY changed)
    Q_PROPERTY(Memo::MemoManager* memoManager MEMBER memoManager NOTIFY changed)
    Q_PROPERTY(double minTriggerInterval MEMBER minTriggerInterval NOTIFY changed)

public:
    enum class DialogType { OpenPanel = 0, CreateTask = 1, RewriteTask = 2 };
    Q_ENUM(DialogType)

    explicit MemoDialogManager(QObject* parent = nullptr);

    Q_INVOKABLE void TriggerOpenPanelDialog();
    Q_INVOKABLE void TriggerCreateTaskDialog();
    Q_INVOKABLE void TriggerRewriteTaskDialog();
    void AddOpenPanelDialog(const QString& dialog);
    void AddCreateTaskDialog(const QString& dialog);
    void AddRewriteTaskDialog(const QString& dialog);
    QString GetStatus() const;
    /// Rows subscribed so far.
    int SubscribedCount() const { return int(seen.size()); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    QStringList openPanelDialogs, createTaskDialogs, rewriteTaskDialogs;
    QPointer<Host::Component> chatWindow;
    QPointer<MemoManager> memoManager;
    double minTriggerInterval = 3;

Q_SIGNALS:
    void changed();

private:
    struct Kind {
        QStringList* lines;
        double* last;
    };
    Kind Of(DialogType type);
    void TryTriggerDialog(DialogType type);
    void Subscribe(MemoTaskItem* row);
    void SubscribeNewRows();
    void OnTaskCreated(QObject* row);
    Host::Sequence SubscribeAfterTwoFrames();
    Host::Sequence ShowLine(QString line);
    double Now() const;

    Platform::Random random;
    double lastOpenPanelTime = 0, lastCreateTaskTime = 0, lastRewriteTaskTime = 0;
    QSet<quint64> seen;
};

} // namespace Memo
