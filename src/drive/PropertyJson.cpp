/*
 * Turns a QVariant into JSON by switching on its meta type and writing straight into a rapidjson
 * writer. Lists and maps recurse through the same function, so nested values follow the same rules
 * as outer ones. Types without a case of their own are sorted afterwards by their meta-type flags,
 * with text as the last resort.
 */
#include "drive/PropertyJson.h"
#include "platform/Json.h"
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

namespace Drive {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void Field(Writer& w, const char* name, double x) {
    w.Key(name);
    Platform::Json::Write(w, x);
}

void WriteVariant(Writer& w, const QVariant& v) {
    using Platform::Json::Write;
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        w.Null();
        return;
    case QMetaType::Bool:
        Write(w, v.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    // A char is written as its number, not as a letter.
    case QMetaType::Char:
    case QMetaType::LongLong:
        Write(w, v.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    // Kept apart from the signed types because values above 9223372036854775807 don't fit a signed
    // 64-bit integer.
    case QMetaType::ULongLong:
        Write(w, v.toULongLong());
        return;
    // Written as a float on purpose: widened to double, 0.1f would come out as
    // 0.10000000149011612.
    case QMetaType::Float:
        Write(w, v.toFloat());
        return;
    case QMetaType::Double:
        Write(w, v.toDouble());
        return;
    case QMetaType::QColor:
        // Alpha comes first, so a half-transparent red reads "#80ff0000".
        Write(w, v.value<QColor>().name(QColor::HexArgb));
        return;
    case QMetaType::QUrl:
        Write(w, v.toUrl().toString());
        return;
    case QMetaType::QSize:
    case QMetaType::QSizeF: {
        const QSizeF s = v.toSizeF();
        w.StartObject();
        Field(w, "width", s.width());
        Field(w, "height", s.height());
        w.EndObject();
        return;
    }
    case QMetaType::QPoint:
    case QMetaType::QPointF: {
        const QPointF p = v.toPointF();
        w.StartObject();
        Field(w, "x", p.x());
        Field(w, "y", p.y());
        w.EndObject();
        return;
    }
    case QMetaType::QRect:
    case QMetaType::QRectF: {
        const QRectF r = v.toRectF();
        w.StartObject();
        Field(w, "x", r.x());
        Field(w, "y", r.y());
        Field(w, "width", r.width());
        Field(w, "height", r.height());
        w.EndObject();
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        w.StartArray();
        for (const QVariant& x : v.toList())
            WriteVariant(w, x);
        w.EndArray();
        return;
    case QMetaType::QVariantMap:
        w.StartObject();
        // QVariantMap is ordered by key, so equal maps give equal text. The key is written as a
        // plain string, which the writer takes as a name by its position in the object.
        for (const auto& [key, x] : v.toMap().asKeyValueRange()) {
            Write(w, key);
            WriteVariant(w, x);
        }
        w.EndObject();
        return;
    default:
        break;
    }
    // Types registered at run time have no fixed id to switch on, so QObject pointers and enums
    // are told by flags. A null pointer becomes null, an unnamed object an empty text.
    if (v.metaType().flags() & QMetaType::PointerToQObject) {
        if (const QObject* o = v.value<QObject*>())
            Write(w, o->objectName());
        else
            w.Null();
    } else if (v.metaType().flags() & QMetaType::IsEnumeration) {
        Write(w, v.toLongLong());
    } else {
        Write(w, v.toString());
    }
}

} // namespace

QByteArray PropertyJson(const QVariant& value) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    WriteVariant(w, value);
    // Copies the bytes, since the buffer ends with this function.
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

} // namespace Drive
