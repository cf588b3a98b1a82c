#ifndef VORN_ALGEBRA_H
#define VORN_ALGEBRA_H

namespace Vorn {

class Algebra {
public:
  // n! from a table; numbers above 20 give 20!.
  static double fact(unsigned int number);
  // Real roots of a*x^2 + b*x + c = 0: returns how many were written (0, 1 or 2). A zero a
  // leaves the linear equation b*x + c = 0. Null pointers are skipped.
  static int abcFormula(double a, double b, double c, double* s1, double* s2);
};

} // namespace Vorn

#endif
