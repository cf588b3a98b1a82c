/*
 * Decides once per process whether the program runs installed, by looking at the path of its own
 * executable, and derives both folders from that. The answers sit in function statics, so later
 * changes to the environment or disk have no effect.
 */
#include "InstallLayout.h"

#include "TarnvikConfig.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Vorn {

namespace {

std::string ownInstalledBase() {
  std::error_code ec;
  // The error code keeps a failed read from throwing; it then counts as not installed.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : InstallLayout::installedBase(exe.string());
}

std::string userStateFolder() {
  const char* strState = std::getenv("XDG_STATE_HOME");
  // Relative or empty values are passed over, as they would depend on the working folder.
  if (strState != nullptr && strState[0] == '/')
    return std::string(strState) + "/tarnvik";
  const char* strHome = std::getenv("HOME");
  return std::string(strHome != nullptr && strHome[0] == '/' ? strHome : "/tmp") +
         "/.local/state/tarnvik";
}

} // namespace

std::string InstallLayout::installedBase(const std::string& strExe) {
  const fs::path bin = fs::path(strExe).parent_path();
  if (bin.filename() != "bin")
    return "";
  const fs::path base = bin.parent_path() / "share" / "tarnvik" / "bin";
  std::error_code ec;
  // A bin folder alone is not enough: conf must exist too.
  return fs::is_directory(base / "conf", ec) ? base.string() : std::string();
}

bool InstallLayout::isInstalled() {
  static const bool bInstalled = !ownInstalledBase().empty();
  return bInstalled;
}

const std::string& InstallLayout::basePath() {
  static const std::string strBase = isInstalled() ? ownInstalledBase() : RSG_BASE_PATH;
  return strBase;
}

const std::string& InstallLayout::learningPath() {
  static const std::string strFolder = isInstalled() ? userStateFolder() : LEARNING_PATH;
  return strFolder;
}

} // namespace Vorn
