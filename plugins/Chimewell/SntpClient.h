// One SNTP query over UDP: the request to the server and the wait for its reply, which must come
// from the server's own address and port. Runs on the time worker's thread.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>

// Lifetime: a local object of the time worker; its destructor closes the socket and ends the
// use of Winsock.
class CSntpClient {
 public:
  // How long the reply may take.
  static constexpr int kReplySeconds = 6;

  CSntpClient();
  ~CSntpClient();
  CSntpClient(const CSntpClient&) = delete;
  CSntpClient& operator=(const CSntpClient&) = delete;

  // Finds the server (a dotted address or a host name) and sends the request; false on any
  // failure.
  bool Open(const std::string& server, int port);
  // The transmit seconds of a valid reply from the server, or 0 after the time ran out, a failed
  // read or a reply that does not hold a time.
  std::uint32_t Receive();

 private:
  bool SendRequest();

  bool m_started;
  SOCKET m_socket;
  sockaddr_in m_server;
  std::string m_name;
  int m_port;
};
