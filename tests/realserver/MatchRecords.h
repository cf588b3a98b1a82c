#ifndef MATCH_RECORDS_H
#define MATCH_RECORDS_H

#include <string>
#include <vector>

// What the tests read back from a match: the recorder's truth lines and the players' logs of
// the messages they received and sent (log level 2).

struct SeenPlayer {
  bool rightSide = false;
  int unum = 0;
  double torso[3] = {0, 0, 0};
  double own[3] = {0, 0, 0}; // x, y and facing in the team's own view
  double hj1 = 0, hj2 = 0;
  int type = -1;
};

struct SeenFrame {
  double time = 0, gameTime = 0;
  std::string playMode;
  double ball[3] = {0, 0, 0};
  std::vector<SeenPlayer> players;
  const SeenPlayer* player(bool bRight, int iNumber) const;
};

std::vector<SeenFrame> readTruth(const std::string& strFile);

// One perception as the player logged it.
struct LoggedPerception {
  double time = 0, gameTime = 0;
  std::string playMode;
  double hj1 = 0, hj2 = 0;
};

std::vector<LoggedPerception> readPerceptions(const std::string& strLog);
// The (x, y, angle) of every beam the player sent, in order.
std::vector<std::vector<double>> readBeams(const std::string& strLog);

#endif
