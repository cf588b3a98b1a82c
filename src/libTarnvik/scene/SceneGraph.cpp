/*
 * Loads a robot model from a scene file, indexes its nodes and answers questions about sensors,
 * joints, masses and orientation. A load lets the root node build the node tree, then calls
 * updateCache and initPhysicsTree in that order, because the physics tree is built from the cached
 * vision sensor and joints. The scene tree (Children) and the physics tree (BodyChildren) share
 * the same body nodes: the first follows the file, the second follows the joints outwards from the
 * base body. The caches hold plain pointers into the scene tree, so they are rebuilt whenever the
 * root is deleted or replaced.
 */
#include "SceneGraph.h"

#include "SceneJoint.h"
#include "SceneNode.h"
#include "SceneNodeFactoryManager.h"
#include "SceneNode_Transform.h"
#include "TemplateFactory.h"
#include "data/InstallLayout.h"
#include "parse/SLangParser.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <set>

namespace Vorn {

namespace {

// The cast gives null for a node of another type, which is skipped, so the typed lists hold no
// null pointers and findByName can read each Name directly.
template <class T, class List> void addIfOfType(SceneNode* node, List& list) {
  if (T* typed = dynamic_cast<T*>(node))
    list.push_back(typed);
}

template <class List> auto findByName(const List& list, const std::string& strName) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&strName](const auto* node) { return node->Name == strName; });
  return it == list.end() ? nullptr : *it;
}

// The torso: the body of the node named "Body", or "body" as both Nao models name it.
bool isTorso(const SceneNode_Body* body) {
  return body->Parent != nullptr && (body->Parent->Name == "Body" || body->Parent->Name == "body");
}

// A body's turn against its parent body in the physics tree. A hinge angle turns the joint's
// first body against its second; where the tree hangs the second from the first, as on the way
// from the head down to the torso, the body turns against the angle.
Quaternion turnFromParent(const SceneNode_Body* body) {
  const Quaternion turn(body->CurrentTransform);
  if (body->Joint != nullptr && body->Joint->getAttachedBody2() == body)
    return turn.getConjugate();
  return turn;
}

// The vision sensor measures along the robot's forward direction, the model's +y: the frame
// of the agent's orientation is the model frame turned by a quarter turn, its x the model's y
// and its y the model's -x. This takes model directions into that frame.
const Quaternion ModelToVision(-90, VecPosition(0, 0, 1));

// An argument given to a scene from outside is taken as it is written: no variable, no
// evaluation, nothing that could end the list it is placed in.
bool isPlainWord(const std::string& strWord) {
  // Words such as nao or 4 pass, while $type, x) and a;b are refused.
  return !strWord.empty() && strWord[0] != '$' &&
         strWord.find_first_of(" \t\r\n\f\v();") == std::string::npos;
}

} // namespace

SceneGraph::SceneGraph()
    : NodeFactory(SceneNodeFactoryManager::getSingleton()), RootSceneNode(nullptr),
      BodyBase(nullptr), TotalMass(0) {
  // Imports in a scene go through the template cache; make sure it is there.
  TemplateFactory::getSingleton();
}

SceneGraph::~SceneGraph() { clearScene(); }

// Clearing comes first, so a failed load through this method leaves the graph empty.
bool SceneGraph::loadScene(const std::string& strFileName) {
  clearScene();
  return loadFromFile(strFileName);
}

bool SceneGraph::loadScene(const std::string& strFileName, const StringList& arguments) {
  clearScene();
  return arguments.empty() ? loadFromFile(strFileName) : loadWithArguments(strFileName, arguments);
}

// Expects a graph already cleared by loadScene: RootSceneNode is overwritten below without
// deleting an earlier root.
bool SceneGraph::loadWithArguments(const std::string& strFileName, const StringList& arguments) {
  const char* const WHERE = "(SceneGraph::loadScene) ";
  const auto notPlain = std::find_if_not(arguments.begin(), arguments.end(), isPlainWord);
  if (notPlain != arguments.end()) {
    std::cerr << WHERE << "Argument is not a plain word: '" << *notPlain << "'" << std::endl;
    return false;
  }
  // The file has the form of a template; it runs at the root as an import there would.
  SceneTemplate scene;
  if (!scene.initTemplate(strFileName))
    return false;
  RootSceneNode = NodeFactory->getMatchingSceneNode("");
  if (RootSceneNode == nullptr) {
    std::cerr << WHERE << "Could not acquire root node instance" << std::endl;
    return false;
  }
  TemplateValueList values;
  for (const std::string& strArgument : arguments)
    values.push_back(RootSceneNode->parseValue(strArgument));
  // A file that imports itself is refused like any other recursive import.
  RootSceneNode->ImportingTemplates.push_back(strFileName);
  const bool bInjected = scene.injectTemplate(*RootSceneNode, values);
  RootSceneNode->ImportingTemplates.clear();
  if (!bInjected) {
    std::cerr << WHERE << "Error parsing file." << std::endl;
    // The root may hold part of the scene by now, so it is deleted rather than left half built.
    clearScene();
    return false;
  }
  return finishLoading(WHERE);
}

bool SceneGraph::readScene(const std::string& strFileName, std::string& strHeader,
                           std::string& strScene) {
  // The name is tried as given first, then below the install path; an open error names the path
  // chosen here.
  const std::string strPath = SLangParser::fileExists(strFileName)
                                  ? strFileName
                                  : InstallLayout::basePath() + "/" + strFileName;
  std::string strFile;
  if (!SLangParser::loadFile(strPath, strFile)) {
    std::cerr << "(SceneGraph::loadFromFile) Could not open file: " << strPath << std::endl;
    return false;
  }
  StringList elements, comments;
  // The file holds a header and a scene side by side. The added parentheses make them one list, so
  // (RSG 0 1) becomes elements[0] and the scene elements[1]; later elements are ignored.
  SLangParser::parseSExpression("( " + strFile + " )", elements, &comments);
  if (elements.size() < 2) {
    std::cerr << "(SceneGraph::loadFromFile) Less than 2 tokens?" << std::endl;
    return false;
  }
  strHeader = elements[0];
  strScene = elements[1];
  return true;
}

bool SceneGraph::loadFromFile(const std::string& strFileName) {
  std::string strHeader, strScene;
  // Both checks run before clearScene, so in a direct call a missing file or unsupported version
  // does not cost the caller the scene already loaded.
  if (!readScene(strFileName, strHeader, strScene) || !loadSceneVersion(strHeader))
    return false;
  clearScene();
  RootSceneNode = NodeFactory->getMatchingSceneNode("");
  if (RootSceneNode == nullptr) {
    std::cerr << "(SceneGraph::loadFromFile) Could not acquire root node instance" << std::endl;
    return false;
  }
  if (!RootSceneNode->loadFromSceneGraph(strScene)) {
    std::cerr << "(SceneGraph::loadFromFile) Error parsing file." << std::endl;
    clearScene();
    return false;
  }
  return finishLoading("(SceneGraph::loadFromFile) ");
}

bool SceneGraph::finishLoading(const char* strWhere) {
  updateCache();
  if (!initPhysicsTree()) {
    std::cerr << strWhere << "Could not initialize physics tree" << std::endl;
    clearScene();
    return false;
  }
  return true;
}

bool SceneGraph::loadSceneVersion(const std::string& strHeader) {
  const char* const WHERE = "(SceneGraph::loadSceneVersion) ";
  StringList tokens;
  if (!SLangParser::parseSExpression(strHeader, tokens, nullptr)) {
    std::cerr << WHERE << "Error in parsing" << std::endl;
    return false;
  }
  if (tokens.size() != 3) {
    std::cerr << WHERE << "Token size mismatch" << std::endl;
    return false;
  }
  if (tokens[0] != "RSG" && tokens[0] != "RubySceneGraph") {
    std::cerr << WHERE << "This is not a scene version command: " << tokens[0] << std::endl;
    return false;
  }
  // Versions are compared as text, so 00 would not pass for 0.
  if (tokens[1] != "0") {
    std::cerr << WHERE << "Major version is not supported: " << tokens[1] << std::endl;
    return false;
  }
  if (tokens[2] != "1") {
    std::cerr << WHERE << "Minor version is not supported: " << tokens[2] << std::endl;
    return false;
  }
  MajorVersion = tokens[1];
  MinorVersion = tokens[2];
  return true;
}

bool SceneGraph::initPhysicsTree() {
  const SceneNode_VisionPerceptorBase* vision = getVisionPerceptor();
  if (vision == nullptr) {
    std::cerr << "(SceneGraph::initPhysicsTree) No vision perceptor node found" << std::endl;
    return false;
  }
  BodyNode* base = nullptr;
  // Climbs from the vision sensor and looks at the direct children of each Transform on the way.
  // The nearest Transform with a body child ends the climb; if it has several bodies, the last one
  // is taken.
  for (SceneNode* node = vision->Parent; node != nullptr && base == nullptr; node = node->Parent) {
    if (dynamic_cast<SceneNode_Transform*>(node) == nullptr)
      continue;
    for (SceneNode* child : node->Children)
      if (BodyNode* body = dynamic_cast<BodyNode*>(child))
        base = body;
  }
  if (base == nullptr) {
    std::cerr << "(SceneGraph::initPhysicsTree) Could not find any body node in VP's parents"
              << std::endl;
    return false;
  }
  base->attachToBody(nullptr, nullptr);
  std::vector<SceneJoint*> joints;
  // This is a copy of the cached list: findBodyChildren erases the joints it uses, and JointsCache
  // must stay complete for lookups.
  queryJoints(joints);
  findBodyChildren(base, joints);
  BodyBase = base;
  // The base is passed explicitly, because getTotalMass without a body returns the stored value
  // being set here.
  TotalMass = getTotalMass(base);
  return true;
}

// Each pass works on the body at the top of the stack. On its first visit it claims the joints
// that touch it; after that its children are pushed one at a time, and the counter beside it
// remembers which comes next.
void SceneGraph::findBodyChildren(BodyNode* body, std::vector<SceneJoint*>& joints) {
  // Depth first with an explicit stack: a long chain of bodies cannot exhaust the call stack.
  std::set<const BodyNode*> inTree = {body};
  std::vector<std::pair<BodyNode*, size_t>> stack = {{body, 0}};
  bool bFresh = true; // the body on top has not scanned the list yet
  while (!stack.empty()) {
    BodyNode* current = stack.back().first;
    if (bFresh) {
      for (auto it = joints.begin(); it != joints.end();) {
        SceneJoint* joint = *it;
        // A joint may name the current body on either side; the other side is the candidate child.
        // Joints that do not touch this body, or have nothing on the other side, stay in the list.
        BodyNode* other = joint->AttachedNode1 == current   ? joint->AttachedNode2
                          : joint->AttachedNode2 == current ? joint->AttachedNode1
                                                            : nullptr;
        if (other == nullptr) {
          ++it;
          continue;
        }
        it = joints.erase(it);
        // With joints A-B, A-C and B-C starting at A, both B and C are attached to A; when B is
        // scanned, B-C finds C in the set already and is dropped, so the tree gets no cycle.
        if (!inTree.insert(other).second) {
          std::cerr << "(SceneGraph::findBodyChildren) Body already in the physics tree, joint "
                       "left out: '"
                    << joint->PerceptorName << "'" << std::endl;
          continue;
        }
        other->attachToBody(current, joint);
      }
    }
    // This reference points into the stack, and push_back may move its storage, so it must not be
    // used after the push.
    size_t& next = stack.back().second;
    if (next < current->BodyChildren.size()) {
      stack.push_back({current->BodyChildren[next++], 0});
      bFresh = true;
    } else {
      stack.pop_back();
      // The body now on top was scanned earlier and a second scan would find nothing new for it,
      // so it goes on with its next child.
      bFresh = false;
    }
  }
}

void SceneGraph::clearScene() {
  delete RootSceneNode;
  RootSceneNode = nullptr;
  BodyBase = nullptr;
  TotalMass = 0;
  // With the root null this only empties the caches, so none of them keeps pointers into the
  // deleted tree.
  updateCache();
}

void SceneGraph::updateCache() {
  NodesCache.clear();
  GyrosCache.clear();
  AccCache.clear();
  FRPsCache.clear();
  JointsCache.clear();
  NodesByName.clear();
  JointsByPerceptor.clear();
  if (RootSceneNode == nullptr)
    return;
  // The root comes first, followed by what queryChildren adds. The typed lists are filled from
  // this one in the same order, which decides which of several equal names is found.
  NodesCache.push_back(RootSceneNode);
  RootSceneNode->queryChildren(NodesCache);
  for (SceneNode* node : NodesCache) {
    addIfOfType<SceneNode_GyroRatePerceptor>(node, GyrosCache);
    addIfOfType<SceneNode_Accelerometer>(node, AccCache);
    addIfOfType<SceneNode_ForceResistancePerceptor>(node, FRPsCache);
    addIfOfType<SceneJoint>(node, JointsCache);
  }
  for (SceneNode* node : NodesCache)
    NodesByName.emplace(node->Name, node); // emplace keeps the first of a name
  for (SceneJoint* joint : JointsCache)
    JointsByPerceptor.emplace(joint->PerceptorName, joint);
}

bool SceneGraph::saveScene(const std::string& strFileName) const {
  // Tested before the file is opened, because opening with trunc would already empty an existing
  // file.
  if (RootSceneNode == nullptr) {
    std::cerr << "(SceneGraph::saveScene) No node found to save" << std::endl;
    return false;
  }
  std::ofstream out(strFileName, std::ios::out | std::ios::trunc);
  if (!out) {
    std::cerr << "(SceneGraph::saveScene) Unable to open file for writing: '" << strFileName << "'"
              << std::endl;
    return false;
  }
  // The version line written here is one that loadSceneVersion accepts.
  out << ";\n; Created via Tarnvik Tools\n;\n\n(RSG 0 1)\n";
  // The format stays set on the stream for the nodes writing to it: unless they change it, 0.5
  // comes out as 0.50.
  out << std::fixed << std::showpoint << std::setprecision(2);
  RootSceneNode->saveToSceneGraph(out, "");
  out << "\n; End of File\n";
  return true;
}

SceneNode* SceneGraph::getSceneNodeByName(const std::string& strName) {
  const auto it = NodesByName.find(strName);
  return it == NodesByName.end() ? nullptr : it->second;
}

const SceneNode* SceneGraph::getSceneNodeByName(const std::string& strName) const {
  return const_cast<SceneGraph*>(this)->getSceneNodeByName(strName);
}

SceneNode* SceneGraph::getSceneNodeByType(const std::string& strType, const std::string& strName) {
  // An empty name matches any node of the type; the first in cache order is returned.
  const auto it = std::find_if(NodesCache.begin(), NodesCache.end(), [&](const SceneNode* n) {
    return n->Type == strType && (strName.empty() || n->Name == strName);
  });
  return it == NodesCache.end() ? nullptr : *it;
}

const SceneNode* SceneGraph::getSceneNodeByType(const std::string& strType,
                                                const std::string& strName) const {
  return const_cast<SceneGraph*>(this)->getSceneNodeByType(strType, strName);
}

SceneNode_VisionPerceptorBase* SceneGraph::getVisionPerceptor() const {
  for (SceneNode* node : NodesCache)
    if (auto* vision = dynamic_cast<SceneNode_VisionPerceptorBase*>(node))
      return vision;
  return nullptr;
}

SceneNode_GyroRatePerceptor* SceneGraph::getGyroInstance(const std::string& strName) const {
  return findByName(GyrosCache, strName);
}

SceneNode_Accelerometer* SceneGraph::getAccelerometerInstance(const std::string& strName) const {
  return findByName(AccCache, strName);
}

SceneNode_ForceResistancePerceptor* SceneGraph::getFRPInstance(const std::string& strName) const {
  return findByName(FRPsCache, strName);
}

bool SceneGraph::setGyroRate(const std::string& strName, const VecPosition& rate) {
  SceneNode_GyroRatePerceptor* gyro = getGyroInstance(strName);
  // An unknown sensor name changes nothing and gives false; the accelerometer and force setters
  // below do the same.
  if (gyro == nullptr)
    return false;
  gyro->Rate = rate;
  return true;
}

bool SceneGraph::setAccelerometerRate(const std::string& strName, const VecPosition& rate) {
  SceneNode_Accelerometer* acc = getAccelerometerInstance(strName);
  if (acc == nullptr)
    return false;
  acc->Rate = rate;
  return true;
}

bool SceneGraph::setFRPValue(const std::string& strName, const VecPosition& center,
                             const VecPosition& force) {
  SceneNode_ForceResistancePerceptor* frp = getFRPInstance(strName);
  if (frp == nullptr)
    return false;
  frp->Center = center;
  frp->Force = force;
  return true;
}

SceneJoint* SceneGraph::getJointInstance(const std::string& strPerceptor) const {
  const auto it = JointsByPerceptor.find(strPerceptor);
  return it == JointsByPerceptor.end() ? nullptr : it->second;
}

bool SceneGraph::jointExists(const std::string& strPerceptor) const {
  return getJointInstance(strPerceptor) != nullptr;
}

bool SceneGraph::isJointUniversal(const std::string& strPerceptor) const {
  const SceneJoint* joint = getJointInstance(strPerceptor);
  return joint != nullptr && joint->Type == "UniversalJoint";
}

std::string SceneGraph::getEffectorFromPerceptor(const std::string& strPerceptor) const {
  const SceneJoint* joint = getJointInstance(strPerceptor);
  return joint == nullptr ? std::string() : joint->EffectorName;
}

void SceneGraph::queryNodes(std::vector<SceneNode*>& nodes) const { nodes = NodesCache; }

void SceneGraph::queryJoints(std::vector<SceneJoint*>& joints) const { joints = JointsCache; }

double SceneGraph::getNodeMass(const std::string& strName, bool bWithChildren) const {
  const SceneNode* node = getSceneNodeByName(strName);
  if (node == nullptr)
    return 0;
  // The name is that of the enclosing node, and the mass is read from its child of type Body. A
  // null child gives 0 in the overload below.
  return getNodeMass(node->getChildByType("Body", ""), bWithChildren);
}

// Walks the scene tree through Children, unlike getTotalMass, which follows the joints through
// BodyChildren. Nodes that are not bodies add no mass but are still passed through; without
// bWithChildren only the given node counts.
double SceneGraph::getNodeMass(const SceneNode* node, bool bWithChildren) const {
  if (node == nullptr)
    return 0;
  double dMass = 0;
  std::vector<const SceneNode*> pending = {node};
  while (!pending.empty()) {
    const SceneNode* current = pending.back();
    pending.pop_back();
    if (const BodyNode* body = dynamic_cast<const BodyNode*>(current))
      dMass += body->Mass;
    if (bWithChildren)
      pending.insert(pending.end(), current->Children.begin(), current->Children.end());
  }
  return dMass;
}

void SceneGraph::collectBodies(const BodyNode* body, std::vector<const BodyNode*>& bodies) {
  std::vector<const BodyNode*> pending = {body};
  while (!pending.empty()) {
    const BodyNode* current = pending.back();
    pending.pop_back();
    bodies.push_back(current);
    // Children are pushed in reverse so that the first is popped first: A with children B and C,
    // where B has child D, gives A, B, D, C.
    pending.insert(pending.end(), current->BodyChildren.rbegin(), current->BodyChildren.rend());
  }
}

double SceneGraph::getTotalMass(const BodyNode* body) const {
  // Null asks for the whole robot, whose mass initPhysicsTree has stored; it is 0 without a tree.
  if (body == nullptr)
    return TotalMass;
  std::vector<const BodyNode*> bodies;
  collectBodies(body, bodies);
  double dMass = 0;
  for (const BodyNode* b : bodies)
    dMass += b->Mass;
  return dMass;
}

VecPosition SceneGraph::getCenterOfMass(const BodyNode* body) const {
  const BodyNode* start = body != nullptr ? body : BodyBase;
  if (start == nullptr)
    return VecPosition(0, 0, 0);
  std::vector<const BodyNode*> bodies;
  collectBodies(start, bodies);
  // For the whole robot, masses 1 at x = 0 and 3 at x = 4 add up to 12, and the division by 4
  // below gives x = 3.
  VecPosition sum(0, 0, 0);
  for (const BodyNode* b : bodies)
    sum += b->getNodePosition() * b->Mass;
  // A tree without mass has no centre; its weighted sum (zero) is the answer.
  if (body == nullptr && TotalMass != 0)
    sum /= TotalMass;
  return sum;
}

void SceneGraph::updateTransforms(const VecPosition& position, const Quaternion& orientation) {
  if (BodyBase == nullptr) {
    std::cerr << "(SceneGraph::updateTransforms) No vision perceptor in the scene graph"
              << std::endl;
    return;
  }
  BodyBase->setTranslation(position, orientation);
}

Quaternion SceneGraph::getBodyOrientation() const {
  if (BodyBase == nullptr)
    return Quaternion::zero;
  std::vector<const BodyNode*> bodies;
  collectBodies(BodyBase, bodies);
  const auto torso = std::find_if(bodies.begin(), bodies.end(), isTorso);
  if (torso == bodies.end())
    return Quaternion::zero;
  // Poses are kept relative to the parent body; the torso's orientation on the field is the
  // base body's (the vision frame given to updateTransforms) composed with every turn on the
  // way down, the neck turns taken in the model frame and brought into the vision frame.
  Quaternion chain = Quaternion::identity;
  // Climbs from the torso to the base and puts each parent's turn on the left: a path of base,
  // neck, torso gives neck * torso. The base's own turn is left out here and applied in the return
  // line.
  for (const BodyNode* body = *torso; body != nullptr && body != BodyBase; body = body->BodyParent)
    chain = turnFromParent(body) * chain;
  // The two outer ModelToVision factors re-express the chain in the vision frame; with no turns on
  // the way they cancel and the base orientation is returned.
  return Quaternion(BodyBase->CurrentTransform) * ModelToVision * chain *
         ModelToVision.getConjugate();
}

Quaternion SceneGraph::getTorsoTurn() const {
  if (BodyBase == nullptr)
    return Quaternion::identity;
  std::vector<const BodyNode*> bodies;
  collectBodies(BodyBase, bodies);
  const auto torso = std::find_if(bodies.begin(), bodies.end(), isTorso);
  if (torso == bodies.end())
    return Quaternion::identity;
  // The turns getBodyOrientation reads from the posed tree, made here from the angles as
  // posing would make them.
  Quaternion chain = Quaternion::identity;
  for (const BodyNode* body = *torso; body != nullptr && body != BodyBase;
       body = body->BodyParent) {
    // AbsoluteOrientation serves for bodies without a hinge; a hinge replaces it with a turn by
    // its current angle about its axis. The conjugate follows the same rule as in turnFromParent,
    // so the two must change together.
    Quaternion turn = body->AbsoluteOrientation;
    if (body->Joint != nullptr && body->Joint->JointType == JOINT_HINGE)
      turn.fromAngleAxis(body->Joint->getCurrentAngle(0), body->Joint->getAxel(0));
    if (body->Joint != nullptr && body->Joint->getAttachedBody2() == body)
      turn = turn.getConjugate();
    chain = turn * chain;
  }
  return ModelToVision * chain * ModelToVision.getConjugate();
}

void SceneGraph::updateGraphics() {
  if (RootSceneNode != nullptr)
    RootSceneNode->updateGraphics();
}

} // namespace Vorn
