// The strict reader of one flat record shape: nothing but what that record's writer makes.
#include "platform/Nrbf.h"
#include "platform/NrbfBytes.h"

namespace Platform::Nrbf {

namespace {

using detail::Failure;

// Checks the bytes against `shape` in one pass from front to back, and the first mismatch throws,
// so no partly matched record yields values. It keeps references to both the bytes and the shape,
// which must outlive it, and Run works once per instance because it uses up the position.
class FlatReader : private detail::ByteCursor {
public:
    FlatReader(const QByteArray& bytes, const ClassInfo& expected, qint32 cap)
        : ByteCursor(bytes, cap)
        , shape(expected) {}

    std::vector<Value> Run() {
        Expect(U8() == 0, "no header");
        Expect(I32() == 1, "the root is not object 1");
        // `&&` fixes the order of the three reads: header id -1, then version 1 and 0.
        Expect(I32() == -1 && I32() == 1 && I32() == 0, "unknown header");
        Expect(U8() == 12, "no library");
        library = I32();
        Expect(library == 2, "another library id");
        Expect(Text() == shape.library, "another library");
        Expect(U8() == 5, "not a class with members and types");
        Expect(I32() == 1, "the class is not object 1");
        Expect(Text() == shape.name, "another class");
        Expect(I32() == qint32(shape.members.size()), "another member count");
        // Names, member types and primitive types stand in the stream as three separate runs,
        // hence three loops over the same members.
        for (const MemberInfo& m : shape.members)
            Expect(Text() == m.name, "another member name");
        for (const MemberInfo& m : shape.members)
            Expect(U8() == quint8(m.type), "another member type");
        for (const MemberInfo& m : shape.members)
            if (m.type == BinaryType::Primitive)
                Expect(U8() == quint8(m.primitive), "another primitive type");
        Expect(I32() == library, "the class names another library");
        std::vector<Value> values;
        values.reserve(shape.members.size());
        // The values follow in member order without any tag for primitives, so the shape alone
        // decides how many bytes each one takes.
        for (const MemberInfo& m : shape.members)
            values.push_back(m.type == BinaryType::Primitive ? Primitive(m.primitive) : Member());
        Expect(U8() == 11, "no message end");
        Expect(pos == b.size(), "bytes after the end");
        return values;
    }

private:
    void Expect(bool condition, const char* why) {
        if (!condition)
            throw Failure{QString::fromLatin1(why)};
    }
    Value Primitive(PrimitiveType type) {
        const int size = PrimitiveSize(type);
        Expect(size > 0, "unsupported primitive");
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = type;
        v.bits = Raw(size);
        return v;
    }
    Value Member() {
        switch (U8()) {
        case 6: {
            const qint32 id = I32();
            // Ids 1 and 2 belong to the class and the library, so texts start at 3. Nulls and
            // references use up no id: text, null, text gives 3 and 4.
            Expect(id == nextId++, "object ids out of order"); // as the writer numbers them
            const QString text = Text();
            texts.insert(id, text);
            return Value::Text(text);
        }
        case 10:
            return Value::Null();
        case 9: {
            // Only texts already read are in the table, so a forward reference fails here, unlike
            // in Read.
            const auto it = texts.constFind(I32());
            Expect(it != texts.constEnd(), "a reference to no text read before");
            return Value::Text(*it);
        }
        default:
            throw Failure{QStringLiteral("unexpected record in a member")};
        }
    }

    const ClassInfo& shape;
    qint32 library = 0, nextId = 3;
    QHash<qint32, QString> texts;
};

} // namespace

std::optional<std::vector<Value>> ReadFlat(const QByteArray& bytes, const ClassInfo& shape,
                                           qint32 maxTextBytes, QString* error) {
    try {
        // On success `error` is left untouched.
        return FlatReader(bytes, shape, maxTextBytes).Run();
    } catch (const Failure& r) {
        if (error)
            *error = r.why;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("out of memory");
    }
    return std::nullopt;
}

} // namespace Platform::Nrbf
