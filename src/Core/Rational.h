#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

namespace Core {

// An exact rational, always held in lowest terms with a positive denominator.
// Moving one never allocates: the moved-from value, like a default one, is 0
// and holds no memory until it is given another value.
class Rational {
 public:
  Rational() noexcept { makeEmpty(); }
  Rational(long whole);  // NOLINT: whole numbers convert implicitly
  // Any other machine integer, signed or unsigned, converts exactly.
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, long>)
  Rational(T whole) : Rational(widen(whole)) {}  // NOLINT
  Rational(const mpz_class& whole);  // NOLINT
  // Never from floating point: such a value would be cut to a whole number.
  template <std::floating_point T>
  Rational(T) = delete;
  // Fails with "Ratio has zero denominator" when the denominator is 0.
  Rational(const mpz_class& numerator, const mpz_class& denominator);
  // q in lowest terms; fails with "Ratio has zero denominator" when its denominator is 0.
  static Rational fromMpq(const mpq_class& q);

  Rational(const Rational& o);
  Rational(Rational&& o) noexcept;
  Rational& operator=(const Rational& o);
  Rational& operator=(Rational&& o) noexcept;
  ~Rational();

  mpz_class numerator() const { return mpz_class(mpq_numref(read())); }
  mpz_class denominator() const { return mpz_class(mpq_denref(read())); }
  int sign() const { return mpq_sgn(read()); }
  bool isZero() const { return sign() == 0; }

  Rational& operator+=(const Rational& o);
  Rational& operator-=(const Rational& o);
  Rational& operator*=(const Rational& o);
  Rational& operator/=(const Rational& o);  // fails on a zero divisor

  friend Rational operator+(Rational a, const Rational& b) { return std::move(a += b); }
  friend Rational operator-(Rational a, const Rational& b) { return std::move(a -= b); }
  friend Rational operator*(Rational a, const Rational& b) { return std::move(a *= b); }
  friend Rational operator/(Rational a, const Rational& b) { return std::move(a /= b); }
  friend Rational operator-(const Rational& a);

  friend bool operator==(const Rational& a, const Rational& b) {
    return mpq_equal(a.read(), b.read()) != 0;
  }
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    int c = mpq_cmp(a.read(), b.read());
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

  // Empty: both parts initialised without memory; reads as 0.
  void makeEmpty() noexcept;
  bool isEmpty() const { return mpz_sgn(mpq_denref(value_)) == 0; }
  // The value for reading: a shared 0 in place of an empty one.
  mpq_srcptr read() const;
  // The value for writing, an empty one first set to 0.
  mpq_ptr write();

  mpq_t value_;
};
Rational abs(const Rational& r);
Rational signum(const Rational& r);  // -1, 0 or 1

// n/d as an exact rational; fails on d == 0.
Rational ratio(long numerator, long denominator);

void showsPrec(int prec, const Rational& r, std::string& out);
void showsPrec(int prec, const mpz_class& z, std::string& out);

}  // namespace Core
