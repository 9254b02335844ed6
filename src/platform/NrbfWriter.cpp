/*
 * Builds values and serialises a tree of them into one NRBF stream. Writer::Run writes the header
 * and the root, then empties a queue: Referenced writes a nested object as a reference with a
 * fresh id and queues it, and WriteClass or WriteArray later lays it out under that id. Libraries,
 * objects and texts draw their ids from one counter, so the order of the writes decides the
 * numbers and thus the bytes. PrimitiveSize also serves the readers, as their test for a supported
 * type.
 */
#include "platform/Nrbf.h"
#include <QtEndian>
#include <cstring>
#include <deque>

namespace Platform::Nrbf {

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
        return 8;
    }
    // Reached for a value outside the enumerators too, as when a reader casts a raw byte such as
    // 3; callers take 0 as unsupported.
    return 0;
}

Value Value::Text(const QString& text) {
    Value v;
    v.kind = Kind::String;
    v.text = text;
    return v;
}
Value Value::Int32(qint32 x) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = PrimitiveType::Int32;
    // The cast to unsigned keeps the upper half clear: -1 becomes 0x00000000FFFFFFFF rather than
    // 64 set bits, the same as when four bytes are read back.
    v.bits = quint32(x);
    return v;
}
Value Value::UInt32(quint32 x) {
    Value v = Int32(qint32(x));
    v.type = PrimitiveType::UInt32;
    return v;
}
Value Value::Int64(qint64 x) {
    Value v = Int32(0);
    v.type = PrimitiveType::Int64;
    v.bits = quint64(x);
    return v;
}
Value Value::Single(float x) {
    quint32 raw;
    // Copies the bit pattern instead of converting the number: 1.0f gives 0x3F800000.
    std::memcpy(&raw, &x, 4);
    Value v = UInt32(raw);
    v.type = PrimitiveType::Single;
    return v;
}
Value Value::Of(std::shared_ptr<ClassValue> object) {
    Value v;
    v.kind = Kind::Class;
    v.object = std::move(object);
    return v;
}
Value Value::Of(std::shared_ptr<ArrayValue> array) {
    Value v;
    v.kind = Kind::Array;
    v.array = std::move(array);
    return v;
}
float Value::AsSingle() const {
    const quint32 raw = quint32(bits);
    float x;
    std::memcpy(&x, &raw, 4);
    return x;
}

QString SaveLibrary() {
    return QStringLiteral("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

const Value* ClassValue::Member(const QString& name) const {
    if (!info)
        return nullptr;
    // Bounded by both vectors, so a member that has a name but no value yet is not found. The
    // pointer is valid until `members` changes.
    for (size_t i = 0; i < info->members.size() && i < members.size(); ++i)
        if (info->members[i].name == name)
            return &members[i];
    return nullptr;
}

namespace {

/// Lays the records out in the order the format's serializer meets objects: the root and its
/// inline texts first, then each referenced object in the order its reference was written.
class Writer {
public:
    explicit Writer(RepeatedText rule)
        : repeated(rule) {}

    QByteArray Run(const ClassValue& root) {
        U8(0); // SerializationHeaderRecord
        // Root id 1, header id -1, version 1.0.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        nextId = 2;
        WriteClass(1, root);
        while (!queue.empty()) {
            // Copied, because pop_front destroys the entry. First in, first out gives the layout
            // order: if the root refers to A and B, and A to C, they follow as A, B, C.
            const Pending p = queue.front();
            queue.pop_front();
            if (p.object)
                WriteClass(p.id, *p.object);
            else
                WriteArray(p.id, *p.array);
        }
        U8(11); // MessageEnd
        return out;
    }

private:
    // Plain pointers without ownership; the shared pointers in the tree under `root` keep the
    // objects alive during Run.
    struct Pending {
        qint32 id;
        const ClassValue* object;
        const ArrayValue* array;
    };

    void U8(quint8 v) { out.append(char(v)); }
    void I32(qint32 v) { Raw(quint32(v), 4); }
    void Raw(quint64 bits, int n) {
        for (int i = 0; i < n; ++i)
            out.append(char((bits >> (8 * i)) & 0xff));
    }
    void Text(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        quint32 n = quint32(utf8.size());
        do {
            // Seven bits per byte, lowest first, with the top bit set while more follow: 300
            // becomes AC 02. The loop runs at least once, so an empty text still gets its length
            // byte 0.
            U8(quint8((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        out.append(utf8);
    }
    qint32 Library(const QString& name) {
        // 0 is not a library id here but the mark of a system class, which WriteClass tests.
        if (name.isEmpty())
            return 0;
        if (auto it = libraries.constFind(name); it != libraries.constEnd())
            return *it;
        const qint32 id = nextId++;
        libraries.insert(name, id);
        U8(12); // BinaryLibrary
        I32(id);
        Text(name);
        return id;
    }

    void WriteClass(qint32 id, const ClassValue& c) {
        const ClassInfo& info = *c.info;
        // Objects with the same library and class name share the metadata of the first one
        // written. Their member lists have to agree, since a later object writes its values
        // without any types.
        const QString key = info.library + QLatin1Char('|') + info.name;
        if (auto it = metadata.constFind(key); it != metadata.constEnd()) {
            U8(1); // ClassWithId
            I32(id);
            I32(*it);
        } else {
            metadata.insert(key, id);
            // This may write a library record of its own, so it has to come before the first byte
            // of the class record.
            const qint32 library = Library(info.library);
            U8(library ? 5 : 4); // ClassWithMembersAndTypes or its system form
            I32(id);
            Text(info.name);
            I32(qint32(info.members.size()));
            for (const MemberInfo& m : info.members)
                Text(m.name);
            for (const MemberInfo& m : info.members)
                U8(quint8(m.type));
            for (const MemberInfo& m : info.members) {
                if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
                    U8(quint8(m.primitive));
                else if (m.type == BinaryType::SystemClass)
                    Text(m.className);
                else if (m.type == BinaryType::Class) {
                    Text(m.className);
                    I32(library);
                }
            }
            if (library)
                I32(library);
        }
        for (size_t i = 0; i < info.members.size(); ++i) {
            const MemberInfo& m = info.members[i];
            // Values missing at the end count as null, which gives zero bytes for a primitive
            // member.
            const Value v = i < c.members.size() ? c.members[i] : Value::Null();
            if (m.type == BinaryType::Primitive)
                Raw(v.bits, PrimitiveSize(m.primitive));
            else
                Referenced(v);
        }
    }

    void WriteArray(qint32 id, const ArrayValue& a) {
        // As in WriteClass, a new library record must be complete before the array record begins.
        const qint32 library = Library(a.library);
        U8(7); // BinaryArray
        I32(id);
        U8(0); // single dimension
        I32(1);
        I32(qint32(a.elements.size()));
        U8(quint8(BinaryType::Class));
        Text(a.elementClass);
        I32(library);
        // Nulls are written one record each, never as a run.
        for (const Value& v : a.elements)
            Referenced(v);
    }

    void Referenced(const Value& v) {
        switch (v.kind) {
        case Value::Kind::String:
            if (repeated == RepeatedText::Reference) {
                if (auto it = texts.constFind(v.text); it != texts.constEnd()) {
                    U8(9); // MemberReference to the equal text written before
                    I32(*it);
                    return;
                }
                // Remembers the id that the text record below is about to take, so the entry must
                // be made before `nextId` advances.
                texts.insert(v.text, nextId);
            }
            U8(6); // BinaryObjectString
            I32(nextId++);
            Text(v.text);
            return;
        case Value::Kind::Class:
        case Value::Kind::Array:
            if (!v.object && !v.array)
                break;
            U8(9); // MemberReference
            // The queue entry and the reference must carry the same id, hence the increment only
            // afterwards. Nothing compares pointers, so an object held by two values is written
            // twice under two ids.
            queue.push_back({nextId, v.object.get(), v.array.get()});
            I32(nextId++);
            return;
        case Value::Kind::Reference:
            U8(9);
            I32(v.ref);
            return;
        default:
            break;
        }
        U8(10); // ObjectNull
    }

    QByteArray out;
    RepeatedText repeated;
    qint32 nextId = 1;
    QHash<QString, qint32> libraries, metadata, texts;
    std::deque<Pending> queue;
};

} // namespace

QByteArray Write(const ClassValue& root, RepeatedText repeated) {
    // A new Writer per call starts the ids and tables afresh, so equal input gives equal bytes.
    return Writer(repeated).Run(root);
}

} // namespace Platform::Nrbf
