#include "parse/SLangParser.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds one perception message of a full 11-against-11 match, as the connection hands it
// over: the server's text wrapped in one extra pair of parentheses.
class PerceptionWriter {
public:
  std::string write() {
    m_Text = "(";
    m_Text += "(time (now " + number(100, 600) + "))";
    m_Text += "(GS (t " + number(0, 300) + ") (pm PlayOn))";
    m_Text += "(GYR (n torso) (rt " + triple(-5, 5) + "))";
    m_Text += "(ACC (n torso) (a " + triple(-1, 10) + "))";
    for (const char* foot : {"lf", "rf"})
      m_Text += std::string("(FRP (n ") + foot + ") (c " + triple(-0.1, 0.1) + ") (f " +
                triple(-2, 25) + "))";
    for (const char* joint : Joints)
      m_Text += std::string("(HJ (n ") + joint + ") (ax " + number(-90, 90) + "))";
    writeSee();
    m_Text += ")";
    return m_Text;
  }

private:
  static constexpr const char* Joints[] = {
      "hj1",  "hj2",  "laj1", "laj2", "laj3", "laj4", "raj1", "raj2", "raj3", "raj4", "llj1",
      "llj2", "llj3", "llj4", "llj5", "llj6", "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6"};
  static constexpr const char* Landmarks[] = {"F1L", "F2L", "F1R", "F2R",
                                              "G1L", "G2L", "G1R", "G2R"};
  static constexpr const char* BodyParts[] = {"head", "rlowerarm", "llowerarm", "rfoot", "lfoot"};

  void writeSee() {
    m_Text += "(See";
    for (const char* landmark : Landmarks)
      m_Text += std::string(" (") + landmark + " " + pol() + ")";
    m_Text += " (B " + pol() + ")";
    // The players in view: most of both teams, as in a crowded midfield.
    for (int i = 0; i < 14; ++i) {
      m_Text += std::string(" (P (team ") + (i % 2 == 0 ? "Solvane" : "Opponents") + ") (id " +
                std::to_string(i / 2 + 2) + ")";
      for (const char* part : BodyParts)
        m_Text += std::string(" (") + part + " " + pol() + ")";
      m_Text += ")";
    }
    m_Text += ")";
  }

  std::string pol() {
    return "(pol " + number(0.5, 30) + " " + number(-60, 60) + " " + number(-40, 10) + ")";
  }

  std::string triple(double low, double high) {
    return number(low, high) + " " + number(low, high) + " " + number(low, high);
  }

  std::string number(double low, double high) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f",
                  std::uniform_real_distribution<double>(low, high)(m_Random));
    return buffer;
  }

  std::mt19937 m_Random{20240611};
  std::string m_Text;
};

// Splits an element and every nested list in it, down to the atoms, as the world model does
// when it descends through a message; returns the number of atoms.
std::size_t splitAllLevels(const std::string& strExpression) {
  Vorn::StringList tokens;
  Vorn::SLangParser::parseSExpression(strExpression, tokens, nullptr);
  std::size_t atoms = 0;
  for (const std::string& token : tokens)
    atoms += !token.empty() && token[0] == '(' ? splitAllLevels(token) : 1;
  return atoms;
}

// The same descent with one token list per level kept from message to message, as the world
// model keeps its lists; their strings keep their buffers between calls.
class ReusingSplitter {
public:
  std::size_t split(const std::string& strExpression) { return split(strExpression, 0); }

private:
  std::size_t split(const std::string& strExpression, std::size_t level) {
    if (m_Levels.size() <= level)
      m_Levels.resize(level + 1);
    Vorn::SLangParser::parseSExpression(strExpression, m_Levels[level], nullptr);
    std::size_t atoms = 0;
    for (const std::string& token : m_Levels[level])
      atoms += !token.empty() && token[0] == '(' ? split(token, level + 1) : 1;
    return atoms;
  }

  std::vector<Vorn::StringList> m_Levels;
};

// The message of every benchmark below; false, with the benchmark skipped, when it cannot serve.
bool makeMessage(std::string& strMessage, benchmark::State& state) {
  strMessage = PerceptionWriter().write();
  Vorn::StringList nodes;
  if (!Vorn::SLangParser::parseSExpression(strMessage, nodes, nullptr) || nodes.size() != 29) {
    state.SkipWithError("the generated message does not split into its 29 nodes");
    return false;
  }
  return true;
}

void reportBytes(benchmark::State& state, const std::string& strMessage) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(strMessage.size()));
  state.counters["message_bytes"] = static_cast<double>(strMessage.size());
}

// The reader alone on the whole message once: its 29 nodes into a list kept between calls.
void BM_SplitPerceptionTopLevel(benchmark::State& state) {
  std::string strMessage;
  if (!makeMessage(strMessage, state))
    return;
  Vorn::StringList nodes;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vorn::SLangParser::parseSExpression(strMessage, nodes, nullptr));
    benchmark::ClobberMemory();
  }
  reportBytes(state, strMessage);
}
BENCHMARK(BM_SplitPerceptionTopLevel);

// Every level with fresh lists on every call.
void BM_SplitPerceptionAllLevels(benchmark::State& state) {
  std::string strMessage;
  if (!makeMessage(strMessage, state))
    return;
  std::size_t atoms = 0;
  for (auto _ : state) {
    atoms = splitAllLevels(strMessage);
    benchmark::DoNotOptimize(atoms);
  }
  reportBytes(state, strMessage);
  state.counters["atoms"] = static_cast<double>(atoms);
}
BENCHMARK(BM_SplitPerceptionAllLevels);

// Every level with the lists kept between calls.
void BM_SplitPerceptionAllLevelsReusingLists(benchmark::State& state) {
  std::string strMessage;
  if (!makeMessage(strMessage, state))
    return;
  ReusingSplitter splitter;
  std::size_t atoms = 0;
  for (auto _ : state) {
    atoms = splitter.split(strMessage);
    benchmark::DoNotOptimize(atoms);
  }
  reportBytes(state, strMessage);
  state.counters["atoms"] = static_cast<double>(atoms);
}
BENCHMARK(BM_SplitPerceptionAllLevelsReusingLists);

// The scale for the readers above: one memchr pass over the same message for a byte it lacks.
void BM_SplitPerceptionMemchrScan(benchmark::State& state) {
  std::string strMessage;
  if (!makeMessage(strMessage, state))
    return;
  const char absent = '\x01';
  if (strMessage.find(absent) != std::string::npos) {
    state.SkipWithError("the byte looked for occurs in the message");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(strMessage.data());
    const void* found = std::memchr(strMessage.data(), absent, strMessage.size());
    benchmark::DoNotOptimize(found);
  }
  reportBytes(state, strMessage);
}
BENCHMARK(BM_SplitPerceptionMemchrScan);

} // namespace
