/*
 * Holds play mode names as text and tells whether a given name is among them. The comparison is
 * exact, including case, so the mixed spellings such as KickOff_Left and corner_kick_left must
 * stay as they are. The three constants repeat entries of the list, so a changed spelling has to
 * be made in both places.
 */
#include "PlayModes.h"

#include <algorithm>
#include <array>

const char* const PlayModes::BeforeKickOff = "BeforeKickOff";
const char* const PlayModes::KickOffLeft = "KickOff_Left";
const char* const PlayModes::PlayOn = "PlayOn";

bool PlayModes::isKnown(const std::string& strName) {
  // The size is part of the type. An eighteenth name does not compile until the number is raised,
  // while a number larger than the list leaves null pointers at the end, which the comparison
  // below must not meet.
  static const std::array<const char*, 17> names = {"BeforeKickOff",
                                                    "KickOff_Left",
                                                    "KickOff_Right",
                                                    "PlayOn",
                                                    "KickIn_Left",
                                                    "KickIn_Right",
                                                    "corner_kick_left",
                                                    "corner_kick_right",
                                                    "goal_kick_left",
                                                    "goal_kick_right",
                                                    "offside_left",
                                                    "offside_right",
                                                    "Goal_Left",
                                                    "Goal_Right",
                                                    "free_kick_left",
                                                    "free_kick_right",
                                                    "quit"};
  // Since strName is a std::string, this compares characters and not addresses.
  return std::find_if(names.begin(), names.end(), [&](const char* s) { return strName == s; }) !=
         names.end();
}
