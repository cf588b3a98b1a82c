/*
 * Reads a scene expression into a tree of nodes and writes that tree back as text. Loading splits
 * an expression into elements and dispatches them one by one: declarations create a child that
 * loads itself the same way, switches splice elements into the list being walked, and other words
 * end in a virtual call to the node type. Values are resolved during loading against variables
 * found along the Parent chain, so a child must be linked to its parent before it loads. A false
 * result travels up and stops the whole load. Parents own their children, and Parent is a plain
 * back pointer.
 */
#include "SceneNode.h"

#include "SceneNodeFactoryManager.h"
#include "SceneNode_Transform.h"
#include "SceneTemplateRegistry.h"
#include "math/Quaternion.h"
#include "parse/SLangParser.h"

#include <algorithm>
#include <cctype>
#include <iostream>

// The comparison is exact, so "True" or " 1" counts as false.
bool str2bool(const std::string& str) { return str == "1" || str == "true" || str == "TRUE"; }

namespace Vorn {

namespace {

// Compared with Type to recognise the root, whose expression carries no type word and whose output
// opens with a bare parenthesis.
const char* const RootType = "SceneNode_Root";

bool startsWith(const std::string& str, const std::string& prefix) {
  return str.compare(0, prefix.size(), prefix) == 0;
}

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The deepest parenthesis level in the text, counted blindly like the reader does.
int parenthesisDepth(const std::string& str) {
  // For "(a (b) (c (d)))" the level runs 1, 2, 1, 2, 3 and back to 0, so the result is 3.
  int iDepth = 0;
  int iMax = 0;
  for (char c : str) {
    if (c == '(')
      iMax = std::max(iMax, ++iDepth);
    else if (c == ')')
      --iDepth;
  }
  return iMax;
}

// A digit first, or "-" or "." followed by a digit.
bool looksNumeric(const std::string& str) {
  // Only the first two characters decide: "-5", ".5" and "3abc" pass, while "-.5" and "+5" stay
  // text.
  if (str.empty())
    return false;
  if (isDigit(str[0]))
    return true;
  return (str[0] == '-' || str[0] == '.') && str.size() > 1 && isDigit(str[1]);
}

// The gate in front of combine(), which silently ignores a word it does not know. An operator
// added there must be added here too, or parseEvaluation refuses it.
bool isOperator(const std::string& str) {
  return str == "+" || str == "-" || str == "*" || str == "/" || str == "++" || str == "--";
}

void combine(TGenericData& acc, const std::string& strOperator, const TGenericData& value) {
  if (strOperator == "+")
    acc += value;
  else if (strOperator == "-")
    acc -= value;
  else if (strOperator == "*")
    acc *= value;
  else if (strOperator == "/")
    acc /= value;
  // "++" and "--" read their operand and drop it.
}

void reportNesting(const char* strOperation) {
  std::cerr << "(SceneNode::" << strOperation << ") Nesting deeper than " << SceneNode::MaxNesting
            << " levels\n";
}

} // namespace

SceneNode::SceneNode() : Parent(nullptr) {}

// The node does not take itself out of its parent's Children. Whoever deletes a single child must
// remove it from that list first, or the parent deletes it again.
SceneNode::~SceneNode() { clear(); }

bool SceneNode::loadFromSceneGraph(const std::string& strExpression) {
  StringList tokens;
  // Only this split hands over Comments; the other ones in this class pass null.
  if (!SLangParser::parseSExpression(strExpression, tokens, &Comments)) {
    std::cerr << "(SceneNode::loadFromSceneGraph) Could not split S-Expression: '" << strExpression
              << "'\n";
    return false;
  }
  // An expression without elements counts as loaded and leaves Type as it was.
  if (tokens.empty())
    return true;
  std::size_t start = 0;
  // Tokens 0 and 1 are the "nd" word and the type word, so the items start at 2. The root has
  // neither and starts at 0.
  if (Type != RootType) {
    if (tokens.size() < 2) {
      std::cerr << "(SceneNode::loadFromSceneGraph) No node type specified\n";
      return false;
    }
    Type = tokens[1];
    start = 2;
  }
  // One node class serves all three type words, so the word itself has to tell the node which
  // joint it is. This must come before the items are loaded; a refusal is only reported and
  // loading goes on.
  if ((Type == "UniversalJoint" || Type == "HingeJoint" || Type == "FixedJoint") &&
      !setJointKind(Type))
    std::cerr << "(SceneNode::loadFromSceneGraph) Could not cast joint instance\n";
  return loadFromParsedTokens(tokens, start);
}

bool SceneNode::loadFromParsedTokens(StringList& tokens, std::size_t start) {
  // By index: a switch inserts into `tokens` while it is walked.
  for (std::size_t i = start; i < tokens.size(); ++i) {
    // Checked for each element before it is dispatched, spliced ones included, because every
    // handler recurses by parenthesis level. On a failure, children added earlier stay in Children
    // until clear() or the destructor.
    if (parenthesisDepth(tokens[i]) > MaxNesting) {
      reportNesting("loadFromParsedTokens");
      return false;
    }
    if (!dispatchElement(tokens, i))
      return false;
  }
  return true;
}

bool SceneNode::dispatchElement(StringList& tokens, std::size_t index) {
  // A copy: the handlers may insert into `tokens`.
  const std::string strElement = tokens[index];
  // These are prefix tests on the unsplit text, since addNode, parseImportScene and parseSwitch
  // each split the element in their own way. Whatever matches none of them is treated as a
  // command.
  if (startsWith(strElement, "(nd"))
    return addNode(strElement);
  if (startsWith(strElement, "(importScene"))
    return parseImportScene(strElement);
  if (startsWith(strElement, "(switch"))
    return parseSwitch(tokens, index);
  return parseCommand(strElement);
}

// Counts the ancestors, 0 for a node without a parent. The walk gives up at MaxNesting + 1, which
// is enough for the comparison in addNode.
int SceneNode::depth() const {
  int iDepth = 0;
  for (const SceneNode* node = Parent; node != nullptr && iDepth <= MaxNesting; node = node->Parent)
    ++iDepth;
  return iDepth;
}

bool SceneNode::addNode(const std::string& strElement) {
  // Skips "(nd" and one separator, clamped for an element that is shorter. In "(nd Box (x))" the
  // word starts at 4 and ends before 7, giving "Box".
  std::size_t pos = std::min<std::size_t>(4, strElement.size());
  while (pos < strElement.size() && isSpace(strElement[pos]))
    ++pos;
  std::size_t end = pos;
  while (end < strElement.size() && !isSpace(strElement[end]) && strElement[end] != '(' &&
         strElement[end] != ')')
    ++end;
  const std::string strType = strElement.substr(pos, end - pos);

  SceneNode* node = SceneNodeFactoryManager::getSingleton()->getMatchingSceneNode(strType);
  // An unknown type drops the element with everything nested in it, yet returns true so that the
  // siblings still load.
  if (node == nullptr) {
    std::cerr << strElement << "\n"
              << "(SceneNode::addNode) Could not find scene node factory for '" << strType << "'\n";
    return true;
  }
  // The parenthesis check sees the text of one element only, while this one counts the real parent
  // chain. A node with 255 ancestors may still take a child, one with 256 may not.
  if (depth() >= MaxNesting) {
    reportNesting("addNode");
    delete node;
    return false;
  }
  // Set before loading, because variable lookup, the depth count and the import check inside the
  // child all climb through Parent.
  node->Parent = this;
  // The child joins Children only after it has loaded completely. Until then this method owns it,
  // and deleting it also frees the grandchildren it has collected.
  if (!node->loadFromSceneGraph(strElement)) {
    delete node;
    return false;
  }
  Children.push_back(node);
  return true;
}

bool SceneNode::parseCommand(const std::string& strElement) {
  StringList tokens;
  if (!SLangParser::parseSExpression(strElement, tokens, nullptr) || tokens.empty()) {
    std::cerr << "(SceneNode::parseCommand) Could not split sub S-Expression: '" << strElement
              << "'\n";
    return false;
  }
  // These two words are handled here for every node type, so a node type never sees them in
  // parseNodeSpecificCommand.
  if (tokens[0] == "def")
    return parseDefine(tokens);
  if (tokens[0] == "setName")
    return parseName(tokens);
  return parseNodeSpecificCommand(tokens);
}

bool SceneNode::parseDefine(const StringList& tokens) {
  if (tokens.size() < 3) {
    std::cerr << "(SceneNode::parseDefine) Insufficient tokens\n";
    return false;
  }
  // Resolved before the variable exists here, so (def $x (eval $x + 1)) reads an ancestor's $x.
  const TGenericData value = parseValue(tokens[2]);
  TGenericData* variable = Variables.getData(tokens[1]);
  variable->setValue(value);
  variable->setName(tokens[1]);
  return true;
}

bool SceneNode::parseName(const StringList& tokens) {
  if (tokens.size() < 2) {
    std::cerr << "(SceneNode::parseName) Insufficient tokens\n";
    return false;
  }
  // Goes through value resolution, so (setName (join l arm)) names the node "larm" and a variable
  // works as well.
  Name = readString(tokens[1]);
  if (tokens.size() > 2)
    std::cerr << "(SceneNode::parseName) More tokens than expected\n";
  return true;
}

// Searches this node and its ancestors for a running import of the path. The count is complete
// only when the answer is false, since a match ends the walk early. With one import running here
// and two at the parent it is 3.
bool SceneNode::isImporting(const std::string& strPath, std::size_t& activeImports) const {
  activeImports = 0;
  for (const SceneNode* node = this; node != nullptr; node = node->Parent) {
    const StringList& paths = node->ImportingTemplates;
    if (std::find(paths.begin(), paths.end(), strPath) != paths.end())
      return true;
    activeImports += paths.size();
  }
  return false;
}

bool SceneNode::parseImportScene(const std::string& strElement) {
  StringList tokens;
  if (!SLangParser::parseSExpression(strElement, tokens, nullptr)) {
    std::cerr << "(SceneNode::parseImportScene) Could not split S-Expression\n";
    return false;
  }
  if (tokens.size() < 2) {
    std::cerr << "(SceneNode::parseImportScene) Insufficient tokens\n";
    return false;
  }
  TemplateValueList values;
  // Arguments are resolved in the scope of the importing node, before the template is looked up.
  for (std::size_t i = 2; i < tokens.size(); ++i)
    values.push_back(parseValue(tokens[i]));

  const std::string& strPath = tokens[1];
  std::size_t activeImports = 0;
  // A template that imports itself, directly or through another one, would otherwise recurse
  // without end. The count also bounds long chains of different templates.
  if (isImporting(strPath, activeImports)) {
    std::cerr << "(SceneNode::parseImportScene) Recursive import of template: '" << strPath
              << "'\n";
    return false;
  }
  if (activeImports >= static_cast<std::size_t>(MaxNesting)) {
    reportNesting("parseImportScene");
    return false;
  }
  SceneTemplateRegistry* registry = SceneTemplateRegistry::getInstalled();
  TemplateImportT result = IMPORT_NO_TEMPLATE;
  if (registry != nullptr) {
    // The path must be on the list while the template loads, because nested imports at this node
    // or below find it there. Taking it off afterwards lets the same template be imported again as
    // a sibling.
    ImportingTemplates.push_back(strPath);
    result = registry->importTemplate(strPath, *this, values);
    ImportingTemplates.pop_back();
  }
  // Without a registry the result keeps its initial value, so that case is reported like an
  // unknown template. Any other failure returns false without a message from here.
  if (result == IMPORT_NO_TEMPLATE)
    std::cerr << "(SceneNode::parseImportScene) Could not acquire template instance: '" << strPath
              << "'\n";
  return result == IMPORT_DONE;
}

bool SceneNode::parseSwitch(StringList& tokens, std::size_t index) const {
  StringList parts;
  if (!SLangParser::parseSExpression(tokens[index], parts, nullptr)) {
    std::cerr << "(SceneNode::parseSwitch) Could not split S-Expression\n";
    return false;
  }
  // Four parts are the switch word, the value and at least two cases.
  if (parts.size() < 4) {
    std::cerr << "(SceneNode::parseSwitch) Token size less than needed: " << parts.size() << "\n";
    return false;
  }
  const TGenericData value = parseValue(parts[1]);
  for (std::size_t c = 2; c < parts.size(); ++c) {
    StringList items;
    if (!SLangParser::parseSExpression(parts[c], items, nullptr)) {
      std::cerr << "(SceneNode::parseSwitch) Could not split case S-Expression: " << parts[c]
                << "\n";
      return false;
    }
    if (items.size() < 2) {
      std::cerr << "(SceneNode::parseSwitch) Insufficient tokens for case statement: " << parts[c]
                << "\n";
      return false;
    }
    // Labels are resolved like values and compared as text; the first match wins. With tokens A,
    // (switch 2 (1 (x)) (2 (y) (z))), B the second case matches and the list becomes A, the
    // switch, (y), (z), B. The walk in loadFromParsedTokens then reaches (y) next, so a case may
    // itself hold nodes, imports or further switches.
    if (readString(items[0]) == value.getAsString()) {
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(index) + 1, items.begin() + 1,
                    items.end());
      return true;
    }
  }
  // A switch without a matching case fails the load; there is no default branch.
  std::cerr << "(SceneNode::parseSwitch) No case was true for switch: " << value << "\n";
  return false;
}

// Resolves one token: a variable, an evaluation, a join or a literal. An unknown variable is
// reported and gives an empty value, so the caller cannot tell it from a real one and loading
// continues.
TGenericData SceneNode::parseValue(const std::string& strToken) const {
  if (!strToken.empty() && strToken[0] == '$') {
    const TGenericData* variable = getDataByName(strToken);
    if (variable != nullptr)
      return *variable;
    std::cerr << "(SceneNode::parseValue) Could not find variable " << strToken << "\n";
    return TGenericData();
  }
  // Has to stand before the general evaluation test, which would turn this element into a number
  // instead of the text "false".
  if (strToken == "(eval Nao.UseTexture)")
    return TGenericData(std::string("false"));
  if (startsWith(strToken, "(eval"))
    return TGenericData(parseEvaluation(strToken).getAsDouble());
  if (startsWith(strToken, "(join"))
    return TGenericData(joinStrings(strToken));
  // The literal keeps its text; a numeric look only changes the data type.
  TGenericData value(strToken);
  if (looksNumeric(strToken))
    value.setDataType(DT_NUMBER);
  return value;
}

double SceneNode::readNumber(const std::string& strToken) const {
  return parseValue(strToken).getAsDouble();
}

std::string SceneNode::readString(const std::string& strToken) const {
  return parseValue(strToken).getAsString();
}

std::string SceneNode::joinStrings(const std::string& strElement) const {
  // Checked before any recursion: parts may be joins and evaluations themselves.
  if (parenthesisDepth(strElement) > MaxNesting) {
    reportNesting("joinStrings");
    return std::string();
  }
  StringList tokens;
  if (!SLangParser::parseSExpression(strElement, tokens, nullptr)) {
    std::cerr << "(SceneNode::joinStrings) Could not split S-Expression\n";
    return std::string();
  }
  // At least two parts are required after the word. (join l leg) gives "lleg", with nothing put
  // between the parts.
  if (tokens.size() < 3 || tokens[0] != "join") {
    std::cerr << "(SceneNode::joinStrings) This is not a join command \n";
    return std::string();
  }
  std::string strJoined;
  for (std::size_t i = 1; i < tokens.size(); ++i)
    strJoined += parseValue(tokens[i]).getAsString();
  return strJoined;
}

TGenericData SceneNode::parseEvaluation(const std::string& strElement) const {
  // Checked before any recursion: operands may be evaluations and joins themselves.
  if (parenthesisDepth(strElement) > MaxNesting) {
    reportNesting("parseEvaluation");
    return TGenericData();
  }
  StringList tokens;
  if (!SLangParser::parseSExpression(strElement, tokens, nullptr)) {
    std::cerr << "(SceneNode::parseEvaluation) Could not parse S-Expression\n";
    return TGenericData();
  }
  if (tokens.size() < 2) {
    std::cerr << "(SceneNode::parseEvaluation) Insufficient tokens\n";
    return TGenericData();
  }
  // Starting from 0 with "+" lets the first operand take the same path as the others. (eval 10 - 4
  // / 2) runs 0 + 10 = 10, 10 - 4 = 6, 6 / 2 = 3.
  TGenericData acc(0.0);
  std::string strOperator = "+";
  // Operands sit at odd indexes and operators at even ones. The size check at the start covers the
  // first operand, and the one at the end of each round covers the next.
  for (std::size_t i = 1;; i += 2) {
    combine(acc, strOperator, parseValue(tokens[i]));
    if (i + 1 >= tokens.size())
      return acc;
    strOperator = tokens[i + 1];
    if (!isOperator(strOperator)) {
      std::cerr << "(SceneNode::parseEvaluation) fatal: Unknown operator: " << strOperator << "\n";
      return TGenericData();
    }
    if (i + 2 >= tokens.size()) {
      std::cerr << "(SceneNode::parseEvaluation) fatal: No token after an operator\n";
      return TGenericData();
    }
  }
}

// The nearest definition wins, so a node can shadow an ancestor's variable without changing it.
// The result points into the owning node's Variables rather than to a copy.
TGenericData* SceneNode::getDataByName(const std::string& strName) {
  for (SceneNode* node = this; node != nullptr; node = node->Parent) {
    TGenericData* data = node->Variables.findData(strName);
    if (data != nullptr)
      return data;
  }
  return nullptr;
}

const TGenericData* SceneNode::getDataByName(const std::string& strName) const {
  // The cast only shares the walk, which modifies nothing; the result becomes const again on
  // return.
  return const_cast<SceneNode*>(this)->getDataByName(strName);
}

bool SceneNode::childExists(const std::string& strName) const {
  return getChildByName(strName) != nullptr;
}

SceneNode* SceneNode::getChildByName(const std::string& strName) {
  for (SceneNode* child : Children)
    if (child->Name == strName)
      return child;
  return nullptr;
}

const SceneNode* SceneNode::getChildByName(const std::string& strName) const {
  return const_cast<SceneNode*>(this)->getChildByName(strName);
}

SceneNode* SceneNode::getChildByType(const std::string& strType, const std::string& strName) {
  for (SceneNode* child : Children)
    if (child->Type == strType && (strName.empty() || child->Name == strName))
      return child;
  return nullptr;
}

const SceneNode* SceneNode::getChildByType(const std::string& strType,
                                           const std::string& strName) const {
  return const_cast<SceneNode*>(this)->getChildByType(strType, strName);
}

void SceneNode::queryChildren(std::vector<SceneNode*>& nodes) const {
  for (SceneNode* child : Children) {
    nodes.push_back(child);
    child->queryChildren(nodes);
  }
}

// Each child's destructor clears its own children, so the deletion recurses down the tree.
// Emptying the list afterwards makes a second call harmless. Variables, Comments and Name are
// kept.
void SceneNode::clear() {
  for (SceneNode* child : Children)
    delete child;
  Children.clear();
}

void SceneNode::saveToSceneGraph(std::ostream& os, const std::string& strGap) const {
  const std::string strInner = strGap + "  ";
  // Mirrors loadFromSceneGraph, which expects no type word for the root. Definitions, switches and
  // imports were resolved while reading, so this method writes only their results.
  if (Type == RootType)
    os << strGap << "(\n";
  else
    os << strGap << "(nd " << Type << "\n";
  for (const std::string& strComment : Comments)
    os << strInner << "; " << strComment << "\n";
  if (!Comments.empty())
    os << "\n";
  if (!Name.empty())
    os << strInner << "(setName " << Name << ")\n";
  saveNodeSpecificCommands(os, strInner);
  for (std::size_t i = 0; i < Children.size(); ++i) {
    os << strGap << "\n";
    Children[i]->saveToSceneGraph(os, strInner);
  }
  os << strGap << ")\n";
}

// Climbs to the root on each call and caches nothing, so a moved ancestor shows at once. Without
// rotations, a parent at (1, 0, 0) and a child at (0, 2, 0) place the child at (1, 2, 0).
Matrix4 SceneNode::getFullTransform() const {
  Matrix4 own = Matrix4::identity;
  const SceneNode_Transform* transform = dynamic_cast<const SceneNode_Transform*>(this);
  if (transform != nullptr) {
    Quaternion rotation;
    rotation.fromEulerAngles(transform->Rotation);
    own = Matrix4::createTransform(transform->Translation, rotation);
  }
  // Column vectors: the parent's transform applies after the node's own, so it stands left.
  if (Parent != nullptr)
    return Parent->getFullTransform() * own;
  return own;
}

void SceneNode::updateGraphics() {
  for (SceneNode* child : Children)
    child->updateGraphics();
}

// Spreads from the starting node both down and up. Leaving out the caller keeps the walk from
// turning back, which is what makes it end.
void SceneNode::updatePhysics(const SceneNode* caller) {
  for (SceneNode* child : Children)
    if (child != caller)
      child->updatePhysics(this);
  if (Parent != nullptr && Parent != caller)
    Parent->updatePhysics(this);
}

bool SceneNode::setJointKind(const std::string&) { return false; }

bool SceneNode::setJointPerceptorName(const std::string&) { return false; }

bool SceneNode::setJointEffectorName(const std::string&) { return false; }

void SceneNode::getPropertyNames(StringList& names) const {
  names.clear();
  names.insert(names.end(), {"Name", "string", "Type", "string", "Comment", "StringList"});
  getNodeSpecificProperties(names);
}

bool SceneNode::setPropertyValue(const std::string& strName, const StringList& values) {
  // The branches below read values[0], and an empty list is refused for every property.
  if (values.empty())
    return false;
  if (strName == "Name") {
    Name = values[0];
    return true;
  }
  // A new type word would no longer fit the class of this object, and saveToSceneGraph would write
  // it out.
  if (strName == "Type")
    return false;
  if (strName == "Comments") {
    Comments = values;
    return true;
  }
  return setNodeSpecificPropertyValue(strName, values);
}

// Returns false so that a node type can end its command handling with this call; parseCommand
// passes the result on and the load stops.
bool SceneNode::reportUnknownCommand(const std::string& strClass, const StringList& tokens) {
  std::cerr << "(" << strClass << "::parseNodeSpecificCommand) Unknown command: "
            << (tokens.empty() ? std::string() : tokens[0]) << "\n";
  return false;
}

bool SceneNode::reportNoSuchProperty(const std::string& strClass, const std::string& strName) {
  std::cerr << "(" << strClass << "::parseNodeSpecificCommand) No such propery: " << strName
            << "\n";
  return false;
}

void SceneNode::saveVector(std::ostream& os, const std::string& strGap, const std::string& strWord,
                           const VecPosition& v) {
  os << strGap << "(" << strWord << " " << v.getX() << " " << v.getY() << " " << v.getZ() << ")\n";
}

} // namespace Vorn
