/*
 * Holds the plain values that Formations::getStrategicPosition reads to place a player, so a
 * change of unit here must be matched there.
 */
#ifndef PLAYER_TYPE_INFO_H
#define PLAYER_TYPE_INFO_H

#include "soccer/SoccerEnums.h"

#include <ostream>

// The parameters of one role: how strongly its players follow the ball and where they stay.
class PlayerTypeInfo {
public:
  PlayerTypeInfo();
  PlayerTypeInfo(PlayerT type, double dAttrX, double dAttrY, double dMinX, double dMaxX,
                 bool bBehindBall);

  bool setValues(PlayerT type, double dAttrX, double dAttrY, double dMinX, double dMaxX,
                 bool bBehindBall);

  PlayerT getPlayerType() const { return playerType; }
  bool setPlayerType(PlayerT type);
  double getAttrX() const { return dAttrX; }
  bool setAttrX(double d);
  double getAttrY() const { return dAttrY; }
  bool setAttrY(double d);
  double getMinX() const { return dMinX; }
  bool setMinX(double d);
  double getMaxX() const { return dMaxX; }
  bool setMaxX(double d);
  bool getBehindBall() const { return bBehindBall; }
  bool setBehindBall(bool b);

  void show(std::ostream& os) const;

private:
  PlayerT playerType;
  // Share of the ball's x added to the home x: 0 ignores the ball, 1 adds all of it.
  double dAttrX;
  double dAttrY;
  // A fraction of the field length, like dMaxX: 0.25 on a length of 100 is x = 25.
  double dMinX;
  double dMaxX;
  // When set, x is first capped at the ball's x.
  bool bBehindBall;
};

#endif
