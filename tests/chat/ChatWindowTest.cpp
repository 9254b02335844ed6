/*
 * Follows a message through the chat window, from the input field to the request and from the
 * answer to the bubble, the store, the recorder and the memory, and checks what each is left with
 * when a step fails, is cleared away or is overtaken. Type sends and Answer replies, then lets a
 * second pass so that the reply can finish; tests that must catch a reply half way answer the fake
 * client directly and move time themselves. Focus notices, diary requests, persona changes,
 * history loading and timestamps run through the same window.
 */
#include "chat/ChatKeys.h"
#include "chat/ChatWindowFixture.h"
#include "chat/PromptBuilder.h"
#include "chat/SystemSettingsPanel.h"
#include "platform/Heap.h"
#include "service/ApiErrorInfo.h"
#include "support/LogCapture.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace DeepSeek;
using TestSupport::FakeHttp;

namespace {

using ChatRoad = TestSupport::ChatWindowTest;

// In the requests checked here entry 0 is the system prompt and the last one is the text to be
// answered. A body that isn't JSON gives an empty array.
QJsonArray SentMessages(const FakeHttp::Request& r) {
    return QJsonDocument::fromJson(r.body).object()[QStringLiteral("messages")].toArray();
}

TEST_F(ChatRoad, MessageGetsAReplyThatIsShownStoredFiledAndRemembered) {
    Type(QStringLiteral("你好"));
    // Read with no frame in between: the send itself switches the button off, empties the field
    // and adds both bubbles.
    EXPECT_FALSE(window->SendInteractable());
    EXPECT_TRUE(window->InputText().isEmpty());
    ASSERT_EQ(bubbles.bubbles.size(), 2u);
    EXPECT_TRUE(bubbles.Last().dots);
    ASSERT_EQ(http->requests.size(), 1u);
    const auto sent = SentMessages(http->requests[0]);
    EXPECT_EQ(sent[0].toObject()[QStringLiteral("content")].toString(),
              QStringLiteral("[记忆]") +
                  PromptBuilder::RequestBase(ChatKeys::EDITOR_PERSONA, PromptBuilder::ReplyRules()));
    EXPECT_EQ(sent[1].toObject()[QStringLiteral("content")].toString(), QStringLiteral("你好"));

    // The line break is there to be dropped, and the same cleaned text must turn up in the bubble,
    // the store, the recorder and the memory.
    Answer(FakeHttp::Reply(QStringLiteral("今天也要好好吃饭，\n我给你留了蛋糕。")));
    EXPECT_EQ(bubbles.Last().text, QStringLiteral("今天也要好好吃饭，我给你留了蛋糕。"));
    EXPECT_FALSE(bubbles.Last().dots);
    EXPECT_TRUE(window->SendInteractable());
    EXPECT_EQ(window->CurrentAIBubble(), 0u);
    EXPECT_EQ(StoredTexts(),
              QStringList({QStringLiteral("你好"), QStringLiteral("今天也要好好吃饭，我给你留了蛋糕。")}));
    EXPECT_EQ(recorder->filed, QStringList({QStringLiteral("user:你好"),
                                            QStringLiteral("ai:今天也要好好吃饭，我给你留了蛋糕。")}));
    EXPECT_EQ(memory.seen, QStringList({QStringLiteral("user:你好"),
                                        QStringLiteral("ai:今天也要好好吃饭，我给你留了蛋糕。")}));
    EXPECT_EQ(cues.log, QStringList({"think", "think", "stopThink", "speak", "stopSpeak"}));
    EXPECT_EQ(
        window->TranscriptJson(),
        QStringLiteral(
            R"([{"user":true,"text":"你好"},{"user":false,"text":"今天也要好好吃饭，我给你留了蛋糕。"}])"));
}

TEST_F(ChatRoad, FailingHandlerIsLoggedAndTheRoadGoesOn) {
    QStringList heard;
    // Subscribed ahead of the handler that listens, so the exception has to be contained for the
    // second one to hear the message and for the request to go out.
    DeepSeekChatWindow::OnUserMessageSent().Subscribe(nullptr,
                                                      [](const QString&) { throw std::runtime_error("x"); });
    DeepSeekChatWindow::OnUserMessageSent().Subscribe(nullptr, [&](const QString& m) { heard << m; });
    Type(QStringLiteral("在吗"));
    EXPECT_EQ(heard, QStringList({QStringLiteral("在吗")}));
    EXPECT_EQ(http->requests.size(), 1u);
}

TEST_F(ChatRoad, FailingRoadPutsTheTextBackEndsTheThinkingAndAResendDoesNotRepeatIt) {
    // The failure strikes after the user's record is made but before the request, hence the record
    // that stays and the empty request list.
    memory.failOnUser = true;
    Type(QStringLiteral("别弄丢我"));
    EXPECT_EQ(window->InputText(), QStringLiteral("别弄丢我"));
    EXPECT_EQ(bubbles.Last().text, QStringLiteral("发生了未知错误，请稍后重试。"));
    EXPECT_FALSE(bubbles.Last().dots);
    EXPECT_EQ(cues.log.last(), QStringLiteral("stopThink")) << cues.log.join(' ').toStdString();
    EXPECT_TRUE(window->SendInteractable());
    EXPECT_TRUE(http->requests.empty());
    engine->Step(1);
    EXPECT_EQ(StoredTexts(), QStringList({QStringLiteral("别弄丢我")})) << "the user's record stays";

    memory.failOnUser = false;
    // The window has to treat this as the message it already holds, or the user would find a
    // second bubble and a second record of the same text.
    window->SendMessage(); // the text is still in the field
    ASSERT_EQ(http->requests.size(), 1u);
    Answer(FakeHttp::Reply(QStringLiteral("在这儿呢")));
    QStringList users;
    for (const auto& [id, b] : bubbles.bubbles)
        if (b.user)
            users << b.text;
    EXPECT_EQ(users, QStringList({QStringLiteral("别弄丢我")}));
    EXPECT_EQ(StoredTexts(), QStringList({QStringLiteral("别弄丢我"), QStringLiteral("在这儿呢")}));
    EXPECT_EQ(memory.seen.count(QStringLiteral("user:别弄丢我")), 1);
}

TEST(ChatWindowStart, WithoutAClientTheStartEndsAndSendingOnlyLogs) {
    TestSupport::TestEngine engine;
    Host::SceneObject scene;
    TestSupport::FakeBubbles bubbles;
    // No client component is added to this scene, so the window has none when it starts in the
    // next frame. Sending must then add no bubble and leave the text in the field.
    auto* window = new DeepSeekChatWindow(&scene);
    window->SetBubbles(&bubbles);
    engine->Adopt(&scene);
    engine.Ticks(1);
    window->SetInputText(QStringLiteral("有人吗"));
    window->SendMessage();
    EXPECT_TRUE(bubbles.bubbles.empty());
    EXPECT_EQ(window->InputText(), QStringLiteral("有人吗")) << "nothing the user typed is lost";
}

TEST_F(ChatRoad, EachFailureShowsItsTextInTheLiveBubbleAndStoresNothing) {
    // The expected texts come from the makers in ApiErrorInfo, so a change of wording there does
    // not break the table. Status 0 is used for a connection that gave no HTTP answer. The last
    // two rows answer 200, one with a body that isn't JSON and one with empty content, and both
    // count as an invalid response.
    const struct {
        const char* name;
        Platform::HttpResponse response;
        QString text;
    } rows[] = {
        {"Server", FakeHttp::Status(503, QStringLiteral("Service Unavailable")),
         ApiErrorInfo::CreateServerError({}, 503).ErrorMessage},
        {"Key", FakeHttp::Status(401, QStringLiteral("Unauthorized")),
         ApiErrorInfo::CreateInvalidApiKey({}, 401).ErrorMessage},
        {"Busy", FakeHttp::Status(429, QStringLiteral("Too Many Requests")),
         ApiErrorInfo::CreateRateLimited({}).ErrorMessage},
        {"Refused", FakeHttp::Status(0, QStringLiteral("connection refused")),
         ApiErrorInfo::CreateNetworkError({}).ErrorMessage},
        {"NotJson", {200, {}, "<html>oops</html>"}, ApiErrorInfo::CreateInvalidResponse({}).ErrorMessage},
        {"Absent",
         {200, {}, R"({"choices":[{"message":{"content":""}}]})"},
         ApiErrorInfo::CreateInvalidResponse({}).ErrorMessage},
    };
    for (const auto& row : rows) {
        // Emptied for each row, so that the stopThink found below belongs to this failure and not
        // to an earlier one.
        cues.log.clear();
        Type(QString::fromLatin1(row.name));
        Answer(row.response);
        EXPECT_EQ(bubbles.Last().text, row.text) << row.name;
        EXPECT_FALSE(bubbles.Last().dots) << row.name;
        EXPECT_TRUE(window->SendInteractable()) << row.name;
        EXPECT_TRUE(cues.log.contains(QStringLiteral("stopThink"))) << row.name;
    }
    engine->Step(1);
    EXPECT_EQ(StoredTexts().size(), int(std::size(rows))); // the user messages alone
}

TEST_F(ChatRoad, EmptyKeyShowsTheSettingsHintAndSendsNothing) {
    // The key is taken away after the window has started, so the test also shows that it is looked
    // up when a message is sent.
    secrets->values.clear();
    Type(QStringLiteral("你好"));
    engine->Ticks(2);
    EXPECT_TRUE(http->requests.empty());
    EXPECT_EQ(bubbles.Last().text, ApiErrorInfo::CreateEmptyApiKey().ErrorMessage);
    EXPECT_TRUE(window->SendInteractable());
}

TEST_F(ChatRoad, ReplyAfterAClearIsDroppedWhole) {
    Type(QStringLiteral("旧话"));
    int announced = 0;
    // The event is static and the handler captures a local by reference, so it is unsubscribed
    // again before that local goes out of scope.
    const auto token = DeepSeekChatWindow::OnChatCleared().Subscribe(nullptr, [&] {
        ++announced;
        EXPECT_EQ((*engine)->Settings().GetInt(ChatKeys::CHAT_WAS_CLEARED), 1); // stored first
    });
    window->ExecuteClearAllMessages();
    DeepSeekChatWindow::OnChatCleared().Unsubscribe(token);
    EXPECT_EQ(announced, 1);
    // The clear comes before the answer, which still arrives. It must reach neither the bubbles,
    // the store nor the memory, and must leave the cleared flag at 1.
    Answer(FakeHttp::Reply(QStringLiteral("迟到的回复")));
    EXPECT_TRUE(bubbles.bubbles.empty());
    EXPECT_TRUE(StoredTexts().isEmpty());
    EXPECT_FALSE(memory.seen.contains(QStringLiteral("ai:迟到的回复")));
    EXPECT_EQ((*engine)->Settings().GetInt(ChatKeys::CHAT_WAS_CLEARED), 1);
    EXPECT_EQ((*engine)->Settings().GetInt(ChatKeys::HAS_SENT_MESSAGE), 0);
    EXPECT_TRUE(window->SendInteractable());
}

TEST_F(ChatRoad, AClearHandsTheFreedMemoryBackOnceItsBubblesAreGone) {
    Type(QStringLiteral("旧话"));
    Answer(FakeHttp::Reply(QStringLiteral("旧的回复")));
    // The count is read from a static function and may include earlier returns, so the checks
    // compare with its value at this point.
    const int before = Platform::Heap::ReturnsSoFar();
    engine->Step(2);
    EXPECT_EQ(Platform::Heap::ReturnsSoFar(), before); // nothing is handed back without a clear
    window->ExecuteClearAllMessages();
    engine->Step(0.5);
    EXPECT_EQ(Platform::Heap::ReturnsSoFar(), before); // not before the items' nodes are gone
    // With the half second before, this puts the return between 0.5 s and 1.5 s after the clear,
    // and it must happen exactly once.
    engine->Step(1);
    EXPECT_EQ(Platform::Heap::ReturnsSoFar(), before + 1);
}

TEST_F(ChatRoad, FinishQueuedBeforeAClearIsDropped) {
    Type(QStringLiteral("问"));
    http->AnswerLast(FakeHttp::Reply(QStringLiteral("好")));
    engine->Step(0.02); // the reply has completed; its finishing step waits in the queue
    window->ExecuteClearAllMessages();
    engine->Step(1);
    EXPECT_TRUE(bubbles.bubbles.empty());
    EXPECT_TRUE(StoredTexts().isEmpty());
}

TEST_F(ChatRoad, OneReplyIsAwaitedAtATime) {
    Type(QStringLiteral("第一句"));
    // Refused while the first message is awaited: the text stays in the field and no second
    // request goes out.
    Type(QStringLiteral("第二句"));
    EXPECT_EQ(window->InputText(), QStringLiteral("第二句"));
    EXPECT_EQ(http->requests.size(), 1u);

    // The flag true marks the end of a focus session. That notice wants an answer too but has to
    // wait its turn, and its request goes out within the second that Answer lets pass.
    window->SetPomodoroState(QStringLiteral("专注结束了"), true);
    EXPECT_EQ(http->requests.size(), 1u);
    Answer(FakeHttp::Reply(QStringLiteral("收到")));
    ASSERT_EQ(http->requests.size(), 2u); // the focus request follows the reply
    const auto sent = SentMessages(http->requests[1]);
    EXPECT_EQ(sent.last().toObject()[QStringLiteral("content")].toString(),
              QStringLiteral("请根据当前情况作出回应"));
    Answer(FakeHttp::Reply(QStringLiteral("辛苦啦")));
    EXPECT_EQ(bubbles.Last().text, QStringLiteral("辛苦啦"));
    EXPECT_FALSE(bubbles.Texts().contains(QStringLiteral("请根据当前情况作出回应")));
}

TEST_F(ChatRoad, FocusNoticeIsRepeatedBeforeEveryLaterMessage) {
    window->SetPomodoroState(QStringLiteral("开始专注"), false);
    Type(QStringLiteral("一"));
    Answer(FakeHttp::Reply(QStringLiteral("好")));
    Type(QStringLiteral("二"));
    QStringList roles;
    for (const auto& m : client->Conversation())
        roles << m.role + QLatin1Char(':') + m.content;
    // The notice is entered once when it is set and again in front of each user message, so two
    // stand before the first message and one before the second.
    EXPECT_EQ(roles, QStringList({"system:开始专注", "system:开始专注", "user:一", "assistant:好",
                                  "system:开始专注", "user:二"}));
}

TEST_F(ChatRoad, FocusModeEndsOnceTheEndNoticeIsAnswered) {
    window->SetPomodoroState(QStringLiteral("开始专注"), false);
    Type(QStringLiteral("一"));
    Answer(FakeHttp::Reply(QStringLiteral("好")));
    window->SetPomodoroState(QStringLiteral("专注结束"), true);
    Answer(FakeHttp::Reply(QStringLiteral("辛苦啦")));
    const auto before = client->Conversation().size();
    Type(QStringLiteral("二"));
    QStringList added;
    for (auto i = before; i < client->Conversation().size(); ++i)
        added << client->Conversation()[i].role + QLatin1Char(':') + client->Conversation()[i].content;
    EXPECT_EQ(added, QStringList({"user:二"})); // no notice rides along any more
}

TEST_F(ChatRoad, ANewCountdownKeepsFocusModeThroughTheOldEndAnswer) {
    window->SetPomodoroState(QStringLiteral("专注结束"), true);
    // A new session starts while the end notice of the old one is still unanswered. The answer to
    // that end must not switch focus mode off, or the next message would go without its notice.
    window->SetPomodoroState(QStringLiteral("再次开始"), false); // the next start, before the answer
    Answer(FakeHttp::Reply(QStringLiteral("辛苦啦")));
    const auto before = client->Conversation().size();
    Type(QStringLiteral("二"));
    ASSERT_GT(client->Conversation().size(), before);
    EXPECT_EQ(client->Conversation()[before].content, QStringLiteral("再次开始"));
}

TEST_F(ChatRoad, AdHocErrorGoesToANewBubbleAndLeavesTheAwaitedReplyAlone) {
    Type(QStringLiteral("问"));
    auto diary = window->GenerateDiaryContent(QDateTime(), QString());
    // This answers the diary request, the newer of the two, so the chat's own request stays open.
    http->AnswerLast(FakeHttp::Status(0, QStringLiteral("DNS lookup failed")));
    engine->Ticks(2);
    ASSERT_EQ(bubbles.bubbles.size(), 3u);
    // Looked up by bubble id: the user's message is 1, the live reply 2, and the error gets an id
    // of its own.
    EXPECT_TRUE(bubbles.bubbles.at(2).dots); // the live bubble keeps waiting
    EXPECT_TRUE(bubbles.Last().text.contains(QStringLiteral("无法解析服务器地址")));
    EXPECT_FALSE(window->SendInteractable());
    EXPECT_TRUE(diary.IsDone());
    EXPECT_FALSE(diary.Result().has_value());
}

TEST_F(ChatRoad, DiaryRequestYieldsACleanSentence) {
    auto diary = window->GenerateDiaryContent(QDateTime(), QStringLiteral("昨天的日记"));
    const auto sent = SentMessages(http->requests[0]);
    EXPECT_TRUE(sent[0].toObject()[QStringLiteral("content")].toString().contains(
        QStringLiteral("请遵循以下日记写作规则：")));
    const QString user = sent[1].toObject()[QStringLiteral("content")].toString();
    EXPECT_TRUE(user.contains(QStringLiteral("重合度必须低于30%")));
    // The earlier diary is passed in, yet the user entry does not quote it; it carries the limit
    // on overlap instead.
    EXPECT_FALSE(user.contains(QStringLiteral("昨天的日记")));
    // The text ends in an emoticon and an emoji. Both must go together with the spaces around
    // them, while the Chinese punctuation stays.
    http->AnswerLast(FakeHttp::Reply(QStringLiteral("今天，真好！:) 😀")));
    ASSERT_TRUE(diary.IsDone());
    EXPECT_EQ(diary.Result(), QStringLiteral("今天，真好！"));
}

TEST_F(ChatRoad, DiaryRequestEndsEmptyWhenTheWindowGoes) {
    auto diary = window->GenerateDiaryContent(QDateTime(), QString());
    // The request is still unanswered. Destroying the window has to complete the task without a
    // value, or whoever waits for it would wait for ever. The fixture's pointer must not be used
    // after this.
    delete window;
    EXPECT_TRUE(diary.IsDone());
    EXPECT_FALSE(diary.Result().has_value());
}

TEST_F(ChatRoad, WithRepliesOffTheMessageIsStillShownStoredAndFiled) {
    window->DisableAiResponse();
    Type(QStringLiteral("自言自语"));
    // This is the user's own bubble: with replies off no waiting bubble is made, and the button
    // stays usable.
    EXPECT_EQ(bubbles.bubbles.size(), 1u);
    EXPECT_TRUE(http->requests.empty());
    EXPECT_TRUE(window->SendInteractable());
    EXPECT_EQ(recorder->filed, QStringList({QStringLiteral("user:自言自语")}));
    engine->Step(1);
    EXPECT_EQ(StoredTexts(), QStringList({QStringLiteral("自言自语")}));
}

TEST_F(ChatRoad, ReplyWhoseBubbleWasTakenAwayIsNeitherStoredNorFiled) {
    Type(QStringLiteral("问"));
    // Plays the part of a component that takes the bubble away. The order counts: the dots stop
    // first, and the id is read for the removal before the window is told to forget it.
    window->StopThinkingDots();
    bubbles.Remove(window->CurrentAIBubble());
    window->ForgetCurrentAIBubble();
    Answer(FakeHttp::Reply(QStringLiteral("没人看见")));
    EXPECT_EQ(StoredTexts(), QStringList({QStringLiteral("问")}));
    EXPECT_EQ(recorder->filed, QStringList({QStringLiteral("user:问")}));
    EXPECT_TRUE(window->SendInteractable());
}

TEST_F(ChatRoad, OnlyRepliesShownWholeAndStoredAreAnnouncedWithTheirStoredText) {
    QStringList shown;
    DeepSeekChatWindow::OnAiReplyShown().Subscribe(nullptr, [&](const QString& r) { shown << r; });
    Type(QStringLiteral("你好"));
    Answer(FakeHttp::Reply(QStringLiteral("  你好呀，\n今天怎么样？ ")));
    // Copied now because the clear further down empties the store. If the reply were missing,
    // value(1) would give an empty string and the comparison would fail without reading past the
    // end.
    const QString stored = StoredTexts().value(1);
    EXPECT_EQ(shown, QStringList{stored});
    Type(QStringLiteral("出错"));
    Answer(FakeHttp::Status(503, QStringLiteral("Service Unavailable")));
    Type(QStringLiteral("问"));
    window->RemoveLiveReplyBubble(); // another component took the bubble away
    Answer(FakeHttp::Reply(QStringLiteral("没人看见")));
    Type(QStringLiteral("旧话"));
    window->ExecuteClearAllMessages();
    Answer(FakeHttp::Reply(QStringLiteral("迟到的回复")));
    window->AddMessageBubbleWithScrollDistance(QStringLiteral("回放的气泡"), false, 80);
    window->AddReplayedBubble(QStringLiteral("安静的气泡"), false, 80);
    engine->Step(1);
    EXPECT_EQ(shown, QStringList{stored}); // errors, dropped and taken replies and bubbles raise nothing
}

TEST_F(ChatRoad, HistoryIsShownAfterARestartUnlessTheAnswerBookReplays) {
    Type(QStringLiteral("记得我"));
    Answer(FakeHttp::Reply(QStringLiteral("当然记得")));
    Boot(); // as after a kill: nothing ran at the end
    engine->Step(0.5);
    EXPECT_EQ(window->TranscriptJson(),
              QStringLiteral(R"([{"user":true,"text":"记得我"},{"user":false,"text":"当然记得"}])"));
    EXPECT_EQ(window->Messages().size(), 3);

    Boot();
    (*engine)->Settings().SetInt(ChatKeys::ANSWER_BOOK_RESTORED, 1);
    window->UpdateCombinedPersona(QStringLiteral("安静的同事"),
                                  QString()); // displays again, honouring the flag
    engine->Step(0.5);
    EXPECT_TRUE(bubbles.bubbles.empty());
    // The flag works once: honouring it removes the key, so a later display of the history is not
    // held back by it.
    EXPECT_FALSE((*engine)->Settings().HasKey(ChatKeys::ANSWER_BOOK_RESTORED));
}

TEST_F(ChatRoad, HistoryIsShownInBatchesWithItsProgressThenAtItsStoredPlace) {
    for (int i = 0; i < 45; ++i)
        DeepSeek::ChatDataManager::Instance()->SaveMessageImmediately(QString::number(i), i % 2 == 0);
    Boot();
    (*engine)->Settings().SetFloat(ChatKeys::SCROLL_POSITION, 0.4f); // read after the last batch
    engine->Step(1);
    // The 45 records go in as 20, 20 and 5. Progress is told before the first batch and after each
    // one, and the empty text at the end takes the message away.
    EXPECT_EQ(bubbles.loading,
              QStringList({"正在加载历史记录... (0/45)", "正在加载历史记录... (20/45)",
                           "正在加载历史记录... (40/45)", "正在加载历史记录... (45/45)", ""}));
    EXPECT_EQ(bubbles.bubbles.size(), 45u);
    // The number 0.4 has no exact binary form, so the expected value is the float that was stored,
    // widened to double.
    EXPECT_DOUBLE_EQ(bubbles.position, 0.4f);
    EXPECT_EQ((*engine)->Settings().GetInt(ChatKeys::HAS_SENT_MESSAGE), 1); // the last record is the user's
}

TEST_F(ChatRoad, ALineAboutSavingShownWhileTheHistoryLoadsKeepsTheViewOnIt) {
    for (int i = 0; i < 45; ++i)
        DeepSeek::ChatDataManager::Instance()->SaveMessageImmediately(QString::number(i), i % 2 == 0);
    Boot();
    (*engine)->Settings().SetFloat(ChatKeys::SCROLL_POSITION, 0.4f);
    (*engine)->SaveStatus()->ReportLostLastTime({QStringLiteral("聊天记录")});
    engine->Step(1);
    // The 45 records and the line about saving.
    EXPECT_EQ(bubbles.bubbles.size(), 46u);
    EXPECT_DOUBLE_EQ(bubbles.position, 0); // the stored place would hide the line above the fold
}

TEST_F(ChatRoad, PersonaChangeDropsTheAwaitedReplyAndShapesTheNextPrompt) {
    Type(QStringLiteral("问"));
    window->UpdateCombinedPersona(QStringLiteral("爱吃甜食的同事"), QStringLiteral("自由输入..."));
    EXPECT_TRUE(window->SendInteractable());
    // This answers the request made under the old persona. It arrives after the change, so its
    // text must not reach a bubble.
    Answer(FakeHttp::Reply(QStringLiteral("旧人设的回答")));
    EXPECT_FALSE(bubbles.Texts().contains(QStringLiteral("旧人设的回答")));
    Type(QStringLiteral("再问"));
    const auto sent = SentMessages(http->requests.back());
    EXPECT_TRUE(sent[0].toObject()[QStringLiteral("content")].toString().startsWith(
        QStringLiteral("[记忆]爱吃甜食的同事\n\n")));
    EXPECT_EQ(sent.size(), 2); // the restored history is shown, never sent
}

TEST_F(ChatRoad, NameChangeIsStoredAndEmptyFallsBackToTheDefault) {
    window->UpdateAiName(QString());
    EXPECT_EQ((*engine)->Settings().GetString(ChatKeys::AI_NAME), QStringLiteral("AI助手"));
    window->UpdateApiUrl(QString());
    // An empty address leaves no key behind, where an empty name is replaced by a stored default.
    EXPECT_FALSE((*engine)->Settings().HasKey(ServiceKeys::API_URL));
}

} // namespace

namespace {

TEST_F(ChatRoad, TimestampsComeTwentyMinutesApartAndReadAsToday) {
    const QTimeZone china(8 * 3600);
    const QDateTime now = (*engine)->Clock().ChinaNow();
    // Built on the clock's own day in UTC+8, because FormatTimestamp words a day by its distance
    // from today.
    const QDateTime first(now.date(), QTime(8, 0), china);
    const struct {
        const char* name;
        QDateTime at;
        bool shown;
    } rows[] = {{"First", first, true},
                {"NineteenMinutesOn", first.addSecs(19 * 60), false},
                {"TwentyMinutesOn", first.addSecs(20 * 60), true},
                {"SoonAfterThat", first.addSecs(21 * 60), false}};
    // A stamp that is shown becomes the new mark, so the rows must run in this order. The gap
    // counts from the last stamp shown, not the last one asked about: 20 minutes on comes one
    // minute after a refused one and is shown, while 21 minutes on is one minute past that and is
    // refused.
    for (const auto& row : rows)
        EXPECT_EQ(window->ShouldShowTimestamp(row.at), row.shown) << row.name;
    window->ExecuteClearAllMessages();
    // This is two minutes after the stamp shown at 20 minutes, so it can be shown only because the
    // clear dropped the mark.
    EXPECT_TRUE(window->ShouldShowTimestamp(first.addSecs(22 * 60))) << "a cleared chat starts anew";

    EXPECT_EQ(window->FormatTimestamp(first), QStringLiteral("08:00"));
    // One day back reads 昨天 and three days back reads 过去, each followed by its own time of day.
    EXPECT_EQ(window->FormatTimestamp(first.addDays(-1).addSecs(5 * 60)), QStringLiteral("昨天 08:05"));
    EXPECT_EQ(window->FormatTimestamp(first.addDays(-3)), QStringLiteral("过去 08:00"));
}

TEST_F(ChatRoad, TheUncalledHistoryHelpersLayOutRestoreAndClear) {
    Type(QStringLiteral("记住我"));
    Answer(FakeHttp::Reply(QStringLiteral("记住了")));
    ASSERT_FALSE(StoredTexts().isEmpty());
    (*engine)->Settings().SetFloat(ChatKeys::SCROLL_POSITION, 0.25f);
    // The sequence is started by hand. It lets a frame pass before it sets the position, so 0 is
    // read after one tick and the stored 0.25 after two more.
    window->StartSequence(window->LoadHistorySequence());
    engine->Ticks(1);
    EXPECT_DOUBLE_EQ(bubbles.position, 0) << "one frame first";
    engine->Ticks(2);
    EXPECT_DOUBLE_EQ(bubbles.position, 0.25);
    DeepSeekChatWindow::ClearAllChatHistory();
    EXPECT_TRUE(StoredTexts().isEmpty());
}

TEST(SettingsPanelClear, ExecutingTheClearOfTheSettingsClearsNothingAndSaysSo) {
    TestSupport::TestEngine engine;
    // A stored value that a clear of the settings would remove; it has to read the same after the
    // call.
    engine->Settings().SetString(QStringLiteral("Velmora_DeepSeekAIName"), QStringLiteral("小枕"));
    SystemSettingsPanel panel;
    TestSupport::LogCapture log;
    panel.ExecuteClearAllSettings();
    EXPECT_TRUE(log.Has(QStringLiteral("清屏操作已禁用，系统设置不会被清除")));
    EXPECT_EQ(engine->Settings().GetString(QStringLiteral("Velmora_DeepSeekAIName")), QStringLiteral("小枕"));
}

} // namespace
