/*
 * Checks the text stopReport builds from a ProgramError: an Origin adds a call-stack block ending
 * in path:line:column and the module name, which the Origin does not hold as a separate field.
 * Without one the message stands alone, with no trailing newline.
 */
#include <gtest/gtest.h>

#include "Core/ProgramError.h"

TEST(StopReport, NamesTheOriginAfterTheText) {
  Core::ProgramError located("Builder.Lanternfall.Manual.lfTreeUnsafe: static node data is malformed",
                             Core::Origin{"src\\Builder\\Lanternfall\\Manual", 171, 16});
  EXPECT_EQ(Core::stopReport(located),
            "Builder.Lanternfall.Manual.lfTreeUnsafe: static node data is malformed\n"
            "CallStack (from HasCallStack):\n"
            "  error, called at src\\Builder\\Lanternfall\\Manual:171:16 in "
            "Builder.Lanternfall.Manual");
  EXPECT_EQ(Core::stopReport(Core::ProgramError("stimes: positive multiplier expected")),
            "stimes: positive multiplier expected");
}
