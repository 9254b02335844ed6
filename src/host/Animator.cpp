/*
 * Ties the declared parameters and layers into one running machine and writes the resulting pose
 * to the scene's properties. M() builds that machine on first use, and the public calls reach
 * parameter values by index through Find and states through LayerOf. Advance steps each layer's
 * playback over the shared values, then WritePose mixes the layers and hands the result to the
 * channels. Play and CrossFade only change a playback and mark the pose dirty, so nothing shows
 * until the next Advance.
 */
#include "host/Animator.h"
#include "host/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Host {

namespace {
// The names stand in the order of the Kind enum, whose value is the index; a new kind needs its
// name at the same place.
const char* KindName(AnimatorParameter::Kind kind) {
    static const char* names[] = {"float", "int", "bool", "trigger"};
    return names[kind];
}
} // namespace

Animator::Animator(QObject* parent)
    : Host::Component(parent) {}

Animator::~Animator() = default;

// Const, with a mutable machine, so that getters can also be the first use. Rows added to the
// lists after this point are not picked up.
Animator::Machine& Animator::M() const {
    if (machine)
        return *machine;
    machine = std::make_unique<Machine>();
    // parameters and values stay parallel: an index from Find, or one stored in a condition,
    // addresses both.
    for (AnimatorParameter* p : parameterRows) {
        machine->parameters.push_back(p);
        machine->values.push_back(p->kind == AnimatorParameter::Trigger ? 0.0 : p->value);
    }
    // The playbacks register their tracks in the shared channels as they are built, so rest values
    // are read before this animator has written anything.
    for (qsizetype i = 0; i < layerRows.size(); ++i)
        machine->playbacks.emplace_back(layerRows[i], int(i), machine->channels, machine->parameters);
    return *machine;
}

void Animator::Awake() {
    M();
}

void Animator::Update() {
    Advance(Host()->Clock().DeltaTime());
}

void Animator::Advance(double seconds) {
    Machine& m = M();
    // The call stands left of the || on purpose: with dirty first, a layer that changed would keep
    // the later layers from advancing. Layers run in order over the same values, so a trigger used
    // by one is already cleared for the next.
    for (auto& playback : m.playbacks)
        dirty = playback.Advance(seconds, m.values) || dirty;
    sinceWrite += seconds;
    // At a rate of 30 and ticks of 1/60 s, every second tick writes; the 1e-9 keeps a sum that
    // rounds just below 1/30 from waiting one tick more. With a rate of 0, only a dirty pose is
    // written.
    if (dirty || (outputRate > 0 && sinceWrite >= 1.0 / outputRate - 1e-9))
        WritePose();
}

void Animator::WritePose() {
    Machine& m = M();
    // Each mix starts from the rest values, not from the last pose, so a property that no playing
    // state animates goes back to its rest value.
    std::vector<AnimValue> mix = m.channels.Rest();
    for (const auto& playback : m.playbacks)
        playback.Mix(mix);
    m.channels.Write(mix);
    dirty = false;
    sinceWrite = 0;
}

int Animator::Find(const QString& name, AnimatorParameter::Kind kind) const {
    const Machine& m = M();
    for (size_t i = 0; i < m.parameters.size(); ++i)
        if (m.parameters[i]->name == name) {
            if (m.parameters[i]->kind == kind)
                return int(i);
            // The first row with the name decides. If its kind is wrong, a later row of the same
            // name isn't tried.
            break;
        }
    qCWarning(lcHost).noquote() << "animator: no" << KindName(kind) << "parameter" << name;
    return -1;
}

void Animator::SetTrigger(const QString& name) {
    if (const int i = Find(name, AnimatorParameter::Trigger); i >= 0) {
        M().values[size_t(i)] = 1;
        // Sent after the value is stored, so a directly connected handler already sees the trigger
        // set.
        Q_EMIT triggerSet(name);
    }
}

void Animator::ResetTrigger(const QString& name) {
    if (const int i = Find(name, AnimatorParameter::Trigger); i >= 0)
        M().values[size_t(i)] = 0;
}

void Animator::SetFloat(const QString& name, double value) {
    if (const int i = Find(name, AnimatorParameter::Float); i >= 0)
        M().values[size_t(i)] = value;
}

double Animator::GetFloat(const QString& name) const {
    const int i = Find(name, AnimatorParameter::Float);
    return i >= 0 ? M().values[size_t(i)] : 0.0;
}

void Animator::SetBool(const QString& name, bool value) {
    if (const int i = Find(name, AnimatorParameter::Bool); i >= 0)
        M().values[size_t(i)] = value ? 1 : 0;
}

bool Animator::GetBool(const QString& name) const {
    const int i = Find(name, AnimatorParameter::Bool);
    return i >= 0 && M().values[size_t(i)] != 0;
}

void Animator::SetInteger(const QString& name, int value) {
    if (const int i = Find(name, AnimatorParameter::Int); i >= 0)
        M().values[size_t(i)] = value;
}

int Animator::GetInteger(const QString& name) const {
    const int i = Find(name, AnimatorParameter::Int);
    return i >= 0 ? int(M().values[size_t(i)]) : 0;
}

bool Animator::SetParam(const QString& name, const QVariant& value) {
    for (const AnimatorParameter* p : M().parameters) {
        if (p->name != name)
            continue;
        const QString text = value.toString().trimmed().toLower();
        // Text other than "true" and "false" counts by its number: "0.5" is true, while "0" and
        // "abc" are false.
        const bool truth = text == u"true" || (text != u"false" && text.toDouble() != 0);
        bool ok = true;
        // Only float and int parameters insist on a number; for bools and triggers ok stays true
        // and the truth value is used.
        const double number = p->kind == AnimatorParameter::Float || p->kind == AnimatorParameter::Int
                                  ? value.toDouble(&ok)
                                  : 0;
        if (!ok) {
            qCWarning(lcHost).noquote() << "animator: parameter" << name << "needs a number, not" << text;
            return false;
        }
        switch (p->kind) {
        case AnimatorParameter::Float:
            SetFloat(name, number);
            break;
        case AnimatorParameter::Int:
            // The cast drops the fraction, so 2.7 sets 2.
            SetInteger(name, int(number));
            break;
        case AnimatorParameter::Bool:
            SetBool(name, truth);
            break;
        case AnimatorParameter::Trigger:
            truth ? SetTrigger(name) : ResetTrigger(name);
            break;
        }
        return true;
    }
    qCWarning(lcHost).noquote() << "animator: no parameter" << name;
    return false;
}

// Any negative layer searches all layers in order. A given layer is the only one looked at, with
// no fallback to the others.
int Animator::LayerOf(const QString& state, int layer, const char* operation) const {
    const Machine& m = M();
    if (layer < 0) {
        for (size_t i = 0; i < m.playbacks.size(); ++i)
            if (m.playbacks[i].StateIndex(state) >= 0)
                return int(i);
    } else if (size_t(layer) < m.playbacks.size() && m.playbacks[size_t(layer)].StateIndex(state) >= 0) {
        return layer;
    }
    qCWarning(lcHost).noquote() << "animator:" << operation << "found no state" << state << "on layer"
                                << layer;
    return -1;
}

void Animator::Play(const QString& state, int layer, double normalisedTime) {
    if (const int l = LayerOf(state, layer, "Play"); l >= 0) {
        auto& playback = M().playbacks[size_t(l)];
        playback.Play(playback.StateIndex(state), normalisedTime);
        // Makes the next Advance write the pose whatever the output rate says, even when it is
        // called with 0 seconds.
        dirty = true;
    }
}

void Animator::CrossFade(const QString& state, double seconds, int layer, double normalisedTime) {
    if (const int l = LayerOf(state, layer, "CrossFade"); l >= 0) {
        auto& playback = M().playbacks[size_t(l)];
        playback.CrossFade(playback.StateIndex(state), seconds, normalisedTime);
        dirty = true;
    }
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
    const Machine& m = M();
    if (layer < 0 || size_t(layer) >= m.playbacks.size()) {
        qCWarning(lcHost) << "animator: no layer" << layer;
        return {};
    }
    const auto& p = m.playbacks[size_t(layer)];
    // Relies on layerRows keeping the order in which the playbacks were built. A layer without
    // states gives an empty state name.
    return {p.StateName(p.Current()), layerRows[layer]->name, p.CurrentTime()};
}

// A layer that doesn't exist is simply false here, without the warning GetCurrentStateInfo logs.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < M().playbacks.size() && M().playbacks[size_t(layer)].InTransition();
}

bool Animator::HasState(int layer, const QString& name) const {
    return layer >= 0 && size_t(layer) < M().playbacks.size() &&
           M().playbacks[size_t(layer)].StateIndex(name) >= 0;
}

int Animator::LayerIndex(const QString& name) const {
    for (qsizetype i = 0; i < layerRows.size(); ++i)
        if (layerRows[i]->name == name)
            return int(i);
    return -1;
}

int Animator::LayerCount() const {
    return int(M().playbacks.size());
}

// Copies the live values, not the start values in the rows.
std::vector<Animator::Parameter> Animator::Parameters() const {
    std::vector<Parameter> out;
    const Machine& m = M();
    for (size_t i = 0; i < m.parameters.size(); ++i)
        out.push_back({m.parameters[i]->name, m.parameters[i]->kind, m.values[i]});
    return out;
}

QString Animator::DebugState() const {
    using namespace Platform::Json;
    Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    // Passing the allocator makes rapidjson copy the characters, which is needed because the UTF-8
    // buffer is gone when the lambda returns.
    auto text = [&](const QString& s) { return Value(s.toUtf8().constData(), a); };
    Value layers(rapidjson::kArrayType);
    for (int i = 0; i < LayerCount(); ++i) {
        const StateInfo info = GetCurrentStateInfo(i);
        Value layer(rapidjson::kObjectType);
        layer.AddMember("layer", text(info.layerName), a);
        layer.AddMember("state", text(info.name), a);
        layer.AddMember("time", info.normalizedTime, a);
        layer.AddMember("inTransition", IsInTransition(i), a);
        layers.PushBack(layer, a);
    }
    Value params(rapidjson::kObjectType);
    for (const Parameter& p : Parameters()) {
        Value v;
        if (p.kind == AnimatorParameter::Bool || p.kind == AnimatorParameter::Trigger)
            v.SetBool(p.value != 0);
        else if (p.kind == AnimatorParameter::Int)
            v.SetInt(int(p.value));
        else
            v.SetDouble(p.value);
        params.AddMember(text(p.name), v, a);
    }
    doc.AddMember("layers", layers, a);
    doc.AddMember("parameters", params, a);
    return QString::fromUtf8(Stringify(doc));
}

} // namespace Host
