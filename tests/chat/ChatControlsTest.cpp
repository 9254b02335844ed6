/*
 * Runs the clock, the full-screen toggle, the scene's Config, the input rise, the settings form
 * and the developer panel through the real scene, and reads the results from items, the settings
 * store and the fakes. The clock test builds one card by hand. The others boot the panels first
 * and look their objects up afterwards, since nothing can be found before the scene is loaded.
 * Time moves only through ticks and steps, so fades and polls are checked at chosen moments.
 */
#include "chat/ChatClock.h"
#include "chat/ChatFullScreen.h"
#include "chat/ChatKeys.h"
#include "chat/ChatSceneFixture.h"
#include "chat/DevPassword.h"
#include "chat/DeveloperPanel.h"
#include "chat/SystemSettingsPanel.h"
#include "host/SceneObject.h"
#include "service/Config.h"
#include "service/Endpoint.h"
#include "support/LogCapture.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace DeepSeek;
using TestSupport::ChatScene;
using TestSupport::FakeHttp;

namespace {

// One clock case: the Shanghai wall time, the two label texts expected for it, and the opacities
// of the AM and PM labels. The current half of the day has 1 and the other 0.5. The hour text
// carries its colon.
struct ClockRow {
    const char* name;
    QTime china;
    const char* hour;
    const char* minute;
    double am, pm;
};
// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const ClockRow& row, std::ostream* out) {
    *out << row.name;
}
class ChatClockTime : public ::testing::TestWithParam<ClockRow> {};

TEST_P(ChatClockTime, ShowsChinaTimeWithTheHalfOfTheDay) {
    const auto& row = GetParam();
    // The instant is fixed in Shanghai and then turned into the machine's own zone, so the rows
    // hold wherever the test runs. The date is a Saturday there, which the weekday check relies
    // on.
    const QDateTime start(QDate(2026, 2, 14), row.china, QTimeZone(QByteArrayLiteral("Asia/Shanghai")));
    TestSupport::TestEngine engine(start.toLocalTime());
    Host::SceneObject card;
    auto make = [&] { return new Ui::Label(&card); };
    auto* clock = card.AddComponent<ChatClock>();
    clock->hourText = make();
    clock->minuteText = make();
    clock->amText = make();
    clock->pmText = make();
    clock->weekdayText = make();
    // The card is adopted only when all five labels are assigned; the tick after it lets the clock
    // fill them. Being declared after the engine, the card is also destroyed before it.
    engine->Adopt(&card);
    engine.Ticks(1);
    EXPECT_EQ(clock->hourText->text(), QString::fromLatin1(row.hour));
    EXPECT_EQ(clock->minuteText->text(), QString::fromLatin1(row.minute));
    EXPECT_EQ(clock->amText->opacity(), row.am);
    EXPECT_EQ(clock->pmText->opacity(), row.pm);
    EXPECT_EQ(clock->weekdayText->text(), QStringLiteral("SATURDAY"));

    // The next minute shows within a second of its start, and not before.
    const int toNextMinute = 60 - row.china.second();
    // For 13:05:30 there are 30 seconds left: 28.5 more bring it to about 13:05:58.5, still 05,
    // and the next 2 pass 13:06:00 by about half a second.
    engine.Step(toNextMinute - 1.5);
    EXPECT_EQ(clock->minuteText->text(), QString::fromLatin1(row.minute));
    engine.Step(2);
    EXPECT_NE(clock->minuteText->text(), QString::fromLatin1(row.minute));
}

// The rows sit on both sides of noon and at midnight. Hours are in 24-hour form with two digits,
// so 13 stays 13 and midnight is 00, and 12:00 already counts as the second half.
INSTANTIATE_TEST_SUITE_P(Table, ChatClockTime,
                         ::testing::Values(ClockRow{"Afternoon", QTime(13, 5, 30), "13:", "05", 0.5, 1},
                                           ClockRow{"NoonIsAfternoon", QTime(12, 0, 10), "12:", "00", 0.5, 1},
                                           ClockRow{"JustBeforeNoon", QTime(11, 59, 0), "11:", "59", 1, 0.5},
                                           ClockRow{"Midnight", QTime(0, 0, 0), "00:", "00", 1, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChatControls : public ChatScene {};

TEST_F(ChatControls, FullScreenGrowsTheChatAndANewFadeStopsTheOldOne) {
    Boot();
    auto* full = Find<ChatFullScreen>();
    QQuickItem* area = Named("messageArea");
    QQuickItem* overlay = Named("fadeImage");
    const double normal = area->height();
    full->ToggleFullScreen();
    // Half of the window's 1920 units. The height is checked without a step in between, so it has
    // to change at the toggle itself; only the overlay takes time to fade.
    EXPECT_EQ(area->height(), 1920 * 0.5);
    // Short enough to leave the fade running, so the next toggle meets one that is still under
    // way.
    Step(0.05);
    full->ToggleFullScreen();
    EXPECT_EQ(area->height(), normal);
    Step(0.05);
    full->ToggleFullScreen(); // on again before the fade-out ended: it must not hide the overlay
    Step(1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_DOUBLE_EQ(overlay->opacity(), 0.5);
    full->ToggleFullScreen();
    Step(1);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->opacity(), 0);
}

TEST_F(ChatControls, TheScenesConfigBoundsTheConversation) {
    Boot();
    auto* config = Find<Config>();
    ASSERT_TRUE(config);
    EXPECT_EQ(Find<APIManager>()->property("config").value<Config*>(), config);
    // Set after the boot, on the object the scene itself created, so the limit has to be read
    // while chatting and not just at start. The unit is a turn, that is a question with its
    // answer, not a single message.
    config->maxHistoryLength = 1; // a scene value acts: one turn
    for (const char* text : {"一", "二", "三"}) {
        Type("inputField", QString::fromUtf8(text));
        Click("sendButton");
        // Each request is answered before the next line is typed, so every turn is complete and
        // counts towards the limit.
        http->AnswerLast(FakeHttp::Reply(QStringLiteral("好")));
        Step(1);
    }
    const QJsonArray sent =
        QJsonDocument::fromJson(http->requests.back().body).object()[QStringLiteral("messages")].toArray();
    EXPECT_EQ(sent.size(), 1 + 2) << "the system prompt and the last turn";
}

TEST_F(ChatControls, TheInputAreaRisesWhileEditedOnlyWhenSwitchedOn) {
    Boot();
    QQuickItem* field = Named("inputField");
    auto* adapter = Ui::TextField::OnItem(field);
    const QPointF start = field->position();
    adapter->Select();
    Step(0.1);
    EXPECT_EQ(field->position(), start) << "off by default";
    // Ends the first selection, so that the next one is a fresh start with the switch on.
    adapter->Deselect();

    chat->setProperty("enableInputAreaRise", true);
    TestSupport::LogCapture log;
    adapter->Select();
    EXPECT_TRUE(chat->IsInputFieldRaised());
    // In Qt Quick y grows downwards, so rising means a smaller y. The new position is there at
    // once, with no step.
    EXPECT_DOUBLE_EQ(field->y(), start.y() - 825) << "825 units up";
    EXPECT_EQ(field->x(), start.x());
    adapter->Select(); // selected again while raised: no second rise
    EXPECT_DOUBLE_EQ(field->y(), start.y() - 825);
    Step(0.1);
    adapter->Deselect();
    EXPECT_FALSE(chat->IsInputFieldRaised());
    EXPECT_EQ(field->position(), start);
    EXPECT_TRUE(log.Has(QStringLiteral("输入框已上升 825 高度")));
    EXPECT_TRUE(log.Has(QStringLiteral("输入框已恢复到原始位置")));
}

TEST_F(ChatControls, SettingsPanelOpensWithTheStoredUrlAndSavesWhatWasTyped) {
    Boot();
    (*engine)->Settings().SetString(ServiceKeys::API_URL,
                                    QStringLiteral("https://relay.example.org/v1/chat/completions"));
    // The address was stored after the boot and before this click, so the form has to read the
    // store when it opens. The key it shows comes from the fixture's fake secrets.
    Click("systemSettingsButton");
    Step(0.5);
    auto* key = Ui::TextField::OnItem(Named("apiKeyInput"));
    EXPECT_EQ(Ui::TextField::OnItem(Named("apiUrlInput"))->Text(),
              QStringLiteral("https://relay.example.org/v1/chat/completions"));
    EXPECT_EQ(key->Text(), QStringLiteral("sk-test"));
    EXPECT_EQ(key->Input()->property("echoMode").toInt(), 2); // masked

    key->SetText(QStringLiteral("sk-new"));
    Ui::TextField::OnItem(Named("aiNameInput"))->SetText(QStringLiteral("小枕"));
    Click("saveSettingsButton");
    key->SetText(QStringLiteral("sk-typed-later")); // the press captured the fields already
    // Saving sends a single request to check the key, and the test answers it by hand.
    ASSERT_EQ(http->requests.size(), 1u);
    http->AnswerLast(FakeHttp::Reply(QStringLiteral("NO")));
    Step(0.3); // the check's poll looks every 0.3 s
    // The value from the moment of the press is stored, not the one typed while the check was
    // running. The answer NO doesn't keep it from being stored.
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY), QStringLiteral("sk-new"));
    EXPECT_EQ((*engine)->Settings().GetString(ChatKeys::AI_NAME), QStringLiteral("小枕"));
    Click("closeButton");
    Step(1);
    EXPECT_FALSE(Named<Host::SceneObject>("settingsPanel")->IsActiveSelf());
}

TEST_F(ChatControls, WithoutAHashThereIsNoDeveloperPanel) {
    Boot();
    Click("systemSettingsButton");
    Step(0.5);
    EXPECT_FALSE(Named("passwordRow")->isVisible());
    auto* dev = Find<DeveloperPanel>();
    Ui::TextField::OnItem(Named("devPasswordInput"))->SetText(QStringLiteral("anything"));
    // Called directly because the row is hidden and a click can't reach its button. With no hash
    // configured, any password has to be refused.
    dev->CheckDeveloperPassword();
    EXPECT_FALSE(dev->IsDevMode());
}

TEST_F(ChatControls, DeveloperPasswordIsEmptiedAfterEveryTryAndOpensThePanel) {
    // The hash is made from the same password that is typed below, and has to be given at boot,
    // before the panels load.
    Boot(DevPassword::MakeHash(QStringLiteral("枕头42"), QByteArrayLiteral("0123456789abcdef"), 1000));
    Click("systemSettingsButton");
    Step(0.5);
    EXPECT_TRUE(Named("passwordRow")->isVisible());
    auto* field = Ui::TextField::OnItem(Named("devPasswordInput"));
    EXPECT_EQ(field->Input()->property("echoMode").toInt(), 2);
    auto& stored = (*engine)->Settings();
    stored.SetString(ChatKeys::DIARY_PAGES, QStringLiteral("{\"pages\":[]}"));
    chat->ClearAllDiaryData(); // outside developer mode: nothing
    EXPECT_TRUE(stored.HasKey(ChatKeys::DIARY_PAGES));
    // Differs from the right password in its last digit only. A refused try empties the field just
    // as an accepted one does.
    field->SetText(QStringLiteral("枕头41"));
    Click("devConfirmButton");
    EXPECT_TRUE(field->Text().isEmpty());
    EXPECT_FALSE(Named<Host::SceneObject>("developerPanel")->IsActiveSelf());
    field->SetText(QStringLiteral("枕头42"));
    Click("devConfirmButton");
    EXPECT_TRUE(field->Text().isEmpty());
    EXPECT_TRUE(Named<Host::SceneObject>("developerPanel")->IsActiveSelf());

    // The clear drops the stored pages, tells a loaded diary, and empties the memory.
    auto& settings = (*engine)->Settings();
    settings.SetString(ChatKeys::DIARY_PAGES, QStringLiteral("{\"pages\":[]}"));
    int told = 0;
    QObject diary;
    // The subscription is tied to the local object, which stands in for a loaded diary.
    Host::StaticEvent<DeveloperPanel::DiaryPagesCleared>().Subscribe(&diary, [&] { ++told; });
    Click("clearDiaryButton");
    EXPECT_FALSE(settings.HasKey(ChatKeys::DIARY_PAGES));
    EXPECT_EQ(told, 1);
    // Exactly one entry: the clear refused earlier, outside developer mode, never reached the
    // memory either.
    EXPECT_EQ(memory.seen, QStringList({"cleared"}));
    // The pages are put back so that the second way to clear them has something to remove.
    settings.SetString(ChatKeys::DIARY_PAGES, QStringLiteral("{\"pages\":[]}"));
    chat->ClearAllDiaryData(); // the chat window's name for the same clear
    EXPECT_FALSE(settings.HasKey(ChatKeys::DIARY_PAGES));

    // The reset stores the defaults and the whole form shows them again.
    Ui::TextField::OnItem(Named("personaInput"))->SetText(QStringLiteral("没保存的人设"));
    Click("resetSettingsButton");
    // The key leaves the secret store altogether, while the form shows the placeholder in its
    // place. The unsaved persona typed above gives way to the default as well.
    EXPECT_FALSE(secrets->values.contains(ServiceKeys::API_KEY));
    EXPECT_EQ(settings.GetString(ServiceKeys::API_URL), Endpoint::DEFAULT_URL);
    EXPECT_EQ(Ui::TextField::OnItem(Named("apiKeyInput"))->Text(), ServiceKeys::PLACEHOLDER_KEY);
    EXPECT_EQ(Ui::TextField::OnItem(Named("personaInput"))->Text(), ChatKeys::EDITOR_PERSONA);
    Click("closeDevPanelButton");
    // Closing the panel also ends developer mode, so the password is needed again.
    EXPECT_FALSE(Find<DeveloperPanel>()->IsDevMode());
}

} // namespace
