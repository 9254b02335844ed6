/*
 * Keeps a diary with one generated page per day, written for the day before, and shows the pages
 * in a panel where they can be edited. Start loads the pages, builds one hidden view for each and
 * wires the buttons; the lock button starts the writing, and the diary button takes its place once
 * the day needs no page. Views and pages are two lists matched by index, so they must be filled
 * and cleared together. Typed edits live in the views until SaveEdits copies them into the pages
 * and stores them.
 */
#include "diary/Diary.h"
#include "chat/ChatKeys.h"
#include "chat/DeveloperPanel.h"
#include "chat/DiaryChat.h"
#include "chat/SettingsForm.h"
#include "diary/DiaryRules.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "platform/Secrets.h"
#include "service/ServiceKeys.h"
#include "ui/SceneLabels.h"
#include <QQmlProperty>

Diary::Diary(QObject* parent)
    : Host::Component(parent) {}

Diary::~Diary() = default;

// Looks among the children of the same parent, this object included, and takes the first that is a
// DiaryChat. The search runs anew on each call, so no pointer can go stale.
DeepSeek::DiaryChat* Diary::Chat() const {
    if (!parent())
        return nullptr;
    for (QObject* sibling : parent()->children())
        if (auto* chat = dynamic_cast<DeepSeek::DiaryChat*>(sibling))
            return chat;
    return nullptr;
}

QDate Diary::Today() const {
    return Host()->Clock().Now().date();
}

void Diary::Start() {
    // Without a chat nothing is set up: started stays false, so the enable, pause and quit
    // handlers do nothing afterwards.
    if (!Chat()) {
        qCCritical(lcApp) << "找不到DeepSeekChatWindow组件！";
        SetEnabled(false);
        return;
    }
    // Must exist before LoadPages, which uses it without a test.
    store = std::make_unique<DiaryStore>(Host()->Settings());
    if (diaryLockButton) {
        // These handles are kept so that OnDestroy can remove exactly these listeners.
        ownListeners[0] = diaryLockButton->AddListener(this, [this] { WriteYesterdaysPage(); });
        // Read before the first CheckLock, which may replace the text with the locked label; read
        // later, the original would be lost.
        lockLabel = LockLabel();
    }
    if (diaryButton)
        ownListeners[1] = diaryButton->AddListener(this, [this] { OpenDiary(); });
    if (closeButton)
        ownListeners[2] = closeButton->AddListener(this, [this] { CloseDiary(); });
    if (prevPageButton)
        prevPageButton->AddListener(this, [this] { ShowPage(currentPageIndex - 1); });
    if (nextPageButton)
        nextPageButton->AddListener(this, [this] { ShowPage(currentPageIndex + 1); });
    if (saveAllButton) {
        saveAllButton->AddListener(this, [this] { SaveEdits(); });
        // Nothing has been edited yet; OnPageTextEdited turns it on.
        saveAllButton->SetInteractable(false);
    }
    if (diaryPanel)
        diaryPanel->SetActive(false);
    LoadPages();
    if (diaryLockButton)
        diaryLockButton->SetActive(true);
    // Set after the pages are loaded, because from here on a pause or quit writes them back to the
    // store.
    started = true;
    CheckLock();
    if (diaryButton)
        diaryButton->SetActive(false);
    // Comes after LoadPages, since the pages decide which of the two buttons shows.
    SetButtonsForTheDay();

    // The developer clear lasts: the pages go from memory too, so no later save brings them back.
    Host::StaticEvent<DeepSeek::DeveloperPanel::DiaryPagesCleared>().Subscribe(this, [this] { DropPages(); });
    Host::StaticEvent<DeepSeek::SettingsForm::SettingsSaved>().Subscribe(this, [this] { CheckLock(); });
    StartSequence(WatchTheDay());
}

void Diary::OnEnable() {
    if (started)
        CheckLock();
}

void Diary::OnDestroy() {
    // Only what the diary added: other components' listeners on the same buttons stay.
    const QPointer<Ui::Button> buttons[] = {diaryLockButton, diaryButton, closeButton};
    // The exchange leaves 0, the mark for no listener, so no handle is removed twice.
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && ownListeners[i])
            buttons[i]->RemoveListener(std::exchange(ownListeners[i], 0));
}

void Diary::OnApplicationPause(bool paused) {
    if (!started)
        return;
    if (paused) {
        // Saved when the app goes to the background, as a mobile system may end it there without a
        // quit event.
        SavePages();
        return;
    }
    CheckLock(); // the key or the day may have changed meanwhile
    SetButtonsForTheDay();
}

void Diary::OnApplicationQuit() {
    if (started)
        SavePages();
}

Host::Sequence Diary::WatchTheDay() {
    for (;;) {
        co_await Host::RealSeconds{60};
        // Looks once a minute, so a new day shows up within about that time even if the app stays
        // open over midnight.
        if (Today() != dayShown)
            SetButtonsForTheDay();
    }
}

void Diary::CheckLock() {
    if (!diaryLockButton)
        return;
    auto* secrets = Host()->Service<Platform::Secrets>();
    const bool keySet = secrets && secrets->IsSet(DeepSeek::ServiceKeys::API_KEY);
    const QString persona = Host()->Settings().GetString(DeepSeek::ChatKeys::PERSONA);
    // Three conditions must hold together: the API key is set, the rules accept the persona, and
    // no page is being written.
    const bool usable = DiaryRules::CanWrite(keySet, persona) && !isGenerating;
    diaryLockButton->SetInteractable(usable);
    // The button is unusable during writing too, but keeps its normal label then; the locked text
    // appears only when the key or the persona is the cause.
    SetLockLabel(usable || isGenerating ? lockLabel : QString::fromUtf8(LOCKED_LABEL));
}

// The label inside the lock button: a button look's own `label` when it has one, so that
// the look can lay the longer text out, else the first label below it.
QString Diary::LockLabel() const {
    const QVariant own = diaryLockButton->property("label");
    if (own.isValid())
        return own.toString();
    Ui::Label* label = Ui::FirstLabelBelow(diaryLockButton);
    return label ? label->text() : QString();
}

void Diary::SetLockLabel(const QString& text) {
    // Chooses the same target as LockLabel, so the text is written back where it was read.
    if (diaryLockButton->property("label").isValid())
        diaryLockButton->setProperty("label", text);
    else if (Ui::Label* label = Ui::FirstLabelBelow(diaryLockButton))
        label->SetText(text);
}

void Diary::SetButtonsForTheDay() {
    // Stored before the button test: otherwise a diary without these buttons would see a new day
    // at every check.
    dayShown = Today();
    if (!diaryLockButton || !diaryButton)
        return;
    const bool needsPage = DiaryRules::NeedsPage(diaryPages, dayShown);
    // The two buttons are opposites: the lock while the day needs a page, the diary once it has
    // one.
    diaryLockButton->SetActive(needsPage);
    diaryButton->SetActive(!needsPage);
}

void Diary::LoadPages() {
    diaryPages = store->Load();
    BuildPageViews();
}

void Diary::DropPages() {
    diaryPages.clear();
    // Rebuilding from the empty list destroys the old views and sets the number to "0/0", so no
    // view outlives its page.
    BuildPageViews();
    CloseDiary();
    SetButtonsForTheDay();
    qCInfo(lcApp) << "日记已清空";
}

void Diary::SavePages() {
    // The store is null until Start has found a chat, so an earlier call does nothing.
    if (store)
        store->Save(diaryPages);
}

void Diary::WriteYesterdaysPage() {
    // Tests the button's state itself, so a call that does not come from a click obeys the same
    // lock.
    if (isGenerating || !diaryLockButton || !diaryLockButton->Interactable())
        return;
    isGenerating = true;
    // Turned off before the sequence starts, so a second press cannot ask for the same page again.
    diaryLockButton->SetInteractable(false);
    Q_EMIT stateChanged();
    StartSequence(Write());
}

Host::Sequence Diary::Write() {
    // Fixed before the wait: a page requested at 23:59 on the 5th keeps the 4th as its date, even
    // if the text arrives after midnight.
    const QDate yesterday = Today().addDays(-1);
    const QString previous = DiaryRules::PreviousContent(diaryPages);
    std::optional<QString> text;
    if (DeepSeek::DiaryChat* chat = Chat()) {
        auto task = chat->GenerateDiaryContent(QDateTime(yesterday, QTime(12, 0)), previous);
        text = co_await task;
    }
    // A failed or empty result adds no page. The lock button stays in place and CheckLock below
    // makes it usable for another try.
    if (text && !text->isEmpty()) {
        DiaryPage page;
        page.date = DiaryRules::FormatDate(yesterday);
        page.weekday = DiaryRules::Weekday(yesterday);
        page.content = *text;
        diaryPages.append(page);
        // Stored at once, before the view is made, so the new text does not depend on the panel.
        SavePages();
        if (QQuickItem* view = MakePageView(page)) {
            // Added hidden; OpenDiary moves to the last view and shows it.
            view->setVisible(false);
            textPanels.append(view);
        }
        SetButtonsForTheDay();
    }
    // Cleared before CheckLock, which would otherwise keep the button off.
    isGenerating = false;
    Q_EMIT stateChanged();
    CheckLock();
}

// Leaves out views destroyed elsewhere, so a position in this list need not be the page's index.
QList<QQuickItem*> Diary::PageViews() const {
    QList<QQuickItem*> out;
    for (const auto& v : textPanels)
        if (v)
            out << v;
    return out;
}

void Diary::BuildPageViews() {
    for (const auto& view : textPanels)
        if (view)
            Host()->Destroy(view);
    textPanels.clear();
    // Built in page order, because later edits are matched to their pages by position.
    for (const DiaryPage& page : diaryPages)
        if (QQuickItem* view = MakePageView(page)) {
            view->setVisible(false);
            textPanels.append(view);
        }
    currentPageIndex = 0;
    // Starts on the last page, the one added most recently.
    if (!textPanels.isEmpty())
        ShowPage(int(textPanels.size()) - 1);
    else if (pageNumberText)
        pageNumberText->SetText(QStringLiteral("0/0"));
}

QQuickItem* Diary::MakePageView(const DiaryPage& page) {
    // The panel itself serves as parent when the scene names no separate one; with neither, or
    // without a template, no view is made.
    QQuickItem* parentItem = pageParent ? pageParent.data() : diaryPanel.data();
    if (!textPanelTemplate || !parentItem)
        return nullptr;
    QQuickItem* view = Host()->Instantiate(textPanelTemplate, parentItem);
    if (!view)
        return nullptr;
    // The template's parts are found by object name, and a part it lacks is simply not filled.
    auto find = [view](const char* name) { return view->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    if (auto* date = qobject_cast<Ui::Label*>(find("DateText")))
        date->SetText(page.date);
    if (auto* weekday = qobject_cast<Ui::Label*>(find("WeekdayText")))
        weekday->SetText(page.weekday);
    if (QQuickItem* input = find("DiaryInput")) {
        // Set before the signal is connected, so that filling the view does not count as an edit.
        input->setProperty("text", page.content);
        // Connects through the property's notify signal, which works for whatever item type the
        // template uses as long as it has a "text" property.
        QQmlProperty(input, QStringLiteral("text")).connectNotifySignal(this, SLOT(OnPageTextEdited()));
        qCInfo(lcApp).noquote() << QStringLiteral("设置日记内容 - 日期: %1, 内容长度: %2")
                                       .arg(page.date)
                                       .arg(page.content.size());
    }
    if (QQuickItem* comment = find("UserComment")) {
        comment->setProperty("text", page.userComment);
        QQmlProperty(comment, QStringLiteral("text")).connectNotifySignal(this, SLOT(OnPageTextEdited()));
        qCInfo(lcApp).noquote() << QStringLiteral("设置用户评论 - 日期: %1, 评论长度: %2")
                                       .arg(page.date)
                                       .arg(page.userComment.size());
    }
    return view;
}

// An edit that makes a page differ from what it holds makes the save button usable.
void Diary::OnPageTextEdited() {
    // Bounded by both lists, as they can differ in length: without a template there are pages but
    // no views.
    for (qsizetype i = 0; i < textPanels.size() && i < diaryPages.size(); ++i) {
        QQuickItem* view = textPanels[i];
        if (!view)
            continue;
        auto* input = view->findChild<QQuickItem*>(QStringLiteral("DiaryInput"));
        auto* comment = view->findChild<QQuickItem*>(QStringLiteral("UserComment"));
        if ((input && input->property("text").toString() != diaryPages[i].content) ||
            (comment && comment->property("text").toString() != diaryPages[i].userComment)) {
            if (saveAllButton)
                saveAllButton->SetInteractable(true);
            // One difference is enough. Typing the old text back does not turn the button off
            // again; only a save does.
            return;
        }
    }
}

void Diary::ShowPage(int index) {
    // Out-of-range requests are dropped here, so the page buttons can pass the index plus or minus
    // one unchecked, and OpenDiary may pass -1 when there are no pages.
    if (index < 0 || index >= textPanels.size())
        return;
    // Hidden first and shown after, so that asking for the current page again leaves it visible.
    if (currentPageIndex >= 0 && currentPageIndex < textPanels.size() && textPanels[currentPageIndex])
        textPanels[currentPageIndex]->setVisible(false);
    currentPageIndex = index;
    if (textPanels[index])
        textPanels[index]->setVisible(true);
    // With three pages, index 2 shows "3/3", turns next off and leaves previous on.
    if (pageNumberText)
        pageNumberText->SetText(QStringLiteral("%1/%2").arg(index + 1).arg(textPanels.size()));
    if (prevPageButton)
        prevPageButton->SetInteractable(index > 0);
    if (nextPageButton)
        nextPageButton->SetInteractable(index < textPanels.size() - 1);
}

void Diary::OpenDiary() {
    if (!diaryPanel || isGenerating)
        return;
    diaryPanel->SetActive(true);
    ShowPage(int(textPanels.size()) - 1);
}

// Only hides the panel: unsaved text stays in the views and is there again at the next opening.
void Diary::CloseDiary() {
    if (diaryPanel)
        diaryPanel->SetActive(false);
}

void Diary::SaveEdits() {
    if (diaryPages.isEmpty()) {
        qCWarning(lcApp) << "没有日记数据需要保存";
        return;
    }
    bool changedAny = false;
    for (qsizetype i = 0; i < textPanels.size() && i < diaryPages.size(); ++i) {
        QQuickItem* view = textPanels[i];
        auto* input = view ? view->findChild<QQuickItem*>(QStringLiteral("DiaryInput")) : nullptr;
        auto* comment = view ? view->findChild<QQuickItem*>(QStringLiteral("UserComment")) : nullptr;
        // A view counts only when it has both fields, so a missing one cannot overwrite stored
        // text with an empty string.
        if (!input || !comment)
            continue;
        const QString content = input->property("text").toString();
        const QString note = comment->property("text").toString();
        // Unchanged pages are passed over, so they are neither marked nor cause a write.
        if (content == diaryPages[i].content && note == diaryPages[i].userComment)
            continue;
        diaryPages[i].content = content;
        diaryPages[i].userComment = note;
        diaryPages[i].isSaved = true;
        changedAny = true;
    }
    if (!changedAny) {
        qCInfo(lcApp) << "没有需要保存的更改";
        return;
    }
    // One write covers all the changed pages, after the loop has copied every edit.
    SavePages();
    if (saveAllButton)
        saveAllButton->SetInteractable(false);
    qCInfo(lcApp) << "所有日记内容已保存";
}
