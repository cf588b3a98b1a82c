/*
 * Filters messages by level and writes them, behind the current header, to a borrowed stream.
 * Lines from logFromSignal are only queued in m_strSignal; the next printf-style log, logWithTime
 * or logSignal call writes them out. Both ordinary printf-style calls share m_buf, and the timer
 * supplies the time stamps.
 */
#include "Logger.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace Vorn {

Logger* Logger::getSingleton() { return singletonOperation(false); }

void Logger::freeSingleton() { singletonOperation(true); }

Logger* Logger::singletonOperation(bool bFree) {
  static Logger* instance = nullptr;
  if (!bFree) {
    if (instance == nullptr) {
      instance = new Logger();
      instance->log(1, "(Logger::singletonOperation create) Created Singleton");
    }
    return instance;
  }
  if (instance == nullptr) {
    std::cerr << "(Logger::singletonOperation free) No singletons present" << std::endl;
    return nullptr;
  }
  instance->log(1, "(Logger::singletonOperation free) Destroyed Singleton");
  delete instance;
  instance = nullptr;
  return nullptr;
}

Logger::Logger() : m_buf(), m_strHeader(), m_os(&std::cout) {}

Logger::~Logger() { flush(); }

void Logger::format(char* buf, const char* str, va_list ap) {
  if (vsnprintf(buf, BUFFER_SIZE - 1, str, ap) < 0)
    std::cerr << "Logger::log, buffer is too small!\n";
}

// Writes the text as it is: unlike the printf-style overload it adds no newline and leaves queued
// signal lines waiting.
bool Logger::log(int iLevel, const std::string& str) {
  if (!isInLogLevel(iLevel))
    return false;
  *m_os << m_strHeader << str;
  return true;
}

bool Logger::log(int iLevel, const char* str, ...) {
  if (!isInLogLevel(iLevel))
    return false;
  va_list ap;
  va_start(ap, str);
  format(m_buf, str, ap);
  va_end(ap);
  // Queued lines go out first, since they were logged before this one.
  logSignal();
  *m_os << m_strHeader << m_buf << '\n';
  return true;
}

bool Logger::logWithTime(int iLevel, const char* str, ...) {
  if (!isInLogLevel(iLevel))
    return false;
  va_list ap;
  va_start(ap, str);
  format(m_buf, str, ap);
  va_end(ap);
  // The header must go in front of text already in m_buf, so the line is joined in a separate
  // string and copied back.
  std::string strLine = std::string(m_strHeader) + m_buf;
  // A header of 127 and a body of 3070 characters make 3197; the cut to 3071 leaves room for the
  // terminating null.
  strLine.resize(std::min<size_t>(strLine.size(), BUFFER_SIZE - 1));
  std::memcpy(m_buf, strLine.c_str(), strLine.size() + 1);
  logSignal();
  m_timing.printTimeDiffWithText(*m_os, m_buf, 1000);
  return true;
}

bool Logger::logFromSignal(int iLevel, const char* str, ...) {
  if (!isInLogLevel(iLevel))
    return false;
  // A local buffer, so a log call interrupted halfway keeps its text in m_buf.
  char buf[BUFFER_SIZE] = {};
  va_list ap;
  va_start(ap, str);
  format(buf, str, ap);
  va_end(ap);
  char strElapsed[64];
  snprintf(strElapsed, sizeof(strElapsed), "%.2f", m_timing.getElapsedTime(1000));
  // The time is taken now, in milliseconds, because the line may be written much later.
  m_strSignal.append(strElapsed).append(": ").append(m_strHeader).append(buf).append("\n");
  return true;
}

bool Logger::logSignal() {
  if (m_strSignal.empty())
    return false;
  *m_os << '\n' << m_strSignal;
  m_strSignal.clear();
  return true;
}

bool Logger::isInLogLevel(int iLevel) const {
  // Level 0 is always on and needs no entry in the set.
  return iLevel == 0 || m_setLogLevels.count(iLevel) > 0;
}

bool Logger::addLogLevel(int iLevel) {
  m_setLogLevels.insert(iLevel);
  return true;
}

bool Logger::addLogRange(int iMin, int iMax) {
  // Only levels 0 ... MAX_LOG_LEVEL exist, so a range such as 0-2147483647 stays short.
  const int iFirst = std::max(iMin, 0);
  const int iLast = std::min(iMax, MAX_LOG_LEVEL);
  bool bResult = true;
  // A range of -3 to 2 enables 0, 1 and 2; a reversed range enables nothing and still returns
  // true.
  for (int i = iFirst; i <= iLast; ++i)
    bResult = addLogLevel(i) && bResult;
  return bResult;
}

void Logger::showLogLevels(std::ostream& os) const {
  for (int iLevel : m_setLogLevels)
    os << iLevel << " ";
  os << "\n";
}

char* Logger::getHeader() { return m_strHeader; }

bool Logger::setHeader(const char* str) {
  // Longer headers are cut to 127 characters, and "%s" keeps percent signs in str literal.
  snprintf(m_strHeader, HEADER_SIZE, "%s", str);
  return true;
}

bool Logger::setHeader(double d) {
  snprintf(m_strHeader, HEADER_SIZE, "%2.2f: ", d);
  return true;
}

bool Logger::setHeader(double d, int i) {
  snprintf(m_strHeader, HEADER_SIZE, "(%2.2f, %d) ", d, i);
  return true;
}

bool Logger::setOutputStream(std::ostream& o) {
  // Only the address is kept: the stream must outlive its use here, including the flush in the
  // destructor.
  m_os = &o;
  return true;
}

std::ostream& Logger::getOutputStream() { return *m_os; }

void Logger::flush() { m_os->flush(); }

void Logger::restartTimer() {
  flush();
  m_timing.restartTime();
}

Timing Logger::getTiming() const { return m_timing; }

} // namespace Vorn
