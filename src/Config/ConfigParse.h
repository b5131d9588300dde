#pragma once

// Reads back the printable form of a UserConfig, as the interpreter prints
// it, and the result type of every configuration load.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Config/UserConfig.h"

namespace Config {

// Either a configuration or the text of why there is none.
class ConfigResult {
 public:
  static ConfigResult success(UserConfig config) {
    ConfigResult r;
    r.config_ = std::move(config);
    return r;
  }
  static ConfigResult failure(std::string error) {
    ConfigResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return config_.has_value(); }
  const UserConfig& config() const { return *config_; }  // only when ok()
  const std::string& error() const { return error_; }    // only when !ok()

 private:
  ConfigResult() = default;
  std::optional<UserConfig> config_;
  std::string error_;
};

// Accepts exactly the printable form of a UserConfig at precedence 0 (record
// syntax, rationals in lowest terms with the negative numerator in
// parentheses, the faction map as "fromList" of pairs in ascending tag order,
// integers within their types' ranges) and nothing else, not even a
// trailing blank. A refusal tells where and what was expected. Never fails
// in any other way, whatever the bytes.
ConfigResult parseUserConfig(std::string_view printable);

}  // namespace Config
