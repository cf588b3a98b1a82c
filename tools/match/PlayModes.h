#ifndef TARNVIK_MATCH_PLAYMODES_H
#define TARNVIK_MATCH_PLAYMODES_H

#include <string>

// The play-mode names a player understands.
class PlayModes {
public:
  static bool isKnown(const std::string& strName);
  static const char* const BeforeKickOff;
  static const char* const KickOffLeft;
  static const char* const PlayOn;
};

#endif
