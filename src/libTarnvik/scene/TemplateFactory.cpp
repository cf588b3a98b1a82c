/*
 * Loads a template on its first request and keeps it for later imports. An import searches the
 * list by name, loads the file on a miss and injects the result into the node.
 */
#include "TemplateFactory.h"

namespace Vorn {

TemplateFactory*& TemplateFactory::instance() {
  static TemplateFactory* factory = nullptr;
  return factory;
}

TemplateFactory* TemplateFactory::getSingleton() {
  TemplateFactory*& factory = instance();
  if (factory == nullptr)
    factory = new TemplateFactory();
  // Imports go through the cache unless another registry has been put in its place.
  if (getInstalled() == nullptr)
    install(factory);
  return factory;
}

void TemplateFactory::freeSingleton() {
  // The base destructor uninstalls the registry.
  delete instance();
  // Without this a later getSingleton would return the deleted factory instead of building a new
  // one.
  instance() = nullptr;
}

SceneTemplate* TemplateFactory::getTemplateInstance(const std::string& strPath) {
  for (const std::unique_ptr<SceneTemplate>& cached : Templates)
    if (cached->getTemplateName() == strPath)
      return cached.get();
  std::unique_ptr<SceneTemplate> loaded(new SceneTemplate());
  if (!loaded->initTemplate(strPath))
    return nullptr;
  // Growing the vector moves the owning pointers, not the templates, so addresses returned earlier
  // stay valid.
  Templates.push_back(std::move(loaded));
  return Templates.back().get();
}

// Pointers handed out by getTemplateInstance dangle after this.
void TemplateFactory::clear() { Templates.clear(); }

TemplateImportT TemplateFactory::importTemplate(const std::string& strPath, SceneNode& node,
                                                const TemplateValueList& values) {
  const SceneTemplate* found = getTemplateInstance(strPath);
  if (found == nullptr)
    return IMPORT_NO_TEMPLATE;
  return found->injectTemplate(node, values) ? IMPORT_DONE : IMPORT_FAILED;
}

} // namespace Vorn
