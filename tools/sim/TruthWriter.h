#ifndef TARNVIK_SIM_TRUTHWRITER_H
#define TARNVIK_SIM_TRUTHWRITER_H

#include "TruthFrame.h"

#include <fstream>
#include <string>

class SimPlayer;
class World;

// Writes the ground truth of every cycle as one JSON line.
class TruthWriter {
public:
  bool open(const std::string& strFile);
  bool isOpen() const { return m_Out.is_open(); }
  void write(const World& world);
  // The JSON text of one cycle, without the end of line.
  static std::string line(const World& world);

private:
  static TruthPlayer player(const SimPlayer& player);
  std::ofstream m_Out;
};

#endif
