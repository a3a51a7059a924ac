#pragma once
// The simulated machine controller: its command link, notification link, firmware port and
// print-data input, served from a thread of its own, so that a client waiting in a nested
// loop on its own thread never holds it up. Tests start it in-process on free loopback
// ports and script it through WithMachine.

#include "machine.h"
#include "sim_config.h"
#include "sim_servers.h"

#include <memory>
#include <string>

class QThread;
class QObject;

class CSimController : private ISimEffects {
public:
    CSimController();
    ~CSimController() override;
    CSimController(const CSimController&) = delete;
    CSimController& operator=(const CSimController&) = delete;

    // Binds every port and starts serving; false (with the reason) when a port is taken.
    // Needs a QCoreApplication.
    bool Start(const SimConfig& config, std::string* pError = nullptr);
    // As Start with a random port offset, tried again with another one while a bind fails.
    bool StartOnFreePortOffset(SimConfig config, int nAttempts = 25, std::string* pError = nullptr);
    void Stop();
    bool IsRunning() const { return m_machine != nullptr; }

    // The configuration started with (the offset chosen included) and the ports bound.
    const SimConfig& Config() const { return m_config; }
    int CommandPort() const { return m_ports[0]; }
    int NoticePort() const { return m_ports[1]; }
    int FirmwarePort() const { return m_ports[2]; }
    int PrintDataPort() const { return m_ports[3]; }

    // Runs fn(machine) under the controller's lock; from any thread while running.
    template <class F>
    auto WithMachine(F&& fn)
    {
        std::lock_guard lock(m_core.lock);
        return fn(*m_machine);
    }

    // From any thread; each returns once the bytes are handed to the links.
    void SendBefd();
    void SendStepDoneEvent();
    void CloseCommandLinks();
    int CommandClients();
    int NoticeClients();

    // Messages for a user (rejected print data); set before Start. Runs on the controller's
    // thread.
    std::function<void(const std::string&)> onMessage;

private:
    void After(int nDelayMs, std::function<void()> fn) override;
    void SendNotice(const char* pszNotice) override;
    // Runs fn on the controller's thread and waits for it.
    void OnThread(const std::function<void()>& fn);

    SimCore m_core;
    SimConfig m_config;
    std::unique_ptr<CSimMachine> m_machine;
    std::unique_ptr<QThread> m_thread;
    QObject* m_worker = nullptr;
    std::unique_ptr<CSimCommandServer> m_command;
    std::unique_ptr<CSimNoticeServer> m_notice;
    std::unique_ptr<CSimFirmwareServer> m_firmware;
    std::unique_ptr<CSimPrintDataServer> m_printData;
    int m_ports[4] = {};
};
