/*
 * Carries control from pthread's plain function entry points into the object passed as void*, and
 * prints received text.
 */
#include "ThreadCallbacks.h"

#include "Connection.h"
#include "Thread.h"

#include <iostream>

namespace Vorn {

bool ShowData(std::string str) {
  std::cout << str << std::endl;
  return true;
}

void* SynchRecvCallback(void* conn) {
  static_cast<Connection*>(conn)->synchRecv();
  return nullptr;
}

void* threadCallBack(void* thread) {
  Thread* pThread = static_cast<Thread*>(thread);
  pThread->execute();
  // Cleared only after execute() returns.
  pThread->m_Running = false;
  return nullptr;
}

} // namespace Vorn
