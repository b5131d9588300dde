#pragma once

// The fixed texts of the screens: border labels and constant lines, as text
// and as one-line widgets built once and shared by every drawing.

#include <string_view>

#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

inline constexpr std::string_view spineGroupsLabel = " Spine Groups ";
inline constexpr std::string_view pathsLabel = " Paths ";
inline constexpr std::string_view treeLabel = " Tree ";
inline constexpr std::string_view budgetLabel = " Budget ";
inline constexpr std::string_view weightsLabel =
    " Weights  (+/- adjust  Enter: confirm  Esc: cancel) ";
inline constexpr std::string_view devLogLabel = " Developer Log  (Esc: back) ";
inline constexpr std::string_view maxBudgetLine = "  Max:     67251 shinies";
inline constexpr std::string_view budgetHelpLine =
    "  Type digits, Enter: confirm, Esc: cancel, Backspace: delete";
inline constexpr std::string_view weightSeparatorLine = "  -------------------------";

struct ScreenTexts {
  Terminal::Widget spineGroupsLabel;
  Terminal::Widget pathsLabel;
  Terminal::Widget treeLabel;
  Terminal::Widget budgetLabel;
  Terminal::Widget weightsLabel;
  Terminal::Widget devLogLabel;
  Terminal::Widget emptyLine;
  Terminal::Widget maxBudgetLine;
  Terminal::Widget budgetHelpLine;
  Terminal::Widget weightSeparator;  // drawn in "tree.locked"
};

const ScreenTexts& screenTexts();

}  // namespace Interface::Lanternfall
