#ifndef FORMATION_FILE_READER_H
#define FORMATION_FILE_READER_H

#include "formations/FormationTypeInfo.h"
#include "soccer/SoccerEnums.h"

#include <array>
#include <string>

// Reads a formation file into the formation table: blocks of nine data lines, each block
// filling the formation named on its first line. Comment lines start with '#'.
class FormationFileReader {
public:
  typedef std::array<FormationTypeInfo, MAX_FORMATION_TYPES> Table;

  explicit FormationFileReader(Table& formations);

  // False only when the file cannot be opened.
  bool read(const std::string& strFile);

  static constexpr size_t MAX_LINE_LENGTH = 255;
  static constexpr int LINES_PER_BLOCK = 9;

private:
  void readDataLine(std::string& strLine);
  void readFormationIndex(std::string& strLine);
  void readHomeCoordinates(std::string& strLine, bool bX);
  void readRoles(std::string& strLine);
  void readRoleValues(std::string& strLine, int iLine);

  Table& m_Formations;
  FormationTypeInfo* m_Target; // null while a block with a bad index is skipped
  int m_LineInBlock;
};

#endif
