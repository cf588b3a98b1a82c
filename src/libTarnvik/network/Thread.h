#ifndef VORN_THREAD_H
#define VORN_THREAD_H

#include <atomic>
#include <pthread.h>

namespace Vorn {

// A POSIX thread that runs execute(). A derived class whose execute() uses its own members
// must end the thread and join() it in its own destructor: by the time the base destructor
// runs, the derived part is gone.
class Thread {
public:
  Thread();
  // Asks the thread to stop and joins it, so that it never outlives the object.
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Does nothing while a thread started earlier has not been joined.
  void startThread();
  // A request that execute() implementations may poll.
  void terminate();
  // Waits for the started thread to end; false when there is none to wait for.
  bool join();
  // True from startThread until execute() has returned.
  bool running() const;

  virtual void execute() = 0;

protected:
  std::atomic<bool> m_Terminated;

private:
  friend void* threadCallBack(void* thread);

  pthread_t m_Thread;
  bool m_Started;
  std::atomic<bool> m_Running;
};

} // namespace Vorn

#endif
