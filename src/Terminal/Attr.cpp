/*
 * Keeps the text of attribute names in one table, built on first use so that names made during
 * static initialization find it.
 */
#include "Terminal/Attr.h"

#include <limits>

#include "Terminal/InternTable.h"

namespace Terminal {

namespace {

InternTable<char>& nameTable() {
  static InternTable<char> table;
  return table;
}

}  // namespace

AttrName::AttrName(std::string_view text)
    : handle_(*nameTable().handleOf(text, std::numeric_limits<std::uint32_t>::max())) {}

const std::string& AttrName::text() const { return nameTable().text(handle_); }

}  // namespace Terminal
