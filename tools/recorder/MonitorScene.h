#ifndef TARNVIK_RECORDER_MONITORSCENE_H
#define TARNVIK_RECORDER_MONITORSCENE_H

#include "TruthFrame.h"
#include "math/Matrix4.h"

#include <string>
#include <vector>

// What the simulation server's monitor stream says of the match: its scene tree, kept up to
// date from the whole scene and the updates that follow it, and the game state (game time,
// play mode, half, scores, team names), each sent only when it changes.
class MonitorScene {
public:
  // One node of the scene: a transform with its local matrix, or a mesh with its model file
  // and materials; the stream gives no names, so nodes are known by their place in the tree.
  struct Node {
    bool bTransform = false;
    Vorn::Matrix4 local;
    std::string strMesh;
    std::vector<std::string> materials;
    std::vector<Node> children;
  };

  // Applies one message: a whole scene replaces the tree, an update changes it in place.
  // False when the message cannot be read, or an update does not fit the tree (the whole
  // scene should then be asked for); the game state read before the failure stays.
  bool apply(const std::string& strMessage);
  bool hasScene() const { return m_bScene; }
  int messages() const { return m_iMessages; }

  double gameTime() const { return m_GameTime; }
  std::string playMode() const;
  int half() const { return m_Half; }
  int scoreLeft() const { return m_ScoreLeft; }
  int scoreRight() const { return m_ScoreRight; }
  const std::string& teamLeft() const { return m_TeamLeft; }
  const std::string& teamRight() const { return m_TeamRight; }
  double fieldLength() const { return m_FieldLength; }
  double fieldWidth() const { return m_FieldWidth; }

  // The ground truth the scene shows now: the ball and every robot that has a number.
  TruthFrame truth(double dTime) const;

private:
  bool readGameState(const std::string& strList);
  bool applyValue(const std::string& strKey, const std::vector<std::string>& values);
  static bool buildNode(const std::string& strNode, Node& node);
  static bool updateNode(const std::string& strNode, Node& node);
  static bool readMatrix(const std::vector<std::string>& tokens, Vorn::Matrix4& m);

  Node m_Root;
  bool m_bScene = false;
  int m_iMessages = 0;
  double m_GameTime = 0;
  int m_Half = 1;
  int m_PlayMode = -1;
  std::vector<std::string> m_PlayModes;
  int m_ScoreLeft = 0;
  int m_ScoreRight = 0;
  bool m_bScores = false;
  std::string m_TeamLeft;
  std::string m_TeamRight;
  double m_FieldLength = 0;
  double m_FieldWidth = 0;
};

#endif
