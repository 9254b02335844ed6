#include "answerbook/AnswerBookManager.h"
#include "answerbook/AnswerBookSave.h"
#include "answerbook/TableJson.h"
#include "chat/AnswerBookChat.h"
#include "host/Engine.h"
#include "platform/ChecksummedStore.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The answer book's save with its history at the cap of 1,000 records. It saves after every
// new record, so this is what each message and line costs the interface thread: building
// every byte (compared with the save as it was first written), then the writes (the file
// written and synced; the stored copies are committed on the settings' own thread).
namespace {

using Backpack::AnswerBookManager;
using Backpack::AnswerBookSaveData;

constexpr int CAP = 1000;

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Host::Engine> engine;
    std::unique_ptr<Host::SceneObject> scene;
    AnswerBookManager* book = nullptr;

    App() {
        Host::Engine::Services s;
        s.clock = std::make_unique<Platform::Clock>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
        s.settings = std::make_unique<Platform::Settings>(dir.filePath(QStringLiteral("settings.db")));
        s.dataRoot = dir.path();
        engine = std::make_unique<Host::Engine>(std::move(s));
        scene = std::make_unique<Host::SceneObject>();
        book = new AnswerBookManager(new Host::SceneObject(scene.get()));
        book->setProperty("enableAutoSave", false);
        engine->Adopt(scene.get());
        for (int i = 0; i < CAP; ++i)
            DeepSeek::AnswerBookChat::UserMessages().Raise(
                QStringLiteral(
                    "今天开会的时候老板又提到了项目的进度，我有点紧张，不过同事们都很支持我。第%1条")
                    .arg(i));
    }
};

QString History(App& app) {
    return app.book->SerializeBubbleHistory();
}

// Every byte of one save: the record's stream with its checksum, the file's trailer, the
// Base64 of the stored copies and the four older keys' texts.
void SaveBytes(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        AnswerBookSaveData d;
        d.keywordConfigsJson = Backpack::SerializeKeywordConfigs(app.book->keywordConfigs);
        d.songChatConfigsJson = Backpack::SerializeSongChatConfigs(app.book->songChatConfigs);
        d.generalChatConfigJson = Backpack::SerializeGeneralChatConfig(app.book->generalSongChatConfig);
        d.branchConfigsJson = Backpack::SerializeBranchConfigs(app.book->branchConfigs);
        d.bubbleHistoryJson = History(app);
        d.dataVersion = QStringLiteral("3");
        d.deviceId = app.book->DeviceId();
        const QByteArray stream = Backpack::EncodeStamped(d);
        benchmark::DoNotOptimize(Platform::ChecksummedCopies::FileBytes(stream, d.crc32));
        benchmark::DoNotOptimize(Platform::ChecksummedCopies::CopyText(stream));
    }
}
BENCHMARK(SaveBytes)->Name("AnswerBookSaveBytesAt1000/Velmora")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes as the save was first written: the tables serialised again for the older
// keys, the record encoded once for its checksum and again to be written, and the Base64
// made for each stored copy.
void SaveBytesAsFirstWritten(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        AnswerBookSaveData d;
        d.keywordConfigsJson = Backpack::SerializeKeywordConfigs(app.book->keywordConfigs);
        d.songChatConfigsJson = Backpack::SerializeSongChatConfigs(app.book->songChatConfigs);
        d.generalChatConfigJson = Backpack::SerializeGeneralChatConfig(app.book->generalSongChatConfig);
        d.branchConfigsJson = Backpack::SerializeBranchConfigs(app.book->branchConfigs);
        d.bubbleHistoryJson = History(app);
        d.dataVersion = QStringLiteral("3");
        d.deviceId = app.book->DeviceId();
        d.crc32 = Backpack::CalculateCRC32(d);
        const QByteArray stream = Backpack::EncodeAnswerBookSave(d);
        benchmark::DoNotOptimize(Platform::ChecksummedCopies::FileBytes(stream, d.crc32));
        benchmark::DoNotOptimize(Platform::ChecksummedCopies::CopyText(stream));
        benchmark::DoNotOptimize(Platform::ChecksummedCopies::CopyText(stream));
        benchmark::DoNotOptimize(Backpack::SerializeKeywordConfigs(app.book->keywordConfigs));
        benchmark::DoNotOptimize(Backpack::SerializeSongChatConfigs(app.book->songChatConfigs));
        benchmark::DoNotOptimize(Backpack::SerializeGeneralChatConfig(app.book->generalSongChatConfig));
        benchmark::DoNotOptimize(Backpack::SerializeBranchConfigs(app.book->branchConfigs));
    }
}
BENCHMARK(SaveBytesAsFirstWritten)
    ->Name("AnswerBookSaveBytesAt1000/Before")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole save on the interface thread, writes included (one figure, no pair).
void Save(benchmark::State& state) {
    App app;
    for (auto _ : state)
        app.book->SaveAllData();
    app.engine->Settings().Flush();
}
BENCHMARK(Save)->Name("AnswerBookSaveAt1000")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
