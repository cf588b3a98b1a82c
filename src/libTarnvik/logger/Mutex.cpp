/*
 * Wraps a pthread mutex and keeps a count beside it, raised after lock returns or a try succeeds;
 * isLocked reads just that count.
 */
#include "Mutex.h"

namespace Vorn {

Mutex::Mutex() : m_Locked(0) { pthread_mutex_init(&m_Mutex, nullptr); }

Mutex::~Mutex() { pthread_mutex_destroy(&m_Mutex); }

void Mutex::lock() {
  pthread_mutex_lock(&m_Mutex);
  ++m_Locked;
}

void Mutex::unlock() {
  pthread_mutex_unlock(&m_Mutex);
  --m_Locked;
}

bool Mutex::isLocked() const { return m_Locked > 0; }

bool Mutex::tryAndLock() {
  if (pthread_mutex_trylock(&m_Mutex) != 0)
    return false;
  ++m_Locked;
  return true;
}

} // namespace Vorn
