#pragma once
// CAsynFwSocket: the connection to the controller's firmware port (6000), open only during a
// download; its connect and receive notifications drive the download steps.

#include "platform/async_socket.h"

class CAsynFwSocket : public CAsyncSocket {
public:
    ~CAsynFwSocket() override = default;

    // SO_LINGER on with a time of 0, then close: the connection is reset at once.
    void HardClose();

protected:
    void OnReceive(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    // A link closed or reset by the controller ends a download that awaits an echo.
    void OnClose(int nErrorCode) override;
};
