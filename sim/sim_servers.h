#pragma once
// The four TCP servers of the simulated controller. They live on the controller's thread
// and reach the machine only under the controller's lock.

#include "machine.h"

#include <QHostAddress>
#include <QTcpServer>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QTcpSocket;
class QTimer;

// What a server keeps per client.
struct SimSession {
    virtual ~SimSession() = default;
};

// What the servers share: the machine and the lock that guards it.
struct SimCore {
    std::mutex lock;
    CSimMachine* machine = nullptr;
};

class CSimServer {
public:
    explicit CSimServer(SimCore& core) : m_core(core) {}
    virtual ~CSimServer();
    bool Listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 Port() const { return m_server.serverPort(); }
    // Bytes to every client.
    void Broadcast(const QByteArray& bytes);
    // Closes every client link; the server goes on listening.
    void CloseClients();
    void CloseAll();
    int Clients() const { return static_cast<int>(m_clients.size()); }

protected:
    virtual std::unique_ptr<SimSession> MakeSession() { return nullptr; }
    virtual void OnConnected(QTcpSocket* socket) { (void)socket; }
    virtual void OnData(QTcpSocket* socket) = 0;
    SimSession* SessionOf(QTcpSocket* socket) const;
    SimCore& m_core;

private:
    void Accept();

    QTcpServer m_server;
    std::vector<QTcpSocket*> m_clients;
    std::map<QTcpSocket*, std::unique_ptr<SimSession>> m_sessions;
};

// Port 5508: register frames.
class CSimCommandServer : public CSimServer {
public:
    using CSimServer::CSimServer;

protected:
    std::unique_ptr<SimSession> MakeSession() override;
    void OnData(QTcpSocket* socket) override;

private:
    void Reply(QTcpSocket* socket, const SimReplyPlan& plan, int nSplitIntervalMs);
    void Deliver(QTcpSocket* socket, const QByteArray& bytes, bool bSplit, int nSplitIntervalMs);
};

// Port 8000: "NEXT" and "BEFD"; what the console sends is read and dropped.
class CSimNoticeServer : public CSimServer {
public:
    using CSimServer::CSimServer;

protected:
    void OnData(QTcpSocket* socket) override;
};

// Port 6000: the firmware download's echoes.
class CSimFirmwareServer : public CSimServer {
public:
    using CSimServer::CSimServer;

protected:
    void OnConnected(QTcpSocket* socket) override;
    void OnData(QTcpSocket* socket) override;
};

// The print-data input: pieces from the simulated card and USB device.
class CSimPrintDataServer : public CSimServer {
public:
    using CSimServer::CSimServer;

protected:
    std::unique_ptr<SimSession> MakeSession() override;
    void OnData(QTcpSocket* socket) override;
};
