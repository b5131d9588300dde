/*
 * Defines the record that loggers pass along and gives Core the names of its enumerations. The
 * loggers filter on severity and audience, while the component tells where a record came from. The
 * EnumInfo specialisations belong with the enumerations and must change together with them.
 */
#pragma once

// The structured log record and its three enumerations.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/Enum.h"

namespace Log {

// The order carries meaning: the severity filters compare with >=, so a minimum of Warning lets
// Warning and Error through. A new level must be placed by its rank.
enum class Severity : std::uint8_t { Debug, Info, Warning, Error };
enum class Audience : std::uint8_t { User, Developer };
enum class Component : std::uint8_t { Config, Engine, Builder, Interface, General };

// One log record. Equal when all four fields are; no order. The message is
// UTF-8 text.
struct LogMsg {
  Severity lmSeverity = Severity::Debug;
  Audience lmAudience = Audience::User;
  Component lmComponent = Component::General;
  std::string lmMessage;
  bool operator==(const LogMsg&) const = default;
};

// Enumerations print as bare names, so prec has no effect on these three.
void showsPrec(int prec, Severity value, std::string& out);
void showsPrec(int prec, Audience value, std::string& out);
void showsPrec(int prec, Component value, std::string& out);
// "LogMsg {lmSeverity = ..., lmMessage = \"...\"}", enclosed at 11 or more.
void showsPrec(int prec, const LogMsg& msg, std::string& out);

}  // namespace Log

namespace Core {

// The names stand in enumerator order; a new enumerator needs its name at the same position and a
// larger array size.
template <>
struct EnumInfo<Log::Severity> {
  static constexpr std::string_view typeName = "Severity";
  static constexpr std::array<std::string_view, 4> names = {"Debug", "Info", "Warning", "Error"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Log\\Logger", 85, 39};
};

template <>
struct EnumInfo<Log::Audience> {
  static constexpr std::string_view typeName = "Audience";
  static constexpr std::array<std::string_view, 2> names = {"User", "Developer"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Log\\Logger", 104, 39};
};

template <>
struct EnumInfo<Log::Component> {
  static constexpr std::string_view typeName = "Component";
  static constexpr std::array<std::string_view, 5> names = {"Config", "Engine", "Builder",
                                                            "Interface", "General"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Log\\Logger", 117, 39};
};

}  // namespace Core
