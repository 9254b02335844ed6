#pragma once
#include "diary/DiaryRecords.h"
#include "diary/DiaryStore.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QDate>
#include <QPointer>
#include <memory>

class QQmlComponent;
namespace DeepSeek {
class DiaryChat;
}

/// Brimmo's diary, one short page a day, on the chat window's object. The lock button writes
/// yesterday's page through the chat window's diary request; once yesterday has its page the
/// diary button takes the lock button's place until the next day. The lock button is usable
/// only with an API key set (the secrets store is asked, the key never read) and a persona
/// that is not the template; it is checked again whenever the settings are saved and at
/// resume, and the buttons for the day each minute and at resume. In the book the user pages
/// through the pages, edits their text, comments and saves. The developer clear drops the
/// pages for good; a stored diary that can't be read is set aside before the next save.
class Diary : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* diaryPanel MEMBER diaryPanel NOTIFY changed)
    Q_PROPERTY(QQmlComponent* textPanelTemplate MEMBER textPanelTemplate NOTIFY changed)
    Q_PROPERTY(QQuickItem* pageParent MEMBER pageParent NOTIFY changed)
    Q_PROPERTY(Ui::Button* diaryLockButton MEMBER diaryLockButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* diaryButton MEMBER diaryButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* prevPageButton MEMBER prevPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* nextPageButton MEMBER nextPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Label* pageNumberText MEMBER pageNumberText NOTIFY changed)
    Q_PROPERTY(Ui::Button* saveAllButton MEMBER saveAllButton NOTIFY changed)
    Q_PROPERTY(bool isGenerating READ IsGenerating NOTIFY stateChanged)

public:
    static constexpr const char* LOCKED_LABEL = "请先设置API Key和人设";

    explicit Diary(QObject* parent = nullptr);
    ~Diary() override;

    Q_INVOKABLE void OpenDiary();
    Q_INVOKABLE void CloseDiary();
    /// The lock button's press: yesterday's page, once at a time.
    Q_INVOKABLE void WriteYesterdaysPage();
    Q_INVOKABLE void SaveEdits();
    void ShowPage(int index);
    void CheckLock();
    void SetButtonsForTheDay();
    bool IsGenerating() const { return isGenerating; }
    const QList<DiaryPage>& Pages() const { return diaryPages; }
    int CurrentPageIndex() const { return currentPageIndex; }
    QList<QQuickItem*> PageViews() const;

    void Start() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    QPointer<Host::SceneObject> diaryPanel;
    QQmlComponent* textPanelTemplate = nullptr;
    QPointer<QQuickItem> pageParent; ///< where page views go; the panel when unset
    QPointer<Ui::Button> diaryLockButton, diaryButton, closeButton, prevPageButton, nextPageButton,
        saveAllButton;
    QPointer<Ui::Label> pageNumberText;

Q_SIGNALS:
    void changed();
    void stateChanged();

private Q_SLOTS:
    void OnPageTextEdited();

private:
    DeepSeek::DiaryChat* Chat() const;
    void LoadPages();
    void BuildPageViews();
    QQuickItem* MakePageView(const DiaryPage& page);
    void DropPages();
    void SavePages();
    Host::Sequence Write();
    Host::Sequence WatchTheDay();
    QDate Today() const;
    QString LockLabel() const;
    void SetLockLabel(const QString& text);

    QList<DiaryPage> diaryPages;
    QList<QPointer<QQuickItem>> textPanels;
    int currentPageIndex = 0;
    bool isGenerating = false, started = false;
    QString lockLabel;        // the lock button's own label, shown again once it is usable
    int ownListeners[3] = {}; // ids of the listeners added to the lock, open and close buttons
    QDate dayShown;
    std::unique_ptr<DiaryStore> store;
};
