/*
 * Turns the command line into a SimConfig. The two port settings of the installation are filled in
 * first, and options given then overwrite them. Whole-number options come from one table that both
 * declares them to the parser and says which field each sets; faults have a small grammar of their
 * own, read by ParseFault. The first mistake ends the parsing with an error text, and the
 * configuration is then only partly filled.
 */
#include "sim_options.h"

#include "frame.h"
#include "platform/installation.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// One whole-number option. Each row sets exactly one of port and timing and leaves the other null;
// that choice also decides whether a negative value is refused.
struct IntOption {
    const char* name;
    const char* valueName;
    const char* description;
    // Points into SimConfig, for the offset and the number of heads as well as for ports.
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

// --fault KIND[:REQUESTS[:COUNT]]
struct FaultKind {
    const char* name;
    SimReplyFault fault;
};
// LateReply has no row, as the option's text has no place for a delay.
const FaultKind kFaultKinds[] = {
    {"no-reply", SimReplyFault::NoReply},
    {"bad-checksum", SimReplyFault::BadChecksum},
    {"split-bytes", SimReplyFault::SplitBytes},
    {"wrong-address", SimReplyFault::WrongAddress},
    {"close-connection", SimReplyFault::CloseConnection},
};
struct FaultRequests {
    const char* name;
    std::optional<BYTE> command; // any request when empty
};
// The first row is the default.
const FaultRequests kFaultRequests[] = {
    {"any", std::nullopt},
    {"read", sim::kCmdRead},
    {"write", sim::kCmdWrite},
    {"status", sim::kCmdStatus},
};

// The row of the table with that name, or none.
template <class Row, std::size_t N>
const Row* FindNamed(const Row (&rows)[N], const QString& name)
{
    // The match is exact, including case.
    const auto it = std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return name == r.name; });
    return it == std::end(rows) ? nullptr : it;
}

// "bad-checksum:read:2" gives a rule for the next two reads of any address; "no-reply" alone gives
// one for every request. Nothing is returned for an unknown name, a fourth part or a count below
// 1.
std::optional<SimFaultRule> ParseFault(const QString& text)
{
    const QStringList parts = text.split(':');
    const FaultKind* kind = FindNamed(kFaultKinds, parts[0]);
    // A part left out means the first row, any request. An empty part is looked up like a name and
    // fails, so "no-reply::2" is refused.
    const FaultRequests* requests = parts.size() > 1 ? FindNamed(kFaultRequests, parts[1]) : kFaultRequests;
    if (parts.size() > 3 || !kind || !requests)
        return std::nullopt;
    // Starts at -1, which does not run out; a count in the text replaces it but cannot itself be
    // -1.
    SimFaultRule rule{kind->fault, std::nullopt, requests->command, -1};
    if (parts.size() > 2) {
        bool ok = false;
        rule.count = parts[2].toInt(&ok);
        if (!ok || rule.count < 1)
            return std::nullopt;
    }
    return rule;
}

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
    // Kept in the order of kIntOptions: the loop at the end uses one index for both, so each row
    // must add exactly one entry.
    std::vector<QCommandLineOption> ints;
    for (const IntOption& o : kIntOptions) {
        ints.emplace_back(QString(o.name), QString(o.description), QString(o.valueName));
        parser.addOption(ints.back());
    }
    parser.addOption(images);
    const QCommandLineOption fault(
        "fault",
        "a scripted fault of the command link's replies, repeatable: no-reply, bad-checksum, split-bytes,\n"
        "wrong-address or close-connection, then :any, :read, :write or :status (default any) and\n"
        ":COUNT, how many matching requests it acts on (default every one)",
        "kind[:requests[:count]]");
    parser.addOption(fault);
    // Taken before parsing, so the help can be shown beside an error too.
    result.helpText = parser.helpText().toStdString();

    // parse reports a mistake instead of ending the program, as process would. It takes the first
    // argument for the program's name and skips it.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText().toStdString();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = "unexpected argument: " + parser.positionalArguments().first().toStdString();
        return result;
    }
    // Only noted: the remaining options are still checked, so help and an error can both be set.
    result.help = parser.isSet(help);
    // Not checked here; CSimController::Start refuses what is no loopback address.
    if (parser.isSet(address))
        c.address = parser.value(address).toStdString();
    if (parser.isSet(images))
        c.imageFolder = parser.value(images).toStdString();
    // An option given several times yields its values in order, and that order counts, because the
    // first matching rule is the one used.
    for (const QString& text : parser.values(fault)) {
        const std::optional<SimFaultRule> rule = ParseFault(text);
        if (!rule) {
            result.error = "not a valid fault for --fault: " + text.toStdString();
            return result;
        }
        c.faults.push_back(*rule);
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        if (!parser.isSet(ints[i]))
            continue;
        bool ok = false;
        const int v = parser.value(ints[i]).toInt(&ok);
        // A negative delay is refused, but a negative offset passes: only the sum of port and
        // offset has to be in range, which Start checks.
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
