// Loads arbitrary text as the items of a scene's root node, as a scene file's second list.
#include "scene/SceneGraph.h"
#include "scene/SceneNode.h"
#include "scene/SceneNodeFactoryManager.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loader reports every problem on standard error; keep the fuzzer's output readable.
  static const bool bQuiet = [] {
    std::cerr.setstate(std::ios::failbit);
    return true;
  }();
  (void)bQuiet;
  // Constructing a scene graph installs the template cache that imports go through.
  static Vorn::SceneGraph graph;
  const std::string strText(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Vorn::SceneNode> root(
      Vorn::SceneNodeFactoryManager::getSingleton()->getMatchingSceneNode(""));
  if (root && root->loadFromSceneGraph(strText)) {
    std::ostringstream saved;
    root->saveToSceneGraph(saved, "");
  }
  return 0;
}
