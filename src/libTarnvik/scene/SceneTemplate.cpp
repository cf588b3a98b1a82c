/*
 * Loads a scene template from a file and builds it into a node with given parameter values.
 * initTemplate splits the text into a version header and a body, and keeps the body's tokens and
 * the declared parameter names. injectTemplate then sets the parameters as variables of the node
 * and lets the node load the tokens. It refuses to run while TemplateName is empty, and that name
 * is set only once a load has succeeded.
 */
#include "SceneTemplate.h"

#include "SceneNode.h"
#include "data/InstallLayout.h"
#include "parse/SLangParser.h"

#include <algorithm>
#include <iostream>

namespace Vorn {

namespace {

bool startsWith(const std::string& str, const char* strPrefix) {
  // compare cuts the range to the string's length, so a string shorter than the prefix simply
  // gives false.
  return str.compare(0, std::char_traits<char>::length(strPrefix), strPrefix) == 0;
}

} // namespace

bool SceneTemplate::initTemplate(const std::string& strFileName) {
  std::string strName = strFileName;
  // The path as given comes first; the install directory is used only when no such file exists.
  if (!SLangParser::fileExists(strName))
    strName = InstallLayout::basePath() + "/" + strName;
  std::string strFile;
  if (!SLangParser::loadFile(strName, strFile)) {
    std::cerr << "(SceneTemplate::SceneTemplate) Could not open file: '" << strName << "'\n";
    return false;
  }
  StringList parts;
  // Header and body stand side by side in the file, so outer brackets turn them into one list:
  // "(RSG 0 1) (nd ...)" becomes "((RSG 0 1) (nd ...))", which has two parts.
  if (!SLangParser::parseSExpression("(" + strFile + ")", parts, nullptr)) {
    std::cerr << "(SceneTemplate::SceneTemplate) Could not split S-Expression\n";
    return false;
  }
  if (parts.size() != 2) {
    std::cerr << "(SceneTemplate::SceneTemplate) Insufficient or excessive amount of tokens: "
              << parts.size() << "\n";
    return false;
  }
  if (!loadTemplateHeader(parts[0]) || !loadBody(parts[1]))
    return false;
  TemplateName = strName;
  return true;
}

bool SceneTemplate::loadTemplateHeader(const std::string& strHeader) {
  StringList parts;
  if (!SLangParser::parseSExpression(strHeader, parts, nullptr)) {
    std::cerr << "(SceneTemplate::loadTemplateHeader) Error in parsing\n";
    return false;
  }
  if (parts.size() != 3) {
    std::cerr << "(SceneTemplate::loadTemplateHeader) Token size mismatch\n";
    return false;
  }
  if (parts[0] != "RSG") {
    std::cerr << "(SceneTemplate::loadTemplateHeader) This is not a scene version command: "
              << parts[0] << "\n";
    return false;
  }
  // Versions are compared as text, so "0" passes but "00" does not.
  if (parts[1] != "0") {
    std::cerr << "(SceneTemplate::loadTemplateHeader) Major version is not supported: " << parts[1]
              << "\n";
    return false;
  }
  if (parts[2] != "1") {
    std::cerr << "(SceneTemplate::loadTemplateHeader) Minor version is not supported: " << parts[2]
              << "\n";
    return false;
  }
  MajorVersion = parts[1];
  MinorVersion = parts[2];
  return true;
}

bool SceneTemplate::loadBody(const std::string& strBody) {
  TemplateTokens.clear();
  if (!SLangParser::parseSExpression(strBody, TemplateTokens, nullptr)) {
    std::cerr << "(SceneTemplate::SceneTemplate) Could not split template's S-Expression\n";
    return false;
  }
  if (TemplateTokens.empty()) {
    std::cerr << "(SceneTemplate::SceneTemplate) Insufficient tokens:" << strBody << "\n";
    return false;
  }
  ParameterNames.clear();
  const auto decl = std::find_if(TemplateTokens.begin(), TemplateTokens.end(),
                                 [](const std::string& str) { return startsWith(str, "(templ"); });
  // A body without a declaration is valid and takes no parameters.
  if (decl == TemplateTokens.end())
    return true;
  if (!parseTemplateDecl(*decl))
    return false;
  // The declaration goes only after it has been parsed, since `decl` points into this list, and
  // the node then loads the body without it.
  TemplateTokens.erase(decl);
  return true;
}

bool SceneTemplate::parseTemplateDecl(const std::string& strDecl) {
  ParameterNames.clear();
  StringList parts;
  if (!SLangParser::parseSExpression(strDecl, parts, nullptr)) {
    std::cerr << "(SceneTemplate::parseTemplate) Error in splitting S-Expression\n";
    return false;
  }
  // Part 0 is the declaring word itself, so a single part means an empty parameter list, which is
  // accepted with a warning.
  if (parts.size() < 2) {
    std::cerr << "(SceneTemplate::parseTemplate) Warning: No parameters: " << strDecl << "\n";
    return true;
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // The empty test guards the index. The "$" stays in the stored name, so "(templ $a $b)" gives
    // "$a" and "$b".
    if (parts[i].empty() || parts[i][0] != '$') {
      std::cerr << "SceneTemplate::parseTemplate: This is not a variable decleration: '" << parts[i]
                << "'\n";
      return false;
    }
    ParameterNames.push_back(parts[i]);
  }
  return true;
}

bool SceneTemplate::injectTemplate(SceneNode& node, const TemplateValueList& values) const {
  if (TemplateName.empty())
    return false;
  // Values are matched to parameters by position, so the counts must agree before the node is
  // changed.
  if (values.size() != ParameterNames.size()) {
    std::cerr << "(SceneTemplate::injectTemplate) Parameters and values size mismatch: "
              << node.Name << "\n";
    return false;
  }
  for (std::size_t i = 0; i < ParameterNames.size(); ++i) {
    TGenericData* variable = node.Variables.getData(ParameterNames[i]);
    variable->setValue(values[i]);
    variable->setName(ParameterNames[i]);
  }
  // The node works on a copy, so the template can be injected again with other values.
  StringList tokens = TemplateTokens;
  return node.loadFromParsedTokens(tokens, 0);
}

void SceneTemplate::getTemplateVersion(std::string& strMajor, std::string& strMinor) const {
  strMajor = MajorVersion;
  strMinor = MinorVersion;
}

} // namespace Vorn
