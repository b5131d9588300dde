#include "Log/LogMsg.h"

#include "Core/Show.h"

namespace Log {

namespace {

// The message field, written as a quoted text.
struct QuotedText {
  std::string_view text;
};

void showsPrec(int, QuotedText quoted, std::string& out) { Core::showString(quoted.text, out); }

}  // namespace

void showsPrec(int, Severity value, std::string& out) { out += Core::enumName(value); }
void showsPrec(int, Audience value, std::string& out) { out += Core::enumName(value); }
void showsPrec(int, Component value, std::string& out) { out += Core::enumName(value); }

void showsPrec(int prec, const LogMsg& msg, std::string& out) {
  Core::RecordShow(prec, "LogMsg", out)
      .field("lmSeverity", msg.lmSeverity)
      .field("lmAudience", msg.lmAudience)
      .field("lmComponent", msg.lmComponent)
      .field("lmMessage", QuotedText{msg.lmMessage})
      .done();
}

}  // namespace Log
