/*
 * Builds the prompt texts by joining strings: short sentences written here and long rules read
 * from Qt resources. The only state is the rule texts, each read at its first use and then held
 * until the process ends. The persona helpers choose between texts, while the prompt functions
 * join their blocks with a blank line.
 */
#include "chat/PromptBuilder.h"
#include "chat/ChatKeys.h"
#include <QFile>

namespace DeepSeek::PromptBuilder {

namespace {
// Gives a null text when the resource can't be opened. Trailing newlines are cut so that the
// separators the callers add decide the spacing.
QString Resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
} // namespace

QString ReplyRules() {
    // The static is filled once, so a failed read also stays, as an empty text, until the next
    // launch.
    static const QString text = Resource(QStringLiteral(":/text/reply_rules.txt"));
    return text;
}

QString DiaryRules() {
    static const QString text = Resource(QStringLiteral(":/text/diary_rules.txt"));
    return text;
}

QString TimeSlotRules(int hour) {
    static const QString rules = Resource(QStringLiteral(":/text/time_rules.txt"));
    // Both ends of a range belong to it: 11 is still morning, 12 is afternoon, 21 is evening. The
    // last case takes 22, 23 and 0 to 4, and also a value outside the day.
    const QString slot = hour >= 5 && hour <= 11    ? QStringLiteral("现在是早晨到上午时段")
                         : hour >= 12 && hour <= 17 ? QStringLiteral("现在是下午时段")
                         : hour >= 18 && hour <= 21 ? QStringLiteral("现在是晚上时段")
                                                    : QStringLiteral("现在是深夜时段");
    // The numbering goes on from the resource, so its rules must end at 10 for the slot's sentence
    // to be 11.
    return rules + QStringLiteral("\n11. ") + slot +
           QStringLiteral(
               "，确保回复符合当前时间段的合理性，可以适当提及当前时间段的特点（如早晨可以提到阳光、"
               "下午可以提到午后时光等）\n12. 严禁在对话中重复使用相似的描述、词汇或表达方式\n13. "
               "禁止在长期对话中反复使用相同的话题或情景描写\n14. "
               "每次回复都必须使用全新的表达方式，避免套用之前的对话模式");
}

QString NameBlock(const QString& name) {
    const QString n = QStringLiteral("「") + name + QStringLiteral("」");
    return QStringLiteral("★★★【核心记忆】★★★\n你的名字是") + n + QStringLiteral(";\n记住：你叫") + n +
           QStringLiteral(";\n无论何时何地，你都必须记住自己的名字是") + n +
           QStringLiteral("。\n如果有人问你的名字，你必须回答") + n +
           QStringLiteral("。\n如果有人用其他名字称呼你，你必须纠正他们说你叫") + n +
           QStringLiteral("。\n你的名字") + n + QStringLiteral("是你最重要的身份标识，永远不能忘记。\n");
}

QString FullPrompt(const QString& nameBlock, const QString& persona, const QString& rules) {
    return nameBlock + QStringLiteral("\n\n") + persona + QStringLiteral("\n\n") + rules;
}

QString RequestBase(const QString& persona, const QString& rules) {
    return persona + QStringLiteral("\n\n") + rules;
}

QString NormalizePersona(const QString& persona, const QString& editorPersona) {
    // A placeholder found anywhere replaces the whole text, even when the user wrote more around
    // it.
    if (persona.isEmpty() || persona.contains(QStringLiteral("请以xxx为原型身份与我对话")) ||
        persona.contains(QStringLiteral("请以xxxx（角色名）为原型身份与我对话")))
        return editorPersona;
    return persona;
}

QString CombinePersonas(const QString& persona1, const QString& persona2) {
    const auto used = [](const QString& p) { return !p.isEmpty() && p != ChatKeys::EDITOR_PERSONA; };
    if (used(persona1) && used(persona2))
        return persona1 + QStringLiteral("\n\n") + persona2;
    if (used(persona1))
        return persona1;
    if (used(persona2))
        return persona2;
    // With neither persona in use the marker text itself is returned, not an empty one.
    return ChatKeys::EDITOR_PERSONA;
}

QString DiaryUserText(const QString& persona, const QString& previousContent) {
    QString text =
        QStringLiteral("你将扮演") + persona +
        QStringLiteral("写一篇今天的日记。请遵循以下要求：\n1. 记录今天发生的事情和心情\n"
                       "2. 保持符合你的性格的语气\n3. 不要提及具体日期\n4. 限制在50字以内，尽量一句话日记\n"
                       "5. 不要使用任何颜文字或表情符号\n6. 只使用基本的中文标点符号");
    // Only whether there is earlier content counts here; its text is not copied into the request.
    if (!previousContent.isEmpty())
        text += QStringLiteral(
            "\n\n请注意：新生成的日记内容与前面日记的重合度必须低于30%，请确保内容新颖且不重复。");
    return text;
}

QString DiarySystemPrompt(const QString& persona) {
    return persona + QStringLiteral("\n\n") + DiaryRules();
}

} // namespace DeepSeek::PromptBuilder
