#ifndef TARNVIK_MATCH_STOPSIGNALS_H
#define TARNVIK_MATCH_STOPSIGNALS_H

// The tools around the player end cleanly on SIGINT and SIGTERM: `onStop` runs in the signal
// handler (so it must only set a flag). A peer that has gone away is found by the failed write,
// not by SIGPIPE.
void installStopSignals(void (*onStop)(int));

#endif
