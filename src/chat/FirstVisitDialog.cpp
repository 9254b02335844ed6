/*
 * Plays a three-line greeting in the chat and records in the settings that it was shown. Awake
 * looks for a chat window if none is set, and Start launches the greeting unless the stored
 * version says it has played. Greet is a coroutine that waits between lines. Two flags guard the
 * current run, while the stored version guards later ones.
 */
#include "chat/FirstVisitDialog.h"
#include "host/Engine.h"
#include "platform/Log.h"

namespace Backpack {

FirstVisitDialog::FirstVisitDialog(QObject* parent)
    : Host::Component(parent) {}

void FirstVisitDialog::Awake() {
    if (chatWindow)
        return;
    chatWindow = Host()->FindObjectOfType<DeepSeek::DeepSeekChatWindow>();
    if (chatWindow)
        qCInfo(lcApp).noquote() << QStringLiteral("[FirstVisitDialog] 自动找到 DeepSeekChatWindow 组件");
}

void FirstVisitDialog::Start() {
    if (HasShownDialog()) {
        qCInfo(lcApp).noquote() << QStringLiteral("[FirstVisitDialog] 已完成过初启对话，跳过");
        return;
    }
    dialogSequence = StartSequence(Greet());
}

bool FirstVisitDialog::HasShownDialog() const {
    // Any stored number above 0 counts as shown and a missing key reads as 0, so raising
    // CURRENT_VERSION alone does not replay the greeting.
    return Host()->Settings().GetInt(QString::fromLatin1(FIRST_VISIT_DIALOG_VERSION_KEY), 0) > 0;
}

void FirstVisitDialog::TriggerDialogManually() {
    // Only this run's flag is tested, so a greeting shown in an earlier run can be played again by
    // hand.
    if (hasStartedDialog) {
        qCWarning(lcApp).noquote() << QStringLiteral("[FirstVisitDialog] 对话已经开始，无法重复触发");
        return;
    }
    dialogSequence = StartSequence(Greet());
}

void FirstVisitDialog::ResetDialogState() {
    Platform::Settings& settings = Host()->Settings();
    settings.DeleteKey(QString::fromLatin1(FIRST_VISIT_DIALOG_VERSION_KEY));
    settings.DeleteKey(QString::fromLatin1(HAS_SHOWN_FIRST_VISIT_DIALOG_KEY));
    settings.Save();
    hasStartedDialog = false;
    // Must be cleared too, or MarkAsShown would return early after the replay and store nothing.
    dialogCompleted = false;
    qCInfo(lcApp).noquote() << QStringLiteral("[FirstVisitDialog] 已重置初启对话状态");
}

void FirstVisitDialog::Say(const QString& line, const char* which) {
    // An empty line adds no bubble but is still logged; the false argument puts the line on the
    // reply side.
    if (chatWindow && !line.isEmpty())
        chatWindow->AddMessageBubbleWithScrollDistance(line, false, 120);
    qCInfo(lcApp).noquote() << QStringLiteral("[FirstVisitDialog] 显示%1: ").arg(QString::fromUtf8(which)) +
                                   line;
}

void FirstVisitDialog::MarkAsShown() {
    if (dialogCompleted)
        return;
    dialogCompleted = true;
    Platform::Settings& settings = Host()->Settings();
    settings.SetInt(QString::fromLatin1(FIRST_VISIT_DIALOG_VERSION_KEY), CURRENT_VERSION);
    settings.SetInt(QString::fromLatin1(HAS_SHOWN_FIRST_VISIT_DIALOG_KEY), CURRENT_VERSION);
    settings.Save();
    qCInfo(lcApp).noquote()
        << QStringLiteral("[FirstVisitDialog] 初启对话已完成，版本号已保存: %1").arg(CURRENT_VERSION);
}

Host::Sequence FirstVisitDialog::Greet() {
    if (hasStartedDialog)
        co_return;
    // Set before the first wait, so a second Greet started during the delay ends at once.
    hasStartedDialog = true;
    co_await Host::RealSeconds{startDelay};
    if (!chatWindow) {
        qCWarning(lcApp).noquote() << QStringLiteral(
            "[FirstVisitDialog] chatWindow 为null，无法显示初启对话");
        // With no window the greeting still counts as done, and later starts skip it.
        MarkAsShown();
        co_return;
    }
    Say(firstLine, "第一句");
    co_await Host::RealSeconds{lineInterval};
    Say(secondLine, "第二句");
    co_await Host::RealSeconds{lineInterval};
    Say(thirdLine, "第三句");
    MarkAsShown(); // last, so that a greeting cut short plays again
    qCInfo(lcApp).noquote() << QStringLiteral("[FirstVisitDialog] 初启对话播放完成");
}

} // namespace Backpack
