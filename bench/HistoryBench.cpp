#include "chat/ChatHistoryFile.h"
#include "platform/Files.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A reply's save with the chat history at its cap of 2,000 records (about 0.7 MB on disk):
// the interface thread's time. Before, the whole list was serialised and written and synced
// there on every reply; now the record is handed to the writer thread, which appends one
// journal line (its time is left out: the writer lands each reply before the next).
namespace {

using DeepSeek::ChatHistoryFile;
using DeepSeek::ChatMessageData;

constexpr int CAP = 2000;

ChatMessageData Record(int i) {
    return {QStringLiteral("今天开会的时候老板又提到了项目的进度，我有点紧张，不过同事们都很支持我。"
                           "下班以后想去吃火锅，顺便散散步，放松一下心情，第%1条")
                .arg(i),
            i % 2 == 0,
            {},
            i % 2 == 0 ? QStringLiteral("user") : QStringLiteral("assistant"),
            {},
            {}};
}

QList<ChatMessageData> Full() {
    QList<ChatMessageData> list;
    for (int i = 0; i < CAP; ++i)
        list.append(Record(i));
    return list;
}

void WholeRewrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat_history.json"));
    QList<ChatMessageData> list = Full();
    int i = CAP;
    for (auto _ : state) {
        list.append(Record(++i));
        list.remove(0, list.size() - CAP);
        Platform::Files::WriteAtomic(path, ChatHistoryFile::SnapshotBytes(list));
    }
    state.counters["bytes"] = double(ChatHistoryFile::SnapshotBytes(list).size());
}
BENCHMARK(WholeRewrite)->Name("HistoryReplySaveAt2000/Before")->Unit(benchmark::kMicrosecond)->UseRealTime();

void JournalAppend(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat_history.json"));
    Platform::Files::WriteAtomic(path, ChatHistoryFile::SnapshotBytes(Full()));
    ChatHistoryFile file(path, CAP, nullptr);
    file.Load();
    file.Flush();
    int i = CAP;
    for (auto _ : state) {
        file.Append(Record(++i));
        state.PauseTiming();
        file.Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(JournalAppend)
    ->Name("HistoryReplySaveAt2000/Velmora")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
