/*
 * Spawns a program in the constructor with its standard output and error sent to files in a fresh
 * temporary folder, so that a test can read them without draining pipes. The process id and the
 * finished flag steer the rest: an id of -1 means that no child was started, and the flag is set
 * once the child has been reaped. Call waitForExit() until it gives true before reading the exit
 * state; the destructor ends a child not reaped by then and clears the folder.
 */
#ifndef CHILD_PROCESS_H
#define CHILD_PROCESS_H

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable itself.
extern char** environ;

// A program run as a child process with its output captured in files. Extra environment
// entries ("NAME=value") are added to the child's, an entry of the same name replacing the
// inherited one. A child still running at the end is killed.
class ChildProcess {
public:
  ChildProcess(const std::string& strProgram, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv = {}) {
    char dir[] = "/tmp/tarnvik-child-XXXXXX";
    if (mkdtemp(dir) != nullptr)
      m_Dir = dir;
    std::vector<std::string> words = {strProgram};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env = environment(extraEnv);
    // The pointers lead into the strings of `words` and `env`, so both vectors must stay alive and
    // unchanged until posix_spawn() has returned.
    std::vector<char*> argv = pointers(words), envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // posix_spawn() takes argv[0] as a path and does not search PATH. After a failure the id it
    // leaves is unspecified, hence the reset to -1, which the other methods take as "no child".
    if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
      m_Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  ~ChildProcess() {
    // A reaped child must not be signalled, since the system may have given its id to another
    // process. The waitpid() after the kill keeps it from staying a zombie.
    if (m_Pid > 0 && !m_Finished) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
    // The files go first because rmdir() removes only an empty folder. The log is there only if
    // the child wrote one; unlink() simply fails otherwise.
    for (const std::string& path : {outPath(), errPath(), logPath()})
      unlink(path.c_str());
    rmdir(m_Dir.c_str());
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits at most iTimeoutMs for the program to end; false when it is still running.
  bool waitForExit(int iTimeoutMs = 10000) {
    if (m_Finished)
      return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
    while (m_Pid > 0 && std::chrono::steady_clock::now() < deadline) {
      // With WNOHANG the call returns 0 while the child runs, so m_Status is filled just once,
      // when the child is reaped.
      if (waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) {
        m_Finished = true;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Asks the program to end, as a user's Ctrl-C would.
  void interrupt() const {
    if (m_Pid > 0 && !m_Finished)
      kill(m_Pid, SIGINT);
  }
  pid_t pid() const { return m_Pid; }
  bool exitedNormally() const { return m_Finished && WIFEXITED(m_Status); }
  // Means something only when exitedNormally() is true: before the end m_Status is still 0 and
  // would read as exit code 0.
  int exitCode() const { return WEXITSTATUS(m_Status); }
  std::string output() const { return readAll(outPath()); }
  std::string errors() const { return readAll(errPath()); }
  std::string logPath() const { return m_Dir + "/log.txt"; }
  static std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

private:
  std::string outPath() const { return m_Dir + "/out.txt"; }
  std::string errPath() const { return m_Dir + "/err.txt"; }

  static std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p) {
      const std::string entry = *p;
      bool bReplaced = false;
      for (const std::string& e : extra)
        bReplaced = bReplaced || variableName(entry) == variableName(e);
      if (!bReplaced)
        env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

  // "PATH=/bin" gives "PATH"; an entry without '=' is taken whole, as substr() accepts npos as its
  // length.
  static std::string variableName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
  }

  // Takes the strings by non-const reference because the spawn call wants char*; the closing null
  // pointer marks the end of the list.
  static std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> result;
    for (std::string& w : words)
      result.push_back(&w[0]);
    result.push_back(nullptr);
    return result;
  }

  std::string m_Dir;
  pid_t m_Pid = -1;
  int m_Status = 0;
  bool m_Finished = false;
};

#endif
