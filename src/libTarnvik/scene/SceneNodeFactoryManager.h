#ifndef VORN_SCENENODEFACTORYMANAGER_H
#define VORN_SCENENODEFACTORYMANAGER_H

#include "SceneNodeFactory.h"

#include <string>
#include <vector>

namespace Vorn {

class SceneNode;

typedef std::vector<const SceneNodeFactory*> NodeFactoryList;

// The process-wide registry that turns a type word of an "nd" declaration into a new node.
class SceneNodeFactoryManager {
public:
  static SceneNodeFactoryManager* getSingleton();
  static void freeSingleton();

  // A new node of the first factory, in registration order, that accepts the word; null when
  // none does. The caller owns the node.
  SceneNode* getMatchingSceneNode(const std::string& strType) const;
  // Appends the factory; the registry owns it from then on.
  void registerSceneNode(const SceneNodeFactory* factory);
  // Empties the registry and registers every known node type in its fixed order.
  void registerSceneNodes();
  void clear();

  const NodeFactoryList& getFactories() const { return Factories; }

private:
  SceneNodeFactoryManager();
  ~SceneNodeFactoryManager();
  SceneNodeFactoryManager(const SceneNodeFactoryManager&) = delete;
  SceneNodeFactoryManager& operator=(const SceneNodeFactoryManager&) = delete;
  static SceneNodeFactoryManager* singletonOperation(bool bFree);

  NodeFactoryList Factories;
};

} // namespace Vorn

#endif
