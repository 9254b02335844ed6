/*
 * Times the same round trip twice, once through Platform::Json and once by hand through Qt's JSON
 * classes. Both benchmarks take one shared profile, write it as indented text, parse that text
 * into a fresh Profile and use the entry count, so the times can be compared. Their names differ
 * only after the slash, which pairs them for a ratio; keep the part before it equal.
 */
#include "platform/Json.h"
#include "platform/Random.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

// Writing (pretty-printed) and reading back a record of 1,200 entries of a text and 128
// floats, the shape of a full memory profile.
namespace {

struct Entry {
    QString content;
    std::vector<float> vector;
};
// Lists the members for Boost.Describe; one left out here would be invisible to code that works
// from the description.
BOOST_DESCRIBE_STRUCT(Entry, (), (content, vector))

struct Profile {
    std::vector<Entry> memories;
};
BOOST_DESCRIBE_STRUCT(Profile, (), (memories))

const Profile& Sample() {
    // Built once, on the first call, with a fixed seed so that runs work on the same floats.
    static const Profile profile = [] {
        Platform::Random random(42);
        Profile p;
        for (int i = 0; i < 1200; ++i) {
            Entry e{QStringLiteral("今天和同事一起吃了午饭，聊到了周末的计划 %1").arg(i), {}};
            for (int k = 0; k < 128; ++k)
                e.vector.push_back(random.Range(-1.0f, 1.0f));
            p.memories.push_back(std::move(e));
        }
        return p;
    }();
    return profile;
}

void OurJson(benchmark::State& state) {
    const Profile& profile = Sample();
    // Fetched before the loop, so building the sample is not timed.
    for (auto _ : state) {
        const QByteArray text = Platform::Json::ToJson(profile, true);
        Profile back;
        Platform::Json::FromJson(text, back);
        benchmark::DoNotOptimize(back.memories.size());
    }
}
BENCHMARK(OurJson)->Name("JsonProfileWriteRead/Velmora")->Unit(benchmark::kMillisecond);

void QtJson(benchmark::State& state) {
    const Profile& profile = Sample();
    for (auto _ : state) {
        QJsonArray memories;
        for (const Entry& e : profile.memories) {
            QJsonArray vector;
            // QJsonValue holds doubles, so floats widen here and narrow again on reading.
            for (const float x : e.vector)
                vector.append(double(x));
            memories.append(
                QJsonObject{{QStringLiteral("content"), e.content}, {QStringLiteral("vector"), vector}});
        }
        const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("memories"), memories}})
                                    .toJson(QJsonDocument::Indented);

        Profile back;
        for (const QJsonValue m :
             QJsonDocument::fromJson(text).object().value(QStringLiteral("memories")).toArray()) {
            const QJsonObject o = m.toObject();
            Entry e{o.value(QStringLiteral("content")).toString(), {}};
            for (const QJsonValue x : o.value(QStringLiteral("vector")).toArray())
                e.vector.push_back(float(x.toDouble()));
            back.memories.push_back(std::move(e));
        }
        benchmark::DoNotOptimize(back.memories.size());
    }
}
BENCHMARK(QtJson)->Name("JsonProfileWriteRead/Qt")->Unit(benchmark::kMillisecond);

} // namespace
