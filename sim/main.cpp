// helmo-sim: the simulated machine controller as a program.

#include "sim_controller.h"
#include "sim_options.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Both ends stay -1 until main has made the pipe. The handler writes to end 1, the event loop
// watches end 0.
int g_signalPipe[2] = {-1, -1};

// A signal handler may make only async-signal-safe calls such as write, so it passes one byte to
// the event loop, which then quits in normal context.
void OnSignal(int)
{
    const char c = 1;
    (void)!::write(g_signalPipe[1], &c, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const SimOptions options = ParseSimOptions(app.arguments());
    // Option errors win over a help request. Exit code 2 means bad options, 3 that listening
    // failed.
    if (!options.error.empty()) {
        std::fprintf(stderr, "helmo-sim: %s\n\n%s", options.error.c_str(), options.helpText.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(options.helpText.c_str(), stdout);
        return 0;
    }

    CSimController controller;
    controller.onMessage = [](const std::string& text) {
        std::fprintf(stderr, "helmo-sim: %s\n", text.c_str());
        std::fflush(stderr);
    };
    std::string error;
    if (!controller.Start(options.config, &error)) {
        std::fprintf(stderr, "helmo-sim: cannot listen on %s: %s\n", options.config.address.c_str(), error.c_str());
        return 3;
    }
    std::printf("helmo-sim: listening on %s: command %d, notices %d, firmware %d, print data %d\n",
                options.config.address.c_str(), controller.CommandPort(), controller.NoticePort(),
                controller.FirmwarePort(), controller.PrintDataPort());
    // Stdout to a pipe is block-buffered, so without the flush a script waiting for the ports
    // would get nothing while the event loop runs.
    std::fflush(stdout);

    // The handlers are installed only once the pipe exists. If it cannot be made, SIGINT and
    // SIGTERM keep the disposition they had.
    if (::pipe(g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }
    const int rc = app.exec();
    controller.Stop();
    return rc;
}
