#ifndef VORN_TGENERICDATA_H
#define VORN_TGENERICDATA_H

#include <ostream>
#include <string>

namespace Vorn {

enum TDataType { DT_NUMBER = 0, DT_STRING = 1, DT_ILLEGAL = 2 };

// A named number or string, always kept as text: a number is stored as its "%f" text (six
// decimals), so it keeps six decimals and nothing finer. These are the variables of the
// robot-model scene language, with the arithmetic and comparisons it needs.
class TGenericData {
public:
  TGenericData();
  TGenericData(const double& value);
  TGenericData(const std::string& value);
  TGenericData(const TGenericData& data);
  virtual ~TGenericData();

  TDataType getDataType() const { return m_DataType; }
  // Changes only the kind; the text stays as it is.
  void setDataType(const TDataType& type) { m_DataType = type; }
  std::string getName() const { return m_DataName; }
  void setName(const std::string& name) { m_DataName = name; }
  std::string getAsString() const { return m_DataValue; }
  std::string getValue() const { return m_DataValue; }

  // UnknownDoubleValue for the text "NaN", else the first number in the text whatever the
  // kind (0 when it holds no digits, so "inf" reads as 0).
  double getAsDouble() const;

  void setValue(const std::string& value);
  void setValue(const double& value);
  // Takes kind and text; the name stays.
  void setValue(const TGenericData& data);

  TGenericData& operator=(const TGenericData& data);

  // The left operand's kind decides (a number adds, a string joins texts, anything else is
  // copied unchanged); the right operand is read as a number whenever one is needed. The
  // result has the left operand's name.
  TGenericData operator+(const TGenericData& data) const;
  // Numbers only; a string gives the string "0", any other kind the illegal value "0". A
  // division by zero gives the IEEE quotient ("inf", "-inf" or "nan") without dividing.
  TGenericData operator-(const TGenericData& data) const;
  TGenericData operator*(const TGenericData& data) const;
  TGenericData operator/(const TGenericData& data) const;
  TGenericData& operator+=(const TGenericData& data);
  TGenericData& operator-=(const TGenericData& data);
  TGenericData& operator*=(const TGenericData& data);
  TGenericData& operator/=(const TGenericData& data);

  // Same kind and identical text; names are not compared.
  bool operator==(const TGenericData& data) const;
  // A string with exactly this text.
  bool operator==(const std::string& str) const;
  // A number whose six-decimal text reads back as exactly `val`.
  bool operator==(const double& val) const;

private:
  TGenericData numberResult(double value) const;
  TGenericData zeroResult() const;

  TDataType m_DataType;
  std::string m_DataName;
  std::string m_DataValue;
};

// Written as ('name', text kind), kind being "number", "string" or "unknown".
std::ostream& operator<<(std::ostream& os, const TGenericData& data);
std::ostream& operator<<(std::ostream& os, const TGenericData* data);

// The value that stands for "not known": the string "NaN".
extern const TGenericData UnknownData;

} // namespace Vorn

#endif
