/*
 * Parses a transition's condition texts once and tests the parsed form against parameter values.
 * Prepare matches each text, looks its name up in the parameter list and stores index, test and
 * threshold in conditions. Condition::Holds then needs just the parameter's current value as a
 * double, so triggers, bools and numbers share one path.
 */
#include "host/AnimatorTransition.h"
#include "host/AnimatorParameter.h"
#include <QRegularExpression>
#include <cmath>

namespace Host {

bool AnimatorTransition::Condition::Holds(double value) const {
    switch (test) {
    case IsSet:
        return value != 0;
    case IsClear:
        return value == 0;
    case Greater:
        return value > threshold;
    case Less:
        return value < threshold;
    case Equal:
        // Doubles are compared with a tolerance, and NotEqual uses the exact complement, so for
        // finite numbers just one of the two holds.
        return std::abs(value - threshold) < 1e-9;
    case NotEqual:
        return std::abs(value - threshold) >= 1e-9;
    }
    return false;
}

bool AnimatorTransition::Prepare(const std::vector<AnimatorParameter*>& parameters, QString* error) {
    // Captures: 1 the "!", 2 the name, 3 the operator, 4 the number. "speed > 1.5" gives an empty
    // first capture, then speed, > and 1.5; "speed >= 1" doesn't match, as = can't begin the
    // number.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(!?)\s*([^\s<>=!]+)\s*(?:(>|<|==|!=)\s*(-?[0-9.]+))?\s*$)"));
    conditions.clear();
    valid = false;
    for (const QString& text : when) {
        const auto m = pattern.match(text);
        if (!m.hasMatch()) {
            *error = QStringLiteral("can't read the condition \"%1\"").arg(text);
            return false;
        }
        Condition c;
        const QString name = m.captured(2);
        // The search runs to the end, so of two parameters with one name the later counts.
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i]->name == name)
                c.index = int(i);
        if (c.index < 0) {
            *error = QStringLiteral("no parameter \"%1\"").arg(name);
            return false;
        }
        const auto kind = parameters[size_t(c.index)]->kind;
        const bool negated = !m.captured(1).isEmpty();
        const QString op = m.captured(3);
        const bool numeric = kind == AnimatorParameter::Float || kind == AnimatorParameter::Int;
        if (op.isEmpty()) {
            // A bare name: a trigger that is set, or a bool that is true ("!": false).
            if (numeric || (negated && kind == AnimatorParameter::Trigger)) {
                *error = QStringLiteral("\"%1\" needs a comparison").arg(text);
                return false;
            }
            c.test = negated ? Condition::IsClear : Condition::IsSet;
        } else {
            if (!numeric || negated) {
                *error = QStringLiteral("\"%1\" compares a parameter that is not a number").arg(text);
                return false;
            }
            static const QHash<QString, Condition::Test> tests{{QStringLiteral(">"), Condition::Greater},
                                                               {QStringLiteral("<"), Condition::Less},
                                                               {QStringLiteral("=="), Condition::Equal},
                                                               {QStringLiteral("!="), Condition::NotEqual}};
            c.test = tests.value(op);
            c.threshold = m.captured(4).toDouble();
        }
        conditions.push_back(c);
    }
    // Reached only after each text passed; an earlier return leaves valid false, though conditions
    // may already hold the texts before the bad one.
    valid = true;
    return true;
}

} // namespace Host
