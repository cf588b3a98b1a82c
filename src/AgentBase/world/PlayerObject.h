#ifndef PLAYER_OBJECT_H
#define PLAYER_OBJECT_H

#include "math/Quaternion.h"
#include "world/DynamicObject.h"

// A teammate, an opponent or the agent itself. For the agent, the orientation carries vectors
// of its vision frame into the field frame.
class PlayerObject : public DynamicObject {
public:
  int getNumber() const { return m_Number; }
  bool setNumber(int newNum);
  Vorn::Quaternion getOrientation() const { return m_Orientation; }
  bool setOrientation(const Vorn::Quaternion& q);
  SideT getTeamSide() const { return m_TeamSide; }
  bool setTeamSide(SideT newSide);

private:
  int m_Number = 0;
  SideT m_TeamSide = SIDE_ILLEGAL;
  Vorn::Quaternion m_Orientation;
};

#endif
