/*
 * Keeps one shared list of node factories and answers a type word with a new node from the first
 * factory that accepts it. The list is filled when the registry is constructed, so a lookup
 * through getSingleton needs no separate setup. Each entry is a small template instance that
 * forwards the question to a static method of its node class. The registry owns the factories,
 * while the nodes they create belong to the caller. Nothing here takes a lock around the list.
 */
#include "SceneNodeFactoryManager.h"

#include "SceneJoint.h"
#include "SceneNodeSpecificFactory.h"
#include "SceneNode_Accelerometer.h"
#include "SceneNode_AgentAspect.h"
#include "SceneNode_AgentState.h"
#include "SceneNode_AgentSyncEffector.h"
#include "SceneNode_BeamEffector.h"
#include "SceneNode_Body.h"
#include "SceneNode_Box.h"
#include "SceneNode_BoxCollider.h"
#include "SceneNode_CCylinder.h"
#include "SceneNode_CCylinderCollider.h"
#include "SceneNode_Camera.h"
#include "SceneNode_ContactJointHandler.h"
#include "SceneNode_DragController.h"
#include "SceneNode_ForceResistancePerceptor.h"
#include "SceneNode_GameStatePerceptor.h"
#include "SceneNode_GyroRatePerceptor.h"
#include "SceneNode_HearPerceptor.h"
#include "SceneNode_HingeJointEffector.h"
#include "SceneNode_HingeJointPerceptor.h"
#include "SceneNode_ObjectState.h"
#include "SceneNode_PerceptorHandler.h"
#include "SceneNode_RestrictedVisionPerceptor.h"
#include "SceneNode_Root.h"
#include "SceneNode_SayEffector.h"
#include "SceneNode_SingleMatInitEffector.h"
#include "SceneNode_SingleMatNode.h"
#include "SceneNode_Space.h"
#include "SceneNode_Sphere.h"
#include "SceneNode_SphereCollider.h"
#include "SceneNode_StaticMesh.h"
#include "SceneNode_StaticMeshInitEffector.h"
#include "SceneNode_TimePerceptor.h"
#include "SceneNode_TouchPerceptor.h"
#include "SceneNode_TouchPerceptorHandler.h"
#include "SceneNode_Transform.h"
#include "SceneNode_TransformCollider.h"
#include "SceneNode_UniversalJointEffector.h"
#include "SceneNode_UniversalJointPerceptor.h"
#include "SceneNode_VisionPerceptor.h"
#include "logger/SingletonOperation.h"

namespace Vorn {

// Creating, fetching and freeing all go through singletonOperation, so there is a single place
// that holds the instance.
SceneNodeFactoryManager* SceneNodeFactoryManager::getSingleton() {
  return singletonOperation(false);
}

// Deletes the factories along with the registry, so pointers and references obtained from
// getSingleton or getFactories must not be used afterwards.
void SceneNodeFactoryManager::freeSingleton() { singletonOperation(true); }

SceneNodeFactoryManager* SceneNodeFactoryManager::singletonOperation(bool bFree) {
  // A function-local static shared by both operations, which is why they are one function with a
  // flag and not two.
  static SceneNodeFactoryManager* instance = nullptr;
  // The constructor and destructor are private. The two lambdas are written inside a member
  // function and may therefore call them, which the helper itself could not.
  return SingletonOperation(
      instance, bFree, "SceneNodeFactory", [] { return new SceneNodeFactoryManager(); },
      [](SceneNodeFactoryManager* p) { delete p; });
}

SceneNodeFactoryManager::SceneNodeFactoryManager() { registerSceneNodes(); }

SceneNodeFactoryManager::~SceneNodeFactoryManager() { clear(); }

// A linear search that asks each factory in turn, so the order of registration decides when two
// factories accept the same word. The null result is what lets SceneNode::addNode report an
// unknown type and skip the element.
SceneNode* SceneNodeFactoryManager::getMatchingSceneNode(const std::string& strType) const {
  for (const SceneNodeFactory* factory : Factories)
    if (factory->supportsNodeType(strType))
      return factory->createInstance();
  return nullptr;
}

// The factory must come from new, because clear() deletes it, and must be added only once, since
// duplicates are not detected. A factory added after the built-in ones cannot take over a word
// that one of them already accepts.
void SceneNodeFactoryManager::registerSceneNode(const SceneNodeFactory* factory) {
  Factories.push_back(factory);
}

void SceneNodeFactoryManager::registerSceneNodes() {
  // Makes a repeated call start afresh instead of doubling the list. It also deletes factories
  // that were registered from outside.
  clear();
  // A new node type needs its line in this list; without it, its type word finds no factory and
  // addNode drops such elements. The class must offer a static supportsNodeType and a default
  // constructor, as the factory template uses both.
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Root>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Space>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Transform>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Box>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Body>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_DragController>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_BoxCollider>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_ContactJointHandler>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Sphere>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_SphereCollider>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_UniversalJointPerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_UniversalJointEffector>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_HingeJointPerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_HingeJointEffector>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_AgentAspect>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_SingleMatNode>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_SingleMatInitEffector>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_TimePerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_AgentState>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_GameStatePerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_BeamEffector>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_GyroRatePerceptor>());
  // For example, the word "Accelerometer" is accepted by this entry, whose createInstance then
  // returns a new SceneNode_Accelerometer.
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Accelerometer>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_VisionPerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_CCylinder>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_TouchPerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_PerceptorHandler>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_HearPerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_Camera>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_SayEffector>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_ForceResistancePerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_TouchPerceptorHandler>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_TransformCollider>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_StaticMeshInitEffector>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_CCylinderCollider>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_StaticMesh>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_RestrictedVisionPerceptor>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_ObjectState>());
  registerSceneNode(new SceneNodeSpecificFactory<SceneNode_AgentSyncEffector>());
  // "HingeJoint", "UniversalJoint" and "FixedJoint" come last.
  registerSceneNode(new SceneNodeSpecificFactory<SceneJoint>());
}

// Frees the factories only; nodes they created earlier are not touched. Until registerSceneNodes
// or registerSceneNode runs again, each lookup gives null.
void SceneNodeFactoryManager::clear() {
  for (const SceneNodeFactory* factory : Factories)
    delete factory;
  // The loop leaves dangling pointers behind, so the list has to be emptied before anything
  // searches it or clears it again.
  Factories.clear();
}

} // namespace Vorn
