// The singletons a player program builds, freed in one place for the player and its tools.
#ifndef PLAYER_SINGLETONS_H
#define PLAYER_SINGLETONS_H

namespace PlayerSingletons {
// Frees the command queue, the world model, the connection, the formations, the settings and
// the logger, in that order: each goes before those it uses, the logger last, since all of
// them may log. Any of them that was never built is skipped.
void freeAll();
} // namespace PlayerSingletons

#endif
