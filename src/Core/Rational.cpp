#include "Core/Rational.h"

#include "Core/ProgramError.h"

namespace Core {

namespace {
void requireNonZero(const mpz_class& denominator) {
  if (sgn(denominator) == 0) throw ProgramError("Ratio has zero denominator");
}
}  // namespace

Rational::Rational(long whole) {
  mpq_init(value_);
  mpq_set_si(value_, whole, 1);
}

Rational::Rational(const mpz_class& whole) {
  mpq_init(value_);
  mpq_set_z(value_, whole.get_mpz_t());
}

Rational::Rational(const mpz_class& numerator, const mpz_class& denominator) {
  requireNonZero(denominator);
  mpq_init(value_);
  mpz_set(mpq_numref(value_), numerator.get_mpz_t());
  mpz_set(mpq_denref(value_), denominator.get_mpz_t());
  mpq_canonicalize(value_);
}

// Built from the parts: copying a non-canonical mpq whole (one with a
// negative denominator) is undefined in GMP.
Rational Rational::fromMpq(const mpq_class& q) { return Rational(q.get_num(), q.get_den()); }

Rational::Rational(const Rational& o) {
  if (o.isEmpty()) {
    makeEmpty();
    return;
  }
  mpq_init(value_);
  mpq_set(value_, o.value_);
}

Rational::Rational(Rational&& o) noexcept {
  *value_ = *o.value_;
  o.makeEmpty();
}

Rational& Rational::operator=(const Rational& o) {
  if (this != &o) mpq_set(write(), o.read());
  return *this;
}

// The target's old value is freed, never handed to `o`; an empty target
// hands `o` its empty parts, which hold no memory.
Rational& Rational::operator=(Rational&& o) noexcept {
  if (this == &o) return *this;
  if (isEmpty()) {
    mpq_swap(value_, o.value_);
    return *this;
  }
  mpq_clear(value_);
  *value_ = *o.value_;
  o.makeEmpty();
  return *this;
}

Rational::~Rational() { mpq_clear(value_); }

// mpz_init takes no memory.
void Rational::makeEmpty() noexcept {
  mpz_init(mpq_numref(value_));
  mpz_init(mpq_denref(value_));
}

mpq_srcptr Rational::read() const {
  if (!isEmpty()) return value_;
  // Never cleared, so that it outlives every value that reads it.
  static const mpq_srcptr zero = [] {
    static mpq_t value;
    mpq_init(value);
    return value;
  }();
  return zero;
}

mpq_ptr Rational::write() {
  if (isEmpty()) mpz_set_ui(mpq_denref(value_), 1);
  return value_;
}

Rational& Rational::operator+=(const Rational& o) {
  mpq_add(write(), value_, o.read());
  return *this;
}

Rational& Rational::operator-=(const Rational& o) {
  mpq_sub(write(), value_, o.read());
  return *this;
}

Rational& Rational::operator*=(const Rational& o) {
  mpq_mul(write(), value_, o.read());
  return *this;
}

Rational& Rational::operator/=(const Rational& o) {
  if (o.isZero()) throw ProgramError("Ratio has zero denominator");
  mpq_div(write(), value_, o.read());
  return *this;
}

Rational operator-(const Rational& a) {
  Rational negated = a;
  mpq_neg(negated.value_, negated.value_);  // the negation of a canonical value is canonical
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
