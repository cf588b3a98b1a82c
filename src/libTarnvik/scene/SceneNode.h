#ifndef VORN_SCENENODE_H
#define VORN_SCENENODE_H

#include "data/DataHolder.h"
#include "data/TGenericData.h"
#include "math/Matrix4.h"
#include "parse/StringList.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// "1", "true" and "TRUE" are true; every other text is false.
bool str2bool(const std::string& str);

namespace Vorn {

// One node of a robot-model tree read from the RSG scene language. The node reads its own
// expression: node declarations become children (through the node factory registry),
// definitions become variables, evaluations, joins, switches and imports are resolved here,
// and every other command goes to the node type. The same class writes the tree back.
class SceneNode {
public:
  // Deeper nesting than this (parentheses of one element, nodes in a chain, evaluations and
  // joins inside each other, imports inside each other) is refused, so that a hostile or
  // broken file cannot exhaust the stack.
  static const int MaxNesting = 256;

  SceneNode();
  virtual ~SceneNode();
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  // Reads this node's whole expression: (nd TYPE ITEM ...), or for the root only its items.
  bool loadFromSceneGraph(const std::string& strExpression);
  // Handles the elements from index `start` to the end; a switch splices its chosen case into
  // `tokens` right after itself, so the walk goes by index.
  bool loadFromParsedTokens(StringList& tokens, std::size_t start);
  // Creates, loads and adopts one child; an unknown type word is reported and skipped.
  bool addNode(const std::string& strElement);
  bool parseCommand(const std::string& strElement);
  bool parseDefine(const StringList& tokens);
  // Imports a template through the installed template registry (SceneTemplateRegistry). A
  // template that is already being imported at this node or an ancestor is refused.
  bool parseImportScene(const std::string& strElement);
  // Splices the items of the first matching case into `tokens` after index `index`.
  bool parseSwitch(StringList& tokens, std::size_t index) const;

  TGenericData parseValue(const std::string& strToken) const;
  double readNumber(const std::string& strToken) const;
  std::string readString(const std::string& strToken) const;
  std::string joinStrings(const std::string& strElement) const;
  // Left to right without precedence: (eval 1 + 2 * 3) is 9.
  TGenericData parseEvaluation(const std::string& strElement) const;

  // The variable of that name (with its "$") here or at the nearest ancestor; null if none.
  TGenericData* getDataByName(const std::string& strName);
  const TGenericData* getDataByName(const std::string& strName) const;

  // Direct children only; the first match in declaration order.
  bool childExists(const std::string& strName) const;
  SceneNode* getChildByName(const std::string& strName);
  const SceneNode* getChildByName(const std::string& strName) const;
  // An empty name matches any name.
  SceneNode* getChildByType(const std::string& strType, const std::string& strName);
  const SceneNode* getChildByType(const std::string& strType, const std::string& strName) const;
  // Appends every descendant in pre-order; the list is not cleared, the node itself not added.
  void queryChildren(std::vector<SceneNode*>& nodes) const;
  void setParent(SceneNode* parent) { Parent = parent; }
  // Deletes every child (and so the whole subtree).
  void clear();

  // Writes this node and its subtree; every nested level indents two more blanks.
  void saveToSceneGraph(std::ostream& os, const std::string& strGap) const;
  // The transforms from the root down to this node, composed; identity for non-transforms.
  Matrix4 getFullTransform() const;
  void updateGraphics();

  void getPropertyNames(StringList& names) const;
  bool setPropertyValue(const std::string& strName, const StringList& values);

  virtual bool parseName(const StringList& tokens);
  virtual bool parseNodeSpecificCommand(const StringList& tokens) = 0;
  virtual void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const = 0;
  virtual void getNodeSpecificProperties(StringList& names) const = 0;
  virtual bool setNodeSpecificPropertyValue(const std::string& strName,
                                            const StringList& values) = 0;
  virtual void updateGraphicsInternal() {}
  // Visits every node of the tree once, coming from `caller`; changes nothing.
  virtual void updatePhysics(const SceneNode* caller);

  // Joint hooks: the joint node type overrides them; every other node answers false. The node
  // reader sets the joint kind from the type word before the joint's commands run, and the
  // perceptor and effector bases name their parent joint through them.
  virtual bool setJointKind(const std::string& strTypeWord);
  virtual bool setJointPerceptorName(const std::string& strName);
  virtual bool setJointEffectorName(const std::string& strName);

  std::string Name;
  std::string Type;
  SceneNode* Parent;
  std::vector<SceneNode*> Children;
  DataHolder Variables;
  StringList Comments;
  // The templates being imported at this node right now (innermost last).
  StringList ImportingTemplates;

protected:
  // "(CLASS::parseNodeSpecificCommand) Unknown command: WORD"; always false.
  static bool reportUnknownCommand(const std::string& strClass, const StringList& tokens);
  // "(CLASS::parseNodeSpecificCommand) No such propery: NAME"; always false.
  static bool reportNoSuchProperty(const std::string& strClass, const std::string& strName);
  // One line: gap, "(", the word, the three numbers separated by blanks, ")".
  static const char* trueFalse(bool b) { return b ? "true" : "false"; }
  static void saveVector(std::ostream& os, const std::string& strGap, const std::string& strWord,
                         const VecPosition& v);

private:
  bool dispatchElement(StringList& tokens, std::size_t index);
  int depth() const;
  bool isImporting(const std::string& strPath, std::size_t& activeImports) const;
};

} // namespace Vorn

#endif
