/*
 * Times a message's round trip through RoboCupConnection against an echo server on a thread of the
 * same process. The peer listens on a loopback port, accepts one client and returns its bytes
 * unchanged, so getMessage reads back what sendCommand wrote. The link has to go before the peer
 * does: the peer's destructor joins a thread that keeps receiving until the connection ends.
 */
#include "network/RoboCupConnection.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Sends back every byte it receives until the client goes away.
class EchoPeer {
public:
  EchoPeer() {
    m_Listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    listen(m_Listen, 1);
    // The address was bound with port 0, so the kernel picked a free one, which must be read back.
    getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    m_Thread = std::thread([this] { serve(); });
  }
  ~EchoPeer() {
    m_Thread.join();
    close(m_Listen);
  }
  int port() const { return m_Port; }

private:
  void serve() {
    const int fd = accept(m_Listen, nullptr, nullptr);
    char buf[65536];
    ssize_t n;
    while ((n = recv(fd, buf, sizeof(buf), 0)) > 0)
      for (ssize_t sent = 0; sent < n;) {
        // A send may take only part of the buffer, so the rest goes out from offset `sent`.
        const ssize_t k = send(fd, buf + sent, n - sent, MSG_NOSIGNAL);
        if (k <= 0)
          break;
        sent += k;
      }
    close(fd);
  }

  int m_Listen;
  int m_Port;
  std::thread m_Thread;
};

// One cycle's worth of traffic: a framed message out and one back, over loopback.
void BM_FramedRoundTrip(benchmark::State& state) {
  EchoPeer peer;
  Vorn::RoboCupConnection* link = Vorn::RoboCupConnection::getSingleton();
  if (!link->connectToSimulator("127.0.0.1", peer.port())) {
    state.SkipWithError("no loopback connection");
    Vorn::RoboCupConnection::freeSingleton();
    return;
  }
  const std::string strMsg(static_cast<size_t>(state.range(0)), 'x');
  std::string strIn;
  for (auto _ : state) {
    link->sendCommand(strMsg.c_str());
    link->getMessage(strIn);
    benchmark::DoNotOptimize(strIn.data());
  }
  // The payload counts once each way: 64 bytes give 128 per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
  Vorn::RoboCupConnection::freeSingleton();
}
BENCHMARK(BM_FramedRoundTrip)->Arg(64)->Arg(3500)->Arg(16000);

} // namespace
