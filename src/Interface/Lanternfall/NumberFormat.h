#pragma once

// How the screens write numbers: whole numbers in plain decimal, rationals
// rounded to a whole number or to one digit after the point (ties to the even
// neighbour, decided exactly), and the weight screen's value field.

#include <gmpxx.h>

#include <concepts>
#include <string>

#include "Core/Rational.h"

namespace Interface::Lanternfall {

// The nearest integer; an exact half goes to the even one (5/2 gives 2, -3/2 gives -2).
mpz_class roundHalfEven(const Core::Rational& value);

// Decimal digits, a leading minus sign when negative; no fill or grouping.
std::string decimalText(const mpz_class& value);
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string decimalText(T value) {
  return std::to_string(value);
}

// The value rounded to a whole number (roundHalfEven), in decimal.
std::string roundedText(const Core::Rational& value);

// The value rounded to the nearest tenth, ties to the even tenth, with exactly
// one digit after the point: 1/3 gives "0.3", -1/20 gives "0.0", 20 gives "20.0".
std::string formatTenths(const Core::Rational& value);

// The weight screen's value field: formatTenths cut or filled to 8 characters.
inline constexpr long kValueFieldWidth = 8;
std::string valueField(const Core::Rational& value);

}  // namespace Interface::Lanternfall
