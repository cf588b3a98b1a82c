#ifndef SOCCER_ENUMS_H
#define SOCCER_ENUMS_H

// The soccer vocabulary. Several of these enumerations index tables, so the values matter.
// Each has int as its underlying type so that any int (for instance an index plus an offset
// gone out of range) is a valid value that the lookups can reject, not undefined behaviour.

// Everything the agent can perceive or reason about.
enum ObjectT : int {
  OBJECT_BALL = 0,
  // Goal posts: l/r goal, t = positive-y post, b = negative-y post.
  OBJECT_FLAG_GLT,
  OBJECT_FLAG_GLB,
  OBJECT_FLAG_GRT,
  OBJECT_FLAG_GRB,
  // Corner flags.
  OBJECT_FLAG_CLT,
  OBJECT_FLAG_CLB,
  OBJECT_FLAG_CRT,
  OBJECT_FLAG_CRB,
  OBJECT_FLAG_UNKNOWN,
  OBJECT_TEAMMATE_1,
  OBJECT_TEAMMATE_2,
  OBJECT_TEAMMATE_3,
  OBJECT_TEAMMATE_4,
  OBJECT_TEAMMATE_5,
  OBJECT_TEAMMATE_6,
  OBJECT_TEAMMATE_7,
  OBJECT_TEAMMATE_8,
  OBJECT_TEAMMATE_9,
  OBJECT_TEAMMATE_10,
  OBJECT_TEAMMATE_11,
  OBJECT_TEAMMATE_UNKNOWN,
  OBJECT_OPPONENT_1,
  OBJECT_OPPONENT_2,
  OBJECT_OPPONENT_3,
  OBJECT_OPPONENT_4,
  OBJECT_OPPONENT_5,
  OBJECT_OPPONENT_6,
  OBJECT_OPPONENT_7,
  OBJECT_OPPONENT_8,
  OBJECT_OPPONENT_9,
  OBJECT_OPPONENT_10,
  OBJECT_OPPONENT_11,
  OBJECT_OPPONENT_UNKNOWN,
  OBJECT_PLAYER_UNKNOWN,
  OBJECT_TEAMMATE_GOALIE,
  OBJECT_OPPONENT_GOALIE,
  MAX_OBJECTS, // loops over the real objects stop before this
  OBJECT_ILLEGAL
};

enum ObjectSetT : int {
  OBJECT_SET_TEAMMATES = 0,
  OBJECT_SET_OPPONENTS,
  OBJECT_SET_PLAYERS,
  OBJECT_SET_TEAMMATES_NO_GOALIE,
  OBJECT_SET_FLAGS,
  OBJECT_SET_ILLEGAL
};

// PM_ILLEGAL also stands for "the current play mode" where a play mode is asked about.
enum PlayModeT : int {
  PM_BEFORE_KICK_OFF = 0,
  PM_KICK_OFF_LEFT,
  PM_KICK_OFF_RIGHT,
  PM_PLAY_ON,
  PM_KICK_IN_LEFT,
  PM_KICK_IN_RIGHT,
  PM_CORNER_KICK_LEFT,
  PM_CORNER_KICK_RIGHT,
  PM_GOAL_KICK_LEFT,
  PM_GOAL_KICK_RIGHT,
  PM_OFFSIDE_LEFT,
  PM_OFFSIDE_RIGHT,
  PM_QUIT,
  PM_GOAL_LEFT,
  PM_GOAL_RIGHT,
  PM_FREE_KICK_LEFT,
  PM_FREE_KICK_RIGHT,
  PM_ILLEGAL
};

enum SideT : int { SIDE_US = 0, SIDE_LEFT, SIDE_RIGHT, SIDE_ILLEGAL };

enum CommandT : int { CMD_ILLEGAL = 0, CMD_JOINT, CMD_SAY, CMD_MAX_COMMANDS };

// The robot model; its scene file is named in AgentModelNames.
enum AgentModelT : int {
  MODEL_LEGGEDSPHERE = 0,
  MODEL_SOCCERBOT055,
  MODEL_SOCCERBOT056,
  MODEL_SOCCERBOT058,
  MODEL_NAO,
  MODEL_ILLEGAL
};

enum AgentFallStateT : int {
  AS_FALLEN_BACK = 0,
  AS_FALLEN_FRONT,
  AS_FALLEN_LEFT,
  AS_FALLEN_RIGHT,
  AS_NORMAL
};

// A player's role in a formation; indexes the role table.
enum PlayerT : int {
  PT_ILLEGAL = 0,
  PT_GOALKEEPER,
  PT_DEFENDER_CENTRAL,
  PT_DEFENDER_SWEEPER,
  PT_DEFENDER_WING,
  PT_MIDFIELDER_CENTER,
  PT_MIDFIELDER_WING,
  PT_ATTACKER_WING,
  PT_ATTACKER,
  MAX_PLAYER_TYPES
};

enum PlayerSetT : int { PS_DEFENDERS = 0, PS_MIDFIELDERS, PS_ATTACKERS, PS_ALL };

// Indexes the formation table.
enum FormationT : int {
  FT_ILLEGAL = 0,
  FT_INITIAL_DEFENSIVE,
  FT_INITIAL_OFFENSIVE,
  FT_433_OFFENSIVE,
  MAX_FORMATION_TYPES
};

#endif
