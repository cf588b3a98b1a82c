#ifndef VORN_TEMPLATEFACTORY_H
#define VORN_TEMPLATEFACTORY_H

#include "SceneTemplate.h"
#include "SceneTemplateRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

typedef std::vector<std::unique_ptr<SceneTemplate>> TemplateList;

// The process-wide cache of loaded templates, and the registry through which importScene
// reaches them: getSingleton installs it whenever no registry is installed. Templates are cached
// under the name the file was opened by, so a path found only below RSG_BASE_PATH is loaded again
// on every request made with the short path.
class TemplateFactory : public SceneTemplateRegistry {
public:
  static TemplateFactory* getSingleton();
  static void freeSingleton();

  // The cached template named exactly `strPath`, or a newly loaded one; null (nothing cached)
  // when the file cannot be loaded.
  SceneTemplate* getTemplateInstance(const std::string& strPath);
  void clear();
  const TemplateList& getTemplates() const { return Templates; }

  TemplateImportT importTemplate(const std::string& strPath, SceneNode& node,
                                 const TemplateValueList& values) override;

private:
  TemplateFactory() = default;
  ~TemplateFactory() override = default;
  TemplateFactory(const TemplateFactory&) = delete;
  TemplateFactory& operator=(const TemplateFactory&) = delete;
  static TemplateFactory*& instance();

  TemplateList Templates;
};

} // namespace Vorn

#endif
