#ifndef VORN_MUTEX_H
#define VORN_MUTEX_H

#include <atomic>
#include <pthread.h>

namespace Vorn {

// A POSIX mutex that counts its holds.
class Mutex {
public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock();
  void unlock();
  bool isLocked() const;
  // True when the mutex was taken; a taken attempt counts as a hold.
  bool tryAndLock();

private:
  // Atomic so that isLocked may be asked from any thread without a data race.
  std::atomic<int> m_Locked;
  pthread_mutex_t m_Mutex;
};

} // namespace Vorn

#endif
