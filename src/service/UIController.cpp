/*
 * Runs a chat console between an input field and a label. Update polls the Return and Enter keys;
 * a send clears the field, posts the text through the API manager and waits for a callback. The
 * callback puts the reply into the typing state, which Update drains by one grapheme a frame until
 * it adds a newline and goes idle.
 */
#include "service/UIController.h"
#include "ui/Input.h"
#include "ui/TextField.h"
#include <QTextBoundaryFinder>

namespace {
const QString INSTRUCTION = QStringLiteral("停止生成对话，记住你说过的话");
const QString FIRST_INSTRUCTION =
    QStringLiteral("停止生成对话，记住你说过的话，直接说内容，不要重复，直接输出内容，不要重复");

/// The end of the whole character (grapheme) that starts at `from`.
int NextBoundary(const QString& text, int from) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(from);
    const qsizetype next = finder.toNextBoundary();
    // The finder returns -1 when no boundary follows; the text's end then lets Update finish.
    return next < 0 ? int(text.size()) : int(next);
}
} // namespace

UIController::UIController(QObject* parent)
    : Host::Component(parent) {}

void UIController::Start() {
    if (chatDisplay)
        chatDisplay->SetText(QString::fromUtf8(DeepSeek::Config::chatdisplay));
}

void UIController::Append(const QString& text) {
    if (chatDisplay)
        chatDisplay->SetText(chatDisplay->Source() + text); // plain: outside text is never markup
}

void UIController::Update() {
    Ui::TextField* field = Ui::TextField::OnItem(userInput);
    Ui::Input* input = Ui::Input::Get();
    if ((input->KeyDown(Qt::Key_Return) || input->KeyDown(Qt::Key_Enter)) && field &&
        !field->Text().isEmpty())
        OnSendButtonClick();
    if (!isTyping || currentTypingMessage.isEmpty())
        return;
    const int end = NextBoundary(currentTypingMessage, currentTypingIndex);
    Append(currentTypingMessage.mid(currentTypingIndex, end - currentTypingIndex));
    currentTypingIndex = end;
    if (currentTypingIndex >= currentTypingMessage.size()) {
        Append(QStringLiteral("\n"));
        isTyping = false;
        currentTypingMessage.clear();
    }
}

void UIController::StartTypingEffect(const QString& message) {
    currentTypingMessage = message;
    currentTypingIndex = 0;
    isTyping = true;
}

void UIController::OnSendButtonClick() {
    Ui::TextField* field = Ui::TextField::OnItem(userInput);
    const QString userMessage = field ? field->Text() : QString();
    if (userMessage.isEmpty() || !apiManager)
        return;
    QString text = userMessage + INSTRUCTION;
    Append("\n: " + userMessage + "\n\n");
    // `field` is not null here: without a field userMessage stays empty and the method has
    // returned.
    field->SetText(QString());
    if (isFirstMessage) {
        // The first request reads persona, FIRST_INSTRUCTION, user text, INSTRUCTION; later ones
        // have just the last two.
        text = (config ? config->xingge : QString()) + FIRST_INSTRUCTION + text;
        isFirstMessage = false;
    }
    const QString name = config ? config->ainame : QString();
    // The reply may come after this object is destroyed. The QPointer is null by then and the
    // reply is dropped.
    QPointer<UIController> self = this;
    apiManager->SendChatMessage(text, [self, name](const std::optional<QString>& reply) {
        if (!self)
            return;
        // An empty reply counts as a failure too, and the failure line is shown at once instead of
        // typed.
        if (!reply || reply->isEmpty())
            self->Append("\n" + name + ": 失败，API请求失败");
        else
            self->StartTypingEffect(name + ": " + *reply);
    });
}
