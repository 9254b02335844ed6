/*
 * Builds the memory-book panel from embedded QML and passes calls on to it. Awake claims the
 * single-instance slot, builds the panel under uiRoot and hides it; Start then loads the book. The
 * QML root exposes its parts as property aliases, which Build reads by name and hands to a
 * MemoryBookPanel before adopting it. If the build stops early, memoryBookPanel stays null, and
 * Open, Close, Toggle, AddEntry and ImportFromMemorySystem do nothing.
 */
#include "memorybook/views/MemoryBookManager.h"
#include "host/Engine.h"
#include "memorybook/MemoryBookPanel.h"
#include "platform/Log.h"
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// The built panel, as its table lays it out (y down, from the panel's top left; sizes in
// interface units): a light sheet with its title, the create and open buttons at the foot,
// close at the top right, the page row, the page column and the notice box in the middle.
const char* const PANEL = R"(
import QtQuick
import Velmora.Host
import Velmora.Ui
SceneObject {
    id: root
    objectName: "MemoryBookPanel"
    anchors.fill: parent
    property alias pageContainer: pageContainer
    property alias createPageButton: createPageButton
    property alias openButton: openButton
    property alias closeButton: closeButton
    property alias prevPageButton: prevPageButton
    property alias nextPageButton: nextPageButton
    property alias pageNumberText: pageNumberText
    property alias tooltipPanel: tooltipPanel
    property alias tooltipText: tooltipText
    component BuiltButton: Button {
        id: b
        property string text
        width: 130; height: 40
        Rectangle { anchors.fill: parent; color: b.pressed ? Qt.rgba(0.2, 0.4, 0.7, 1) : Qt.rgba(0.3, 0.5, 0.8, 1) }
        Label { objectName: "Text"; anchors.centerIn: parent; text: b.text; color: "white"; font.pixelSize: 16 }
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0.95, 0.95, 0.95, 0.95) }
    Label { objectName: "TitleText"; x: 20; y: 20; width: 180; height: 40; text: "记忆簿"; font.pixelSize: 24; color: "black"; verticalAlignment: Text.AlignVCenter }
    BuiltButton { id: createPageButton; objectName: "CreatePageButton"; x: 20; y: root.height - 60; text: "创建今日记忆" }
    BuiltButton { id: openButton; objectName: "OpenPageButton"; x: 180; y: root.height - 60; text: "打开记忆簿"; active: false }
    BuiltButton { id: closeButton; objectName: "CloseButton"; x: root.width - 100; y: 20; width: 80; text: "关闭" }
    Row {
        objectName: "PageButtonContainer"
        x: root.width / 2 - 150; y: root.height - 50; width: 300; height: 40
        spacing: 10; leftPadding: 10; rightPadding: 10; topPadding: 5; bottomPadding: 5
        BuiltButton { id: prevPageButton; objectName: "PrevPageButton"; width: 80; height: 35; text: "上一页" }
        Label { id: pageNumberText; objectName: "PageNumberText"; width: 100; height: 35; text: "1 / 1"; font.pixelSize: 16; color: "black"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        BuiltButton { id: nextPageButton; objectName: "NextPageButton"; width: 80; height: 35; text: "下一页" }
    }
    Column { id: pageContainer; objectName: "PageContainer"; x: 20; y: 80; width: root.width - 40; height: root.height - 140; spacing: 2; padding: 5 }
    SceneObject {
        id: tooltipPanel
        objectName: "TooltipPanel"
        x: root.width / 2 - 150; y: root.height / 2 - 25; width: 300; height: 50
        Rectangle { anchors.fill: parent; color: Qt.rgba(0.1, 0.1, 0.1, 0.9) }
        Label { id: tooltipText; objectName: "TooltipText"; anchors.fill: parent; text: "Tooltip"; font.pixelSize: 18; color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        TooltipPlayer { label: tooltipText }
    }
}
)";

// Reads an object-valued property of the built root by name and casts it to the wanted type. A
// name the root doesn't have, or a part of another type, gives null without a message, so the
// names passed in Build must match the property aliases in PANEL; renaming a part means changing
// both places.
template <class T> T* Part(QObject* root, const char* name) {
    return qobject_cast<T*>(root->property(name).value<QObject*>());
}

} // namespace

MemoryBookManager::MemoryBookManager(QObject* parent)
    : Host::Component(parent) {}

// Looks up the manager that won the claim in Awake. Without a current engine the result is null,
// so callers must check it.
MemoryBookManager* MemoryBookManager::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Instance<MemoryBookManager>() : nullptr;
}

void MemoryBookManager::Awake() {
    // A copy in a scene loaded again is destroyed by the claim, this object with it: touch
    // nothing of it then.
    if (!Host()->ClaimInstance<MemoryBookManager>(this, true))
        return;
    // Set only once the claim has succeeded, so that Start loads the book for the registered
    // manager alone.
    registered = true;
    Build();
    // Nothing in PANEL hides the root, so the fresh panel is hidden here until Open or Toggle
    // shows it.
    if (memoryBookPanel)
        memoryBookPanel->HidePanel();
}

void MemoryBookManager::Start() {
    if (registered && memoryBookPanel)
        memoryBookPanel->LoadBookData();
}

// uiRoot and itemTemplate must be set before Awake: the panel is built once and takes both as they
// are then, so a later change to either doesn't reach it.
void MemoryBookManager::Build() {
    QQmlEngine* qml = Host()->Qml();
    if (!qml || !uiRoot)
        return; // the panel must sit under the scene's interface root to be seen
    QQmlComponent piece(qml);
    // The text comes from PANEL, not from this URL; QML uses the URL as the base for relative
    // paths and in its error messages.
    piece.setData(PANEL, QUrl(QStringLiteral("qrc:/memorybook/BuiltPanel.qml")));
    auto* root = qobject_cast<Host::SceneObject*>(Host()->Instantiate(&piece, uiRoot));
    if (!root) {
        qCCritical(lcApp) << "[MemoryBookManager] the panel could not be built:" << piece.errorString();
        return;
    }
    // This and memoryBookPanel are QPointers. The panel is a QObject child of root, so destroying
    // root deletes it too, both pointers turn null and the calls below go back to doing nothing.
    panelObject = root;
    // The panel is set up before it wakes, as its scene fields would be.
    auto* panel = new MemoryBookPanel(root);
    panel->memoryPanel = root;
    panel->pageContainer = Part<QQuickItem>(root, "pageContainer");
    panel->pageTemplate = itemTemplate;
    panel->openButton = Part<Ui::Button>(root, "openButton");
    panel->createPageButton = Part<Ui::Button>(root, "createPageButton");
    panel->prevPageButton = Part<Ui::Button>(root, "prevPageButton");
    panel->nextPageButton = Part<Ui::Button>(root, "nextPageButton");
    panel->pageNumberText = Part<Ui::Label>(root, "pageNumberText");
    panel->closeButton = Part<Ui::Button>(root, "closeButton");
    panel->tooltipPanel = Part<Host::SceneObject>(root, "tooltipPanel");
    panel->tooltipText = Part<Ui::Label>(root, "tooltipText");
    Host()->Adopt(panel);
    memoryBookPanel = panel;
}

void MemoryBookManager::Open() {
    if (memoryBookPanel)
        memoryBookPanel->ShowPanel();
}

void MemoryBookManager::Close() {
    if (memoryBookPanel)
        memoryBookPanel->HidePanel();
}

void MemoryBookManager::Toggle() {
    if (memoryBookPanel)
        memoryBookPanel->TogglePanel();
}

// The panel takes the entry's type as a name, so the enum value is turned into its DataTypeName
// first.
void MemoryBookManager::AddEntry(const QString& content, DeepSeek::MemoryBook::MemoryBookDataType type) {
    if (memoryBookPanel)
        memoryBookPanel->AddEntry(content, DeepSeek::MemoryBook::DataTypeName(type));
}

void MemoryBookManager::ImportFromMemorySystem() {
    if (memoryBookPanel)
        memoryBookPanel->ImportFromMemorySystem();
}
