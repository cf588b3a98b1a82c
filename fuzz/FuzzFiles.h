#ifndef FUZZ_FILES_H
#define FUZZ_FILES_H

// What the fuzz targets share: a quiet process, and for the file readers a scratch file that
// each input is written into.
#include "logger/Logger.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace FuzzFiles {

// The readers report on standard error, and the logger writes to a stream without a buffer, so
// whatever levels a target turns on are formatted but never printed.
inline bool quiet() {
  static std::ostream sink(nullptr);
  Vorn::Logger::getSingleton()->setOutputStream(sink);
  std::cerr.setstate(std::ios::failbit);
  return true;
}

// A file in memory where there is such a folder, since every input is written out.
inline std::string makeTempFile(const std::string& strPrefix) {
  for (const char* strFolder : {"/dev/shm", "/tmp"}) {
    std::string strPath = std::string(strFolder) + "/" + strPrefix + "-XXXXXX";
    const int fd = mkstemp(&strPath[0]);
    if (fd >= 0) {
      close(fd);
      return strPath;
    }
  }
  std::abort();
}

// Removed when the run ends.
struct TempFile {
  explicit TempFile(const std::string& strPrefix) : strPath(makeTempFile(strPrefix)) {}
  ~TempFile() { std::remove(strPath.c_str()); }
  const std::string strPath;
};

inline void writeFile(const std::string& strPath, const uint8_t* data, size_t size) {
  std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace FuzzFiles

#endif
