/*
 * Holds the factory base's only out-of-line definition, its defaulted destructor.
 */
#include "SceneNodeFactory.h"

namespace Vorn {

SceneNodeFactory::~SceneNodeFactory() = default;

} // namespace Vorn
