#pragma once
// What the console's client sockets do alike: the abortive close, a receive with its error
// messages, and sending what is pending with its error messages.

#include "platform/async_socket.h"

// SO_LINGER on with a time of 0, then close: the connection is reset at once.
void HardCloseSocket(CAsyncSocket& socket);

// One receive of up to nSize bytes. A socket error other than WSAEWOULDBLOCK and a
// zero-byte read are shown and close the socket. Returns the bytes received, else 0.
int ReceiveOrClose(CAsyncSocket& socket, BYTE* pBuffer, int nSize);

// Sends pBuffer[nBytesSent .. nBytesBufferSize) as far as the socket takes it; both counts
// are set to 0 once everything has gone.
void SendPendingBytes(CAsyncSocket& socket, const BYTE* pBuffer, int& nBytesSent, int& nBytesBufferSize);
