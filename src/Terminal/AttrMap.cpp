#include "Terminal/AttrMap.h"

namespace Terminal {

AttrMap::AttrMap(Attr defaultAttr, const std::vector<std::pair<AttrName, Attr>>& entries)
    : default_(defaultAttr) {
  for (const auto& [name, attr] : entries) {
    if (name.handle() >= resolved_.size()) resolved_.resize(name.handle() + 1, default_);
    resolved_[name.handle()] = overAttr(attr, default_);
  }
  // The empty name stands for no name.
  if (!resolved_.empty()) resolved_[0] = default_;
}

}  // namespace Terminal
