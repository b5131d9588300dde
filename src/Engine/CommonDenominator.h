#pragma once

// Exact rationals on one common denominator, so that sums and comparisons
// become whole-number arithmetic.

#include <gmpxx.h>

#include "Core/Rational.h"

namespace Engine {

// Makes d the least common multiple of d and v's denominator.
inline void widenDenominator(mpz_class& d, const Core::Rational& v) {
  mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), v.denominator().get_mpz_t());
}

// v times d, a whole number when d is a multiple of v's denominator.
inline mpz_class scaledBy(const Core::Rational& v, const mpz_class& d) {
  return v.numerator() * (d / v.denominator());
}

}  // namespace Engine
