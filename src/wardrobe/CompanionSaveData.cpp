/*
 * Turns a companion save into an NRBF class record and back, and derives its checksum from the
 * same bytes. Encoding lays values out by position against a fixed member list, while decoding
 * looks members up by name and type, so the two directions depend on that list in different ways.
 * Any failed check while decoding throws a text reason, which is caught in one place and becomes
 * an empty result. The checksum runs the encoder on a reduced copy, so any change to the encoded
 * layout also changes the checksums compared with those of stored saves.
 */
#include "wardrobe/CompanionSaveData.h"
#include "platform/Crypto.h"
#include "platform/Nrbf.h"

namespace Backpack {

namespace {

using namespace Platform::Nrbf;

// The names stored inside the saves: they keep their original spelling for good.
const QString LIBRARY = SaveLibrary();
// Decoding compares the root's class name with this text exactly, and encoding writes it into the
// bytes that are summed. One changed character would reject existing streams and alter every
// checksum.
const QString SAVE_CLASS = QStringLiteral("背包.CompanionManager+CompanionSaveData");
const QString CHARACTER_CLASS = QStringLiteral("背包.CompanionManager+CharacterDurationData");

MemberInfo P(const char* name, PrimitiveType type) {
    return {QString::fromLatin1(name), BinaryType::Primitive, type, {}};
}
MemberInfo S(const char* name) {
    return {QString::fromLatin1(name), BinaryType::String, {}, {}};
}

// Built on the first call and shared by every later record. The order of the members is part of
// the format: EncodeSaveData supplies its values by position, so a member added or moved here must
// be added or moved there too.
std::shared_ptr<const ClassInfo> SaveClass() {
    static const auto info = std::make_shared<const ClassInfo>(
        ClassInfo{SAVE_CLASS,
                  LIBRARY,
                  {P("totalSeconds", PrimitiveType::Single),
                   P("lastSaveTimestamp", PrimitiveType::Int64),
                   P("dataVersion", PrimitiveType::Int32),
                   S("deviceId"),
                   P("crc32", PrimitiveType::UInt32),
                   P("firstDayTimestamp", PrimitiveType::Int64),
                   P("firstEquipFlags", PrimitiveType::Int32),
                   P("sessionStartTime", PrimitiveType::Single),
                   P("lastQuitTime", PrimitiveType::Single),
                   S("currentCharacterId"),
                   {QStringLiteral("characterDurations"),
                    BinaryType::Class,
                    {},
                    CHARACTER_CLASS + QStringLiteral("[]")},
                   P("currentCharacterSessionStart", PrimitiveType::Single)}});
    return info;
}

// The five members pair by position with the values EncodeSaveData lists for each character, while
// ReadCharacter finds them by name.
std::shared_ptr<const ClassInfo> CharacterClass() {
    static const auto info = std::make_shared<const ClassInfo>(ClassInfo{
        CHARACTER_CLASS,
        LIBRARY,
        {S("characterId"), S("characterName"), P("totalSeconds", PrimitiveType::Single),
         P("lastSelectedTimestamp", PrimitiveType::Int64), P("selectionCount", PrimitiveType::Int32)}});
    return info;
}

// Keeps an absent text apart from an empty one: nothing becomes a null member, "" becomes a text
// of length zero. ExpectText maps null back to nothing, so the difference survives a round trip.
Value Text(const std::optional<QString>& s) {
    return s ? Value::Text(*s) : Value::Null();
}

/// The member `name` when it is of `type`; throws the reason otherwise.
const Value& Expect(const ClassValue& c, const char* name, PrimitiveType type) {
    const Value* v = c.Member(QString::fromLatin1(name));
    // No conversion is tried: an Int32 stored where a Single is expected fails just like a missing
    // member.
    if (!v || !v->Is(type))
        throw QStringLiteral("member %1 missing or of another type").arg(QLatin1String(name));
    return *v;
}
// There are three outcomes: a missing member or one that is not a text throws, a null member gives
// nothing, and a text gives its value. The lookup goes through the document because NRBF may store
// a repeated string as a reference to an earlier record.
std::optional<QString> ExpectText(const Document& doc, const ClassValue& c, const char* name) {
    const Value* v = c.Member(QString::fromLatin1(name));
    if (!v)
        throw QStringLiteral("member %1 missing").arg(QLatin1String(name));
    if (v->kind == Value::Kind::Null)
        return std::nullopt;
    if (auto text = doc.TextOf(*v))
        return text;
    throw QStringLiteral("member %1 is not a text").arg(QLatin1String(name));
}

CharacterDurationData ReadCharacter(const Document& doc, const ClassValue& c) {
    if (c.info->name != CHARACTER_CLASS)
        throw QStringLiteral("a character record of another class");
    CharacterDurationData d;
    // A null id or name is accepted and becomes an empty string, because these two fields are not
    // optional. Encoding the record again therefore writes an empty text where the null was.
    d.characterId = ExpectText(doc, c, "characterId").value_or(QString());
    d.characterName = ExpectText(doc, c, "characterName").value_or(QString());
    d.totalSeconds = Expect(c, "totalSeconds", PrimitiveType::Single).AsSingle();
    d.lastSelectedTimestamp = Expect(c, "lastSelectedTimestamp", PrimitiveType::Int64).AsInt64();
    d.selectionCount = Expect(c, "selectionCount", PrimitiveType::Int32).AsInt32();
    return d;
}

} // namespace

QByteArray EncodeSaveData(const CompanionSaveData& d) {
    ClassValue root{SaveClass(), {}};
    // Stays a default value when the save has no character list. A list that is present but empty
    // still produces an array with zero elements, so the two cases are encoded differently.
    Value characters;
    if (d.characterDurations) {
        auto array = std::make_shared<ArrayValue>(ArrayValue{CHARACTER_CLASS, LIBRARY, {}});
        for (const CharacterDurationData& c : *d.characterDurations)
            array->elements.push_back(Value::Of(std::make_shared<ClassValue>(ClassValue{
                CharacterClass(),
                {Value::Text(c.characterId), Value::Text(c.characterName), Value::Single(c.totalSeconds),
                 Value::Int64(c.lastSelectedTimestamp), Value::Int32(c.selectionCount)}})));
        characters = Value::Of(array);
    }
    // These twelve values must follow the member order of SaveClass exactly. Swapping two of the
    // same type, such as the two Int64 timestamps, would still encode but would store each under
    // the other's name.
    root.members = {Value::Single(d.totalSeconds),
                    Value::Int64(d.lastSaveTimestamp),
                    Value::Int32(d.dataVersion),
                    Text(d.deviceId),
                    Value::UInt32(d.crc32),
                    Value::Int64(d.firstDayTimestamp),
                    Value::Int32(d.firstEquipFlags),
                    Value::Single(d.sessionStartTime),
                    Value::Single(d.lastQuitTime),
                    Text(d.currentCharacterId),
                    characters,
                    Value::Single(d.currentCharacterSessionStart)};
    return Write(root);
}

// Returns a complete record or nothing. The reason goes to `error` only on failure; on success the
// caller's string is left untouched, because the parser writes to a local one.
std::optional<CompanionSaveData> DecodeSaveData(const QByteArray& stream, QString* error) {
    QString why;
    const auto doc = Read(stream, &why);
    try {
        // A parser failure is thrown like the later checks, so all reasons leave through the one
        // handler below.
        if (!doc)
            throw why;
        const ClassValue& c = *doc->Root();
        if (c.info->name != SAVE_CLASS)
            throw QStringLiteral("the root is not a companion save");
        CompanionSaveData d;
        d.totalSeconds = Expect(c, "totalSeconds", PrimitiveType::Single).AsSingle();
        d.lastSaveTimestamp = Expect(c, "lastSaveTimestamp", PrimitiveType::Int64).AsInt64();
        d.dataVersion = Expect(c, "dataVersion", PrimitiveType::Int32).AsInt32();
        d.deviceId = ExpectText(*doc, c, "deviceId");
        d.crc32 = Expect(c, "crc32", PrimitiveType::UInt32).AsUInt32();
        d.firstDayTimestamp = Expect(c, "firstDayTimestamp", PrimitiveType::Int64).AsInt64();
        d.firstEquipFlags = Expect(c, "firstEquipFlags", PrimitiveType::Int32).AsInt32();
        d.sessionStartTime = Expect(c, "sessionStartTime", PrimitiveType::Single).AsSingle();
        d.lastQuitTime = Expect(c, "lastQuitTime", PrimitiveType::Single).AsSingle();
        d.currentCharacterId = ExpectText(*doc, c, "currentCharacterId");
        d.currentCharacterSessionStart =
            Expect(c, "currentCharacterSessionStart", PrimitiveType::Single).AsSingle();
        const Value* characters = c.Member(QStringLiteral("characterDurations"));
        if (!characters)
            throw QStringLiteral("member characterDurations missing");
        // A null member leaves the optional list unset, while an array without entries gives an
        // empty list; emplace() runs before the loop to make that difference.
        if (characters->kind != Value::Kind::Null) {
            const ArrayValue* array = doc->ArrayOf(*characters);
            if (!array)
                throw QStringLiteral("characterDurations is not an array");
            d.characterDurations.emplace();
            for (const Value& e : array->elements) {
                const ClassValue* element = doc->ClassOf(e);
                // One bad entry rejects the whole save instead of being skipped, so a caller never
                // receives a shortened character list.
                if (!element)
                    throw QStringLiteral("a character entry is not a record");
                d.characterDurations->push_back(ReadCharacter(*doc, *element));
            }
        }
        return d;
    } catch (const QString& reason) {
        if (error)
            *error = reason;
    }
    return std::nullopt;
}

// Works on a copy, so the caller's record keeps its checksum and characters. A save with three
// characters and the same save with none give the same result, because that part is cleared first.
quint32 CalculateCRC32(const CompanionSaveData& data) {
    CompanionSaveData reduced = data;
    // The checksum cannot cover itself: with the field at zero, the value is the same before and
    // after the result is stored in the record. The cleared members are still listed by SaveClass
    // and so keep their places in the summed stream.
    reduced.crc32 = 0;
    reduced.currentCharacterId.reset();
    reduced.characterDurations.reset();
    reduced.currentCharacterSessionStart = 0;
    return Platform::Crypto::Crc32(EncodeSaveData(reduced));
}

} // namespace Backpack
