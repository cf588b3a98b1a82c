#ifndef TARNVIK_SIM_PERCEPTIONBUILDER_H
#define TARNVIK_SIM_PERCEPTIONBUILDER_H

#include <string>

class SimPlayer;
class Vision;
class World;

// The text of one cycle's perception message for one player.
class PerceptionBuilder {
public:
  // bFirstState adds the player's number and side to the game state; vision, when given,
  // adds the See node.
  static std::string build(const World& world, int iId, bool bFirstState, Vision* vision);

private:
  static std::string gameState(const World& world, const SimPlayer& player, bool bFirstState);
  static std::string sensors(const SimPlayer& player);
  static std::string joints(const SimPlayer& player);
  static std::string feet(const SimPlayer& player);
  static std::string hear(const World& world, int iId);
};

#endif
