#pragma once
#include <QString>

/// The texts the chat window tells the service: the name block, the prompts, the persona
/// rules and the diary request. Plain functions; the long texts are resources.
namespace DeepSeek::PromptBuilder {

/// The built-in reply rules (with "{{char}}" and "{{user}}" sent as they stand).
QString ReplyRules();
/// The diary rules, beginning "请遵循以下日记写作规则：".
QString DiaryRules();

/// The fourteen reply rules of a time slot: ten rules, the slot's sentence for `hour`
/// (0 to 23) and three on repetition.
QString TimeSlotRules(int hour);

/// The block that makes the service remember the display name `name`.
QString NameBlock(const QString& name);
/// Name block, persona and rules: the window's own system message.
QString FullPrompt(const QString& nameBlock, const QString& persona, const QString& rules);
/// Persona and rules without the name block: what each chat request carries (before memory).
QString RequestBase(const QString& persona, const QString& rules);

/// The editor's persona for an empty text or an old placeholder text, else `persona`.
QString NormalizePersona(const QString& persona, const QString& editorPersona);
/// Two persona texts joined by a blank line; each counts only when set and not "自由输入...".
QString CombinePersonas(const QString& persona1, const QString& persona2);

QString DiaryUserText(const QString& persona, const QString& previousContent);
QString DiarySystemPrompt(const QString& persona);

} // namespace DeepSeek::PromptBuilder
