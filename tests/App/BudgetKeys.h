#pragma once

// The keys that set a budget, typed into a running program.

#include <gtest/gtest.h>

#include <string>

#include "App/TerminalSession.h"

namespace App {

// Opens the budget screen, types `digits` in place of the draft and confirms.
inline void setBudget(TerminalSession& session, const std::string& digits) {
  session.sendKeys({"b"});
  ASSERT_TRUE(session.waitForText("Enter Shiny budget")) << session.screenText();
  session.sendKeys({"DC"});
  session.typeText(digits);
  session.sendKeys({"Enter"});
}

}  // namespace App
