/*
 * Keeps a rectangle as two corners and tests points against it. The test relies on the corner
 * order that setRectPoints establishes; the single-corner setters store their argument unsorted,
 * so callers must keep that order.
 */
#include "Rect.h"

#include <algorithm>

namespace Vorn {

Rect::Rect() : m_posLeftTop(0.0, 0.0, 0.0), m_posRightBottom(0.0, 0.0, 0.0) {}

Rect::Rect(VecPosition pos, VecPosition pos2) : Rect() { setRectPoints(pos, pos2); }

// Corners (0, 5) and (10, 2) give left-top (10, 2) and right-bottom (0, 5).
void Rect::setRectPoints(VecPosition pos1, VecPosition pos2) {
  m_posLeftTop.setX(std::max(pos1.getX(), pos2.getX()));
  m_posLeftTop.setY(std::min(pos1.getY(), pos2.getY()));
  m_posRightBottom.setX(std::min(pos1.getX(), pos2.getX()));
  m_posRightBottom.setY(std::max(pos1.getY(), pos2.getY()));
}

// The lower bound comes first in both calls; z plays no part.
bool Rect::isInside(VecPosition pos) const {
  return pos.isBetweenX(m_posRightBottom.getX(), m_posLeftTop.getX()) &&
         pos.isBetweenY(m_posLeftTop.getY(), m_posRightBottom.getY());
}

bool Rect::setPosLeftTop(VecPosition pos) {
  m_posLeftTop = pos;
  return true;
}

VecPosition Rect::getPosLeftTop() const { return m_posLeftTop; }

bool Rect::setPosRightBottom(VecPosition pos) {
  m_posRightBottom = pos;
  return true;
}

VecPosition Rect::getPosRightBottom() const { return m_posRightBottom; }

void Rect::show(std::ostream& os) const {
  os << "rect(" << m_posLeftTop << " " << m_posRightBottom << ")";
}

} // namespace Vorn
