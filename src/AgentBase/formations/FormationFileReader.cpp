#include "formations/FormationFileReader.h"

#include "parse/Parse.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>

namespace {

// Also catches a line holding just the "\r" of a Windows line ending. The unsigned char matters:
// isspace is undefined for negative values.
bool isBlank(const std::string& strLine) {
  return std::all_of(strLine.begin(), strLine.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

FormationFileReader::FormationFileReader(Table& formations)
    : m_Formations(formations), m_Target(nullptr), m_LineInBlock(0) {}

bool FormationFileReader::read(const std::string& strFile) {
  std::ifstream in(strFile);
  if (!in) {
    std::cerr << "(readValues::readValues) Could not open file '" << strFile << "'" << std::endl;
    return false;
  }
  std::string strLine;
  while (std::getline(in, strLine)) {
    if (strLine.size() > MAX_LINE_LENGTH) {
      std::cerr << "(Formations::loadFromFile) Line longer than " << MAX_LINE_LENGTH
                << " characters skipped: '" << strLine << "'" << std::endl;
      continue;
    }
    if (strLine.empty() || strLine[0] == '#' || isBlank(strLine))
      continue;
    readDataLine(strLine);
    // Runs 0 to 8 and wraps. It also counts through a skipped block, so the next index line is
    // still met at 0.
    m_LineInBlock = (m_LineInBlock + 1) % LINES_PER_BLOCK;
  }
  return true;
}

void FormationFileReader::readDataLine(std::string& strLine) {
  if (m_LineInBlock == 0) {
    readFormationIndex(strLine);
    return;
  }
  if (m_Target == nullptr)
    return;
  switch (m_LineInBlock) {
  case 1:
  case 2:
    readHomeCoordinates(strLine, m_LineInBlock == 1);
    break;
  case 3:
    readRoles(strLine);
    break;
  default:
    readRoleValues(strLine, m_LineInBlock);
  }
}

void FormationFileReader::readFormationIndex(std::string& strLine) {
  char* cursor = &strLine[0];
  const int iIndex = Vorn::Parse::parseFirstInt(&cursor);
  if (iIndex < 0 || iIndex >= MAX_FORMATION_TYPES) {
    std::cerr << "(Formations::loadFromFile) Formation index outside 0 ... "
              << MAX_FORMATION_TYPES - 1 << ", block skipped: '" << strLine << "'" << std::endl;
    // Makes readDataLine ignore the eight lines left in this block.
    m_Target = nullptr;
    return;
  }
  m_Target = &m_Formations[iIndex];
}

void FormationFileReader::readHomeCoordinates(std::string& strLine, bool bX) {
  char* cursor = &strLine[0];
  for (int i = 0; i < FormationTypeInfo::PLAYERS; ++i) {
    const double dValue = Vorn::Parse::parseFirstDouble(&cursor);
    if (bX)
      m_Target->setXPosHome(dValue, i);
    else
      m_Target->setYPosHome(dValue, i);
  }
}

void FormationFileReader::readRoles(std::string& strLine) {
  char* cursor = &strLine[0];
  bool bReported = false;
  for (int i = 0; i < FormationTypeInfo::PLAYERS; ++i) {
    const int iRole = Vorn::Parse::parseFirstInt(&cursor);
    // A bad role leaves that player's type unchanged, and the rest of the line is still read; the
    // message appears once per line.
    if (FormationTypeInfo::isRoleIndex(iRole)) {
      m_Target->setPlayerType(static_cast<PlayerT>(iRole), i);
    } else if (!bReported) {
      std::cerr << "(Formations::loadFromFile) Role outside 0 ... " << MAX_PLAYER_TYPES - 1
                << " ignored: '" << strLine << "'" << std::endl;
      bReported = true;
    }
  }
}

void FormationFileReader::readRoleValues(std::string& strLine, int iLine) {
  char* cursor = &strLine[0];
  for (int r = 0; r < MAX_PLAYER_TYPES; ++r) {
    PlayerTypeInfo* role = m_Target->getPlayerTypeInfo(r);
    if (iLine == 6) {
      // Just the value 1 means true; 0, 2 or -1 give false.
      role->setBehindBall(Vorn::Parse::parseFirstInt(&cursor) == 1);
      continue;
    }
    const double dValue = Vorn::Parse::parseFirstDouble(&cursor);
    switch (iLine) {
    case 4:
      role->setAttrX(dValue);
      break;
    case 5:
      role->setAttrY(dValue);
      break;
    case 7:
      role->setMinX(dValue);
      break;
    default:
      role->setMaxX(dValue);
    }
  }
}
