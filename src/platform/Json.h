#pragma once
#include "platform/OrderedMap.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <charconv>
#include <cmath>
#include <cstring>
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
/// 32-bit 0.7 prints 0.7). A member that is missing keeps the record's default and unknown
/// members are skipped; a member of the wrong kind makes the record damaged (`ReadRecord`),
/// though every member that reads is kept.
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

namespace detail {
/// Writes JSON text straight into a byte array, byte for byte as RapidJSON's `Writer` (and,
/// when `Pretty`, its `PrettyWriter` with an indent of four spaces) writes it, for the
/// writers above; it takes only what they call.
template <bool Pretty> class TextWriter {
public:
    TextWriter() {
        levels.reserve(LEVEL_DEPTH);
        text.resize(4096);
        at = text.data();
    }

    void Null() { Prefix(), Put("null", 4); }
    void Bool(bool b) { b ? (Prefix(), Put("true", 4)) : (Prefix(), Put("false", 5)); }
    void Int(int i) { Integer(i); }
    void Uint(unsigned i) { Integer(i); }
    void Int64(int64_t i) { Integer(i); }
    void Uint64(uint64_t i) { Integer(i); }
    void RawValue(const char* text, size_t n, rapidjson::Type) { Prefix(), Put(text, n); }
    void Key(const char* name) { String(name, rapidjson::SizeType(std::strlen(name))); }
    void String(const char* text, rapidjson::SizeType n) {
        Prefix();
        Reserve(2 + size_t(n) * 6);
        *at++ = '"';
        for (const char* c = text; c < text + n; ++c) {
            const auto u = static_cast<unsigned char>(*c);
            if (u >= 0x20 && u != '"' && u != '\\') {
                *at++ = *c;
                continue;
            }
            *at++ = '\\';
            switch (u) {
            case '"':
                *at++ = '"';
                break;
            case '\\':
                *at++ = '\\';
                break;
            case '\b':
                *at++ = 'b';
                break;
            case '\f':
                *at++ = 'f';
                break;
            case '\n':
                *at++ = 'n';
                break;
            case '\r':
                *at++ = 'r';
                break;
            case '\t':
                *at++ = 't';
                break;
            default:
                *at++ = 'u', *at++ = '0', *at++ = '0';
                *at++ = "0123456789ABCDEF"[u >> 4];
                *at++ = "0123456789ABCDEF"[u & 15];
            }
        }
        *at++ = '"';
    }
    void StartObject() { Prefix(), Put("{", 1), levels.push_back({false, 0}); }
    void StartArray() { Prefix(), Put("[", 1), levels.push_back({true, 0}); }
    void EndObject() { End('}'); }
    void EndArray() { End(']'); }

    /// An array of numbers, as StartArray, each element and EndArray write it, in one go:
    /// the arrays of a record's vectors are most of its text.
    template <class F> void Numbers(const F* values, size_t n) {
        StartArray();
        if (n == 0) {
            EndArray();
            return;
        }
        const size_t indent = Pretty ? levels.size() * 4 : 0;
        for (size_t i = 0; i < n; ++i) {
            Reserve(indent + 2 + 32);
            if (i > 0)
                *at++ = ',';
            if constexpr (Pretty) {
                *at++ = '\n';
                std::memset(at, ' ', indent);
                at += indent;
            }
            if (std::isfinite(values[i])) {
                at = std::to_chars(at, at + 32, values[i]).ptr;
            } else {
                std::memcpy(at, "null", 4);
                at += 4;
            }
        }
        levels.back().count = unsigned(n);
        EndArray();
    }

    /// The text written, handed over.
    QByteArray Take() {
        text.truncate(qsizetype(at - text.data()));
        return std::move(text);
    }

private:
    struct Level {
        bool inArray;
        unsigned count;
    };

    void Reserve(size_t n) {
        const size_t used = size_t(at - text.data());
        if (size_t(text.size()) - used >= n)
            return;
        text.resize(qsizetype(std::max(used + n, size_t(text.size()) * 2 + 256)));
        at = text.data() + used;
    }
    void Put(const char* bytes, size_t n) {
        Reserve(n);
        std::memcpy(at, bytes, n);
        at += n;
    }
    void Indent() {
        const size_t n = levels.size() * 4;
        Reserve(n + 1);
        *at++ = '\n';
        std::memset(at, ' ', n);
        at += n;
    }
    // What comes before a value: the separator after the one before, and in pretty text a
    // new line for each element and each member's name.
    void Prefix() {
        if (levels.empty())
            return;
        Level& level = levels.back();
        if constexpr (Pretty) {
            if (level.inArray) {
                if (level.count > 0)
                    Put(",", 1);
                Indent();
            } else if (level.count % 2 == 1) {
                Put(": ", 2);
            } else {
                if (level.count > 0)
                    Put(",", 1);
                Indent();
            }
        } else if (level.count > 0) {
            Put(level.inArray || level.count % 2 == 0 ? "," : ":", 1);
        }
        ++level.count;
    }
    void End(char bracket) {
        const bool empty = levels.back().count == 0;
        levels.pop_back();
        if (Pretty && !empty)
            Indent();
        Put(&bracket, 1);
    }
    template <class I> void Integer(I i) {
        Prefix();
        Reserve(24);
        at = std::to_chars(at, at + 24, i).ptr;
    }

    QByteArray text;
    char* at = nullptr;
    std::vector<Level> levels;
};

// Arrays of numbers in one go where the writer is the byte array's.
template <bool P, class F>
requires std::is_floating_point_v<F>
void Write(TextWriter<P>& w, const std::vector<F>& v) {
    w.Numbers(v.data(), v.size());
}
template <bool P, class F>
requires std::is_floating_point_v<F>
void Write(TextWriter<P>& w, const QList<F>& v) {
    w.Numbers(v.constData(), size_t(v.size()));
}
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
    if (pretty) {
        detail::TextWriter<true> w;
        Write(w, value);
        return w.Take();
    }
    detail::TextWriter<false> w;
    Write(w, value);
    return w.Take();
}

// Readers: each returns false when `v` (or a member or element below it) is of another kind,
// and keeps the defaults there while taking every member that reads. A null reads as the
// default for numbers (the writers' form of NaN) and for a record's members.
namespace detail {
/// Where the first wrong-kind member of the current read lies ("tagList", "messages[3].isUser").
struct Trail {
    int depth = 0, at = -1;
    QString path;
    void Mark(const QString& step) {
        if (at < 0)
            path = step, at = depth;
        else if (at == depth + 1)
            path = step + (path.startsWith(QLatin1Char('[')) ? QString() : QStringLiteral(".")) + path,
            at = depth;
    }
};
inline thread_local Trail trail;
inline bool Integral(const Value& v, double lo, double hi) {
    if (!v.IsNumber())
        return false;
    const double d = v.GetDouble();
    return std::trunc(d) == d && d >= lo && d <= hi;
}
} // namespace detail

inline bool Read(const Value& v, bool& out) {
    if (!v.IsBool())
        return false;
    out = v.GetBool();
    return true;
}
inline bool Read(const Value& v, int& out) {
    if (v.IsInt())
        out = v.GetInt();
    else if (!v.IsInt64() && !v.IsUint64() && detail::Integral(v, -2147483648.0, 2147483647.0))
        out = int(v.GetDouble());
    else
        return false;
    return true;
}
inline bool Read(const Value& v, unsigned& out) {
    if (v.IsUint())
        out = v.GetUint();
    else if (!v.IsInt64() && !v.IsUint64() && detail::Integral(v, 0.0, 4294967295.0))
        out = unsigned(v.GetDouble());
    else
        return false;
    return true;
}
inline bool Read(const Value& v, qint64& out) {
    if (v.IsInt64())
        out = v.GetInt64();
    else if (!v.IsUint64() && detail::Integral(v, -9223372036854775808.0, 9223372036854774784.0))
        out = qint64(v.GetDouble());
    else
        return false;
    return true;
}
inline bool Read(const Value& v, quint64& out) {
    if (v.IsUint64())
        out = v.GetUint64();
    else if (!v.IsInt64() && detail::Integral(v, 0.0, 18446744073709549568.0))
        out = quint64(v.GetDouble());
    else
        return false;
    return true;
}
inline bool Read(const Value& v, float& out) {
    if (v.IsNumber())
        out = v.GetFloat();
    return v.IsNumber() || v.IsNull();
}
inline bool Read(const Value& v, double& out) {
    if (v.IsNumber())
        out = v.GetDouble();
    return v.IsNumber() || v.IsNull();
}
inline bool Read(const Value& v, QString& out) {
    if (!v.IsString())
        return false;
    out = QString::fromUtf8(v.GetString(), qsizetype(v.GetStringLength()));
    return true;
}
/// An enum reads only as one of its values when it is described (BOOST_DESCRIBE_ENUM).
template <Enum E> bool Read(const Value& v, E& out) {
    if (!v.IsInt())
        return false;
    const int x = v.GetInt();
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        bool known = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto e) { known = known || int(e.value) == x; });
        if (!known)
            return false;
    }
    out = E(x);
    return true;
}
template <Described T> bool Read(const Value& v, T& out);
template <class T> bool Read(const Value& v, std::optional<T>& out);
template <class T> bool Read(const Value& v, QList<T>& out);
template <class T> bool Read(const Value& v, std::vector<T>& out);
template <class T> bool Read(const Value& v, OrderedMap<QString, T>& out);

template <class T> bool Read(const Value& v, std::optional<T>& out) {
    T x{};
    const bool ok = Read(v, x);
    out = std::move(x);
    return ok;
}
namespace detail {
template <class T, class Add> bool ReadElements(const Value& v, Add add) {
    if (!v.IsArray())
        return false;
    bool ok = true;
    ++trail.depth;
    int i = 0;
    for (const auto& e : v.GetArray()) {
        T x{};
        if (!Read(e, x)) {
            ok = false;
            trail.Mark(QStringLiteral("[%1]").arg(i));
        }
        add(std::move(x));
        ++i;
    }
    --trail.depth;
    return ok;
}
} // namespace detail
template <class T> bool Read(const Value& v, QList<T>& out) {
    if (!v.IsArray())
        return false;
    out.clear();
    out.reserve(qsizetype(v.Size()));
    return detail::ReadElements<T>(v, [&](T&& x) { out.append(std::move(x)); });
}
template <class T> bool Read(const Value& v, std::vector<T>& out) {
    if (!v.IsArray())
        return false;
    out.clear();
    out.reserve(v.Size());
    return detail::ReadElements<T>(v, [&](T&& x) { out.push_back(std::move(x)); });
}
template <class T> bool Read(const Value& v, OrderedMap<QString, T>& out) {
    if (!v.IsObject())
        return false;
    out.clear();
    bool ok = true;
    ++detail::trail.depth;
    for (const auto& m : v.GetObject()) {
        const QString name = QString::fromUtf8(m.name.GetString(), qsizetype(m.name.GetStringLength()));
        T x{};
        if (!Read(m.value, x)) {
            ok = false;
            detail::trail.Mark(name);
        }
        out.insert(name, std::move(x));
    }
    --detail::trail.depth;
    return ok;
}
template <Described T> bool Read(const Value& v, T& out) {
    if (!v.IsObject())
        return false;
    bool ok = true;
    ++detail::trail.depth;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto m) {
        auto found = v.FindMember(m.name);
        if (found != v.MemberEnd() && !found->value.IsNull() && !Read(found->value, out.*m.pointer)) {
            ok = false;
            detail::trail.Mark(QString::fromLatin1(m.name));
        }
    });
    --detail::trail.depth;
    return ok;
}

/// How a record read: whole, parsed with members of the wrong kind (damaged: the members
/// that read are kept), or not JSON at all.
enum class Outcome { Whole, WrongKind, NotJson };

/// Reads a value, noting in `error` where its first wrong-kind member lies.
template <class T> Outcome ReadValue(const Value& v, T& out, QString* error = nullptr) {
    detail::trail = {};
    if (Read(v, out))
        return Outcome::Whole;
    if (error)
        *error = detail::trail.path.isEmpty()
                     ? QStringLiteral("the record is of the wrong kind")
                     : QStringLiteral("a member of the wrong kind: ") + detail::trail.path;
    return Outcome::WrongKind;
}

/// Parses JSON text (comments, trailing commas, NaN and Infinity allowed); nothing on
/// failure, with the reason in `error`.
std::optional<Document> Parse(const QByteArray& text, QString* error = nullptr);

/// Reads a record from JSON text: `NotJson` (and `out` untouched) when the text is not JSON or
/// its top level is not an object; `WrongKind` when a member is of another kind, with `out`
/// holding every member that did read.
template <class T> Outcome ReadRecord(const QByteArray& text, T& out, QString* error = nullptr) {
    auto doc = Parse(text, error);
    if (!doc)
        return Outcome::NotJson;
    if constexpr (Described<T>) {
        if (!doc->IsObject()) {
            if (error)
                *error = QStringLiteral("not a JSON object");
            return Outcome::NotJson;
        }
    }
    T x = out;
    const Outcome outcome = ReadValue(*doc, x, error);
    out = std::move(x);
    return outcome;
}

/// `ReadRecord` for text from outside (service replies): true only for a whole record.
template <class T> bool FromJson(const QByteArray& text, T& out, QString* error = nullptr) {
    return ReadRecord(text, out, error) == Outcome::Whole;
}

/// A general value as JSON text.
QByteArray Stringify(const Value& value, bool pretty = false);
/// The text of a string member, or `fallback`.
QString StringAt(const Value& object, const char* name, const QString& fallback = {});

} // namespace Platform::Json
