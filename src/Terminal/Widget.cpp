#include "Terminal/Widget.h"

#include <algorithm>

#include "Terminal/Utf8.h"

namespace Terminal {

namespace {

Growth greedyIfAny(const std::vector<Widget>& parts, Growth (Widget::*growth)() const) {
  for (const Widget& part : parts) {
    if ((part.*growth)() == Growth::Greedy) return Growth::Greedy;
  }
  return Growth::Fixed;
}

// The two directions of a box: along it (primary) and across it.
struct Direction {
  bool vertical;
  int primary(const Context& c) const { return vertical ? c.height : c.width; }
  int primary(const Buffer& b) const { return vertical ? b.height() : b.width(); }
  int secondary(const Buffer& b) const { return vertical ? b.width() : b.height(); }
  Growth growth(const Widget& w) const { return vertical ? w.vertical() : w.horizontal(); }
  Context withPrimary(Context c, int space) const {
    (vertical ? c.height : c.width) = space;
    return c;
  }
  Size size(int primary, int secondary) const {
    return vertical ? Size{secondary, primary} : Size{primary, secondary};
  }
};

Buffer drawBox(const Direction& dir, const std::vector<Widget>& parts, const Context& context) {
  std::vector<Buffer> drawn(parts.size());
  int remaining = dir.primary(context);
  int greedyCount = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (dir.growth(parts[i]) == Growth::Greedy) {
      ++greedyCount;
      continue;
    }
    drawn[i] = parts[i].draw(dir.withPrimary(context, remaining));
    remaining -= dir.primary(drawn[i]);
  }
  if (greedyCount > 0) {
    int share = remaining / greedyCount;
    int extra = remaining % greedyCount;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (dir.growth(parts[i]) != Growth::Greedy) continue;
      int space = share + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
      drawn[i] = parts[i].draw(dir.withPrimary(context, space));
    }
  }
  int total = 0;
  int across = 0;
  for (const Buffer& b : drawn) {
    total += dir.primary(b);
    across = std::max(across, dir.secondary(b));
  }
  Buffer out(dir.size(total, across));
  int offset = 0;
  for (const Buffer& b : drawn) {
    if (dir.vertical) {
      out.place(b, offset, 0);
    } else {
      out.place(b, 0, offset);
    }
    offset += dir.primary(b);
  }
  return out;
}

void setCell(Buffer& buffer, int row, int col, char32_t ch, const AttrName& name) {
  Cell& cell = buffer.at(row, col);
  cell.ch = ch;
  cell.attrName = name;
}

// Border characters: single lines.
constexpr char32_t kHorizontal = U'\u2500';
constexpr char32_t kVertical = U'\u2502';
constexpr char32_t kTopLeft = U'\u250C';
constexpr char32_t kTopRight = U'\u2510';
constexpr char32_t kBottomLeft = U'\u2514';
constexpr char32_t kBottomRight = U'\u2518';

void drawFrame(Buffer& out, const AttrName& name) {
  int right = out.width() - 1;
  int bottom = out.height() - 1;
  for (int c = 1; c < right; ++c) {
    setCell(out, 0, c, kHorizontal, name);
    setCell(out, bottom, c, kHorizontal, name);
  }
  for (int r = 1; r < bottom; ++r) {
    setCell(out, r, 0, kVertical, name);
    setCell(out, r, right, kVertical, name);
  }
  setCell(out, 0, 0, kTopLeft, name);
  setCell(out, 0, right, kTopRight, name);
  setCell(out, bottom, 0, kBottomLeft, name);
  setCell(out, bottom, right, kBottomRight, name);
}

Buffer drawBordered(const Widget* label, const Widget& content, const Context& context) {
  Context inner = context;
  inner.width = std::max(0, context.width - 2);
  inner.height = std::max(0, context.height - 2);
  Buffer drawn = content.draw(inner);
  Buffer out(Size{drawn.width() + 2, drawn.height() + 2});
  drawFrame(out, context.attrName);
  out.place(drawn, 1, 1);
  if (label != nullptr && drawn.width() > 0) {
    Context labelSpace{drawn.width(), 1, context.attrName};
    Buffer title = label->draw(labelSpace);
    out.place(title, 0, 1 + (drawn.width() - title.width()) / 2);
  }
  return out;
}

void resolveAttrs(Buffer& buffer, const AttrMap& attrs) {
  for (int r = 0; r < buffer.height(); ++r) {
    for (int c = 0; c < buffer.width(); ++c) {
      Cell& cell = buffer.at(r, c);
      cell.attr = attrs.lookup(cell.attrName);
    }
  }
}

}  // namespace

Widget::Widget(Growth horizontal, Growth vertical, Draw draw)
    : horizontal_(horizontal), vertical_(vertical),
      draw_(std::make_shared<const Draw>(std::move(draw))) {}

Buffer Widget::draw(const Context& context) const {
  Context bounded = context;
  bounded.width = std::max(0, context.width);
  bounded.height = std::max(0, context.height);
  Buffer drawn = (*draw_)(bounded);
  if (drawn.width() <= bounded.width && drawn.height() <= bounded.height) return drawn;
  return drawn.cropped(Size{bounded.width, bounded.height});
}

Widget emptyWidget() {
  return Widget(Growth::Fixed, Growth::Fixed, [](const Context&) { return Buffer(); });
}

Widget text(const std::string& utf8) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = utf8.find('\n', start);
    lines.push_back(decodeUtf8(std::string_view(utf8).substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  int width = 0;
  for (const auto& line : lines) {
    int columns = 0;
    for (char32_t c : line) columns += codePointWidth(c);
    width = std::max(width, columns);
  }
  Size natural{width, static_cast<int>(lines.size())};
  return Widget(Growth::Fixed, Growth::Fixed, [lines, natural](const Context& context) {
    Buffer out(natural);
    for (int r = 0; r < natural.height; ++r) {
      int col = 0;
      for (char32_t c : lines[static_cast<std::size_t>(r)]) {
        setCell(out, r, col++, c, context.attrName);
        if (codePointWidth(c) == 2) setCell(out, r, col++, kWideTail, context.attrName);
      }
    }
    return out;
  });
}

Widget fill(char32_t ch) {
  return Widget(Growth::Greedy, Growth::Greedy, [ch](const Context& context) {
    Buffer out(Size{context.width, context.height});
    for (int r = 0; r < out.height(); ++r) {
      for (int c = 0; c < out.width(); ++c) setCell(out, r, c, ch, context.attrName);
    }
    return out;
  });
}

Widget vBox(const std::vector<Widget>& parts) {
  return Widget(greedyIfAny(parts, &Widget::horizontal), greedyIfAny(parts, &Widget::vertical),
                [parts](const Context& context) { return drawBox({true}, parts, context); });
}

Widget hBox(const std::vector<Widget>& parts) {
  return Widget(greedyIfAny(parts, &Widget::horizontal), greedyIfAny(parts, &Widget::vertical),
                [parts](const Context& context) { return drawBox({false}, parts, context); });
}

Widget padLeft(int columns, const Widget& content) {
  return Widget(content.horizontal(), content.vertical(), [columns, content](const Context& context) {
    // Columns beyond the offered width would be cut anyway.
    int pad = std::clamp(columns, 0, context.width);
    Context inner = context;
    inner.width = context.width - pad;
    Buffer drawn = content.draw(inner);
    Buffer out(Size{drawn.height() > 0 ? drawn.width() + pad : 0, drawn.height()});
    for (int r = 0; r < out.height(); ++r) {
      for (int c = 0; c < pad; ++c) setCell(out, r, c, U' ', context.attrName);
    }
    out.place(drawn, 0, pad);
    return out;
  });
}

Widget hLimit(int limit, const Widget& content) {
  return Widget(Growth::Fixed, content.vertical(), [limit, content](const Context& context) {
    Context inner = context;
    inner.width = std::min(limit, context.width);
    return content.draw(inner);
  });
}

Widget vLimit(int limit, const Widget& content) {
  return Widget(content.horizontal(), Growth::Fixed, [limit, content](const Context& context) {
    Context inner = context;
    inner.height = std::min(limit, context.height);
    return content.draw(inner);
  });
}

Widget border(const Widget& content) {
  return Widget(content.horizontal(), content.vertical(), [content](const Context& context) {
    return drawBordered(nullptr, content, context);
  });
}

Widget borderWithLabel(const Widget& label, const Widget& content) {
  return Widget(content.horizontal(), content.vertical(),
                [label, content](const Context& context) {
                  return drawBordered(&label, content, context);
                });
}

Widget withAttr(const AttrName& name, const Widget& content) {
  return Widget(content.horizontal(), content.vertical(), [name, content](const Context& context) {
    Context inner = context;
    inner.attrName = name;
    return content.draw(inner);
  });
}

Buffer render(const Widget& widget, Size size, const AttrMap& attrs) {
  return renderLayers({widget}, size, attrs);
}

Buffer renderLayers(const std::vector<Widget>& layers, Size size, const AttrMap& attrs) {
  Buffer out(size);
  Context whole{out.width(), out.height(), AttrName()};
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    out.place(layer->draw(whole), 0, 0);
  }
  resolveAttrs(out, attrs);
  return out;
}

}  // namespace Terminal
