#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "story/VNPlayer.h"
#include "story/VNScenario.h"
#include "ui/Label.h"
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace ZidAziReviri {

/// The story's view: shows the speaker and the text of each node in `dialoguePanel`, makes one
/// button per choice under `choicesRoot` from `choiceButtonTemplate` (in list order from top
/// to bottom, stacked from the bottom with `fillFromBottom`), and turns a tap on the text (the
/// scene object of `contentText`, which may hold a "continue" mark) into a step forward. It
/// subscribes to its player when it wakes, before any node of a newly loaded scene is entered.
class VNDialogueUI : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZidAziReviri::VNPlayer* player MEMBER player NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* dialoguePanel MEMBER dialoguePanel NOTIFY changed)
    Q_PROPERTY(Ui::Label* speakerText MEMBER speakerText NOTIFY changed)
    Q_PROPERTY(Ui::Label* contentText MEMBER contentText NOTIFY changed)
    Q_PROPERTY(QQuickItem* choicesRoot MEMBER choicesRoot NOTIFY changed)
    Q_PROPERTY(QQmlComponent* choiceButtonTemplate MEMBER choiceButtonTemplate NOTIFY changed)
    Q_PROPERTY(bool continueOnContentClick MEMBER continueOnContentClick NOTIFY changed)
    Q_PROPERTY(bool fillFromBottom MEMBER fillFromBottom NOTIFY changed)
    Q_PROPERTY(double choiceSpacing MEMBER choiceSpacing NOTIFY changed)
    Q_PROPERTY(
        bool createSimpleChoiceButtonIfNoTemplate MEMBER createSimpleChoiceButtonIfNoTemplate NOTIFY changed)

public:
    explicit VNDialogueUI(QObject* parent = nullptr);
    ~VNDialogueUI() override;

    void StartStory(std::shared_ptr<const VNScenario> scenario);
    Q_INVOKABLE void OnContinueClicked();
    void HandleDialogue(const QString& speaker, const QString& content);
    void HandleChoices(const QList<VNChoice>& choices);
    void HandleEnd();

    /// The choice buttons shown now, top to bottom.
    QList<QQuickItem*> ChoiceButtons() const;

    QPointer<VNPlayer> player;
    QPointer<Host::SceneObject> dialoguePanel;
    QPointer<Ui::Label> speakerText, contentText;
    QPointer<QQuickItem> choicesRoot;
    QPointer<QQmlComponent> choiceButtonTemplate;
    bool continueOnContentClick = true;
    bool fillFromBottom = true;
    double choiceSpacing = 16;
    bool createSimpleChoiceButtonIfNoTemplate = true;

Q_SIGNALS:
    void changed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MakeTextTappable();
    void LayOutRoot();
    QQuickItem* MakeButton(const VNChoice& choice, int index);
    QQuickItem* MakeSimpleButton(const QString& text);
    void ClearChoices();
    QList<QPointer<QQuickItem>> choiceButtons;
};

} // namespace ZidAziReviri
