#ifndef TEST_WAITS_H
#define TEST_WAITS_H

#include <chrono>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>

// Polls pred until it holds or the wait runs out; every wait in a test is bounded.
template <typename Pred> bool waitUntil(Pred pred, int iTimeoutMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Blocking receives on fd fail after a few seconds instead of hanging the test.
inline void boundReceives(int fd) {
  const timeval tv = {5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
}

// The number of entries of a folder such as /proc/self/fd, or -1 when it cannot be read:
// tests compare it before and after to find leaked descriptors and threads.
inline int countEntries(const char* strDir) {
  DIR* pDir = opendir(strDir);
  if (pDir == nullptr)
    return -1;
  int iCount = 0;
  while (readdir(pDir) != nullptr)
    ++iCount;
  closedir(pDir);
  return iCount;
}

#endif
