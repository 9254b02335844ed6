#include "chat/ChatBubbleView.h"
#include "chat/BubbleText.h"
#include "host/Engine.h"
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

} // namespace

void ChatBubbleView::Start() {
    if (loadingIndicator)
        loadingIndicator->setVisible(false);
}

quint64 ChatBubbleView::Add(const QString& text, bool isUser, bool thinking) {
    return Create(text, isUser, thinking, qsizetype(bubbles.size()));
}

quint64 ChatBubbleView::AddHistory(const QString& text, bool isUser) {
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
    QQuickItem* item = Host()->Instantiate(source, content);
    if (!item)
        return 0;
    Prune();
    at = qBound(qsizetype(0), at, qsizetype(bubbles.size()));
    if (at < qsizetype(bubbles.size()))
        item->stackBefore(bubbles[at].item);
    auto it = bubbles.insert(bubbles.begin() + at,
                             Bubble{++lastId, isUser, text, QString(), item, Ui::FirstLabelBelow(item)});
    Bubble& b = *it;
    if (!b.label) {
        qCCritical(lcApp) << "气泡模板没有文本标签";
        return b.id;
    }
    Show(b, thinking ? QString() : text);
    const double height =
        thinking ? THINKING_HEIGHT : b.label->PreferredHeight(b.label->width()) + 2 * bubblePadding;
    item->setSize(QSizeF(BUBBLE_FIXED_WIDTH, qMax(height, minBubbleHeight)));
    const quint64 id = b.id;
    if (thinking)
        b.dots = StartSequence(Dots(id));
    RecalculateContentHeight();
    return id;
}

void ChatBubbleView::Show(Bubble& b, const QString& text) {
    b.text = text;
    const QString shown = text.size() > MAX_SHOWN_UNITS
                              ? Platform::Text::Cut(text, MAX_SHOWN_UNITS) + QStringLiteral("…")
                              : text;
    if (shown == b.shown && b.label->width() > 0)
        return; // a reply typed on past the cut shows nothing new
    b.shown = shown;
    b.label->SetText(BubbleText::ProcessMessageFormat(shown));
    const double natural =
        shown.size() > SURELY_WRAPS ? textWidth : std::ceil(b.label->Layout(0).PreferredWidth()) + 1;
    b.label->setWidth(qMin(natural, textWidth));
}

ChatBubbleView::Bubble* ChatBubbleView::Find(quint64 id) {
    for (auto& b : bubbles)
        if (b.id == id && b.item)
            return &b;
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

void ChatBubbleView::SetText(quint64 id, const QString& text) {
    Bubble* b = Find(id);
    if (!b || !b->label)
        return;
    StopSequence(b->dots);
    Show(*b, text);
    const double height = b->label->PreferredHeight(b->label->width()) + 2 * bubblePadding;
    if (std::abs(height - b->item->height()) <= 0.01)
        return;
    b->item->setHeight(height); // no least height once a reply is written in
    RecalculateContentHeight();
    ScrollToBottom();
}

void ChatBubbleView::StopDots(quint64 id) {
    if (Bubble* b = Find(id))
        StopSequence(b->dots);
}

void ChatBubbleView::Remove(quint64 id) {
    for (auto it = bubbles.begin(); it != bubbles.end(); ++it)
        if (it->id == id) {
            StopSequence(it->dots);
            if (it - bubbles.begin() < historyEnd)
                --historyEnd;
            if (it->item)
                Host()->Destroy(it->item);
            bubbles.erase(it);
            RecalculateContentHeight();
            return;
        }
}

void ChatBubbleView::Clear() {
    for (auto& b : bubbles) {
        StopSequence(b.dots);
        if (b.item)
            Host()->Destroy(b.item);
    }
    bubbles.clear();
    historyEnd = 0;
    RecalculateContentHeight();
}

void ChatBubbleView::Prune() {
    for (qsizetype i = qsizetype(bubbles.size()) - 1; i >= 0; --i)
        if (!bubbles[i].item) {
            StopSequence(bubbles[i].dots);
            bubbles.erase(bubbles.begin() + i);
            if (i < historyEnd)
                --historyEnd;
        }
}

void ChatBubbleView::RecalculateContentHeight() {
    QQuickItem* content = chatScroll ? chatScroll->Content() : nullptr;
    if (!content)
        return;
    Prune();
    double y = 0;
    for (const auto& b : bubbles) {
        b.item->setPosition(QPointF((content->width() - BUBBLE_FIXED_WIDTH) / 2, y));
        y += b.item->height() + bubbleSpacing;
    }
    contentHeight = bubbles.empty() ? 0 : qMax(0.0, y - bubbleSpacing);
    content->setHeight(contentHeight);
    Q_EMIT layoutChanged();
}

bool ChatBubbleView::SetTemplate(bool user, QQmlComponent* replacement) {
    QPointer<QQmlComponent>& slot = user ? userBubbleTemplate : aiBubbleTemplate;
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

QList<BubbleList::Entry> ChatBubbleView::Transcript() const {
    QList<Entry> out;
    for (const auto& b : bubbles)
        if (b.item)
            out.append({b.user, b.text});
    return out;
}

Host::Sequence ChatBubbleView::Dots(quint64 id) {
    for (int n = 1;; n = n % 6 + 1) {
        Bubble* b = Find(id);
        if (!b || !b->label)
            co_return;
        b->shown = QString(n, QLatin1Char('.'));
        b->label->SetText(b->shown);
        b->label->setWidth(qMin(std::ceil(b->label->Layout(0).PreferredWidth()) + 1, textWidth));
        co_await Host::Seconds{0.12};
    }
}

} // namespace DeepSeek
