#include "Terminal/Buffer.h"

#include <algorithm>

#include "Terminal/Utf8.h"

namespace Terminal {

Buffer::Buffer(Size size)
    : size_{std::max(0, size.width), std::max(0, size.height)},
      cells_(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height)) {}

void Buffer::place(const Buffer& src, int row, int col) {
  int rows = std::min(src.height(), height() - row);
  int cols = std::min(src.width(), width() - col);
  for (int r = std::max(0, -row); r < rows; ++r) {
    for (int c = std::max(0, -col); c < cols; ++c) at(row + r, col + c) = src.at(r, c);
  }
}

Buffer Buffer::cropped(Size size) const {
  Buffer out(Size{std::clamp(size.width, 0, width()), std::clamp(size.height, 0, height())});
  out.place(*this, 0, 0);
  if (out.width() < width()) {
    int last = out.width() - 1;
    for (int r = 0; r < out.height() && last >= 0; ++r) {
      if (at(r, last + 1).ch == kWideTail) out.at(r, last).ch = U' ';
    }
  }
  return out;
}

std::vector<std::string> bufferLines(const Buffer& buffer) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(buffer.height()));
  for (int r = 0; r < buffer.height(); ++r) {
    std::string line;
    for (int c = 0; c < buffer.width(); ++c) {
      char32_t ch = buffer.at(r, c).ch;
      if (ch != kWideTail) appendUtf8(ch, line);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace Terminal
