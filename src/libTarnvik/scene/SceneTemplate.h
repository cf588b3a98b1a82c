#ifndef VORN_SCENETEMPLATE_H
#define VORN_SCENETEMPLATE_H

#include "SceneTemplateRegistry.h"
#include "parse/StringList.h"

#include <string>

namespace Vorn {

class SceneNode;

// One template file: a "(RSG 0 1)" header and a body of node items, one of which may declare
// the parameters, (templ $a $b ...). Importing runs the body at the importing node with the
// parameters bound to the import's arguments.
class SceneTemplate {
public:
  // Loads the file; a name that names no existing file is looked up below RSG_BASE_PATH.
  bool initTemplate(const std::string& strFileName);
  bool loadTemplateHeader(const std::string& strHeader);
  bool parseTemplateDecl(const std::string& strDecl);
  // Binds the parameters as variables of `node` and handles the body there. The body is
  // copied first, so a switch that splices into it leaves the template as it was.
  bool injectTemplate(SceneNode& node, const TemplateValueList& values) const;

  // The name under which the file was opened; empty until loading succeeded.
  std::string getTemplateName() const { return TemplateName; }
  void getTemplateVersion(std::string& strMajor, std::string& strMinor) const;
  const StringList& getParameterNames() const { return ParameterNames; }
  const StringList& getTemplateTokens() const { return TemplateTokens; }

private:
  bool loadBody(const std::string& strBody);

  std::string TemplateName;
  StringList TemplateTokens;
  std::string MinorVersion;
  std::string MajorVersion;
  StringList ParameterNames;
};

} // namespace Vorn

#endif
