#pragma once

// Exact-rational values: the weight of one unit of a reward category, the
// score of a path and a value per ticket, and the weight map of categories.

#include <compare>
#include <map>
#include <string>

#include "Core/Rational.h"
#include "Core/Rewards.h"

namespace Core {

struct Weight {
  Rational unWeight;
  auto operator<=>(const Weight&) const = default;
};
struct Score {
  Rational unScore;
  auto operator<=>(const Score&) const = default;
};
struct Efficiency {
  Rational unEfficiency;
  auto operator<=>(const Efficiency&) const = default;
};

// The field of each rational wrapper, for the arithmetic below.
template <class W>
struct RationalField;
template <>
struct RationalField<Weight> {
  static constexpr Rational Weight::*field = &Weight::unWeight;
};
template <>
struct RationalField<Score> {
  static constexpr Rational Score::*field = &Score::unScore;
};
template <>
struct RationalField<Efficiency> {
  static constexpr Rational Efficiency::*field = &Efficiency::unEfficiency;
};

template <class W>
concept RationalWrapper = requires { RationalField<W>::field; };

template <RationalWrapper W>
const Rational& rationalOf(const W& w) {
  return w.*RationalField<W>::field;
}

// Arithmetic within one wrapper type; exact and reduced. No division: divide
// the field values, where a zero divisor is a program error.
template <RationalWrapper W>
W operator+(const W& a, const W& b) {
  return W{rationalOf(a) + rationalOf(b)};
}
template <RationalWrapper W>
W operator-(const W& a, const W& b) {
  return W{rationalOf(a) - rationalOf(b)};
}
template <RationalWrapper W>
W operator*(const W& a, const W& b) {
  return W{rationalOf(a) * rationalOf(b)};
}
template <RationalWrapper W>
W operator-(const W& a) {
  return W{-rationalOf(a)};
}
template <RationalWrapper W>
W& operator+=(W& a, const W& b) {
  return a = a + b;
}
template <RationalWrapper W>
W abs(const W& a) {
  return W{abs(rationalOf(a))};
}
template <RationalWrapper W>
W signum(const W& a) {
  return W{signum(rationalOf(a))};
}

// At most one weight per category, kept in RewardCategory order; an absent
// category weighs 0.
struct WeightMap {
  std::map<RewardCategory, Weight> unWeightMap;
  auto operator<=>(const WeightMap&) const = default;
};
inline const WeightMap emptyWeightMap{};

Weight lookupWeight(const RewardCategory& category, const WeightMap& map);
// The map with the category's weight set, replacing any it had.
WeightMap insertWeight(const RewardCategory& category, const Weight& weight, WeightMap map);

void showsPrec(int prec, const Weight& v, std::string& out);
void showsPrec(int prec, const Score& v, std::string& out);
void showsPrec(int prec, const Efficiency& v, std::string& out);
void showsPrec(int prec, const WeightMap& v, std::string& out);

}  // namespace Core
