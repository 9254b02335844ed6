#include "platform/Json.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <rapidjson/error/en.h>
#include <string>
#include <string_view>

namespace Platform::Json {

namespace {

// A reader of JSON text that hands every value to a RapidJSON document, as RapidJSON's own
// reader would with comments, trailing commas, NaN and Infinity allowed, the same errors at
// the same offsets, and numbers read exactly: RapidJSON's conversion is off by an ulp at times
// (1e-30 came back as 9.999999999999999e-31) and its full-precision mode reads past its data
// on some inputs, while std::from_chars rounds exactly, so what the writers print reads back
// to the same value. Reading the digits once, here, instead of after RapidJSON has already
// worked them out, is what makes it fast.
//
// It ends the parse past MAX_DEPTH levels of nesting: the writers and readers that walk a
// document recurse, and a hostile text must not exhaust their stack (nor this reader's).
// Like RapidJSON's reader over a memory stream, a NUL byte reads as the end of the text.
constexpr int MAX_DEPTH = 512;

class Reader {
public:
    Reader(const char* text, size_t size, Document& doc)
        : begin(text)
        , at(text)
        , end(text + size)
        , doc(doc) {
        // A byte-order mark is skipped; as RapidJSON's reader did, so is each of its
        // three bytes that stands in its place.
        for (const char mark : {'\xEF', '\xBB', '\xBF'})
            if (at < end && *at == mark)
                ++at;
    }

    /// False with `code` and `offset` set when the text is not one JSON value.
    bool Parse() {
        SkipSpace();
        if (failed())
            return false;
        if (!Value(rapidjson::kParseErrorDocumentEmpty))
            return false;
        SkipSpace();
        if (failed())
            return false;
        if (Peek() != '\0')
            return Fail(rapidjson::kParseErrorDocumentRootNotSingular);
        return true;
    }

    rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
    size_t offset = 0;

private:
    char Peek() const { return at < end ? *at : '\0'; }
    bool failed() const { return code != rapidjson::kParseErrorNone; }
    bool Fail(rapidjson::ParseErrorCode c) { return Fail(c, size_t(at - begin)); }
    bool Fail(rapidjson::ParseErrorCode c, size_t where) {
        code = c;
        offset = where;
        return false;
    }
    bool Consume(char c) {
        if (Peek() != c)
            return false;
        ++at;
        return true;
    }

    // Whitespace and comments; an unended or malformed comment is an error.
    void SkipSpace() {
        for (;;) {
            const char* p = at;
            for (;;) {
                // Pretty text indents with runs of spaces: eight at a time.
                uint64_t eight;
                while (end - p >= 8 && (std::memcpy(&eight, p, 8), eight == 0x2020202020202020ull))
                    p += 8;
                if (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
                    ++p;
                else
                    break;
            }
            at = p;
            if (Peek() != '/')
                return;
            ++at;
            if (Consume('*')) {
                for (;;) {
                    if (Peek() == '\0') {
                        Fail(rapidjson::kParseErrorUnspecificSyntaxError);
                        return;
                    }
                    if (*at++ == '*' && Consume('/'))
                        break;
                }
            } else if (Consume('/')) {
                while (Peek() != '\0' && *at != '\n')
                    ++at;
            } else {
                Fail(rapidjson::kParseErrorUnspecificSyntaxError);
                return;
            }
        }
    }

    // A value where one must stand; `missing` is the error when none begins here (the end, or
    // one of the marks that only follow values).
    bool Value(rapidjson::ParseErrorCode missing = rapidjson::kParseErrorValueInvalid) {
        switch (Peek()) {
        case '\0':
        case ']':
        case '}':
        case ':':
        case ',':
            return Fail(missing);
        case 'n':
            return Literal("null", rapidjson::kParseErrorValueInvalid) && Handled(doc.Null());
        case 't':
            return Literal("true", rapidjson::kParseErrorValueInvalid) && Handled(doc.Bool(true));
        case 'f':
            return Literal("false", rapidjson::kParseErrorValueInvalid) && Handled(doc.Bool(false));
        case '"':
            return String(false);
        case '{':
            return Object();
        case '[':
            return Array();
        default:
            return Number();
        }
    }

    // A word of the grammar; an error is reported where it stops matching.
    bool Literal(const char* word, rapidjson::ParseErrorCode error) {
        for (const char* w = word; *w; ++w)
            if (!Consume(*w))
                return Fail(error);
        return true;
    }

    // The document refused the value: the handler's stop, as RapidJSON reports it.
    bool Handled(bool accepted) { return accepted || Fail(rapidjson::kParseErrorTermination); }

    // Past an opening mark: one level deeper (refused past MAX_DEPTH), the document told, the
    // space after the mark skipped.
    template <bool IsObject> bool Open() {
        if (depth == MAX_DEPTH)
            return Fail(rapidjson::kParseErrorTermination);
        ++at;
        ++depth;
        if (!(IsObject ? doc.StartObject() : doc.StartArray()))
            return Fail(rapidjson::kParseErrorTermination);
        SkipSpace();
        return !failed();
    }

    bool Object() {
        if (!Open<true>())
            return false;
        rapidjson::SizeType members = 0;
        for (Next next = Consume('}') ? Next::Closed : Next::Element; next != Next::Closed; ++members)
            if (!Member() || (next = AfterElement(
                                  '}', rapidjson::kParseErrorObjectMissCommaOrCurlyBracket)) == Next::Failed)
                return false;
        --depth;
        return Handled(doc.EndObject(members));
    }

    // A member's name, its colon and its value.
    bool Member() {
        if (Peek() != '"')
            return Fail(rapidjson::kParseErrorObjectMissName);
        if (!String(true))
            return false;
        SkipSpace();
        if (failed())
            return false;
        if (!Consume(':'))
            return Fail(rapidjson::kParseErrorObjectMissColon);
        SkipSpace();
        return !failed() && Value();
    }

    enum class Next { Element, Closed, Failed };
    // After a member or an element: a comma (then perhaps the closing mark, as a trailing
    // comma), or the closing mark; anything else is `missing`.
    Next AfterElement(char close, rapidjson::ParseErrorCode missing) {
        SkipSpace();
        if (failed())
            return Next::Failed;
        if (Consume(',')) {
            SkipSpace();
            if (failed())
                return Next::Failed;
            return Consume(close) ? Next::Closed : Next::Element;
        }
        if (Consume(close))
            return Next::Closed;
        Fail(missing);
        return Next::Failed;
    }

    bool Array() {
        if (!Open<false>())
            return false;
        rapidjson::SizeType elements = 0;
        for (Next next = Consume(']') ? Next::Closed : Next::Element; next != Next::Closed; ++elements)
            if (!Value() || (next = AfterElement(']', rapidjson::kParseErrorArrayMissCommaOrSquareBracket)) ==
                                Next::Failed)
                return false;
        --depth;
        return Handled(doc.EndArray(elements));
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    // Four hex digits after "\u"; an error is reported at the escape's backslash.
    bool Hex4(unsigned& out, size_t escape) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(Peek());
            if (h < 0)
                return Fail(rapidjson::kParseErrorStringUnicodeEscapeInvalidHex, escape);
            out = out << 4 | unsigned(h);
            ++at;
        }
        return true;
    }
    void Encode(unsigned cp) {
        if (cp <= 0x7F) {
            scratch += char(cp);
        } else if (cp <= 0x7FF) {
            scratch += char(0xC0 | (cp >> 6));
            scratch += char(0x80 | (cp & 0x3F));
        } else if (cp <= 0xFFFF) {
            scratch += char(0xE0 | (cp >> 12));
            scratch += char(0x80 | ((cp >> 6) & 0x3F));
            scratch += char(0x80 | (cp & 0x3F));
        } else {
            scratch += char(0xF0 | (cp >> 18));
            scratch += char(0x80 | ((cp >> 12) & 0x3F));
            scratch += char(0x80 | ((cp >> 6) & 0x3F));
            scratch += char(0x80 | (cp & 0x3F));
        }
    }

    // A string (a member's name when `key`); its bytes are taken as they stand, escapes
    // decoded. Without escapes the document copies it straight from the text.
    bool String(bool key) {
        ++at; // '"'
        const char* from = at;
        while (at < end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20)
            ++at;
        if (Peek() == '"') {
            const auto n = rapidjson::SizeType(at - from);
            ++at;
            return Handled(key ? doc.Key(from, n, true) : doc.String(from, n, true));
        }
        scratch.assign(from, size_t(at - from));
        for (;;) {
            const char c = Peek();
            if (c == '"') {
                ++at;
                break;
            }
            if (c == '\\') {
                const size_t escape = size_t(at - begin);
                ++at;
                switch (Peek()) {
                case '"':
                    scratch += '"';
                    break;
                case '\\':
                    scratch += '\\';
                    break;
                case '/':
                    scratch += '/';
                    break;
                case 'b':
                    scratch += '\b';
                    break;
                case 'f':
                    scratch += '\f';
                    break;
                case 'n':
                    scratch += '\n';
                    break;
                case 'r':
                    scratch += '\r';
                    break;
                case 't':
                    scratch += '\t';
                    break;
                case 'u': {
                    ++at;
                    unsigned cp = 0;
                    if (!Hex4(cp, escape))
                        return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) { // a high surrogate needs its low half
                        if (!Consume('\\') || !Consume('u'))
                            return Fail(rapidjson::kParseErrorStringUnicodeSurrogateInvalid, escape);
                        unsigned low = 0;
                        if (!Hex4(low, escape))
                            return false;
                        if (low < 0xDC00 || low > 0xDFFF)
                            return Fail(rapidjson::kParseErrorStringUnicodeSurrogateInvalid, escape);
                        cp = (((cp - 0xD800) << 10) | (low - 0xDC00)) + 0x10000;
                    }
                    Encode(cp);
                    continue;
                }
                default:
                    return Fail(rapidjson::kParseErrorStringEscapeInvalid, escape);
                }
                ++at;
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail(c == '\0' ? rapidjson::kParseErrorStringMissQuotationMark
                                      : rapidjson::kParseErrorStringEscapeInvalid);
            const char* run = at;
            while (at < end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20)
                ++at;
            scratch.append(run, size_t(at - run));
        }
        const auto n = rapidjson::SizeType(scratch.size());
        return Handled(key ? doc.Key(scratch.data(), n, true) : doc.String(scratch.data(), n, true));
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    // Past the run of digits at `p`.
    const char* Digits(const char* p) const {
        while (p < end && Digit(*p))
            ++p;
        return p;
    }

    bool Number() {
        const char* from = at;
        const bool minus = Consume('-');
        // NaN and Infinity (or Inf) take a fraction and an exponent as any number does, and
        // still read as themselves.
        std::optional<double> special;
        if (Peek() == 'N' || Peek() == 'I') {
            // Checked letter by letter as RapidJSON's reader checks them: an "N" that does not
            // go on as NaN may still begin Inf.
            if (Consume('N') && Consume('a') && Consume('N'))
                special = std::numeric_limits<double>::quiet_NaN();
            else if (Consume('I') && Consume('n') && Consume('f'))
                special = minus ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
            else
                return Fail(rapidjson::kParseErrorValueInvalid);
            if (std::isinf(*special) && Peek() == 'i' &&
                !(Consume('i') && Consume('n') && Consume('i') && Consume('t') && Consume('y')))
                return Fail(rapidjson::kParseErrorValueInvalid);
        } else if (Consume('0')) {
        } else if (Digit(Peek())) {
            at = Digits(at);
        } else {
            return Fail(rapidjson::kParseErrorValueInvalid);
        }
        const char* point = at;
        if (Consume('.')) {
            if (!Digit(Peek()))
                return Fail(rapidjson::kParseErrorNumberMissFraction);
            at = Digits(at);
        }
        const char* exponent = at;
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            if (Peek() == '+' || Peek() == '-')
                ++at;
            if (!Digit(Peek()))
                return Fail(rapidjson::kParseErrorNumberMissExponent);
            at = Digits(at);
        }
        // Only long integer parts and positive exponents of two digits or more can be too big.
        if ((point - from >= 19 || (at - exponent > 2 && exponent[1] != '-')) && TooBig(from, at))
            return Fail(rapidjson::kParseErrorNumberTooBig, size_t(from - begin));
        const bool integral = at == point;
        if (special)
            return Handled(doc.Double(*special));
        if (integral) {
            if (minus) {
                int64_t i = 0;
                if (std::from_chars(from, at, i).ec == std::errc())
                    return Handled(i >= std::numeric_limits<int>::min() ? doc.Int(int(i)) : doc.Int64(i));
            } else {
                uint64_t u = 0;
                if (std::from_chars(from, at, u).ec == std::errc())
                    return Handled(u <= std::numeric_limits<unsigned>::max() ? doc.Uint(unsigned(u))
                                                                             : doc.Uint64(u));
            }
        }
        double d = 0;
        if (Exact(minus ? from + 1 : from, point, exponent, at, d))
            return Handled(doc.Double(minus ? -d : d));
        if (std::from_chars(from, at, d).ec == std::errc::result_out_of_range) // d is left alone then
            d = TooLarge(std::string_view(from, size_t(at - from))) ? (minus ? -HUGE_VAL : HUGE_VAL)
                                                                    : (minus ? -0.0 : 0.0);
        return Handled(doc.Double(d));
    }

    // The value of digits [from, point), a fraction [point + 1, exponent) and an exponent
    // [exponent + 1, end) where it takes one exact operation: at most 15 significant digits
    // and a power of ten within 10^22 are both doubles exactly, so one product or quotient is
    // rounded once, correctly. Most numbers that the writers print are of this kind.
    static bool Exact(const char* from, const char* point, const char* exponent, const char* end,
                      double& out) {
        static constexpr double TENS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        uint64_t m = 0;
        int significant = 0, scale = 0;
        for (const char* c = from; c < exponent; ++c) {
            if (c == point)
                continue;
            if (c > point)
                ++scale;
            if (m == 0 && *c == '0')
                continue;
            if (++significant > 15)
                return false;
            m = m * 10 + uint64_t(*c - '0');
        }
        int e = 0;
        if (exponent < end) {
            const char* c = exponent + 1;
            const bool negative = *c == '-';
            c += (*c == '-' || *c == '+');
            if (end - c > 3)
                return false;
            for (; c < end; ++c)
                e = e * 10 + (*c - '0');
            if (negative)
                e = -e;
        }
        e -= scale;
        if (e < -22 || e > 22)
            return false;
        out = e >= 0 ? double(m) * TENS[e] : double(m) / TENS[-e];
        return true;
    }

    // Whether the number is one that the JSON grammar allows and RapidJSON's reader refuses
    // as too big for a double: where the digits before the point pass the double's range
    // while they are read, or a positive exponent passes 308 less the fraction's digits that
    // count (at most 17 significant ones). Refusing exactly those keeps every stored file
    // reading as it did.
    static bool TooBig(const char* from, const char* end) {
        const char* c = from;
        const bool minus = *c == '-';
        c += minus;
        const char* digits = c;
        while (c < end && Digit(*c))
            ++c;
        const bool word = c == digits; // NaN or Infinity, read as no digits at all
        while (c < end && *c != '.' && *c != 'e' && *c != 'E')
            ++c;
        const char* point = c;
        const char* e = c;
        while (e < end && *e != 'e' && *e != 'E')
            ++e;
        const bool positiveExponent = e + 2 < end && e[1] != '-';
        if (point - digits < 19 && !positiveExponent)
            return false;
        // The digits before the point, as RapidJSON's reader takes them.
        uint64_t i64 = word ? 0 : uint64_t(*digits - '0');
        int significant = 0;
        bool inDouble = false;
        double d = 0;
        const char* p = digits + 1;
        if (!word && *digits != '0') {
            const uint64_t limit = minus ? 0x0CCCCCCCCCCCCCCCull : 0x1999999999999999ull;
            const char last = minus ? '8' : '5';
            for (; p < point; ++p) {
                if (i64 >= limit && (i64 != limit || *p > last)) {
                    d = double(i64);
                    inDouble = true;
                    break;
                }
                i64 = i64 * 10 + uint64_t(*p - '0');
                ++significant;
            }
            for (; inDouble && p < point; ++p) {
                if (d >= 1.7976931348623157e307)
                    return true;
                d = d * 10 + (*p - '0');
            }
        }
        if (!positiveExponent)
            return false;
        // The fraction's digits that count move the exponent's limit.
        int fraction = 0;
        if (*point == '.') {
            p = point + 1;
            if (!inDouble) {
                for (; p < e && i64 <= 0x1FFFFFFFFFFFFFull; ++p) {
                    i64 = i64 * 10 + uint64_t(*p - '0');
                    --fraction;
                    if (i64 != 0)
                        ++significant;
                }
                d = double(i64);
            }
            for (; p < e; ++p)
                if (significant < 17) {
                    d = d * 10.0 + (*p - '0');
                    --fraction;
                    if (d > 0.0)
                        ++significant;
                }
        }
        const char* x = e + 1 + (e[1] == '+');
        int exponent = *x++ - '0';
        for (; x < end; ++x) {
            exponent = exponent * 10 + (*x - '0');
            if (exponent > 308 - fraction)
                return true;
        }
        return false;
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

    const char* begin;
    const char* at;
    const char* end;
    Document& doc;
    int depth = 0;
    std::string scratch;
};

} // namespace

std::optional<Document> Parse(const QByteArray& text, QString* error) {
    Document doc;
    rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
    size_t offset = 0;
    auto generate = [&](Document& target) {
        Reader reader(text.constData(), size_t(text.size()), target);
        const bool parsed = reader.Parse();
        code = reader.code;
        offset = reader.offset;
        return parsed;
    };
    doc.Populate(generate);
    if (code != rapidjson::kParseErrorNone) {
        if (error && code == rapidjson::kParseErrorTermination)
            *error = QStringLiteral("nesting deeper than %1 levels at offset %2").arg(MAX_DEPTH).arg(offset);
        else if (error)
            *error = QStringLiteral("%1 at offset %2")
                         .arg(QString::fromUtf8(rapidjson::GetParseError_En(code)))
                         .arg(offset);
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
