/*
 * Implements a variant whose only storage is text plus a kind. Arithmetic reads the operands back
 * from text, computes in double and formats the result again, so each step rounds to six decimals.
 * The left operand's kind selects the branch, and its name travels into the result.
 */
#include "TGenericData.h"

#include "math/Units.h"
#include "parse/SLangParser.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Vorn {

const TGenericData UnknownData(std::string("NaN"));

namespace {

// The complete "%f" text, however long (very large magnitudes give over 300 characters).
std::string formatNumber(double value) {
  // With no buffer, snprintf only measures: 1e300 needs 308 characters. The text is then written
  // with one extra place for the terminating null, which the final resize drops.
  const int iLength = std::snprintf(nullptr, 0, "%f", value);
  std::string strText(static_cast<std::size_t>(iLength) + 1, '\0');
  std::snprintf(&strText[0], strText.size(), "%f", value);
  strText.resize(static_cast<std::size_t>(iLength));
  return strText;
}

// The IEEE quotient, built without dividing by zero: 0/0 is a quiet NaN, x/0 a signed infinity.
double quotient(double numerator, double denominator) {
  // A NaN denominator also passes this test and yields NaN by ordinary division.
  if (denominator != 0)
    return numerator / denominator;
  if (numerator == 0 || std::isnan(numerator))
    return std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Comparing sign bits also honours a negative zero: -3/0 is -infinity, and -3/-0.0 is +infinity.
  return std::signbit(numerator) != std::signbit(denominator) ? -infinity : infinity;
}

const char* kindWord(TDataType type) {
  switch (type) {
  case DT_NUMBER:
    return "number";
  case DT_STRING:
    return "string";
  default:
    return "unknown";
  }
}

} // namespace

TGenericData::TGenericData() : m_DataType(DT_ILLEGAL) {}

TGenericData::TGenericData(const double& value) : m_DataType(DT_ILLEGAL) { setValue(value); }

TGenericData::TGenericData(const std::string& value) : m_DataType(DT_ILLEGAL) { setValue(value); }

TGenericData::TGenericData(const TGenericData& data)
    : m_DataType(data.m_DataType), m_DataName(data.m_DataName), m_DataValue(data.m_DataValue) {}

TGenericData::~TGenericData() {}

double TGenericData::getAsDouble() const {
  // The match is exact, so the lower-case "nan" that formatting a NaN gives goes on to the parser
  // instead.
  if (m_DataValue == "NaN")
    return UnknownDoubleValue;
  return SLangParser::parseFirstDouble(m_DataValue);
}

void TGenericData::setValue(const std::string& value) {
  m_DataValue = value;
  m_DataType = DT_STRING;
}

void TGenericData::setValue(const double& value) {
  m_DataValue = formatNumber(value);
  m_DataType = DT_NUMBER;
}

void TGenericData::setValue(const TGenericData& data) {
  m_DataValue = data.m_DataValue;
  m_DataType = data.m_DataType;
}

TGenericData& TGenericData::operator=(const TGenericData& data) {
  m_DataName = data.m_DataName;
  m_DataValue = data.m_DataValue;
  m_DataType = data.m_DataType;
  return *this;
}

// The constructor formats the value, so rounding adds up over a chain: 1/3 is kept as "0.333333",
// and that times 3 gives "0.999999".
TGenericData TGenericData::numberResult(double value) const {
  TGenericData result(value);
  result.m_DataName = m_DataName;
  return result;
}

TGenericData TGenericData::zeroResult() const {
  // Copying first keeps name and kind, leaving just the text to replace.
  TGenericData result(*this);
  result.m_DataValue = "0";
  return result;
}

// The number 2 plus the string "3" is the number "5.000000", while the string "a" plus the number
// 2 is the string "a2.000000".
TGenericData TGenericData::operator+(const TGenericData& data) const {
  if (m_DataType == DT_NUMBER)
    return numberResult(getAsDouble() + data.getAsDouble());
  TGenericData result(*this);
  if (m_DataType == DT_STRING)
    result.m_DataValue += data.m_DataValue;
  return result;
}

TGenericData TGenericData::operator-(const TGenericData& data) const {
  if (m_DataType == DT_NUMBER)
    return numberResult(getAsDouble() - data.getAsDouble());
  return zeroResult();
}

TGenericData TGenericData::operator*(const TGenericData& data) const {
  if (m_DataType == DT_NUMBER)
    return numberResult(getAsDouble() * data.getAsDouble());
  return zeroResult();
}

TGenericData TGenericData::operator/(const TGenericData& data) const {
  if (m_DataType == DT_NUMBER)
    return numberResult(quotient(getAsDouble(), data.getAsDouble()));
  return zeroResult();
}

// The result is complete before it is assigned, so x += x works.
TGenericData& TGenericData::operator+=(const TGenericData& data) { return *this = *this + data; }

TGenericData& TGenericData::operator-=(const TGenericData& data) { return *this = *this - data; }

TGenericData& TGenericData::operator*=(const TGenericData& data) { return *this = *this * data; }

TGenericData& TGenericData::operator/=(const TGenericData& data) { return *this = *this / data; }

// Comparing text makes the numbers 0.1234567 and 0.1234571 equal, both being "0.123457", but keeps
// 0 and -0.0 apart.
bool TGenericData::operator==(const TGenericData& data) const {
  return m_DataType == data.m_DataType && m_DataValue == data.m_DataValue;
}

bool TGenericData::operator==(const std::string& str) const {
  return m_DataType == DT_STRING && m_DataValue == str;
}

bool TGenericData::operator==(const double& val) const {
  // A value finer than six decimals does not match itself: 0.1234567 reads back as 0.123457.
  return m_DataType == DT_NUMBER && val == getAsDouble();
}

std::ostream& operator<<(std::ostream& os, const TGenericData& data) {
  return os << "('" << data.getName() << "', " << data.getValue() << " "
            << kindWord(data.getDataType()) << ")";
}

std::ostream& operator<<(std::ostream& os, const TGenericData* data) {
  if (data == nullptr)
    return os << "(null)";
  return os << *data;
}

} // namespace Vorn
