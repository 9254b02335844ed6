#include "platform/Json.h"
#include <rapidjson/error/en.h>

namespace Platform::Json {

std::optional<Document> Parse(const QByteArray& text, QString* error) {
    Document doc;
    constexpr unsigned flags =
        rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag | rapidjson::kParseNanAndInfFlag;
    doc.Parse<flags>(text.constData(), size_t(text.size()));
    if (doc.HasParseError()) {
        if (error)
            *error = QStringLiteral("%1 at offset %2")
                         .arg(QString::fromUtf8(rapidjson::GetParseError_En(doc.GetParseError())))
                         .arg(doc.GetErrorOffset());
        return std::nullopt;
    }
    return doc;
}

QByteArray Stringify(const Value& value, bool pretty) {
    rapidjson::StringBuffer buffer;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer, nullptr, LEVEL_DEPTH);
        w.SetIndent(' ', 4);
        value.Accept(w);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        value.Accept(w);
    }
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

QString StringAt(const Value& object, const char* name, const QString& fallback) {
    if (!object.IsObject())
        return fallback;
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return fallback;
    return QString::fromUtf8(it->value.GetString(), qsizetype(it->value.GetStringLength()));
}

} // namespace Platform::Json
