#include "answerbook/AnswerBookManager.h"
#include "answerbook/AnswerBookSave.h"
#include "answerbook/TableJson.h"
#include "chat/AnswerBookChat.h"
#include "host/Engine.h"
#include "platform/ChecksummedStore.h"
#include "platform/DurableFile.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The answer book's save with its history at the cap of 1,000 records, the interface thread's
// time. It saves after every new record, so this is what each message and line costs.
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

// The save as the answer book makes it: every byte built, the file handed to the stores'
// writer thread, the copies and older keys to the settings' own thread.
void Save(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        app.book->SaveAllData();
        state.PauseTiming();
        Platform::DurableFile::WaitForSaves(); // each save lands before the next, as records come
        state.ResumeTiming();
    }
    app.engine->Settings().Flush();
}
BENCHMARK(Save)->Name("AnswerBookSaveAt1000/Velmora")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes with the file written and synced on the interface thread, as a store that
// writes in place of the user's next frame would.
void SaveInPlace(benchmark::State& state) {
    App app;
    Platform::ChecksummedCopies copies(
        app.engine->Settings(), app.dir.filePath(AnswerBookManager::DATA_FILE_NAME),
        AnswerBookManager::DATA_PRIMARY_KEY, AnswerBookManager::DATA_BACKUP_KEY);
    auto& settings = app.engine->Settings();
    for (auto _ : state) {
        AnswerBookSaveData d;
        d.keywordConfigsJson = Backpack::SerializeKeywordConfigs(app.book->keywordConfigs);
        d.songChatConfigsJson = Backpack::SerializeSongChatConfigs(app.book->songChatConfigs);
        d.generalChatConfigJson = Backpack::SerializeGeneralChatConfig(app.book->generalSongChatConfig);
        d.branchConfigsJson = Backpack::SerializeBranchConfigs(app.book->branchConfigs);
        d.bubbleHistoryJson = app.book->SerializeBubbleHistory();
        d.dataVersion = QStringLiteral("3");
        d.deviceId = app.book->DeviceId();
        const QByteArray stream = Backpack::EncodeStamped(d);
        copies.WriteFileBytes(Platform::ChecksummedCopies::FileBytes(stream, d.crc32));
        const QString text = Platform::ChecksummedCopies::CopyText(stream);
        copies.WriteCopyText(Platform::StoreSource::Primary, text);
        copies.WriteCopyText(Platform::StoreSource::Backup, text);
        settings.SetString(AnswerBookManager::KEYWORD_CONFIGS_KEY, *d.keywordConfigsJson);
        settings.SetString(AnswerBookManager::SONG_CHAT_CONFIGS_KEY, *d.songChatConfigsJson);
        settings.SetString(AnswerBookManager::GENERAL_CHAT_CONFIG_KEY, *d.generalChatConfigJson);
        settings.SetString(AnswerBookManager::BRANCH_CONFIGS_KEY, *d.branchConfigsJson);
        settings.Save();
    }
    settings.Flush();
}
BENCHMARK(SaveInPlace)->Name("AnswerBookSaveAt1000/Before")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
