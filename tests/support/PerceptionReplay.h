#ifndef PERCEPTION_REPLAY_H
#define PERCEPTION_REPLAY_H

#include "PoseAccuracy.h"

#include <string>
#include <vector>

// Plays a player's perceptions (message bodies, as received) through a fresh world model, as
// the player's loop hands them over, with the settings files given (each over the ones before),
// and gives the camera's pose of every vision cycle. Empty when the robot model cannot load.
std::vector<CameraCycle> replayPerceptions(const std::vector<std::string>& bodies,
                                           const std::vector<std::string>& settingsFiles,
                                           const std::string& strTeam, int iNumber);

#endif
