// The answer book's bubble history: records in sessions, their JSON and the replay at start.
#include "answerbook/AnswerBookLog.h"
#include "answerbook/AnswerBookManager.h"
#include "chat/AnswerBookChat.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"

namespace Backpack {

using namespace AnswerBookLog;

// Copies the limits into the history itself, where SerializeBubbleHistory reads them; with cleanup
// switched on here, the save trims to maxRecords.
void AnswerBookManager::InitializeBubbleHistoryConfig() {
    bubbleHistoryData.maxRecords = maxBubbleHistoryCount;
    bubbleHistoryData.maxSessions = maxSessionCount;
    bubbleHistoryData.enableAutoCleanup = true;
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("气泡历史配置: 最大记录=%1, 最大会话=%2")
                                            .arg(maxBubbleHistoryCount)
                                            .arg(maxSessionCount);
}

// The road shared by the Add methods. A player's record opens a session of its own and takes its
// id; other records keep the session id they arrive with, so a caller that wants one in a session
// must set it first.
void AnswerBookManager::AddBubbleRecord(BubbleRecord record) {
    if (!enableBubbleHistory)
        return;
    if (record.isFromPlayer || record.type == BubbleType::PlayerMessage) {
        BubbleSession session = BubbleSession::Make(record.timestamp);
        session.title = SessionTitle(record.bubbleText);
        session.primaryType = record.type;
        session.bubbleCount = 1;
        record.sessionId = session.sessionId;
        bubbleHistoryData.AddSession(std::move(session));
    }
    // Built before the record is moved into the history, since its text may be gone afterwards.
    const QString line = PREFIX + "气泡已记录: [" + record.GetTypeString() + "] " + record.bubbleText;
    bubbleHistoryData.AddRecord(std::move(record), UtcMs());
    qCInfo(lcApp).noquote() << line;
    HistoryChanged();
}

void AnswerBookManager::HistoryChanged() {
    // While the answer book replays, the chat shows only the replay: every new record is
    // saved at once, so that an abrupt end loses nothing from view.
    if (enableAutoSave && !autosaveSuspended)
        SaveRobustData();
}

// Puts a record into the newest session if that one is still open, raising its count and moving
// its end time. With no session, or an ended one, the record is left as it came. The caller must
// then add the record, or the count would be one too high.
void AnswerBookManager::JoinLastSession(BubbleRecord& record) {
    if (bubbleHistoryData.sessions.isEmpty() || bubbleHistoryData.sessions.last().isEnded)
        return;
    BubbleSession& last = bubbleHistoryData.sessions.last();
    record.sessionId = last.sessionId;
    ++last.bubbleCount;
    last.endTime = record.timestamp;
}

void AnswerBookManager::AddPlayerBubbleRecord(const QString& message) {
    AddBubbleRecord(BubbleRecord::CreatePlayerMessage(message, QString(), UtcMs()));
}

void AnswerBookManager::AddKeywordResponseBubble(const QString& text, const QString& keyword,
                                                 const QString& responseId) {
    // Checked here as well as in AddBubbleRecord, because the session is changed first: without
    // this, a switched-off history would still gain sessions and counts for records that are then
    // dropped.
    if (!enableBubbleHistory)
        return;
    BubbleRecord record = BubbleRecord::CreateKeywordResponse(text, keyword, responseId, UtcMs());
    if (!bubbleHistoryData.sessions.isEmpty() && !bubbleHistoryData.sessions.last().isEnded) {
        JoinLastSession(record);
    } else {
        // With no open session the reply starts one, titled by its keyword. The count starts at 1
        // for the record added just below.
        BubbleSession session = BubbleSession::Make(record.timestamp);
        session.title = keyword;
        session.primaryType = BubbleType::KeywordResponse;
        session.bubbleCount = 1;
        record.sessionId = session.sessionId;
        bubbleHistoryData.AddSession(std::move(session));
    }
    AddBubbleRecord(std::move(record));
}

// Goes in without JoinLastSession, so an open session's count and end time do not change. Song and
// general lines do the same.
void AnswerBookManager::AddProactiveDialogBubble(const QString& text) {
    AddBubbleRecord(BubbleRecord::Make(BubbleType::ProactiveDialog, text, UtcMs()));
}

void AnswerBookManager::AddSongChatBubble(const QString& text, const QString& songName) {
    AddBubbleRecord(BubbleRecord::CreateSongChat(text, songName, UtcMs()));
}

void AnswerBookManager::AddGeneralChatBubble(const QString& text) {
    AddBubbleRecord(BubbleRecord::Make(BubbleType::GeneralChat, text, UtcMs()));
}

// A reply joins the open session: after a player's message has opened one with a count of 1, the
// reply makes it 2. Unlike a keyword reply, it opens no session when there is none to join.
void AnswerBookManager::AddAiResponseBubble(const QString& text) {
    if (!enableBubbleHistory)
        return;
    BubbleRecord record = BubbleRecord::Make(BubbleType::AiResponse, text, UtcMs());
    JoinLastSession(record);
    AddBubbleRecord(std::move(record));
}

// Closes the newest session, so a following AI reply joins nothing and a following keyword reply
// opens a new one. A second call returns early and keeps the first end time.
void AnswerBookManager::EndCurrentSession() {
    if (bubbleHistoryData.sessions.isEmpty() || bubbleHistoryData.sessions.last().isEnded)
        return;
    bubbleHistoryData.sessions.last().isEnded = true;
    bubbleHistoryData.sessions.last().endTime = UtcMs();
}

QString AnswerBookManager::GetBubbleHistoryAsJson() const {
    return QString::fromUtf8(Platform::Json::ToJson(bubbleHistoryData, true));
}

// Compares with the text of GetTypeString, exactly and with case; an unknown name gives an empty
// list. The results are copies in the history's order.
QList<BubbleRecord> AnswerBookManager::GetBubblesByType(const QString& typeString) const {
    QList<BubbleRecord> out;
    for (const BubbleRecord& r : bubbleHistoryData.records)
        if (r.GetTypeString() == typeString)
            out << r;
    return out;
}

// Whatever is not marked as the player's counts as the partner's, so song and idle lines can be
// here beside the AI's replies.
QList<BubbleRecord> AnswerBookManager::GetPartnerBubbles() const {
    QList<BubbleRecord> out;
    for (const BubbleRecord& r : bubbleHistoryData.records)
        if (!r.isFromPlayer)
            out << r;
    return out;
}

QList<BubbleRecord> AnswerBookManager::GetPlayerMessages() const {
    QList<BubbleRecord> out;
    for (const BubbleRecord& r : bubbleHistoryData.records)
        if (r.isFromPlayer)
            out << r;
    return out;
}

void AnswerBookManager::ClearBubbleHistory() {
    bubbleHistoryData.Clear(UtcMs());
    qCInfo(lcApp).noquote() << PREFIX + "气泡历史已清空";
}

QString AnswerBookManager::GetBubbleHistoryStats() const {
    const auto& h = bubbleHistoryData;
    if (h.records.isEmpty())
        return QStringLiteral("气泡历史数据为空");
    QStringList lines{QStringLiteral("=== 气泡历史统计 ==="),
                      QStringLiteral("总记录数: %1").arg(h.records.size()),
                      QStringLiteral("总会话数: %1").arg(h.sessions.size()),
                      QStringLiteral("数据版本: %1").arg(h.dataVersion),
                      QString(),
                      QStringLiteral("按类型统计:")};
    // Walks the enum by number, so the kinds must stay contiguous between PlayerMessage and Other;
    // one placed outside these ends would not be listed. Kinds with no records are left out.
    for (int t = int(BubbleType::PlayerMessage); t <= int(BubbleType::Other); ++t)
        if (const int n = h.GetCountByType(BubbleType(t)))
            lines << QStringLiteral("  - %1: %2 条").arg(BubbleTypeName(BubbleType(t))).arg(n);
    // The partner's count is the rest: 10 records with 4 from the player give 6.
    const qsizetype player = GetPlayerMessages().size();
    lines << QString() << QStringLiteral("对方气泡: %1 条").arg(h.records.size() - player)
          << QStringLiteral("玩家消息: %1 条").arg(player);
    return lines.join(QLatin1Char('\n'));
}

// Gives the history as indented JSON, or a null string when the history is switched off. It is not
// const: the time stamp, the trimming and the total are written into the live history before it is
// serialised.
QString AnswerBookManager::SerializeBubbleHistory() {
    if (!enableBubbleHistory) {
        qCInfo(lcApp).noquote() << PREFIX + "气泡历史未启用或为空，不保存";
        return QString();
    }
    auto& h = bubbleHistoryData;
    h.lastModifiedTimestamp = UtcMs();
    // Drops the oldest records, which stand at the front: with a limit of 1,000 and 1,003 records,
    // the first 3 go. A limit of zero or less means no trimming. Sessions are not trimmed here.
    if (h.enableAutoCleanup && h.maxRecords > 0 && h.maxRecords < h.records.size())
        h.records.remove(0, h.records.size() - h.maxRecords);
    // Counted after the trimming, so that the stored total matches the stored records.
    h.totalBubbleCount = qint32(h.records.size());
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("气泡历史已序列化: %1 条记录，%2 个会话")
                                            .arg(h.records.size())
                                            .arg(h.sessions.size());
    return QString::fromUtf8(Platform::Json::ToJson(h, true));
}

// Replaces the history in memory on every path. The result tells whether the text could be read,
// not whether it held records: empty text or a switched-off history gives a new history and true,
// while text that is not JSON, or an exception, gives a new history and false.
bool AnswerBookManager::RestoreBubbleHistory(const QString& json) {
    const auto fresh = [this](bool read) {
        bubbleHistoryData = BubbleHistoryData::Make(UtcMs());
        return read;
    };
    if (json.isEmpty()) {
        qCInfo(lcApp).noquote() << PREFIX + "气泡历史JSON为空，无法恢复";
        return fresh(true);
    }
    if (!enableBubbleHistory) {
        qCInfo(lcApp).noquote() << PREFIX + "气泡历史未启用，跳过恢复";
        return fresh(true);
    }
    try {
        // Read into a local first, so an exception halfway leaves no half-filled history behind.
        BubbleHistoryData restored;
        QString why;
        const auto outcome = Platform::Json::ReadRecord(json.toUtf8(), restored, &why);
        if (outcome == Platform::Json::Outcome::NotJson) {
            qCWarning(lcApp).noquote() << PREFIX + "气泡历史解析结果为null";
            return fresh(false);
        }
        if (outcome == Platform::Json::Outcome::WrongKind) // what read is kept
            qCWarning(lcApp).noquote() << PREFIX + "气泡历史部分损坏，保留可读的部分: " + why;
        // The whole structure is replaced, its limits and cleanup flag included, so limits that
        // must hold afterwards have to be set after this call.
        bubbleHistoryData = std::move(restored);
        qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("已恢复气泡历史: %1 条记录，%2 个会话")
                                                .arg(bubbleHistoryData.records.size())
                                                .arg(bubbleHistoryData.sessions.size());
        return true;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << PREFIX + "恢复气泡历史失败: " + QString::fromUtf8(e.what());
        return fresh(false);
    }
}

void AnswerBookManager::ReplayIntoRebuiltView() {
    // Everything shown since the start is in the history too: the view reads as it did.
    StopSequence(replaySequence);
    // The earlier replay is stopped first, or two would add their bubbles in turn. The records are
    // passed as a copy, so those added while the replay waits do not change what it walks through.
    replaySequence = StartSequence(ReplaySequence(bubbleHistoryData.records, false));
}

// Shows stored records as bubbles again. It never calls AddBubbleRecord, so a replay does not
// lengthen the history it reads.
Host::Sequence AnswerBookManager::ReplaySequence(QList<BubbleRecord> snapshot, bool atStart) {
    if (atStart)
        co_await Host::RealSeconds{0.5};
    if (snapshot.isEmpty())
        co_return;
    if (!chatWindow)
        if (auto* found = DeepSeek::AnswerBookChat::Find(*Host()))
            chatWindow = dynamic_cast<QObject*>(found);
    if (!Chat())
        co_return;
    // Takes empty bubbles out of the snapshot alone; the history keeps them. It comes before the
    // sound and the batches, so neither counts them.
    snapshot.removeIf([](const BubbleRecord& r) { return r.bubbleText.isEmpty(); });
    // The sound needs at least one bubble from the partner; a replay of the player's messages
    // alone stays silent.
    if (atStart &&
        std::any_of(snapshot.begin(), snapshot.end(), [](const BubbleRecord& r) { return !r.isFromPlayer; }))
        if (auto* sound = DeepSeek::SoundManager::Instance())
            sound->Play_BubblePop(); // once for the whole replay
    // In the batches of the chat's own history display: a long history never stalls a frame.
    for (qsizetype done = 0; done < snapshot.size();) {
        // The last batch may be shorter: with a batch size of 20, 45 records would go as 20, 20
        // and 5.
        const qsizetype end = qMin(done + DeepSeek::AnswerBookChat::HISTORY_BATCH_SIZE, snapshot.size());
        for (; done < end; ++done) {
            const BubbleRecord& r = snapshot[done];
            // Asked for again at each bubble, because the window can go away while the sequence
            // waits between batches.
            auto* chat = Chat();
            if (!chat)
                co_return;
            chat->AddReplayedBubble(r.bubbleText, r.isFromPlayer, r.isFromPlayer ? 40 : 80);
            qCInfo(lcApp).noquote() << PREFIX +
                                           QStringLiteral("恢复气泡: [%1] %2 - ")
                                               .arg(r.GetTypeString(), r.isFromPlayer ? "用户" : "角色") +
                                           r.bubbleText;
        }
        // One frame passes after every batch, the last included; the longer pause is kept for when
        // more bubbles follow.
        co_await Host::Frames{1};
        if (done < snapshot.size())
            co_await Host::RealSeconds{0.05};
    }
    // The bubbles' own glides start from one place and end short of the newest; once they
    // are over, the chat opens where the conversation stopped.
    co_await Host::RealSeconds{0.25};
    if (auto* chat = Chat())
        chat->ScrollToNewest();
}

} // namespace Backpack
