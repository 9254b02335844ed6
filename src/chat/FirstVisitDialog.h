#pragma once
#include "chat/DeepSeekChatWindow.h"
#include "host/Component.h"
#include <QPointer>

namespace Backpack {

/// Greets a new user with three reply-side lines, once per install: after `startDelay`
/// seconds of real time and then every `lineInterval`. The lines go to the chat window's
/// bubbles only: neither stored in the history nor sent to the service. The shown flag is
/// stored after the third line, so a greeting cut short plays again at the next launch.
class FirstVisitDialog : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstLine MEMBER firstLine NOTIFY changed)
    Q_PROPERTY(QString secondLine MEMBER secondLine NOTIFY changed)
    Q_PROPERTY(QString thirdLine MEMBER thirdLine NOTIFY changed)
    Q_PROPERTY(double startDelay MEMBER startDelay NOTIFY changed)
    Q_PROPERTY(double lineInterval MEMBER lineInterval NOTIFY changed)
    Q_PROPERTY(DeepSeek::DeepSeekChatWindow* chatWindow MEMBER chatWindow NOTIFY changed)

public:
    static constexpr const char* FIRST_VISIT_DIALOG_VERSION_KEY = "FirstVisitDialog_Version";
    static constexpr const char* HAS_SHOWN_FIRST_VISIT_DIALOG_KEY = "HasShownFirstVisitDialog";
    static constexpr int CURRENT_VERSION = 1;

    explicit FirstVisitDialog(QObject* parent = nullptr);

    Q_INVOKABLE void TriggerDialogManually();
    Q_INVOKABLE void ResetDialogState();
    bool HasShownDialog() const;
    void SetChatWindow(DeepSeek::DeepSeekChatWindow* window) { chatWindow = window; }

    void Awake() override;
    void Start() override;

    QString firstLine = QStringLiteral("恭喜你入职，人事已经和我说明了你的情况。");
    QString secondLine = QStringLiteral("如果在未来工作上有不明白的地方可以问我，我的工位就在你的旁边。");
    QString thirdLine = QStringLiteral("不过如果我没能及时回复你，你可以多问两次......");
    double startDelay = 1;
    double lineInterval = 2.5;
    QPointer<DeepSeek::DeepSeekChatWindow> chatWindow;

Q_SIGNALS:
    void changed();

private:
    Host::Sequence Greet();
    void Say(const QString& line, const char* which);
    void MarkAsShown();
    bool hasStartedDialog = false;
    bool dialogCompleted = false;
    Host::SequenceHandle dialogSequence = 0;
};

} // namespace Backpack
