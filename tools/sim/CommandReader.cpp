/*
 * Turns the body of one message, a row of parenthesised lists, into SimCommand values. The body is
 * split into its top-level lists, then each list is split again and judged by its first word,
 * which picks the command kind and the check on the remaining words. A first word that is no known
 * keyword is taken as the name of a joint effector. The helpers fill the command while they check
 * it, so after a false return it may be half filled and must be thrown away.
 */
#include "CommandReader.h"

#include "SimText.h"
#include "parse/SLangParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool splitList(const std::string& strText, Vorn::StringList& tokens) {
  tokens.clear();
  if (strText.empty() || strText.front() != '(')
    return false;
  return Vorn::SLangParser::parseSExpression(strText, tokens, nullptr);
}

bool isList(const std::string& strText) {
  return !strText.empty() && strText.front() == '(' && strText.back() == ')';
}

} // namespace

bool CommandReader::read(const std::string& strBody, std::vector<SimCommand>& commands,
                         std::vector<std::string>& problems) {
  Vorn::StringList nodes;
  // The added parentheses make the whole body one list, so "(syn)(say hi)" splits into the nodes
  // "(syn)" and "(say hi)".
  if (!splitList("(" + strBody + ")", nodes))
    return false;
  for (const std::string& strNode : nodes) {
    SimCommand command;
    std::string strProblem;
    // A bad command does not end the loop: the ones after it are still read, and the good ones
    // keep their order.
    if (readOne(strNode, command, strProblem))
      commands.push_back(command);
    else
      problems.push_back(strProblem + ": '" + strNode + "'");
  }
  return true;
}

bool CommandReader::readOne(const std::string& strNode, SimCommand& command,
                            std::string& strProblem) {
  Vorn::StringList tokens;
  // The last test turns away a list whose head is itself a list, such as "((a) 1)".
  if (!isList(strNode) || !splitList(strNode, tokens) || tokens.empty() || isList(tokens[0])) {
    strProblem = "not a command";
    return false;
  }
  const std::string& strHead = tokens[0];
  // Set before the checks, so that any later return of false already carries its reason.
  strProblem = "malformed " + strHead;
  if (strHead == "scene") {
    // (scene PATH ARGUMENT ...): a typed robot names its type after the path.
    command.kind = SimCommand::Scene;
    command.name = tokens.size() >= 2 ? tokens[1] : "";
    if (tokens.size() > 2)
      command.arguments.assign(tokens.begin() + 2, tokens.end());
    return tokens.size() >= 2 && std::all_of(tokens.begin() + 1, tokens.end(), SimText::isWord);
  }
  if (strHead == "init") {
    command.kind = SimCommand::Init;
    return readInit(tokens, command);
  }
  if (strHead == "say") {
    command.kind = SimCommand::Say;
    command.name = tokens.size() >= 2 ? tokens[1] : "";
    return tokens.size() == 2 && SimText::isWord(command.name);
  }
  if (strHead == "syn") {
    command.kind = SimCommand::Sync;
    return tokens.size() == 1;
  }
  if (strHead == "beam") {
    command.kind = SimCommand::Beam;
    return tokens.size() == 4 && readNumbers(tokens, 1, command.values);
  }
  // One or two numbers are accepted for any name; whether the count suits the joint is not decided
  // here.
  command.kind = SimCommand::Joint;
  command.name = strHead;
  return (tokens.size() == 2 || tokens.size() == 3) && readNumbers(tokens, 1, command.values);
}

bool CommandReader::readNumbers(const std::vector<std::string>& tokens, size_t uiFirst,
                                std::vector<double>& values) {
  for (size_t i = uiFirst; i < tokens.size(); ++i) {
    char* end = nullptr;
    const double d = std::strtod(tokens[i].c_str(), &end);
    // strtod accepts more than is wanted: "1.5x" stops early at the x, and "nan", "inf" or an
    // overflowing "1e999" give values that are not finite. An empty word leaves end at the
    // terminator, so it needs its own test.
    if (tokens[i].empty() || *end != '\0' || !std::isfinite(d))
      return false;
    values.push_back(d);
  }
  return true;
}

bool CommandReader::readInit(const std::vector<std::string>& tokens, SimCommand& command) {
  bool bTeam = false;
  for (size_t i = 1; i < tokens.size(); ++i) {
    Vorn::StringList pair;
    if (!splitList(tokens[i], pair) || pair.size() != 2)
      return false;
    std::vector<double> number;
    if (pair[0] == "unum" && readNumbers(pair, 1, number))
      command.unum = number[0] >= 0.0 && number[0] < 100.0 ? static_cast<int>(number[0]) : 0;
    else if (pair[0] == "teamname" && SimText::isWord(pair[1]))
      bTeam = true, command.name = pair[1];
    else
      return false;
  }
  // The team name is required, while the number may be left out; the pairs may come in either
  // order.
  return bTeam;
}
