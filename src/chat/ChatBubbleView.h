#pragma once
#include "chat/BubbleList.h"
#include "host/Component.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include <QPointer>
#include <QQmlComponent>
#include <vector>

namespace DeepSeek {

/// The chat's bubbles in its scroll view: each is made from the user or the reply template,
/// stacked top down at a width of 940, its first label given the formatted text as plain
/// text (cut to `MAX_SHOWN_UNITS` with "…"; the transcript keeps it whole) and its height
/// fitted to it. Thinking dots cycle "." to "......" every 0.12 s; scrolling glides over
/// 0.15 s (0.2 s by a distance), two frames after the change, in frame time.
class ChatBubbleView : public Host::Component, public BubbleList {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::ScrollView* chatScroll MEMBER chatScroll NOTIFY changed)
    Q_PROPERTY(QQmlComponent* userBubbleTemplate MEMBER userBubbleTemplate NOTIFY changed)
    Q_PROPERTY(QQmlComponent* aiBubbleTemplate MEMBER aiBubbleTemplate NOTIFY changed)
    Q_PROPERTY(Ui::Label* loadingIndicator MEMBER loadingIndicator NOTIFY changed)
    Q_PROPERTY(double bubblePadding MEMBER bubblePadding NOTIFY changed)
    Q_PROPERTY(double bubbleSpacing MEMBER bubbleSpacing NOTIFY changed)
    Q_PROPERTY(double minBubbleHeight MEMBER minBubbleHeight NOTIFY changed)
    Q_PROPERTY(double textWidth MEMBER textWidth NOTIFY changed)
    Q_PROPERTY(double contentHeight READ ContentHeight NOTIFY layoutChanged)

public:
    static constexpr double BUBBLE_FIXED_WIDTH = 940;

    using Host::Component::Component;

    quint64 Add(const QString& text, bool isUser, bool thinking) override;
    quint64 AddHistory(const QString& text, bool isUser) override;
    bool Exists(quint64 id) const override;
    void SetText(quint64 id, const QString& text) override;
    void StopDots(quint64 id) override;
    void Remove(quint64 id) override;
    void Clear() override;
    void ScrollToBottom() override;
    void ScrollToBottomImmediate() override;
    void ScrollBy(float distance) override;
    double ScrollPosition() const override;
    void RestoreScrollPosition(double position) override;
    void ShowLoading(const QString& text) override;
    QList<Entry> Transcript() const override;

    /// Replaces a template when both the old and the new one exist; shown bubbles keep theirs.
    bool SetTemplate(bool user, QQmlComponent* replacement);
    void SetFullScreen(bool on) { isFullScreen = on; }
    void RecalculateContentHeight();
    double ContentHeight() const { return contentHeight; }
    QQuickItem* BubbleItem(quint64 id) const;

    void Start() override;

    QPointer<Ui::ScrollView> chatScroll;
    QPointer<QQmlComponent> userBubbleTemplate, aiBubbleTemplate;
    QPointer<Ui::Label> loadingIndicator;
    double bubblePadding = 8, bubbleSpacing = 4, minBubbleHeight = 50, textWidth = 780;

Q_SIGNALS:
    void changed();
    void layoutChanged();

private:
    struct Bubble {
        quint64 id;
        bool user;
        QString text, shown; // as set; as the label shows it before formatting
        QPointer<QQuickItem> item;
        QPointer<Ui::Label> label;
        Host::SequenceHandle dots = 0;
    };
    quint64 Create(const QString& text, bool isUser, bool thinking, qsizetype at);
    Bubble* Find(quint64 id);
    const Bubble* Find(quint64 id) const;
    void Show(Bubble& b, const QString& text);
    void Prune();
    void StartScroll(Host::Sequence sequence);
    Host::Sequence Dots(quint64 id);
    Host::Sequence GlideToBottom();
    Host::Sequence GlideBy(double distance);
    Host::Sequence Glide(double target, double duration);
    bool ContentFits() const;

    std::vector<Bubble> bubbles;
    std::vector<Host::SequenceHandle> scrolls;
    quint64 lastId = 0;
    qsizetype historyEnd = 0;
    double contentHeight = 0;
    bool isFullScreen = false;
};

} // namespace DeepSeek
