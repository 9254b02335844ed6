#pragma once
#include "memorybook/MemoryBookPanelRecords.h"

/// The stored text of the flat memory book, written and read by hand: the writer keeps the
/// book's own layout (two-space indents, a line feed after every line, its escaping), and
/// the reader is tolerant: every object that holds no inner object is an entry, and what it
/// can't read it skips, saying so in `whole`.
namespace MemoryBookText {

/// Backslash, quote, line feed, carriage return and tab escaped; nothing else changed.
QString Escape(const QString& value);
/// The reverse, in one pass; a backslash before any other character stays as it is.
QString Unescape(const QString& value);

QString Write(const MemoryBookPanelRecords::MemoryBookData& book);

struct ReadResult {
    MemoryBookPanelRecords::MemoryBookData book; ///< the entries that could be read
    bool whole = true;                           ///< false: something was skipped or cut off
    QStringList problems;                        ///< one line per entry or fault skipped
};
ReadResult Read(const QString& text);

} // namespace MemoryBookText
