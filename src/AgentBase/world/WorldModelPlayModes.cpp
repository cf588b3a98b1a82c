// The play-mode tests of the world model: which team a set piece belongs to, seen from our side.
#include "world/WorldModel.h"

// PM_ILLEGAL serves as the caller's request for the mode in force; any other argument is tested as
// given, so a caller can ask about a mode that is not current.
PlayModeT WorldModel::currentIfIllegal(PlayModeT pm) const {
  return pm == PM_ILLEGAL ? getPlayMode() : pm;
}

// True when pm is the mode of our side (bUs) or of theirs; false while our side is unknown.
bool WorldModel::isSide(PlayModeT pm, PlayModeT pmLeft, PlayModeT pmRight, bool bUs) const {
  pm = currentIfIllegal(pm);
  // With our side SIDE_RIGHT, isKickInUs(PM_KICK_IN_RIGHT) picks pmRight as ours and answers true.
  // Both picks treat every side but SIDE_LEFT as right, so they mean nothing until the check below
  // has passed.
  const PlayModeT ours = m_Side == SIDE_LEFT ? pmLeft : pmRight;
  const PlayModeT theirs = m_Side == SIDE_LEFT ? pmRight : pmLeft;
  if (m_Side != SIDE_LEFT && m_Side != SIDE_RIGHT)
    return false;
  // A mode outside the pair is false for both teams, so a "Them" test is not the negation of its
  // "Us" test.
  return pm == (bUs ? ours : theirs);
}

bool WorldModel::isKickOffUs(PlayModeT pm) const {
  return isSide(pm, PM_KICK_OFF_LEFT, PM_KICK_OFF_RIGHT, true);
}

bool WorldModel::isKickOffThem(PlayModeT pm) const {
  return isSide(pm, PM_KICK_OFF_LEFT, PM_KICK_OFF_RIGHT, false);
}

bool WorldModel::isKickInUs(PlayModeT pm) const {
  return isSide(pm, PM_KICK_IN_LEFT, PM_KICK_IN_RIGHT, true);
}

bool WorldModel::isKickInThem(PlayModeT pm) const {
  return isSide(pm, PM_KICK_IN_LEFT, PM_KICK_IN_RIGHT, false);
}

bool WorldModel::isCornerKickUs(PlayModeT pm) const {
  return isSide(pm, PM_CORNER_KICK_LEFT, PM_CORNER_KICK_RIGHT, true);
}

bool WorldModel::isCornerKickThem(PlayModeT pm) const {
  return isSide(pm, PM_CORNER_KICK_LEFT, PM_CORNER_KICK_RIGHT, false);
}

bool WorldModel::isGoalKickUs(PlayModeT pm) const {
  return isSide(pm, PM_GOAL_KICK_LEFT, PM_GOAL_KICK_RIGHT, true);
}

bool WorldModel::isGoalKickThem(PlayModeT pm) const {
  return isSide(pm, PM_GOAL_KICK_LEFT, PM_GOAL_KICK_RIGHT, false);
}

bool WorldModel::isFreeKickUs(PlayModeT pm) const {
  return isSide(pm, PM_FREE_KICK_LEFT, PM_FREE_KICK_RIGHT, true);
}

bool WorldModel::isFreeKickThem(PlayModeT pm) const {
  return isSide(pm, PM_FREE_KICK_LEFT, PM_FREE_KICK_RIGHT, false);
}

// Our team was offside.
bool WorldModel::isOffsideUs(PlayModeT pm) const {
  return isSide(pm, PM_OFFSIDE_LEFT, PM_OFFSIDE_RIGHT, true);
}

bool WorldModel::isOffsideThem(PlayModeT pm) const {
  return isSide(pm, PM_OFFSIDE_LEFT, PM_OFFSIDE_RIGHT, false);
}

// Goal modes count because a kick-off comes next. The mode is resolved first since the direct
// comparisons need the real one.
bool WorldModel::isBeforeKickOff(PlayModeT pm) const {
  pm = currentIfIllegal(pm);
  return pm == PM_BEFORE_KICK_OFF || pm == PM_GOAL_LEFT || pm == PM_GOAL_RIGHT || isKickOffUs(pm) ||
         isKickOffThem(pm);
}

// After a goal the team that conceded kicks off.
bool WorldModel::isBeforeKickOffUs(PlayModeT pm) const {
  pm = currentIfIllegal(pm);
  // This mode names no side, so the recorded kick-off side decides.
  if (pm == PM_BEFORE_KICK_OFF)
    return m_Side == m_GameInfo.m_SideKickOff;
  // PM_GOAL_LEFT while we play right means we conceded, so the kick-off is ours.
  return (pm == PM_GOAL_LEFT && m_Side == SIDE_RIGHT) ||
         (pm == PM_GOAL_RIGHT && m_Side == SIDE_LEFT) || isKickOffUs(pm);
}

bool WorldModel::isBeforeKickOffThem(PlayModeT pm) const {
  pm = currentIfIllegal(pm);
  if (pm == PM_BEFORE_KICK_OFF)
    return m_Side != m_GameInfo.m_SideKickOff;
  return (pm == PM_GOAL_LEFT && m_Side == SIDE_LEFT) ||
         (pm == PM_GOAL_RIGHT && m_Side == SIDE_RIGHT) || isKickOffThem(pm);
}

// An offside mode names the offending team, so their offside gives us the ball; isDeadBallThem
// mirrors this with isOffsideUs.
bool WorldModel::isDeadBallUs(PlayModeT pm) const {
  return isKickInUs(pm) || isFreeKickUs(pm) || isCornerKickUs(pm) || isKickOffUs(pm) ||
         isOffsideThem(pm) || isGoalKickUs(pm);
}

bool WorldModel::isDeadBallThem(PlayModeT pm) const {
  return isFreeKickThem(pm) || isKickInThem(pm) || isCornerKickThem(pm) || isKickOffThem(pm) ||
         isGoalKickThem(pm) || isOffsideUs(pm);
}

// Flips the recorded side once on the step from PM_BEFORE_KICK_OFF to a kick-off, ready for the
// next PM_BEFORE_KICK_OFF. It must run in both modes to see that step; kick-offs after a goal
// leave the side alone.
void WorldModel::updateKickOffTeamSide() {
  // Static, so it is shared by all world models of the process; starting at PM_ILLEGAL keeps the
  // first call from flipping.
  static PlayModeT pmRemembered = PM_ILLEGAL;
  const PlayModeT pm = getPlayMode();
  if ((pm == PM_KICK_OFF_LEFT || pm == PM_KICK_OFF_RIGHT) && pmRemembered == PM_BEFORE_KICK_OFF)
    m_GameInfo.m_SideKickOff = m_GameInfo.m_SideKickOff == SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT;
  pmRemembered = pm;
}
