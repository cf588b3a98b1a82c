/*
 * Stores the landmark's identity as given and returns true.
 */
#include "world/FlagObject.h"

bool FlagObject::setID(ObjectT newID) {
  m_ID = newID;
  return true;
}
