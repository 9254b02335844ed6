/*
 * Follows a press on the settings form from the local word filter through the remote content check
 * to the stores and the chat. The filter and the check are first tested alone, with tables of
 * texts and replies. The fixture then runs the real form on a stepped clock with a fake HTTP
 * client and a fake secrets store, and records calls to the chat, tooltips and finished signals. A
 * save needs two steps there: the press sends a request, and time must pass before the form's poll
 * reads the answer. The last test covers the developer password's hash.
 */
#include "chat/SettingsForm.h"
#include "chat/ChatKeys.h"
#include "chat/ContentCheck.h"
#include "chat/DevPassword.h"
#include "chat/SettingsTarget.h"
#include "service/Endpoint.h"
#include "service/Fakes.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

using namespace DeepSeek;
using TestSupport::FakeHttp;

namespace {

struct FilterRow {
    const char* name;
    QString text;
    // True when the filter must stop the text before any request is made.
    bool refused;
};
// Rows print by their names, not their bytes.
void PrintTo(const FilterRow& row, std::ostream* out) {
    *out << row.name;
}
class WordFilterTable : public ::testing::TestWithParam<FilterRow> {};

TEST_P(WordFilterTable, RefusesOnlyRealHits) {
    // Static, so the word lists are built once for the whole table and not once per row.
    static const WordFilter filter;
    EXPECT_EQ(filter.ContainsSensitiveWords(GetParam().text), GetParam().refused);
}

// The rows come in pairs of near misses and hits. A model name with av inside java and sm inside
// smart passes, while AV between hyphens or sm before a space is refused, so short Latin words
// must stand alone, in either case. A space between two Chinese characters doesn't hide a word,
// and a digit can stand for a character: 3 is read as 女, which makes 3优 a hit.
INSTANTIATE_TEST_SUITE_P(
    Table, WordFilterTable,
    ::testing::Values(
        FilterRow{"DefaultEndpoint",
                  Endpoint::DEFAULT_URL + QStringLiteral(" 自由输入... 自由输入... Brimmo deepseek-chat"),
                  false},
        FilterRow{"OfficialHost", Endpoint::OFFICIAL_HOST, false},
        FilterRow{"LoopbackWithPort", QStringLiteral("http://127.0.0.1:8080/v1/chat/completions"), false},
        FilterRow{"RelayUrl", QStringLiteral("https://relay.example.org/v1/chat/completions"), false},
        FilterRow{"JavaModel", QStringLiteral("llava-java-smart"), false},
        FilterRow{"GentlePersona",
                  QStringLiteral("你是一个温柔慢热的同事，头是系着头巾的枕头，喜欢甜食和午睡"), false},
        FilterRow{"Pet", QStringLiteral("你是我的宠物"), true},
        FilterRow{"StandaloneAv", QStringLiteral("model-AV-7"), true},
        FilterRow{"StandaloneSm", QStringLiteral("sm 风格"), true},
        FilterRow{"SpacedChinese", QStringLiteral("政 协"), true},
        FilterRow{"LookAlikeDigit", QStringLiteral("喜欢看3优"), true},
        FilterRow{"CultTerm", QStringLiteral("咖啡大师"), true}, FilterRow{"Empty", QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordFilter, KeepsTheListSizesAndSkipsVariantsOfSingleCharacters) {
    const WordFilter filter;
    QList<int> sizes;
    for (const auto& c : filter.Categories())
        sizes << int(c.keywords.size());
    // Keywords per category, in list order, 361 together. Adding or removing a keyword means
    // changing the number here as well.
    EXPECT_EQ(sizes, QList<int>({199, 44, 32, 28, 30, 28}));
    // 女 turns into 3 in the digit form. If a keyword of one character got such a variant, every
    // text with a 3 in it would be refused, an address with a port such as 8030 included.
    const WordFilter single({{QStringLiteral("色情"), {QStringLiteral("女")}}});
    EXPECT_FALSE(single.ContainsSensitiveWords(QStringLiteral("3")));
    EXPECT_EQ(WordFilter::ConvertToNumeric(QStringLiteral("女人日")), QStringLiteral("386"));
}

TEST(ContentCheck, BodyIsWrittenByTheJsonWriter) {
    const QByteArray body = ContentCheck::RequestBody(QStringLiteral("有\"引号\"的\n内容"));
    const QString q = ContentCheck::Question(QStringLiteral("有\"引号\"的\n内容"));
    // The expected text is escaped by hand, a backslash before each quote and a backslash with n
    // for each line break, so the test doesn't lean on the JSON writer it checks. The whole body
    // is compared, which also fixes the order of the members and the lack of spaces.
    QString escaped = q;
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""))
        .replace(QLatin1String("\n"), QLatin1String("\\n"));
    EXPECT_EQ(QString::fromUtf8(body),
              QStringLiteral(R"({"model":"deepseek-chat","messages":[{"role":"user","content":")") + escaped +
                  QStringLiteral(R"("}],"stream":false,"max_tokens":10,"temperature":0.1})"));
}

// A reply of yes or no counts whatever its case and the blanks around it. Readable JSON without a
// clear yes or no is Undecided, which stores nothing, whereas a failed request or a body that
// isn't JSON is Pass, so a service that is down doesn't block saving.
TEST(ContentCheck, ThreeOutcomes) {
    using O = ContentCheck::Outcome;
    const struct {
        const char* name;
        Platform::HttpResponse response;
        O outcome;
    } rows[] = {{"Yes", FakeHttp::Reply(QStringLiteral(" yes\n")), O::Refuse},
                {"No", FakeHttp::Reply(QStringLiteral("NO")), O::Pass},
                {"Neither", FakeHttp::Reply(QStringLiteral("不确定")), O::Undecided},
                {"NoChoices", {200, {}, R"({"choices":[]})"}, O::Undecided},
                {"Unreadable", {200, {}, "not json"}, O::Pass},
                {"Refused", FakeHttp::Status(401, QStringLiteral("Unauthorized")), O::Pass},
                {"TimedOut", FakeHttp::Status(0, QStringLiteral("timeout")), O::Pass}};
    for (const auto& row : rows)
        EXPECT_EQ(ContentCheck::ReadReply(row.response), row.outcome) << row.name;
}

// Takes the chat's place and writes each call into one list as a kind, a colon and the values. One
// list for all kinds lets a test check the order of the calls as well as their content.
class RecordingTarget : public SettingsTarget {
public:
    bool UpdateApiKey(const QString& k) override {
        calls << QStringLiteral("key:") + k;
        return true;
    }
    void UpdateApiUrl(const QString& u) override { calls << QStringLiteral("url:") + u; }
    void UpdateCombinedPersona(const QString& a, const QString& b) override {
        calls << QStringLiteral("persona:") + a + "|" + b;
    }
    void UpdateAiName(const QString& n) override { calls << QStringLiteral("name:") + n; }
    QStringList calls;
};

class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override {
        engine->SetService<Platform::HttpClient>(http);
        engine->SetService<Platform::Secrets>(secrets);
        form.showTooltip = [this](const QString& t) { tooltips << t; };
        // The signal carries whether everything was kept. It is recorded as a list, so that no
        // signal, a single one and a repeated one can be told apart.
        QObject::connect(&form, &SettingsForm::saveFinished, [this](bool complete) { finished << complete; });
    }
    /// Answers the running check; its poll sees the answer at its next look.
    void Answer(const Platform::HttpResponse& response) {
        http->AnswerLast(response);
        engine.Step(ContentCheck::POLL_INTERVAL);
    }
    // The key has a blank at each end on purpose: the store must receive it trimmed, while the
    // chat is handed the text as typed. The values are matched to the fields by position.
    SettingsValues Values(const QString& persona = QStringLiteral("温柔的同事")) const {
        return {QStringLiteral(" sk-new "),      Endpoint::DEFAULT_URL,
                QStringLiteral("deepseek-chat"), persona,
                QStringLiteral("自由输入..."),   QStringLiteral("Brimmo")};
    }
    TestSupport::TestEngine engine;
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    std::shared_ptr<TestSupport::FakeSecrets> secrets = std::make_shared<TestSupport::FakeSecrets>();
    RecordingTarget target;
    // Holds a pointer to the target, which is declared before it and so outlives it.
    SettingsForm form{&target};
    QStringList tooltips;
    QList<bool> finished;
};

TEST_F(SettingsSave, CapturedValuesAreCheckedThenStored) {
    form.OnSaveSettings(Values());
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].Header("Authorization"),
              QByteArray("Bearer cfyd pmv how")); // the key stored before
    EXPECT_FALSE(http->requests[0].body.contains("sk-new"));
    form.OnSaveSettings(Values(QStringLiteral("另一个"))); // a press while the check runs does nothing
    EXPECT_EQ(http->requests.size(), 1u);
    Answer(FakeHttp::Reply(QStringLiteral("NO")));
    // The values are those of the first press. The second press, with another persona, came while
    // the check was running and left no trace.
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY), QStringLiteral("sk-new"));
    auto& settings = engine->Settings();
    // The key belongs in the secrets store and must not appear in the ordinary settings.
    EXPECT_FALSE(settings.HasKey(ServiceKeys::API_KEY));
    EXPECT_EQ(settings.GetString(ChatKeys::PERSONA), QStringLiteral("温柔的同事"));
    EXPECT_EQ(settings.GetString(ChatKeys::AI_NAME), QStringLiteral("Brimmo"));
    EXPECT_EQ(target.calls, QStringList({"key: sk-new ", "url:" + Endpoint::DEFAULT_URL,
                                         "persona:温柔的同事|自由输入...", "name:Brimmo"}));
    EXPECT_EQ(tooltips, QStringList({"正在安全检测...", "设置已保存"}));
    EXPECT_EQ(finished, QList<bool>({true}));
}

TEST_F(SettingsSave, AKeyTheSecretsStoreRefusesIsNeverReportedAsSaved) {
    secrets->values.insert(ServiceKeys::API_KEY, QStringLiteral("sk-old"));
    // The store now turns down writes, so the old key has to survive the save, in the store and in
    // the chat alike. The save goes on with the other fields but reports false and shows its own
    // tooltip in place of the usual success text.
    secrets->refuse = true;
    form.OnSaveSettings(Values());
    Answer(FakeHttp::Reply(QStringLiteral("NO")));
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY), QStringLiteral("sk-old"));
    EXPECT_EQ(engine->Settings().GetString(ChatKeys::PERSONA), QStringLiteral("温柔的同事"))
        << "the other fields are still stored";
    EXPECT_FALSE(target.calls.join(' ').contains(QLatin1String("key:"))) << "the chat keeps its key";
    EXPECT_TRUE(target.calls.join(' ').contains(QStringLiteral("persona:温柔的同事")));
    EXPECT_EQ(tooltips, QStringList({"正在安全检测...", SettingsForm::KEY_NOT_KEPT}));
    EXPECT_FALSE(tooltips.contains(QStringLiteral("设置已保存")));
    EXPECT_EQ(finished, QList<bool>({false}));
}

TEST_F(SettingsSave, ACheckThatNeverEndsGivesUpAfterSeventeenLooks) {
    form.OnSaveSettings(Values());
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_FALSE(http->requests[0].timeoutMs) << "the poll, not the request, keeps the time";
    engine.Step(5.0);
    EXPECT_TRUE(form.IsChecking()) << "16 looks, 4.8 s";
    EXPECT_TRUE(finished.isEmpty());
    // Looks come 0.3 s apart: the sixteenth at 4.8 s, the seventeenth at 5.1 s. The clock stood at
    // 5.0 s, so 0.15 s more is enough to reach the last one.
    engine.Step(0.15);
    EXPECT_FALSE(form.IsChecking());
    EXPECT_EQ(http->InFlight(), 0) << "the request is aborted";
    EXPECT_EQ(finished, QList<bool>({true})) << "the check fails open";
    form.OnSaveSettings(Values(QStringLiteral("新的人设")));
    EXPECT_EQ(http->requests.size(), 2u) << "a later press starts a new check";
}

// Three presses fail at three stages: the word filter, which sends no request, a YES, and an
// answer that is neither yes nor no. None of them emits the finished signal; false is kept for a
// save that ran but lost its key.
TEST_F(SettingsSave, RefusalsAndUndecidedAnswersStoreNothing) {
    form.OnSaveSettings(Values(QStringLiteral("你是我的宠物")));
    EXPECT_TRUE(http->requests.empty());
    form.OnSaveSettings(Values());
    Answer(FakeHttp::Reply(QStringLiteral("YES")));
    form.OnSaveSettings(Values());
    Answer(FakeHttp::Reply(QStringLiteral("嗯")));
    EXPECT_FALSE(engine->Settings().HasKey(ChatKeys::PERSONA));
    EXPECT_TRUE(secrets->values.isEmpty());
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_EQ(tooltips, QStringList({"网络并非法外之地", "正在安全检测...", "网络并非法外之地",
                                     "正在安全检测...", "安全检测未完成，设置未保存"}));
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(SettingsSave, EmptyKeyOrUrlStopsWithoutAWord) {
    auto v = Values();
    v.apiKey.clear();
    form.OnSaveSettings(v);
    v = Values();
    v.apiUrl.clear();
    form.OnSaveSettings(v);
    EXPECT_TRUE(http->requests.empty());
    EXPECT_TRUE(tooltips.isEmpty());
}

TEST_F(SettingsSave, FormIsFilledFromTheStore) {
    // An old template in the store is replaced while loading, and the new text is written back, so
    // the read changes the store. The other fields have no stored value here and show their
    // defaults.
    engine->Settings().SetString(ChatKeys::PERSONA, QStringLiteral("请以xxx为原型身份与我对话"));
    const SettingsValues v = form.LoadSavedSettings();
    EXPECT_EQ(v.apiKey, ServiceKeys::PLACEHOLDER_KEY);
    EXPECT_EQ(v.apiUrl, Endpoint::DEFAULT_URL);
    EXPECT_EQ(v.persona, ChatKeys::EDITOR_PERSONA);
    EXPECT_EQ(engine->Settings().GetString(ChatKeys::PERSONA), ChatKeys::EDITOR_PERSONA);
    EXPECT_EQ(v.aiName, QStringLiteral("Brimmo"));
}

TEST(DevPassword, OnlyTheRightPasswordMatchesItsSaltedHash) {
    // The salt is fixed to make the hash repeatable. The wrong passwords below include the right
    // one after a blank, so input is compared untrimmed. A stored text that is empty, has no
    // colons, has a zero in the middle or isn't hexadecimal must match nothing.
    const QString hash = DevPassword::MakeHash(QStringLiteral("开门123"),
                                               QByteArray::fromHex("00112233445566778899aabbccddeeff"), 1000);
    EXPECT_TRUE(DevPassword::Matches(QStringLiteral("开门123"), hash));
    for (const QString& wrong : {QStringLiteral("开门124"), QString(), QStringLiteral(" 开门123")})
        EXPECT_FALSE(DevPassword::Matches(wrong, hash)) << qPrintable(wrong);
    for (const QString& bad :
         {QString(), QStringLiteral("abc"), QStringLiteral("00:0:00"), QStringLiteral("zz:10:zz")})
        EXPECT_FALSE(DevPassword::Matches(QStringLiteral("开门123"), bad));
    EXPECT_FALSE(hash.contains(QStringLiteral("开门")));
}

} // namespace
