/*
 * Puts together one player's perception message as a string of parenthesised nodes, read from the
 * world and the player without changing either. The parts follow a fixed order: time, game state,
 * body sensors, joints and feet, then what is heard and seen. A part with nothing to report adds
 * an empty string, so its node is simply missing from the message.
 */
#include "PerceptionBuilder.h"

#include "SimText.h"
#include "Vision.h"
#include "World.h"

namespace {

std::string vector3(const Vorn::VecPosition& v) {
  return SimText::fixed(v.getX()) + " " + SimText::fixed(v.getY()) + " " + SimText::fixed(v.getZ());
}

} // namespace

std::string PerceptionBuilder::build(const World& world, int iId, bool bFirstState,
                                     Vision* vision) {
  // The pointer is not checked, so iId must belong to a player that is in the world.
  const SimPlayer& player = *world.player(iId);
  std::string strMsg = "(time (now " + SimText::fixed(world.time()) + "))";
  strMsg += gameState(world, player, bFirstState);
  strMsg += sensors(player);
  strMsg += joints(player);
  strMsg += feet(player);
  // A player that has not joined still gets its body sensors, but neither hears nor sees, even if
  // a vision object is passed.
  if (player.joined()) {
    strMsg += hear(world, iId);
    if (vision != nullptr)
      strMsg += vision->seeNode(world, iId);
  }
  return strMsg;
}

std::string PerceptionBuilder::gameState(const World& world, const SimPlayer& player,
                                         bool bFirstState) {
  std::string strGS = "(GS";
  // Number and side go out only when the caller asks for the first state; other messages carry
  // just the time and play mode.
  if (bFirstState)
    strGS += " (unum " + std::to_string(player.unum()) + ") (team " +
             (player.rightSide() ? "right" : "left") + ")";
  return strGS + " (t " + SimText::fixed(world.gameTime()) + ") (pm " + world.playMode() + "))";
}

std::string PerceptionBuilder::sensors(const SimPlayer& player) {
  std::string strOut;
  // Nothing turns a torso continuously here (beams and falls are instant), so the gyroscope
  // always reads zero.
  if (!player.model().gyroName.empty())
    strOut += "(GYR (n " + player.model().gyroName + ") (rt 0.00 0.00 0.00))";
  if (!player.model().accelerometerName.empty())
    strOut += "(ACC (n " + player.model().accelerometerName + ") (a " +
              vector3(player.acceleration()) + "))";
  return strOut;
}

std::string PerceptionBuilder::joints(const SimPlayer& player) {
  std::string strOut;
  const auto& joints = player.model().joints;
  // The position in the model's joint list is also the index that jointAngle expects, so both must
  // keep the same order. A universal joint reports axes 0 and 1 in one node, a hinge only axis 0.
  for (size_t i = 0; i < joints.size(); ++i) {
    const int iJoint = static_cast<int>(i);
    if (joints[i].universal)
      strOut += "(UJ (n " + joints[i].perceptor + ") (ax1 " +
                SimText::fixed(player.jointAngle(iJoint, 0)) + ") (ax2 " +
                SimText::fixed(player.jointAngle(iJoint, 1)) + "))";
    else
      strOut += "(HJ (n " + joints[i].perceptor + ") (ax " +
                SimText::fixed(player.jointAngle(iJoint, 0)) + "))";
  }
  return strOut;
}

std::string PerceptionBuilder::feet(const SimPlayer& player) {
  const auto& sensors = player.model().footSensors;
  // Leaving here when there are no sensors also keeps the division below from dividing by zero.
  if (player.posture() != Posture::Upright || sensors.empty())
    return "";
  // Standing still: each foot carries an equal share of the weight at its centre.
  const double dForce = player.model().mass * 9.81 / static_cast<double>(sensors.size());
  std::string strOut;
  for (const std::string& strName : sensors)
    strOut +=
        "(FRP (n " + strName + ") (c 0.00 0.00 0.00) (f 0.00 0.00 " + SimText::fixed(dForce) + "))";
  return strOut;
}

std::string PerceptionBuilder::hear(const World& world, int iId) {
  const SimPlayer& listener = *world.player(iId);
  std::string strOut;
  for (const SaidMessage& said : world.heard()) {
    const SimPlayer* speaker = world.player(said.speaker);
    if (speaker == nullptr)
      continue; // left the game since it spoke
    std::string strWho = "self";
    // A player's own words come back marked "self". For any other speaker the listener gets a
    // direction, the second component of the polar position of the speaker's torso as seen from
    // the listener's camera.
    if (said.speaker != iId) {
      const Vorn::VecPosition pol = Vision::polar(
          listener.cameraPosition(), listener.cameraOrientation(), speaker->torsoPosition());
      strWho = SimText::fixed(pol.getY());
    }
    strOut += "(hear " + SimText::fixed(said.time) + " " + strWho + " " + said.text + ")";
  }
  return strOut;
}
