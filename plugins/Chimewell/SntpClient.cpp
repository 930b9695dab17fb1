// One SNTP query over UDP (see SntpClient.h).
#include "SntpClient.h"

#include <cstring>

#include "SntpCodec.h"

CSntpClient::CSntpClient()
    : m_started(false), m_socket(INVALID_SOCKET), m_server(), m_name(), m_port(0) {}

// The socket is closed before WSACleanup, which ends the use of Winsock. The two checks let this
// run after an Open that failed at any step.
CSntpClient::~CSntpClient() {
  if (m_socket != INVALID_SOCKET) closesocket(m_socket);
  if (m_started) WSACleanup();
}

bool CSntpClient::Open(const std::string& server, int port) {
  m_name = server;
  m_port = port;
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  // Set as soon as startup succeeds, so that every later early return leaves the cleanup to the
  // destructor.
  m_started = true;
  m_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (m_socket == INVALID_SOCKET) return false;
  m_server.sin_family = AF_INET;
  m_server.sin_port = htons(static_cast<u_short>(port));
  const unsigned long address = inet_addr(server.c_str());
  // INADDR_NONE means the text is no dotted address, so it is looked up as a host name, which
  // blocks this thread until the resolver answers.
  if (address != INADDR_NONE) {
    m_server.sin_addr.s_addr = address;
  } else {
    const hostent* host = gethostbyname(server.c_str());
    if (!host || host->h_addrtype != AF_INET || host->h_length != 4 || !host->h_addr_list[0]) {
      return false;
    }
    // Copied because Winsock owns the hostent. The bytes are already in network order and need no
    // htonl.
    std::memcpy(&m_server.sin_addr, host->h_addr_list[0], 4);
  }
  return SendRequest();
}

bool CSntpClient::SendRequest() {
  std::uint8_t request[chimewell::kPacketSize];
  chimewell::BuildRequest(request);
  const int sent = sendto(m_socket, reinterpret_cast<const char*>(request), sizeof request, 0,
                          reinterpret_cast<const sockaddr*>(&m_server), sizeof m_server);
  return sent == static_cast<int>(sizeof request);
}

std::uint32_t CSntpClient::Receive() {
  if (m_socket == INVALID_SOCKET) return 0;
  const DWORD deadline = GetTickCount() + kReplySeconds * 1000;
  for (;;) {
    const DWORD now = GetTickCount();
    // The unsigned difference read as signed survives the wrap of the tick count: a deadline of
    // 0x100 and a now of 0xFFFFFF00 still leave 512 ms.
    const long left = static_cast<long>(deadline - now);
    if (left <= 0) return 0;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_socket, &readable);
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 and 500000.
    timeval wait = {left / 1000, (left % 1000) * 1000};
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) return 0;
    // Room for more than a reply, so an overlong datagram is read whole rather than failing.
    char reply[512];
    sockaddr_in from = {};
    int fromLength = sizeof from;
    const int got =
        recvfrom(m_socket, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got == SOCKET_ERROR) return 0;
    // Anything else that reaches the socket is not the server's answer: keep waiting for it.
    if (fromLength < static_cast<int>(sizeof from) || from.sin_family != AF_INET ||
        from.sin_addr.s_addr != m_server.sin_addr.s_addr || from.sin_port != m_server.sin_port) {
      // The deadline stays fixed, so stray datagrams cannot stretch the wait beyond kReplySeconds.
      continue;
    }
    std::uint32_t seconds = 0;
    // A bad reply from the server itself ends the wait at once, unlike a datagram from elsewhere.
    if (chimewell::DecodeReply(reinterpret_cast<const std::uint8_t*>(reply),
                               static_cast<std::size_t>(got),
                               &seconds) != chimewell::ReplyError::kNone) {
      return 0;
    }
    return seconds;
  }
}
