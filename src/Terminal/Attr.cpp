#include "Terminal/Attr.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Terminal {

namespace {

// Every name made so far; a name's handle is its place in `texts`.
struct NameTable {
  std::mutex lock;
  std::deque<std::string> texts{std::string()};  // never moves an element
  std::unordered_map<std::string_view, std::uint32_t> handles{{std::string_view(), 0}};
};

NameTable& nameTable() {
  static NameTable table;
  return table;
}

}  // namespace

AttrName::AttrName(std::string_view text) {
  NameTable& table = nameTable();
  std::lock_guard<std::mutex> held(table.lock);
  auto found = table.handles.find(text);
  if (found != table.handles.end()) {
    handle_ = found->second;
    return;
  }
  handle_ = static_cast<std::uint32_t>(table.texts.size());
  table.texts.emplace_back(text);
  table.handles.emplace(table.texts.back(), handle_);
}

const std::string& AttrName::text() const {
  NameTable& table = nameTable();
  std::lock_guard<std::mutex> held(table.lock);
  return table.texts[handle_];
}

}  // namespace Terminal
