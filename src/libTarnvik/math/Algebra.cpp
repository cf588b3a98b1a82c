/*
 * Gives factorials by table lookup and solves quadratics by the sign of the discriminant. Results
 * go through pointers, and the return value tells how many of them were written; the others keep
 * their old content.
 */
#include "Algebra.h"

#include "MathHelpers.h"

#include <cmath>

namespace Vorn {

namespace {

// The index is n itself, so entry 0 holds 0! = 1.
constexpr double Factorials[21] = {1.0,
                                   1.0,
                                   2.0,
                                   6.0,
                                   24.0,
                                   120.0,
                                   720.0,
                                   5040.0,
                                   40320.0,
                                   362880.0,
                                   3628800.0,
                                   39916800.0,
                                   479001600.0,
                                   6227020800.0,
                                   87178291200.0,
                                   1307674368000.0,
                                   20922789888000.0,
                                   355687428096000.0,
                                   6402373705728000.0,
                                   121645100408832000.0,
                                   2432902008176640000.0};

void store(double* target, double value) {
  if (target != nullptr)
    *target = value;
}

} // namespace

double Algebra::fact(unsigned int number) { return Factorials[number > 20 ? 20 : number]; }

int Algebra::abcFormula(double a, double b, double c, double* s1, double* s2) {
  if (a == 0.0) {
    // Not a quadratic: b*x + c = 0 has one root, or none when b is 0 as well.
    if (b == 0.0)
      return 0;
    store(s1, -c / b);
    return 1;
  }
  const double D = b * b - 4.0 * a * c;
  // This comes before the sign test so that a discriminant that rounding left slightly below zero
  // still gives the double root.
  if (std::fabs(D) < Epsilon) {
    store(s1, -b / (2.0 * a));
    return 1;
  }
  if (D < 0.0)
    return 0;
  // For x^2 - 3x + 2, D is 1 and the roots are 2 and 1; with a positive a, s1 gets the larger one.
  const double dRoot = std::sqrt(D);
  store(s1, (-b + dRoot) / (2.0 * a));
  store(s2, (-b - dRoot) / (2.0 * a));
  return 2;
}

} // namespace Vorn
