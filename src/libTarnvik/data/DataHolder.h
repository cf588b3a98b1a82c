#ifndef VORN_DATAHOLDER_H
#define VORN_DATAHOLDER_H

#include "TGenericData.h"

#include <string>
#include <vector>

namespace Vorn {

typedef std::vector<TGenericData*> DataList;

// The variables of one scope, in insertion order. The holder owns the values it points to;
// names need not be unique, and lookups find the first value of a name.
class DataHolder {
public:
  DataHolder();
  // A deep copy, so that two holders never own the same value.
  DataHolder(const DataHolder& data);
  ~DataHolder();

  // Appends a copy of `datum` (name, text and kind); an existing value of that name stays.
  void addData(const TGenericData& datum);
  // Destroys every held value.
  void clear();

  // The first value named exactly `strName`, or null.
  TGenericData* findData(const std::string& strName);
  const TGenericData* findData(const std::string& strName) const;
  // As findData, but a missing name is appended as an illegal value with empty text; never
  // null.
  TGenericData* getData(const std::string& strName);

  // Replaces the content with copies of the values of `data`, in order.
  DataHolder& operator=(const DataHolder& data);

private:
  DataList mData;
};

} // namespace Vorn

#endif
