#ifndef VORN_SCENENODEFACTORY_H
#define VORN_SCENENODEFACTORY_H

#include <string>

namespace Vorn {

class SceneNode;

// Creates the nodes of one node type.
class SceneNodeFactory {
public:
  // Virtual, because the registry deletes its factories through this base.
  virtual ~SceneNodeFactory();
  virtual bool supportsNodeType(const std::string& strType) const = 0;
  // A new, unattached node, owned by the caller.
  virtual SceneNode* createInstance() const = 0;
};

} // namespace Vorn

#endif
