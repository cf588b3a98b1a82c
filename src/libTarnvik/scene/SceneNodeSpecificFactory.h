#ifndef VORN_SCENENODESPECIFICFACTORY_H
#define VORN_SCENENODESPECIFICFACTORY_H

#include "SceneNodeFactory.h"

#include <string>

namespace Vorn {

// The factory of node class T, which answers for its own type words.
template <class T> class SceneNodeSpecificFactory : public SceneNodeFactory {
public:
  bool supportsNodeType(const std::string& strType) const override {
    return T::supportsNodeType(strType);
  }
  SceneNode* createInstance() const override { return new T(); }
};

} // namespace Vorn

#endif
