#include "sim_options.h"

#include "platform/installation.h"

#include <QCommandLineParser>

namespace {

struct IntOption {
    const char* name;
    const char* valueName;
    const char* description;
    int SimConfig::*port;
    int SimTimings::*timing;
};

// Ports are the console's; the offset is added to each.
const IntOption kIntOptions[] = {
    {"port-offset", "n", "added to every port (default: the installation setting PortOffset)", &SimConfig::portOffset,
     nullptr},
    {"command-port", "port", "command link, register frames (5508)", &SimConfig::commandPort, nullptr},
    {"notice-port", "port", "notification link, \"NEXT\" and \"BEFD\" (8000)", &SimConfig::noticePort, nullptr},
    {"firmware-port", "port", "firmware download echoes (6000)", &SimConfig::firmwarePort, nullptr},
    {"print-data-port", "port",
     "print-data input of the simulated card and USB device (default: the installation setting PrintDataPort, 8001)",
     &SimConfig::printDataPort, nullptr},
    {"heads", "n", "head blocks in a band pass (8)", &SimConfig::heads, nullptr},
    {"action-delay", "ms", "from the write of an action register to its done value (200)", nullptr,
     &SimTimings::actionDelayMs},
    {"reply-delay", "ms", "added to every reply of the command link (0)", nullptr, &SimTimings::replyDelayMs},
    {"next-delay", "ms", "from a consumed print-data buffer to its \"NEXT\" (0)", nullptr, &SimTimings::nextDelayMs},
    {"print-end-delay", "ms", "from the job end to the print-ended flag of the status block (0)", nullptr,
     &SimTimings::printEndDelayMs},
};

} // namespace

SimOptions ParseSimOptions(const QStringList& arguments)
{
    SimOptions result;
    SimConfig& c = result.config;
    CInstallationSettings& settings = CInstallationSettings::Instance();
    c.portOffset = settings.GetInt("PortOffset");
    c.printDataPort = settings.GetInt("PrintDataPort");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The simulated PX-7362 machine controller: command link, notification link, firmware download and the\n"
        "print-data input of the simulated card and USB device. Listens on a loopback address only.");
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    const QCommandLineOption address(
        "address", "loopback address to listen on (default 127.0.0.1; any other is refused)", "address");
    const QCommandLineOption images(
        "image-dir", "folder for one PNG per head and band pass of the print data (none by default)", "folder");
    parser.addOption(help);
    parser.addOption(address);
    std::vector<QCommandLineOption> ints;
    for (const IntOption& o : kIntOptions) {
        ints.emplace_back(QString(o.name), QString(o.description), QString(o.valueName));
        parser.addOption(ints.back());
    }
    parser.addOption(images);
    result.helpText = parser.helpText().toStdString();

    if (!parser.parse(arguments)) {
        result.error = parser.errorText().toStdString();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = "unexpected argument: " + parser.positionalArguments().first().toStdString();
        return result;
    }
    result.help = parser.isSet(help);
    if (parser.isSet(address))
        c.address = parser.value(address).toStdString();
    if (parser.isSet(images))
        c.imageFolder = parser.value(images).toStdString();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        if (!parser.isSet(ints[i]))
            continue;
        bool ok = false;
        const int v = parser.value(ints[i]).toInt(&ok);
        if (!ok || (kIntOptions[i].timing && v < 0)) {
            result.error = std::string("not a valid number for --") + kIntOptions[i].name + ": "
                           + parser.value(ints[i]).toStdString();
            return result;
        }
        if (kIntOptions[i].port)
            c.*kIntOptions[i].port = v;
        else
            c.timings.*kIntOptions[i].timing = v;
    }
    return result;
}
