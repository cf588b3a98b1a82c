#ifndef WORLD_MODEL_RECORDS_H
#define WORLD_MODEL_RECORDS_H

#include "math/Quaternion.h"
#include "math/VecPosition.h"
#include "soccer/SoccerTypes.h"

#include <string>

// The game as the simulator reports it.
struct GameInfoT {
  Time m_SimulatorTime = 0.0;
  Time m_GameTime = 0.0;
  int m_CurrentCycle = 0; // time messages that advanced the simulator time
  double m_SimulatorStep = 0.02;
  PlayModeT m_PlayMode = PM_BEFORE_KICK_OFF;
  SideT m_SideKickOff = SIDE_LEFT;
  bool m_InitOK = false; // the simulator has named our side
  // Goals by side, as the game state counts them; 0 until a game state carries a score.
  int m_GoalsLeft = 0;
  int m_GoalsRight = 0;
};

// The field's dimensions in metres.
struct FieldInfoT {
  double m_GoalWidth = 0.0;
  double m_GoalHeight = 0.0;
  double m_FieldLength = 0.0;
  double m_FieldWidth = 0.0;
};

// The last message heard and who said it.
struct HearDataT {
  ObjectT objPlayer = OBJECT_ILLEGAL;
  std::string strMsg;
  Time timeInMsg = UnknownTime;
  AngDeg angSpeak = UnknownAngleValue;
  // The speaker's team as the message labels it; empty for a message without the label.
  std::string strTeam;
  bool bOurTeam = false; // the label names our team
};

// The visible part of a field line in one vision message: its two ends relative to the vision
// frame, as seen objects are kept, and on the field once the agent had a pose to place them.
struct FieldLineT {
  Vorn::VecPosition relStart;
  Vorn::VecPosition relEnd;
  Vorn::VecPosition globalStart = Vorn::UnknownPosition;
  Vorn::VecPosition globalEnd = Vorn::UnknownPosition;
};

// Where the camera is on the field, and the turn that carries vectors of its frame (x ahead,
// y left, z up) into the field frame.
struct CameraPoseT {
  Vorn::VecPosition position;
  Vorn::Quaternion orientation;
};

// A straight piece of the field's lines, on the field.
struct FieldSegmentT {
  Vorn::VecPosition start;
  Vorn::VecPosition end;
};

#endif
