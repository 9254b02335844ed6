#include "host/Stage.h"
#include <QQuickItem>
#include <QQuickWindow>

namespace Host {

Stage::Stage(QQuickWindow* w)
    : QObject(w)
    , window(w) {
    root = new QQuickItem(window->contentItem());
    root->setObjectName(QStringLiteral("stage"));
    root->setSize({WIDTH, HEIGHT});
    root->setTransformOrigin(QQuickItem::TopLeft);
    root->setClip(true);
    sceneLayer = new QQuickItem(root);
    sceneLayer->setObjectName(QStringLiteral("sceneLayer"));
    sceneLayer->setSize({WIDTH, HEIGHT});
    persistentLayer = new QQuickItem(root);
    persistentLayer->setObjectName(QStringLiteral("persistentLayer"));
    persistentLayer->setSize({WIDTH, HEIGHT});
    persistentLayer->setZ(1);
    connect(window, &QQuickWindow::widthChanged, this, &Stage::Fit);
    connect(window, &QQuickWindow::heightChanged, this, &Stage::Fit);
    Fit();
}

double Stage::Scale() const {
    if (!window || window->width() <= 0 || window->height() <= 0)
        return 1.0;
    return std::min(window->width() / WIDTH, window->height() / HEIGHT);
}

void Stage::Fit() {
    if (!window)
        return;
    const double s = Scale();
    root->setScale(s);
    root->setPosition({(window->width() - WIDTH * s) / 2.0, (window->height() - HEIGHT * s) / 2.0});
}

} // namespace Host
