#ifndef COMMAND_RUN_H
#define COMMAND_RUN_H

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// A shell command run to its end: what it printed (standard error joined to standard output)
// and its exit code (-1 when it did not exit normally).
struct CommandRun {
  std::string output;
  int exitCode = -1;

  static CommandRun of(const std::string& strCommand) {
    CommandRun run;
    FILE* pipe = popen((strCommand + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
      return run;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
      run.output.append(buf.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};

#endif
