#include "support/Golden.h"
#include "memory/MemoryCollector.h"
#include "memory/MemorySystem.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

QString Number(float x) {
    return QString::number(double(x), 'f', 3);
}

/// Each fixture line is a message: "U text" from the user, "A text" a reply; "+N" lets N days
/// pass, so that later updates move the tags' sentiments. The output is the analysis of every
/// message and, last, the memory paragraph of the enhanced prompt.
QString Analyse(const QString& input) {
    TestSupport::TestEngine engine;
    MemoryCollector collector; // fed as the engine's own, so it sees the same history
    MemorySystem* memory = MemorySystem::Instance();
    QString out;
    for (const QString& line : input.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('+'))) {
            engine->Clock().Advance(line.mid(1).toDouble() * 86400);
            out += line + QLatin1Char('\n');
            continue;
        }
        const bool user = line.startsWith(QLatin1Char('U'));
        const QString message = line.mid(2);
        const MemoryCollectionData d = collector.CollectFromMessage(message, user);
        out += (user ? QStringLiteral("U ") : QStringLiteral("A ")) + message + QLatin1Char('\n');
        out += QStringLiteral("  overall %1 importance %2 intent %3\n")
                   .arg(Number(d.sentiments.value(QStringLiteral("overall"))), Number(d.importance),
                        d.intentResult ? UserIntentName(d.intentResult->PrimaryIntent) : QStringLiteral("-"));
        for (const auto& [name, tag] : d.tags)
            out += QStringLiteral("  tag %1 %2 sentiment %3 weight %4\n")
                       .arg(name, TagTypeName(tag.tagType), Number(tag.sentiment), Number(tag.weight));
        memory->ProcessChatMessage(message, user);
        engine.Step(1);
    }
    out += QStringLiteral("PROMPT\n") + memory->GetMemoryEnhancedSystemPrompt(QStringLiteral("基础提示")) +
           QLatin1Char('\n');
    return out;
}

TEST(MemoryGolden, AnalysesAndParagraphsMatchTheirReferences) {
    const TestSupport::GoldenResult r = TestSupport::RunGolden(QStringLiteral(MEMORY_GOLDEN_DIR), Analyse);
    EXPECT_GT(r.rows, 0);
    EXPECT_TRUE(r.failures.isEmpty()) << r.report.toStdString();
}

} // namespace
