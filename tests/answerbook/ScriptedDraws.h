#pragma once
#include "answerbook/Draws.h"
#include <deque>
#include <vector>

namespace TestSupport {

/// Draws that give scripted values in order (0 once the script is spent), and keep the
/// ranges they were asked for.
class ScriptedDraws : public Backpack::Draws {
public:
    ScriptedDraws(std::initializer_list<qint64> script = {})
        : values(script) {}
    qint64 Next(qint64 n) override {
        ranges.push_back(n);
        if (values.empty())
            return 0;
        const qint64 v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<qint64> values;
    std::vector<qint64> ranges;
};

} // namespace TestSupport
