/*
 * Checks the singleton registry that turns the type word of a scene description into a node. One
 * test walks the factory list by index and compares it with a fixed word table, so both the set of
 * words and their registration order are pinned. The other asks the registry for nodes by word and
 * checks their concrete type, their ownership and the null result for words without a factory.
 */
#include "scene/SceneNodeFactoryManager.h"
#include "scene/SceneNode.h"
#include "scene/SceneNode_Root.h"
#include "scene/SceneNode_Transform.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using Vorn::SceneNode;
using Vorn::SceneNodeFactoryManager;

namespace {

// The position in this table is the expected position in the factory list, with the empty word
// first. A factory inserted before or between these shifts the later ones and fails the test,
// while one appended at the end passes as long as it claims none of these words.
TEST(SceneNodeFactoryManager, FactoriesAnswerForTheirWordsInRegistrationOrder) {
  const char* const words[] = {"",
                               "Space",
                               "Transform",
                               "Box",
                               "Body",
                               "DragController",
                               "BoxCollider",
                               "ContactJointHandler",
                               "Sphere",
                               "SphereCollider",
                               "UniversalJointPerceptor",
                               "UniversalJointEffector",
                               "HingePerceptor",
                               "HingeEffector",
                               "AgentAspect",
                               "SingleMatNode",
                               "SingleMatInitEffector",
                               "TimePerceptor",
                               "AgentState",
                               "GameStatePerceptor",
                               "BeamEffector",
                               "GyroRatePerceptor",
                               "Accelerometer",
                               "VisionPerceptor",
                               "CCylinder",
                               "TouchPerceptor",
                               "PerceptorHandler",
                               "HearPerceptor",
                               "Camera",
                               "SayEffector",
                               "ForceResistancePerceptor",
                               "TouchPerceptorHandler",
                               "TransformCollider",
                               "StaticMeshInitEffector",
                               "CCylinderCollider",
                               "StaticMesh",
                               "RestrictedVisionPerceptor",
                               "ObjectState",
                               "AgentSyncEffector"};
  const Vorn::NodeFactoryList& factories = SceneNodeFactoryManager::getSingleton()->getFactories();
  // Has to be fatal, because the loop below indexes the factory list up to the length of the
  // table.
  ASSERT_GE(factories.size(), std::size(words));
  for (std::size_t i = 0; i < std::size(words); ++i) {
    EXPECT_TRUE(factories[i]->supportsNodeType(words[i])) << i << " " << words[i];
    // Runs over the whole factory list, including factories beyond the table, so a word claimed by
    // two factories is caught wherever the second one sits.
    for (std::size_t j = 0; j < factories.size(); ++j)
      if (j != i) {
        EXPECT_FALSE(factories[j]->supportsNodeType(words[i])) << j << " " << words[i];
      }
  }
}

TEST(SceneNodeFactoryManager, MatchingGivesNewUnattachedNodesOrNull) {
  SceneNodeFactoryManager* registry = SceneNodeFactoryManager::getSingleton();
  // Each match is a fresh object that the caller owns, hence the unique pointers. The empty word
  // yields the root node.
  std::unique_ptr<SceneNode> root(registry->getMatchingSceneNode(""));
  std::unique_ptr<SceneNode> a(registry->getMatchingSceneNode("Transform"));
  std::unique_ptr<SceneNode> b(registry->getMatchingSceneNode("Transform"));
  EXPECT_NE(dynamic_cast<Vorn::SceneNode_Root*>(root.get()), nullptr);
  EXPECT_EQ(root->Type, "SceneNode_Root");
  ASSERT_NE(dynamic_cast<Vorn::SceneNode_Transform*>(a.get()), nullptr);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->Parent, nullptr);
  // Words match with exact case, so "transform" finds nothing although "Transform" does.
  EXPECT_EQ(registry->getMatchingSceneNode("transform"), nullptr);
  EXPECT_EQ(registry->getMatchingSceneNode("Joint"), nullptr);
}

} // namespace
