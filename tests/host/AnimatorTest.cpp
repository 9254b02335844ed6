/*
 * Builds small state machines in code, runs them on a test engine, and checks the current state,
 * the parameters and the values written to a plain target object. Most tests fill the layer, state
 * and transition rows through the fixture's helpers and only then call Start, which hands the
 * object to the engine. Time then moves by Ticks, by Step with seconds, or not at all with
 * Advance(0), which still applies a Play. Warnings are caught in a shared list so that refused
 * calls can be counted.
 */
#include "host/Animator.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "support/TestEngine.h"
#include <QColor>
#include <QPointF>
#include <gtest/gtest.h>

namespace {

/// A target with one property of each kind an animator blends; counts the writes.
class Puppet : public QObject {
    Q_OBJECT
    Q_PROPERTY(double level READ Level WRITE SetLevel)
    Q_PROPERTY(QPointF spot MEMBER spot)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(double face MEMBER face)

public:
    double Level() const { return level; }
    // Counts a call even when it brings the value already held, so that a needless write by the
    // animator shows up.
    void SetLevel(double v) {
        level = v;
        ++levelWrites;
    }
    double level = 0;
    int levelWrites = 0;
    QPointF spot;
    QColor tint = Qt::black;
    double face = 0;
};

// At namespace scope because Qt takes a plain function pointer as message handler, which can carry
// no state. The list outlives each test, so SetUp must empty it.
QStringList warnings;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        warnings << text;
}

using Host::AnimatorParameter;

// The engine is declared first and so destroyed last: the scene object and the animator it owns
// are gone before it.
struct AnimatorFixture : ::testing::Test {
    TestSupport::TestEngine engine;
    Host::SceneObject object;
    Puppet puppet;
    Host::Animator* animator = new Host::Animator(&object);
    QtMessageHandler previous = nullptr;

    void SetUp() override {
        warnings.clear();
        // Kept for TearDown to put back; otherwise later tests in the same program would still log
        // into Capture.
        previous = qInstallMessageHandler(Capture);
        Param("go", AnimatorParameter::Trigger);
        Param("other", AnimatorParameter::Trigger);
        Param("idleSpeed", AnimatorParameter::Float, 1);
        Param("open", AnimatorParameter::Bool);
        Param("count", AnimatorParameter::Int);
    }
    void TearDown() override { qInstallMessageHandler(previous); }

    // The value is a double for every kind: a bool or trigger is 0 or 1, which is how Value reads
    // it back.
    void Param(const char* name, AnimatorParameter::Kind kind, double value = 0) {
        auto* p = new AnimatorParameter(animator);
        p->name = QString::fromLatin1(name);
        p->kind = kind;
        p->value = value;
        animator->parameterRows.append(p);
    }
    Host::AnimatorLayer* Layer(const char* name) {
        auto* l = new Host::AnimatorLayer(animator);
        l->name = QString::fromLatin1(name);
        animator->layerRows.append(l);
        return l;
    }
    /// A state holding `property` at `from` and moving it to `to` over its duration.
    Host::AnimatorState* State(Host::AnimatorLayer* layer, const char* name, double from, double to,
                               double duration = 1, bool loop = false, const char* property = "level") {
        // Key times are in seconds, not fractions of the run: a state of 2 seconds gets keys at 0
        // and 2. The first state added to a layer is the one it starts in.
        auto* s = new Host::AnimatorState(layer);
        s->name = QString::fromLatin1(name);
        s->duration = duration;
        s->loop = loop;
        auto* t = new Host::AnimatorTrack(s);
        t->target = &puppet;
        t->property = QString::fromLatin1(property);
        t->times = {0, duration};
        t->values = {from, to};
        s->tracks.append(t);
        layer->states.append(s);
        return s;
    }
    // An empty `from` leaves from whichever state is current, and an empty `when` asks for no
    // parameter. With a fade of 0 the new state is reported as soon as the transition fires.
    Host::AnimatorTransition* Transition(Host::AnimatorLayer* layer, const char* from, const char* to,
                                         QStringList when, double fade = 0) {
        auto* t = new Host::AnimatorTransition(layer);
        t->from = QString::fromLatin1(from);
        t->to = QString::fromLatin1(to);
        t->when = std::move(when);
        t->fade = fade;
        layer->transitions.append(t);
        return t;
    }
    void Start() { engine->Adopt(&object); }
    QString Current(int layer = 0) { return animator->GetCurrentStateInfo(layer).name; }
    double Value(const char* name) {
        for (const auto& p : animator->Parameters())
            if (p.name == QLatin1String(name))
                return p.value;
        return -1;
    }
};

TEST_F(AnimatorFixture, ATriggerFiresItsTransitionOnceAndIsConsumed) {
    auto* base = Layer("Base Layer");
    State(base, "a", 0, 0);
    State(base, "b", 1, 1);
    Transition(base, "a", "b", {"go"});
    // The way back asks for the same trigger, so a trigger left set would take b back to a on a
    // later tick.
    Transition(base, "b", "a", {"go"});
    Start();
    animator->SetTrigger("go");
    engine.Ticks(1);
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(Value("go"), 0) << "consumed by the transition";
    engine.Ticks(5);
    EXPECT_EQ(Current(), "b") << "a consumed trigger does not fire again";

    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    engine.Ticks(2);
    EXPECT_EQ(Current(), "b") << "a reset trigger fires nothing";
}

TEST_F(AnimatorFixture, APendingTriggerWaitsUntilAStateUsesIt) {
    auto* base = Layer("Base Layer");
    State(base, "a", 0, 0);
    State(base, "b", 1, 1);
    State(base, "c", 2, 2);
    // Only b has a transition on go. Set while a is current, it stays pending, and once other has
    // led to b it fires without being set again.
    Transition(base, "a", "b", {"other"});
    Transition(base, "b", "c", {"go"});
    Start();
    animator->SetTrigger("go");
    engine.Ticks(3);
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(Value("go"), 1) << "no transition from a uses it";
    animator->SetTrigger("other");
    engine.Ticks(2);
    EXPECT_EQ(Current(), "c");
}

TEST_F(AnimatorFixture, ExitTimesWaitForTheNormalisedTime) {
    auto* base = Layer("Base Layer");
    State(base, "once", 0, 1, 1);
    State(base, "after", 5, 5);
    State(base, "loop", 0, 1, 1, true);
    auto* t = Transition(base, "once", "after", {});
    t->hasExitTime = true;
    t->exitTime = 0.75;
    auto* fromLoop = Transition(base, "loop", "after", {"open"});
    fromLoop->hasExitTime = true;
    fromLoop->exitTime = 0.5;
    Start();
    // 0.7 of a one-second run is short of the exit time 0.75; the next 0.1 makes 0.8 and the state
    // leaves, with no condition to wait for.
    engine.Step(0.7);
    EXPECT_EQ(Current(), "once");
    engine.Step(0.1);
    EXPECT_EQ(Current(), "after");

    // A looping state leaves only as a run passes its exit point with the condition holding.
    animator->Play("loop", 0, 0);
    // The time runs on across loops. 0.6 passes the first exit point, 0.5, while open is still
    // false. With open set, 0.8 more gives 1.4, short of the next exit point at 1.5; the last 0.2
    // gives 1.6 and passes it.
    engine.Step(0.6);
    animator->SetBool("open", true);
    engine.Step(0.8);
    EXPECT_EQ(Current(), "loop") << "the condition came after this run's exit point";
    engine.Step(0.2);
    EXPECT_EQ(Current(), "after");
}

TEST_F(AnimatorFixture, ACrossFadeBlendsBothStatesAndReportsTheOldOneUntilItEnds) {
    auto* base = Layer("Base Layer");
    State(base, "dark", 0, 0);
    State(base, "light", 1, 1);
    Transition(base, "dark", "light", {"go"}, 0.2);
    Start();
    engine.Ticks(1);
    animator->SetTrigger("go");
    engine.Ticks(1); // the transition fires
    // Half of the 0.2 second fade has run, so the level is about halfway from 0 to 1. The later
    // 0.15 makes 0.25, past the fade's end, and only then is light reported.
    engine.Step(0.1);
    EXPECT_NEAR(puppet.level, 0.5, 0.05);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "dark");
    engine.Step(0.15);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "light");
    EXPECT_DOUBLE_EQ(puppet.level, 1);
}

TEST_F(AnimatorFixture, AnyStateTransitionsLeaveEveryStateButNotIntoThemselves) {
    auto* base = Layer("Base Layer");
    State(base, "a", 0, 0);
    State(base, "b", 1, 1);
    State(base, "hit", 2, 2);
    Transition(base, "a", "b", {"other"});
    Transition(base, "", "hit", {"go"});
    Start();
    animator->SetTrigger("other");
    engine.Ticks(1);
    animator->SetTrigger("go");
    engine.Ticks(1);
    EXPECT_EQ(Current(), "hit");
    animator->SetTrigger("go");
    engine.Ticks(1);
    EXPECT_EQ(Value("go"), 1) << "already in hit: not taken";

    base->transitions.back()->canTransitionToSelf = true;
    // The go left pending above is taken during this step, now that hit may enter itself, and the
    // state then runs on for about half its second. The next trigger has to bring that back to
    // near 0.
    engine.Step(0.5);
    animator->SetTrigger("go");
    engine.Ticks(1);
    EXPECT_LT(animator->GetCurrentStateInfo(0).normalizedTime, 0.1) << "restarted";
}

TEST_F(AnimatorFixture, ASpeedParameterScalesTheStateTime) {
    auto* base = Layer("Base Layer");
    auto* idle = State(base, "idle", 0, 2, 2, true);
    idle->speedParameter = "idleSpeed";
    Start();
    // One second of a two-second run is 0.5. At speed 1.5 the next second adds 1.5 / 2 = 0.75,
    // giving 1.25. The level follows the fraction alone: 0.25 of the way from 0 to 2 is 0.5.
    engine.Step(1);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5, 1e-9);
    animator->SetFloat("idleSpeed", 1.5);
    engine.Step(1);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 1.25, 1e-9);
    EXPECT_NEAR(puppet.level, 0.5, 0.05) << "a quarter into its second run";
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtANormalisedTimeOnTheLayerThatHoldsIt) {
    auto* base = Layer("Base Layer");
    State(base, "idle", 0, 0);
    auto* face = Layer("Face");
    State(face, "face_idle", 0, 0, 1, false, "face");
    State(face, "blink", 0, 10, 1, false, "face");
    Start();
    // Layer -1 has the layer found by the state's name, here layer 1. Advance(0) applies the jump
    // without moving time, so the value is exact: halfway from 0 to 10 is 5.
    animator->Play("blink", -1, 0.5);
    animator->Advance(0);
    const auto info = animator->GetCurrentStateInfo(1);
    EXPECT_TRUE(info.IsName("blink"));
    EXPECT_TRUE(info.IsName("Face.blink"));
    EXPECT_FALSE(info.IsName("Blink"));
    EXPECT_DOUBLE_EQ(info.normalizedTime, 0.5);
    EXPECT_DOUBLE_EQ(puppet.face, 5);
    EXPECT_EQ(Current(0), "idle");
    EXPECT_EQ(animator->LayerIndex("Face"), 1);
    EXPECT_EQ(animator->LayerIndex("face"), -1);
    EXPECT_TRUE(animator->HasState(1, "face_idle"));
    EXPECT_FALSE(animator->HasState(0, "face_idle"));
}

TEST_F(AnimatorFixture, MissingNamesAreLoggedAndChangeNothing) {
    auto* base = Layer("Base Layer");
    State(base, "idle", 0, 0);
    Start();
    // Five calls are refused, each with one warning: a name in the wrong case, a layer index out
    // of range, an unknown trigger, a float setter on a bool and an unknown parameter. The ticks
    // that follow must add none.
    animator->Play("Idle", 0, 0);
    animator->Play("idle", 3, 0);
    animator->SetTrigger("nope");
    animator->SetFloat("open", 2); // a bool, not a float
    EXPECT_FALSE(animator->SetParam("nope", 1));
    engine.Ticks(2);
    EXPECT_EQ(Current(), "idle");
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(warnings.size(), 5) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().contains("Idle"));
}

TEST_F(AnimatorFixture, ConditionsCompareNumbersAndBools) {
    struct Row {
        const char* name;
        QString condition;
        std::function<void(Host::Animator&)> set;
        bool fires;
    };
    const std::vector<Row> rows{
        {"float above", "idleSpeed > 1", [](auto& a) { a.SetFloat("idleSpeed", 1.3); }, true},
        {"float not above", "idleSpeed > 1", [](auto& a) { a.SetFloat("idleSpeed", 1); }, false},
        {"float below", "idleSpeed < 0.5", [](auto& a) { a.SetFloat("idleSpeed", 0.2); }, true},
        {"int equal", "count == 3", [](auto& a) { a.SetInteger("count", 3); }, true},
        {"int not equal", "count != 3", [](auto& a) { a.SetInteger("count", 3); }, false},
        {"bool true", "open", [](auto& a) { a.SetBool("open", true); }, true},
        {"bool false", "!open", [](auto& a) { a.SetBool("open", true); }, false},
        {"bool false holds", "!open", [](auto&) {}, true},
    };
    for (const Row& row : rows) {
        TestSupport::TestEngine local;
        Host::SceneObject o;
        auto* a = new Host::Animator(&o);
        // These are the fixture's own parameter objects, shared by every row. The last row expects
        // !open to hold after two rows have set open, so a setter must not write its value back
        // into them.
        a->parameterRows = animator->parameterRows;
        auto* layer = new Host::AnimatorLayer(a);
        for (const char* n : {"from", "to"}) {
            auto* s = new Host::AnimatorState(layer);
            s->name = QString::fromLatin1(n);
            layer->states.append(s);
        }
        auto* t = new Host::AnimatorTransition(layer);
        t->from = "from";
        t->to = "to";
        t->when = {row.condition};
        // With a fade running, the old state would still be the one reported after the single tick
        // below.
        t->fade = 0;
        layer->transitions.append(t);
        a->layerRows.append(layer);
        local->Adopt(&o);
        row.set(*a);
        local.Ticks(1);
        EXPECT_EQ(a->GetCurrentStateInfo(0).name == "to", row.fires) << row.name;
    }
}

TEST_F(AnimatorFixture, ThePoseIsWrittenThirtyTimesASecondAndOnlyWhenItChanges) {
    auto* base = Layer("Base Layer");
    // The ramp climbs by 1 a second, so each pose differs from the one before and none of the
    // thirty is left out as unchanged.
    State(base, "ramp", 0, 60, 60);
    auto* still = State(base, "still", 3, 3);
    Transition(base, "", "still", {"go"});
    Start();
    engine.Step(1);
    EXPECT_EQ(puppet.levelWrites, 30);
    animator->SetTrigger("go");
    engine.Ticks(1);
    EXPECT_EQ(puppet.levelWrites, 31) << "a state change is written at once";
    engine.Step(1);
    EXPECT_EQ(puppet.levelWrites, 31) << "a still pose writes nothing";
    (void)still;
}

TEST_F(AnimatorFixture, LayersMixByWeightAndPointsAndColoursBlend) {
    auto* base = Layer("Base Layer");
    State(base, "idle", 2, 2);
    auto* top = Layer("Top");
    // The upper layer is mixed over the one below by its weight: 2 + (4 - 2) * 0.5 = 3.
    top->weight = 0.5;
    auto* s = State(top, "over", 4, 4);
    auto* spot = new Host::AnimatorTrack(s);
    spot->target = &puppet;
    spot->property = "spot";
    spot->times = {0, 1};
    spot->values = {QPointF(0, 0), QPointF(10, 20)};
    auto* tint = new Host::AnimatorTrack(s);
    tint->target = &puppet;
    tint->property = "tint";
    tint->times = {0, 1};
    tint->values = {"#000000", "#ffffff"};
    tint->ease = Host::AnimatorTrack::Step;
    s->tracks << spot << tint;
    Start();
    animator->Play("over", 1, 0.5);
    animator->Advance(0);
    EXPECT_DOUBLE_EQ(puppet.level, 3) << "halfway between the layers";
    EXPECT_EQ(puppet.spot, QPointF(2.5, 5)) << "half of the midpoint (5, 10): the point starts at its rest";
    EXPECT_EQ(puppet.tint, QColor(Qt::black)) << "a step holds the earlier key";
}

TEST_F(AnimatorFixture, DebugStateListsEachLayerAndEveryParameter) {
    auto* base = Layer("Base Layer");
    State(base, "idle", 0, 0);
    Start();
    animator->SetBool("open", true);
    // Compared as text, so the order of the parameters in SetUp and the number format both count:
    // a float keeps its decimal, an int has none, and a trigger prints as a bool. No tick has run,
    // hence time 0.0.
    EXPECT_EQ(animator->DebugState(),
              R"({"layers":[{"layer":"Base Layer","state":"idle","time":0.0,"inTransition":false}],)"
              R"("parameters":{"go":false,"other":false,"idleSpeed":1.0,"open":true,"count":0}})");
}

} // namespace

#include "AnimatorTest.moc"
