/*
 * Keeps a light record of each bubble (text, height, place) and gives it a QML item only while it
 * is near the viewport, so a long chat stays cheap. Layout and transcript work from the records
 * alone. Changes that move bubbles restack them through `RecalculateContentHeight`, which clears
 * `synced`; the next `Update` then makes or gives back items in `SyncItems`. A record that says
 * `made` but has no item lost it to another component, and `Prune` drops it, which shifts indexes
 * and ends the validity of pointers into `bubbles`.
 */
#include "chat/ChatBubbleView.h"
#include "chat/AnswerBookChat.h"
#include "chat/BubbleText.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/Label.h"
#include "ui/SceneLabels.h"
#include "ui/ScrollView.h"
#include "ui/Tween.h"

namespace DeepSeek {

namespace {
constexpr double THINKING_HEIGHT = 40;
constexpr qsizetype SURELY_WRAPS = 400; // units past which a text fills the bubble's width
// Items are made and given back in the batches of the history display.
constexpr qsizetype HISTORY_BATCH_SIZE = AnswerBookChat::HISTORY_BATCH_SIZE;
// How far beyond its rectangle a bubble may draw (the card's shadow reaches 14 units below
// it): a bubble this near the view is shown.
constexpr double SIGHT_MARGIN = 64;

} // namespace

void ChatBubbleView::Start() {
    if (loadingIndicator)
        loadingIndicator->setVisible(false);
    if (!chatScroll)
        return;
    // A glide, a flick or a drag moves the view between frame hooks: what comes into sight is
    // shown at once, before the frame that draws it.
    connect(chatScroll, &QQuickFlickable::contentYChanged, this, &ChatBubbleView::ShowOnlyInSight);
    connect(chatScroll, &QQuickItem::heightChanged, this, &ChatBubbleView::ShowOnlyInSight);
    if (QQuickItem* content = chatScroll->Content())
        connect(content, &QQuickItem::yChanged, this, &ChatBubbleView::ShowOnlyInSight);
}

quint64 ChatBubbleView::Add(const QString& text, bool isUser, bool thinking) {
    return Create(text, isUser, thinking, qsizetype(bubbles.size()));
}

quint64 ChatBubbleView::AddHistory(const QString& text, bool isUser) {
    // Lost records must go before `historyEnd` is read as the insert position, since dropping one
    // of the history lowers it. With 3 history bubbles and 2 newer ones, the next history bubble
    // goes in at index 3.
    Prune();
    const quint64 id = Create(text, isUser, false, historyEnd);
    if (id)
        ++historyEnd;
    return id;
}

quint64 ChatBubbleView::Create(const QString& text, bool isUser, bool thinking, qsizetype at) {
    QQuickItem* content = chatScroll ? chatScroll->Content() : nullptr;
    QQmlComponent* source = isUser ? userBubbleTemplate : aiBubbleTemplate;
    if (!content || !source)
        return 0;
    Prune();
    // `Prune` may have made the list shorter than the position the caller worked out, so it is
    // bounded again.
    at = qBound(qsizetype(0), at, qsizetype(bubbles.size()));
    // The record goes in before its item exists because `Make` works by index and looks at the
    // records after it. It is taken out again if no item can be made.
    bubbles.insert(bubbles.begin() + at,
                   Bubble{++lastId, isUser, text, QString(), source, 0, 0, false, nullptr, nullptr});
    if (!Make(at)) {
        bubbles.erase(bubbles.begin() + at);
        return 0;
    }
    Bubble& b = bubbles[at];
    synced = false;
    if (!b.label) {
        qCCritical(lcApp) << "气泡模板没有文本标签";
        b.height = b.item->height();
        return b.id;
    }
    Show(b, thinking ? QString() : text);
    const double height =
        thinking ? THINKING_HEIGHT : b.label->PreferredHeight(b.label->width()) + 2 * bubblePadding;
    b.height = qMax(height, minBubbleHeight);
    b.item->setSize(QSizeF(BUBBLE_FIXED_WIDTH, b.height));
    // Copied now because `RecalculateContentHeight` prunes, after which `b` may no longer refer to
    // this record.
    const quint64 id = b.id;
    if (thinking)
        b.dots = StartSequence(Dots(id));
    RecalculateContentHeight();
    return id;
}

bool ChatBubbleView::Make(qsizetype at) {
    Bubble& b = bubbles[at];
    QQuickItem* content = chatScroll ? chatScroll->Content() : nullptr;
    // A bubble made again keeps the template it was created with; the current one is used only
    // when `skin` is null.
    QQmlComponent* source = b.skin   ? b.skin.data()
                            : b.user ? userBubbleTemplate.data()
                                     : aiBubbleTemplate.data();
    if (!content || !source)
        return false;
    QQuickItem* item = Host()->Instantiate(source, content); // appended: the last child
    if (!item)
        return false;
    // The next record may have no item, so the search goes on to the nearest later one that has.
    for (qsizetype i = at + 1; i < qsizetype(bubbles.size()); ++i)
        if (bubbles[i].item) {
            item->stackBefore(bubbles[i].item); // the content's children stay in display order
            break;
        }
    b.skin = source;
    b.made = true;
    b.item = item;
    b.label = Ui::FirstLabelBelow(item);
    return true;
}

// Takes away the item but keeps the record, whose text and height are enough to lay the bubble out
// and make it again.
void ChatBubbleView::GiveBack(Bubble& b) {
    if (growing && growing->Over(b.label)) {
        growing.reset(); // its stretches go with the item
        growingItem.clear();
    }
    QQuickItem* item = b.item;
    // Cleared together with the item, so that `Prune` and `Find` do not take the record for one
    // whose item was destroyed elsewhere.
    b.made = false;
    b.item.clear();
    b.label.clear();
    if (item)
        Host()->Destroy(item);
}

// These bubbles keep their item even out of sight: the one last written to and those whose dots
// still run.
bool ChatBubbleView::Pinned(const Bubble& b) const {
    return b.id == lastWritten || (b.dots && IsRunning(b.dots));
}

void ChatBubbleView::Update() {
    SyncItems();
}

void ChatBubbleView::ShowOnlyInSight() {
    QQuickItem* content = chatScroll ? chatScroll->Content() : nullptr;
    if (!content)
        return;
    // Both edges are in the content's own coordinates. Scrolled to 500 in a view 600 high, with
    // the content at 0, the span is 436 to 1164.
    const double top = chatScroll->contentY() - content->y() - SIGHT_MARGIN;
    const double bottom = top + chatScroll->height() + 2 * SIGHT_MARGIN;
    for (const Bubble& b : bubbles) {
        // A scene object's visibility is its activity, which is not the view's to change.
        if (!b.item || qobject_cast<Host::SceneObject*>(b.item.data()))
            continue;
        b.item->setVisible(b.y + b.height >= top && b.y <= bottom);
    }
}

void ChatBubbleView::SyncItems() {
    QQuickItem* content = chatScroll ? chatScroll->Content() : nullptr;
    if (!content)
        return;
    // Within one viewport above and below what is seen, so that a glide or a flick finds
    // its bubbles made before they come into sight.
    const double viewport = chatScroll->height();
    const double seen = chatScroll->contentY() - content->y();
    // Scrolled to 1000 in a view 600 high, items are wanted from 400 to 2200.
    const double top = seen - viewport, bottom = seen + 2 * viewport;
    // Runs on every `Update`, so an unmoved view with an unchanged layout ends here.
    if (synced && top == syncedTop && bottom == syncedBottom)
        return;
    Prune();
    const qsizetype count = qsizetype(bubbles.size());
    // The count is rounded up: 45 bubbles give (45 + 19) / 20 = 3 batches. One bubble near the
    // view keeps its whole batch made.
    std::vector<bool> near(size_t((count + HISTORY_BATCH_SIZE - 1) / HISTORY_BATCH_SIZE), false);
    for (qsizetype i = 0; i < count; ++i)
        if (bubbles[i].y + bubbles[i].height >= top && bubbles[i].y <= bottom)
            near[size_t(i / HISTORY_BATCH_SIZE)] = true;
    const double x = (content->width() - BUBBLE_FIXED_WIDTH) / 2;
    for (qsizetype i = 0; i < count; ++i) {
        Bubble& b = bubbles[i];
        const bool wanted = near[size_t(i / HISTORY_BATCH_SIZE)] || Pinned(b);
        if (wanted && !b.made) {
            if (!Make(i))
                continue;
            if (b.label) {
                if (b.dots && IsRunning(b.dots)) {
                    ShowDots(b);
                } else {
                    // The new label has not been given the text yet; clearing the remembered one
                    // keeps `Show` from taking it as already drawn.
                    b.shown.clear();
                    Show(b, b.text);
                }
                // The stored height is used, not a new measurement, so bringing items back moves
                // no other bubble.
                b.item->setSize(QSizeF(BUBBLE_FIXED_WIDTH, b.height));
            }
            b.item->setPosition(QPointF(x, b.y));
        } else if (!wanted && b.made) {
            GiveBack(b);
        }
    }
    synced = true;
    syncedTop = top;
    syncedBottom = bottom;
    ShowOnlyInSight(); // the items just made, too
}

QString ChatBubbleView::Shown(const QString& text) const {
    return text.size() > MAX_SHOWN_UNITS ? Platform::Text::Cut(text, MAX_SHOWN_UNITS) + QStringLiteral("…")
                                         : text;
}

void ChatBubbleView::Show(Bubble& b, const QString& text) {
    b.text = text;
    const QString shown = Shown(text);
    // A label that still has no width goes on to be sized, even when the text is unchanged.
    if (shown == b.shown && b.label->width() > 0)
        return; // a reply typed on past the cut shows nothing new
    b.shown = shown;
    b.label->SetText(BubbleText::ProcessMessageFormat(shown));
    // Past 400 units the layout pass is skipped and the full width taken. Otherwise a natural
    // width of 120.3 becomes 121 + 1 = 122, unless `textWidth` is less.
    const double natural =
        shown.size() > SURELY_WRAPS ? textWidth : std::ceil(b.label->Layout(0).PreferredWidth()) + 1;
    b.label->setWidth(qMin(natural, textWidth));
}

// Draws from `shown` and leaves `text` alone, so the dots never reach the transcript.
void ChatBubbleView::ShowDots(Bubble& b) {
    b.label->SetText(b.shown);
    b.label->setWidth(qMin(std::ceil(b.label->Layout(0).PreferredWidth()) + 1, textWidth));
}

// The pointer holds only until a record is inserted or erased. A bubble whose item was given back
// is still found.
ChatBubbleView::Bubble* ChatBubbleView::Find(quint64 id) {
    for (auto& b : bubbles)
        if (b.id == id)
            return b.made && !b.item ? nullptr : &b; // an item destroyed elsewhere took its bubble along
    return nullptr;
}

const ChatBubbleView::Bubble* ChatBubbleView::Find(quint64 id) const {
    return const_cast<ChatBubbleView*>(this)->Find(id);
}

bool ChatBubbleView::Exists(quint64 id) const {
    return id && Find(id);
}

QQuickItem* ChatBubbleView::BubbleItem(quint64 id) const {
    const Bubble* b = Find(id);
    return b ? b->item.data() : nullptr;
}

int ChatBubbleView::LiveItemCount() const {
    return int(std::count_if(bubbles.begin(), bubbles.end(), [](const Bubble& b) { return b.item; }));
}

void ChatBubbleView::SetText(quint64 id, const QString& text) {
    Bubble* b = Find(id);
    if (!b)
        return;
    if (!b->made) { // far from the view: its item is made again to be measured
        // The index is worked out from the pointer because `Make` takes a position in the list.
        const qsizetype at = b - bubbles.data();
        if (!Make(at))
            return;
        b = &bubbles[at];
        if (b->label)
            b->item->setSize(QSizeF(BUBBLE_FIXED_WIDTH, b->height));
        b->item->setPosition(QPointF((chatScroll->Content()->width() - BUBBLE_FIXED_WIDTH) / 2, b->y));
    }
    if (!b->label)
        return;
    // Only one label grows at a time, so writing to another bubble ends the earlier growth first.
    if (growing && !growing->Over(b->label))
        SettleGrowing();
    lastWritten = id; // the bubble being typed into keeps its item
    synced = false;
    // Otherwise the next tick of the dots would draw over the text.
    StopSequence(b->dots);
    double height = 0;
    // A continued text is only appended to; anything else is set and measured whole, which also
    // serves when `Grow` declines.
    if (Grow(*b, text)) {
        height = growing->Height() + 2 * bubblePadding;
    } else {
        SettleGrowing();
        Show(*b, text);
        const double textHeight = b->label->PreferredHeight(b->label->width());
        height = textHeight + 2 * bubblePadding;
        // A text that fills the width may grow on, as a reply being typed does.
        if (b->label->width() >= textWidth && !b->shown.contains(QLatin1Char('\n')))
            growing = std::make_unique<Ui::GrowingText>(b->label, b->label->text(), textHeight);
    }
    // Text that stays on the same last line leaves the height alone, so it causes neither a
    // restack nor a scroll.
    if (std::abs(height - b->height) <= 0.01)
        return;
    b->height = height; // no least height once a reply is written in
    b->item->setHeight(height);
    RecalculateContentHeight();
    ScrollToBottom();
}

bool ChatBubbleView::Grow(Bubble& b, const QString& text) {
    if (!growing || !growing->Over(b.label))
        return false;
    const QString shown = Shown(text);
    // Growth needs a longer text with the same start and no line feed: "你好" may grow to "你好吗" but
    // not to "你们好吗".
    if (shown.size() <= b.shown.size() || !shown.startsWith(b.shown) || shown.contains(QLatin1Char('\n')))
        return false;
    // The record is changed only after this succeeds, so a refusal leaves it as it was for the
    // full path in `SetText`.
    if (!growing->Grow(growingFormat.Format(shown)))
        return false;
    b.text = text;
    b.shown = shown;
    if (growingItem != b.item) { // the bubble may draw itself in a form that suits a growing height
        growingItem = b.item;
        growingItem->setProperty("growing", true);
    }
    return true;
}

void ChatBubbleView::SettleGrowing() {
    if (growing)
        growing->Collapse();
    growing.reset();
    if (growingItem)
        growingItem->setProperty("growing", false);
    growingItem.clear();
    // The formatter drops its stored start with the text it belonged to.
    growingFormat = {};
}

void ChatBubbleView::StopDots(quint64 id) {
    if (Bubble* b = Find(id))
        StopSequence(b->dots);
}

void ChatBubbleView::Remove(quint64 id) {
    for (auto it = bubbles.begin(); it != bubbles.end(); ++it)
        if (it->id == id) {
            StopSequence(it->dots);
            // Tested before the erase, while the iterator still gives the bubble's index.
            if (it - bubbles.begin() < historyEnd)
                --historyEnd;
            GiveBack(*it);
            bubbles.erase(it);
            RecalculateContentHeight();
            return;
        }
}

void ChatBubbleView::Clear() {
    for (auto& b : bubbles) {
        StopSequence(b.dots);
        GiveBack(b);
    }
    bubbles.clear();
    bubbles.shrink_to_fit(); // a long chat's records go back too
    // The next history bubble starts at the top again. `lastId` is not reset, so an id held from
    // before the clear matches no new bubble.
    historyEnd = 0;
    lastWritten = 0;
    RecalculateContentHeight();
}

void ChatBubbleView::Prune() {
    // Runs from the back so that an erase does not shift records still to be checked.
    for (qsizetype i = qsizetype(bubbles.size()) - 1; i >= 0; --i)
        if (bubbles[i].made && !bubbles[i].item) {
            StopSequence(bubbles[i].dots);
            bubbles.erase(bubbles.begin() + i);
            // With `historyEnd` at 3, losing index 1 makes it 2, while losing index 4 leaves it at
            // 3.
            if (i < historyEnd)
                --historyEnd;
        }
}

void ChatBubbleView::RecalculateContentHeight() {
    QQuickItem* content = chatScroll ? chatScroll->Content() : nullptr;
    if (!content)
        return;
    Prune();
    const double x = (content->width() - BUBBLE_FIXED_WIDTH) / 2;
    double y = 0;
    for (auto& b : bubbles) {
        // Records without an item get their place too, since `SyncItems` judges nearness by it.
        b.y = y;
        if (b.item)
            b.item->setPosition(QPointF(x, y));
        y += b.height + bubbleSpacing;
    }
    // The gap after the last bubble is taken off: heights 40 and 60 with a spacing of 10 give
    // places 0 and 50 and a content height of 110.
    contentHeight = bubbles.empty() ? 0 : qMax(0.0, y - bubbleSpacing);
    content->setHeight(contentHeight);
    synced = false;
    ShowOnlyInSight();
    Q_EMIT layoutChanged();
}

bool ChatBubbleView::SetTemplate(bool user, QQmlComponent* replacement) {
    QPointer<QQmlComponent>& slot = user ? userBubbleTemplate : aiBubbleTemplate;
    // An empty slot is refused as well: this replaces a template but does not supply a first one.
    if (!slot || !replacement)
        return false;
    slot = replacement;
    Q_EMIT changed();
    return true;
}

void ChatBubbleView::ShowLoading(const QString& text) {
    if (!loadingIndicator)
        return;
    loadingIndicator->SetText(text);
    loadingIndicator->setVisible(!text.isEmpty());
}

// Texts come from the records, whole and whether or not an item exists. Records that lost their
// item are skipped here, as a const method cannot prune them.
QList<BubbleList::Entry> ChatBubbleView::Transcript() const {
    QList<Entry> out;
    for (const auto& b : bubbles)
        if (!b.made || b.item)
            out.append({b.user, b.text});
    return out;
}

Host::Sequence ChatBubbleView::Dots(quint64 id) {
    // Counts 1 to 6 and starts over: 6 % 6 + 1 = 1.
    for (int n = 1;; n = n % 6 + 1) {
        // Looked up by id on each round, since the list may change during the wait; the sequence
        // ends by itself once the bubble is gone.
        Bubble* b = Find(id);
        if (!b || (b->made && !b->label))
            co_return;
        b->shown = QString(n, QLatin1Char('.'));
        if (b->label)
            ShowDots(*b);
        co_await Host::Seconds{0.12};
    }
}

} // namespace DeepSeek
