#ifndef TARNVIK_TESTS_SCENETESTSUPPORT_H
#define TARNVIK_TESTS_SCENETESTSUPPORT_H

#include "scene/SceneNode.h"
#include "scene/SceneNodeFactoryManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace SceneTest {

// A fresh node of the type word, owned by the caller.
inline std::unique_ptr<Vorn::SceneNode> makeNode(const std::string& strType) {
  return std::unique_ptr<Vorn::SceneNode>(
      Vorn::SceneNodeFactoryManager::getSingleton()->getMatchingSceneNode(strType));
}

// What one load did: its result and everything it wrote on standard error.
struct LoadResult {
  std::unique_ptr<Vorn::SceneNode> root;
  bool ok;
  std::string errors;
};

// Loads the items of a root expression, "( ITEM ... )".
inline LoadResult loadRoot(const std::string& strScene) {
  LoadResult result{makeNode(""), false, std::string()};
  testing::internal::CaptureStderr();
  result.ok = result.root->loadFromSceneGraph(strScene);
  result.errors = testing::internal::GetCapturedStderr();
  return result;
}

} // namespace SceneTest

#endif
