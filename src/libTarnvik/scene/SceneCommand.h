#ifndef VORN_SCENECOMMAND_H
#define VORN_SCENECOMMAND_H

#include "SceneNode.h"
#include "math/VecPosition.h"
#include "parse/StringList.h"

#include <cstddef>
#include <initializer_list>
#include <string>

namespace Vorn {

// The element list of one node command (the word first) or the value list of one property,
// read at its node: the count checks and argument readers that every node type shares.
// Argument 0 is the first element after the command word, or the first property value.
class SceneCommand {
public:
  static SceneCommand command(const SceneNode& node, const StringList& tokens) {
    return SceneCommand(node, tokens, 1);
  }
  static SceneCommand property(const SceneNode& node, const StringList& values) {
    return SceneCommand(node, values, 0);
  }

  // The command word (empty for a property).
  std::string word() const;
  bool is(const char* strWord) const { return m_First == 1 && word() == strWord; }
  // Elements of a command including its word; values of a property.
  std::size_t count() const { return m_Tokens.size(); }

  // True when count() is one of `counts`; otherwise writes `strMessage`, followed by the count
  // when `bWithCount`, on a line of its own and answers false.
  bool expectCount(std::initializer_list<std::size_t> counts, const std::string& strMessage,
                   bool bWithCount = true) const;
  // The same for exactly `args` arguments.
  bool expectArgs(std::size_t args, const std::string& strMessage, bool bWithCount = true) const {
    return expectCount({args + m_First}, strMessage, bWithCount);
  }

  // The same for at least `args` arguments.
  bool expectArgsAtLeast(std::size_t args, const std::string& strMessage,
                         bool bWithCount = true) const;

  // Arguments resolved at the node (variables, evaluations, joins).
  double number(std::size_t arg) const;
  std::string text(std::size_t arg) const;
  bool flag(std::size_t arg) const { return str2bool(text(arg)); }
  VecPosition vector(std::size_t firstArg) const;
  StringList texts() const;
  // Arguments as written, without resolution.
  std::string rawText(std::size_t arg) const;
  bool rawFlag(std::size_t arg) const { return str2bool(rawText(arg)); }
  StringList rawTexts() const;

  // Exactly one argument (three for a vector), resolved into `target`.
  bool storeNumber(double& target, const std::string& strMessage, bool bWithCount = true) const;
  bool storeText(std::string& target, const std::string& strMessage, bool bWithCount = true) const;
  bool storeFlag(bool& target, const std::string& strMessage, bool bWithCount = true) const;
  bool storeVector(VecPosition& target, const std::string& strMessage,
                   bool bWithCount = true) const;

  // A number from a file as an int without undefined behaviour: truncated towards zero,
  // saturated at the int limits, NaN gives 0.
  static int truncateToInt(double value);

private:
  SceneCommand(const SceneNode& node, const StringList& tokens, std::size_t first)
      : m_Node(node), m_Tokens(tokens), m_First(first) {}

  const SceneNode& m_Node;
  const StringList& m_Tokens;
  std::size_t m_First;
};

} // namespace Vorn

#endif
