/*
 * Redirects Qt's log messages into the live LogCapture, found through a global pointer because a
 * Qt message handler is a plain function.
 */
#include "support/LogCapture.h"
#include "platform/Log.h"
#include <mutex>

namespace TestSupport {

namespace {
LogCapture* current = nullptr;
std::mutex linesMutex; // the stores' writer thread logs too

void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(linesMutex);
    if (current)
        current->lines << text;
}
} // namespace

LogCapture::LogCapture()
    : wasVerbose(Platform::Log::IsVerbose()) {
    // Set before the handler goes in, so the first message already finds its target.
    current = this;
    Platform::Log::SetVerbose(true);
    previous = qInstallMessageHandler(Record);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous);
    // Waits for a Record call still adding a line on another thread.
    std::lock_guard lock(linesMutex);
    Platform::Log::SetVerbose(wasVerbose);
    current = nullptr;
}

bool LogCapture::Has(const QString& fragment) const {
    std::lock_guard lock(linesMutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.contains(fragment); });
}

} // namespace TestSupport
