/*
 * Feeds recorded message bodies one by one to a newly set up world model and notes what it
 * believes after each message with vision. The settings are loaded before the formations and the
 * world model are fetched, and the singletons are freed at the end so that the next replay starts
 * without their state.
 */
#include "PerceptionReplay.h"

#include "LogCapture.h"
#include "formations/Formations.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

namespace {

// For "(pm PlayOn)" at position 0 the ')' is at 10, so 10 - 0 - 4 = 6 characters from position 4
// are taken: "PlayOn".
std::string playModeOf(const std::string& strBody) {
  const std::size_t pos = strBody.find("(pm ");
  if (pos == std::string::npos)
    return "";
  return strBody.substr(pos + 4, strBody.find(')', pos) - pos - 4);
}

CameraCycle cycleOf(const WorldModel& wm, const std::string& strPlayMode) {
  CameraCycle c;
  c.dTime = wm.getTime();
  c.dGameTime = wm.getGameTime();
  c.strPlayMode = strPlayMode;
  // Position and orientation are copied in either case; this flag tells whether they were found at
  // the current time or are left from earlier.
  c.bPose = AgentObject::getSingleton()->getTimeLastGlobalPosition() == wm.getTime();
  c.position = wm.getAgentPosition();
  c.orientation = wm.getAgentOrientation();
  ObjectList flags;
  wm.getListOfObjects(flags, OBJECT_SET_FLAGS, 1.0);
  c.iLandmarks = static_cast<int>(flags.size());
  c.iLines = static_cast<int>(wm.getFieldLines().size());
  return c;
}

} // namespace

std::vector<CameraCycle> replayPerceptions(const std::vector<std::string>& bodies,
                                           const std::vector<std::string>& settingsFiles,
                                           const std::string& strTeam, int iNumber) {
  std::vector<CameraCycle> cycles;
  // Lives until the function returns, so the logger stays quiet while the singletons are freed
  // too.
  LogCapture silent({});
  AgentSettings* settings = AgentSettings::getSingleton();
  for (const std::string& strFile : settingsFiles)
    settings->loadFromFile(strFile);
  Formations::getSingleton();
  WorldModel* wm = WorldModel::getSingleton();
  if (wm->setAgentModel(MODEL_NAO)) {
    WorldModel::initWorldModel(strTeam, iNumber);
    std::string strPlayMode;
    for (const std::string& strBody : bodies) {
      wm->updateFromServerMsg("(" + strBody + ")");
      const std::string strMode = playModeOf(strBody);
      // A body without a play mode keeps the last one seen.
      strPlayMode = strMode.empty() ? strPlayMode : strMode;
      if (wm->getTimeLastSeeMessage() == wm->getTime() && strBody.find("(See") != std::string::npos)
        cycles.push_back(cycleOf(*wm, strPlayMode));
    }
  }
  WorldModel::freeSingleton();
  Formations::freeSingleton();
  AgentSettings::freeSingleton();
  return cycles;
}
