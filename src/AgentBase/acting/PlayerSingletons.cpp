/*
 * Tears down a player's shared services in one fixed order; ActHandler, for one, holds a plain
 * pointer to the connection freed after it.
 */
#include "acting/PlayerSingletons.h"

#include "acting/ActHandler.h"
#include "formations/Formations.h"
#include "logger/Logger.h"
#include "network/RoboCupConnection.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

void PlayerSingletons::freeAll() {
  ActHandler::freeSingleton();
  WorldModel::freeSingleton();
  Vorn::RoboCupConnection::freeSingleton();
  Formations::freeSingleton();
  AgentSettings::freeSingleton();
  Vorn::Logger::freeSingleton();
}
