/*
 * Runs execute() on a POSIX thread; m_Started marks a thread still to be joined, m_Running one
 * whose execute() has not returned.
 */
#include "Thread.h"

#include "ThreadCallbacks.h"

namespace Vorn {

Thread::Thread() : m_Terminated(false), m_Thread(), m_Started(false), m_Running(false) {}

Thread::~Thread() {
  terminate();
  join();
}

void Thread::startThread() {
  if (m_Started)
    return;
  // Set before the thread exists, or a quick execute() could finish first and its false be
  // overwritten.
  m_Running = true;
  m_Started = pthread_create(&m_Thread, nullptr, threadCallBack, this) == 0;
  if (!m_Started)
    m_Running = false;
}

void Thread::terminate() { m_Terminated = true; }

bool Thread::join() {
  if (!m_Started)
    return false;
  pthread_join(m_Thread, nullptr);
  m_Started = false;
  return true;
}

bool Thread::running() const { return m_Running; }

} // namespace Vorn
