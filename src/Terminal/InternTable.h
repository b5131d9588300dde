#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Terminal {

// Texts made into small handles: a text's handle is the order in which it
// was first seen, from 0 for the empty text. Texts are kept for the
// program's life and never move.
template <class Char>
class InternTable {
 public:
  using Text = std::basic_string<Char>;
  using View = std::basic_string_view<Char>;

  // The handle of `text`; nothing when it is new and `limit` texts exist.
  std::optional<std::uint32_t> handleOf(View text, std::size_t limit) {
    std::lock_guard<std::mutex> held(lock_);
    auto found = handles_.find(text);
    if (found != handles_.end()) return found->second;
    if (texts_.size() >= limit) return std::nullopt;
    auto handle = static_cast<std::uint32_t>(texts_.size());
    texts_.emplace_back(text);
    handles_.emplace(texts_.back(), handle);
    return handle;
  }

  const Text& text(std::uint32_t handle) {
    std::lock_guard<std::mutex> held(lock_);
    return texts_[handle];
  }

 private:
  std::mutex lock_;
  std::deque<Text> texts_{Text()};
  std::unordered_map<View, std::uint32_t> handles_{{View(), 0}};
};

}  // namespace Terminal
