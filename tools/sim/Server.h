#ifndef TARNVIK_SIM_SERVER_H
#define TARNVIK_SIM_SERVER_H

#include "SimClient.h"
#include "SimOptions.h"
#include "TruthWriter.h"
#include "Vision.h"
#include "World.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct pollfd;

// The stand-in's one thread: accepts players, reads their framed messages, runs the cycles in
// real time or in lockstep and sends every player its perception.
class Server {
public:
  static constexpr size_t MaxClients = 22;

  Server(const SimOptions& options, World& world);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Listens on 127.0.0.1; false with a message on standard error when it cannot.
  bool listen();
  int port() const { return m_Port; }
  // Runs until the duration is over or stop() was called; then closes every connection.
  void run();
  // Safe to call from a signal handler.
  static void stop();

private:
  int pollTimeout() const;
  void acceptClients();
  void serviceClient(SimClient& client, short revents);
  bool handleFrame(SimClient& client, const std::string& strBody, std::string& strReason);
  bool handleScene(SimClient& client, const std::vector<SimCommand>& commands,
                   std::string& strReason);
  void handleCommands(SimClient& client, const std::vector<SimCommand>& commands);
  bool readyForCycle() const;
  void runCycle();
  void sendPerception(int iId, bool bVision);
  void drop(int iId, const std::string& strReason);
  void dropFailed();
  void finish();
  std::vector<pollfd> pollSet() const;

  const SimOptions& m_Options;
  World& m_World;
  Vision m_Vision;
  TruthWriter m_Truth;
  int m_ListenSocket = -1;
  int m_Port = 0;
  int m_NextId = 1;
  bool m_Started = false;
  bool m_Finished = false;
  std::map<int, std::unique_ptr<SimClient>> m_Clients;
  std::map<int, std::string> m_ToDrop;
  std::chrono::steady_clock::time_point m_NextCycle;
};

#endif
