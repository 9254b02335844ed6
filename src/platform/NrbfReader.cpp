/*
 * Turns a whole NRBF stream into a Document, or rejects it with a reason. Reader::Run takes the
 * records in stream order: the head of a class or of a non-primitive array opens a frame on
 * `stack`, and while frames are open, Step reads into the innermost one, so nested objects need no
 * recursion. References stay bare ids until Resolve checks them after the last record. A Failure
 * thrown at any point becomes an empty optional in Read. The Document lookups then follow ids
 * through its tables.
 */
#include "platform/Nrbf.h"
#include "platform/NrbfBytes.h"
#include <vector>

namespace Platform::Nrbf {

namespace {

// Caps well above any save of ours; a stream that needs more is not one.
constexpr qint32 kMaxMembers = 1024;
// Limits one array's length and also the sum over the stream's arrays: two arrays of 40000
// elements each pass Count, but their 80000 exceed 65536 and Elements refuses the second.
constexpr qint64 kMaxElements = 1 << 16;
// Counted in UTF-8 bytes, not characters: 1048576 bytes for one text.
constexpr qint32 kMaxText = 1 << 20;
constexpr size_t kMaxDepth = 64;

using detail::Failure;

// One instance reads one stream, since Run uses up the position and moves `doc` out. The byte
// array is held by reference and must outlive the reader.
class Reader : private detail::ByteCursor {
public:
    explicit Reader(const QByteArray& bytes)
        : ByteCursor(bytes, kMaxText) {}

    Document Run() {
        if (U8() != 0)
            throw Failure{QStringLiteral("no header")};
        doc.rootId = I32();
        I32(); // header id
        // Major version 1, then minor version 0; `||` keeps the two reads in this order.
        if (I32() != 1 || I32() != 0)
            throw Failure{QStringLiteral("unknown version")};
        for (;;) {
            // While an object is open, the next bytes are its values, so top-level records and the
            // message end are looked for only between complete objects. A stream that stops inside
            // an object thus cannot pass as complete.
            if (!stack.empty()) {
                Step();
                continue;
            }
            const quint8 record = U8();
            if (record == 11)
                break;
            if (record == 12) {
                const qint32 id = I32();
                // Library ids have a table of their own and are not compared with object ids.
                if (libraries.contains(id))
                    throw Failure{QStringLiteral("library defined twice")};
                libraries.insert(id, Text());
            } else if (record == 6) {
                const qint32 id = NewId();
                doc.strings.insert(id, Text());
            } else if (!Object(record)) {
                throw Failure{QStringLiteral("unexpected record %1").arg(record)};
            }
        }
        if (pos != b.size())
            throw Failure{QStringLiteral("bytes after the end")};
        Resolve();
        // `doc` is a member, so without std::move the return would copy it.
        return std::move(doc);
    }

private:
    // An object whose values are still being read, with either `object` or `array` set. The size
    // of that object's own vector is the progress mark, so no index is kept.
    struct Frame {
        std::shared_ptr<ClassValue> object;
        std::shared_ptr<ArrayValue> array;
        qint64 length = 0; // elements of an array
        BinaryType element = BinaryType::Object;
    };

    // Refuses a negative or too large count before a caller sizes a vector by it.
    qint32 Count(qint64 cap) {
        const qint32 n = I32();
        if (n < 0 || n > cap)
            throw Failure{QStringLiteral("count out of range")};
        return n;
    }
    // Classes, arrays and texts share one id space, in which 0 is refused. A caller has to store
    // its object under the id before the next call, or a duplicate would go unnoticed.
    qint32 NewId() {
        const qint32 id = I32();
        if (id == 0 || doc.classes.contains(id) || doc.arrays.contains(id) || doc.strings.contains(id))
            throw Failure{QStringLiteral("object id %1 defined twice").arg(id)};
        return id;
    }
    PrimitiveType Primitive() {
        const auto t = PrimitiveType(U8());
        if (PrimitiveSize(t) == 0)
            throw Failure{QStringLiteral("unsupported primitive")};
        return t;
    }
    Value ReadPrimitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = t;
        v.bits = Raw(PrimitiveSize(t));
        return v;
    }
    void Push(Frame f) {
        if (stack.size() >= kMaxDepth)
            throw Failure{QStringLiteral("nested too deep")};
        stack.push_back(std::move(f));
    }
    void Elements(qint64 n) {
        elements += n;
        if (elements > kMaxElements)
            throw Failure{QStringLiteral("too many elements")};
    }

    /// Reads the head of a class or array record and queues its values; false for other records.
    bool Object(quint8 record) {
        if (record == 5 || record == 4) {
            const qint32 id = NewId();
            auto info = std::make_shared<ClassInfo>();
            info->name = Text();
            const qint32 n = Count(kMaxMembers);
            info->members.resize(size_t(n));
            for (auto& m : info->members)
                m.name = Text();
            // The format stores all names, then all types, then the extra type details, so each
            // run needs its own loop. Types such as String and Object have no details and take no
            // bytes in the third.
            for (auto& m : info->members) {
                m.type = BinaryType(U8());
                if (quint8(m.type) > quint8(BinaryType::PrimitiveArray))
                    throw Failure{QStringLiteral("unknown member type")};
            }
            for (auto& m : info->members) {
                if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
                    m.primitive = Primitive();
                else if (m.type == BinaryType::SystemClass)
                    m.className = Text();
                else if (m.type == BinaryType::Class) {
                    m.className = Text();
                    // Moves past the library id and rejects one not yet defined; the member does
                    // not keep the name.
                    LibraryName(I32());
                }
            }
            if (record == 5)
                info->library = LibraryName(I32());
            metadata.insert(id, info);
            StartClass(id, info);
            return true;
        }
        if (record == 1) {
            const qint32 id = NewId();
            // Metadata is looked up at once, because the member types are needed to read the
            // values that follow. The class that defines it must therefore come earlier in the
            // stream, whereas a member reference may point forward.
            const auto meta = metadata.value(I32());
            if (!meta)
                throw Failure{QStringLiteral("class metadata not found")};
            StartClass(id, meta);
            return true;
        }
        if (record == 7 || record == 15 || record == 16 || record == 17) {
            const qint32 id = NewId();
            auto array = std::make_shared<ArrayValue>();
            BinaryType element = record == 17 ? BinaryType::String : BinaryType::Object;
            PrimitiveType primitive = PrimitiveType::Int32;
            if (record == 7) {
                if (U8() != 0 || I32() != 1)
                    throw Failure{QStringLiteral("only single-dimension arrays are read")};
            }
            const qint32 length = Count(kMaxElements);
            Elements(length);
            if (record == 15) {
                element = BinaryType::Primitive;
                primitive = Primitive();
            } else if (record == 7) {
                element = BinaryType(U8());
                if (element == BinaryType::Primitive)
                    primitive = Primitive();
                else if (element == BinaryType::SystemClass)
                    array->elementClass = Text();
                else if (element == BinaryType::Class) {
                    array->elementClass = Text();
                    array->library = LibraryName(I32());
                } else if (quint8(element) > quint8(BinaryType::StringArray))
                    throw Failure{QStringLiteral("unsupported array element type")};
            }
            // Stored before its elements are read, so that an element reusing the array's id is
            // caught by NewId.
            doc.arrays.insert(id, array);
            if (element == BinaryType::Primitive) {
                // The bytes must be present before memory is reserved: 1000 Int32 elements need
                // 4000 bytes left in the stream.
                Need(qint64(length) * PrimitiveSize(primitive));
                array->elements.reserve(size_t(length));
                for (qint32 i = 0; i < length; ++i)
                    array->elements.push_back(ReadPrimitive(primitive));
            } else {
                // Elements that are records may open objects themselves, so they are left to Step.
                // An array of length 0 gets a frame too, which the next Step closes.
                Push({nullptr, array, length, element});
            }
            return true;
        }
        return false;
    }
    QString LibraryName(qint32 id) {
        if (!libraries.contains(id))
            throw Failure{QStringLiteral("library %1 not defined").arg(id)};
        return libraries.value(id);
    }
    void StartClass(qint32 id, std::shared_ptr<const ClassInfo> info) {
        auto object = std::make_shared<ClassValue>();
        object->info = std::move(info);
        object->members.reserve(object->info->members.size());
        // Stored while still empty: members can then refer back to their holder, and a nested
        // object cannot take its id.
        doc.classes.insert(id, object);
        Push({object, nullptr, 0, BinaryType::Object});
    }

    /// Reads the next value of the innermost open object, or closes it when it is complete.
    void Step() {
        // ReadReferenced may push a frame and reallocate `stack`, which would leave `f` dangling.
        // It therefore gets the shared pointers by value, and `f` is not used after the call.
        Frame& f = stack.back();
        if (f.object) {
            auto& members = f.object->members;
            const auto& infos = f.object->info->members;
            if (members.size() == infos.size()) {
                stack.pop_back();
                return;
            }
            const MemberInfo& m = infos[members.size()];
            if (m.type == BinaryType::Primitive)
                members.push_back(ReadPrimitive(m.primitive));
            else
                ReadReferenced(f.object, nullptr, 1);
            return;
        }
        // One record can add several nulls, so the size may advance by more than one between two
        // steps.
        if (qint64(f.array->elements.size()) >= f.length) {
            stack.pop_back();
            return;
        }
        ReadReferenced(nullptr, f.array, f.length - qint64(f.array->elements.size()));
    }

    /// A value that is a record of its own: a text, a reference, nulls, or an inline object.
    void ReadReferenced(std::shared_ptr<ClassValue> object, std::shared_ptr<ArrayValue> array, qint64 room) {
        auto& into = object ? object->members : array->elements;
        const quint8 record = U8();
        Value v;
        if (record == 6) {
            v.kind = Value::Kind::String;
            v.ref = NewId();
            v.text = Text();
            doc.strings.insert(v.ref, v.text);
        } else if (record == 9) {
            v.kind = Value::Kind::Reference;
            v.ref = I32();
        } else if (record == 8) {
            v = ReadPrimitive(Primitive());
        } else if (array && (record == 13 || record == 14)) {
            // Both records stand for a run of nulls, with the count in one byte (13) or four (14).
            // With 7 of 10 elements read, `room` is 3 and a run of 4 is rejected.
            const qint64 n = record == 13 ? U8() : I32();
            if (n < 0 || n > room)
                throw Failure{QStringLiteral("too many nulls")};
            into.insert(into.end(), size_t(n), Value::Null());
            return;
        } else if (record != 10) {
            // Each class and array record begins with its object id. It is read ahead for the
            // reference, then the position is set back because Object reads the id again.
            const qsizetype at = pos;
            Need(4);
            const qint32 id = qint32(quint32(Raw(4)));
            pos = at;
            Value ref;
            ref.kind = Value::Kind::Reference;
            ref.ref = id;
            // The holder's slot is filled before the nested object is read, so once that object's
            // frame closes, the holder goes on with its next value.
            into.push_back(std::move(ref));
            if (!Object(record))
                throw Failure{QStringLiteral("unexpected record %1 in a value").arg(record)};
            return;
        }
        into.push_back(std::move(v));
    }

    /// Every reference must name an object of the stream, wherever it stands.
    void Resolve() {
        // This runs after the last record, when the tables are complete, so a forward reference
        // counts as much as a backward one.
        auto check = [&](const std::vector<Value>& values) {
            for (const Value& v : values)
                if (v.kind == Value::Kind::Reference && !doc.classes.contains(v.ref) &&
                    !doc.arrays.contains(v.ref) && !doc.strings.contains(v.ref))
                    throw Failure{QStringLiteral("reference to undefined object %1").arg(v.ref)};
        };
        for (const auto& c : std::as_const(doc.classes))
            check(c->members);
        for (const auto& a : std::as_const(doc.arrays))
            check(a->elements);
        // The root must be a class; an array or a text under that id is refused. Root() is
        // therefore not null for a document that Read returned.
        if (!doc.classes.contains(doc.rootId))
            throw Failure{QStringLiteral("the root is not an object")};
    }

    qint64 elements = 0;
    Document doc;
    QHash<qint32, QString> libraries;
    QHash<qint32, std::shared_ptr<const ClassInfo>> metadata;
    std::vector<Frame> stack;
};

} // namespace

std::optional<Document> Read(const QByteArray& bytes, QString* error) {
    try {
        return Reader(bytes).Run();
    } catch (const Failure& f) {
        // The reason is optional for the caller, and `error` keeps its old content on success.
        if (error)
            *error = f.why;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("out of memory");
    }
    return std::nullopt;
}

const ClassValue* Document::Root() const {
    // The shared pointer returned by value() is a temporary; the raw pointer stays valid as long
    // as the document holds the object.
    return classes.value(rootId).get();
}
const ClassValue* Document::ClassOf(const Value& v) const {
    return v.kind == Value::Kind::Reference ? classes.value(v.ref).get() : nullptr;
}
const ArrayValue* Document::ArrayOf(const Value& v) const {
    return v.kind == Value::Kind::Reference ? arrays.value(v.ref).get() : nullptr;
}
std::optional<QString> Document::TextOf(const Value& v) const {
    if (v.kind == Value::Kind::String)
        return v.text;
    // The id may also name a class or an array, in which case the result is empty.
    if (v.kind == Value::Kind::Reference && strings.contains(v.ref))
        return strings.value(v.ref);
    return std::nullopt;
}

} // namespace Platform::Nrbf
