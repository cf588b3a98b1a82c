#ifndef TARNVIK_RECORDER_MONITORLINK_H
#define TARNVIK_RECORDER_MONITORLINK_H

#include <cstddef>
#include <string>

// A viewer's connection to the simulation server's monitor port: length-prefixed messages both
// ways, as on the agent port, but with bodies far larger than an agent's (a full scene of 22
// robots is over 100 KB).
class MonitorLink {
public:
  // A body beyond this is no monitor message: the link is dropped rather than the memory taken.
  static constexpr std::size_t MAX_BODY = 16u << 20;

  MonitorLink() = default;
  ~MonitorLink();
  MonitorLink(const MonitorLink&) = delete;
  MonitorLink& operator=(const MonitorLink&) = delete;

  // Connects to HOST:PORT (a name or a dotted address); false with the reason in strError.
  bool open(const std::string& strHost, int iPort, std::string& strError);
  void close();
  bool isOpen() const { return m_Socket >= 0; }

  enum class Read { Message, Timeout, Closed };
  // Waits at most iTimeoutMs for the next whole message. Closed also for a broken frame.
  Read receive(std::string& strBody, int iTimeoutMs);
  bool send(const std::string& strBody);

private:
  // Reads what the socket has into m_Pending; false once the peer has gone.
  bool fill(int iTimeoutMs);
  bool takeMessage(std::string& strBody);

  int m_Socket = -1;
  std::string m_Pending;
  bool m_Broken = false;
};

#endif
