// The driver's query lines (texts, visibility, properties, the chat, the requests, pictures)
// and the animator lines that pose the character for pictures.
#include "drive/ChatStandIn.h"
#include "drive/Driver.h"
#include "drive/PropertyJson.h"
#include "host/Component.h"
#include "host/Engine.h"
#include "platform/Json.h"
#include "ui/TextField.h"
#include "ui/TooltipPlayer.h"
#include <QImage>
#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

namespace Drive {

namespace {

// A field look whose input echoes masked (the API key, the developer password).
bool IsSecretField(const QQuickItem* item) {
    if (item->property("password").toBool())
        return true;
    const Ui::TextField* field = Ui::TextField::OnItem(item);
    const QQuickItem* input = field ? field->Input() : nullptr;
    return input && input->property("echoMode").toInt() != 0; // TextInput.Normal is 0
}

// The object itself when it has the invokable `method`, else its first component that has it.
QObject* WithMethod(QQuickItem* item, const char* method) {
    auto has = [&](const QObject* o) {
        const QMetaObject* meta = o->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i)
            if (meta->method(i).name() == method)
                return true;
        return false;
    };
    if (has(item))
        return item;
    for (QObject* child : item->children())
        if (!qobject_cast<QQuickItem*>(child) && has(child))
            return child;
    return nullptr;
}

// A property by name: the item's own, else its components', else a name the driver knows.
QVariant PropertyOf(QQuickItem* item, const QString& name) {
    const QByteArray key = name.toLatin1();
    if (item->metaObject()->indexOfProperty(key) >= 0)
        return item->property(key);
    for (QObject* child : item->children())
        if (!qobject_cast<QQuickItem*>(child) && child->metaObject()->indexOfProperty(key) >= 0)
            return child->property(key);
    static const QHash<QString, std::function<QVariant(QQuickItem*)>> known = {
        {QStringLiteral("size"), [](QQuickItem* i) { return QVariant(i->size()); }},
        {QStringLiteral("position"), [](QQuickItem* i) { return QVariant(i->position()); }},
        {QStringLiteral("alpha"), [](QQuickItem* i) { return QVariant(i->opacity()); }},
        {QStringLiteral("interactable"), [](QQuickItem* i) { return QVariant(i->isEnabled()); }},
    };
    const auto fn = known.value(name);
    return fn ? fn(item) : QVariant();
}

} // namespace

bool Driver::Text(const ScriptLine& l, QString* e) {
    QQuickItem* item = finder.Find(l.words[0], e);
    if (!item)
        return false;
    // A tooltip prints the note it shows, "" when it shows none.
    if (auto* tooltip = item->findChild<Ui::TooltipPlayer*>(QString(), Qt::FindDirectChildrenOnly)) {
        Print(Platform::Json::ToJson(item->isVisible() ? tooltip->Showing() : QString()));
        return true;
    }
    const QVariant text = item->property("text");
    // A field that holds a secret never prints it ("" still shows that it is empty).
    if (IsSecretField(item)) {
        Print(text.toString().isEmpty() ? R"("")" : R"("***")");
        return true;
    }
    if (!text.isValid()) {
        *e = l.words[0] + QStringLiteral(" has no text");
        return false;
    }
    Print(Platform::Json::ToJson(text.toString()));
    return true;
}

bool Driver::Within(const ScriptLine& l, QString* e) {
    QQuickItem* item = finder.Find(l.words[0], e);
    QQuickItem* outer = item ? finder.Find(l.words[1], e) : nullptr;
    if (!outer)
        return false;
    // Both as drawn in the window, every transform included; the margin is interface units.
    const double margin = l.numbers[0] * (engine.SceneRoot()->mapToScene(QPointF(1, 0)).x() -
                                          engine.SceneRoot()->mapToScene(QPointF(0, 0)).x());
    const QRectF inner = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF bounds = outer->mapRectToScene(QRectF(0, 0, outer->width(), outer->height()))
                              .adjusted(-margin, -margin, margin, margin);
    const bool inside = bounds.contains(inner);
    if (!inside)
        fprintf(stderr, "within: %s at %g,%g %gx%g leaves %s at %g,%g %gx%g\n", qPrintable(l.words[0]),
                inner.x(), inner.y(), inner.width(), inner.height(), qPrintable(l.words[1]), bounds.x(),
                bounds.y(), bounds.width(), bounds.height());
    Print(inside ? "true" : "false");
    return true;
}

bool Driver::Shown(const ScriptLine& l, QString*) {
    // An object that does not exist (yet) is not shown.
    QQuickItem* item = finder.Find(l.words[0], nullptr);
    Print(item && finder.IsShown(item) ? "true" : "false");
    return true;
}

bool Driver::Chat(const ScriptLine&, QString* e) {
    for (Host::Component* c : engine.FindObjectsOfType<Host::Component>()) {
        if (qstrcmp(c->metaObject()->className(), "DeepSeek::DeepSeekChatWindow") != 0)
            continue;
        QString transcript;
        if (!QMetaObject::invokeMethod(c, "TranscriptJson", Q_RETURN_ARG(QString, transcript))) {
            *e = QStringLiteral("chat: the chat window gives no transcript");
            return false;
        }
        Print(transcript.toUtf8());
        return true;
    }
    *e = QStringLiteral("chat: no chat window in the scene");
    return false;
}

bool Driver::Prop(const ScriptLine& l, QString* e) {
    QQuickItem* item = finder.Find(l.words[0], e);
    if (!item)
        return false;
    if (l.words[1] == QLatin1String("animator")) {
        QObject* animator = WithMethod(item, "DebugState");
        QString state;
        if (!animator || !QMetaObject::invokeMethod(animator, "DebugState", Q_RETURN_ARG(QString, state))) {
            *e = l.words[0] + QStringLiteral(" has no animator");
            return false;
        }
        Print(state.toUtf8());
        return true;
    }
    const QVariant value = PropertyOf(item, l.words[1]);
    if (!value.isValid()) {
        *e = QStringLiteral("%1 has no property %2").arg(l.words[0], l.words[1]);
        return false;
    }
    Print(PropertyJson(value));
    return true;
}

bool Driver::Requests(const ScriptLine&, QString* e) {
    if (!standIn) {
        *e = QStringLiteral("requests: no stand-in chat service (start one with --chat-service)");
        return false;
    }
    for (const RecordedRequest& r : standIn->Requests())
        Print(RequestJson(r));
    return true;
}

bool Driver::Shot(const ScriptLine& l, QString* e) {
    const QImage picture = window->grabWindow();
    if (picture.isNull() || !picture.save(l.words[0], "PNG")) {
        *e = QStringLiteral("shot: can't save ") + l.words[0];
        return false;
    }
    return true;
}

// What the window shows along an item's middle, at a tenth, the half and nine tenths of its
// width: the darkest colour of the pixels across the item there. A thin line drawn whole gives
// one colour three times; one drawn short shows what lies behind it past its end.
bool Driver::Drawn(const ScriptLine& l, QString* e) {
    QQuickItem* item = finder.Find(l.words[0], e);
    if (!item)
        return false;
    const QImage picture = window->grabWindow();
    QStringList along;
    for (const double at : {0.1, 0.5, 0.9}) {
        const QPointF top = item->mapToScene(QPointF(item->width() * at, 0));
        const QPointF bottom = item->mapToScene(QPointF(item->width() * at, item->height()));
        const int x = int(std::floor(top.x()));
        QColor darkest = Qt::white;
        for (int y = int(std::floor(top.y())); y <= int(std::ceil(bottom.y())); ++y)
            if (picture.valid(x, y) && picture.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = picture.pixelColor(x, y);
        along << u'"' + darkest.name() + u'"';
    }
    Print((u'[' + along.join(u',') + u']').toUtf8());
    return true;
}

bool Driver::Trigger(const ScriptLine& l, QString* e) {
    QQuickItem* item = finder.Find(l.words[0], e);
    if (!item)
        return false;
    QObject* animator = WithMethod(item, "SetTrigger");
    if (!animator || !QMetaObject::invokeMethod(animator, "SetTrigger", Q_ARG(QString, l.words[1]))) {
        *e = l.words[0] + QStringLiteral(" has no animator that takes triggers");
        return false;
    }
    Frame();
    return true;
}

bool Driver::Param(const ScriptLine& l, QString* e) {
    QQuickItem* item = finder.Find(l.words[0], e);
    if (!item)
        return false;
    QObject* animator = WithMethod(item, "SetParam");
    const QString& name = l.words[1];
    const QString& text = l.words[2];
    bool ok = false, set = false;
    if (animator) {
        // The value takes the type of the animator's parameter: a float, or true and false.
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            ok =
                QMetaObject::invokeMethod(animator, "SetParam", Q_RETURN_ARG(bool, set), Q_ARG(QString, name),
                                          Q_ARG(QVariant, QVariant(text == QLatin1String("true"))));
        else if (const float x = text.toFloat(&ok); ok)
            ok = QMetaObject::invokeMethod(animator, "SetParam", Q_RETURN_ARG(bool, set),
                                           Q_ARG(QString, name), Q_ARG(QVariant, QVariant(x)));
    }
    if (!ok || !set) {
        *e = QStringLiteral("%1 has no animator parameter %2 that takes %3").arg(l.words[0], name, text);
        return false;
    }
    Frame();
    return true;
}

} // namespace Drive
