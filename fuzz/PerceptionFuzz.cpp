// Hands the world model a run of perception messages, one per line of the input, the way the
// connection delivers them. One world model with our robot model lives for the whole run, so
// what one message leaves behind (time, players, joint angles, the pose) meets the next.
#include "FuzzFiles.h"
#include "formations/Formations.h"
#include "logger/Logger.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const char SEPARATOR = '\n';
const int MAX_MESSAGES = 16;

WorldModel* createWorldModel() {
  // Every level the perception writes is on, so the formatting runs, but the quiet logger
  // prints nothing.
  FuzzFiles::quiet();
  Vorn::Logger::getSingleton()->addLogRange(1, 10);
  AgentSettings::getSingleton();
  Formations::getSingleton();
  WorldModel::initWorldModel("Solvane", 7);
  WorldModel* wm = WorldModel::getSingleton();
  if (!wm->setAgentModel(MODEL_NAO)) {
    std::cout << "PerceptionFuzz: the robot model could not be loaded" << std::endl;
    std::abort();
  }
  return wm;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static WorldModel* wm = createWorldModel();
  const std::string strInput(reinterpret_cast<const char*>(data), size);
  std::size_t begin = 0;
  for (int i = 0; i < MAX_MESSAGES && begin <= strInput.size(); ++i) {
    std::size_t end = strInput.find(SEPARATOR, begin);
    if (end == std::string::npos)
      end = strInput.size();
    wm->updateFromServerMsg("(" + strInput.substr(begin, end - begin) + ")");
    begin = end + 1;
  }
  return 0;
}
