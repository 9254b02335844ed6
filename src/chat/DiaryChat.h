#pragma once
#include "host/Task.h"
#include <QDateTime>
#include <QString>

namespace DeepSeek {

/// What the diary asks of the chat window: one page's text in Brimmo's voice, written by the
/// chat service outside the conversation; nothing on any failure.
class DiaryChat {
public:
    virtual ~DiaryChat() = default;
    virtual Host::Task<QString> GenerateDiaryContent(const QDateTime& date,
                                                     const QString& previousContent) = 0;
};

} // namespace DeepSeek
