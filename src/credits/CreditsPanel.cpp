/*
 * Runs a paged panel from its buttons: a handler plays the click, then starts a sequence that
 * fades the panel or swaps pages. The sequences share one flag, set while a fade runs, which the
 * handlers test first, so two fades do not overlap. Awake must come before use, since it loads the
 * stored name and the click sound, puts the pages in their first state and binds the buttons. The
 * player's name goes from the input field to the settings and from there into the labels of the
 * second page.
 */
#include "credits/CreditsPanel.h"
#include "chat/FindChat.h"
#include "chat/MemoChat.h"
#include "credits/CreditsTexts.h"
#include "host/Engine.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"
#include "ui/GroupAlpha.h"
#include "ui/Tween.h"

namespace Developer {

namespace {

// Only looks for an existing alpha group; a page without one is left as it is and gets its group
// in ChangePage.
void SetPageAlpha(Host::SceneObject* page, double alpha) {
    if (auto* g = Ui::GroupAlpha::Find(page))
        g->SetAlpha(alpha);
}

} // namespace

CreditsPanel::CreditsPanel(QObject* parent)
    : Host::Component(parent) {}

CreditsPanel::~CreditsPanel() = default;

QString CreditsPanel::StoredName(const QString& typed) {
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("冒险者") : trimmed;
}

void CreditsPanel::Awake() {
    if (mainPanel) {
        group = Ui::GroupAlpha::On(mainPanel);
        // Transparent as well as inactive, so that the first opening fades in from nothing.
        group->SetAlpha(0);
        mainPanel->SetActive(false);
    }
    auto& settings = Host()->Settings();
    if (settings.HasKey(QString::fromLatin1(PLAYER_NAME_KEY))) {
        playerName = settings.GetString(QString::fromLatin1(PLAYER_NAME_KEY));
        // Without a notification, because this text comes from the settings and is not typing by
        // the player.
        if (playerNameInput)
            playerNameInput->SetTextWithoutNotify(playerName);
        qCInfo(lcApp).noquote() << QStringLiteral("[CreditsPanel] 玩家名字已加载: ") + playerName;
    }
    chatWindow = dynamic_cast<QObject*>(DeepSeek::FindChat<DeepSeek::MemoChat>(Host(), chatWindow));
    if (auto* audio = Host()->Service<Platform::AudioEngine>(); audio && clickSound.isValid()) {
        // Turns the URL into a file path: "qrc:/a/click.wav" becomes ":/a/click.wav", the form Qt
        // uses for resources, and a file URL becomes its local path.
        const QString path = clickSound.scheme() == QLatin1String("qrc")
                                 ? QLatin1Char(':') + clickSound.path()
                                 : clickSound.toLocalFile();
        click = std::make_unique<Platform::AudioClip>(*audio, path);
        // A clip that fails to load is dropped, so PlayClick needs no other test than the null
        // check.
        if (!click->Load())
            click.reset();
    }
    ResetPages();
    Bind(openButton, &CreditsPanel::OnOpenButtonClick);
    Bind(closeButton, &CreditsPanel::OnCloseButtonClick);
    Bind(nextPageButton, &CreditsPanel::OnNextPageButtonClick);
    Bind(prevPageButton, &CreditsPanel::OnPrevPageButtonClick);
    Bind(backToInputButton, &CreditsPanel::OnBackToInputClick);
    // Passes the field from the scene through its own setter, which makes the signal connection.
    SetPlayerNameInput(playerNameInput);
}

void CreditsPanel::Start() {
    UpdateIndicator();
}

void CreditsPanel::Bind(Ui::Button* button, void (CreditsPanel::*handler)()) {
    if (!button)
        return;
    // Binding replaces instead of adding, so a button bound in Awake and again by a setter runs
    // its handler once. Listeners that others put on the button before this are lost too.
    button->RemoveAllListeners();
    button->AddListener(this, [this, handler] { (this->*handler)(); });
}

void CreditsPanel::SetOpenButton(Ui::Button* button) {
    openButton = button;
    Bind(button, &CreditsPanel::OnOpenButtonClick);
}

void CreditsPanel::SetCloseButton(Ui::Button* button) {
    closeButton = button;
    Bind(button, &CreditsPanel::OnCloseButtonClick);
}

void CreditsPanel::SetPlayerNameInput(Ui::TextField* inputField) {
    playerNameInput = inputField;
    // The unique connection lets the same field be set repeatedly without the slot being called
    // twice for one edit.
    if (inputField)
        connect(inputField, &Ui::TextField::valueChanged, this, &CreditsPanel::OnPlayerNameChanged,
                Qt::UniqueConnection);
}

void CreditsPanel::TogglePanel() {
    if (isPanelOpen)
        OnCloseButtonClick();
    else
        OnOpenButtonClick();
}

// Null for a number outside 1 to 3 and for a page the scene did not set; the callers test for it.
Host::SceneObject* CreditsPanel::Page(int number) const {
    switch (number) {
    case 1:
        return inputPage;
    case 2:
        return creditsPage;
    case 3:
        return soundCreditsPage;
    }
    return nullptr;
}

// Jumps to the first page without a fade. The indicator is not touched here, so Start and Close
// refresh it themselves.
void CreditsPanel::ResetPages() {
    currentPage = 1;
    for (int page = 1; page <= TOTAL_PAGES; ++page)
        if (Host::SceneObject* p = Page(page)) {
            SetPageAlpha(p, page == 1 ? 1 : 0);
            p->SetActive(page == 1);
        }
    UpdateButtons();
    Q_EMIT stateChanged();
}

void CreditsPanel::UpdateIndicator() {
    if (pageIndicatorText)
        pageIndicatorText->SetText(QStringLiteral("%1 / %2").arg(currentPage).arg(TOTAL_PAGES));
}

void CreditsPanel::UpdateButtons() {
    if (nextPageButton)
        nextPageButton->SetActive(currentPage < TOTAL_PAGES);
    if (prevPageButton)
        prevPageButton->SetActive(currentPage > 1);
    if (backToInputButton)
        backToInputButton->SetActive(currentPage == 2);
}

void CreditsPanel::PlayClick() {
    if (auto* sounds = DeepSeek::SoundManager::Instance(); sounds && click)
        sounds->Play(click.get());
}

void CreditsPanel::OnOpenButtonClick() {
    if (isAnimating)
        return;
    PlayClick();
    StartSequence(Open());
}

void CreditsPanel::OnCloseButtonClick() {
    if (isAnimating)
        return;
    PlayClick();
    StartSequence(Close());
}

Host::Sequence CreditsPanel::Open() {
    // The panel counts as open from the start of the fade in, and Close clears the flag only after
    // its fade out.
    isPanelOpen = isAnimating = true;
    Q_EMIT stateChanged();
    if (mainPanel)
        mainPanel->SetActive(true);
    if (group)
        co_await Ui::Tween(
            panelFadeDuration, Ui::Ease::SmoothStep, [this](float t) { group->SetAlpha(t); }, false);
    // Sets the exact end value, and the tween is skipped altogether when there is no group.
    if (group)
        group->SetAlpha(1);
    isAnimating = false;
    Q_EMIT stateChanged();
}

Host::Sequence CreditsPanel::Close() {
    isAnimating = true;
    Q_EMIT stateChanged();
    if (group)
        co_await Ui::Tween(
            panelFadeDuration, Ui::Ease::SmoothStep, [this](float t) { group->SetAlpha(1 - t); }, false);
    if (group)
        group->SetAlpha(0);
    // Deactivated only after the fade, which would otherwise not be seen.
    if (mainPanel)
        mainPanel->SetActive(false);
    isPanelOpen = isAnimating = false;
    // The panel is hidden by now, so the jump back to page one is not visible. This call also
    // emits stateChanged for the flags cleared above.
    ResetPages();
    UpdateIndicator();
}

void CreditsPanel::OnNextPageButtonClick() {
    if (isAnimating)
        return;
    PlayClick();
    // Taken before SavePlayerName overwrites it. With "Kai" stored, typing " Kai " is trimmed to
    // the same name and brings no welcome, while "Lin" does.
    const QString oldName = playerName;
    // Runs on every page, so on the last one the press stores the name and does not move.
    SavePlayerName();
    if (currentPage == 1) {
        if (!playerName.isEmpty() && playerName != QLatin1String("Player") && playerName != oldName)
            ShowWelcome();
        GoToPage(2);
    } else if (currentPage == 2) {
        GoToPage(3);
    }
}

void CreditsPanel::OnPrevPageButtonClick() {
    if (isAnimating)
        return;
    PlayClick();
    if (currentPage > 1)
        GoToPage(currentPage - 1);
}

void CreditsPanel::OnBackToInputClick() {
    if (isAnimating)
        return;
    PlayClick();
    GoToPage(1);
}

void CreditsPanel::SavePlayerName() {
    if (!playerNameInput)
        return;
    // Without an input field the method has already returned, and the earlier name stays in memory
    // and in the settings.
    playerName = StoredName(playerNameInput->Text());
    Host()->Settings().SetString(QString::fromLatin1(PLAYER_NAME_KEY), playerName);
    Host()->Settings().Save();
    qCInfo(lcApp).noquote() << QStringLiteral("[CreditsPanel] 玩家名字已保存: ") + playerName;
}

void CreditsPanel::GoToPage(int page) {
    StartSequence(ChangePage(currentPage, page));
}

// The old page fades out and is deactivated before the new one appears. currentPage and the
// indicator name the target from the start, but the page buttons change only once the new page is
// fully shown.
Host::Sequence CreditsPanel::ChangePage(int from, int to) {
    isAnimating = true;
    currentPage = to;
    UpdateIndicator();
    Q_EMIT stateChanged();
    if (Host::SceneObject* old = Page(from)) {
        Ui::GroupAlpha* fading = Ui::GroupAlpha::On(old);
        co_await Ui::Tween(
            pageTransitionDuration, Ui::Ease::SmoothStep, [fading](float t) { fading->SetAlpha(1 - t); },
            false);
        fading->SetAlpha(0);
        old->SetActive(false);
    }
    if (Host::SceneObject* target = Page(to)) {
        // Filled before the page becomes active, so it never appears with the name from an earlier
        // visit.
        if (to == 2)
            FillCredits();
        target->SetActive(true);
        Ui::GroupAlpha* rising = Ui::GroupAlpha::On(target);
        // Must follow the activation directly: without it the page would show at its old alpha
        // until the tween's first step.
        rising->SetAlpha(0);
        co_await Ui::Tween(
            pageTransitionDuration, Ui::Ease::SmoothStep, [rising](float t) { rising->SetAlpha(t); }, false);
        rising->SetAlpha(1);
    }
    UpdateButtons();
    isAnimating = false;
    Host()->Settings().SetInt(QString::fromLatin1(PAGE_SAVE_KEY), currentPage);
    Host()->Settings().Save();
    Q_EMIT stateChanged();
}

// Fills the third page's text along with the second's, because the buttons lead to page three only
// from page two.
void CreditsPanel::FillCredits() {
    const CreditsTexts& texts = CreditsTexts::Shipped();
    if (playerNameDisplay)
        playerNameDisplay->SetText(playerName);
    if (thankYouText)
        thankYouText->SetMarkup(CreditsTexts::ThankYou(playerName));
    if (creditsListText)
        creditsListText->SetMarkup(texts.CreditsList());
    if (soundCreditsText)
        soundCreditsText->SetMarkup(texts.SoundCredits());
}

void CreditsPanel::ShowWelcome() {
    // Searches again when Awake found no chat or the one it found has since been destroyed.
    if (!chatWindow)
        chatWindow = dynamic_cast<QObject*>(DeepSeek::FindChat<DeepSeek::MemoChat>(Host()));
    if (chatWindow)
        StartSequence(Welcome());
}

Host::Sequence CreditsPanel::Welcome() {
    co_await Host::RealSeconds{0.3};
    // Read again after the wait, since the chat can be destroyed meanwhile; the guarded pointer is
    // then null and no bubble is added.
    auto* chat = dynamic_cast<DeepSeek::MemoChat*>(chatWindow.data());
    if (!chat)
        co_return;
    chat->AddMessageBubbleWithScrollDistance(QString::fromUtf8(WELCOME), false, 100);
    qCInfo(lcApp) << "[CreditsPanel] 欢迎气泡已显示";
}

void CreditsPanel::ClearSavedPlayerName() {
    auto& settings = Host()->Settings();
    // With no stored name there is nothing to delete, so neither a write nor a log line follows.
    if (!settings.HasKey(QString::fromLatin1(PLAYER_NAME_KEY)))
        return;
    settings.DeleteKey(QString::fromLatin1(PLAYER_NAME_KEY));
    settings.Save();
    qCInfo(lcApp) << "[CreditsPanel] 已清除保存的玩家名字";
}

} // namespace Developer
