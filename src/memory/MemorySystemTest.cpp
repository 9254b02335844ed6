/*
 * Exercises the memory engine from a development scene with a scripted conversation, then logs the
 * enriched prompt, a similarity search and the preference summary. Start first checks that the
 * data folder is a temporary one, since every message processed is saved to the stored profile.
 * The test runs as a coroutine that gives up control between steps, so it tests the engine pointer
 * again after each wait. F1 repeats the test, F2 logs the statistics and F3 clears the memory.
 */
#include "memory/MemorySystemTest.h"
#include "host/Engine.h"
#include "memory/MemorySystem.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/Input.h"
#include <QDir>
#include <QFileInfo>

namespace DeepSeek {

namespace {

// Likes, dislikes, moods and an interest, to give the collector different kinds of statement. The
// texts are UTF-8 bytes, so they go through QString::fromUtf8 where they are used.
const char* const USER_MESSAGES[] = {"我喜欢玩游戏，特别是动作游戏",   "我不喜欢吃辣的食物",
                                     "今天心情很好，想听音乐放松一下", "我最喜欢的是游泳和跑步",
                                     "讨厌下雨天，感觉很沮丧",         "我对编程很感兴趣，想学新的技术",
                                     "不喜欢恐怖电影，觉得太吓人了"};
const char* const REPLIES[] = {"听起来你很喜欢动作游戏呢！", "明白了，你不喜欢辣食",
                               "音乐确实能让人放松心情"};
const char* const BASE_PROMPT = "你是一个AI助手，请友善地回复用户。";
const char* const QUERY = "我喜欢玩游戏";
const char* const SINGLE_MESSAGE = "我非常喜欢听古典音乐和爵士乐";

void Log(const QString& line) {
    qCInfo(lcApp).noquote() << line;
}

} // namespace

MemorySystemTest::MemorySystemTest(QObject* parent)
    : Host::Component(parent) {}

// Accepts only a folder strictly inside the system's temporary folder. Canonical paths resolve
// links and "..", and are empty for a path that does not exist, which counts as a refusal. The
// added slash stops mere name prefixes: with /tmp as the temporary folder, /tmp/run1 passes, while
// /tmp2 and /tmp itself do not.
bool MemorySystemTest::IsThrowAwayFolder(const QString& dataPath) {
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    const QString data = QFileInfo(dataPath).canonicalFilePath();
    return !temp.isEmpty() && !data.isEmpty() && data.startsWith(temp + QLatin1Char('/'));
}

void MemorySystemTest::Start() {
    const QString data = Host()->DataPath(QString());
    if (!IsThrowAwayFolder(data)) {
        // StartUp never runs after a refusal, so `memorySystem` stays unset and the keys and test
        // methods do nothing.
        refused = true;
        Q_EMIT refusedChanged();
        qCWarning(lcApp).noquote() << QStringLiteral(
                                          "记忆系统测试会写入记忆档案，只在临时数据目录中运行；已拒绝: ") +
                                          data;
        return;
    }
    StartSequence(StartUp());
}

// Waits a frame before obtaining the engine and another before the first test, so neither happens
// in the frame that ran Start.
Host::Sequence MemorySystemTest::StartUp() {
    co_await Host::Frames{1};
    memorySystem = MemorySystem::Instance();
    co_await Host::Frames{1};
    StartSequence(FullTest()); // the first run does not look at isTesting
}

void MemorySystemTest::Update() {
    // The keys have no effect until StartUp has obtained the engine.
    if (!memorySystem)
        return;
    Ui::Input* input = Ui::Input::Get();
    if (input->KeyDown(Qt::Key_F1))
        RunFullTest();
    if (input->KeyDown(Qt::Key_F2))
        ShowStatistics();
    if (input->KeyDown(Qt::Key_F3))
        ClearMemory();
}

void MemorySystemTest::SetTesting(bool on) {
    // Signals only real changes, so setting the same state twice does not notify listeners again.
    if (isTesting == on)
        return;
    isTesting = on;
    Q_EMIT isTestingChanged();
}

void MemorySystemTest::RunFullTest() {
    // FullTest does not check the flag itself, so this guard is what keeps two runs from mixing
    // their messages.
    if (memorySystem && !isTesting)
        StartSequence(FullTest());
}

// If the engine goes away during a wait, the loops stop and the remaining parts are skipped, but
// control still reaches the last line, which clears the flag so that another run can start.
Host::Sequence MemorySystemTest::FullTest() {
    SetTesting(true);
    Log(QStringLiteral("开始运行记忆系统测试..."));
    Log(QStringLiteral("测试1: 消息处理功能"));
    for (const char* text : USER_MESSAGES) {
        if (!memorySystem)
            break;
        memorySystem->ProcessChatMessage(QString::fromUtf8(text), true);
        // The seven messages and three replies each wait a tenth of a second, so this part takes
        // at least about one second.
        co_await Host::Seconds{0.1};
    }
    for (const char* text : REPLIES) {
        if (!memorySystem)
            break;
        // Passing false marks these as replies: memories made from them get the context
        // "ai_response" instead of "user_input".
        memorySystem->ProcessChatMessage(QString::fromUtf8(text), false);
        co_await Host::Seconds{0.1};
    }
    Log(QStringLiteral("消息处理测试完成"));

    if (memorySystem) {
        Log(QStringLiteral("测试2: 记忆增强提示词"));
        const QString base = QString::fromUtf8(BASE_PROMPT);
        const QString enhanced = memorySystem->GetMemoryEnhancedSystemPrompt(base);
        // The two lengths show whether memory added anything; they are equal when the engine fell
        // back to the base prompt.
        Log(QStringLiteral("基础提示词长度: %1").arg(base.size()));
        Log(QStringLiteral("增强提示词长度: %1").arg(enhanced.size()));
        Log(QStringLiteral("增强提示词预览: ") + Platform::Text::Cut(enhanced, 200) + QStringLiteral("..."));
    }
    co_await Host::Frames{1};

    if (memorySystem) {
        Log(QStringLiteral("测试3: 向量相似性搜索"));
        const QString query = QString::fromUtf8(QUERY);
        // The query is the opening of the first sample message, so a related memory should be
        // among the stored ones. At most three come back, best match first.
        const QStringList found = memorySystem->GetRelevantContextMemories(query, 3);
        Log(QStringLiteral("查询: ") + query);
        Log(QStringLiteral("找到的相关记忆数量: %1").arg(found.size()));
        // The memory's text is inserted by the last arg call, so a "%1" inside it is not mistaken
        // for a placeholder.
        for (qsizetype i = 0; i < found.size(); ++i)
            Log(QStringLiteral("相关记忆%1: %2").arg(i + 1).arg(found[i]));
    }
    co_await Host::Frames{1};

    if (memorySystem) {
        Log(QStringLiteral("测试4: 记忆摘要生成"));
        Log(QStringLiteral("用户偏好摘要: ") + memorySystem->GetUserPreferencesSummary());
    }
    co_await Host::Frames{1};

    Log(QStringLiteral("记忆系统测试完成！"));
    SetTesting(false);
}

void MemorySystemTest::ShowStatistics() {
    if (!memorySystem)
        return;
    // All the texts are gathered before the first line is logged, so warnings from these calls
    // cannot land in the middle of the block.
    const QString stats = memorySystem->GetMemoryStats();
    const QString summary = memorySystem->GetUserPreferencesSummary();
    const QString tags = GetAllTagsInfo();
    for (const QString& line :
         {QStringLiteral("=== 记忆系统统计 ==="), stats, QStringLiteral("用户偏好:"), summary,
          QStringLiteral("所有记忆标签:"), tags, QStringLiteral("===================")})
        Log(line);
}

void MemorySystemTest::ClearMemory() {
    if (!memorySystem)
        return;
    // This empties the stored profile too, as ClearAllMemory saves the new one at once.
    memorySystem->ClearAllMemory();
    Log(QStringLiteral("记忆系统已清空"));
}

// Does not look at `isTesting`, so its message can fall between those of a running full test.
void MemorySystemTest::TestSingleMessage() {
    if (!memorySystem)
        return;
    const QString message = QString::fromUtf8(SINGLE_MESSAGE);
    memorySystem->ProcessChatMessage(message, true);
    Log(QStringLiteral("已处理测试消息: ") + message);
}

// The index is the numeric value of a MemoryTagType, so the names must keep the order of that
// enumeration, and a new kind needs a name here and a higher bound below. Values outside 0 to 8
// give the "unknown" text.
QString MemorySystemTest::TagTypeDisplayName(int type) {
    static const char* const names[] = {"偏好", "情感", "话题", "活动", "关系",
                                        "性格", "兴趣", "厌恶", "其他"};
    return type >= 0 && type < 9 ? QString::fromUtf8(names[type]) : QStringLiteral("未知");
}

QString MemorySystemTest::GetAllTagsInfo() const {
    if (!memorySystem)
        return QStringLiteral("记忆系统未初始化");
    try {
        const SmartMemoryProfile* profile = memorySystem->userProfile();
        if (!profile || profile->tags.size() == 0)
            return QStringLiteral("暂无记忆标签");
        // Groups appear in the order their kind is first met, and tags within a group keep the
        // profile's order.
        Platform::OrderedMap<int, QStringList> groups;
        for (const auto& [name, tag] : profile->tags) {
            const float s = tag.sentiment;
            // Uses the same neutral band as the preference summary: 0.05 is neutral, 0.3 a like
            // and -0.3 a dislike.
            const QString leaning = s > 0.1f    ? QStringLiteral("喜欢")
                                    : s < -0.1f ? QStringLiteral("讨厌")
                                                : QStringLiteral("中性");
            // The format writes a minus sign by itself but no plus, hence the second pattern: 0.3
            // becomes "+0.3" and -0.4 stays "-0.4".
            const QString sentiment = Platform::Text::Format(s >= 0 ? u"+{0:F1}" : u"{0:F1}", s);
            groups[int(tag.tagType)].append(Platform::Text::Format(u"{0}: {1}({2}), 权重:{3:F2}, 频次:{4}",
                                                                   tag.tagName, leaning, sentiment,
                                                                   tag.weight, tag.frequency));
        }
        QStringList lines;
        for (const auto& [type, tagLines] : groups) {
            lines.append(QLatin1Char('[') + TagTypeDisplayName(type) + QLatin1Char(']'));
            lines += tagLines;
            // The empty entry becomes a blank line after each group once the lines are joined.
            lines.append(QString());
        }
        return lines.join(QLatin1Char('\n'));
    } catch (const std::exception& e) {
        return QStringLiteral("获取标签信息失败: ") + QString::fromUtf8(e.what());
    }
}

} // namespace DeepSeek
