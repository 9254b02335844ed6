/*
 * Makes items from QML templates through Engine::Instantiate and checks where they land in the
 * parent and that their components are registered. No tick is run, so whatever the checks find was
 * done within the call itself.
 */
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "host/SceneOpener.h"
#include "support/TestEngine.h"
#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// A statically linked QML plugin is left out by the linker unless it is referenced, and BUBBLE's
// import of Velmora.Host would then fail. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)

namespace {

constexpr char BUBBLE[] = R"(
import QtQuick
import Velmora.Host
SceneObject {
    objectName: "bubble"
    SceneObject { objectName: "label" }
    SceneOpener { sceneName: "Nowhere"; delay: 1000 }
}
)";

TEST(Instantiate, MakesTheLastChildAndWakesItsComponentsAtOnce) {
    TestSupport::TestEngine engine;
    QQmlComponent piece(engine->Qml());
    // The text is compiled from memory; the URL only gives it a base address and a name in errors,
    // so no such file has to exist.
    piece.setData(BUBBLE, QUrl::fromLocalFile(QStringLiteral("/scene/Bubble.qml")));
    ASSERT_TRUE(piece.isReady()) << qPrintable(piece.errorString());
    Host::SceneObject list;
    new Host::SceneObject(&list);
    QQuickItem* first = engine->Instantiate(&piece, &list);
    EXPECT_EQ(engine->FindObjectsOfType<Host::SceneOpener>().size(), 1);
    QQuickItem* second = engine->Instantiate(&piece, &list);
    ASSERT_NE(first, nullptr);
    // One child was there before, and two were instantiated.
    ASSERT_EQ(list.childItems().size(), 3);
    EXPECT_EQ(list.childItems().last(), second);
    auto* made = qobject_cast<Host::SceneObject*>(second);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->FindChild(QStringLiteral("label")), nullptr);
    auto* opener = made->GetComponentInChildren<Host::SceneOpener>();
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(engine->FindObjectsOfType<Host::SceneOpener>().size(), 2);
    engine->Destroy(first);
    EXPECT_EQ(engine->FindObjectsOfType<Host::SceneOpener>().size(), 1);
}

TEST(Instantiate, ATemplateThatMakesNoItemGivesNothing) {
    TestSupport::TestEngine engine;
    QQmlComponent piece(engine->Qml());
    // The template compiles, but its root is a QtObject and not an item, so it cannot be placed in
    // the parent. A null template gives the same null result.
    piece.setData("import QtQml\nQtObject {}", QUrl::fromLocalFile(QStringLiteral("/scene/Plain.qml")));
    Host::SceneObject parent;
    EXPECT_EQ(engine->Instantiate(&piece, &parent), nullptr);
    EXPECT_EQ(engine->Instantiate(nullptr, &parent), nullptr);
    EXPECT_TRUE(parent.childItems().isEmpty());
}

} // namespace
