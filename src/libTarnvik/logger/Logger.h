#ifndef VORN_LOGGER_H
#define VORN_LOGGER_H

#include "Mutex.h"
#include "Timing.h"

#include <cstdarg>
#include <ostream>
#include <set>
#include <string>

namespace Vorn {

#define VORN_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

// The process-wide log: lines filtered by numeric levels, each behind a settable header.
class Logger {
public:
  static Logger* getSingleton();
  static void freeSingleton();

  bool log(int iLevel, const std::string& str);
  bool log(int iLevel, const char* str, ...) VORN_PRINTF_FORMAT(3, 4);
  bool logWithTime(int iLevel, const char* str, ...) VORN_PRINTF_FORMAT(3, 4);
  bool logFromSignal(int iLevel, const char* str, ...) VORN_PRINTF_FORMAT(3, 4);
  bool logSignal();

  bool isInLogLevel(int iLevel) const;
  bool addLogLevel(int iLevel);
  bool addLogRange(int iMin, int iMax);
  void showLogLevels(std::ostream& os) const;

  char* getHeader();
  bool setHeader(const char* str);
  bool setHeader(double d);
  bool setHeader(double d, int i);

  bool setOutputStream(std::ostream& o);
  std::ostream& getOutputStream();
  void flush();
  void restartTimer();
  Timing getTiming() const;

  static constexpr int BUFFER_SIZE = 3072;
  static constexpr int HEADER_SIZE = 128;
  // The highest level a range can enable.
  static constexpr int MAX_LOG_LEVEL = 1000;

private:
  Logger();
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;
  static Logger* singletonOperation(bool bFree);

  // Formats into buf (cut to BUFFER_SIZE - 1); complains on standard error when it cannot.
  static void format(char* buf, const char* str, va_list ap);

  Timing m_timing;
  char m_buf[BUFFER_SIZE];
  std::set<int> m_setLogLevels;
  Mutex mutex_stream;
  char m_strHeader[HEADER_SIZE];
  std::ostream* m_os;
  std::string m_strSignal;
};

} // namespace Vorn

#endif
