#include "Core/Rational.h"

#include "Core/ProgramError.h"

namespace Core {

namespace {
void requireNonZero(const mpz_class& denominator) {
  if (sgn(denominator) == 0) throw ProgramError("Ratio has zero denominator");
}
}  // namespace

Rational::Rational(const mpz_class& numerator, const mpz_class& denominator) {
  requireNonZero(denominator);
  value_ = mpq_class(numerator, denominator);
  value_.canonicalize();
}

// Built from the parts: copying a non-canonical mpq whole (one with a
// negative denominator) is undefined in GMP.
Rational Rational::fromMpq(const mpq_class& q) { return Rational(q.get_num(), q.get_den()); }

Rational& Rational::operator+=(const Rational& o) {
  value_ += o.value_;
  return *this;
}

Rational& Rational::operator-=(const Rational& o) {
  value_ -= o.value_;
  return *this;
}

Rational& Rational::operator*=(const Rational& o) {
  value_ *= o.value_;
  return *this;
}

Rational& Rational::operator/=(const Rational& o) {
  if (o.isZero()) throw ProgramError("Ratio has zero denominator");
  value_ /= o.value_;
  return *this;
}

Rational operator-(const Rational& a) {
  Rational negated;
  negated.value_ = -a.value_;  // the negation of a canonical value is canonical
  return negated;
}

Rational abs(const Rational& r) { return r.sign() < 0 ? -r : r; }

Rational signum(const Rational& r) { return Rational(r.sign()); }

Rational ratio(long numerator, long denominator) {
  return Rational(mpz_class(numerator), mpz_class(denominator));
}

void showsPrec(int prec, const mpz_class& z, std::string& out) {
  bool negative = sgn(z) < 0;
  if (negative && prec >= 7) out += '(';
  out += z.get_str();
  if (negative && prec >= 7) out += ')';
}

void showsPrec(int prec, const Rational& r, std::string& out) {
  if (prec >= 8) out += '(';
  showsPrec(8, r.numerator(), out);
  out += " % ";
  showsPrec(8, r.denominator(), out);
  if (prec >= 8) out += ')';
}

}  // namespace Core
