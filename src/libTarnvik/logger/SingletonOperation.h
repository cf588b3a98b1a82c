#ifndef VORN_SINGLETON_OPERATION_H
#define VORN_SINGLETON_OPERATION_H

#include "Logger.h"

namespace Vorn {

// The shared life cycle of the process-wide services: create on first request, free on
// request, and report both at log level 1 under the class's own name. make and destroy are
// lambdas written inside the class, so its constructor and destructor may stay private.
template <class T, class Make, class Destroy>
T* SingletonOperation(T*& instance, bool bFree, const char* strClass, Make make, Destroy destroy) {
  if (!bFree) {
    if (instance == nullptr) {
      instance = make();
      Logger::getSingleton()->log(1, "(%s::singletonOperation create) Created Singleton", strClass);
    }
    return instance;
  }
  if (instance == nullptr) {
    Logger::getSingleton()->log(1, "(%s::singletonOperation free) No singletons present", strClass);
    return nullptr;
  }
  Logger::getSingleton()->log(1, "(%s::singletonOperation free) Destroyed Singleton", strClass);
  T* doomed = instance;
  instance = nullptr;
  destroy(doomed);
  return nullptr;
}

} // namespace Vorn

#endif
