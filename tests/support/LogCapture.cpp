#include "support/LogCapture.h"
#include "platform/Log.h"

namespace TestSupport {

namespace {
LogCapture* current = nullptr;

void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (current)
        current->lines << text;
}
} // namespace

LogCapture::LogCapture()
    : wasVerbose(Platform::Log::IsVerbose()) {
    current = this;
    Platform::Log::SetVerbose(true);
    previous = qInstallMessageHandler(Record);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous);
    Platform::Log::SetVerbose(wasVerbose);
    current = nullptr;
}

bool LogCapture::Has(const QString& fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.contains(fragment); });
}

} // namespace TestSupport
