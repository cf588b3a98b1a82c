#ifndef VORN_RECT_H
#define VORN_RECT_H

#include "VecPosition.h"

#include <ostream>

namespace Vorn {

// An axis-aligned rectangle; the left-top corner has the larger x and the smaller y.
class Rect {
public:
  Rect();
  Rect(VecPosition pos, VecPosition pos2);

  // Sorts two opposite corners into left-top and right-bottom; their z values stay as they are.
  void setRectPoints(VecPosition pos1, VecPosition pos2);
  // Strictly inside; the border is outside.
  bool isInside(VecPosition pos) const;

  bool setPosLeftTop(VecPosition pos);
  VecPosition getPosLeftTop() const;
  bool setPosRightBottom(VecPosition pos);
  VecPosition getPosRightBottom() const;

  void show(std::ostream& os) const;

private:
  VecPosition m_posLeftTop;
  VecPosition m_posRightBottom;
};

} // namespace Vorn

#endif
