#ifndef VORN_INSTALL_LAYOUT_H
#define VORN_INSTALL_LAYOUT_H

#include <string>

namespace Vorn {

// Where the programs find their data. A program installed as PREFIX/bin/NAME uses the data
// installed beside it, PREFIX/share/tarnvik/bin, wherever PREFIX is; a program run from its
// build folder uses the base folder fixed at build time (RSG_BASE_PATH).
class InstallLayout {
public:
  // The base folder: configuration below conf/, robot models below it.
  static const std::string& basePath();
  static std::string dataPath() { return basePath() + "/conf"; }
  // The folder of the learning state: an installed program keeps it in the user's state
  // folder ($XDG_STATE_HOME/tarnvik, else ~/.local/state/tarnvik), since the installed data
  // are not the user's to write; a build keeps it in LEARNING_PATH.
  static const std::string& learningPath();
  static bool isInstalled();

  // The installed base folder for a program at strExe, or "" when strExe is not installed so.
  static std::string installedBase(const std::string& strExe);
};

} // namespace Vorn

#endif
