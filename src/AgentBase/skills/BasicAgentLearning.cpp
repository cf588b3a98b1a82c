#include "data/InstallLayout.h"
#include "parse/SLangParser.h"
#include "skills/BasicAgent.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string& learningFolder() {
  static std::string strFolder = Vorn::InstallLayout::learningPath();
  return strFolder;
}

// Writes the whole text to a fresh file beside the target and renames it over the target,
// so that a reader (or another player storing at the same moment) never sees it half
// written.
bool replaceFile(const std::string& strFile, const std::string& strText) {
  std::string strTemp = strFile + ".XXXXXX";
  const int fd = ::mkstemp(strTemp.data());
  if (fd < 0)
    return false;
  ::fchmod(fd, 0644);
  bool bOk = ::write(fd, strText.data(), strText.size()) == static_cast<ssize_t>(strText.size());
  bOk = ::close(fd) == 0 && bOk;
  if (bOk && std::rename(strTemp.c_str(), strFile.c_str()) == 0)
    return true;
  std::remove(strTemp.c_str());
  return false;
}
} // namespace

void BasicAgent::setLearningFolder(const std::string& strFolder) { learningFolder() = strFolder; }

std::string BasicAgent::getLearningFile() { return learningFolder() + "/1.txt"; }

bool BasicAgent::initializeLearning() {
  m_LearningLoaded = true;
  std::ifstream in(getLearningFile());
  if (!in) {
    knee_domain = -6;
    hip_domain = 0;
    best_hip = 0;
    best_knee = 0;
    best_fitness = -1000;
    return true;
  }
  // A missing word reads as 0.
  double* fields[] = {&knee_domain, &hip_domain, &best_knee, &best_hip, &best_fitness};
  for (double* field : fields) {
    std::string strWord;
    in >> strWord;
    *field = Vorn::SLangParser::parseFirstDouble(strWord);
  }
  return true;
}

void BasicAgent::finalizeLearning() {
  // A start-up that never read the state must not overwrite a good file with defaults.
  if (!m_LearningLoaded)
    return;
  std::ostringstream out;
  out << knee_domain << '\n'
      << hip_domain << '\n'
      << best_knee << '\n'
      << best_hip << '\n'
      << best_fitness;
  std::error_code ec;
  std::filesystem::create_directories(learningFolder(), ec);
  replaceFile(getLearningFile(), out.str());
}
