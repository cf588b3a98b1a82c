#ifndef PLAYER_PROCESS_H
#define PLAYER_PROCESS_H

#include "ChildProcess.h"

// The player program as a child process.
class PlayerProcess : public ChildProcess {
public:
  explicit PlayerProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {})
      : ChildProcess(PLAYER_PROGRAM, args, extraEnv) {}
};

#endif
