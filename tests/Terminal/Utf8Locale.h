#pragma once

#include <clocale>
#include <string>

// The C library's UTF-8 locale for as long as it lives, which the widths of
// characters beyond ASCII come from; `available()` is false where there is none.
class Utf8Locale {
 public:
  Utf8Locale() : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    available_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

  bool available() const { return available_; }

 private:
  std::string saved_;
  bool available_ = false;
};
