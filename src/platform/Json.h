#pragma once
#include "platform/OrderedMap.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <charconv>
#include <cmath>
#include <optional>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <type_traits>
#include <vector>

/// JSON for plain records: a record described with BOOST_DESCRIBE_STRUCT is written with its
/// members in declaration order, compact or pretty-printed (four spaces); an empty
/// std::optional member is left out; floats print in their shortest round-trip form (a
/// 32-bit 0.7 prints 0.7). The reader is tolerant: a member that is missing or of the wrong
/// kind keeps the record's default, unknown members are skipped, and only text that is not
/// JSON at all fails.
namespace Platform::Json {

using Value = rapidjson::Value;
/// Nesting depth the writers reserve room for up front (they grow past it).
inline constexpr size_t LEVEL_DEPTH = 32;
using Document = rapidjson::Document;

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;
template <class T>
concept Enum = std::is_enum_v<T>;

namespace detail {
template <class W> void Number(W& w, auto x) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    w.RawValue(buf, size_t(res.ptr - buf), rapidjson::kNumberType);
}
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace detail

// Writers. Every plain overload comes before the containers that call it.
template <class W> void Write(W& w, bool v) {
    w.Bool(v);
}
template <class W> void Write(W& w, int v) {
    w.Int(v);
}
template <class W> void Write(W& w, unsigned v) {
    w.Uint(v);
}
template <class W> void Write(W& w, qint64 v) {
    w.Int64(v);
}
template <class W> void Write(W& w, quint64 v) {
    w.Uint64(v);
}
// JSON has no NaN or infinity: such a value is written as null, which reads as the default.
template <class W> void Write(W& w, float v) {
    if (std::isfinite(v))
        detail::Number(w, v);
    else
        w.Null();
}
template <class W> void Write(W& w, double v) {
    if (std::isfinite(v))
        detail::Number(w, v);
    else
        w.Null();
}
template <class W> void Write(W& w, const QString& v) {
    const QByteArray utf8 = v.toUtf8();
    w.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}
template <class W, Enum E> void Write(W& w, E v) {
    w.Int(int(v));
}
template <class W, Described T> void Write(W& w, const T& v);
template <class W, class T> void Write(W& w, const QList<T>& v);
template <class W, class T> void Write(W& w, const std::vector<T>& v);
template <class W, class T> void Write(W& w, const OrderedMap<QString, T>& v);

template <class W, class T> void Write(W& w, const QList<T>& v) {
    w.StartArray();
    for (const auto& x : v)
        Write(w, x);
    w.EndArray();
}
template <class W, class T> void Write(W& w, const std::vector<T>& v) {
    w.StartArray();
    for (const auto& x : v)
        Write(w, x);
    w.EndArray();
}
template <class W, class T> void Write(W& w, const OrderedMap<QString, T>& v) {
    w.StartObject();
    for (const auto& [k, x] : v) {
        Write(w, k);
        Write(w, x);
    }
    w.EndObject();
}
template <class W, Described T> void Write(W& w, const T& v) {
    w.StartObject();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto m) {
        const auto& field = v.*m.pointer;
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (detail::IsOptional<F>::value) {
            if (!field)
                return;
            w.Key(m.name);
            Write(w, *field);
        } else {
            w.Key(m.name);
            Write(w, field);
        }
    });
    w.EndObject();
}

/// The record as JSON text (UTF-8).
template <class T> QByteArray ToJson(const T& value, bool pretty = false) {
    rapidjson::StringBuffer buffer;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer, nullptr, LEVEL_DEPTH);
        w.SetIndent(' ', 4);
        Write(w, value);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        Write(w, value);
    }
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

// Tolerant readers: each leaves `out` alone when `v` is of another kind.
inline void Read(const Value& v, bool& out) {
    if (v.IsBool())
        out = v.GetBool();
}
inline void Read(const Value& v, int& out) {
    if (v.IsInt())
        out = v.GetInt();
    else if (v.IsNumber() && v.GetDouble() >= -2147483648.0 && v.GetDouble() <= 2147483647.0)
        out = int(v.GetDouble());
}
inline void Read(const Value& v, unsigned& out) {
    if (v.IsUint())
        out = v.GetUint();
}
inline void Read(const Value& v, qint64& out) {
    if (v.IsInt64())
        out = v.GetInt64();
    else if (v.IsNumber() && v.GetDouble() >= -9223372036854775808.0 && v.GetDouble() < 9223372036854775808.0)
        out = qint64(v.GetDouble());
}
inline void Read(const Value& v, quint64& out) {
    if (v.IsUint64())
        out = v.GetUint64();
}
inline void Read(const Value& v, float& out) {
    if (v.IsNumber())
        out = v.GetFloat();
}
inline void Read(const Value& v, double& out) {
    if (v.IsNumber())
        out = v.GetDouble();
}
inline void Read(const Value& v, QString& out) {
    if (v.IsString())
        out = QString::fromUtf8(v.GetString(), qsizetype(v.GetStringLength()));
}
template <Enum E> void Read(const Value& v, E& out) {
    if (v.IsInt())
        out = E(v.GetInt());
}
template <Described T> void Read(const Value& v, T& out);
template <class T> void Read(const Value& v, std::optional<T>& out);
template <class T> void Read(const Value& v, QList<T>& out);
template <class T> void Read(const Value& v, std::vector<T>& out);
template <class T> void Read(const Value& v, OrderedMap<QString, T>& out);

template <class T> void Read(const Value& v, std::optional<T>& out) {
    T x{};
    Read(v, x);
    out = std::move(x);
}
template <class T> void Read(const Value& v, QList<T>& out) {
    if (!v.IsArray())
        return;
    out.clear();
    out.reserve(qsizetype(v.Size()));
    for (const auto& e : v.GetArray()) {
        T x{};
        Read(e, x);
        out.append(std::move(x));
    }
}
template <class T> void Read(const Value& v, std::vector<T>& out) {
    if (!v.IsArray())
        return;
    out.clear();
    out.reserve(v.Size());
    for (const auto& e : v.GetArray()) {
        T x{};
        Read(e, x);
        out.push_back(std::move(x));
    }
}
template <class T> void Read(const Value& v, OrderedMap<QString, T>& out) {
    if (!v.IsObject())
        return;
    out.clear();
    for (const auto& m : v.GetObject()) {
        T x{};
        Read(m.value, x);
        out.insert(QString::fromUtf8(m.name.GetString(), qsizetype(m.name.GetStringLength())), std::move(x));
    }
}
template <Described T> void Read(const Value& v, T& out) {
    if (!v.IsObject())
        return;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto m) {
        auto found = v.FindMember(m.name);
        if (found != v.MemberEnd() && !found->value.IsNull())
            Read(found->value, out.*m.pointer);
    });
}

/// Parses JSON text (comments, trailing commas, NaN and Infinity allowed); nothing on
/// failure, with the reason in `error`.
std::optional<Document> Parse(const QByteArray& text, QString* error = nullptr);

/// Reads a record from JSON text; false (and `out` untouched) when the text is not JSON or
/// its top level is not an object.
template <class T> bool FromJson(const QByteArray& text, T& out, QString* error = nullptr) {
    auto doc = Parse(text, error);
    if (!doc)
        return false;
    if constexpr (Described<T>) {
        if (!doc->IsObject()) {
            if (error)
                *error = QStringLiteral("not a JSON object");
            return false;
        }
    }
    T x = out;
    Read(*doc, x);
    out = std::move(x);
    return true;
}

/// A general value as JSON text.
QByteArray Stringify(const Value& value, bool pretty = false);
/// The text of a string member, or `fallback`.
QString StringAt(const Value& object, const char* name, const QString& fallback = {});

} // namespace Platform::Json
