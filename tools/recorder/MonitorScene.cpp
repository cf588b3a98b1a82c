/*
 * Reads the monitor's nested text lists into the game state and a tree of nodes. apply() cuts a
 * message into its three parts and takes the game state first; an "RSG" header then builds a new
 * tree through buildNode(), and "RDS" changes the matrices of the present one through
 * updateNode(). Updates are matched to nodes by position alone, so they make sense only on top of
 * the whole scene they follow.
 */
#include "MonitorScene.h"

#include "parse/SLangParser.h"

#include <cstdlib>

using Vorn::SLangParser;
using Vorn::StringList;

namespace {

// The elements of one list, or nothing when it is no whole list.
bool split(const std::string& strList, StringList& tokens) {
  tokens.clear();
  return !strList.empty() && strList[0] == '(' &&
         SLangParser::parseSExpression(strList, tokens, nullptr);
}

bool isList(const std::string& strToken) { return !strToken.empty() && strToken[0] == '('; }

bool toNumber(const std::string& strText, double& d) {
  char* end = nullptr;
  d = std::strtod(strText.c_str(), &end);
  // The whole text must be used up: "12x" and an empty text both fail.
  return end != strText.c_str() && *end == '\0';
}

bool toInt(const std::string& strText, int& i) {
  double d = 0;
  if (!toNumber(strText, d) || d < -1e9 || d > 1e9)
    return false;
  // The fraction is cut off, so "2.7" gives 2.
  i = static_cast<int>(d);
  return true;
}

} // namespace

bool MonitorScene::apply(const std::string& strMessage) {
  // The body is three lists one after the other: game state, header, scene.
  StringList parts;
  // The added parentheses make the three lists the elements of one: "(a)(b)(c)" becomes
  // "((a)(b)(c))", which a single split can take apart.
  if (!split("(" + strMessage + ")", parts) || parts.size() != 3 || !readGameState(parts[0]))
    return false;
  StringList header;
  if (!split(parts[1], header) || header.empty())
    return false;
  StringList nodes;
  if (!split(parts[2], nodes))
    return false;
  ++m_iMessages;
  if (header[0] == "RSG") {
    // Built aside and moved in only when complete, so a scene that cannot be read leaves the old
    // tree as it was.
    Node root;
    root.children.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (!buildNode(nodes[i], root.children[i]))
        return false;
    m_Root = std::move(root);
    m_bScene = true;
    return true;
  }
  if (header[0] != "RDS" || !m_bScene || nodes.size() != m_Root.children.size())
    return false;
  // This works on the tree itself: when a node fails, those before it have already changed.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!updateNode(nodes[i], m_Root.children[i]))
      return false;
  return true;
}

bool MonitorScene::readGameState(const std::string& strList) {
  StringList entries;
  if (!split(strList, entries))
    return false;
  StringList values;
  for (const std::string& strEntry : entries) {
    if (!split(strEntry, values) || values.empty())
      return false;
    // Copied before the erase, which moves the first value into its place: (time 3.5) becomes the
    // key "time" and the values {"3.5"}.
    const std::string strKey = values[0];
    values.erase(values.begin());
    if (!applyValue(strKey, values))
      return false;
  }
  return true;
}

bool MonitorScene::applyValue(const std::string& strKey, const std::vector<std::string>& values) {
  // Must come before the test for a single value, which would pass over this longer list.
  if (strKey == "play_modes") {
    m_PlayModes = values;
    return true;
  }
  // Keys of no interest here (the rules' constants) are passed over.
  if (values.size() != 1)
    return true;
  if (strKey == "team_left" || strKey == "team_right") {
    (strKey == "team_left" ? m_TeamLeft : m_TeamRight) = values[0];
    return true;
  }
  if (strKey == "time")
    return toNumber(values[0], m_GameTime);
  if (strKey == "FieldLength")
    return toNumber(values[0], m_FieldLength);
  if (strKey == "FieldWidth")
    return toNumber(values[0], m_FieldWidth);
  if (strKey == "score_left" || strKey == "score_right") {
    // Records that a score was sent, which the starting values of 0 cannot show.
    m_bScores = true;
    return toInt(values[0], strKey == "score_left" ? m_ScoreLeft : m_ScoreRight);
  }
  if (strKey == "half")
    return toInt(values[0], m_Half);
  if (strKey == "play_mode")
    return toInt(values[0], m_PlayMode);
  return true;
}

std::string MonitorScene::playMode() const {
  // The play mode arrives as an index into m_PlayModes, and is -1 until one has come. The index
  // may also lie beyond the list, for instance while the list is still empty.
  if (m_PlayMode < 0 || static_cast<std::size_t>(m_PlayMode) >= m_PlayModes.size())
    return "unknown";
  return m_PlayModes[static_cast<std::size_t>(m_PlayMode)];
}

// SLT gives the 16 elements column by column, the translation last.
bool MonitorScene::readMatrix(const StringList& tokens, Vorn::Matrix4& m) {
  // The name SLT and its 16 numbers.
  if (tokens.size() != 17)
    return false;
  // i % 4 is the row and i / 4 the column: i = 13 goes to m[1][3], the y of the translation.
  for (int i = 0; i < 16; ++i)
    if (!toNumber(tokens[static_cast<std::size_t>(i) + 1], m[i % 4][i / 4]))
      return false;
  return true;
}

bool MonitorScene::buildNode(const std::string& strNode, Node& node) {
  StringList tokens;
  if (!split(strNode, tokens) || tokens.empty() || tokens[0] != "nd")
    return false;
  StringList inner;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& strToken = tokens[i];
    if (!isList(strToken)) {
      // A bare word TRF marks the node as a transform; other bare words are ignored.
      node.bTransform = node.bTransform || strToken == "TRF";
      continue;
    }
    if (strToken.compare(0, 3, "(nd") == 0) {
      // Added first and filled in place. The reference holds during the recursion, which adds only
      // to the child's own children.
      node.children.emplace_back();
      if (!buildNode(strToken, node.children.back()))
        return false;
      continue;
    }
    if (!split(strToken, inner) || inner.empty())
      return false;
    if (inner[0] == "SLT" && !readMatrix(inner, node.local))
      return false;
    if (inner[0] == "load" && inner.size() > 1)
      node.strMesh = inner[1];
    // Both forms fill the same field, and a later list replaces an earlier one.
    if (inner[0] == "resetMaterials" || inner[0] == "sMat")
      node.materials.assign(inner.begin() + 1, inner.end());
  }
  return true;
}

// An update holds every node again, in the same order, with only what changed.
bool MonitorScene::updateNode(const std::string& strNode, Node& node) {
  StringList tokens;
  if (!split(strNode, tokens) || tokens.empty() || tokens[0] != "nd")
    return false;
  // Counts nested nodes only, so that other lists between them do not shift the pairing with
  // node.children.
  std::size_t uiChild = 0;
  StringList inner;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& strToken = tokens[i];
    if (!isList(strToken))
      continue;
    if (strToken.compare(0, 3, "(nd") == 0) {
      if (uiChild >= node.children.size() || !updateNode(strToken, node.children[uiChild]))
        return false;
      ++uiChild;
      continue;
    }
    if (!split(strToken, inner) || inner.empty())
      return false;
    // Only matrices are taken from an update; mesh and materials stay as the whole scene gave
    // them.
    if (inner[0] == "SLT" && !readMatrix(inner, node.local))
      return false;
  }
  // Too few nodes are a misfit as well: two in the update against three in the tree give false.
  return uiChild == node.children.size();
}
