#ifndef VORN_MATRIX_HELPERS_H
#define VORN_MATRIX_HELPERS_H

namespace Vorn {

// One element of a matrix product: a row of the left matrix times a column of the right one.
// Inline, because the 3x3 and 4x4 products call them for every element.
inline double calculateRowCrossColumn(double va, double vb, double vc, double vd, double ve,
                                      double vf) {
  return va * vd + vb * ve + vc * vf;
}

inline double calculateRowCrossColumn(double va, double vb, double vc, double vd, double ve,
                                      double vf, double vg, double vh) {
  return va * ve + vb * vf + vc * vg + vd * vh;
}

} // namespace Vorn

#endif
