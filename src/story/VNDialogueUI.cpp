/*
 * Turns the player's events into what is shown and taps into calls back on the player. For each
 * node the dialogue handler runs first and removes the old choice buttons, then the choices
 * handler builds new ones. A tap on a choice goes through SelectChoice into the next node, so
 * these handlers run again inside that same click. choiceButtons is the state they share, and
 * ClearChoices empties it.
 */
#include "story/VNDialogueUI.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "story/VNPlayer.h"
#include "ui/Button.h"
#include "ui/LayoutGroup.h"

namespace ZidAziReviri {

namespace {

// A scene object is switched through SetActive, another item through plain visibility; a null item
// is ignored, so callers need no check for unbound panels.
void Show(QQuickItem* item, bool shown) {
    if (auto* object = qobject_cast<Host::SceneObject*>(item))
        object->SetActive(shown);
    else if (item)
        item->setVisible(shown);
}

Ui::Button* ButtonOf(QQuickItem* item) {
    if (auto* b = qobject_cast<Ui::Button*>(item))
        return b;
    return item ? item->findChild<Ui::Button*>() : nullptr;
}

} // namespace

VNDialogueUI::VNDialogueUI(QObject* parent)
    : Host::Component(parent) {}

VNDialogueUI::~VNDialogueUI() = default;

void VNDialogueUI::Awake() {
    if (!player)
        player = Host()->FindObjectOfType<VNPlayer>(true);
    if (player) {
        player->OnDialogue.Subscribe(this,
                                     [this](const QString& s, const QString& c) { HandleDialogue(s, c); });
        player->OnChoices.Subscribe(this, [this](const QList<VNChoice>& choices) { HandleChoices(choices); });
        player->OnEnd.Subscribe(this, [this] { HandleEnd(); });
    }
    MakeTextTappable();
}

void VNDialogueUI::OnDestroy() {
    if (player) {
        player->OnDialogue.UnsubscribeAll(this);
        player->OnChoices.UnsubscribeAll(this);
        player->OnEnd.UnsubscribeAll(this);
    }
}

void VNDialogueUI::MakeTextTappable() {
    if (!continueOnContentClick || !contentText)
        return;
    // The text's scene object is the tap target; a button already there is reused.
    Host::SceneObject* object = Host::SceneObject::Of(contentText);
    auto* button = qobject_cast<Ui::Button*>(object);
    if (!button) {
        button = new Ui::Button(contentText);
        // A new item is 0 by 0 and would receive no press, so the button takes the text's size.
        button->setSize(contentText->size());
    }
    // Drops listeners that code added to a reused button, so they do not run beside the one added
    // next; handlers set in the scene stay.
    button->RemoveAllListeners();
    button->AddListener(this, [this] { OnContinueClicked(); });
}

void VNDialogueUI::StartStory(std::shared_ptr<const VNScenario> scenario) {
    if (player)
        player->Play(std::move(scenario));
}

void VNDialogueUI::OnContinueClicked() {
    // Continue checks the node, not whether a story is playing. After an ending on a dialogue line
    // the player keeps that node's index, so without this test another tap would raise OnEnd
    // again.
    if (player && player->IsPlaying())
        player->Continue();
}

void VNDialogueUI::HandleDialogue(const QString& speaker, const QString& content) {
    Show(dialoguePanel, true);
    if (speakerText)
        speakerText->SetMarkup(speaker);
    if (contentText)
        contentText->SetMarkup(content);
    ClearChoices();
}

void VNDialogueUI::HandleChoices(const QList<VNChoice>& choices) {
    ClearChoices();
    if (choices.isEmpty())
        return;
    if (!choicesRoot) {
        qCWarning(lcApp)
            << "[VNDialogueUI] Choices Root 未绑定，选项不会显示。请在 Inspector 中指定选项按钮的父节点。";
        return;
    }
    Show(choicesRoot, true);
    LayOutRoot();
    // Either way the buttons stand in list order from top to bottom.
    for (qsizetype k = 0; k < choices.size(); ++k) {
        // With three choices and fillFromBottom, i runs 2, 1, 0 and each button is put ahead of
        // the earlier ones, which leaves 0, 1, 2 from the top. i stays the choice's place in the
        // node, which is what SelectChoice expects.
        const int i = int(fillFromBottom ? choices.size() - 1 - k : k);
        QQuickItem* button = MakeButton(choices[i], i);
        if (!button)
            continue;
        if (fillFromBottom) {
            const QList<QQuickItem*> children = choicesRoot->childItems();
            if (!children.isEmpty() && children.first() != button)
                button->stackBefore(children.first());
        }
        choiceButtons.append(button);
    }
    if (auto* group = qobject_cast<Ui::LayoutGroup*>(choicesRoot))
        group->Arrange();
}

void VNDialogueUI::LayOutRoot() {
    auto* group = qobject_cast<Ui::LayoutGroup*>(choicesRoot);
    if (!group)
        return;
    group->orientation = Ui::LayoutGroup::Orientation::Vertical;
    group->controlChildWidth = true;
    group->spacing = std::max(0.0, choiceSpacing);
    group->paddingLeft = group->paddingRight = 0;
    group->paddingTop = group->paddingBottom = 8;
    group->fitHeight = true;
}

QQuickItem* VNDialogueUI::MakeButton(const VNChoice& choice, int index) {
    QQuickItem* made = nullptr;
    if (choiceButtonTemplate) {
        made = Host()->Instantiate(choiceButtonTemplate, choicesRoot);
        if (made)
            if (auto* label = made->findChild<Ui::Label*>())
                label->SetMarkup(choice.text);
    } else if (createSimpleChoiceButtonIfNoTemplate) {
        made = MakeSimpleButton(choice.text);
    }
    if (made) // the driver and tests reach each choice by its place in the list
        made->setObjectName(QStringLiteral("choice_%1").arg(index));
    // The listener keeps the index, not the choice, and has this view as owner, so Button skips it
    // once the view is gone.
    if (Ui::Button* button = ButtonOf(made))
        button->AddListener(this, [this, index] {
            if (player)
                player->SelectChoice(index);
        });
    return made;
}

QQuickItem* VNDialogueUI::MakeSimpleButton(const QString& text) {
    auto* button = new Ui::Button(choicesRoot);
    button->setObjectName(QStringLiteral("ChoiceButton"));
    button->setSize(QSizeF(400, 40));
    auto* holder = new QQuickItem(button);
    holder->setObjectName(QStringLiteral("Text"));
    holder->setPosition(QPointF(10, 0));
    holder->setSize(QSizeF(380, 40));
    auto* label = new Ui::Label(holder);
    label->setSize(holder->size());
    QFont font = label->font();
    font.setPixelSize(24);
    label->setFont(font);
    label->setHAlign(QQuickText::AlignLeft);
    label->setVAlign(QQuickText::AlignVCenter);
    label->SetMarkup(text);
    Host()->Adopt(button);
    return button;
}

void VNDialogueUI::ClearChoices() {
    // A button may be clearing the choices from its own click: it goes once the click is over.
    for (const auto& button : std::as_const(choiceButtons))
        if (button) {
            button->setVisible(false);
            // deleteLater leaves the item alive for now, so it must leave choicesRoot here, or
            // choices made in the same step would be laid out among the old ones.
            button->setParentItem(nullptr);
            button->deleteLater();
        }
    choiceButtons.clear();
    Show(choicesRoot, false);
}

void VNDialogueUI::HandleEnd() {
    Show(dialoguePanel, false);
    ClearChoices();
}

// choiceButtons is in order of creation, 2, 1, 0 for three choices filled from the bottom, so the
// result follows the child order of choicesRoot instead. Other children of the root are left out.
QList<QQuickItem*> VNDialogueUI::ChoiceButtons() const {
    QList<QQuickItem*> out;
    if (!choicesRoot)
        return out;
    for (QQuickItem* child : choicesRoot->childItems())
        for (const auto& b : choiceButtons)
            if (b == child)
                out.append(child);
    return out;
}

} // namespace ZidAziReviri
