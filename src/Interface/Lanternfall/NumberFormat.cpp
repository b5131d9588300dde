/*
 * Writes numbers as text using exact integer arithmetic, without floating point. roundHalfEven is
 * the one rounding step: roundedText applies it to the value itself and formatTenths to ten times
 * the value, whose text valueField then fits to a field.
 */
#include "Interface/Lanternfall/NumberFormat.h"

#include "Interface/Lanternfall/TextFit.h"

namespace Interface::Lanternfall {

mpz_class roundHalfEven(const Core::Rational& value) {
  // The denominator of a canonical rational is positive, never zero.
  const mpz_class numerator = value.numerator();
  const mpz_class denominator = value.denominator();
  mpz_class floor;
  mpz_class remainder;
  // Floor division keeps the remainder at zero or above for negative values too: -3/2 gives floor
  // -2 and remainder 1, a tie, and the even -2 stays.
  mpz_fdiv_qr(floor.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(),
              denominator.get_mpz_t());
  const int half = cmp(mpz_class(2 * remainder), denominator);
  if (half > 0 || (half == 0 && mpz_odd_p(floor.get_mpz_t()) != 0)) ++floor;
  return floor;
}

std::string decimalText(const mpz_class& value) { return value.get_str(10); }

std::string roundedText(const Core::Rational& value) {
  return decimalText(roundHalfEven(value));
}

std::string formatTenths(const Core::Rational& value) {
  const mpz_class tenths = roundHalfEven(value * 10);
  const mpz_class magnitude = abs(tenths);
  const mpz_class whole = magnitude / 10;
  const mpz_class digit = magnitude % 10;
  // The sign comes from the rounded tenths, so -1/20 gets no minus; it is written apart because -2
  // / 10 would lose it.
  std::string text = tenths < 0 ? "-" : "";
  text += decimalText(whole);
  text += '.';
  text += decimalText(digit);
  return text;
}

std::string valueField(const Core::Rational& value) {
  return padRight(formatTenths(value), kValueFieldWidth);
}

}  // namespace Interface::Lanternfall
