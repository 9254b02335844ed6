/*
 * Builds the chat scene for tests: the constructor sets up an engine with fake services and a
 * visible window, Boot or LoadInline puts QML into it, and Click and Type act on items by name.
 * Both loaders go through Place, which records each root so that the destructor can hand it back
 * to the engine. Services come before scenes, because components may ask for them as soon as they
 * start.
 */
#include "chat/ChatSceneFixture.h"
#include "chat/DevPassword.h"
#include "ui/Input.h"
#include "ui/TextField.h"
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plugins have to be named in the program; otherwise the imports in the
// scene files wouldn't resolve.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_CharacterPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_SoundPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_SkyPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_FramePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoryPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ServicePlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ChatPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_ScenesPlugin)

namespace TestSupport {

ChatScene::ChatScene() {
    engine = std::make_unique<TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dataDir.path());
    (*engine)->SetService<Platform::HttpClient>(http);
    (*engine)->SetService<Platform::Secrets>(secrets);
    (*engine)->SetService<DeepSeek::ChatMemory>(std::shared_ptr<DeepSeek::ChatMemory>(&memory, [](auto*) {}));
    // A key is there from the start, so tests can send messages without filling in the settings.
    // The memory above is a member of the fixture, which is why its shared pointer has a deleter
    // that does nothing.
    secrets->values.insert(QStringLiteral("Velmora_DeepSeekAPIKey"), QStringLiteral("sk-test"));
    window = std::make_unique<QQuickWindow>();
    window->resize(1080, 1920);
    window->show();
    // Clicks are sent to the window as real mouse events, so it has to be on screen first.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Ui::Input::Get()->Attach(window.get());
}

// Runs before the members are destroyed, while engine and window still exist. release() gives up
// ownership, so no root is deleted twice.
ChatScene::~ChatScene() {
    for (auto& root : roots)
        (*engine)->Destroy(root.release());
}

QQuickItem* ChatScene::Place(QQmlComponent& component) {
    QObject* made = component.create();
    EXPECT_TRUE(made) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        // Reached when the root isn't a visual item, or when creation failed; deleting null does
        // nothing.
        delete made;
        return nullptr;
    }
    // Keeps the QML engine's garbage collector from deleting an item that the fixture owns.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(window->contentItem());
    roots.emplace_back(item);
    (*engine)->Adopt(item);
    return item;
}

void ChatScene::Boot(const QString& devHash) {
    if (!devHash.isEmpty())
        (*engine)->SetService(std::make_shared<DeepSeek::DevPassword::StartupHash>(devHash));
    for (const char* file : {"qrc:/Velmora/Scenes/ChatPanel.qml", "qrc:/Velmora/Scenes/SettingsPanel.qml"}) {
        QQmlComponent component((*engine)->Qml(), QUrl(QString::fromLatin1(file)));
        Place(component);
    }
    // The first tick lets the adopted components start before the window is looked up.
    engine->Ticks(1);
    chat = Find<DeepSeek::DeepSeekChatWindow>();
}

// Goes depth first and returns the first match. The item passed in isn't compared itself.
QQuickItem* ChatScene::ItemNamed(QQuickItem* under, const QString& name) {
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = ItemNamed(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* ChatScene::LoadInline(const QByteArray& qml) {
    QQmlComponent component((*engine)->Qml());
    component.setData("import QtQuick\nimport Velmora.Host\nimport Velmora.Ui\nimport Velmora.Chat\n" + qml,
                      QUrl());
    QQuickItem* item = Place(component);
    engine->Ticks(1);
    return item;
}

void ChatScene::Click(const char* name) {
    QQuickItem* item = Named(name);
    ASSERT_TRUE(item) << name;
    // Aims at the middle of the item in window coordinates, so an item that is covered or outside
    // the window doesn't get the click.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    engine->Ticks(1);
}

void ChatScene::Type(const char* field, const QString& text) {
    Ui::TextField* adapter = Ui::TextField::OnItem(Named(field));
    ASSERT_TRUE(adapter) << field;
    // Appends to what the field already holds, and runs no tick afterwards.
    adapter->SetText(adapter->Text() + text);
}

} // namespace TestSupport
