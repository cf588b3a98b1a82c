/*
 * Checks the length of a parsed element list and reads its elements as numbers, strings or vectors
 * for the node that owns the command. A caller tests the count and then fetches arguments by
 * index, or uses a store method that does both. Indexes are shifted by m_First, 1 for a command
 * and 0 for a property, so argument 0 skips the command word where there is one.
 */
#include "SceneCommand.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

namespace Vorn {

std::string SceneCommand::word() const {
  return m_First == 1 && !m_Tokens.empty() ? m_Tokens[0] : std::string();
}

bool SceneCommand::expectCount(std::initializer_list<std::size_t> counts,
                               const std::string& strMessage, bool bWithCount) const {
  // Sizes here include the command word: {2, 3} on a command accepts one or two arguments.
  if (std::find(counts.begin(), counts.end(), m_Tokens.size()) != counts.end())
    return true;
  std::cerr << strMessage;
  if (bWithCount)
    std::cerr << m_Tokens.size();
  std::cerr << "\n";
  return false;
}

bool SceneCommand::expectArgsAtLeast(std::size_t args, const std::string& strMessage,
                                     bool bWithCount) const {
  // The offset is added to args rather than taken from the size, since the unsigned size would
  // wrap around for an empty list.
  if (m_Tokens.size() >= args + m_First)
    return true;
  // No size matches an empty list, so this call goes straight to the message and returns false.
  return expectCount({}, strMessage, bWithCount);
}

double SceneCommand::number(std::size_t arg) const {
  return m_Node.readNumber(m_Tokens.at(m_First + arg));
}

std::string SceneCommand::text(std::size_t arg) const {
  return m_Node.readString(m_Tokens.at(m_First + arg));
}

VecPosition SceneCommand::vector(std::size_t firstArg) const {
  return VecPosition(number(firstArg), number(firstArg + 1), number(firstArg + 2));
}

StringList SceneCommand::texts() const {
  StringList result;
  for (std::size_t i = m_First; i < m_Tokens.size(); ++i)
    result.push_back(m_Node.readString(m_Tokens[i]));
  return result;
}

std::string SceneCommand::rawText(std::size_t arg) const { return m_Tokens.at(m_First + arg); }

StringList SceneCommand::rawTexts() const {
  return StringList(m_Tokens.begin() + static_cast<std::ptrdiff_t>(m_First), m_Tokens.end());
}

bool SceneCommand::storeNumber(double& target, const std::string& strMessage,
                               bool bWithCount) const {
  if (!expectArgs(1, strMessage, bWithCount))
    return false;
  // Reached only after the count check, so a mismatch leaves target with its old value.
  target = number(0);
  return true;
}

bool SceneCommand::storeText(std::string& target, const std::string& strMessage,
                             bool bWithCount) const {
  if (!expectArgs(1, strMessage, bWithCount))
    return false;
  target = text(0);
  return true;
}

bool SceneCommand::storeFlag(bool& target, const std::string& strMessage, bool bWithCount) const {
  if (!expectArgs(1, strMessage, bWithCount))
    return false;
  target = flag(0);
  return true;
}

bool SceneCommand::storeVector(VecPosition& target, const std::string& strMessage,
                               bool bWithCount) const {
  if (!expectArgs(3, strMessage, bWithCount))
    return false;
  target = vector(0);
  return true;
}

int SceneCommand::truncateToInt(double value) {
  // NaN fails both range comparisons below and would reach the cast, so it must be caught first.
  if (std::isnan(value))
    return 0;
  if (value >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (value <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(value);
}

} // namespace Vorn
