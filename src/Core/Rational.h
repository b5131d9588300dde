#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

namespace Core {

// An exact rational, always held in lowest terms with a positive denominator.
class Rational {
 public:
  Rational() = default;
  Rational(long whole) : value_(whole) {}  // NOLINT: whole numbers convert implicitly
  // Any other machine integer, signed or unsigned, converts exactly.
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, long>)
  Rational(T whole) : value_(widen(whole)) {}  // NOLINT
  Rational(const mpz_class& whole) : value_(whole) {}  // NOLINT
  // Never from floating point: such a value would be cut to a whole number.
  template <std::floating_point T>
  Rational(T) = delete;
  // Fails with "Ratio has zero denominator" when the denominator is 0.
  Rational(const mpz_class& numerator, const mpz_class& denominator);
  // q in lowest terms; fails with "Ratio has zero denominator" when its denominator is 0.
  static Rational fromMpq(const mpq_class& q);

  const mpq_class& mpq() const { return value_; }
  mpz_class numerator() const { return value_.get_num(); }
  mpz_class denominator() const { return value_.get_den(); }
  int sign() const { return sgn(value_); }
  bool isZero() const { return sign() == 0; }

  Rational& operator+=(const Rational& o);
  Rational& operator-=(const Rational& o);
  Rational& operator*=(const Rational& o);
  Rational& operator/=(const Rational& o);  // fails on a zero divisor

  friend Rational operator+(Rational a, const Rational& b) { return a += b; }
  friend Rational operator-(Rational a, const Rational& b) { return a -= b; }
  friend Rational operator*(Rational a, const Rational& b) { return a *= b; }
  friend Rational operator/(Rational a, const Rational& b) { return a /= b; }
  friend Rational operator-(const Rational& a);

  friend bool operator==(const Rational& a, const Rational& b) { return a.value_ == b.value_; }
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    int c = cmp(a.value_, b.value_);
    return c < 0 ? std::strong_ordering::less
                 : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

 private:
  template <std::integral T>
  static mpz_class widen(T whole) {
    static_assert(sizeof(T) <= sizeof(long), "machine integers fit a long");
    if constexpr (std::is_signed_v<T>) {
      return mpz_class(static_cast<long>(whole));
    } else {
      return mpz_class(static_cast<unsigned long>(whole));
    }
  }

  mpq_class value_;
};

Rational abs(const Rational& r);
Rational signum(const Rational& r);  // -1, 0 or 1

// n/d as an exact rational; fails on d == 0.
Rational ratio(long numerator, long denominator);

void showsPrec(int prec, const Rational& r, std::string& out);
void showsPrec(int prec, const mpz_class& z, std::string& out);

}  // namespace Core
