// Ground truth from the scene tree: the ball is the transform above the ball's mesh; a robot is
// a top-level node, its torso the transform two levels above the body mesh and its head (the
// camera) two levels above the head mesh; the body mesh's materials give side and number.
#include "MonitorScene.h"

#include "math/MathHelpers.h"
#include "math/Matrix3.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

using Vorn::Matrix3;
using Vorn::Matrix4;
using Vorn::VecPosition;

namespace {

// A node found in the tree, with the world matrices of its ancestors (root first).
struct Found {
  const MonitorScene::Node* node = nullptr;
  std::vector<Matrix4> path;
};

bool meshMatches(const std::string& strMesh, const std::string& strPrefix) {
  return strMesh.compare(0, strPrefix.size(), strPrefix) == 0 && strMesh.size() >= 4 &&
         strMesh.compare(strMesh.size() - 4, 4, ".obj") == 0;
}

// Depth first, the first mesh whose model file starts with strPrefix.
bool findMesh(const MonitorScene::Node& node, const Matrix4& world, const std::string& strPrefix,
              Found& found) {
  found.path.push_back(world);
  if (meshMatches(node.strMesh, strPrefix)) {
    found.node = &node;
    return true;
  }
  for (const MonitorScene::Node& child : node.children)
    if (findMesh(child, child.bTransform ? world * child.local : world, strPrefix, found))
      return true;
  found.path.pop_back();
  return false;
}

// The world matrix of the transform `iLevels` above the found mesh.
bool above(const Found& found, std::size_t uiLevels, Matrix4& m) {
  if (found.node == nullptr || found.path.size() <= uiLevels)
    return false;
  m = found.path[found.path.size() - 1 - uiLevels];
  return true;
}

// The server's robots look along their body's +y; ours along +x with +y to the left.
Matrix3 ownAxes(const Matrix4& world) {
  const Matrix3 body(world);
  Matrix3 axes;
  axes.fromAxes(body.getColoumn(1), -body.getColoumn(0), body.getColoumn(2));
  return axes;
}

// The neck's two angles from the head's turn against the torso: yaw about the torso's up axis,
// then pitch about its sideways axis, positive up.
void neckAngles(const Matrix4& torso, const Matrix4& head, double& dYaw, double& dPitch) {
  const Matrix3 rel = Matrix3(torso).getTranspose() * Matrix3(head);
  dYaw = Vorn::Rad2Deg(std::atan2(rel[1][0], rel[0][0]));
  dPitch = Vorn::Rad2Deg(std::atan2(rel[2][1], rel[2][2]));
}

// Side and number from the materials "matLeft"/"matRight" and "matNumN"; the robot type from
// the body's model file "models/naobodyN.obj" (type 4 has no "matTypeN" material).
bool readShirt(const MonitorScene::Node& body, TruthPlayer& p) {
  const std::string& strMesh = body.strMesh;
  const std::size_t uiDigit = std::string("models/naobody").size();
  if (strMesh.size() > uiDigit && std::isdigit(static_cast<unsigned char>(strMesh[uiDigit])))
    p.type = std::atoi(strMesh.c_str() + uiDigit);
  const std::vector<std::string>& materials = body.materials;
  bool bSide = false;
  for (const std::string& strMat : materials) {
    if (strMat == "matLeft" || strMat == "matRight") {
      p.rightSide = strMat == "matRight";
      bSide = true;
    } else if (strMat.compare(0, 6, "matNum") == 0) {
      p.unum = std::atoi(strMat.c_str() + 6);
    }
  }
  return bSide && p.unum > 0;
}

} // namespace

TruthFrame MonitorScene::truth(double dTime) const {
  TruthFrame frame;
  frame.time = dTime;
  frame.gameTime = m_GameTime;
  frame.playMode = playMode();
  frame.hasScore = m_bScores;
  frame.scoreLeft = m_ScoreLeft;
  frame.scoreRight = m_ScoreRight;
  Found ball;
  Matrix4 m;
  if (findMesh(m_Root, Matrix4(), "models/soccerball", ball) && above(ball, 1, m))
    frame.ball = m.getTranslation();
  for (const Node& top : m_Root.children) {
    Found body, head;
    Matrix4 torso, camera;
    TruthPlayer p;
    const Matrix4 world = top.bTransform ? top.local : Matrix4();
    if (!findMesh(top, world, "models/naobody", body) || !above(body, 2, torso) ||
        !readShirt(*body.node, p))
      continue;
    p.team = p.rightSide ? m_TeamRight : m_TeamLeft;
    p.torso = torso.getTranslation();
    p.torsoQuat = Vorn::Quaternion(ownAxes(torso));
    const VecPosition forward = ownAxes(torso).getColoumn(0);
    const double dFacing = Vorn::Rad2Deg(std::atan2(forward.getY(), forward.getX()));
    p.own = p.rightSide ? VecPosition(-p.torso.getX(), -p.torso.getY(),
                                      VecPosition::normalizeAngle(dFacing + 180))
                        : VecPosition(p.torso.getX(), p.torso.getY(), dFacing);
    if (findMesh(top, world, "models/naohead", head) && above(head, 2, camera)) {
      p.camera = camera.getTranslation();
      p.cameraQuat = Vorn::Quaternion(ownAxes(camera));
      double dYaw = 0, dPitch = 0;
      neckAngles(torso, camera, dYaw, dPitch);
      p.joints = {{"hj1", {dYaw}}, {"hj2", {dPitch}}};
    }
    frame.players.push_back(std::move(p));
  }
  return frame;
}
