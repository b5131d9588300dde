#include "Log/LogMsg.h"

#include "Core/Show.h"

namespace Log {

void showsPrec(int, Severity value, std::string& out) { out += Core::enumName(value); }
void showsPrec(int, Audience value, std::string& out) { out += Core::enumName(value); }
void showsPrec(int, Component value, std::string& out) { out += Core::enumName(value); }

// The message prints as a quoted text through Core's text form.
void showsPrec(int prec, const LogMsg& msg, std::string& out) {
  Core::RecordShow(prec, "LogMsg", out)
      .field("lmSeverity", msg.lmSeverity)
      .field("lmAudience", msg.lmAudience)
      .field("lmComponent", msg.lmComponent)
      .field("lmMessage", msg.lmMessage)
      .done();
}

}  // namespace Log
