/*
 * Stores each variable as a heap copy behind an owning pointer. Copying goes through assignment,
 * which clears and then appends, and lookups scan from the front, so the oldest value of a name
 * wins.
 */
#include "DataHolder.h"

#include <algorithm>

namespace Vorn {

DataHolder::DataHolder() {}

DataHolder::DataHolder(const DataHolder& data) { *this = data; }

DataHolder::~DataHolder() { clear(); }

void DataHolder::addData(const TGenericData& datum) { mData.push_back(new TGenericData(datum)); }

void DataHolder::clear() {
  for (TGenericData* datum : mData)
    delete datum;
  mData.clear();
}

TGenericData* DataHolder::findData(const std::string& strName) {
  // The const reference selects the const overload; calling findData directly would recurse
  // without end.
  const DataHolder& self = *this;
  return const_cast<TGenericData*>(self.findData(strName));
}

const TGenericData* DataHolder::findData(const std::string& strName) const {
  const auto found = std::find_if(mData.begin(), mData.end(), [&strName](const TGenericData* d) {
    return d->getName() == strName;
  });
  return found != mData.end() ? *found : nullptr;
}

TGenericData* DataHolder::getData(const std::string& strName) {
  TGenericData* datum = findData(strName);
  if (datum != nullptr)
    return datum;
  TGenericData fresh;
  fresh.setName(strName);
  addData(fresh);
  // The vector holds pointers, so this one survives later appends and is valid until clear,
  // assignment or destruction.
  return mData.back();
}

DataHolder& DataHolder::operator=(const DataHolder& data) {
  // Clearing first would destroy the source of a self-assignment.
  if (&data == this)
    return *this;
  clear();
  for (const TGenericData* datum : data.mData)
    addData(*datum);
  return *this;
}

} // namespace Vorn
