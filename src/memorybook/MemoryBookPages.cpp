// The page side of the flat memory book: page views, leafing, saving a page, the fades and
// the notice.
#include "host/Engine.h"
#include "memorybook/BookPages.h"
#include "memorybook/MemoryBookPanel.h"
#include "platform/Log.h"
#include "platform/OrderedMap.h"
#include "ui/GroupAlpha.h"
#include "ui/TooltipPlayer.h"
#include "ui/Tween.h"

namespace {

// Joins entries for display. It is not used to split the text again, so blank lines typed by the
// user are harmless.
const QString PAGE_BREAK = QStringLiteral("\n\n");

QQuickItem* Field(QQuickItem* view) {
    return BookPages::TextPart(view, "UserInput");
}

using BookPages::SetShown;

// Gives the text of the editable field, and the baseline that SaveCurrentPage compares it with.
// Entries "a" and "b" give "a", a blank line, "b"; AI summaries are left out, so they cannot be
// edited there.
QString ShownText(const QList<MemoryBookPanel::MemoryDataEntry>& entries) {
    QStringList parts;
    for (const auto& e : entries)
        if (!e.isAISummary)
            parts << e.content;
    return parts.join(PAGE_BREAK);
}

} // namespace

void MemoryBookPanel::Start() {
    if (enableDebugLog) {
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] Start 被调用");
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] memoryPanel: ") +
                                       (memoryPanel ? QStringLiteral("已赋值") : QStringLiteral("null"));
    }
    InitializeButtons();
    if (!tooltipPanel)
        qCWarning(lcApp).noquote() << QStringLiteral(
            "[MemoryBookPanel] tooltipPanel 为 null，tooltip功能不可用");
    EnsureLoaded();
    // A panel that was opened before Start ran stays open.
    if (memoryPanel && !isPanelVisible) {
        memoryPanel->SetActive(false);
        Ui::GroupAlpha::On(memoryPanel)->Set(0, false, false);
    }
    // The two buttons alternate by whether page views have been built, not by whether the book has
    // entries. Views come from RefreshPages.
    if (openButton)
        openButton->SetActive(!pagePanels.isEmpty());
    if (createPageButton)
        createPageButton->SetActive(pagePanels.isEmpty());
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] 初始化完成，等待创建页面...");
}

// The open and create buttons are reported when unset; the other four are optional and skipped
// silently.
void MemoryBookPanel::InitializeButtons() {
    if (openButton)
        openButton->AddListener(this, [this] { OpenPanel(); });
    else
        qCWarning(lcApp).noquote() << QStringLiteral(
            "[MemoryBookPanel] openButton 为 null，无法绑定点击事件");
    if (createPageButton)
        createPageButton->AddListener(this, [this] { CreateNewPage(); });
    else
        qCWarning(lcApp).noquote() << QStringLiteral(
            "[MemoryBookPanel] createPageButton 为 null，无法绑定点击事件");
    if (closeButton)
        closeButton->AddListener(this, [this] { ClosePanel(); });
    if (saveButton)
        saveButton->AddListener(this, [this] { OnSaveButtonClicked(); });
    if (prevPageButton)
        prevPageButton->AddListener(this, [this] { OnPrevPageClicked(); });
    if (nextPageButton)
        nextPageButton->AddListener(this, [this] { OnNextPageClicked(); });
}

QList<QQuickItem*> MemoryBookPanel::PageViews() const {
    QList<QQuickItem*> out;
    // A view destroyed elsewhere shows up as null, which keeps the positions in step with Pages().
    for (const auto& v : pagePanels)
        out << v.data();
    return out;
}

// Rebuilds the views from the book. The order matters: typed text is saved while the old views
// still exist, an empty book gets a page for today, and then the old views go and entries are
// grouped by date.
void MemoryBookPanel::RefreshPages() {
    EnsureLoaded();
    if (isPanelVisible)
        SaveCurrentPage(); // what is typed on the open page goes into the book first
    if (bookData.entries.isEmpty())
        CreateTodayPage();
    if (!pageTemplate) {
        qCWarning(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] pageTemplate 未设置！");
        return;
    }
    for (const auto& v : pagePanels)
        if (v) {
            // Hidden first, so the old view is out of sight whenever Destroy takes effect.
            SetShown(v, false);
            Host()->Destroy(v);
        }
    // Both lists are cleared together because one index serves both.
    pagePanels.clear();
    pageDataList.clear();
    Platform::OrderedMap<QString, QList<MemoryEntryData>> byDate;
    for (const MemoryEntryData& e : bookData.entries)
        byDate[e.date].append(e);
    for (const auto& [date, entries] : byDate)
        CreatePage(date, entries);
    // Keeps the reader's place where possible: index 4 with three pages left becomes 2. The empty
    // case is split off because clamp needs an upper bound not below the lower one.
    currentPageIndex = pagePanels.isEmpty() ? 0 : std::clamp(currentPageIndex, 0, int(pagePanels.size()) - 1);
    if (!pagePanels.isEmpty())
        SetShown(pagePanels[currentPageIndex], true);
    UpdateNavigation();
    if (enableDebugLog)
        qCInfo(lcApp).noquote()
            << QStringLiteral("[MemoryBookPanel] 刷新完成，共%1页").arg(pagePanels.size());
}

void MemoryBookPanel::CreatePage(const QString& date, const QList<MemoryEntryData>& entries) {
    QQuickItem* parent = pageContainer ? pageContainer.data() : memoryPanel.data();
    QQuickItem* view = parent ? Host()->Instantiate(pageTemplate, parent) : nullptr;
    // Returns before either list grows, so a failed view leaves no gap between pagePanels and
    // pageDataList.
    if (!view)
        return;
    SetShown(view, false); // built hidden: only the current page shows
    if (auto* title = qobject_cast<Ui::Label*>(BookPages::Part(view, "PageTitle")))
        title->SetText(date);
    if (QQuickItem* field = Field(view)) {
        field->setProperty("text", ShownText(entries));
        field->setProperty("interactable", true);
    }
    // Takes a copy of the entries. This snapshot, summaries included, is what a save later
    // compares with the field.
    pageDataList.append({QString::number(pageDataList.size() + 1), date, entries});
    pagePanels.append(view);
}

void MemoryBookPanel::ShowPage(int index) {
    // Must run before currentPageIndex moves, since that index tells the save which field to read.
    // It also runs when the requested index is out of range.
    SaveCurrentPage();
    if (index < 0 || index >= pagePanels.size())
        return;
    if (currentPageIndex >= 0 && currentPageIndex < pagePanels.size())
        SetShown(pagePanels[currentPageIndex], false);
    currentPageIndex = index;
    SetShown(pagePanels[index], true);
    UpdateNavigation();
}

void MemoryBookPanel::UpdateNavigation() {
    BookPages::ShowNavigation(pageNumberText, prevPageButton, nextPageButton, currentPageIndex,
                              int(pagePanels.size()));
}

// Compares the open field with the page's snapshot, carries a difference into bookData and then
// stores the whole book, even when nothing was edited. An edited page is folded into its first
// non-summary entry. With entries A and B and summary S, changing the text gives A the full text,
// removes B and keeps S.
void MemoryBookPanel::SaveCurrentPage() {
    if (!loaded)
        return; // nothing stores a book that this run has not read
    if (currentPageIndex >= 0 && currentPageIndex < pagePanels.size() &&
        currentPageIndex < pageDataList.size()) {
        QQuickItem* field = pagePanels[currentPageIndex] ? Field(pagePanels[currentPageIndex]) : nullptr;
        const MemoryPageData& page = pageDataList[currentPageIndex];
        const QString text = field ? field->property("text").toString() : QString();
        QList<MemoryEntryData> shown;
        for (const MemoryEntryData& e : page.entries)
            if (!e.isAISummary)
                shown << e;
        // Without a field the text is empty, and going on would look as if the user had cleared
        // the page. Equal text is skipped so that leafing does not renew timestamps.
        if (field && text != ShownText(page.entries)) {
            if (!shown.isEmpty()) {
                // Runs backwards so that removeAt shifts just the entries already visited.
                // Matching goes by id, because positions in the book differ from those on the
                // page.
                for (qsizetype i = bookData.entries.size() - 1; i >= 0; --i) {
                    MemoryEntryData& stored = bookData.entries[i];
                    if (stored.id == shown.front().id) {
                        stored.content = text;
                        stored.timestamp = Now();
                    } else if (std::any_of(shown.begin() + 1, shown.end(),
                                           [&](const MemoryEntryData& s) { return s.id == stored.id; })) {
                        bookData.entries.removeAt(i);
                    }
                }
                if (enableDebugLog)
                    qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] 更新内容: %1 (%2字符)")
                                                   .arg(page.pageTitle)
                                                   .arg(text.size());
            } else if (!text.isEmpty()) {
                // Reached when the page holds nothing but AI summaries: the typed text becomes an
                // entry of its own under the page's date.
                bookData.entries.append(NewEntry(text, page.pageTitle));
                if (enableDebugLog)
                    qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] 保存新内容: %1 (%2字符)")
                                                   .arg(page.pageTitle)
                                                   .arg(text.size());
            }
        }
    }
    SaveData();
}

void MemoryBookPanel::SetVisible(bool visible) {
    if (isPanelVisible == visible)
        return;
    // Set before the signal, so a handler that reads the property sees the new value.
    isPanelVisible = visible;
    Q_EMIT visibilityChanged();
}

void MemoryBookPanel::OpenPanel() {
    EnsureLoaded();
    // isPanelVisible stays true until a fade-out has finished, so a call during that fade does
    // nothing.
    if (!memoryPanel || isPanelVisible)
        return;
    SaveCurrentPage();
    memoryPanel->SetActive(true);
    // Comes before RefreshPages, which saves the open page just when the panel counts as visible.
    SetVisible(true);
    RefreshPages();
    if (!pagePanels.isEmpty())
        ShowPage(int(pagePanels.size()) - 1);
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(memoryPanel);
    // Stops a running fade so that two sequences do not write the same alpha.
    StopSequence(fade);
    if (enableFadeAnimation)
        fade = StartSequence(FadeIn());
    else
        group->Set(1, true, true);
    if (enableDebugLog)
        qCInfo(lcApp).noquote()
            << QStringLiteral("[MemoryBookPanel] 打开面板，页面数: %1").arg(pagePanels.size());
}

Host::Sequence MemoryBookPanel::FadeIn() {
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(memoryPanel);
    co_await Ui::Tween(
        fadeDuration, Ui::Ease::SmoothStep, [group](float t) { group->SetAlpha(t); }, false);
    // The panel takes input from here on, not during the fade.
    group->Set(1, true, true);
    fade = 0;
}

void MemoryBookPanel::ClosePanel() {
    if (!memoryPanel || !memoryPanel->IsActiveInHierarchy() || !isPanelVisible)
        return;
    // Saved while the panel is still up, before either way of closing it.
    SaveCurrentPage();
    StopSequence(fade);
    if (enableFadeAnimation) {
        fade = StartSequence(FadeOut());
    } else {
        memoryPanel->SetActive(false);
        SetVisible(false);
    }
}

Host::Sequence MemoryBookPanel::FadeOut() {
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(memoryPanel);
    // Scaling from the current alpha avoids a jump when the panel is closed during its fade-in:
    // from 0.4, an eased t of 0.5 gives 0.2.
    const double start = group->Alpha();
    // Input stops at once, so nothing can be typed after ClosePanel has saved.
    group->SetInteractable(false);
    co_await Ui::Tween(
        fadeDuration, Ui::Ease::SmoothStep, [group, start](float t) { group->SetAlpha(start * (1 - t)); },
        false);
    group->Set(0, false, false);
    memoryPanel->SetActive(false);
    fade = 0;
    // Comes last, so listeners hear of the close when the panel is already inactive.
    SetVisible(false);
}

void MemoryBookPanel::TogglePanel() {
    if (isPanelVisible)
        ClosePanel();
    else
        OpenPanel();
}

void MemoryBookPanel::CreateNewPage() {
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] CreateNewPage 被调用！");
    SaveCurrentPage();
    // Does nothing when the book already has an entry for today, so repeated calls do not add a
    // second page.
    CreateTodayPage();
    if (createPageButton)
        createPageButton->SetActive(false);
    if (openButton)
        openButton->SetActive(true);
    OpenPanel();
    ShowTooltip(QStringLiteral("已创建今日记忆页面"));
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] 创建新页面完成");
}

void MemoryBookPanel::OnSaveButtonClicked() {
    SaveCurrentPage();
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] 已保存");
}

void MemoryBookPanel::OnPrevPageClicked() {
    if (currentPageIndex > 0)
        ShowPage(currentPageIndex - 1);
}

void MemoryBookPanel::OnNextPageClicked() {
    // The size is signed, so with no pages the bound is -1 and the call is ignored.
    if (currentPageIndex < pagePanels.size() - 1)
        ShowPage(currentPageIndex + 1);
}

void MemoryBookPanel::ShowTooltip(const QString& message) {
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] ShowTooltip 被调用，消息: ") + message;
    auto* player = tooltipPanel ? tooltipPanel->GetComponent<Ui::TooltipPlayer>() : nullptr;
    if (!player || !tooltipText) {
        qCWarning(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] Tooltip组件未设置，无法显示提示");
        return;
    }
    // Assigned on each call, so a label set later is picked up by the next notice.
    player->label = tooltipText;
    Ui::TooltipPlayer::Motion motion;
    motion.fade = 0;
    motion.riseOut = 0;
    motion.fadeOut = 0.5;
    motion.easeOut = Ui::Ease::Linear;
    motion.scaledTime = true;
    motion.replaces = true;
    player->Show(message, tooltipDuration, motion);
}
