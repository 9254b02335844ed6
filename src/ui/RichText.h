#pragma once
#include <QString>

namespace Ui::RichText {

/// `text` made safe inside markup: `&`, `<`, `>` and quotes become entities, so that no text
/// from the user or the service can become a tag (Qt's rich text would load an `<img>`).
QString Escape(const QString& text);

/// `text` made safe inside tagged text: it shows as written, even where it looks like a tag
/// (`<b>`, `</size>`). Each "<" is followed by an invisible word joiner, so no tag starts there.
QString EscapeTags(const QString& text);

/// Tagged text as Qt rich text. Understood: `<size=N>` (units, or `N%`), `<color=#RRGGBB>`,
/// `<color=#RRGGBBAA>` (the last pair is alpha), `<color=name>`, `<b>`, each closed by its own
/// `</…>`; unclosed ones close at the end. Everything else, other tags included, is text and
/// escaped; line breaks and runs of spaces stay as written.
QString ToStyled(const QString& tagged);

/// Tagged text without its tags: what a reader sees.
QString StripTags(const QString& tagged);

} // namespace Ui::RichText
