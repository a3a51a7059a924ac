#include "platform/socket_errors.h"

namespace platform {

namespace {

struct ErrorMapping {
    QAbstractSocket::SocketError qt;
    int wsa;
};

// Qt reports a reset by the peer as a closed connection, so both read as a reset.
const ErrorMapping kMappings[] = {
    {QAbstractSocket::ConnectionRefusedError, WSAECONNREFUSED},
    {QAbstractSocket::RemoteHostClosedError, WSAECONNRESET},
    {QAbstractSocket::HostNotFoundError, WSAHOST_NOT_FOUND},
    {QAbstractSocket::SocketAccessError, WSAEACCES},
    {QAbstractSocket::SocketResourceError, WSAENOBUFS},
    {QAbstractSocket::SocketTimeoutError, WSAETIMEDOUT},
    {QAbstractSocket::DatagramTooLargeError, WSAEMSGSIZE},
    {QAbstractSocket::NetworkError, WSAENETDOWN},
    {QAbstractSocket::AddressInUseError, WSAEADDRINUSE},
    {QAbstractSocket::SocketAddressNotAvailableError, WSAEADDRNOTAVAIL},
    {QAbstractSocket::UnsupportedSocketOperationError, WSAEOPNOTSUPP},
    {QAbstractSocket::UnfinishedSocketOperationError, WSAEINPROGRESS},
    {QAbstractSocket::OperationError, WSAEINVAL},
    {QAbstractSocket::TemporaryError, WSAEWOULDBLOCK},
};

} // namespace

int WsaErrorFromQt(QAbstractSocket::SocketError error)
{
    for (const ErrorMapping& m : kMappings)
        if (m.qt == error)
            return m.wsa;
    // Any other failure ended the connection on this side.
    return WSAECONNABORTED;
}

} // namespace platform
