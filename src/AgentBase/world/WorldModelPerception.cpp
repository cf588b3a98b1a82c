// Reading the simulator's perception message: one parser per node kind, each returning the
// number of errors it met (0 = the node was read as it should be). Every message is logged at
// level 3; a node's own data is applied as far as it could be read.
#include "logger/Logger.h"
#include "parse/SLangParser.h"
#include "parse/TextChars.h"
#include "scene/SceneJoint.h"
#include "world/AgentObject.h"
#include "world/PlainForms.h"
#include "world/PlayerObject.h"
#include "world/WorldModel.h"

#include <cstring>
#include <string_view>

using Vorn::SLangParser;
using Vorn::StringList;
using Vorn::VecPosition;

namespace {

// The tests below run on every token of every node, many hundred times a cycle: inline, with
// the length of a literal known when compiling.
bool startsWith(std::string_view str, std::string_view prefix) {
  // The length is compared first, so memcmp reads no further than the end of a short token. This
  // tests a beginning, not a word: "(now" also begins with "(n", so where prefixes overlap the
  // order of the tests matters.
  return str.size() >= prefix.size() && std::memcmp(str.data(), prefix.data(), prefix.size()) == 0;
}

bool isWord(std::string_view str, std::string_view word) { return str == word; }

// The character at `i`, or 0 past the end.
char charAt(std::string_view str, std::size_t i) { return i < str.size() ? str[i] : '\0'; }

bool isSign(char c) { return c == '-' || c == '+'; }

// Gives back `i` itself when no digit stands there, so callers learn the number of digits from the
// difference. charAt yields 0 past the end, which is no digit and stops the loop.
std::size_t skipDigits(const std::string& str, std::size_t i) {
  while (Vorn::TextChars::isDigit(charAt(str, i)))
    ++i;
  return i;
}

// Whether the whole word is a number as the server writes one: an optional sign, digits with
// at most one point among them, and an optional exponent.
bool isNumberWord(const std::string& str) {
  // For "-12.5e3" begin is 1 and the first run of digits ends at 3, giving two digits. The point
  // adds one more and moves i to 5, the exponent's digits start at 6 and end at 7, and 7 is the
  // length: a number.
  const std::size_t begin = isSign(charAt(str, 0)) ? 1 : 0;
  std::size_t i = skipDigits(str, begin);
  std::size_t uiDigits = i - begin;
  if (charAt(str, i) == '.') {
    const std::size_t end = skipDigits(str, i + 1);
    uiDigits += end - i - 1;
    i = end;
  }
  // Digits on either side of the point are enough, so ".5" and "5." pass, while "-" or "." alone
  // does not.
  if (uiDigits == 0)
    return false;
  if (charAt(str, i) == 'e' || charAt(str, i) == 'E') {
    const std::size_t exponent = isSign(charAt(str, i + 1)) ? i + 2 : i + 1;
    i = skipDigits(str, exponent);
    // An exponent mark with no digits after it, as in "1e" or "1e+", makes the word no number.
    if (i == exponent)
      return false;
  }
  // Whatever is left over refuses the word: "1.2.3" stops at its second point and "12abc" at the
  // a.
  return i == str.size();
}

// A count of goals: digits only.
bool isCountWord(const std::string& str) {
  // The test for empty is needed because skipDigits would return 0 for an empty string, which
  // equals its size.
  return !str.empty() && skipDigits(str, 0) == str.size();
}

} // namespace

// The regular sensor nodes, "(HEAD (n NAME) (KEY X Y Z) ...)": what tells them apart.
struct WorldModel::SensorGrammar {
  // One vector of three numbers that a sensor node may carry.
  struct VectorCompound {
    std::string_view strPrefix; // how the compound's token begins, e.g. "(rt"
    const char* strLabel;       // its name in the error message, e.g. "rate"
  };
  // The word the node must begin with, compared whole.
  std::string_view strHead;
  // The parser's name for the log, so that messages from the shared reader still say which sensor
  // was being read.
  const char* strParser;
  const char* strNodeKind; // "a gyro node" in "This is not a gyro node"
  // Counts the head word as well: 3 stands for head, name and one vector, 4 for head, name and two
  // vectors.
  std::size_t uiMinTokens;
  // How many entries of `compounds` are filled in. The search for a prefix stops there, so an
  // unfilled entry is not compared with a token.
  std::size_t uiCompounds;
  VectorCompound compounds[2];
};

namespace {

const char* const GyroParser = "parseGyroInfo";
const char* const AccParser = "parseAccelerometerInfo";
const char* const FRPParser = "parseFRPInfo";

} // namespace

// All nodes are applied before updateAll runs, so the pose and the field positions are worked out
// from the joints, sensors and vision of the same message. A false result does not undo anything:
// what could be read stays applied.
bool WorldModel::updateFromServerMsg(const std::string& strMsg) {
  // The message's lists are found once; nodes and their parts are then views into it.
  m_Matches.build(strMsg);
  const bool bSplit = SLangParser::parseSExpression(std::string_view(strMsg), m_Nodes, &m_Matches);
  int iErrors = 0;
  // Nodes take effect in the order of the message. The readers of vision, hearing, gyroscope and
  // accelerometer stamp their data with getTime(), so the time node has to come before them;
  // otherwise the stamps would differ from the new time and localisation would treat the data as
  // old.
  for (std::size_t i = 0; bSplit && i < m_Nodes.size(); ++i)
    iErrors += dispatchNode(m_Nodes[i]);
  m_Matches.clear(); // the message is the caller's: no view outlives this call
  m_Nodes.clear();
  // The views are dropped above this test so that both outcomes leave none behind. A message that
  // cannot be split returns here, before localisation, and every position stays as it was.
  if (!bSplit) {
    Log->log(3, "(WorldModel::updateFromServerMsg) Could not split S-Expression: '%s'",
             strMsg.c_str());
    return false;
  }
  // Runs even when some nodes had errors, because the nodes that were read well still have to
  // reach the pose and the field positions.
  iErrors += updateAll();
  if (iErrors != 0) {
    Log->log(3, "(WorldModel::updateFromServerMsg) %d erros occured updating WorldModel", iErrors);
    return false;
  }
  logWorldModel();
  return true;
}

// The character after the opening parenthesis chooses the reader, and each reader then checks the
// full head word itself. Case matters: 'H' leads to a hinge joint, 'h' to a heard message. A node
// too short to have a second character gives 0 and ends in the default branch.
int WorldModel::dispatchNode(std::string_view node) {
  // Vision and the many joints are read as views into the message.
  if (charAt(node, 1) == 'S')
    return updateFromSeeMessage(node);
  if (charAt(node, 1) == 'H')
    return parseHingeJointInfo(node);
  // The remaining readers take a std::string, so the node is copied into a member whose buffer is
  // reused. The reference stays tied to that member: a reader must not assign to m_NodeText while
  // it works on its argument.
  const std::string& strNode = m_NodeText.assign(node);
  switch (charAt(strNode, 1)) {
  case 't':
    return parseTimeInfo(strNode);
  case 'G':
    // Two kinds of node begin with G, so the third character decides between the game state (GS)
    // and the gyroscope (GYR).
    if (charAt(strNode, 2) == 'S')
      return parseGameState(strNode);
    if (charAt(strNode, 2) == 'Y')
      return parseGyroInfo(strNode);
    Log->log(3, "(WorldModel::updateFromServerMsg) Unknown 'G' node: '%s'", strNode.c_str());
    return 1;
  case 'A':
    return parseAccelerometerInfo(strNode);
  case 'F':
    return parseFRPInfo(strNode);
  case 'U':
    return parseUniversalJointInfo(strNode);
  case 'h':
    return parseHearMessage(strNode);
  default:
    Log->log(3, "(WorldModel::updateFromServerMsg) Unknown message node: '%s'", strNode.c_str());
    return 1;
  }
}

// True only if the token splits into exactly uiCount parts, with the key counted: "(now 12.34)"
// has 2 and "(rt 1 2 3)" has 4. The list is refilled by the next call, so its values must be taken
// before that.
bool WorldModel::splitCompound(const std::string& strToken, std::size_t uiCount,
                               StringList& tokens) {
  return SLangParser::parseSExpression(strToken, tokens, nullptr) && tokens.size() == uiCount;
}

// The same test without copying: the parts are views into the text behind `token` and last only as
// long as that text does.
bool WorldModel::splitCompound(std::string_view token, std::size_t uiCount,
                               std::vector<std::string_view>& tokens) {
  return SLangParser::parseSExpression(token, tokens) && tokens.size() == uiCount;
}

// ---- time and game state

int WorldModel::parseTimeInfo(const std::string& strMsg) {
  // The readers of copied nodes share this list. That works because nodes are read one after
  // another, and because compounds are split into m_Compound, so the list being looped over is
  // left alone.
  StringList& tokens = m_NodeTokens;
  if (!SLangParser::parseSExpression(strMsg, tokens, nullptr)) {
    Log->log(3, "(WorldModel::parseTimeInfo) Could not split S-Expression: '%s'", strMsg.c_str());
    return 1;
  }
  if (tokens.size() < 2) {
    Log->log(3, "(WorldModel::parseTimeInfo) Token size mismatch: '%s'", strMsg.c_str());
    return 1;
  }
  if (!isWord(tokens[0], "time")) {
    Log->log(3, "(WorldModel::parseTimeInfo) This is not a time node: '%s'", strMsg.c_str());
    return 1;
  }
  int iErrors = 0;
  bool bTime = false, bStep = false;
  double dTime = 0, dStep = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& strToken = tokens[i];
    if (startsWith(strToken, "(now")) {
      // A broken time gives up the node before anything is stored, so the clock and the cycle
      // count stay. A broken step below costs only an error, since the last known step can go on
      // serving.
      if (!splitCompound(strToken, 2, m_Compound)) {
        Log->log(3, "(WorldModel::parseTimeInfo) Parse error on now compound: '%s'",
                 strToken.c_str());
        return iErrors + 1;
      }
      dTime = SLangParser::parseFirstDouble(m_Compound[1]);
      bTime = true;
    } else if (startsWith(strToken, "(step")) {
      if (splitCompound(strToken, 2, m_Compound)) {
        dStep = SLangParser::parseFirstDouble(m_Compound[1]);
        bStep = true;
      } else {
        Log->log(3, "(WorldModel::parseTimeInfo) Parse error on step compound: '%s'",
                 strToken.c_str());
        ++iErrors;
      }
    } else {
      Log->log(3, "(WorldModel::parseTimeInfo) Unknown token: '%s'", strToken.c_str());
      ++iErrors;
    }
  }
  if (!bTime) {
    Log->log(3, "(WorldModel::parseTimeInfo) No time was parsed from the message");
    return iErrors;
  }
  // Compared before the stored time is overwritten. Only a later time counts as a new cycle: 12.36
  // after 12.34 adds one, while the same time sent again adds none.
  if (dTime > m_GameInfo.m_SimulatorTime)
    ++m_GameInfo.m_CurrentCycle;
  // From here on getTime() returns the new time, which is what the nodes read later in this
  // message are stamped with.
  m_GameInfo.m_SimulatorTime = dTime;
  if (bStep)
    m_GameInfo.m_SimulatorStep = dStep;
  return iErrors;
}

int WorldModel::parseGameState(const std::string& strMsg) {
  StringList& tokens = m_NodeTokens;
  if (!SLangParser::parseSExpression(strMsg, tokens, nullptr)) {
    Log->log(3, "(WorldModel::parseGameState) Could not split S-Expression: '%s'", strMsg.c_str());
    return 1;
  }
  if (tokens.size() < 3) {
    Log->log(3, "(WorldModel::parseGameState) Insufficient data: '%s'", strMsg.c_str());
    return 1;
  }
  if (!isWord(tokens[0], "GS")) {
    Log->log(3, "(WorldModel::parseGameState) This is not a GameState node: '%s'", strMsg.c_str());
    return 1;
  }
  // The values are gathered in locals that start with marker values, and a marker still standing
  // after the loop means that the compound was absent or unusable. The scores are the exception
  // and go straight to m_GameInfo.
  int iErrors = 0, iNumber = UnknownIntValue;
  SideT side = SIDE_ILLEGAL;
  PlayModeT pm = PM_ILLEGAL;
  Time gameTime = UnknownTime;
  for (std::size_t i = 1; i < tokens.size(); ++i)
    iErrors += parseGameStateCompound(tokens[i], iNumber, side, gameTime, pm);
  // A node without a shirt number is no error, and the agent keeps the number it had.
  if (iNumber != UnknownIntValue)
    iErrors += applyShirtNumber(strMsg, iNumber);
  // The side is also optional and, once known, outlasts nodes that do not name it. Goals by ours
  // and theirs and the turned view of the right team depend on it.
  if (side != SIDE_ILLEGAL) {
    m_Side = side;
    m_GameInfo.m_InitOK = true;
  }
  // Unlike side and number, the play mode and the game time are expected in each node. When one is
  // missing the old value stays, but the error makes the whole update report false.
  if (pm != PM_ILLEGAL) {
    m_GameInfo.m_PlayMode = pm;
  } else {
    Log->log(3, "(WorldModel::parseGameState) *** No play mode was sent by simulator ***");
    ++iErrors;
  }
  if (gameTime != UnknownTime) {
    m_GameInfo.m_GameTime = gameTime;
  } else {
    Log->log(3, "(WorldModel::parseGameState) *** No game time was sent by simulator ***");
    ++iErrors;
  }
  return iErrors;
}

int WorldModel::parseGameStateCompound(const std::string& strToken, int& iNumber, SideT& side,
                                       Time& gameTime, PlayModeT& pm) {
  // The token lives in m_NodeTokens, so splitting it into m_Compound does not disturb the list the
  // caller is looping over.
  StringList& c = m_Compound;
  if (!SLangParser::parseSExpression(strToken, c, nullptr)) {
    Log->log(3, "(WorldModel::parseGameState) Could not parse compound '%s'", strToken.c_str());
    return 1;
  }
  // Each compound is a key and one value, such as "(unum 7)". One with another number of parts
  // counts as one error and leaves the remaining compounds to be read.
  if (c.size() != 2) {
    Log->log(3, "(WorldModel::parseGameState) unexpected token '%s'", strToken.c_str());
    return 1;
  }
  if (isWord(c[0], "unum")) {
    iNumber = SLangParser::parseFirstInt(c[1], 0);
  } else if (isWord(c[0], "team")) {
    side = SoccerTypes::getSideFromStr(c[1]);
  } else if (isWord(c[0], "t")) {
    gameTime = SLangParser::parseFirstDouble(c[1]);
  } else if (isWord(c[0], "pm")) {
    pm = SoccerTypes::getPlayModeFormStr(c[1]);
  } else if (isWord(c[0], "sl")) {
    // Written directly into the game state, unlike the values handed back by reference, which
    // parseGameState applies after its loop.
    return parseScore(strToken, c[1], m_GameInfo.m_GoalsLeft);
  } else if (isWord(c[0], "sr")) {
    return parseScore(strToken, c[1], m_GameInfo.m_GoalsRight);
  } else {
    Log->log(3, "(WorldModel::parseGameState) Unknown compound '%s'", strToken.c_str());
    return 1;
  }
  return 0;
}

// A number from the network indexes the formation tables and the object types later: only a
// shirt number is taken, anything else keeps the number the agent had.
int WorldModel::applyShirtNumber(const std::string& strMsg, int iNumber) {
  if (iNumber < 1 || iNumber > 11) {
    Log->log(3, "(WorldModel::parseGameState) Shirt number outside 1 ... 11 ignored: '%s'",
             strMsg.c_str());
    return 1;
  }
  setAgentNumber(iNumber);
  return 0;
}

// Taken at once: a score depends on nothing else in the node. A text that is no count of
// goals keeps the count we had.
int WorldModel::parseScore(const std::string& strToken, const std::string& strValue, int& iGoals) {
  // "3" is taken; "-1" and "2.0" are refused, because the sign and the point are not digits.
  if (!isCountWord(strValue)) {
    Log->log(3, "(WorldModel::parseGameState) Score is not a number of goals: '%s'",
             strToken.c_str());
    return 1;
  }
  iGoals = SLangParser::parseFirstInt(strValue, 0);
  return 0;
}

// ---- sensors

int WorldModel::parseSensorNode(const std::string& strMsg, const SensorGrammar& g,
                                std::string& name, VecPosition* values, bool& bComplete) {
  // Set to false first, so that every early return tells the caller to apply nothing. It becomes
  // true only at the end of the loop, and an unknown token does not prevent that: such a node has
  // errors and is still applied.
  bComplete = false;
  StringList& tokens = m_NodeTokens;
  if (!SLangParser::parseSExpression(strMsg, tokens, nullptr)) {
    Log->log(3, "(WorldModel::%s) Could not split S-Expression: '%s'", g.strParser, strMsg.c_str());
    return 1;
  }
  if (tokens.size() < g.uiMinTokens) {
    Log->log(3, "(WorldModel::%s) Insufficient data: '%s'", g.strParser, strMsg.c_str());
    return 1;
  }
  if (!isWord(tokens[0], g.strHead)) {
    Log->log(3, "(WorldModel::%s) This is not %s: '%s'", g.strParser, g.strNodeKind,
             strMsg.c_str());
    return 1;
  }
  int iErrors = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& strToken = tokens[i];
    // The name is tested before the vectors. The prefixes in use, "(rt", "(a", "(c" and "(f", do
    // not begin with "(n", so no vector is mistaken for a name.
    if (startsWith(strToken, "(n")) {
      if (!splitCompound(strToken, 2, m_Compound)) {
        Log->log(3, "(WorldModel::%s) Parse error on name compound: '%s'", g.strParser,
                 strToken.c_str());
        return iErrors + 1;
      }
      name = m_Compound[1];
      continue;
    }
    // The position of the matching prefix is also the slot in `values`, so the caller's array
    // needs at least uiCompounds elements, in the order of the grammar.
    std::size_t c = 0;
    while (c < g.uiCompounds && !startsWith(strToken, g.compounds[c].strPrefix))
      ++c;
    if (c == g.uiCompounds) {
      Log->log(3, "(WorldModel::%s) Unknown token: '%s'", g.strParser, strToken.c_str());
      // A token of an unknown kind is counted and passed over, whereas a known vector that cannot
      // be split ends the reading below.
      ++iErrors;
    } else if (splitCompound(strToken, 4, m_Compound)) {
      // Four parts were required: the key and the three components in the order x, y, z.
      values[c] = VecPosition(SLangParser::parseFirstDouble(m_Compound[1]),
                              SLangParser::parseFirstDouble(m_Compound[2]),
                              SLangParser::parseFirstDouble(m_Compound[3]));
    } else {
      Log->log(3, "(WorldModel::%s) Parse error on %s compound: '%s'", g.strParser,
               g.compounds[c].strLabel, strToken.c_str());
      return iErrors + 1;
    }
  }
  bComplete = true;
  return iErrors;
}

int WorldModel::parseGyroInfo(const std::string& strMsg) {
  // Built once and shared by all calls. With a single vector in the grammar, the address of one
  // VecPosition serves as the array that parseSensorNode fills.
  static const SensorGrammar grammar = {"GYR", GyroParser, "a gyro node", 3, 1, {{"(rt", "rate"}}};
  std::string name;
  VecPosition rate(0, 0, 0);
  bool bComplete;
  const int iErrors = parseSensorNode(strMsg, grammar, name, &rate, bComplete);
  // An incomplete node changes neither the agent's reading nor the stamp, so the torso is not
  // turned by half-read data.
  if (!bComplete)
    return iErrors;
  // If the agent does not accept the reading under this name, it is not kept for the carried torso
  // either.
  if (!m_Agent->setGyroRate(name, rate))
    return iErrors + 1;
  // Kept for turning the carried torso between fits: the reading and the cycle it came in.
  m_TurnRate = rate;
  // turnWithGyroscope uses the rate only when this stamp equals the current time, so a reading
  // turns the torso in its own cycle and is not applied again in a cycle that brings none.
  m_TimeTurnRate = getTime();
  return iErrors;
}

int WorldModel::parseAccelerometerInfo(const std::string& strMsg) {
  // Has the same shape as the gyroscope's grammar, with another head word and "(a" as the key of
  // its vector.
  static const SensorGrammar grammar = {"ACC", AccParser, "an accelerometer node",
                                        3,     1,         {{"(a", "rate"}}};
  std::string name;
  VecPosition rate(0, 0, 0);
  bool bComplete;
  const int iErrors = parseSensorNode(strMsg, grammar, name, &rate, bComplete);
  if (!bComplete)
    return iErrors;
  if (!m_Agent->setAccelerometerRate(name, rate))
    return iErrors + 1;
  // Kept for the fit's tilt: the reading and the cycle it came in.
  m_Acceleration = rate;
  // carriedTorso adds the reading to the gravity tracker only while this stamp is the current
  // time. Without the stamp an old reading would be added again in cycles without a new one, and
  // the torso could look still when nothing was measured.
  m_TimeAcceleration = getTime();
  return iErrors;
}

int WorldModel::parseFRPInfo(const std::string& strMsg) {
  // The order here fixes the slots: values[0] receives the centre and values[1] the force, and
  // they are passed on to setFRPValue in that order.
  static const SensorGrammar grammar = {"FRP", FRPParser, "a FRP node",
                                        4,     2,         {{"(c", "center"}, {"(f", "force"}}};
  std::string name;
  // Marker values, so a centre or force that the node did not name reaches the agent as unknown
  // and not as a point at the origin.
  VecPosition values[2] = {Vorn::UnknownPosition, Vorn::UnknownPosition};
  bool bComplete;
  const int iErrors = parseSensorNode(strMsg, grammar, name, values, bComplete);
  if (!bComplete)
    return iErrors;
  return iErrors + (m_Agent->setFRPValue(name, values[0], values[1]) ? 0 : 1);
}

// ---- joints

int WorldModel::parseHingeJointInfo(std::string_view msg) {
  // Twenty-two a cycle: the server's own form is read in place.
  PlainForms::HingeReading hinge;
  // The quick reader either takes the whole node or refuses it, and a refused node goes through
  // the general reader below. The name is copied into a reused string because the joint lookup
  // needs a std::string. The rate may be absent in this form too, hence the flag passed along.
  if (PlainForms::readPlainHinge(msg, hinge))
    return applyHingeJoint(m_JointName.assign(hinge.name), true, hinge.angle, hinge.bRate,
                           hinge.rate);
  std::vector<std::string_view>& tokens = m_JointTokens;
  // m_Matches was built for the whole message, so `msg` has to be a view into that same message.
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::parseHingeJointInfo) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (tokens.size() < 3) {
    Log->log(3, "(WorldModel::parseHingeJointInfo) Insufficient data: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (!isWord(tokens[0], "HJ")) {
    Log->log(3, "(WorldModel::parseHingeJointInfo) This is not a HingeJoint node: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  int iErrors = 0;
  std::string name;
  bool bAngle = false, bRate = false;
  double dAngle = 0, dRate = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (startsWith(token, "(n")) {
      // Without a readable name there is no joint to set, so the node is given up. A broken axis
      // value below does the same, and the joint keeps its last angle and rate.
      if (!splitCompound(token, 2, m_JointCompound)) {
        Log->log(3, "(WorldModel::parseHingeJointInfo) Could not parse joint name: '%s'",
                 std::string(token).c_str());
        return iErrors + 1;
      }
      name.assign(m_JointCompound[1]);
    } else if (startsWith(token, "(ax")) {
      if (!splitCompound(token, 2, m_JointCompound)) {
        Log->log(3, "(WorldModel::parseHingeJointInfo) Could not parse joint axis value: '%s'",
                 std::string(token).c_str());
        return iErrors + 1;
      }
      dAngle = SLangParser::parseFirstDouble(m_JointCompound[1]);
      bAngle = true;
    } else if (startsWith(token, "(rt")) {
      // A broken rate is only counted, because applyHingeJoint can work one out from the change of
      // the angle.
      if (splitCompound(token, 2, m_JointCompound)) {
        dRate = SLangParser::parseFirstDouble(m_JointCompound[1]);
        bRate = true;
      } else {
        Log->log(3, "(WorldModel::parseHingeJointInfo) Could not parse joint rate value: '%s'",
                 std::string(token).c_str());
        ++iErrors;
      }
    } else {
      Log->log(3, "(WorldModel::parseHingeJointInfo) Unknown token: '%s'",
               std::string(token).c_str());
      ++iErrors;
    }
  }
  return iErrors + applyHingeJoint(name, bAngle, dAngle, bRate, dRate);
}

// Shared by the quick and the general reader, so both set a joint by the same rules. A name that
// matches no joint changes nothing and counts as one error.
int WorldModel::applyHingeJoint(const std::string& name, bool bAngle, double dAngle, bool bRate,
                                double dRate) {
  Vorn::SceneJoint* joint = getJointInstance(name);
  if (joint == nullptr) {
    Log->log(3, "(WorldModel::parseHingeJointInfo) Could not acquire joint instance for '%s'",
             name.c_str());
    return 1;
  }
  int iErrors = 0;
  if (!bAngle) {
    Log->log(3,
             "(WorldModel::parseHingeJointInfo) *** FATAL Did not parse any axis value token for "
             "'%s' ***",
             name.c_str());
    ++iErrors;
  }
  // With no rate given, the change since the last reading takes its place: 12.5 after 10 gives
  // 2.5. This has to come before the new angle is stored, or the difference would be 0.
  if (!bRate)
    dRate = dAngle - joint->getCurrentAngle(0);
  joint->setCurrentAngle(dAngle, 0);
  joint->setCurrentRate(dRate, 0);
  return iErrors;
}

int WorldModel::parseUniversalJointInfo(const std::string& strMsg) {
  StringList& tokens = m_NodeTokens;
  if (!SLangParser::parseSExpression(strMsg, tokens, nullptr)) {
    Log->log(3, "(WorldModel::parseUniversalJointInfo) Could not split S-Expression: '%s'",
             strMsg.c_str());
    return 1;
  }
  // Head, name and the two axis values are the least a joint with two axes can carry.
  if (tokens.size() < 4) {
    Log->log(3, "(WorldModel::parseUniversalJointInfo) Inssufficient data: '%s'", strMsg.c_str());
    return 1;
  }
  if (!isWord(tokens[0], "UJ")) {
    Log->log(3, "(WorldModel::parseUniversalJointInfo) This is not a UniversalJoint node: '%s'",
             strMsg.c_str());
    return 1;
  }
  int iErrors = 0;
  std::string name;
  double values[4] = {0, 0, 0, 0}; // ax1, ax2, rt1, rt2
  bool bRead[4] = {false, false, false, false};
  // The order ties each rate to its axis: the angle of axis 0 or 1 is at that index and its rate
  // two places further on, which the loop over the axes below relies on.
  static constexpr std::string_view Keys[4] = {"ax1", "ax2", "rt1", "rt2"};
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& strToken = tokens[i];
    StringList& c = m_Compound;
    if (!SLangParser::parseSExpression(strToken, c, nullptr)) {
      Log->log(3, "(WorldModel::parseUniversalJointInfo) Could not parse token: '%s'",
               strToken.c_str());
      ++iErrors;
      // A broken compound is passed over and the rest of the node is still read, unlike in the
      // hinge reader, where a broken name or angle ends the reading.
      continue;
    }
    if (c.size() != 2) {
      Log->log(3, "(WorldModel::parseUniversalJointInfo) Unexpected number of parsed tokens: '%s'",
               strToken.c_str());
      ++iErrors;
      continue;
    }
    if (isWord(c[0], "n")) {
      name = c[1];
      continue;
    }
    // The index of the matching key is also the slot of its value; 4 means that no key matched.
    int k = 0;
    while (k < 4 && !isWord(c[0], Keys[k]))
      ++k;
    if (k == 4) {
      Log->log(3, "(WorldModel::parseUniversalJointInfo) Unknown predicate: ");
      ++iErrors;
      continue;
    }
    values[k] = SLangParser::parseFirstDouble(c[1]);
    bRead[k] = true;
  }
  Vorn::SceneJoint* joint = getJointInstance(name);
  if (joint == nullptr) {
    Log->log(3, "(WorldModel::parseUniversalJointInfo) Could not acquire joint instance for '%s'",
             name.c_str());
    return iErrors + 1;
  }
  static const char* const Missing[2] = {
      "(WorldModel::parseUniversalJointInfo) *** FATAL Did not parse first axis value for '%s' "
      "***",
      "(WorldModel::parseUniversalJointInfo) *** FATAL Did not parse second axis value for '%s' "
      "***"};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bRead[axis]) {
      Log->log(3, Missing[axis], name.c_str());
      ++iErrors;
    }
    // A missing rate becomes the change of its axis since the last reading: 30 after 28 gives 2.
    // Both axes are done before the new angles are stored, since the old ones are needed here.
    if (!bRead[axis + 2])
      values[axis + 2] = values[axis] - joint->getCurrentAngle(axis);
  }
  joint->setCurrentAngle(values[0], values[1]);
  joint->setCurrentRate(values[2], values[3]);
  return iErrors;
}

// ---- hearing

int WorldModel::parseHearMessage(const std::string& strMsg) {
  StringList& tokens = m_NodeTokens;
  if (!SLangParser::parseSExpression(strMsg, tokens, nullptr)) {
    Log->log(3, "(WorldModel::parseHearMessage) Could not split S-Expression: '%s'",
             strMsg.c_str());
    return 1;
  }
  // Four tokens fit the older form: head, time, direction and text. The labelled form needs one
  // more, which is tested once the form is known.
  if (tokens.size() < 4) {
    Log->log(3, "(WorldModel::parseHearMessage) Insufficient data: '%s'", strMsg.c_str());
    return 1;
  }
  if (!isWord(tokens[0], "hear")) {
    Log->log(3, "(WorldModel::parseHearMessage) This is not a hear message: '%s'", strMsg.c_str());
    return 1;
  }
  // Today's server names the speaker's team before the time; the older form starts with the
  // time, a number, which no team label is taken for.
  const bool bLabelled = !isNumberWord(tokens[1]);
  // The other places are counted from the time. With a label the time is token 2 and five tokens
  // are needed; without one it is token 1 and four are enough.
  const std::size_t uiTime = bLabelled ? 2 : 1;
  const std::size_t uiNeeded = uiTime + 3;
  if (tokens.size() < uiNeeded) {
    Log->log(3, "(WorldModel::parseHearMessage) Insufficient data: '%s'", strMsg.c_str());
    return 1;
  }
  // Stamped only after the node has proved long enough. findOutWhoHasTalked works only on a
  // message that carries the current time, so a broken node does not start a search for its
  // speaker.
  m_TimeLastHearMessage = getTime();
  m_HearData.strTeam = bLabelled ? tokens[1] : std::string();
  // An unlabelled message leaves this false as well. The empty team name tells the two cases
  // apart, and findOutWhoHasTalked still looks for a teammate when there is no label.
  m_HearData.bOurTeam = bLabelled && tokens[1] == m_TeamName;
  m_HearData.timeInMsg = SLangParser::parseFirstDouble(tokens[uiTime]);
  // Cleared first so that the speaker of the last message is not taken for this one's. For a
  // direction it stays illegal until findOutWhoHasTalked finds a teammate within 5 degrees of it.
  m_HearData.objPlayer = OBJECT_ILLEGAL;
  // The agent hears its own words with "self" in place of a direction. angSpeak then keeps its old
  // value, which findOutWhoHasTalked does not look at for a message of the agent's own.
  if (isWord(tokens[uiTime + 1], "self"))
    m_HearData.objPlayer = getAgentObjectType();
  else
    m_HearData.angSpeak = SLangParser::parseFirstDouble(tokens[uiTime + 1]);
  m_HearData.strMsg = tokens[uiTime + 2];
  if (tokens.size() == uiNeeded)
    return 0;
  Log->log(3, "(WorldModel::parseHearMessage) Tokens more than needed: '%s'", strMsg.c_str());
  // The message has been stored all the same; each surplus token counts as one error.
  return static_cast<int>(tokens.size() - uiNeeded);
}

// ---- vision

int WorldModel::updateFromSeeMessage(std::string_view msg) {
  std::vector<std::string_view>& tokens = m_SeeTokens;
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::updateFromSeeMessage) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  // The list is tested for being empty first, since its first element could not be read otherwise.
  if (tokens.empty() || !isWord(tokens[0], "See")) {
    Log->log(3, "(WorldModel::updateFromSeeMessage) this is not a See message: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  // This stamp is what makes localisation work from vision in this cycle, so it is set only once
  // the node is known to be a vision message. Errors in single objects afterwards do not take it
  // back.
  m_TimeLastSeeMessage = getTime();
  m_FieldLines.clear(); // the lines of one vision message only
  int iErrors = 0;
  // Only the objects named here are touched. One that is not seen keeps its last relative position
  // and its older sighting time, by which updateGlobalizedObjectPosition knows to extrapolate it
  // if it moves or to leave it in place.
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view node = tokens[i];
    switch (charAt(node, 1)) {
    case 'B':
      iErrors += parseBallInfo(node);
      break;
    // Both letters lead to the landmark reader, which looks up the full name and refuses whatever
    // is no landmark.
    case 'F':
    case 'G':
      iErrors += parseFlagInfo(node);
      break;
    case 'P':
      iErrors += parsePlayerInfo(node);
      break;
    case 'L':
      iErrors += parseLineInfo(node);
      break;
    default:
      Log->log(3, "(WorldModel::updateFromSeeMessage) Unknown visual node: '%s'",
               std::string(node).c_str());
      ++iErrors;
    }
  }
  return iErrors;
}

// Returns the three polar numbers as they stand in the message, packed into a VecPosition; they
// are not yet a place. UnknownPosition reports a failure, so callers must test for it before
// converting with fromPolar.
VecPosition WorldModel::parsePolarCoordinates(std::string_view msg) {
  // Some sixty a cycle: the server's own form is read in place.
  double values[3];
  if (PlainForms::readPlainPolar(msg, values))
    return VecPosition(values[0], values[1], values[2]);
  std::vector<std::string_view>& tokens = m_PolarTokens;
  // The checks run from left to right, so the first token is looked at only after the split has
  // succeeded and given at least four. Further tokens are ignored.
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches) || tokens.size() < 4 ||
      !isWord(tokens[0], "pol"))
    return Vorn::UnknownPosition;
  return VecPosition(SLangParser::parseFirstDouble(tokens[1]),
                     SLangParser::parseFirstDouble(tokens[2]),
                     SLangParser::parseFirstDouble(tokens[3]));
}

namespace {

// The components of `pol` are the polar numbers in message order, and the result is the same point
// in Cartesian coordinates as seen from the camera.
VecPosition fromPolar(const VecPosition& pol) {
  return VecPosition::getVecPositionFromPolar(pol.getX(), pol.getY(), pol.getZ());
}

} // namespace

int WorldModel::parseBallInfo(std::string_view msg) {
  // Ball, landmark and line readers share this list because they run one at a time.
  // parsePolarCoordinates splits into a list of its own, so calling it inside the loop leaves
  // these tokens intact.
  std::vector<std::string_view>& tokens = m_ObjectTokens;
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::parseBallInfo) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (tokens.size() < 2) {
    Log->log(3, "(WorldModel::parseBallInfo) insufficient data: '%s'", std::string(msg).c_str());
    return 1;
  }
  if (!isWord(tokens[0], "B")) {
    Log->log(3, "(WorldModel::parseBallInfo) This is not a ball node: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  int iErrors = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (!startsWith(token, "(pol")) {
      Log->log(3, "(WorldModel::parseBallinfo) Unknown token in parsing ball position: %s",
               std::string(token).c_str());
      ++iErrors;
      continue;
    }
    const VecPosition pol = parsePolarCoordinates(token);
    // Tested before the conversion, because the marker put through fromPolar would no longer
    // compare equal to UnknownPosition.
    if (pol == Vorn::UnknownPosition) {
      Log->log(3, "(WorldModel::parseBallInfo) Parse error on ball polar coordinates: %s",
               std::string(token).c_str());
      return iErrors + 1;
    }
    // Only the relative position is set here. The place on the field follows in
    // updateGlobalFromRelative, once this cycle's pose is known.
    m_Ball.setRelativePosition(fromPolar(pol), getTime());
  }
  return iErrors;
}

int WorldModel::parseFlagInfo(std::string_view msg) {
  std::vector<std::string_view>& tokens = m_ObjectTokens;
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::parseFlagInfo) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (tokens.size() < 2) {
    Log->log(3, "(WorldModel::parseFlagInfo) insufficient data: '%s'", std::string(msg).c_str());
    return 1;
  }
  const std::string strFlag(tokens[0]);
  const ObjectT flag = SoccerTypes::getObjectFromStr(strFlag);
  // This has to stand before the subtraction that indexes m_Flags below: an object that is no
  // landmark would give an index outside the array.
  if (!isLandmark(flag)) {
    Log->log(3, "(WorldModel::parseFlagInfo) Unknown flag: %s", strFlag.c_str());
    return 1;
  }
  int iErrors = 0;
  VecPosition pos(0, 0, 0);
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (!startsWith(token, "(pol")) {
      Log->log(3, "(WorldModel::parseFlagInfo) Unknown token: '%s'", std::string(token).c_str());
      ++iErrors;
      continue;
    }
    const VecPosition pol = parsePolarCoordinates(token);
    if (pol == Vorn::UnknownPosition) {
      Log->log(3, "(WorldModel::parseFlagInfo) Parse error on flag polar coordinates: %s",
               std::string(token).c_str());
      return iErrors + 1;
    }
    pos = fromPolar(pol);
  }
  // The landmarks' enum values start at OBJECT_FLAG_GLT, so subtracting it gives the array index:
  // 0 for that landmark itself, 1 for the next value.
  m_Flags[flag - OBJECT_FLAG_GLT].setRelativePosition(pos, getTime());
  return iErrors;
}

// A field line, "(L (pol D H V) (pol D H V))": read like a landmark, with two ends.
int WorldModel::parseLineInfo(std::string_view msg) {
  std::vector<std::string_view>& tokens = m_ObjectTokens;
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::parseLineInfo) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (tokens.size() < 3) {
    Log->log(3, "(WorldModel::parseLineInfo) insufficient data: '%s'", std::string(msg).c_str());
    return 1;
  }
  if (!isWord(tokens[0], "L")) {
    Log->log(3, "(WorldModel::parseLineInfo) This is not a line node: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  int iErrors = 0;
  VecPosition ends[2];
  std::size_t uiEnds = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (!startsWith(token, "(pol")) {
      Log->log(3, "(WorldModel::parseLineInfo) Unknown token: '%s'", std::string(token).c_str());
      ++iErrors;
      continue;
    }
    const VecPosition pol = parsePolarCoordinates(token);
    if (pol == Vorn::UnknownPosition) {
      Log->log(3, "(WorldModel::parseLineInfo) Parse error on line polar coordinates: %s",
               std::string(token).c_str());
      return iErrors + 1;
    }
    // Stops a third point from being written past the two elements of `ends`. The first two remain
    // valid and the line is still stored, with one error counted.
    if (uiEnds == 2) {
      Log->log(3, "(WorldModel::parseLineInfo) More than two end points: '%s'",
               std::string(token).c_str());
      ++iErrors;
      continue;
    }
    ends[uiEnds++] = fromPolar(pol);
  }
  return iErrors + storeFieldLine(msg, ends, uiEnds);
}

int WorldModel::storeFieldLine(std::string_view msg, const VecPosition ends[2],
                               std::size_t uiEnds) {
  // Unknown tokens count towards the three that parseLineInfo asks for, so the number of ends
  // actually read is tested here. A line with fewer than two is dropped.
  if (uiEnds < 2) {
    Log->log(3, "(WorldModel::parseLineInfo) A line needs two end points: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  // Only the ends relative to the camera are filled in. globalizeFieldLines adds the field
  // positions later, while the least-squares fit works with the relative ends directly.
  FieldLineT line;
  line.relStart = ends[0];
  line.relEnd = ends[1];
  m_FieldLines.push_back(line);
  return 0;
}

// A player is read from views into the message: its many body parts need no copies.
int WorldModel::parsePlayerInfo(std::string_view msg) {
  // The tokens need a list apart from m_PartTokens and m_PolarTokens, which are refilled inside
  // the loop below.
  std::vector<std::string_view>& tokens = m_PlayerTokens;
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::parsePlayerInfo) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (tokens.size() < 4) {
    Log->log(3, "(WorldModel::parsePlayerInfo) insufficient data: '%s'", std::string(msg).c_str());
    return 1;
  }
  if (!isWord(tokens[0], "P")) {
    Log->log(3, "(WorldModel::parsePlayerInfo) This is not a player visual node: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  int iErrors = 0, iNumber = 0;
  bool bNumber = false;
  std::string strTeam;
  // Stays unknown if only body parts are named. The player then counts as seen in this cycle but
  // keeps the field position it had.
  VecPosition pos = Vorn::UnknownPosition;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    std::string_view word;
    // The plain form is tried first. When readPlainWord refuses the token, the chain goes on and
    // the same prefix is met again further down, where the general splitter takes over.
    if (startsWith(token, "(team") && PlainForms::readPlainWord(token, "(team ", word)) {
      strTeam.assign(word);
    } else if (startsWith(token, "(id") && PlainForms::readPlainWord(token, "(id ", word)) {
      iNumber = SLangParser::parseFirstInt(word, 0);
      bNumber = true;
    } else if (startsWith(token, "(team")) {
      if (!splitCompound(token, 2, m_PartTokens)) {
        Log->log(3, "(WorldModel::parsePlayerInfo) Parse error on team compound: %s",
                 std::string(token).c_str());
        return iErrors + 1;
      }
      strTeam.assign(m_PartTokens[1]);
    } else if (startsWith(token, "(id")) {
      if (!splitCompound(token, 2, m_PartTokens)) {
        Log->log(3, "(WorldModel::parsePlayerInfo) Parse error on id compound: %s",
                 std::string(token).c_str());
        return iErrors + 1;
      }
      iNumber = SLangParser::parseFirstInt(m_PartTokens[1], 0);
      bNumber = true;
    } else if (startsWith(token, "(pol")) {
      const VecPosition pol = parsePolarCoordinates(token);
      if (pol == Vorn::UnknownPosition) {
        Log->log(3, "(WorldModel::parsePlayerInfo) Parse error on pol compound: %s",
                 std::string(token).c_str());
        return iErrors + 1;
      }
      pos = fromPolar(pol);
    } else {
      // Every other token is taken for a body part. An unknown one costs an error, but the player
      // is still stored.
      iErrors += parseAgentStructureVision(token);
    }
  }
  if (!bNumber) {
    Log->log(3, "(WorldModel::parsePlayerInfo) No player number was given");
    return iErrors + 1;
  }
  // The number less one becomes an index into a team's objects, 0 to 10 for shirts 1 to 11, so
  // anything else has to be turned away before storePlayer.
  if (iNumber < 1 || iNumber > 11) {
    Log->log(3, "(WorldModel::parsePlayerInfo) Player number out of range! : %d", iNumber);
    return iErrors + 1;
  }
  return iErrors + storePlayer(strTeam, iNumber, pos);
}

int WorldModel::storePlayer(const std::string& strTeam, int iNumber, const VecPosition& relPos) {
  // Whoever does not carry our own team's name is stored as an opponent, so the team name must be
  // set before players are read for teammates to be recognised.
  const bool bTeammate = strTeam == m_TeamName;
  const ObjectT obj = bTeammate ? SoccerTypes::getTeammateObjectFromIndex(iNumber - 1)
                                : SoccerTypes::getOpponentObjectFromIndex(iNumber - 1);
  // The flag asks for the player to be added if it has no object yet; a null result is counted as
  // an error and stores nothing.
  Object* o = getObjectPtrFromType(obj, true);
  if (o == nullptr)
    return 1;
  o->setRelativePosition(relPos, getTime());
  // The first opponent seen names the other team, and that name is kept from then on.
  if (!bTeammate && m_OpponentTeamName.empty())
    m_OpponentTeamName = strTeam;
  return 0;
}

int WorldModel::parseAgentStructureVision(std::string_view msg) {
  // A body part comes as "(head (pol D H V))": its name is all there is to check.
  std::string_view name;
  // The name can be checked without splitting the list, since the part's own position is not used.
  // A token that is not such a list goes to the general splitter below, which ends in the same
  // check of the name.
  if (SLangParser::isNamedList(msg, m_Matches, name)) {
    if (isBodyPart(name))
      return 0;
    Log->log(3, "(WorldModel::parsePlayerInfo) Unknown token: %s", std::string(msg).c_str());
    return 1;
  }
  std::vector<std::string_view>& tokens = m_PartTokens;
  if (!SLangParser::parseSExpression(msg, tokens, &m_Matches)) {
    Log->log(3, "(WorldModel::parseAgentStructureVision) Could not split S-Expression: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (tokens.size() < 2) {
    Log->log(3, "(WorldModel::parseAgentStructureVision) Insufficient data: '%s'",
             std::string(msg).c_str());
    return 1;
  }
  if (isBodyPart(tokens[0]))
    return 0;
  Log->log(3, "(WorldModel::parsePlayerInfo) Unknown token: %s", std::string(msg).c_str());
  return 1;
}

// The names already found are compared first, without making a string. Only a name missing there
// is looked up among the nodes of the agent's own robot model, so a part counts as known when that
// model has a node of the same name.
bool WorldModel::isBodyPart(std::string_view name) {
  for (const std::string& strPart : m_KnownParts)
    if (name == strPart)
      return true;
  const std::string strName(name);
  if (m_Agent->getNodeConstInstance(strName) == nullptr)
    return false;
  // Only names that were found are remembered, so the list cannot grow beyond the model's own
  // parts. An unknown name is looked up anew each time it comes.
  m_KnownParts.push_back(strName);
  return true;
}
