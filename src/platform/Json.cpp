#include "platform/Json.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <string_view>

namespace Platform::Json {

namespace {

// Hands every parse event to the document, but reads numbers itself: RapidJSON's own
// conversion is off by an ulp at times (1e-30 came back as 9.999999999999999e-31), and its
// full-precision mode reads past its data on some inputs. std::from_chars rounds exactly, so
// what the writers print reads back to the same value.
//
// It also ends the parse past MAX_DEPTH levels of nesting: the writers and readers that walk
// a document recurse, and a hostile text must not exhaust their stack.
constexpr int MAX_DEPTH = 512;

struct ExactNumbers {
    Document& doc;
    int depth = 0;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned i) { return doc.Uint(i); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t i) { return doc.Uint64(i); }
    bool Double(double d) { return doc.Double(d); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool StartObject() { return ++depth <= MAX_DEPTH && doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) { return --depth, doc.EndObject(n); }
    bool StartArray() { return ++depth <= MAX_DEPTH && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return --depth, doc.EndArray(n); }

    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        const std::string_view text(s, n);
        const bool minus = text.starts_with('-');
        if (text.find_first_of("NI") != std::string_view::npos) // NaN, Infinity
            return doc.Double(text.find('N') != std::string_view::npos
                                  ? std::numeric_limits<double>::quiet_NaN()
                              : minus ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity());
        if (text.find_first_of(".eE") == std::string_view::npos) {
            if (minus) {
                int64_t i = 0;
                if (std::from_chars(s, s + n, i).ec == std::errc())
                    return i >= std::numeric_limits<int>::min() ? doc.Int(int(i)) : doc.Int64(i);
            } else {
                uint64_t u = 0;
                if (std::from_chars(s, s + n, u).ec == std::errc())
                    return u <= std::numeric_limits<unsigned>::max() ? doc.Uint(unsigned(u)) : doc.Uint64(u);
            }
        }
        double d = 0;
        const auto result = std::from_chars(s, s + n, d);
        if (result.ec == std::errc::result_out_of_range) // from_chars leaves d alone then
            d = TooLarge(text) ? (minus ? -HUGE_VAL : HUGE_VAL) : (minus ? -0.0 : 0.0);
        return doc.Double(d);
    }

    // Whether a number outside a double's range is too large (else too small): the decimal
    // magnitude of its first significant digit, with the exponent.
    static bool TooLarge(std::string_view text) {
        const size_t e = text.find_first_of("eE");
        const std::string_view mantissa = text.substr(0, e);
        long long exponent = 0;
        if (e != std::string_view::npos) {
            const char* from = text.data() + e + 1;
            const bool negative = *from == '-';
            from += (*from == '-' || *from == '+');
            if (std::from_chars(from, text.data() + text.size(), exponent).ec != std::errc())
                exponent = 1'000'000'000; // beyond any mantissa's reach
            if (negative)
                exponent = -exponent;
        }
        const size_t point = std::min(mantissa.find('.'), mantissa.size());
        const size_t first = std::min(mantissa.find_first_of("123456789"), mantissa.size());
        const long long magnitude =
            first < point ? (long long)(point - first) : -(long long)(first - point - 1);
        return magnitude + exponent > 0;
    }
};

} // namespace

std::optional<Document> Parse(const QByteArray& text, QString* error) {
    // Iterative, so that deep nesting can't exhaust the stack.
    constexpr unsigned flags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                               rapidjson::kParseNanAndInfFlag | rapidjson::kParseNumbersAsStringsFlag |
                               rapidjson::kParseIterativeFlag;
    Document doc;
    rapidjson::ParseResult result;
    auto generate = [&](Document& target) {
        rapidjson::MemoryStream stream(text.constData(), size_t(text.size()));
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(stream);
        ExactNumbers handler{target};
        rapidjson::Reader reader;
        result = reader.Parse<flags>(input, handler);
        return !result.IsError();
    };
    doc.Populate(generate);
    if (result.IsError()) {
        if (error && result.Code() == rapidjson::kParseErrorTermination)
            *error = QStringLiteral("nesting deeper than %1 levels at offset %2")
                         .arg(MAX_DEPTH)
                         .arg(result.Offset());
        else if (error)
            *error = QStringLiteral("%1 at offset %2")
                         .arg(QString::fromUtf8(rapidjson::GetParseError_En(result.Code())))
                         .arg(result.Offset());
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
