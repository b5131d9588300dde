#pragma once

// Hand-made engine results for the result-list and row-text tests, and a
// check of a list row's drawing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Rational.h"
#include "Engine/Cluster.h"
#include "Engine/Score.h"
#include "Interface/TUI/TreeAttrs.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall::testing {

inline Engine::ScoredPath scored(const Core::Rational& score, std::uint32_t spent,
                                 std::uint32_t claimed = 0) {
  return Engine::ScoredPath{Engine::Path{Core::NodeMask{claimed}, Core::Budget{spent}},
                            Core::Score{score}, Core::Efficiency{score}};
}

// A group of `count` paths whose first (best) path scores `best`; the others
// score less and spend one ticket more each.
inline Engine::SpineGroup group(std::uint32_t spine, std::size_t count,
                                const Core::Rational& best = 100) {
  std::vector<Engine::ScoredPath> paths;
  for (std::size_t i = 0; i < count; ++i) {
    paths.push_back(scored(best - static_cast<long>(i), 1000 + static_cast<std::uint32_t>(i),
                           spine | (1u << (i % 32))));
  }
  Engine::ScoredPath top = paths.empty() ? scored(best, 1000, spine) : paths.front();
  return Engine::SpineGroup{Core::NodeMask{spine}, top, std::move(paths)};
}

inline Engine::ClusteredResult result(std::vector<Engine::SpineGroup> groups) {
  return Engine::ClusteredResult{std::move(groups), Core::NodeMask{0}};
}

// `drawRow(selected)` draws one line of `text` under "tree.selected" when
// selected and "tree.normal" otherwise, the attribute covering the text alone.
template <class DrawRow>
void expectRowLine(DrawRow drawRow, const std::string& text) {
  const int width = static_cast<int>(text.size()) + 3;
  for (bool selected : {true, false}) {
    const Terminal::Buffer buffer = Terminal::render(drawRow(selected), Terminal::Size{width, 2});
    const std::vector<std::string> lines = Terminal::bufferLines(buffer);
    EXPECT_EQ(lines[0], text + "   ");
    EXPECT_EQ(lines[1], std::string(static_cast<std::size_t>(width), ' '));
    const Terminal::AttrName expected = selected ? TUI::treeAttrSelected : TUI::treeAttrNormal;
    for (int col = 0; col < width; ++col) {
      EXPECT_EQ(buffer.at(0, col).attrName,
                col < static_cast<int>(text.size()) ? expected : Terminal::AttrName())
          << "column " << col << (selected ? " selected" : "");
    }
  }
}

}  // namespace Interface::Lanternfall::testing
