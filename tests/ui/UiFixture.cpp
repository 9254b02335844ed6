/*
 * Sets up the stepped engine and a shown window, and fills the window with QML items. Load and
 * LoadFile both end in Place, which parents the new item to the window, keeps it for Find and lets
 * the engine adopt it.
 */
#include "UiFixture.h"
#include "ui/Input.h"
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is only pulled in when it is named like this; the imports that
// Load adds rely on both.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)

namespace UiTest {

Fixture::Fixture(const QDateTime& start)
    : engine(start) {
    window = std::make_unique<QQuickWindow>();
    window->resize(1080, 1920);
    window->setColor(Qt::black);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Ui::Input::Get()->Attach(window.get());
}

Fixture::~Fixture() {
    // Runs in the destructor's body, while engine and window still exist. Releasing each pointer
    // first keeps an item from being deleted twice.
    for (auto& root : roots)
        engine->Destroy(root.release());
}

QQuickItem* Fixture::Place(QQmlComponent& component) {
    QObject* made = component.create();
    EXPECT_TRUE(made) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        return nullptr;
    }
    item->setParentItem(window->contentItem());
    roots.emplace_back(item);
    engine->Adopt(item);
    return item;
}

QQuickItem* Fixture::Load(const QByteArray& qml) {
    QQmlComponent component(engine->Qml());
    component.setData("import QtQuick\nimport Velmora.Host\nimport Velmora.Ui\n" + qml, QUrl());
    return Place(component);
}

QQuickItem* Fixture::LoadFile(const QString& path) {
    QQmlComponent component(engine->Qml(), QUrl::fromLocalFile(path));
    return Place(component);
}

void Fixture::Click(QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
}

} // namespace UiTest
