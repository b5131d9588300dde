#pragma once

#include <utility>
#include <vector>

#include "Terminal/Attr.h"

namespace Terminal {

// Named attributes over a default attribute.
class AttrMap {
 public:
  AttrMap() = default;
  AttrMap(Attr defaultAttr, const std::vector<std::pair<AttrName, Attr>>& entries);

  const Attr& defaultAttr() const { return default_; }

  // The named entry with its empty settings taken from the default attribute;
  // a name that is not in the map (or no name) gives the default attribute.
  Attr lookup(const AttrName& name) const {
    std::uint32_t handle = name.handle();
    return handle < resolved_.size() ? resolved_[handle] : default_;
  }

 private:
  Attr default_;
  std::vector<Attr> resolved_;  // by name handle; the default where no entry names it
};

}  // namespace Terminal
