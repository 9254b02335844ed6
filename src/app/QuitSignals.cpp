/*
 * Carries a signal from its handler to the Qt event loop over a socket pair, kept at file level
 * because a plain handler function has no object to reach it through.
 */
#include "app/QuitSignals.h"
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace App {

namespace {
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char c = 1;
    (void)!::write(signalPipe[1], &c, 1);
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> quit)
    : onQuit(std::move(quit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
        char c;
        (void)!::read(signalPipe[0], &c, 1);
        onQuit();
    });
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) // SIGHUP: the terminal closed
        std::signal(signal, OnSignal);
}

QuitSignals::~QuitSignals() {
    // The default actions come back first, so that no handler writes to a descriptor closed below.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
    // The notifier must go before the socket it watches.
    notifier.reset();
    for (int& fd : signalPipe)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
}

} // namespace App
