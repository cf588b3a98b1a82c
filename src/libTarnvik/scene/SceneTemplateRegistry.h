#ifndef VORN_SCENETEMPLATEREGISTRY_H
#define VORN_SCENETEMPLATEREGISTRY_H

#include "data/TGenericData.h"

#include <string>
#include <vector>

namespace Vorn {

class SceneNode;

// The argument values of one importScene, resolved at the importing node, in order.
typedef std::vector<TGenericData> TemplateValueList;

// How one import went.
enum TemplateImportT {
  IMPORT_DONE = 0,        // the template was injected
  IMPORT_NO_TEMPLATE = 1, // no template could be had for the path
  IMPORT_FAILED = 2       // the template was found but its injection failed
};

// What the node reader needs of the template cache: fetch the template of a path and inject
// it into the importing node. The node reader itself refuses a template that is already being
// imported further up (it keeps the paths in SceneNode::ImportingTemplates), so an
// implementation need not guard against recursion.
class SceneTemplateRegistry {
public:
  virtual ~SceneTemplateRegistry();

  // The registry that importScene uses; null until one is installed (then every import
  // reports that no template could be had).
  static SceneTemplateRegistry* getInstalled();
  // Installs `registry` (not owned; null uninstalls).
  static void install(SceneTemplateRegistry* registry);

  // Finds or loads the template of `strPath` (the path exactly as written) and injects it
  // into `node`: binds its parameters to `values` as variables of `node` and handles its
  // elements at `node` with loadFromParsedTokens.
  virtual TemplateImportT importTemplate(const std::string& strPath, SceneNode& node,
                                         const TemplateValueList& values) = 0;

private:
  static SceneTemplateRegistry*& installed();
};

} // namespace Vorn

#endif
