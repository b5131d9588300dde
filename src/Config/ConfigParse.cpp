/*
 * Parses the printed form of a configuration strictly, character for character, into a UserConfig.
 * A Reader walks once over the text: the record methods chain literal punctuation with value
 * readers, and each step advances the position on a match or records a refusal and returns false.
 * The short-circuiting chains stop at the first false, so nothing is retried or rewound.
 * parseUserConfig then turns the outcome into a ConfigResult, dropping a partly filled
 * configuration.
 */
#include "Config/ConfigParse.h"

#include <gmpxx.h>

#include <cstdint>
#include <limits>

#include "Core/Enum.h"
#include "Core/Types.h"

namespace Config {

namespace {

// A recursive-descent reader over the printable form. Every step returns
// false after recording the first refusal; nothing throws.
class Reader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}

  // The order of the steps is the order of the fields in the text; a field that is missing, extra
  // or moved fails at the next literal. On failure the fields already read stay set in the
  // argument.
  bool userConfig(UserConfig& c) {
    return literal("UserConfig {rewardConfig = ") && rewardConfig(c.rewardConfig) &&
           literal(", topN = ") && signedInt(c.topN) && literal(", budgetTickets = ") &&
           word32(c.budgetTickets) && literal("}") && atEnd();
  }

  const std::string& refusal() const { return refusal_; }

 private:
  bool rewardConfig(RewardConfig& r) {
    return literal("RewardConfig {rcCoinsValue = ") && rational(r.rcCoinsValue) &&
           literal(", rcAEValue = ") && rational(r.rcAEValue) &&
           literal(", rcEpicCoreValue = ") && rational(r.rcEpicCoreValue) &&
           literal(", rcTroopRarity = ") && named(r.rcTroopRarity) &&
           literal(", rcLeaderRarity = ") && named(r.rcLeaderRarity) &&
           literal(", rcXPCoefficient = ") && rational(r.rcXPCoefficient) &&
           literal(", rcCollectionLevel = ") && signedInt(r.rcCollectionLevel) &&
           literal(", rcFactionWeights = ") && factionWeights(r.rcFactionWeights) &&
           literal(", rcLeaderWeight = ") && rational(r.rcLeaderWeight) &&
           literal(", rcRareCoreValue = ") && rational(r.rcRareCoreValue) &&
           literal(", rcRareOMaticValue = ") && rational(r.rcRareOMaticValue) &&
           literal(", rcBRBValue = ") && rational(r.rcBRBValue) &&
           literal(", rcStarTomeValue = ") && rational(r.rcStarTomeValue) && literal("}");
  }

  // "fromList []" or "fromList [(Tag,r),...]" with strictly ascending tags.
  bool factionWeights(FactionWeights& weights) {
    if (!literal("fromList [")) return false;
    // peek does not consume, so the bracket is still there for literal to take.
    if (peek(']')) return literal("]");
    do {
      Core::Tag tag{};
      Core::Rational weight;
      // Remembers where the pair starts, so an order refusal points at its parenthesis and not
      // behind it.
      std::size_t at = pos_;
      if (!literal("(") || !named(tag) || !literal(",") || !rational(weight) || !literal(")")) {
        return false;
      }
      // Comparing with the last stored key is enough, as the map is filled in ascending order. An
      // equal tag is not less, so repeats are refused too.
      if (!weights.empty() && !(weights.rbegin()->first < tag)) {
        return refuse(at, "faction weights in ascending tag order without repeats");
      }
      // The new key is the largest so far, which makes the end the right hint and spares a search.
      weights.emplace_hint(weights.end(), tag, weight);
    } while (peek(',') && literal(","));
    return literal("]");
  }

  // "n % d" with n written "(-k)" when negative, d positive, n/d in lowest terms.
  bool rational(Core::Rational& out) {
    // For example "3 % 4" and "(-3) % 4" are accepted, "6 % 4" is refused because the divisor is
    // 2, and "(-0) % 1" because the part after the minus must be positive. Zero can only be
    // written "0 % 1", since the divisor of 0 and 2 is 2.
    std::size_t at = pos_;
    mpz_class numerator, denominator;
    if (peek('(')) {
      if (!literal("(-") || !positive(numerator) || !literal(")")) return false;
      numerator = -numerator;
    } else if (!natural(numerator)) {
      return false;
    }
    if (!literal(" % ") || !positive(denominator)) return false;
    mpz_class divisor;
    mpz_gcd(divisor.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    if (divisor != 1) return refuse(at, "a rational in lowest terms");
    out = Core::Rational(numerator, denominator);
    return true;
  }

  // Reading into a big integer first means that no digit string can overflow before the range
  // check. "-9223372036854775808" is accepted, "9223372036854775808" is refused, and so is "-0".
  bool signedInt(std::int64_t& out) {
    std::size_t at = pos_;
    mpz_class value;
    if (peek('-')) {
      if (!literal("-") || !positive(value)) return false;
      value = -value;
    } else if (!natural(value)) {
      return false;
    }
    if (value < std::numeric_limits<std::int64_t>::min() ||
        value > std::numeric_limits<std::int64_t>::max()) {
      return refuse(at, "a signed 64-bit integer");
    }
    // Exact only because of the check above: get_si keeps just the low bits of a value that does
    // not fit.
    out = static_cast<std::int64_t>(value.get_si());
    return true;
  }

  // Takes no sign; "4294967295" is the largest text accepted.
  bool word32(std::uint32_t& out) {
    std::size_t at = pos_;
    mpz_class value;
    if (!natural(value)) return false;
    if (value > std::numeric_limits<std::uint32_t>::max()) {
      return refuse(at, "an unsigned 32-bit integer");
    }
    out = static_cast<std::uint32_t>(value.get_ui());
    return true;
  }

  // Decimal digits without leading zeros; "0" alone is zero.
  bool natural(mpz_class& out) {
    // The position moves only once the whole number is accepted, so a refusal here points at its
    // first character.
    std::size_t at = pos_;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
    if (end == at) return refuse(at, "a decimal number");
    if (text_[at] == '0' && end - at > 1) return refuse(at, "a number without leading zeros");
    out.set_str(std::string(text_.substr(at, end - at)), 10);
    pos_ = end;
    return true;
  }

  bool positive(mpz_class& out) {
    std::size_t at = pos_;
    if (!natural(out)) return false;
    if (out == 0) return refuse(at, "a positive number");
    return true;
  }

  // The name of a member of an enumeration, ending where an identifier ends.
  template <class E>
  bool named(E& out) {
    // The whole identifier is taken before comparing, so a member name that is merely the
    // beginning of a longer word does not match.
    std::size_t at = pos_;
    std::size_t end = pos_;
    while (end < text_.size() && isIdentifierChar(text_[end])) ++end;
    std::string_view name = text_.substr(at, end - at);
    const auto& names = Core::EnumInfo<E>::names;
    // The index becomes the enumerator, so the names table must follow the enumeration's order
    // with values counting from 0.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) {
        out = static_cast<E>(i);
        pos_ = end;
        return true;
      }
    }
    return refuse(at, std::string("a member of ") + std::string(Core::EnumInfo<E>::typeName));
  }

  // The characters a Haskell identifier may contain, including the apostrophe.
  static bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '\'';
  }

  bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  bool literal(std::string_view expected) {
    // Near the end substr returns a shorter piece, which compares unequal. It cannot throw,
    // because the position never passes the end of the text.
    if (text_.substr(pos_, expected.size()) != expected) {
      return refuse(pos_, "\"" + std::string(expected) + "\"");
    }
    pos_ += expected.size();
    return true;
  }

  bool atEnd() { return pos_ == text_.size() || refuse(pos_, "the end of the text"); }

  // Keeps the first refusal and returns false so that callers can return its result directly. An
  // empty text gives: expected "UserConfig {rewardConfig = " at offset 0, found the end.
  bool refuse(std::size_t at, const std::string& expected) {
    if (refusal_.empty()) {
      refusal_ = "expected " + expected + " at offset " + std::to_string(at);
      refusal_ += at < text_.size() ? ", found \"" + excerpt(at) + "\"" : ", found the end";
    }
    return false;
  }

  // Up to 20 characters from `at`, bytes outside printable ASCII as '?'.
  std::string excerpt(std::size_t at) const {
    std::string out;
    for (std::size_t i = at; i < text_.size() && out.size() < 20; ++i) {
      unsigned char c = static_cast<unsigned char>(text_[i]);
      out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return out;
  }

  std::string_view text_;
  // Offset of the next unread byte, never larger than the text's size.
  std::size_t pos_ = 0;
  std::string refusal_;
};

}  // namespace

ConfigResult parseUserConfig(std::string_view printable) {
  Reader reader(printable);
  UserConfig config;
  if (!reader.userConfig(config)) return ConfigResult::failure(reader.refusal());
  return ConfigResult::success(std::move(config));
}

}  // namespace Config
