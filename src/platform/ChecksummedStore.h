#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace Platform {

class Settings;

/// The three places of a checksummed record, in the order ties are broken.
enum class StoreSource { File, Primary, Backup };
QString SourceName(StoreSource source);

/// The byte side of a record kept three times: a file holding the stream and its 4-byte
/// little-endian checksum, written beside itself; and two stored texts holding the Base64 of
/// the stream alone. A damaged source is set aside before anything is written over it; one
/// that can't be set aside, or a file that could not be read (a read error is not bad
/// content), is never written by this store during the run, its repair step included.
class ChecksummedCopies {
public:
    struct Copy {
        bool present = false;             ///< a file or a non-empty text was there
        std::optional<QByteArray> stream; ///< the stream, when it could be taken out
        quint32 trailer = 0;              ///< the file's checksum
        QString problem;                  ///< why there is no stream (empty for a short file)
        bool readError = false;           ///< the file could not be read: left alone for the run
    };

    ChecksummedCopies(Settings& settings, QString filePath, QString primaryKey, QString backupKey);

    Copy Read(StoreSource source) const;
    /// False (with the reason) when the file could not be written.
    bool WriteFile(const QByteArray& stream, quint32 checksum, QString* error = nullptr);
    void WriteCopy(StoreSource source, const QByteArray& stream);
    /// The file's bytes (stream and checksum) and a copy's text, for a save that builds every
    /// byte before it writes any; the writes below then only write.
    static QByteArray FileBytes(const QByteArray& stream, quint32 checksum);
    static QString CopyText(const QByteArray& stream);
    bool WriteFileBytes(const QByteArray& bytes, QString* error = nullptr);
    void WriteCopyText(StoreSource source, const QString& text);
    /// False for a damaged source that could not be set aside: it is left as it is.
    bool IsWritable(StoreSource source) const { return !locked.count(source); }
    /// Keeps what a damaged source holds (a copy's text as a file) before it is overwritten.
    void SetAside(StoreSource source);
    /// A source that could not be read is neither set aside nor written during this run.
    void LeaveAlone(StoreSource source) { locked.insert(source); }
    QString Key(StoreSource source) const { return source == StoreSource::Backup ? backupKey : primaryKey; }
    QString FilePath() const { return filePath; }

private:
    Settings& settings;
    QString filePath, primaryKey, backupKey;
    std::set<StoreSource> locked; // damaged and not set aside
};

/// A record kept by `ChecksummedCopies`, with the rules that differ between saves as
/// parameters: the codec, the checksum rule, how a checksum enters the record, the validity
/// test and which of several valid sources wins.
template <class Record> struct StoreRules {
    std::function<QByteArray(const Record&)> encode;
    std::function<std::optional<Record>(const QByteArray&, QString*)> decode;
    std::function<quint32(const Record&)> checksum;
    std::function<void(Record&, quint32)> stamp;              ///< puts a checksum into the record
    std::function<bool(const Record&)> isValid;               ///< logs its own reasons
    std::function<bool(const Record&, const Record&)> better; ///< a beats b (ties keep order)
    std::function<void(StoreSource, const QString&)> warn;    ///< why a source could not be read
    std::function<void(const QString&)> writeFailed;          ///< why the file could not be written
};

/// Stamps the record with its checksum and writes the file; false when it could not.
template <class Record>
bool SaveFile(ChecksummedCopies& copies, const StoreRules<Record>& rules, Record& record, QString* error) {
    const quint32 crc = rules.checksum(record);
    rules.stamp(record, crc);
    return copies.WriteFile(rules.encode(record), crc, error);
}

template <class Record> struct Loaded {
    Record record;
    StoreSource source;
};

/// Reads all three sources, sets aside the damaged ones, picks the best valid record and
/// rewrites every source that was missing, damaged or beaten from it. Nothing when none is valid.
template <class Record>
std::optional<Loaded<Record>> LoadBest(ChecksummedCopies& copies, const StoreRules<Record>& rules) {
    const StoreSource order[] = {StoreSource::File, StoreSource::Primary, StoreSource::Backup};
    std::vector<std::optional<Record>> found(3);
    for (int i = 0; i < 3; ++i) {
        const auto copy = copies.Read(order[i]);
        if (!copy.present)
            continue;
        QString error = copy.problem;
        if (copy.readError) {
            rules.warn(order[i], error);
            copies.LeaveAlone(order[i]);
            continue;
        }
        std::optional<Record> record;
        if (copy.stream && (record = rules.decode(*copy.stream, &error)) && order[i] == StoreSource::File)
            rules.stamp(*record, copy.trailer);
        if (!record && !error.isEmpty())
            rules.warn(order[i], error);
        if (record && rules.isValid(*record))
            found[size_t(i)] = std::move(record);
        else
            copies.SetAside(order[i]);
    }
    int best = -1;
    for (int i = 0; i < 3; ++i)
        if (found[size_t(i)] && (best < 0 || rules.better(*found[size_t(i)], *found[size_t(best)])))
            best = i;
    if (best < 0)
        return std::nullopt;
    Record chosen = *found[size_t(best)];
    for (int i = 0; i < 3; ++i) {
        if (i == best || (found[size_t(i)] && !rules.better(chosen, *found[size_t(i)])))
            continue;
        if (order[i] == StoreSource::File) {
            Record stamped = chosen;
            QString error;
            if (!SaveFile(copies, rules, stamped, &error))
                rules.writeFailed(error);
        } else {
            copies.WriteCopy(order[i], rules.encode(chosen));
        }
    }
    return Loaded<Record>{std::move(chosen), order[best]};
}

} // namespace Platform
