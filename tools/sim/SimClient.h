#ifndef TARNVIK_SIM_SIMCLIENT_H
#define TARNVIK_SIM_SIMCLIENT_H

#include <string>

// One player connection: its socket, the bytes received but not yet framed, the bytes queued
// for sending, and where it stands in the hand-shake.
class SimClient {
public:
  static constexpr size_t MaxFrame = 65536;     // larger bodies are not player messages
  static constexpr size_t MaxBacklog = 4 << 20; // unsent bytes before a client counts as stuck

  enum Result { Frame, NeedMore, Failed };

  SimClient(int iId, int iSocket);
  ~SimClient();
  SimClient(const SimClient&) = delete;
  SimClient& operator=(const SimClient&) = delete;

  int id() const { return m_Id; }
  int socket() const { return m_Socket; }
  bool hasScene() const { return m_Scene; }
  void setScene() { m_Scene = true; }
  bool awaitingAnswer() const { return m_Awaiting; }
  void setAwaiting(bool bAwaiting) { m_Awaiting = bAwaiting; }
  bool wantsToSend() const { return !m_Out.empty(); }

  // Reads what the socket has; false with the reason on end of file or an error.
  bool receive(std::string& strReason);
  // The next whole message body, if any; Failed (with the reason) on an oversize frame.
  Result nextFrame(std::string& strBody, std::string& strReason);
  // Queues one framed message; false when the client has let too much pile up.
  bool queue(const std::string& strBody);
  // Sends as much as the socket takes; false with the reason on an error.
  bool flush(std::string& strReason);

private:
  int m_Id;
  int m_Socket;
  bool m_Scene = false;
  bool m_Awaiting = false;
  std::string m_In;
  std::string m_Out;
};

#endif
