/*
 * Logs a failed call's error text, so it must run before another call changes errno.
 */
#include "NetworkError.h"

#include "../logger/Logger.h"

#include <cerrno>
#include <cstring>

namespace Vorn {

void PrintLastNetworkError(std::string strHeader) {
  const char* strError = std::strerror(errno);
  Logger::getSingleton()->log(1, "%s%s", strHeader.c_str(), strError);
}

} // namespace Vorn
