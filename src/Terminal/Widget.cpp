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
  int primary(Size s) const { return vertical ? s.height : s.width; }
  int secondary(Size s) const { return vertical ? s.width : s.height; }
  Growth growth(const Widget& w) const { return vertical ? w.vertical() : w.horizontal(); }
  Context withPrimary(Context c, int space) const {
    (vertical ? c.height : c.width) = space;
    return c;
  }
  Size size(int primary, int secondary) const {
    return vertical ? Size{secondary, primary} : Size{primary, secondary};
  }
  Location at(int offset) const { return vertical ? Location{offset, 0} : Location{0, offset}; }
};

Size contextSize(const Context& context) { return Size{context.width, context.height}; }

// Draws `widget` with its top left at `at` of `canvas` in the space of `context`.
Size drawAt(const Widget& widget, Canvas& canvas, Location at, const Context& context) {
  Canvas inner = canvas.window(at.row, at.col, contextSize(context));
  return widget.drawInto(inner, context);
}

// Fixed parts are drawn first, the greedy ones in what they leave. A part
// goes straight to its place when every part before it has been drawn; only a
// fixed part after a greedy one is drawn aside and placed afterwards.
Size drawBox(const Direction& dir, const std::vector<Widget>& parts, Canvas& canvas,
             const Context& context) {
  std::vector<Size> sizes(parts.size());
  std::vector<Buffer> aside;
  std::vector<std::size_t> asideIndex;
  int remaining = dir.primary(context);
  int offset = 0;  // where the next part starts while no greedy part came before it
  int greedyCount = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (dir.growth(parts[i]) == Growth::Greedy) {
      ++greedyCount;
      continue;
    }
    Context space = dir.withPrimary(context, remaining);
    if (greedyCount == 0) {
      sizes[i] = drawAt(parts[i], canvas, dir.at(offset), space);
      offset += dir.primary(sizes[i]);
    } else {
      aside.push_back(parts[i].draw(space));
      asideIndex.push_back(i);
      sizes[i] = aside.back().size();
    }
    remaining -= dir.primary(sizes[i]);
  }
  int share = greedyCount > 0 ? remaining / greedyCount : 0;
  int extra = greedyCount > 0 ? remaining % greedyCount : 0;
  std::size_t nextAside = 0;
  int total = 0;
  int across = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (dir.growth(parts[i]) == Growth::Greedy) {
      int space = share + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
      sizes[i] = drawAt(parts[i], canvas, dir.at(total), dir.withPrimary(context, space));
    } else if (nextAside < asideIndex.size() && asideIndex[nextAside] == i) {
      Location at = dir.at(total);
      canvas.place(aside[nextAside++], at.row, at.col);
    }
    total += dir.primary(sizes[i]);
    across = std::max(across, dir.secondary(sizes[i]));
  }
  return dir.size(total, across);
}

// Border characters: single lines.
constexpr char32_t kHorizontal = U'\u2500';
constexpr char32_t kVertical = U'\u2502';
constexpr char32_t kTopLeft = U'\u250C';
constexpr char32_t kTopRight = U'\u2510';
constexpr char32_t kBottomLeft = U'\u2514';
constexpr char32_t kBottomRight = U'\u2518';

void drawFrame(Canvas& out, Size size, const AttrName& name) {
  int right = size.width - 1;
  int bottom = size.height - 1;
  for (int c = 1; c < right; ++c) {
    out.put(0, c, kHorizontal, name);
    out.put(bottom, c, kHorizontal, name);
  }
  for (int r = 1; r < bottom; ++r) {
    out.put(r, 0, kVertical, name);
    out.put(r, right, kVertical, name);
  }
  out.put(0, 0, kTopLeft, name);
  out.put(0, right, kTopRight, name);
  out.put(bottom, 0, kBottomLeft, name);
  out.put(bottom, right, kBottomRight, name);
}

Size drawBordered(const Widget* label, const Widget& content, Canvas& canvas,
                  const Context& context) {
  Context inner = context;
  inner.width = std::max(0, context.width - 2);
  inner.height = std::max(0, context.height - 2);
  Size drawn = drawAt(content, canvas, Location{1, 1}, inner);
  Size out{drawn.width + 2, drawn.height + 2};
  drawFrame(canvas, out, context.attrName);
  if (label != nullptr && drawn.width > 0) {
    Context labelSpace{drawn.width, 1, context.attrName};
    Buffer title = label->draw(labelSpace);
    canvas.place(title, 0, 1 + (drawn.width - title.width()) / 2);
  }
  return out;
}

// One pass over the cells; neighbouring cells mostly share a name.
void resolveAttrs(Buffer& buffer, const AttrMap& attrs) {
  AttrName last;
  Attr attr = attrs.lookup(last);
  for (int r = 0; r < buffer.height(); ++r) {
    for (int c = 0; c < buffer.width(); ++c) {
      Cell& cell = buffer.at(r, c);
      if (cell.attrName != last) {
        last = cell.attrName;
        attr = attrs.lookup(last);
      }
      cell.attr = attr;
    }
  }
}

}  // namespace

Widget::Widget(Growth horizontal, Growth vertical, std::shared_ptr<const DrawInto> draw,
               Size most)
    : horizontal_(horizontal), vertical_(vertical), most_(most), draw_(std::move(draw)) {}

Widget::Widget(Growth horizontal, Growth vertical, Draw draw)
    : Widget(horizontal, vertical,
             std::make_shared<const DrawInto>([draw = std::move(draw)](Canvas& canvas,
                                                                      const Context& context) {
               Buffer drawn = draw(context);
               if (drawn.width() > context.width || drawn.height() > context.height) {
                 drawn = drawn.cropped(contextSize(context));
               }
               canvas.place(drawn, 0, 0);
               return drawn.size();
             }),
             kUnbounded) {}

Widget Widget::drawingInto(Growth horizontal, Growth vertical, DrawInto draw, Size most) {
  return Widget(horizontal, vertical, std::make_shared<const DrawInto>(std::move(draw)), most);
}

Size Widget::drawInto(Canvas& canvas, const Context& context) const {
  Context bounded = context;
  bounded.width = std::max(0, context.width);
  bounded.height = std::max(0, context.height);
  // A drawing that runs over its space, as a border does, is cut at its edge.
  Canvas inner = canvas.window(0, 0, contextSize(bounded));
  Size drawn = (*draw_)(inner, bounded);
  return Size{std::clamp(drawn.width, 0, bounded.width), std::clamp(drawn.height, 0, bounded.height)};
}

Buffer Widget::draw(const Context& context) const {
  Buffer out(Size{std::min(context.width, most_.width), std::min(context.height, most_.height)});
  Canvas canvas(out);
  Size drawn = drawInto(canvas, context);
  if (drawn == out.size()) return out;
  return out.cropped(drawn);
}

Widget emptyWidget() {
  return Widget::drawingInto(
      Growth::Fixed, Growth::Fixed, [](Canvas&, const Context&) { return Size{}; }, Size{});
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
  return Widget::drawingInto(
      Growth::Fixed, Growth::Fixed, [lines, natural](Canvas& canvas, const Context& context) {
        int rows = std::min(natural.height, canvas.height());
        for (int r = 0; r < rows; ++r) {
          int col = 0;
          int base = -1;  // the column of the character that marks go with; none at the start
          for (char32_t c : lines[static_cast<std::size_t>(r)]) {
            int columns = codePointWidth(c);
            if (columns == 0) {
              if (base >= 0) canvas.addMark(r, base, c);
              continue;
            }
            if (col >= context.width) break;
            base = col;
            if (columns == 1) {
              canvas.put(r, col++, c, context.attrName);
            } else if (col + 1 < context.width) {
              canvas.put(r, col++, c, context.attrName);
              canvas.put(r, col++, kWideTail, context.attrName);
            } else {
              canvas.put(r, col++, U' ', context.attrName);  // its second column is cut off
              base = -1;
            }
          }
        }
        return natural;
      },
      natural);
}

Widget fill(char32_t ch) {
  return Widget::drawingInto(Growth::Greedy, Growth::Greedy,
                             [ch](Canvas& canvas, const Context& context) {
                               canvas.fill(contextSize(context), ch, context.attrName);
                               return contextSize(context);
                             });
}

Widget vBox(const std::vector<Widget>& parts) {
  return Widget::drawingInto(greedyIfAny(parts, &Widget::horizontal),
                             greedyIfAny(parts, &Widget::vertical),
                             [parts](Canvas& canvas, const Context& context) {
                               return drawBox({true}, parts, canvas, context);
                             });
}

Widget hBox(const std::vector<Widget>& parts) {
  return Widget::drawingInto(greedyIfAny(parts, &Widget::horizontal),
                             greedyIfAny(parts, &Widget::vertical),
                             [parts](Canvas& canvas, const Context& context) {
                               return drawBox({false}, parts, canvas, context);
                             });
}

Widget padLeft(int columns, const Widget& content) {
  return Widget::drawingInto(
      content.horizontal(), content.vertical(),
      [columns, content](Canvas& canvas, const Context& context) {
        // Columns beyond the offered width would be cut anyway.
        int pad = std::clamp(columns, 0, context.width);
        Context inner = context;
        inner.width = context.width - pad;
        Size drawn = drawAt(content, canvas, Location{0, pad}, inner);
        if (drawn.height == 0) return Size{};
        canvas.fill(Size{pad, drawn.height}, U' ', context.attrName);
        return Size{drawn.width + pad, drawn.height};
      });
}

Widget hLimit(int limit, const Widget& content) {
  return Widget::drawingInto(Growth::Fixed, content.vertical(),
                             [limit, content](Canvas& canvas, const Context& context) {
                               Context inner = context;
                               inner.width = std::min(limit, context.width);
                               return drawAt(content, canvas, Location{}, inner);
                             },
                             Size{std::max(0, std::min(limit, content.most().width)),
                                  content.most().height});
}

Widget vLimit(int limit, const Widget& content) {
  return Widget::drawingInto(content.horizontal(), Growth::Fixed,
                             [limit, content](Canvas& canvas, const Context& context) {
                               Context inner = context;
                               inner.height = std::min(limit, context.height);
                               return drawAt(content, canvas, Location{}, inner);
                             },
                             Size{content.most().width,
                                  std::max(0, std::min(limit, content.most().height))});
}

Widget border(const Widget& content) {
  return Widget::drawingInto(content.horizontal(), content.vertical(),
                             [content](Canvas& canvas, const Context& context) {
                               return drawBordered(nullptr, content, canvas, context);
                             });
}

Widget borderWithLabel(const Widget& label, const Widget& content) {
  return Widget::drawingInto(content.horizontal(), content.vertical(),
                             [label, content](Canvas& canvas, const Context& context) {
                               return drawBordered(&label, content, canvas, context);
                             });
}

Widget withAttr(const AttrName& name, const Widget& content) {
  return Widget::drawingInto(content.horizontal(), content.vertical(),
                             [name, content](Canvas& canvas, const Context& context) {
                               Context inner = context;
                               inner.attrName = name;
                               return content.drawInto(canvas, inner);
                             },
                             content.most());
}

Buffer render(const Widget& widget, Size size, const AttrMap& attrs) {
  return renderLayers({widget}, size, attrs);
}

Buffer renderLayers(const std::vector<Widget>& layers, Size size, const AttrMap& attrs) {
  Buffer out;
  renderLayersInto(out, layers, size, attrs);
  return out;
}

void renderLayersInto(Buffer& out, const std::vector<Widget>& layers, Size size,
                      const AttrMap& attrs) {
  Size whole{std::max(0, size.width), std::max(0, size.height)};
  if (out.size() == whole) {
    Canvas(out).clear();
  } else {
    out = Buffer(whole);
  }
  Canvas canvas(out);
  Context space{out.width(), out.height(), AttrName()};
  // The bottom layer draws straight into the blank buffer; each layer above
  // covers the whole rectangle it drew, blanks included.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (layer == layers.rbegin()) {
      layer->drawInto(canvas, space);
    } else {
      canvas.place(layer->draw(space), 0, 0);
    }
  }
  resolveAttrs(out, attrs);
}

}  // namespace Terminal
