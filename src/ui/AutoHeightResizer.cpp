/*
 * Computes a height from the text and writes it to the element. Start finds the label or field and
 * connects its change signal; Update repeats the fit on an interval, which also catches a new
 * width that changes no text. These paths and the setters lead to CalculateHeight, which takes its
 * value from RequiredHeight.
 */
#include "ui/AutoHeightResizer.h"
#include "host/Engine.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include <QQuickItem>
#include <algorithm>
#include <cmath>

namespace UI {

AutoHeightResizer::AutoHeightResizer(QObject* parent)
    : Host::Component(parent) {}

double AutoHeightResizer::ContentHeight() const {
    const QQuickItem* rect = Item();
    // textMargin holds left, top, right, bottom as x, y, z, w: 300 wide with side margins of 10
    // leaves 280.
    double width = rect ? rect->width() - textMargin.x() - textMargin.z() : 0;
    if (width <= 0)
        width = 1000;
    switch (targetType) {
    case TargetType::TextInput:
        if (!inputField || inputField->Text().isEmpty())
            return lineHeight;
        return std::max(inputField->PreferredHeight(width), lineHeight);
    case TargetType::TextLabel:
        if (!textLabel || textLabel->Source().isEmpty())
            return lineHeight;
        return std::max(textLabel->PreferredHeight(width), lineHeight);
    }
    return 0;
}

double AutoHeightResizer::RequiredHeight() const {
    // Empty text with the default settings gives 30 + 20 + 10 + 10 = 70, above the minimum of 50.
    double height = std::max(minHeight, ContentHeight() + verticalPadding + double(textMargin.y()) +
                                            double(textMargin.w()));
    // Applied last, so the maximum wins over a larger minimum: 50 and 40 give 40.
    if (maxHeight > 0)
        height = std::min(height, maxHeight);
    return height;
}

void AutoHeightResizer::CalculateHeight() {
    QQuickItem* rect = Item();
    const double height = RequiredHeight();
    if (rect && std::abs(rect->height() - height) >= 0.1)
        rect->setHeight(height);
    lastTextContentHeight = height;
}

// Refits at once, while a write to the minHeight property only sets the field and waits for the
// next fit.
void AutoHeightResizer::SetMinHeight(double height) {
    minHeight = height;
    CalculateHeight();
}

void AutoHeightResizer::SetMaxHeight(double height) {
    maxHeight = height;
    CalculateHeight();
}

void AutoHeightResizer::SetLineHeight(double height) {
    lineHeight = height;
    CalculateHeight();
}

void AutoHeightResizer::OnContentChanged() {
    if (updateOnTextChange)
        CalculateHeight();
}

void AutoHeightResizer::Start() {
    // Binds once, and only for the targetType set at that moment, so it has to be chosen before
    // Start.
    if (!isInitialized) {
        if (targetType == TargetType::TextLabel) {
            textLabel = qobject_cast<Ui::Label*>(Item());
            if (textLabel)
                binding =
                    connect(textLabel, &QQuickText::contentSizeChanged, this, [this] { OnContentChanged(); });
        } else {
            inputField = Ui::TextField::OnItem(Item());
            if (inputField)
                binding =
                    connect(inputField, &Ui::TextField::valueChanged, this, [this] { OnContentChanged(); });
        }
        isInitialized = true;
    }
    if (calculateOnStart)
        CalculateHeight();
}

void AutoHeightResizer::Update() {
    // With 0.1, after a fit at 2.00 a call at 2.05 returns and one at 2.12 fits again; 0 or less
    // fits on every Update.
    if (updateInterval > 0) {
        const double now = Host()->Clock().Time();
        if (now - lastUpdateTime < updateInterval)
            return;
        lastUpdateTime = now;
    }
    CalculateHeight();
}

void AutoHeightResizer::OnDestroy() {
    disconnect(binding);
}

} // namespace UI
