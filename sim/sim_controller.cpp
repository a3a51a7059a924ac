/*
 * Builds the simulated machine and serves it through four servers that live on a thread of their
 * own. Start checks the configuration, makes the machine, then the thread with a worker object in
 * it, and creates the servers through that worker. Later socket work takes the same way, waited
 * for through OnThread or queued by After and SendNotice. Stop goes backwards: servers, thread,
 * then the machine they reach through m_core. A null m_worker means there is no thread to call.
 */
#include "sim_controller.h"

#include "frame.h"
#include "platform/cross_thread_call.h"
#include "platform/tsan_annotations.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <random>

namespace {
// Leaves 0 alone, so that "any free port" outlives the offset; 5508 with offset 10000 gives 15508.
int PortOf(int base, int offset)
{
    return base == 0 ? 0 : base + offset;
}
} // namespace

CSimController::CSimController() = default;

CSimController::~CSimController()
{
    Stop();
}

bool CSimController::Start(const SimConfig& config, std::string* pError)
{
    Stop();
    if (!QCoreApplication::instance()) {
        if (pError)
            *pError = "no QCoreApplication";
        return false;
    }
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(config.address))) {
        if (pError)
            *pError = "not an address: " + config.address;
        return false;
    }
    // The peer takes firmware and commands from anyone who connects: never off this machine.
    if (!address.isLoopback()) {
        if (pError)
            *pError = "not a loopback address: " + config.address;
        return false;
    }
    const int wanted[4]
        = {PortOf(config.commandPort, config.portOffset), PortOf(config.noticePort, config.portOffset),
           PortOf(config.firmwarePort, config.portOffset), PortOf(config.printDataPort, config.portOffset)};
    // Checked here because the later cast to quint16 would wrap: 65536 would become 0 and bind any
    // free port.
    for (int port : wanted)
        if (port < 0 || port > 65535) {
            if (pError)
                *pError = "port out of range: " + std::to_string(port);
            return false;
        }

    m_config = config;
    m_machine = std::make_unique<CSimMachine>(static_cast<ISimEffects&>(*this), config.heads);
    m_machine->Timings() = config.timings;
    m_machine->PrintInput().SetImageFolder(config.imageFolder);
    for (const SimFaultRule& rule : config.faults)
        m_machine->Faults().Add(rule);
    m_machine->onMessage = [this](const std::string& text) {
        if (onMessage)
            onMessage(text);
    };
    // Must be set before the servers start, since their handlers use the machine without a null
    // check.
    m_core.machine = m_machine.get();

    m_thread = std::make_unique<QThread>();
    m_worker = new QObject;
    m_worker->moveToThread(m_thread.get());
    // The worker has no parent and belongs to the thread, so it is deleted as the thread finishes;
    // Stop only forgets the pointer.
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    // Qt's wait for the thread's end is hidden from ThreadSanitizer: its last act marks it.
    QObject::connect(
        m_thread.get(), &QThread::finished, m_thread.get(), [pThread = m_thread.get()] { tsan::Release(pThread); },
        Qt::DirectConnection);
    m_thread->start();

    QString error;
    bool ok = false;
    // Sockets belong to the thread that creates them, so the servers are made on the one that
    // serves them. OnThread waits, which lets the lambda refer to locals.
    OnThread([&] {
        m_command = std::make_unique<CSimCommandServer>(m_core);
        m_notice = std::make_unique<CSimNoticeServer>(m_core);
        m_firmware = std::make_unique<CSimFirmwareServer>(m_core);
        m_printData = std::make_unique<CSimPrintDataServer>(m_core);
        CSimServer* servers[4] = {m_command.get(), m_notice.get(), m_firmware.get(), m_printData.get()};
        ok = true;
        // Same order as wanted and as the port getters. The first failed bind ends the loop, so
        // error keeps its reason.
        for (int i = 0; i < 4 && ok; ++i) {
            ok = servers[i]->Listen(address, static_cast<quint16>(wanted[i]), &error);
            m_ports[i] = servers[i]->Port();
        }
    });
    if (!ok) {
        if (pError)
            *pError = error.toStdString();
        Stop();
    }
    return ok;
}

bool CSimController::StartOnFreePortOffset(SimConfig config, int nAttempts, std::string* pError)
{
    std::random_device seed;
    std::mt19937 random(seed());
    // Keeps 8001 + offset inside the port range and clear of the well-known ports.
    std::uniform_int_distribution<int> offsets(10000, 57000);
    // Any failure of Start leads to another try, not only a taken port; pError ends with the
    // reason of the last one.
    for (int i = 0; i < nAttempts; ++i) {
        config.portOffset = offsets(random);
        if (Start(config, pError))
            return true;
    }
    return false;
}

void CSimController::Stop()
{
    if (m_thread) {
        // The servers own sockets and timers of this thread, so they are destroyed on it, before
        // its event loop is told to quit.
        OnThread([this] {
            m_command.reset();
            m_notice.reset();
            m_firmware.reset();
            m_printData.reset();
        });
        m_thread->quit();
        m_thread->wait();
        tsan::Acquire(m_thread.get());
        m_thread.reset();
        m_worker = nullptr;
    }
    m_core.machine = nullptr;
    m_machine.reset();
    for (int& p : m_ports)
        p = 0;
}

void CSimController::OnThread(const std::function<void()>& fn)
{
    if (!m_worker)
        return;
    // A call from the controller's own thread runs at once: waiting for itself would never end.
    if (QThread::currentThread() == m_thread.get())
        fn();
    else
        platform::CallBlocking(m_worker, fn);
}

void CSimController::After(int nDelayMs, std::function<void()> fn)
{
    if (!m_worker)
        return;
    // The lock is taken when the delay is over, not now, so fn runs under it just as a WithMachine
    // call does.
    auto run = [this, fn = std::move(fn)] {
        std::lock_guard lock(m_core.lock);
        fn();
    };
    QObject* worker = m_worker;
    // The timer has to start on the worker's thread, where it fires. With the worker as its
    // context it is dropped if the worker goes first.
    platform::CallQueued(worker, [worker, nDelayMs, run] { QTimer::singleShot(std::max(0, nDelayMs), worker, run); });
}

void CSimController::SendNotice(const char* pszNotice)
{
    if (!m_worker)
        return;
    // Takes exactly four bytes without a terminator, so pszNotice must have at least four; the
    // copy outlives the caller's pointer.
    const QByteArray bytes(pszNotice, 4);
    platform::CallQueued(m_worker, [this, bytes] {
        // Tested when the call runs, as Stop may have reset the server since it was queued.
        if (m_notice)
            m_notice->Broadcast(bytes);
    });
}

void CSimController::SendBefd()
{
    OnThread([this] {
        if (m_notice)
            m_notice->Broadcast(QByteArray("BEFD", 4));
    });
}

void CSimController::SendStepDoneEvent()
{
    const std::vector<BYTE> frame = sim::BuildStepDoneEvent();
    const QByteArray bytes(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
    OnThread([this, bytes] {
        if (m_command)
            m_command->Broadcast(bytes);
    });
}

void CSimController::CloseCommandLinks()
{
    OnThread([this] {
        if (m_command)
            m_command->CloseClients();
    });
}

int CSimController::CommandClients()
{
    int n = 0;
    // While stopped, OnThread returns without running this and the count stays 0.
    OnThread([&] { n = m_command ? m_command->Clients() : 0; });
    return n;
}

int CSimController::NoticeClients()
{
    int n = 0;
    OnThread([&] { n = m_notice ? m_notice->Clients() : 0; });
    return n;
}
