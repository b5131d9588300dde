#pragma once

#include <string>

#include "Core/Show.h"

// The printable form of `value` at precedence `prec`.
template <class T>
std::string showAt(int prec, const T& value) {
  using Core::showsPrec;  // for numbers and standard containers; the rest by ADL
  std::string out;
  showsPrec(prec, value, out);
  return out;
}
