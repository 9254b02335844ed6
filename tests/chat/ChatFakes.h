/*
 * Stands in for the bubble view, the character's cues, the memory and the recorder, and keeps what
 * the chat code does to them in plain members that tests read directly. Nothing is drawn, and no
 * fake calls another. The memory fake can also be told to fail, which lets a test see how the
 * caller copes.
 */
#pragma once
#include "chat/BubbleList.h"
#include "chat/ChatCues.h"
#include "chat/ChatMemory.h"
#include "chat/ChatRecorder.h"
#include "host/Engine.h"
#include <QStringList>
#include <map>
#include <stdexcept>

namespace TestSupport {

/// Bubbles kept in a list, as the view would show them.
class FakeBubbles : public DeepSeek::BubbleList {
public:
    struct Bubble {
        bool user;
        QString text;
        bool dots;
    };
    // Ids start at 1 and only grow, so 0 is never a bubble. The map is sorted by id, which makes
    // its order the order of adding.
    quint64 Add(const QString& text, bool isUser, bool thinking) override {
        bubbles[++lastId] = {isUser, text, thinking};
        return lastId;
    }
    quint64 AddHistory(const QString& text, bool isUser) override { return Add(text, isUser, false); }
    bool Exists(quint64 id) const override { return bubbles.count(id) > 0; }
    // Without the check, operator[] would create an empty bubble for an id that was already
    // removed, and late updates would bring it back.
    void SetText(quint64 id, const QString& text) override {
        if (Exists(id))
            bubbles[id].text = text;
    }
    void StopDots(quint64 id) override {
        if (Exists(id))
            bubbles[id].dots = false;
    }
    void Remove(quint64 id) override { bubbles.erase(id); }
    // The id counter isn't reset, so an id held from before the clear can't match a later bubble.
    void Clear() override { bubbles.clear(); }
    void ScrollToBottom() override {}
    void ScrollToBottomImmediate() override {}
    void ScrollBy(float) override {}
    double ScrollPosition() const override { return position; }
    void RestoreScrollPosition(double p) override { position = p; }
    void ShowLoading(const QString& text) override { loading << text; }
    QList<Entry> Transcript() const override {
        QList<Entry> out;
        for (const auto& [id, b] : bubbles)
            out.append({b.user, b.text});
        return out;
    }
    // Needs at least one bubble; on an empty map there is no last element to refer to.
    const Bubble& Last() const { return bubbles.rbegin()->second; }
    QStringList Texts() const {
        QStringList out;
        for (const auto& [id, b] : bubbles)
            out << b.text;
        return out;
    }
    std::map<quint64, Bubble> bubbles;
    double position = 0;
    QStringList loading;

private:
    quint64 lastId = 0;
};

// All four cues go to one list, so a test can check their order as well as their number.
class RecordingCues : public DeepSeek::ChatCues {
public:
    void OnThinking() override { log << QStringLiteral("think"); }
    void OnStopThinking() override { log << QStringLiteral("stopThink"); }
    void OnStartSpeaking() override { log << QStringLiteral("speak"); }
    void OnStopSpeaking() override { log << QStringLiteral("stopSpeak"); }
    QStringList log;
};

class FakeMemory : public DeepSeek::ChatMemory {
public:
    void ProcessChatMessage(const QString& message, bool isUser) override {
        // Thrown before anything is recorded, so a failed message leaves no entry in seen.
        // Messages from the AI still get through.
        if (failOnUser && isUser)
            throw std::runtime_error("memory is broken");
        seen << (isUser ? QStringLiteral("user:") : QStringLiteral("ai:")) + message;
    }
    // Puts a visible mark in front, so a test can tell from a request whether the prompt passed
    // through the memory.
    QString GetMemoryEnhancedSystemPrompt(const QString& basePrompt) override {
        return QStringLiteral("[记忆]") + basePrompt;
    }
    void ClearAllMemory() override { seen << QStringLiteral("cleared"); }
    QStringList seen;
    bool failOnUser = false;
};

/// A recorder placed in the scene, as the memory book's will be.
class TestRecorder : public DeepSeek::ChatRecorder {
    Q_OBJECT
public:
    using DeepSeek::ChatRecorder::ChatRecorder;
    // Registers under the base type, since chat code looks for a ChatRecorder and doesn't know
    // this class.
    void Awake() override { Host()->ClaimInstance<DeepSeek::ChatRecorder>(this, true); }
    // The + binds tighter than <<, so prefix and message form one entry.
    void ProcessUserMessage(const QString& message) override { filed << QStringLiteral("user:") + message; }
    void ProcessAiMessage(const QString& message) override { filed << QStringLiteral("ai:") + message; }
    QStringList filed;
};

} // namespace TestSupport
