/*
 * Gives the simulator tests a running simulator, a client socket that records what it receives,
 * and the bytes to send. The fixture starts the simulator on free ports and writes its print data
 * port into the shared settings, so it must exist before the card is opened. Requests are built
 * with a checksum, sent, and answered while the event loop runs. The job builder produces a
 * header, bands of head blocks and an end, which tests send whole, in pieces or deliberately
 * damaged.
 */
#include "sim_test_support.h"

#include "platform/installation.h"

#include <QCoreApplication>

#include <cstdio>
#include <gtest/gtest.h>

namespace simtest {

// The application object keeps references to argc and argv, so both are static and outlive it. It
// is created once and never deleted, and later calls find the existing instance.
void EnsureQtApp()
{
    static int argc = 1;
    static char name[] = "sim_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

bool CRecordingSocket::ConnectTo(int nPort)
{
    if (!Create())
        return false;
    Connect("127.0.0.1", static_cast<UINT>(nPort));
    // The outcome of connecting arrives as a callback, so the event loop has to run until one is
    // recorded. An error code of 0 means connected, and a timeout gives false.
    return RunUntil([&] { return !connects.empty(); }) && connects.front() == 0;
}

void CRecordingSocket::SendBytes(const std::vector<BYTE>& bytes)
{
    ASSERT_EQ(Send(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

// One call reads at most 4096 bytes, so a long reply may arrive over several calls and is
// collected in received. The hook runs even when the read brought nothing.
void CRecordingSocket::OnReceive(int)
{
    char buf[4096];
    const int n = Receive(buf, sizeof buf);
    if (n > 0) {
        received.append(buf, n);
        ++nReceives;
    }
    if (onReceive)
        onReceive();
}

void CRecordingSocket::OnSend(int)
{
    ++nSends;
}

// The length is written as given and not taken from the data, since a read request names a length
// but carries no data. The checksum makes all bytes after the leading 0xA5 sum to 0 modulo 256:
// for a read of 4 at 0x0110 the bytes 60 12 10 01 04 sum to 0x87, so 0x79 follows.
std::vector<BYTE> ConsoleFrame(BYTE command, WORD address, BYTE length, const std::vector<BYTE>& data)
{
    std::vector<BYTE> f{0xA5,  0x60, command, static_cast<BYTE>(address & 0xFF), static_cast<BYTE>(address >> 8),
                        length};
    f.insert(f.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::size_t i = 1; i < f.size(); ++i)
        sum += f[i];
    f.push_back(static_cast<BYTE>(-static_cast<int>(sum)));
    return f;
}

bool ChecksumHolds(const QByteArray& frame)
{
    unsigned sum = 0;
    for (qsizetype i = 1; i < frame.size(); ++i)
        sum += static_cast<BYTE>(frame[i]);
    return frame.size() >= 7 && (sum & 0xFF) == 0;
}

std::vector<BYTE> Bytes(const QByteArray& a)
{
    return std::vector<BYTE>(a.begin(), a.end());
}

bool FrameComplete(const QByteArray& r)
{
    // The first test guards the access to byte 5, the data length. The cast keeps lengths above
    // 127 from turning negative.
    return r.size() >= 7 && r.size() >= 7 + static_cast<BYTE>(r[5]);
}

// Earlier bytes are dropped so that only the answer to this request is seen. On a timeout the
// partial or empty reply is returned, so callers have to check its size.
QByteArray Transact(CRecordingSocket& client, const std::vector<BYTE>& request, int nTimeoutMs)
{
    client.received.clear();
    client.nReceives = 0;
    client.SendBytes(request);
    RunUntil([&] { return FrameComplete(client.received); }, nTimeoutMs);
    return client.received;
}

SimTimings SimFixture::FastTimings()
{
    SimTimings t;
    t.actionDelayMs = 40;
    t.splitByteIntervalMs = 2;
    return t;
}

// The Qt application must exist before the simulator starts, and the port is known only after the
// start. A constructor cannot use ASSERT, so a failed start is recorded and the test body still
// runs.
SimFixture::SimFixture(SimTimings timings, const std::string& imageFolder)
{
    EnsureQtApp();
    SimConfig config = SimConfig::AnyPorts();
    config.timings = timings;
    config.imageFolder = imageFolder;
    std::string error;
    if (!sim.Start(config, &error))
        ADD_FAILURE() << "simulator did not start: " << error;
    CInstallationSettings& settings = CInstallationSettings::Instance();
    settings.SetString("ControllerAddress", "127.0.0.1");
    settings.SetString("PortOffset", "0");
    settings.SetString("PrintDataPort", CString(std::to_string(sim.PrintDataPort())));
    settings.SetString("PrintDataBackend", "simulated");
}

SimFixture::~SimFixture()
{
    sim.Stop();
}

namespace {

void Append(std::vector<BYTE>& out, const std::string& s)
{
    out.insert(out.end(), s.begin(), s.end());
}

std::string Command(char letter)
{
    return std::string(" \x1B&") + letter;
}

// Eight upper-case digits with leading zeros, the only form the decoder accepts for a register
// value.
std::string Hex8(DWORD v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

} // namespace

// The order of the registers is part of the format: the decoder rejects a header whose letters
// come in another order.
std::vector<BYTE> SyntheticJob::Header() const
{
    const std::pair<char, DWORD> registers[]
        = {{'R', 600},    {'Y', 600}, {'W', width}, {'H', height},     {'Q', 22},
           {'D', 0},      {'C', 0},   {'A', 0},     {'B', 0x00100000}, {'P', copies > 1 ? 256u : 0u},
           {'T', copies}, {'E', 0},   {'F', 0}};
    std::vector<BYTE> out;
    Append(out, Command('S'));
    Append(out, Command('M'));
    for (const auto& [letter, value] : registers)
        Append(out, std::string(1, letter) + "\x1B#R" + Hex8(value));
    Append(out, Command('X'));
    return out;
}

// The bytes count upwards from band + head and wrap at 256, so neighbouring heads differ: band 1,
// head 2 starts 3, 4, 5. With no lines the result is empty.
std::vector<BYTE> SyntheticJob::HeadData(int band, int head) const
{
    std::vector<BYTE> data(static_cast<std::size_t>(lines) * 664);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(band + head + i);
    return data;
}

std::vector<BYTE> SyntheticJob::HeadBlock(char head, const std::vector<BYTE>& data)
{
    // The text is exactly 16 bytes: 3 for the command, the head letter, 8 digits of length and 4
    // spaces. It is sent twice, and the decoder requires both copies to match.
    const std::string header = std::string("\x1B#D") + head + Hex8(static_cast<DWORD>(data.size())) + "    ";
    std::vector<BYTE> out;
    Append(out, header);
    Append(out, header);
    out.insert(out.end(), data.begin(), data.end());
    const BYTE trailer[8] = {0x34, 0x12, 0xDD, 0xFF, 0xCD, 0xAB, 0x78, 0x56};
    out.insert(out.end(), trailer, trailer + 8);
    return out;
}

std::vector<BYTE> SyntheticJob::Band(int band) const
{
    std::vector<BYTE> out;
    for (int h = 0; h < heads; ++h) {
        const std::vector<BYTE> block = HeadBlock(static_cast<char>('A' + h), HeadData(band, h));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

std::vector<BYTE> SyntheticJob::End() const
{
    std::vector<BYTE> out;
    Append(out, Command('C'));
    Append(out, Command('E'));
    return out;
}

std::vector<BYTE> SyntheticJob::All() const
{
    std::vector<BYTE> out = Header();
    for (int b = 0; b < bands; ++b) {
        const std::vector<BYTE> band = Band(b);
        out.insert(out.end(), band.begin(), band.end());
    }
    const std::vector<BYTE> end = End();
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

} // namespace simtest
