#ifndef VORN_SCENEMARKERNODE_H
#define VORN_SCENEMARKERNODE_H

#include "SceneNode.h"

#include <ostream>
#include <string>

namespace Vorn {

// The shape of the node types without commands of their own: every command word is unknown,
// no property exists, and saving writes one comment line. Base is SceneNode or one of the
// perceptor and effector bases.
template <class Base> class SceneMarkerNode : public Base {
public:
  bool parseNodeSpecificCommand(const StringList& tokens) override {
    return SceneNode::reportUnknownCommand(m_Class, tokens);
  }
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override {
    os << strGap << m_SaveLine << "\n";
  }
  void getNodeSpecificProperties(StringList&) const override {}
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList&) override {
    return SceneNode::reportNoSuchProperty(m_Class, strName);
  }

protected:
  SceneMarkerNode(const char* strClass, const char* strSaveLine)
      : m_Class(strClass), m_SaveLine(strSaveLine) {}

private:
  const char* m_Class;
  const char* m_SaveLine;
};

} // namespace Vorn

#endif
