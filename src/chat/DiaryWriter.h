#pragma once
#include "host/Task.h"
#include <QDateTime>
#include <QString>

namespace DeepSeek {

/// The chat window's diary request as other features see it: one short diary sentence in
/// the character's voice, or nothing on any failure. Only whether `previousContent` is empty
/// matters to the request: nothing else of it reaches the service.
class DiaryWriter {
public:
    virtual ~DiaryWriter() = default;
    virtual Host::Task<QString> GenerateDiaryContent(const QDateTime& date,
                                                     const QString& previousContent) = 0;
};

} // namespace DeepSeek
