// The chat view's scrolling: to the newest bubble, by a distance, and back to a stored place.
#include "chat/ChatBubbleView.h"
#include "ui/ScrollView.h"
#include "ui/Tween.h"

namespace DeepSeek {

// Without a scroll view everything counts as fitting.
bool ChatBubbleView::ContentFits() const {
    return !chatScroll || contentHeight <= chatScroll->height();
}

void ChatBubbleView::StartScroll(Host::Sequence sequence) {
    // Handles of finished glides are dropped here, so the list does not grow with each scroll.
    std::erase_if(scrolls, [this](Host::SequenceHandle h) { return !IsRunning(h); });
    scrolls.push_back(StartSequence(std::move(sequence)));
}

void ChatBubbleView::ScrollToBottom() {
    StartScroll(GlideToBottom());
}

void ChatBubbleView::ScrollBy(float distance) {
    StartScroll(GlideBy(distance));
}

void ChatBubbleView::ScrollToBottomImmediate() {
    if (chatScroll)
        chatScroll->SetNormalizedPosition(!isFullScreen && ContentFits() ? 1 : 0);
}

double ChatBubbleView::ScrollPosition() const {
    return chatScroll ? chatScroll->NormalizedPosition() : 0;
}

void ChatBubbleView::RestoreScrollPosition(double position) {
    // The glides of the history's own bubbles would carry the view away from the stored place.
    for (auto& handle : scrolls)
        StopSequence(handle);
    scrolls.clear();
    if (chatScroll)
        chatScroll->SetNormalizedPosition(position);
}

Host::Sequence ChatBubbleView::GlideToBottom() {
    // Full screen and fit are read after the wait, so bubbles added during it count.
    co_await Host::Frames{2};
    if (!chatScroll)
        co_return;
    if (isFullScreen) {
        chatScroll->SetNormalizedPosition(0);
    } else if (ContentFits()) {
        chatScroll->SetNormalizedPosition(1);
    } else {
        co_await Glide(0, 0.15);
    }
}

Host::Sequence ChatBubbleView::GlideBy(double distance) {
    co_await Host::Frames{2};
    if (!chatScroll)
        co_return;
    if (distance <= 0) {
        StartScroll(GlideToBottom());
        co_return;
    }
    const double viewport = chatScroll->height();
    // With a viewport of 600 and content of 900 the range is max(600, 300) = 600, so a distance of
    // 150 from position 1 heads for 1 - 0.25 = 0.75.
    const double range = qMax(viewport, contentHeight - viewport);
    // Keeps the division below from a zero range, as with an empty chat in a view of no height.
    if (range <= 0)
        co_return;
    const double target = qMax(0.0, chatScroll->NormalizedPosition() - qBound(0.0, distance / range, 1.0));
    co_await Glide(target, 0.2);
}

Host::Sequence ChatBubbleView::Glide(double target, double duration) {
    // Callers have checked `chatScroll` just before. The start is read once, so the steps run
    // between two fixed positions.
    const double start = chatScroll->NormalizedPosition();
    std::function<void(float)> step = [this, start, target](float t) {
        // The view may go away while the tween runs, so each step looks again.
        if (chatScroll)
            chatScroll->SetNormalizedPosition(start + double(t) * (target - start));
    };
    co_await Ui::Tween(duration, Ui::Ease::Linear, std::move(step), false);
}

} // namespace DeepSeek
