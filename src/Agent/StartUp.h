#ifndef START_UP_H
#define START_UP_H

#include <fstream>
#include <string>

// Start-up settings of the program; defaults before main runs, the command line overwrites.
extern std::string strHost;
extern int iPort;
extern int iReqNumber;
extern std::string strTeamName;
extern std::string strFormations;
extern std::string strAgentConf;
extern bool bSuppliedLog;
// Lockstep asked for on the command line: -1 not given, else 0 or 1; it overrides the settings.
extern int iSyncMode;
// The robot type asked for on the command line, as written; empty when not given. It overrides
// the settings.
extern std::string strRobotType;
extern std::ofstream os;

// The shirt numbers a player may ask for; 0 lets the simulator choose.
constexpr int MIN_SHIRT_NUMBER = 0;
constexpr int MAX_SHIRT_NUMBER = 11;

bool ConfigureArguments(int argc, char** argv);
void PrintOptions();
// Applies -robottype to the settings and checks the type in force: false, with a message, for
// one the server does not field.
bool ChooseRobotType();
bool StartAgent(int argc, char** argv);
void StopAgent();
// main's body: 1 when start-up fails, 0 after the run.
int RunPlayer(int argc, char** argv);

#endif
