#pragma once
#include "host/AnimatorChannels.h"
#include "host/AnimatorLayer.h"
#include "host/AnimatorParameter.h"
#include "host/AnimatorPlayback.h"
#include "host/Component.h"
#include <QQmlListProperty>
#include <QVariant>
#include <memory>
#include <vector>

namespace Host {

/// The animation state machine of a scene object, declared in QML as scene data: parameters,
/// then layers with their states and transitions (see AnimatorLayer, AnimatorState,
/// AnimatorTransition, AnimatorTrack). The logic runs on every tick: state times, fades and
/// transitions; triggers stay set until a transition uses them or they are reset. The pose
/// is written `outputRate` times a second, and at once when a state changes; only the
/// properties whose values changed are written. A name that is not there is logged and
/// otherwise ignored.
class Animator : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "layers")
    Q_PROPERTY(QQmlListProperty<Host::AnimatorParameter> parameters READ ParameterRows)
    Q_PROPERTY(QQmlListProperty<Host::AnimatorLayer> layers READ Layers)
    Q_PROPERTY(double outputRate MEMBER outputRate)

public:
    struct StateInfo {
        QString name, layerName;
        double normalizedTime = 0; ///< runs done through the clip: 1.5 is halfway through the second
        /// The state's name, or "layer.state".
        bool IsName(const QString& n) const { return n == name || n == layerName + u'.' + name; }
    };
    struct Parameter {
        QString name;
        AnimatorParameter::Kind kind;
        double value;
    };

    explicit Animator(QObject* parent = nullptr);
    ~Animator() override;

    Q_INVOKABLE void SetTrigger(const QString& name);
    void ResetTrigger(const QString& name);
    void SetFloat(const QString& name, double value);
    double GetFloat(const QString& name) const;
    void SetBool(const QString& name, bool value);
    bool GetBool(const QString& name) const;
    void SetInteger(const QString& name, int value);
    int GetInteger(const QString& name) const;
    /// Sets a parameter of any kind from text or a number (a trigger: set when true).
    Q_INVOKABLE bool SetParam(const QString& name, const QVariant& value);

    /// Jumps to a state on a layer (-1: the first layer that has it) at a normalised time.
    void Play(const QString& state, int layer = -1, double normalisedTime = 0);
    /// Blends into a state over `seconds` (0: a jump).
    void CrossFade(const QString& state, double seconds, int layer = -1, double normalisedTime = 0);
    /// Runs the logic for `seconds` of scaled time (0 applies a Play at once).
    void Advance(double seconds);

    StateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, const QString& name) const;
    int LayerIndex(const QString& name) const;
    int LayerCount() const;
    std::vector<Parameter> Parameters() const;
    /// The current state of each layer and every parameter's value, as JSON.
    Q_INVOKABLE QString DebugState() const;

    QQmlListProperty<AnimatorParameter> ParameterRows() { return {this, &parameterRows}; }
    QQmlListProperty<AnimatorLayer> Layers() { return {this, &layerRows}; }

    // Scene data, read when the animator first runs.
    QList<AnimatorParameter*> parameterRows;
    QList<AnimatorLayer*> layerRows;
    double outputRate = 30;

Q_SIGNALS:
    /// A trigger was set (also one that was already set).
    void triggerSet(const QString& name);

protected:
    void Awake() override;
    void Update() override;

private:
    /// The rows tied together, built on first use (at the latest when the animator wakes).
    struct Machine {
        std::vector<AnimatorParameter*> parameters;
        std::vector<double> values;
        AnimatorChannels channels;
        std::vector<AnimatorPlayback> playbacks;
    };
    Machine& M() const;
    int Find(const QString& name, AnimatorParameter::Kind kind) const;
    int LayerOf(const QString& state, int layer, const char* operation) const;
    void WritePose();

    mutable std::unique_ptr<Machine> machine;
    bool dirty = true;
    double sinceWrite = 0;
};

} // namespace Host
