#pragma once

// Rendering helpers of the screen tests: lines of a console of a given size,
// and the attribute names that the tree's node cells are drawn under.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Interface/TUI/TreeAttrs.h"
#include "Terminal/Buffer.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall::testing {

using Lines = std::vector<std::string>;

// The names node cells are drawn under, as nodeAttrNames gives them.
inline const std::string kClaimed = "tree.claimed";
inline const std::string kSpine = "tree.spine";
inline const std::string kPath = "tree.path";
inline const std::string kAvail = "tree.avail";
inline const std::string kLocked = "tree.locked";

inline Terminal::Buffer renderAt(const Terminal::Widget& widget, int width, int height) {
  return Terminal::render(widget, Terminal::Size{width, height}, TUI::defaultAttrMap());
}

inline Lines linesAt(const Terminal::Widget& widget, int width, int height) {
  return Terminal::bufferLines(renderAt(widget, width, height));
}

// Cells of one row as plain ASCII ('#' for anything else, border lines included).
inline std::string asciiRow(const Terminal::Buffer& buffer, int row) {
  std::string out;
  for (int c = 0; c < buffer.width(); ++c) {
    char32_t ch = buffer.at(row, c).ch;
    out += ch < 0x80 ? static_cast<char>(ch) : '#';
  }
  return out;
}

// The top left cell of the first place where `text` stands.
inline std::optional<Terminal::Location> locate(const Terminal::Buffer& buffer,
                                                const std::string& text) {
  for (int r = 0; r < buffer.height(); ++r) {
    std::size_t at = asciiRow(buffer, r).find(text);
    if (at != std::string::npos) return Terminal::Location{r, static_cast<int>(at)};
  }
  return std::nullopt;
}

inline std::string nameAt(const Terminal::Buffer& buffer, Terminal::Location at) {
  return buffer.at(at.row, at.col).attrName.text();
}

// Every cell's character and attribute name, row by row.
inline std::vector<std::vector<std::pair<char32_t, std::string>>> cellsOf(
    const Terminal::Buffer& buffer) {
  std::vector<std::vector<std::pair<char32_t, std::string>>> rows;
  for (int r = 0; r < buffer.height(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < buffer.width(); ++c) {
      rows.back().emplace_back(buffer.at(r, c).ch, buffer.at(r, c).attrName.text());
    }
  }
  return rows;
}

// Node id to the attribute name of its cell, for the nodes 0 to count - 1.
inline std::map<int, std::string> nodeAttrNames(const Terminal::Buffer& buffer, int count = 18) {
  std::map<int, std::string> names;
  for (int id = 0; id < count; ++id) {
    std::string label = (id < 10 ? "[N0" : "[N") + std::to_string(id) + "]";
    std::optional<Terminal::Location> at = locate(buffer, label);
    names[id] = at ? nameAt(buffer, *at) : "(not shown)";
  }
  return names;
}

// Every node 0 to count - 1 under `name`, with the exceptions given.
inline std::map<int, std::string> allNodesAs(const std::string& name,
                                             const std::map<int, std::string>& exceptions = {},
                                             int count = 18) {
  std::map<int, std::string> names;
  for (int id = 0; id < count; ++id) names[id] = name;
  for (const auto& [id, n] : exceptions) names[id] = n;
  return names;
}

}  // namespace Interface::Lanternfall::testing
