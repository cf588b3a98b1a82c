#include "PlayModes.h"

#include "soccer/SoccerTypes.h"

// The names come from the player's own vocabulary, so both sides always agree on them.
const char* const PlayModes::BeforeKickOff = PlayModeNames[PM_BEFORE_KICK_OFF];
const char* const PlayModes::KickOffLeft = PlayModeNames[PM_KICK_OFF_LEFT];
const char* const PlayModes::PlayOn = PlayModeNames[PM_PLAY_ON];

bool PlayModes::isKnown(const std::string& strName) {
  return SoccerTypes::getPlayModeFormStr(strName) != PM_ILLEGAL;
}
