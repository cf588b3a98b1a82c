#ifndef TARNVIK_RECORDER_MATCHRECORDER_H
#define TARNVIK_RECORDER_MATCHRECORDER_H

#include "MonitorLink.h"
#include "MonitorScene.h"
#include "RecorderOptions.h"
#include "ScriptEvent.h"

#include <atomic>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// Follows the server's monitor stream and writes one line of ground truth per frame (every
// second cycle), in the JSON form of the stand-in's truth file; sends the trainer commands of
// a scenario script when their time comes.
class MatchRecorder {
public:
  // The server sends a frame every second cycle of 0.02 s.
  static constexpr double FRAME_SECONDS = 0.04;

  explicit MatchRecorder(const RecorderOptions& options) : m_Options(options) {}
  // 0 once the server has closed or the duration has passed; 1 when the server cannot be
  // reached, the stream falls silent or breaks, or a file cannot be used.
  int run();
  // Ends the run at the next message or wait; safe in a signal handler.
  static void stop() { s_Stop = true; }

private:
  bool prepare();
  bool connect();
  int runLive();
  int runReplay();
  // Takes one message; false when the run should end.
  bool handle(const std::string& strMessage);
  void runEvents(double dClock);
  bool failed(const std::string& strWhy);

  RecorderOptions m_Options;
  MonitorScene m_Scene;
  MonitorLink m_Link;
  std::vector<ScriptEvent> m_Script;
  std::size_t m_NextEvent = 0;
  std::ofstream m_OutFile;
  std::ostream* m_Out = nullptr;
  std::ofstream m_Raw;
  long m_Frames = 0;
  double m_ClockStart = -1.0;
  bool m_AskedForScene = false;
  static std::atomic<bool> s_Stop;
};

#endif
