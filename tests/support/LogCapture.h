#ifndef LOG_CAPTURE_H
#define LOG_CAPTURE_H

#include "logger/Logger.h"

#include <initializer_list>
#include <sstream>
#include <string>

// Routes a fresh logger, listening to the given levels only, into a string for one test.
class LogCapture {
public:
  explicit LogCapture(std::initializer_list<int> levels) {
    Vorn::Logger::getSingleton();
    Vorn::Logger::freeSingleton();
    Vorn::Logger* pLog = Vorn::Logger::getSingleton();
    for (int iLevel : levels)
      pLog->addLogLevel(iLevel);
    pLog->setOutputStream(m_Stream);
  }
  ~LogCapture() { Vorn::Logger::freeSingleton(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const { return m_Stream.str(); }
  bool contains(const std::string& str) const { return text().find(str) != std::string::npos; }

private:
  std::ostringstream m_Stream;
};

#endif
