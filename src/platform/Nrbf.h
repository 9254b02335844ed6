#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

/// The binary remoting format of .NET saves (MS-NRBF): a writer that lays records out in the
/// order the format's serializer meets objects, and a strict reader.
///
/// The reader collects every object first and resolves references afterwards, forward and
/// backward; a reference to an id that is never defined, a length past the end, a count over
/// the caps, an unknown record or an unsupported type rejects the whole stream. It never
/// recurses and never allocates more than the stream can justify.
namespace Platform::Nrbf {

enum class BinaryType : quint8 {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7
};
enum class PrimitiveType : quint8 {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16
};
/// Bytes of a primitive, 0 for one the codec does not handle.
int PrimitiveSize(PrimitiveType type);

struct MemberInfo {
    QString name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32; ///< for Primitive members
    QString className; ///< for Class and SystemClass members (a Class lives in its holder's library)
};
/// A class's metadata; an empty library means a system class.
struct ClassInfo {
    QString name;
    QString library;
    std::vector<MemberInfo> members;
};

struct ClassValue;
struct ArrayValue;

/// A member or element value. The writer takes Class and Array values and writes them as
/// objects of their own; the reader gives References to the document's objects instead.
struct Value {
    enum class Kind : quint8 { Null, Primitive, String, Class, Array, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Int32;
    quint64 bits = 0; ///< the primitive's little-endian bytes
    QString text;
    qint32 ref = 0;
    std::shared_ptr<ClassValue> object;
    std::shared_ptr<ArrayValue> array;

    static Value Null() { return {}; }
    static Value Text(const QString& text);
    static Value Int32(qint32 v);
    static Value UInt32(quint32 v);
    static Value Int64(qint64 v);
    static Value Single(float v);
    static Value Of(std::shared_ptr<ClassValue> object);
    static Value Of(std::shared_ptr<ArrayValue> array);

    bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
    qint32 AsInt32() const { return qint32(quint32(bits)); }
    quint32 AsUInt32() const { return quint32(bits); }
    qint64 AsInt64() const { return qint64(bits); }
    float AsSingle() const;
};

struct ClassValue {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> members;
    /// The value of the member `name`, or nothing.
    const Value* Member(const QString& name) const;
};
/// A single-dimension array of objects of one class (`elementClass` in `library`).
struct ArrayValue {
    QString elementClass;
    QString library;
    std::vector<Value> elements;
};

/// The BinaryLibrary name that the app's saves write (the companion save and the answer
/// book's): a fixed constant that enters their checksums, never derived from a build target.
QString SaveLibrary();

/// How the writer lays out a text equal to one it has already written: as an object of its
/// own (the companion save's rule), or as a MemberReference to the first one.
enum class RepeatedText : quint8 { Inline, Reference };

/// The stream of `root`: header, libraries, objects in meeting order, message end.
QByteArray Write(const ClassValue& root, RepeatedText repeated = RepeatedText::Inline);

/// What a stream holds: every object by its id, the root's id.
struct Document {
    qint32 rootId = 0;
    QHash<qint32, std::shared_ptr<ClassValue>> classes;
    QHash<qint32, std::shared_ptr<ArrayValue>> arrays;
    QHash<qint32, QString> strings;

    const ClassValue* Root() const;
    /// The class object that `v` refers to, or nothing.
    const ClassValue* ClassOf(const Value& v) const;
    const ArrayValue* ArrayOf(const Value& v) const;
    /// A text member, inline or by reference; nothing when it is neither.
    std::optional<QString> TextOf(const Value& v) const;
};

/// The document of `bytes`, or nothing with the reason in `error`.
std::optional<Document> Read(const QByteArray& bytes, QString* error = nullptr);

/// The member values of a flat record of exactly one shape, or nothing with the reason. It
/// accepts only the header (root id 1), one BinaryLibrary (id 2) named `shape.library`, one
/// ClassWithMembersAndTypes of `shape`'s name, member names and types, then per member a
/// primitive inline or a BinaryObjectString (06, ids 3, 4, … in order), ObjectNull (0A) or
/// MemberReference (09) to a text read before, and MessageEnd (0B) as the last byte. Every length is checked
/// against the bytes left; texts are capped at `maxTextBytes`. Texts come back inline, never as references.
/// It is no general object reader.
std::optional<std::vector<Value>> ReadFlat(const QByteArray& bytes, const ClassInfo& shape,
                                           qint32 maxTextBytes, QString* error = nullptr);

} // namespace Platform::Nrbf
