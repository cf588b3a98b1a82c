/*
 * Routes SIGINT and SIGTERM to one handler, without SA_RESTART, and ignores SIGPIPE.
 */
#include "StopSignals.h"

#include <csignal>

void installStopSignals(void (*onStop)(int)) {
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}
