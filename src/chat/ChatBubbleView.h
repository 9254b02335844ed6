#pragma once
#include "chat/BubbleList.h"
#include "chat/BubbleText.h"
#include "host/Component.h"
#include "ui/GrowingText.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include <QPointer>
#include <QQmlComponent>
#include <memory>
#include <vector>

namespace DeepSeek {

/// The chat's bubbles in its scroll view: each is made from the user or the reply template,
/// stacked top down at a width of 940, its first label given the formatted text as plain
/// text (cut to `MAX_SHOWN_UNITS` with "…"; the transcript keeps it whole) and its height
/// fitted to it. Thinking dots cycle "." to "......" every 0.12 s; scrolling glides over
/// 0.15 s (0.2 s by a distance), two frames after the change, in frame time.
///
/// A long chat holds items only near the view: the view keeps a light record of every
/// bubble (side, text, skin, place and height) and, once a frame, makes the items of the
/// batches of `HISTORY_BATCH_SIZE` records that lie within a viewport of what is seen, and
/// gives back the others. The live reply bubble (running dots, or the bubble last written
/// into) keeps its item. Every operation acts on the records; an item that another component
/// destroys removes its bubble, as before. Of the items, only those in sight are shown: the
/// view clips the others away anyway, and a hidden item's nodes leave the scene graph, so a
/// frame neither walks nor moves them while the view glides. A reply that grows as it is typed is laid out in
/// stretches (`Ui::GrowingText`): each piece lays out only its last lines.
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
    /// The bubble's item while it is live, else nothing.
    QQuickItem* BubbleItem(quint64 id) const;
    /// How many bubbles hold an item now.
    int LiveItemCount() const;

    void Start() override;
    /// Makes and gives back items as the view moves over the records.
    void Update() override;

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
        QString text, shown;          // as set; as the label shows it before formatting
        QPointer<QQmlComponent> skin; // the template it was made from, kept when skins change
        double y = 0, height = 0;     // its place in the content
        bool made = false;            // it holds an item (which another component may destroy)
        QPointer<QQuickItem> item;
        QPointer<Ui::Label> label;
        Host::SequenceHandle dots = 0;
    };
    quint64 Create(const QString& text, bool isUser, bool thinking, qsizetype at);
    Bubble* Find(quint64 id);
    const Bubble* Find(quint64 id) const;
    QString Shown(const QString& text) const;
    void Show(Bubble& b, const QString& text);
    /// Shows a text that grows the one shown at its end by its last lines alone.
    bool Grow(Bubble& b, const QString& text);
    /// The growing bubble's label shows its whole text again.
    void SettleGrowing();
    void ShowDots(Bubble& b);
    /// Makes the item of the record at `at` from its skin, stacked in display order.
    bool Make(qsizetype at);
    void GiveBack(Bubble& b);
    /// Items for the batches near the view, none for the others.
    void SyncItems();
    /// Shows the items that lie within the view and hides the others. Runs whenever the view
    /// moves, a bubble's place changes or items are made, so that a frame never draws a stale
    /// set.
    void ShowOnlyInSight();
    bool Pinned(const Bubble& b) const;
    void Prune();
    void StartScroll(Host::Sequence sequence);
    Host::Sequence Dots(quint64 id);
    Host::Sequence GlideToBottom();
    Host::Sequence GlideBy(double distance);
    Host::Sequence Glide(double target, double duration);
    bool ContentFits() const;

    std::vector<Bubble> bubbles;
    std::vector<Host::SequenceHandle> scrolls;
    quint64 lastId = 0, lastWritten = 0;
    bool synced = false; // the items match the view since the last change
    double syncedTop = 0, syncedBottom = 0;
    std::unique_ptr<Ui::GrowingText> growing; // over the label of the bubble last written into
    QPointer<QQuickItem> growingItem;         // that bubble's item, told it grows
    BubbleText::GrowingFormat growingFormat;  // what that label shows, formatted as it grows
    qsizetype historyEnd = 0;
    double contentHeight = 0;
    bool isFullScreen = false;
};

} // namespace DeepSeek
