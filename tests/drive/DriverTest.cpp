/*
 * Runs script lines against a small QML scene in a real window and checks the failure reason and
 * the printed output. SetUp builds the scene from SCREEN and gives the text field the focus. Run
 * passes each line through ParseLine and Driver::Execute, capturing stdout until a line fails. The
 * window, scene and driver last for a whole test, so a later Run sees what an earlier one changed.
 * The last test stands apart and checks which log messages count as QML warnings.
 */
#include "drive/Driver.h"
#include "drive/QmlWarnings.h"
#include "platform/Secrets.h"
#include "support/TestEngine.h"
#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A small screen: a button, a button under a cover, items hidden three ways, a label inside
// a panel (and another of the same name hidden), a field with the focus, and a list that
// must scroll to show its last row; a row whose hidden first button is shown by another.
constexpr const char* SCREEN = R"(
import QtQuick
Item {
    width: 540; height: 960
    MouseArea { objectName: "button"; x: 10; y: 10; width: 100; height: 50
                property int clicks: 0; onClicked: clicks++ }
    MouseArea { objectName: "under"; x: 200; y: 10; width: 100; height: 50 }
    MouseArea { objectName: "cover"; x: 180; y: 0; width: 200; height: 100 }
    Rectangle { objectName: "hidden"; visible: false; width: 10; height: 10 }
    Rectangle { objectName: "faded"; opacity: 0; width: 10; height: 10 }
    Rectangle { objectName: "away"; x: 2000; width: 10; height: 10 }
    Item { objectName: "panel"; y: 120
        Text { objectName: "label"; text: "面板" } }
    Text { objectName: "label"; visible: false; text: "hidden twin" }
    TextInput { objectName: "field"; y: 200; width: 300; height: 40; focus: true }
    Flickable { objectName: "list"; y: 300; width: 300; height: 200; contentHeight: 2000; clip: true
        MouseArea { objectName: "lastRow"; y: 1900; width: 300; height: 50
                    property int clicks: 0; onClicked: clicks++ } }
    Row { y: 560; spacing: 10
        MouseArea { id: start; objectName: "start"; width: 100; height: 50; visible: false
                    property int clicks: 0; onClicked: clicks++ }
        MouseArea { objectName: "reset"; width: 100; height: 50 } }
    MouseArea { objectName: "reveal"; x: 400; y: 560; width: 100; height: 50
                onClicked: start.visible = true }
})";

// Secret store in memory. The tests hold it by shared pointer and look into values directly, to
// see what the driver stored without going through its masked output.
class MapSecrets : public Platform::Secrets {
public:
    std::optional<QString> Get(const QString& name) override {
        return values.contains(name) ? std::optional(values[name]) : std::nullopt;
    }
    bool IsSet(const QString& name) override { return values.contains(name); }
    // The comma operator runs the insert and then yields true, so storing always reports success.
    // Delete does the same, even for a name that was not there.
    bool Put(const QString& name, const QString& value) override { return values.insert(name, value), true; }
    bool Delete(const QString& name) override { return values.remove(name), true; }
    QHash<QString, QString> values;
};

class DriverTest : public testing::Test {
protected:
    void SetUp() override {
        QQmlComponent component(&qml);
        component.setData(SCREEN, QUrl(QStringLiteral("qrc:/DriverTest.qml")));
        // The unique_ptr keeps ownership of the scene; setParentItem below sets only the visual
        // parent. As root is declared after window, the scene is destroyed before the window.
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests need not
        // check root again.
        ASSERT_TRUE(root) << qPrintable(component.errorString());
        window.resize(540, 960);
        root->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        // The type and key lines name no target and go to the item with the focus, so the field
        // must have it before the first line runs.
        root->findChild<QQuickItem*>(QStringLiteral("field"))->forceActiveFocus();
    }

    // Runs lines; the first failure's reason, or nothing, and what was printed.
    std::pair<QString, QString> Run(const QStringList& lines) {
        // GoogleTest allows one stdout capture at a time. The loop leaves by break and not by
        // return, so that GetCapturedStdout below always ends this one.
        testing::internal::CaptureStdout();
        QString error;
        int number = 0;
        for (const QString& source : lines) {
            Drive::ScriptLine line;
            if (!Drive::ParseLine(source, ++number, line, &error) || !driver.Execute(line, &error))
                break;
            // Drops any text left by a line that succeeded, so a non-empty error means that the
            // last line run has failed.
            error.clear();
        }
        return {error, QString::fromStdString(testing::internal::GetCapturedStdout())};
    }

    TestSupport::TestEngine engine;
    QQmlEngine qml;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    // Built from engine and window, so both must be declared above it; members are destroyed in
    // reverse order, the driver first.
    Drive::Driver driver{*engine, window, nullptr, [] {}};
};

// The list is 200 high with 2000 of content, so contentY can reach 1800 at most. There the last
// row, at 1900 to 1950 in the content, shows at 100 to 150 in the view and can be clicked.
TEST_F(DriverTest, ClicksReachShownButtonsAndScrollToThem) {
    const auto [error, out] = Run({"click button", "click button", "click lastRow", "prop button clicks",
                                   "prop lastRow clicks", "prop list contentY", "prop button size"});
    EXPECT_EQ(error, QString());
    EXPECT_EQ(out, QStringLiteral("2\n1\n1800\n{\"width\":100,\"height\":50}\n"));
}

// A row places a button it shows only when the frame is laid out; the click on the next line
// must find it there however long ago the window was last drawn.
TEST_F(DriverTest, ClicksFindWhatTheLastStepShowedLaidOut) {
    // While start is hidden the Row skips it and reset stands at x 0. Once start is shown, reset
    // moves to 100 + 10 = 110, which proves that the layout ran.
    const auto [error, out] = Run({"click reveal", "click start", "prop start clicks", "prop reset x"});
    EXPECT_EQ(error, QString());
    EXPECT_EQ(out, QStringLiteral("1\n110\n"));
}

// An item counts as hidden when it is invisible, has opacity 0 or lies outside the window: away is
// at x 2000 in a window 540 wide. The row order matters, since "press faded" must fail and leave
// nothing pressed for "release" to report.
TEST_F(DriverTest, PointerLinesFailOnHiddenCoveredOrMissingObjects) {
    const struct {
        const char* line;
        const char* reason;
    } rows[] = {
        {"click under", "under is covered by cover"},
        {"click hidden", "hidden is hidden"},
        {"press faded", "faded is hidden"},
        {"click away", "away is hidden"},
        {"click nothing", "no object named nothing"},
        {"release", "release: nothing is pressed"},
        {"drag panel/none 1 1", "no object named panel/none"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Run({QString::fromLatin1(row.line)}).first, QString::fromUtf8(row.reason)) << row.line;
}

// Unlike a click, shown answers false for a missing object and does not fail. Of the two items
// named label, the plain name finds the visible one in the panel. Rectangle has no alpha property
// of its own; the driver answers with the opacity, 0.
TEST_F(DriverTest, QueriesPrintOneJsonLineEach) {
    const auto [error, out] =
        Run({"shown button", "shown hidden", "shown faded", "shown away", "shown nothing", "text panel/label",
             "text label", "prop faded alpha", "prop cover interactable"});
    EXPECT_EQ(error, QString());
    EXPECT_EQ(out, QStringLiteral("true\nfalse\nfalse\nfalse\nfalse\n\"面板\"\n\"面板\"\n0\ntrue\n"));
}

// BackSpace removes the last letter typed. Ctrl+A then selects the rest, so the next typed text
// replaces it and is not appended.
TEST_F(DriverTest, TypesCommittedTextAndPressesKeys) {
    const auto [error, out] = Run({R"(type "你好, Brimmo")", "key BackSpace", "text field", "key Ctrl+A",
                                   R"(type "新")", "text field"});
    EXPECT_EQ(error, QString());
    EXPECT_EQ(out, QStringLiteral("\"你好, Brimm\"\n\"新\"\n"));
}

TEST_F(DriverTest, LinesThatNeedWhatIsMissingSayWhat) {
    EXPECT_EQ(Run({"key Nokey+Q"}).first, QStringLiteral("key: not a key: Nokey+Q"));
    EXPECT_EQ(Run({"chat"}).first, QStringLiteral("chat: no chat window in the scene"));
    EXPECT_TRUE(Run({"requests"}).first.startsWith(QStringLiteral("requests: no stand-in")));
    EXPECT_EQ(Run({"prop button nosuch"}).first, QStringLiteral("button has no property nosuch"));
    EXPECT_EQ(Run({"trigger button blink"}).first,
              QStringLiteral("button has no animator that takes triggers"));
    // Without a store the line must fail; falling back to the plain settings would leave the key
    // readable there.
    EXPECT_EQ(Run({"set Velmora_DeepSeekAPIKey \"sk-1\""}).first,
              QStringLiteral("Velmora_DeepSeekAPIKey is a secret and there is no secret store to keep it"));
}

TEST_F(DriverTest, TheApiKeyGoesThroughTheSecretStoreAndIsNeverPrinted) {
    auto secrets = std::make_shared<MapSecrets>();
    // Registered after the fixture has built the driver, so the driver has to find the store when
    // a line runs and not when it is constructed.
    engine->SetService<Platform::Secrets>(secrets);
    // Run stops at the fourth line, because seti is refused for a secret. The output of the two
    // get lines before it is still returned: null while unset, then the mask.
    const auto [error, out] = Run({"get Velmora_DeepSeekAPIKey", R"(set Velmora_DeepSeekAPIKey "sk-live-1")",
                                   "get Velmora_DeepSeekAPIKey", "seti Velmora_DeepSeekAPIKey 1"});
    EXPECT_EQ(error, QStringLiteral("Velmora_DeepSeekAPIKey is a secret: set it as text"));
    EXPECT_EQ(out, QStringLiteral("null\n\"***\"\n"));
    EXPECT_EQ(secrets->values.value(QStringLiteral("Velmora_DeepSeekAPIKey")), QStringLiteral("sk-live-1"));
    // The key must be in the secret store alone and leave no copy in the settings.
    EXPECT_FALSE(engine->Settings().HasKey(QStringLiteral("Velmora_DeepSeekAPIKey")));
    EXPECT_EQ(Run({"delete Velmora_DeepSeekAPIKey", "get Velmora_DeepSeekAPIKey"}).second,
              QStringLiteral("null\n"));
    EXPECT_TRUE(secrets->values.isEmpty());
}

TEST(QmlWarnings, OnlyWarningsOfQmlAndScriptsCount) {
    Drive::QmlWarnings::Install();
    // The count is global to the process, so the test compares the difference and not the total.
    const int before = Drive::QmlWarnings::Count();
    const QLoggingCategory qml("qml"), js("js"), binding("qt.qml.binding"), net("velmora.net");
    qCWarning(qml) << "qrc:/Scene.qml:3: ReferenceError: x is not defined";
    qCWarning(js) << "console.warn";
    qCCritical(binding) << "binding loop";
    // Comes through the default category and counts because its text names a QML file and
    // position. The other three that count do so by category: qml, js and qt.qml.binding, the last
    // at critical level.
    qWarning() << "qrc:/Panel.qml:9:5: Unable to assign";
    qCInfo(qml) << "an information line";
    qCWarning(net) << "a network warning of our own";
    qWarning() << "a warning that names no QML file";
    // Puts Qt's default handler back, so later tests log as usual.
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(Drive::QmlWarnings::Count() - before, 4);
}

} // namespace
