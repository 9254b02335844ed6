#include "host/Engine.h"
#include "host/SceneObject.h"
#include "memory/MemoryApplier.h"
#include "memory/MemorySystem.h"
#include "memory/ProfileStore.h"
#include "platform/Random.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The memory engine with a profile at its cap (1,200 memories, 600 tags): one user message
// and one reply through the whole road with the save, against saving the same profile with
// QJsonDocument; and building the enhanced prompt, against plain string work on the tags.
namespace {

/// The engine, with a way to put a prepared profile in place.
class BenchMemory : public DeepSeek::MemorySystem {
public:
    using MemorySystem::MemorySystem;
    void SetProfile(const DeepSeek::SmartMemoryProfile& p) {
        profile = std::make_unique<DeepSeek::SmartMemoryProfile>(p);
    }
};

const DeepSeek::SmartMemoryProfile& FullProfile() {
    static const DeepSeek::SmartMemoryProfile profile = [] {
        Platform::Random random(42);
        DeepSeek::SmartMemoryProfile p;
        for (int i = 0; i < 600; ++i)
            p.AddOrUpdateTag(QStringLiteral("标签%1").arg(i), DeepSeek::MemoryTagType(i % 9),
                             random.Range(-1.0f, 1.0f));
        for (int i = 0; i < 1200; ++i) {
            QList<float> v;
            for (int d = 0; d < 128; ++d)
                v.append(random.Range(-1.0f, 1.0f));
            DeepSeek::MemoryVector m(QStringLiteral("今天和同事一起吃了午饭，聊到了周末的计划 %1").arg(i), v,
                                     {QStringLiteral("标签%1").arg(i % 600)});
            m.importance = random.Range(0.5f, 2.0f);
            p.memoryVectors.append(m);
        }
        return p;
    }();
    return profile;
}

/// One app run: an engine on its own data folder, the bench engine placed in its scene.
struct App {
    QTemporaryDir dir;
    std::unique_ptr<Host::Engine> engine;
    Host::SceneObject scene;
    BenchMemory* memory = nullptr;
    App() {
        Host::Engine::Services s;
        s.clock = std::make_unique<Platform::Clock>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
        s.settings = std::make_unique<Platform::Settings>(dir.filePath(QStringLiteral("settings.db")));
        s.dataRoot = dir.path();
        engine = std::make_unique<Host::Engine>(std::move(s));
        memory = new BenchMemory(new Host::SceneObject(&scene));
        engine->Adopt(&scene);
        memory->SetProfile(FullProfile());
    }
};

void Message(benchmark::State& state, bool user) {
    App app;
    int n = 0;
    for (auto _ : state) {
        const QString text =
            user ? QStringLiteral("我喜欢周末去海边散步，顺便拍拍照片第%1次").arg(n++)
                 : QStringLiteral("听起来很惬意呢！海边的日出一定很美吧，下次拍给我看看%1").arg(n++);
        app.memory->ProcessChatMessage(text, user);
        state.PauseTiming();
        app.memory->SetProfile(FullProfile()); // stay at the cap
        state.ResumeTiming();
    }
}

void QtSave(benchmark::State& state) {
    App app;
    const DeepSeek::SmartMemoryProfile& p = FullProfile();
    for (auto _ : state) {
        QJsonArray tags, memories;
        for (const auto& [name, t] : p.tags)
            tags.append(QJsonObject{{QStringLiteral("tagName"), t.tagName},
                                    {QStringLiteral("tagType"), int(t.tagType)},
                                    {QStringLiteral("weight"), double(t.weight)},
                                    {QStringLiteral("frequency"), t.frequency},
                                    {QStringLiteral("lastUpdate"), t.lastUpdate.toString(Qt::ISODateWithMs)},
                                    {QStringLiteral("sentiment"), double(t.sentiment)}});
        for (const DeepSeek::MemoryVector& m : p.memoryVectors) {
            QJsonArray v;
            for (const float x : m.vector)
                v.append(double(x));
            memories.append(QJsonObject{{QStringLiteral("content"), m.content},
                                        {QStringLiteral("vector"), v},
                                        {QStringLiteral("tags"), QJsonArray::fromStringList(m.tags)},
                                        {QStringLiteral("importance"), double(m.importance)},
                                        {QStringLiteral("context"), m.context}});
        }
        const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("userId"), p.userId},
                                                          {QStringLiteral("tagList"), tags},
                                                          {QStringLiteral("memoryVectors"), memories}})
                                    .toJson(QJsonDocument::Indented);
        app.engine->Settings().SetString(QStringLiteral("UserMemoryProfile"), QString::fromUtf8(text));
        app.engine->Settings().Save();
    }
}

void UserMessage(benchmark::State& state) {
    Message(state, true);
}
void ReplyMessage(benchmark::State& state) {
    Message(state, false);
}
/// The longest message the analyser takes, 2,000 ideographs that differ from run to run, so
/// that each one is analysed anew and brings thousands of new phrases to the bounded statistics.
void LongMessage(benchmark::State& state) {
    App app;
    int n = 0;
    for (auto _ : state) {
        QString text;
        text.reserve(2000);
        for (int i = 0; i < 2000; ++i)
            text.append(QChar(char16_t(0x4E00 + (i * 7 + n * 2003) % 20000)));
        ++n;
        app.memory->ProcessChatMessage(text, true);
        state.PauseTiming();
        app.memory->SetProfile(FullProfile()); // stay at the cap
        state.ResumeTiming();
    }
}
BENCHMARK(UserMessage)->Name("MemoryUserMessageWithSave/Velmora")->Unit(benchmark::kMillisecond);
BENCHMARK(QtSave)->Name("MemoryUserMessageWithSave/Qt")->Unit(benchmark::kMillisecond);
BENCHMARK(ReplyMessage)->Name("MemoryReplyWithSave/Velmora")->Unit(benchmark::kMillisecond);
BENCHMARK(QtSave)->Name("MemoryReplyWithSave/Qt")->Unit(benchmark::kMillisecond);
BENCHMARK(LongMessage)->Name("MemoryLongMessageWithSave/Velmora")->Unit(benchmark::kMillisecond);
BENCHMARK(QtSave)->Name("MemoryLongMessageWithSave/Qt")->Unit(benchmark::kMillisecond);

void Prompt(benchmark::State& state) {
    App app;
    const DeepSeek::SmartMemoryProfile& p = FullProfile();
    for (auto _ : state) {
        DeepSeek::MemoryApplier applier; // a new one each time: every message changes the cache key
        benchmark::DoNotOptimize(applier.ApplyMemoryToPrompt(QStringLiteral("你是坐在隔壁的同事。"), &p));
    }
}
BENCHMARK(Prompt)->Name("MemoryEnhancedPrompt/Velmora")->Unit(benchmark::kMicrosecond);

void PlainPrompt(benchmark::State& state) {
    const DeepSeek::SmartMemoryProfile& p = FullProfile();
    for (auto _ : state) {
        // Plain work of the same size: rank the tags, join ten names, append to the prompt.
        std::vector<std::pair<float, QString>> ranked;
        for (const auto& [name, t] : p.tags)
            ranked.emplace_back(t.weight * float(t.frequency), name);
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList names;
        for (size_t i = 0; i < 10; ++i)
            names.append(ranked[i].second);
        benchmark::DoNotOptimize(QStringLiteral("你是坐在隔壁的同事。\n\n") +
                                 names.join(QStringLiteral("、")));
    }
}
BENCHMARK(PlainPrompt)->Name("MemoryEnhancedPrompt/Qt")->Unit(benchmark::kMicrosecond);

} // namespace
