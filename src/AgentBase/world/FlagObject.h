#ifndef FLAG_OBJECT_H
#define FLAG_OBJECT_H

#include "world/Object.h"

// One of the eight fixed landmarks: the four goal posts and the four corner flags.
class FlagObject : public Object {
public:
  ObjectT getID() const { return m_ID; }
  bool setID(ObjectT newID);

private:
  ObjectT m_ID = OBJECT_ILLEGAL;
};

#endif
