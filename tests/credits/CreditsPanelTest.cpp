/*
 * Drives the credits panel through its buttons in a small QML scene and checks the texts it shows.
 * A press on next stores the typed name, changes the page and, for a new name, sends a welcome
 * bubble to the chat a moment later; a fake chat records that bubble with its time. Page changes
 * and the panel's own fades take time during which presses are ignored, so the tests step the
 * clock after each press. The last two tests call the text functions directly, without a scene.
 */
#include "credits/CreditsPanel.h"
#include "UiFixture.h"
#include "chat/MemoChat.h"
#include "credits/CreditsTexts.h"
#include "support/RowName.h"
#include "ui/RichText.h"
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be named in the program, or the linker may leave it out
// and the import in the scene below would fail.
Q_IMPORT_QML_PLUGIN(Velmora_CreditsPlugin)

namespace {

using Developer::CreditsPanel;

// The chat as the credits see it: the bubbles it was given, with the app time of each.
class FakeChat : public Host::Component, public DeepSeek::MemoChat {
public:
    void AddMessageBubbleWithScrollDistance(const QString& message, bool isUser, float scroll) override {
        // The time is taken when the bubble arrives, so a test can measure the delay since the
        // press.
        bubbles.append({message, isUser, scroll, Host()->Clock().RealTime()});
    }
    struct Bubble {
        QString text;
        bool user;
        float scroll;
        double at;
    };
    QList<Bubble> bubbles;
};

// Each object has an id, which the bindings inside the scene use, and an object name, by which the
// tests find it. Both are needed, since ids can't be looked up from C++.
const QByteArray PANEL = R"(import Velmora.Credits
Item {
    width: 1080; height: 1920
    Button { id: open; objectName: "open"; width: 100; height: 100 }
    SceneObject {
        id: panel
        objectName: "panel"
        Button { id: close; objectName: "close"; width: 100; height: 100 }
        Button { id: next; objectName: "next"; width: 100; height: 100 }
        Button { id: prev; objectName: "prev"; width: 100; height: 100 }
        Button { id: back; objectName: "back"; width: 100; height: 100 }
        SceneObject { id: p1; objectName: "p1"; VTextField { id: field; objectName: "field" } }
        SceneObject { id: p2; objectName: "p2"
            Label { id: display; objectName: "display" }
            Label { id: thanks; objectName: "thanks" }
            Label { id: list; objectName: "list" }
        }
        SceneObject { id: p3; objectName: "p3"; Label { id: sounds; objectName: "sounds" } }
        Label { id: indicator; objectName: "indicator" }
    }
    CreditsPanel {
        objectName: "credits"
        mainPanel: panel; openButton: open; closeButton: close
        nextPageButton: next; prevPageButton: prev; backToInputButton: back
        inputPage: p1; creditsPage: p2; soundCreditsPage: p3
        playerNameInput: field.adapter
        playerNameDisplay: display; thankYouText: thanks; creditsListText: list; soundCreditsText: sounds
        pageIndicatorText: indicator
    }
})";

class CreditsTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        chatObject.setObjectName(QStringLiteral("chat"));
        // Freed with chatObject, its QObject parent, so the fixture doesn't delete it. The chat is
        // adopted before the scene is loaded and is there when the panel starts.
        chat = new FakeChat;
        chat->setParent(&chatObject);
        engine->Adopt(&chatObject);
        Load(PANEL);
        credits = Find<CreditsPanel>("credits");
        ASSERT_TRUE(credits);
        Ticks(1);
        Press("open");
        // Lets the opening fade end. A press made during it would be ignored and the test would
        // wait for a page that never changes.
        engine.Step(0.6);
    }
    void Press(const char* name) { Find<Ui::Button>(name)->Click(); }
    void Type(const QString& text) {
        // The object found by name wraps the text field, so the field itself is looked up among
        // its children.
        Find<Host::SceneObject>("field")->findChild<Ui::TextField*>()->SetText(text);
    }
    bool Shown(const char* name) const { return Find<Host::SceneObject>(name)->IsActiveSelf(); }
    // Next on the first page with `name` typed, the page change and 0.3 s after it.
    void NameAndNext(const QString& name) {
        Type(name);
        Press("next");
        engine.Step(0.7);
    }

    Host::SceneObject chatObject;
    FakeChat* chat = nullptr;
    CreditsPanel* credits = nullptr;
};

struct NameRow {
    const char* name;
    const char* typed;
    const char* stored;
    // Whether the chat gets a welcome bubble for this name.
    bool welcomed;
};
VELMORA_ROW_PRINTS_ITS_NAME(NameRow)

class NameRuleTest : public CreditsTest, public ::testing::WithParamInterface<NameRow> {};

TEST_P(NameRuleTest, IsStoredTrimmedAndNewNamesAreWelcomed) {
    NameAndNext(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(engine->Settings().GetString(QStringLiteral("CreditsPanel_PlayerName")),
              QString::fromUtf8(GetParam().stored));
    EXPECT_EQ(chat->bubbles.size(), GetParam().welcomed ? 1 : 0);
    EXPECT_EQ(credits->CurrentPage(), 2);
}

// An empty field is stored as the default name, which is still welcomed. The name Player is stored
// like any other but brings no bubble, and the emoji row shows that a name outside the basic plane
// is stored whole.
INSTANTIATE_TEST_SUITE_P(Names, NameRuleTest,
                         ::testing::Values(NameRow{"Empty", "", "冒险者", true},
                                           NameRow{"Blanks", "  访客  ", "访客", true},
                                           NameRow{"Player", "Player", "Player", false},
                                           NameRow{"Emoji", "🌙小林", "🌙小林", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditsTest, TheWelcomeComesThreeTenthsOfASecondLaterAndOnlyForANewName) {
    Type(QStringLiteral("小林"));
    const double pressed = engine->Clock().RealTime();
    Press("next");
    // 0.25 s is just short of the delay and the next 0.1 s goes past it. The recorded time may be
    // off by 0.025 s, one and a half frames at 60 a second, as the bubble can arrive on a frame
    // boundary only.
    engine.Step(0.25);
    EXPECT_TRUE(chat->bubbles.isEmpty());
    engine.Step(0.1);
    ASSERT_EQ(chat->bubbles.size(), 1);
    EXPECT_EQ(chat->bubbles[0].text, QStringLiteral("正式恭喜你入职，欢迎你，我们一直期待着你的到来"));
    EXPECT_FALSE(chat->bubbles[0].user);
    EXPECT_EQ(chat->bubbles[0].scroll, 100);
    EXPECT_NEAR(chat->bubbles[0].at - pressed, 0.3, 1.5 / 60);
    engine.Step(0.5);
    Press("back");
    engine.Step(0.7);
    NameAndNext(QStringLiteral("小林")); // the same name again
    EXPECT_EQ(chat->bubbles.size(), 1);
    Press("back");
    engine.Step(0.7);
    NameAndNext(QStringLiteral("阿林"));
    EXPECT_EQ(chat->bubbles.size(), 2);
}

TEST_F(CreditsTest, EachPageShowsItsButtonsAndAPressDuringAFadeDoesNothing) {
    EXPECT_TRUE(Shown("next"));
    EXPECT_FALSE(Shown("prev"));
    EXPECT_FALSE(Shown("back"));
    EXPECT_EQ(Find<Ui::Label>("indicator")->text(), QStringLiteral("1 / 3"));
    Press("next");
    // If this press counted, the panel would be on page 3.
    Press("next"); // during the page change
    EXPECT_EQ(credits->CurrentPage(), 2);
    engine.Step(0.7);
    EXPECT_TRUE(Shown("prev"));
    EXPECT_TRUE(Shown("back"));
    Press("next");
    engine.Step(0.7);
    EXPECT_EQ(credits->CurrentPage(), 3);
    EXPECT_FALSE(Shown("next"));
    EXPECT_FALSE(Shown("back"));
    EXPECT_TRUE(Shown("p3"));
    EXPECT_FALSE(Shown("p2"));
    // The last page is stored, yet opening the panel again starts at page 1, as checked at the
    // end.
    EXPECT_EQ(engine->Settings().GetInt(QStringLiteral("CreditsPanel_LastPage")), 3);
    Press("close");
    // Ignored while the panel fades out. Had it counted, the panel would still be showing after
    // the step.
    Press("open"); // during the fade-out
    engine.Step(0.6);
    EXPECT_FALSE(Shown("panel"));
    Press("open");
    engine.Step(0.6);
    EXPECT_EQ(credits->CurrentPage(), 1) << "closing goes back to the first page";
    EXPECT_TRUE(Shown("p1"));
    EXPECT_EQ(Find<Ui::Label>("indicator")->text(), QStringLiteral("1 / 3"));
}

TEST_F(CreditsTest, ANameThatLooksLikeMarkupShowsAsTyped) {
    const QString name = QStringLiteral("<b>小林</size><size=400>");
    NameAndNext(name);
    EXPECT_EQ(engine->Settings().GetString(QStringLiteral("CreditsPanel_PlayerName")), name)
        << "stored as typed";
    auto* display = Find<Ui::Label>("display");
    // This label takes plain text, so the name needs no treatment. The thank-you line is markup,
    // and there the tags in the name must be made harmless without changing what is seen.
    EXPECT_FALSE(display->IsRich());
    EXPECT_EQ(display->text(), name);
    // Live tags would be stripped here and the name would no longer be found. The invisible word
    // joiner U+2060 is taken out first so that the rest can be compared with the name as typed.
    const QString shown = Ui::RichText::StripTags(Find<Ui::Label>("thanks")->Markup()).remove(QChar(0x2060));
    EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
    const QString styled = Ui::RichText::ToStyled(Find<Ui::Label>("thanks")->Markup());
    EXPECT_FALSE(styled.contains(QLatin1String("font-size:400px")));
    EXPECT_FALSE(styled.contains(QLatin1String("font-weight:bold")));
}

TEST(CreditsTexts, AVeryLongNameIsCutInTheThankYouLineAfterWholeCharacters) {
    const auto shown = [](const QString& name) {
        return Ui::RichText::StripTags(Developer::CreditsTexts::ThankYou(name)).remove(QChar(0x2060));
    };
    // Eighteen full-width characters, or thirty Latin ones, show whole.
    for (const QString& full :
         {QStringLiteral("一二三四五六七八九十😀二三四五六七八"), QStringLiteral("Adventurer").repeated(3)})
        EXPECT_TRUE(shown(full).contains(full + QStringLiteral(" 的游玩"))) << full.toStdString();
    // Ten thousand characters, with emoji (two code units each) where the cut falls.
    const QString huge = QStringLiteral("一二三四五六七八<b>") + QStringLiteral("😀").repeated(10000);
    const QString line = shown(huge);
    EXPECT_TRUE(line.contains(QStringLiteral("一二三四五六七八<b>") + QStringLiteral("😀").repeated(7) +
                              QStringLiteral("… 的游玩")))
        << line.toStdString();
}

TEST(CreditsTexts, EveryLineOfPeopleReadsTheProjectAndTheSoundsWereMadeForTheApp) {
    const auto& texts = Developer::CreditsTexts::Shipped();
    EXPECT_EQ(texts.organiser, QStringLiteral("Velmora 项目组"));
    EXPECT_EQ(texts.testers, QStringLiteral("Velmora 项目组"));
    ASSERT_EQ(texts.roles.size(), 7);
    for (const auto& [role, names] : texts.roles)
        EXPECT_EQ(names, QStringLiteral("Velmora 项目组")) << role.toStdString();
    // The organiser's heading ends its line and the names come below it, whereas a role such as 程序
    // has its names on the same line.
    EXPECT_TRUE(texts.CreditsList().startsWith(
        QStringLiteral("<size=110%><color=#E91E63>主催/策划/编辑:</color></size>\n")));
    EXPECT_TRUE(texts.CreditsList().contains(QStringLiteral(
        "<size=110%><color=#E91E63>程序: </color><color=#000000>Velmora 项目组</color></size>\n")));
    EXPECT_TRUE(Ui::RichText::StripTags(texts.SoundCredits()).contains(QStringLiteral("原创")));
    EXPECT_TRUE(
        Developer::CreditsTexts::ThankYou(QStringLiteral("小林")).contains(QStringLiteral("《Velmora》")));
}

} // namespace
