/*
 * Serves the players over local TCP from a single thread built around poll. After listen has
 * succeeded, run loops: it accepts connections, reads complete frames, applies their commands to
 * the world, and runs cycles whenever one is due by the clock or, in sync mode, once the players
 * have answered. Each cycle steps the world and sends out perceptions. A client that fails is only
 * noted in m_ToDrop with a reason and removed later by dropFailed, so loops over the clients are
 * not upset. One id stands for both the client and its player in the world.
 */
#include "Server.h"

#include "CommandReader.h"
#include "PerceptionBuilder.h"
#include "RobotModel.h"
#include "SimText.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A type that a signal handler may write. The flag belongs to the process and not to one Server,
// and run looks at it once per round.
volatile std::sig_atomic_t g_StopRequested = 0;

// One cycle every 20 ms is 50 cycles per second; in sync mode the clock does not decide when a
// cycle runs.
const std::chrono::milliseconds CycleWallTime(20);

void report(const std::string& strText) { std::cerr << "tarnvik_sim: " << strText << std::endl; }

void reportClient(int iId, const std::string& strText) {
  report("client " + std::to_string(iId) + ": " + strText);
}

// Scene, init and beam travel as messages of their own ahead of the cycle's command message,
// so a message made only of them does not answer a perception.
bool isAnswer(const std::vector<SimCommand>& commands, bool bProblems) {
  // An empty or partly unreadable message counts as an answer too. Otherwise, in sync mode, the
  // cycle would go on waiting for a player that believes it has replied.
  if (commands.empty() || bProblems)
    return true;
  return std::any_of(commands.begin(), commands.end(), [](const SimCommand& c) {
    return c.kind == SimCommand::Joint || c.kind == SimCommand::Say || c.kind == SimCommand::Sync;
  });
}

} // namespace

Server::Server(const SimOptions& options, World& world)
    : m_Options(options), m_World(world), m_Vision(options.viewCone, options.noise, options.seed) {}

Server::~Server() {
  m_Clients.clear();
  if (m_ListenSocket >= 0)
    close(m_ListenSocket);
}

void Server::stop() { g_StopRequested = 1; }

bool Server::listen() {
  // The listening socket must not block, because acceptClients keeps accepting until a call fails.
  m_ListenSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int iOn = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(m_Options.port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(address);
  // The chain stops at the first call that fails, so errno still belongs to that call. The final
  // getsockname reads back the real port, which matters when port 0 lets the system choose one.
  if (m_ListenSocket < 0 ||
      setsockopt(m_ListenSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn)) != 0 ||
      bind(m_ListenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(m_ListenSocket, 32) != 0 ||
      getsockname(m_ListenSocket, reinterpret_cast<sockaddr*>(&address), &len) != 0) {
    report(std::string("cannot listen on port ") + std::to_string(m_Options.port) + ": " +
           std::strerror(errno));
    return false;
  }
  m_Port = ntohs(address.sin_port);
  if (!m_Options.truthFile.empty() && !m_Truth.open(m_Options.truthFile)) {
    report("cannot write the truth file '" + m_Options.truthFile + "'");
    return false;
  }
  return true;
}

void Server::run() {
  m_NextCycle = std::chrono::steady_clock::now();
  while (!m_Finished && g_StopRequested == 0) {
    // Rebuilt each round, since clients come and go and may or may not have output waiting.
    std::vector<pollfd> fds = pollSet();
    // An interrupted poll is no error: the entries still hold the zero results they started with,
    // so nothing is serviced and the loop soon tests the stop flag again.
    if (poll(fds.data(), fds.size(), pollTimeout()) < 0 && errno != EINTR) {
      report(std::string("poll failed: ") + std::strerror(errno));
      break;
    }
    // Entry 0 is the listening socket, as pollSet puts it first. Clients accepted here are not in
    // fds yet and get their turn in the next round.
    if (fds[0].revents & POLLIN)
      acceptClients();
    for (size_t i = 1; i < fds.size(); ++i) {
      const auto it = std::find_if(m_Clients.begin(), m_Clients.end(), [&](const auto& entry) {
        return entry.second->socket() == fds[i].fd;
      });
      if (it != m_Clients.end() && fds[i].revents != 0)
        serviceClient(*it->second, fds[i].revents);
    }
    dropFailed();
    // By the clock, several cycles can run in a row to make up for a delay: 45 ms after a cycle
    // was due, the ones for 0, 20 and 40 ms run back to back.
    while (!m_Finished && readyForCycle())
      runCycle();
    dropFailed();
  }
  finish();
}

std::vector<pollfd> Server::pollSet() const {
  std::vector<pollfd> fds;
  fds.push_back({m_ListenSocket, POLLIN, 0});
  for (const auto& entry : m_Clients) {
    // Writability is asked for only while output is waiting; an idle socket is nearly always
    // writable and would make poll return at once.
    const short events = POLLIN | (entry.second->wantsToSend() ? POLLOUT : 0);
    fds.push_back({entry.second->socket(), events, 0});
  }
  return fds;
}

int Server::pollTimeout() const {
  const int iLongest = 100; // a stop request is seen within this time
  if (m_Options.sync)
    return iLongest;
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
      m_NextCycle - std::chrono::steady_clock::now());
  // An overdue cycle gives 0 and not a negative time, which poll would take as waiting without
  // limit.
  return static_cast<int>(std::clamp<long>(wait.count(), 0, iLongest));
}

void Server::acceptClients() {
  for (;;) {
    const int iSocket = accept4(m_ListenSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (iSocket < 0)
      return;
    // The surplus connection is accepted and closed at once. Left in the queue, it would keep the
    // listening socket readable and poll would never rest.
    if (m_Clients.size() >= MaxClients) {
      report("refused a connection: " + std::to_string(MaxClients) + " players are connected");
      close(iSocket);
      continue;
    }
    const int iId = m_NextId++;
    m_Clients[iId] = std::make_unique<SimClient>(iId, iSocket);
  }
}

void Server::serviceClient(SimClient& client, short revents) {
  std::string strReason;
  bool bAlive = true;
  if (revents & (POLLIN | POLLHUP | POLLERR))
    bAlive = client.receive(strReason);
  std::string strBody, strFrameProblem;
  SimClient::Result result;
  // Frames that have already arrived are handled even if the connection has just ended, so a
  // player's last commands still count; bAlive is looked at only afterwards.
  while (m_ToDrop.count(client.id()) == 0 &&
         (result = client.nextFrame(strBody, strFrameProblem)) != SimClient::NeedMore) {
    if (result == SimClient::Failed || !handleFrame(client, strBody, strFrameProblem)) {
      m_ToDrop[client.id()] = strFrameProblem;
      return;
    }
  }
  // Here and below, emplace keeps a reason that was noted earlier.
  if (!bAlive)
    m_ToDrop.emplace(client.id(), strReason);
  else if ((revents & POLLOUT) && !client.flush(strReason))
    m_ToDrop.emplace(client.id(), strReason);
}

bool Server::handleFrame(SimClient& client, const std::string& strBody, std::string& strReason) {
  if (!SimText::isPlainText(strBody)) {
    strReason = "garbage (not a text message)";
    return false;
  }
  std::vector<SimCommand> commands;
  std::vector<std::string> problems;
  const bool bRead = CommandReader::read(strBody, commands, problems);
  // The first message must be flawless, or the client is dropped. Once the scene is set, bad
  // commands are merely reported and the rest of the message is still applied.
  if (!client.hasScene())
    return bRead && problems.empty() && handleScene(client, commands, strReason);
  if (!bRead)
    problems.push_back("malformed message '" + strBody + "'");
  for (const std::string& strProblem : problems)
    reportClient(client.id(), "ignored " + strProblem);
  handleCommands(client, commands);
  if (isAnswer(commands, !problems.empty()))
    client.setAwaiting(false);
  return true;
}

bool Server::handleScene(SimClient& client, const std::vector<SimCommand>& commands,
                         std::string& strReason) {
  // A player in lockstep marks its scene as its first answer: "(scene PATH)(syn)".
  const bool bMarked = commands.size() == 2 && commands[1].kind == SimCommand::Sync;
  // The size is tested first, so commands[0] is not touched when the list is empty.
  if ((commands.size() != 1 && !bMarked) || commands[0].kind != SimCommand::Scene) {
    strReason = "a message before the scene";
    return false;
  }
  const SimCommand& scene = commands[0];
  if (!m_World.addPlayer(client.id(), scene.name, scene.arguments)) {
    strReason =
        "cannot load the robot model '" + RobotModel::name(scene.name, scene.arguments) + "'";
    return false;
  }
  // Set only after the world has taken the player, so a client that has a scene also has a player
  // under its id.
  client.setScene();
  return true;
}

void Server::handleCommands(SimClient& client, const std::vector<SimCommand>& commands) {
  for (const SimCommand& command : commands) {
    std::string strProblem;
    if (!m_World.apply(client.id(), command, strProblem))
      reportClient(client.id(), "ignored command: " + strProblem);
  }
}

bool Server::readyForCycle() const {
  if (!m_Options.sync)
    return std::chrono::steady_clock::now() >= m_NextCycle;
  // In sync mode a single player that still owes an answer holds up the cycle. Clients without a
  // scene, or about to be dropped, are not waited for.
  size_t uiPlayers = 0;
  for (const auto& entry : m_Clients) {
    if (!entry.second->hasScene() || m_ToDrop.count(entry.first) != 0)
      continue;
    if (entry.second->awaitingAnswer())
      return false;
    ++uiPlayers;
  }
  // The first cycle waits for the full number of players; after that one is enough. With
  // syncPlayers at 4 the start needs four, but the match goes on when one of them leaves, and
  // pauses when none is left.
  const size_t uiNeeded = m_Started ? 1 : static_cast<size_t>(std::max(1, m_Options.syncPlayers));
  return uiPlayers >= uiNeeded;
}

void Server::runCycle() {
  // The first cycle does not step the world, so the first perceptions show its starting state.
  if (m_Started) {
    std::vector<std::string> reports;
    m_World.step(reports);
    for (const std::string& strReport : reports)
      report(strReport);
    // Players the world has refused are marked before the sending below, which then passes them
    // over.
    for (const auto& refused : m_World.takeRefused())
      m_ToDrop[refused.first] = refused.second;
  }
  m_Started = true;
  // With an interval of 3, the cycles 0, 3 and 6 carry vision. The interval must not be 0.
  const bool bVision = m_World.cycle() % m_Options.visionInterval == 0;
  // Joined players first, in a fixed order, so that the noise is drawn the same way each run.
  for (const auto& entry : m_World.fieldPlayers())
    sendPerception(entry.first, bVision);
  // Second pass, for players whose robot is loaded but who have not joined; they get no vision. A
  // client without a scene has no player and is sent nothing.
  for (const auto& entry : m_Clients) {
    const SimPlayer* player = m_World.player(entry.first);
    if (player != nullptr && !player->joined())
      sendPerception(entry.first, false);
  }
  m_Truth.write(m_World);
  // Ends the run when the next cycle would pass the duration. The small margin absorbs rounding in
  // the times, so a cycle that falls exactly on the duration still runs. A duration of 0 means no
  // limit.
  if (m_Options.duration > 0.0 && m_World.time() + World::CycleSeconds > m_Options.duration + 1e-9)
    m_Finished = true;
  m_NextCycle += CycleWallTime;
  const auto now = std::chrono::steady_clock::now();
  if (now - m_NextCycle > std::chrono::seconds(1))
    m_NextCycle = now + CycleWallTime; // fell far behind: do not race to catch up
}

void Server::sendPerception(int iId, bool bVision) {
  const auto it = m_Clients.find(iId);
  if (it == m_Clients.end() || m_ToDrop.count(iId) != 0)
    return;
  const bool bFirst = m_World.takeFirstState(iId);
  const std::string strText =
      PerceptionBuilder::build(m_World, iId, bFirst, bVision ? &m_Vision : nullptr);
  // A queue that takes no more text means the player is not reading, so it is given up.
  if (!it->second->queue(strText)) {
    m_ToDrop[iId] = "does not read its messages";
    return;
  }
  // Set once the message is queued; handleFrame clears it when an answer arrives, and in sync mode
  // the next cycle waits for that.
  it->second->setAwaiting(true);
  std::string strReason;
  if (!it->second->flush(strReason))
    m_ToDrop[iId] = strReason;
}

// Destroys the client object, so it must not be called while a reference to that client is still
// in use, as in serviceClient.
void Server::drop(int iId, const std::string& strReason) {
  reportClient(iId, "dropped: " + strReason);
  m_World.removePlayer(iId);
  m_Clients.erase(iId);
}

void Server::dropFailed() {
  for (const auto& entry : m_ToDrop)
    drop(entry.first, entry.second);
  m_ToDrop.clear();
}

void Server::finish() {
  // Deliver what is queued, then half-close and give the players a moment to read it and close
  // their end, so that no unread bytes turn the close into a reset that loses the last cycle.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::string strReason;
  for (auto& entry : m_Clients)
    entry.second->flush(strReason);
  for (auto& entry : m_Clients)
    shutdown(entry.second->socket(), SHUT_WR);
  while (!m_Clients.empty() && std::chrono::steady_clock::now() < deadline) {
    std::vector<pollfd> fds = pollSet();
    // Skips the listening socket, so new connections do not wake the wait. The 50 ms limit lets
    // the loop look at the deadline regularly.
    poll(fds.data() + 1, fds.size() - 1, 50);
    for (auto it = m_Clients.begin(); it != m_Clients.end();) {
      it->second->flush(strReason);
      std::string strBody;
      const bool bOpen = it->second->receive(strReason);
      // Frames are taken out and thrown away, since the world takes no more steps; reading them is
      // what empties the connection.
      while (it->second->nextFrame(strBody, strReason) == SimClient::Frame) {
      }
      // erase returns the next entry, which is why the loop header does not advance the iterator.
      it = bOpen ? std::next(it) : m_Clients.erase(it);
    }
  }
  // Closes those that did not hang up before the deadline.
  m_Clients.clear();
  std::cout << "stopped at " << SimText::fixed(m_World.time()) << std::endl;
}
