/*
 * Times a matrix product, two inverses and a vector rotation, each on operands built once before
 * the timed loop. Inputs and results both pass through DoNotOptimize, so every iteration has to do
 * the arithmetic again.
 */
#include "math/Matrix3.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <benchmark/benchmark.h>

namespace {

using Vorn::Matrix3;
using Vorn::Matrix4;
using Vorn::Quaternion;
using Vorn::VecPosition;

// A body transform as the scene graph builds them every cycle.
Matrix4 sampleTransform(double angle) {
  return Matrix4::createTransform(VecPosition(0.1, -0.2, 0.35), VecPosition(1, 1, 1),
                                  Quaternion(angle, VecPosition(0.3, -0.5, 0.8)));
}

void BM_Matrix4Product(benchmark::State& state) {
  Matrix4 a = sampleTransform(30), b = sampleTransform(-75);
  for (auto _ : state) {
    // Laundering the inputs keeps the compiler from folding the product away.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    Matrix4 c = a * b;
    // Without a use of the result the compiler could drop the whole product as dead code.
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Matrix4Product);

void BM_Matrix4Inverse(benchmark::State& state) {
  Matrix4 a = sampleTransform(42);
  for (auto _ : state) {
    // Treating the input as changed stops the compiler from computing the inverse once and moving
    // it out of the loop.
    benchmark::DoNotOptimize(a);
    Matrix4 inv = a.getInverseMatrix();
    benchmark::DoNotOptimize(inv);
  }
}
BENCHMARK(BM_Matrix4Inverse);

void BM_Matrix3Inverse(benchmark::State& state) {
  // The conversion to a 3x3 matrix happens here, so only the inverse is timed.
  Matrix3 a = sampleTransform(42).toMatrix3();
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    Matrix3 inv = a.getInverseMatrix();
    benchmark::DoNotOptimize(inv);
  }
}
BENCHMARK(BM_Matrix3Inverse);

void BM_QuaternionRotateVector(benchmark::State& state) {
  Quaternion q(57, VecPosition(0.3, -0.5, 0.8));
  VecPosition v(1.5, -0.25, 3.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(q);
    benchmark::DoNotOptimize(v);
    VecPosition r = q * v;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_QuaternionRotateVector);

} // namespace
