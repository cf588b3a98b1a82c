/*
 * Keeps one process-wide pointer to the registry in use, which a registry clears on its own
 * destruction only if it is still the installed one.
 */
#include "SceneTemplateRegistry.h"

namespace Vorn {

SceneTemplateRegistry::~SceneTemplateRegistry() {
  if (installed() == this)
    installed() = nullptr;
}

SceneTemplateRegistry*& SceneTemplateRegistry::installed() {
  static SceneTemplateRegistry* registry = nullptr;
  return registry;
}

SceneTemplateRegistry* SceneTemplateRegistry::getInstalled() { return installed(); }

void SceneTemplateRegistry::install(SceneTemplateRegistry* registry) { installed() = registry; }

} // namespace Vorn
