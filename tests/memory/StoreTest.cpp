/*
 * Builds profiles from small text descriptions and checks the JSON that ProfileStore makes of
 * them, byte for byte. Describe turns a description into a profile for both tests. The first test
 * compares the record with a stored reference, the second compares a long-lived RecordWriter with
 * a fresh ToJson after a series of edits.
 */
#include "memory/MemoryText.h"
#include "memory/ProfileStore.h"
#include "support/Golden.h"
#include "support/TestEngine.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace DeepSeek;

// The stored record byte for byte: every `*.in` of tests/memory/store describes a profile
// (lines `user`, `tag`, `memory`, `last`, `total`), and its record must equal the reference.
namespace {

/// Runs the test in one time zone, so that the written offsets are the same on every machine.
class ShanghaiTime {
public:
    // Both members are read before TZ is overwritten. tzset then makes the C library take up the
    // new value.
    ShanghaiTime()
        : saved(qgetenv("TZ"))
        , had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }
    ~ShanghaiTime() {
        if (had)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved;
    // Tells an unset TZ from an empty one, which qgetenv alone does not, so the destructor
    // restores the right state.
    bool had;
};

QDateTime Time(const QString& text) {
    return text == QLatin1String("-") ? MemoryText::Earliest() : MemoryText::ParseDateTime(text);
}

// A dash gives an empty list and "0.5,1" gives two numbers.
QList<float> Floats(const QString& text) {
    QList<float> out;
    if (text != QLatin1String("-"))
        for (const QString& x : text.split(QLatin1Char(',')))
            out.append(x.toFloat());
    return out;
}

// Fields are split at single spaces and indexed without a length check, so a line must carry all
// fields of its kind. Lines starting with # or with an unknown word are passed over.
SmartMemoryProfile Describe(const QString& input) {
    SmartMemoryProfile p;
    for (const QString& line : input.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("user"))
            p.userId = f[1];
        else if (f[0] == QLatin1String("tag")) {
            // Example: "tag music 1 0.5 3 - 0.2" gives type 1, weight 0.5, frequency 3, the
            // earliest time and sentiment 0.2.
            MemoryTag t(f[1], MemoryTagType(f[2].toInt()));
            t.weight = f[3].toFloat();
            t.frequency = f[4].toInt();
            t.lastUpdate = Time(f[5]);
            t.sentiment = f[6].toFloat();
            p.tags.insert(t.tagName, t);
        } else if (f[0] == QLatin1String("memory")) {
            // The content is the rest of the line from the seventh field on, so it may hold
            // spaces. It is written as a JSON string, and the brackets make it an array because a
            // document needs an array or object at the top.
            const QString json = line.section(QLatin1Char(' '), 6);
            MemoryVector m(QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0).toString(),
                           Floats(f[5]),
                           f[4] == QLatin1String("-") ? QStringList() : f[4].split(QLatin1Char(',')));
            m.importance = f[1].toFloat();
            m.context = f[2] == QLatin1String("-") ? QString() : f[2];
            m.timestamp = Time(f[3]);
            p.memoryVectors.append(m);
        } else if (f[0] == QLatin1String("last"))
            p.lastInteraction = Time(f[1]);
        else if (f[0] == QLatin1String("total"))
            p.totalInteractions = f[1].toInt();
    }
    return p;
}

TEST(ProfileRecord, StoredBytesMatchTheirReferences) {
    TestSupport::TestEngine engine;
    ShanghaiTime zone;
    const TestSupport::GoldenResult r =
        TestSupport::RunGolden(QStringLiteral(MEMORY_STORE_DIR), [](const QString& input) {
            return QString::fromUtf8(ProfileStore::ToJson(Describe(input)));
        });
    // Without this a wrong or empty directory would pass with nothing compared.
    EXPECT_GT(r.rows, 0);
    EXPECT_TRUE(r.failures.isEmpty()) << r.report.toStdString();
}

TEST(ProfileRecord, AWriterThatKeepsWhatItWroteWritesTheSameBytesAfterEveryChange) {
    TestSupport::TestEngine engine;
    QFile fixture(QStringLiteral(MEMORY_STORE_DIR "/profile.in"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    SmartMemoryProfile p = Describe(QString::fromUtf8(fixture.readAll()));
    // One writer lives through the whole loop, so anything it kept from an earlier Write is still
    // there when the profile changes under it.
    ProfileStore::RecordWriter writer;
    // The edits pile up on one profile, so their order matters. The fixture needs at least one
    // memory whose vector has two numbers, since the third step writes to vector[1] of the first
    // memory.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a new memory", [&] { p.memoryVectors.append(MemoryVector(QStringLiteral("新的"), {0.5f})); }},
        {"a vector changed in place", [&] { p.memoryVectors[0].vector[1] = 0.75f; }},
        {"a content changed", [&] { p.memoryVectors[1].content = QStringLiteral("改了"); }},
        {"a time changed", [&] { p.memoryVectors[0].timestamp = p.memoryVectors[0].timestamp.addSecs(1); }},
        {"the first memory gone", [&] { p.memoryVectors.removeFirst(); }},
        {"a copy of a memory", [&] { p.memoryVectors.append(p.memoryVectors.first()); }},
        {"a copy that differs",
         [&] {
             // Two memories now agree in everything but importance, so a kept piece may not be
             // looked up by content alone.
             p.memoryVectors.append(p.memoryVectors.first());
             p.memoryVectors.last().importance = 9;
         }},
        {"a tag and the count",
         [&] {
             p.AddOrUpdateTag(QStringLiteral("新"), MemoryTagType::Topic, 0.5f);
             ++p.totalInteractions;
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(writer.Write(p), ProfileStore::ToJson(p)) << name;
    }
}

} // namespace
