/*
 * Copies the state of the World into a TruthFrame, whose JSON text becomes one line of the output
 * file. open() decides whether anything is written; line() is static and works without a file.
 */
#include "TruthWriter.h"

#include "World.h"

bool TruthWriter::open(const std::string& strFile) {
  m_Out.open(strFile, std::ios::out | std::ios::trunc);
  return m_Out.is_open();
}

void TruthWriter::write(const World& world) {
  // Without an open file this does nothing, so callers need no check. The flush makes a line
  // readable as soon as its cycle is written.
  if (m_Out.is_open())
    m_Out << line(world) << '\n' << std::flush;
}

std::string TruthWriter::line(const World& world) {
  TruthFrame frame;
  frame.time = world.time();
  frame.gameTime = world.gameTime();
  frame.playMode = world.playMode();
  frame.ball = world.ball();
  for (const auto& entry : world.fieldPlayers())
    frame.players.push_back(player(*entry.second));
  return frame.json();
}

TruthPlayer TruthWriter::player(const SimPlayer& p) {
  TruthPlayer truth;
  truth.team = p.teamName();
  truth.rightSide = p.rightSide();
  truth.unum = p.unum();
  truth.torso = p.torsoPosition();
  truth.torsoQuat = p.torsoOrientation();
  truth.camera = p.cameraPosition();
  truth.cameraQuat = p.cameraOrientation();
  truth.own = p.ownPose();
  const auto& joints = p.model().joints;
  for (std::size_t i = 0; i < joints.size(); ++i) {
    const int iJoint = static_cast<int>(i);
    std::vector<double> angles = {p.jointAngle(iJoint, 0)};
    // A hinge joint yields one angle and a universal joint two, so the length of the list tells
    // them apart.
    if (joints[i].universal)
      angles.push_back(p.jointAngle(iJoint, 1));
    truth.joints.emplace_back(joints[i].perceptor, std::move(angles));
  }
  return truth;
}
