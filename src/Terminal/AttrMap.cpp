#include "Terminal/AttrMap.h"

namespace Terminal {

AttrMap::AttrMap(Attr defaultAttr, const std::vector<std::pair<AttrName, Attr>>& entries)
    : default_(defaultAttr) {
  for (const auto& [name, attr] : entries) entries_.insert_or_assign(name, attr);
}

Attr AttrMap::lookup(const AttrName& name) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) return default_;
  return overAttr(found->second, default_);
}

}  // namespace Terminal
