#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "notices/TrialButtonConfig.h"
#include "ui/Label.h"
#include <QPointer>
#include <QQmlListProperty>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace Ui {
class GroupAlpha;
}

namespace Trial {

/// The notice on buttons whose feature is not finished: a click shows "🔧 <name> 正在开发中"
/// and a thank-you line, faded in over 0.2 s, for `tooltipDuration` seconds of real time.
/// Each showing cancels a pending hide and a running fade and starts afresh, so the notice
/// always stays its full time after the last click. One instance lives across scene loads;
/// when the scene that held it is loaded again, the new copy hands its buttons and notice to
/// the instance before it goes.
class DevTrialManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* tooltipObject MEMBER tooltipObject NOTIFY changed)
    Q_PROPERTY(Ui::Label* tooltipTitleText MEMBER tooltipTitleText NOTIFY changed)
    Q_PROPERTY(Ui::Label* tooltipContentText MEMBER tooltipContentText NOTIFY changed)
    Q_PROPERTY(QVector4D tooltipTitleColor MEMBER tooltipTitleColor NOTIFY changed)
    Q_PROPERTY(QVector4D tooltipContentColor MEMBER tooltipContentColor NOTIFY changed)
    Q_PROPERTY(float tooltipDuration MEMBER tooltipDuration NOTIFY changed)
    Q_PROPERTY(bool useFadeAnimation MEMBER useFadeAnimation NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Trial::TrialButtonConfig> trialButtons READ TrialButtons)

public:
    static constexpr double FADE_DURATION = 0.2;

    explicit DevTrialManager(QObject* parent = nullptr);
    ~DevTrialManager() override;

    /// The live instance of the running engine, or nothing.
    static DevTrialManager* Instance();

    void AddTrialButton(Ui::Button* button, const QString& buttonName, bool excludeUnlocked);
    void RemoveTrialButton(Ui::Button* button);
    Q_INVOKABLE void ShowTrialTooltip(const QString& featureName);
    Q_INVOKABLE void HideTooltip();

    /// A colour as RRGGBBAA: each channel times 255 in single precision, rounded half to even.
    static QString HexColour(QVector4D colour);
    /// The buttons bound, each once however often it is listed.
    int BoundButtons() const;

    QPointer<Host::SceneObject> tooltipObject;
    QPointer<Ui::Label> tooltipTitleText, tooltipContentText;
    QVector4D tooltipTitleColor{1, 0.6f, 0, 1};
    QVector4D tooltipContentColor{0.9f, 0.9f, 0.9f, 1};
    float tooltipDuration = 3;
    bool useFadeAnimation = true;
    QList<TrialButtonConfig*> trialButtons;

Q_SIGNALS:
    void changed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Binding {
        QPointer<Ui::Button> button;
        QPointer<TrialButtonConfig> config;
        int listener;
    };
    QQmlListProperty<TrialButtonConfig> TrialButtons() { return {this, &trialButtons}; }
    void TakeOver(DevTrialManager& copy);
    void Bind(TrialButtonConfig* config);
    void DropConfig(TrialButtonConfig* config);
    void OnClick(TrialButtonConfig* config);
    void HideNotice();
    Host::Sequence HideLater(double seconds);
    Host::Sequence FadeIn();
    Host::Sequence FadeOut();

    std::vector<Binding> bound;
    QPointer<Ui::GroupAlpha> group;
    Host::SequenceHandle fade = 0, hide = 0;
};

} // namespace Trial
