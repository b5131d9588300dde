#pragma once

// Printable forms: every value type offers
//   void showsPrec(int prec, const T& value, std::string& out);
// appending its form at precedence `prec` to `out`. Records and variants with
// arguments are enclosed at 11 or more, rationals at 8 or more, negative
// signed numbers at 7 or more. `show` gives the form at precedence 0.

#include <gmpxx.h>

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core {

constexpr int kAppPrec = 11;  // argument of a variant with positional arguments

// Unsigned numbers are never enclosed; negative signed numbers are at 7 or more.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
void showsPrec(int prec, T value, std::string& out) {
  if constexpr (std::is_signed_v<T>) {
    if (value < 0 && prec >= 7) {
      out += '(';
      out += std::to_string(value);
      out += ')';
      return;
    }
  }
  out += std::to_string(value);
}

inline void showsPrec(int, bool value, std::string& out) { out += value ? "True" : "False"; }
// A single character has no form here; without this it would print as a truth value.
void showsPrec(int, char, std::string&) = delete;

// Arbitrary-precision integers as signed numbers (defined with the rationals).
void showsPrec(int prec, const mpz_class& z, std::string& out);

// A text as a quoted literal with the configuration language's escapes.
// The text is UTF-8; escapes are chosen per character.
void showString(std::string_view text, std::string& out);

// Texts print quoted at every precedence.
inline void showsPrec(int, std::string_view text, std::string& out) { showString(text, out); }
inline void showsPrec(int, const std::string& text, std::string& out) { showString(text, out); }
inline void showsPrec(int, const char* text, std::string& out) { showString(text, out); }

// The container forms are declared before any of them is defined, so that
// containers nest inside each other in any order.
template <class T>
void showsPrec(int, const std::vector<T>& items, std::string& out);
template <class A, class B>
void showsPrec(int, const std::pair<A, B>& pair, std::string& out);
template <class K, class V, class C>
void showsPrec(int prec, const std::map<K, V, C>& map, std::string& out);
template <class T, class C>
void showsPrec(int prec, const std::set<T, C>& set, std::string& out);
template <class T>
void showsPrec(int prec, const std::optional<T>& value, std::string& out);

template <class T>
std::string show(const T& value) {
  std::string out;
  showsPrec(0, value, out);
  return out;
}

// "[a,b,c]": elements at precedence 0, no blanks.
template <class Range>
void showList(const Range& items, std::string& out) {
  out += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    showsPrec(0, item, out);
  }
  out += ']';
}

template <class T>
void showsPrec(int, const std::vector<T>& items, std::string& out) {
  showList(items, out);
}

template <class A, class B>
void showsPrec(int, const std::pair<A, B>& pair, std::string& out) {
  out += '(';
  showsPrec(0, pair.first, out);
  out += ',';
  showsPrec(0, pair.second, out);
  out += ')';
}

// "fromList [a,b,...]" with the elements in the range's order; enclosed at 11 or more.
template <class Range>
void showFromList(int prec, const Range& items, std::string& out) {
  if (prec >= kAppPrec) out += '(';
  out += "fromList ";
  showList(items, out);
  if (prec >= kAppPrec) out += ')';
}

// Entries as pairs "(k,v)" in key order.
template <class K, class V, class C>
void showsPrec(int prec, const std::map<K, V, C>& map, std::string& out) {
  showFromList(prec, map, out);
}

template <class T, class C>
void showsPrec(int prec, const std::set<T, C>& set, std::string& out) {
  showFromList(prec, set, out);
}

// "Nothing" or "Just x" (x at 11); enclosed at 11 or more when present.
template <class T>
void showsPrec(int prec, const std::optional<T>& value, std::string& out) {
  if (!value) {
    out += "Nothing";
    return;
  }
  if (prec >= kAppPrec) out += '(';
  out += "Just ";
  showsPrec(kAppPrec, *value, out);
  if (prec >= kAppPrec) out += ')';
}

// Writes "Name {f1 = v1, f2 = v2}" field by field; enclosed at 11 or more.
class RecordShow {
 public:
  RecordShow(int prec, std::string_view name, std::string& out)
      : out_(out), enclosed_(prec >= kAppPrec) {
    if (enclosed_) out_ += '(';
    out_ += name;
    out_ += " {";
  }
  template <class T>
  RecordShow& field(std::string_view name, const T& value) {
    if (!first_) out_ += ", ";
    first_ = false;
    out_ += name;
    out_ += " = ";
    showsPrec(0, value, out_);
    return *this;
  }
  void done() {
    out_ += '}';
    if (enclosed_) out_ += ')';
  }

 private:
  std::string& out_;
  bool enclosed_;
  bool first_ = true;
};

// Writes "Name a1 a2" with each argument at 11; enclosed at 11 or more.
class VariantShow {
 public:
  VariantShow(int prec, std::string_view name, std::string& out)
      : out_(out), enclosed_(prec >= kAppPrec) {
    if (enclosed_) out_ += '(';
    out_ += name;
  }
  template <class T>
  VariantShow& arg(const T& value) {
    out_ += ' ';
    showsPrec(kAppPrec, value, out_);
    return *this;
  }
  void done() {
    if (enclosed_) out_ += ')';
  }

 private:
  std::string& out_;
  bool enclosed_;
};

}  // namespace Core
