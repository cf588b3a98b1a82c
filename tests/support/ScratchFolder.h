#ifndef SCRATCH_FOLDER_H
#define SCRATCH_FOLDER_H

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A fresh temporary folder for one test's files, removed with everything in it afterwards.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string strPattern = (std::filesystem::temp_directory_path() / "tarnvik-XXXXXX").string();
    if (mkdtemp(&strPattern[0]) != nullptr)
      m_Path = strPattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!m_Path.empty())
      std::filesystem::remove_all(m_Path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool ok() const { return !m_Path.empty(); }
  std::string path(const std::string& strName) const { return (m_Path / strName).string(); }
  // Writes strText into a file of that name and returns its path.
  std::string write(const std::string& strName, const std::string& strText) const {
    const std::string strPath = path(strName);
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
  }

private:
  std::filesystem::path m_Path;
};

#endif
