#pragma once

#include <map>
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
  Attr lookup(const AttrName& name) const;

 private:
  Attr default_;
  std::map<AttrName, Attr> entries_;
};

}  // namespace Terminal
