/*
 * Declares the panel as a QML element whose parts the scene assigns as properties. Awake picks up
 * what is assigned by then, and the setters serve parts that arrive later. The public handlers
 * check for a running fade and start the private sequences, which report through stateChanged so
 * that bindings on the page number and the animation flag follow.
 */
#pragma once
#include "credits/DeveloperInfo.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include <QPointer>
#include <QQmlListProperty>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace Platform {
// A forward declaration is enough for the member pointer, as long as the destructor is defined
// where the full type is known.
class AudioClip;
}
namespace Ui {
class GroupAlpha;
}

namespace Developer {

/// The credits panel: three pages (the player's name, thanks and the people, the sounds) that
/// fade in and out and cross-fade between each other. Every press of next stores the name as
/// typed, trimmed ("冒险者" when empty); a new name on the first page is welcomed in the chat
/// 0.3 s later. The name is shown as plain text, and escaped inside the thank-you markup.
/// While a fade runs, every button does nothing.
class CreditsPanel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* mainPanel MEMBER mainPanel NOTIFY changed)
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* nextPageButton MEMBER nextPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* prevPageButton MEMBER prevPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* backToInputButton MEMBER backToInputButton NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* inputPage MEMBER inputPage NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* creditsPage MEMBER creditsPage NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* soundCreditsPage MEMBER soundCreditsPage NOTIFY changed)
    Q_PROPERTY(Ui::TextField* playerNameInput MEMBER playerNameInput NOTIFY changed)
    Q_PROPERTY(Ui::Label* playerNameDisplay MEMBER playerNameDisplay NOTIFY changed)
    Q_PROPERTY(Ui::Label* thankYouText MEMBER thankYouText NOTIFY changed)
    Q_PROPERTY(Ui::Label* creditsListText MEMBER creditsListText NOTIFY changed)
    Q_PROPERTY(Ui::Label* soundCreditsText MEMBER soundCreditsText NOTIFY changed)
    Q_PROPERTY(Ui::Label* pageIndicatorText MEMBER pageIndicatorText NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Developer::DeveloperInfo> developerList READ DeveloperList)
    Q_PROPERTY(float panelFadeDuration MEMBER panelFadeDuration NOTIFY changed)
    Q_PROPERTY(float pageTransitionDuration MEMBER pageTransitionDuration NOTIFY changed)
    Q_PROPERTY(QUrl clickSound MEMBER clickSound NOTIFY changed)
    Q_PROPERTY(QObject* chatWindow MEMBER chatWindow NOTIFY changed)
    Q_PROPERTY(int currentPage READ CurrentPage NOTIFY stateChanged)
    Q_PROPERTY(bool animating READ IsAnimating NOTIFY stateChanged)

public:
    // Bounds the loop in ResetPages and the next button; a further page also needs a case in
    // Page() and a step in OnNextPageButtonClick.
    static constexpr int TOTAL_PAGES = 3;
    // Names the stored value on disk: with another key, names saved so far would no longer be
    // found.
    static constexpr const char* PLAYER_NAME_KEY = "CreditsPanel_PlayerName";
    static constexpr const char* PAGE_SAVE_KEY = "CreditsPanel_LastPage";
    static constexpr const char* WELCOME = "正式恭喜你入职，欢迎你，我们一直期待着你的到来";

    explicit CreditsPanel(QObject* parent = nullptr);
    // Defined in the source file, because destroying the unique_ptr to AudioClip needs the
    // complete type.
    ~CreditsPanel() override;

    Q_INVOKABLE void TogglePanel();
    // Use these setters once Awake has run: writing the property only stores the pointer and binds
    // no handler.
    void SetOpenButton(Ui::Button* button);
    void SetCloseButton(Ui::Button* button);
    void SetPlayerNameInput(Ui::TextField* inputField);
    Q_INVOKABLE void ClearSavedPlayerName();

    Q_INVOKABLE void OnOpenButtonClick();
    Q_INVOKABLE void OnCloseButtonClick();
    Q_INVOKABLE void OnNextPageButtonClick();
    Q_INVOKABLE void OnPrevPageButtonClick();
    Q_INVOKABLE void OnBackToInputClick();

    /// The stored form of a typed name: trimmed, "冒险者" when nothing is left.
    static QString StoredName(const QString& typed);

    QString PlayerName() const { return playerName; }
    // During a page change this is already the target page, counted from 1.
    int CurrentPage() const { return currentPage; }
    bool IsAnimating() const { return isAnimating; }
    // True from the start of the opening fade to the end of the closing one.
    bool IsPanelOpen() const { return isPanelOpen; }

    // The scene's objects are held by guarded pointers, which turn null when an object is
    // destroyed. The panel does not own them, hence the null test before each use.
    QPointer<Host::SceneObject> mainPanel;
    QPointer<Ui::Button> openButton, closeButton, nextPageButton, prevPageButton, backToInputButton;
    QPointer<Host::SceneObject> inputPage, creditsPage, soundCreditsPage;
    QPointer<Ui::TextField> playerNameInput;
    QPointer<Ui::Label> playerNameDisplay, thankYouText, creditsListText, soundCreditsText, pageIndicatorText;
    QList<DeveloperInfo*> developerList;
    float panelFadeDuration = 0.5f;
    // Applies to each half of a page change: at 0.3 out and 0.3 in, a full change takes 0.6.
    float pageTransitionDuration = 0.3f;
    // Read once in Awake; a later change does not load another clip.
    QUrl clickSound;
    // Held as a plain QObject so that QML can assign it; it is cast to MemoChat where the welcome
    // is sent.
    QPointer<QObject> chatWindow;

Q_SIGNALS:
    void changed();
    // Announces the page number and the animation flag, while changed() belongs to the properties
    // the scene assigns.
    void stateChanged();

protected:
    void Awake() override;
    void Start() override;

private:
    QQmlListProperty<DeveloperInfo> DeveloperList() { return {this, &developerList}; }
    Host::SceneObject* Page(int number) const;
    void Bind(Ui::Button* button, void (CreditsPanel::*handler)());
    void ResetPages();
    void UpdateButtons();
    void UpdateIndicator();
    void PlayClick();
    void SavePlayerName();
    void FillCredits();
    void ShowWelcome();
    void GoToPage(int page);
    // Typing alone stores nothing: the text is read when next is pressed.
    void OnPlayerNameChanged(const QString&) {}
    Host::Sequence Open();
    Host::Sequence Close();
    Host::Sequence ChangePage(int from, int to);
    Host::Sequence Welcome();

    // Null when the scene gave no main panel; opening and closing then skip the fade.
    QPointer<Ui::GroupAlpha> group;
    QString playerName;
    // isAnimating is set by Open, Close and ChangePage and must be cleared at their end, or the
    // buttons stay dead.
    bool isPanelOpen = false, isAnimating = false;
    int currentPage = 1;
    // Null when no sound was set, no audio engine exists or loading failed; clicks are then
    // silent.
    std::unique_ptr<Platform::AudioClip> click;
};

} // namespace Developer
