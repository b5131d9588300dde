#include "Terminal/Widget.h"

#include <algorithm>
#include <optional>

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

// What the fixed parts of a box need: each in turn, in the space the ones
// before it left.
struct Requirement {
  int along = 0;
  int across = 0;  // the most of them
};

// The space of each part along a box, given in order: a fixed part gets what
// the fixed parts before it left, the greedy parts share what all the fixed
// parts leave, the first ones getting one more when it does not divide evenly.
class Assignment {
 public:
  Assignment(const Direction& dir, const Context& context, int fixedAlong, int greedyCount)
      : dir_(dir), context_(context), fixedLeft_(dir.primary(context)) {
    if (greedyCount == 0) return;
    share_ = (fixedLeft_ - fixedAlong) / greedyCount;
    extra_ = (fixedLeft_ - fixedAlong) % greedyCount;
  }
  Context next(const Widget& part) {
    if (dir_.growth(part) == Growth::Fixed) return dir_.withPrimary(context_, fixedLeft_);
    int space = share_;
    if (extra_ > 0) {
      ++space;
      --extra_;
    }
    return dir_.withPrimary(context_, space);
  }
  // What the part given its space last took of it.
  void took(const Widget& part, Size size) {
    if (dir_.growth(part) == Growth::Fixed) fixedLeft_ -= dir_.primary(size);
  }

 private:
  const Direction& dir_;
  const Context& context_;
  int fixedLeft_;
  int share_ = 0;
  int extra_ = 0;
};

// Every part first states what it needs, the box then gives each its space,
// and each is drawn straight into its place, where the ones before it end.
struct Box final : Widget::Kind {
  Box(Direction dir, std::vector<Widget> parts) : dir(dir), parts(std::move(parts)) {
    for (const Widget& part : this->parts) greedyCount += dir.growth(part) == Growth::Greedy ? 1 : 0;
  }

  Requirement fixedNeed(const Context& context) const {
    Assignment space(dir, context, 0, 0);
    Requirement need;
    for (const Widget& part : parts) {
      if (dir.growth(part) == Growth::Greedy) continue;
      Size size = part.measure(space.next(part));
      space.took(part, size);
      need.along += dir.primary(size);
      need.across = std::max(need.across, dir.secondary(size));
    }
    return need;
  }

  Size measure(const Context& context) const override {
    Requirement need = fixedNeed(context);
    Assignment space(dir, context, need.along, greedyCount);
    Size total = dir.size(need.along, need.across);
    for (const Widget& part : parts) {
      Context given = space.next(part);
      if (dir.growth(part) == Growth::Greedy) total = after(total, part.measure(given));
    }
    return total;
  }

  Size drawInto(Canvas& canvas, const Context& context) const override {
    // Without greedy parts every space is known once the parts before it are drawn.
    int fixedAlong = greedyCount > 0 ? fixedNeed(context).along : 0;
    Assignment space(dir, context, fixedAlong, greedyCount);
    Size total;
    for (const Widget& part : parts) {
      Size size = drawAt(part, canvas, dir.at(dir.primary(total)), space.next(part));
      space.took(part, size);
      total = after(total, size);
    }
    return total;
  }

  // The box's size with one more part after what it holds.
  Size after(Size total, Size part) const {
    return dir.size(dir.primary(total) + dir.primary(part),
                    std::max(dir.secondary(total), dir.secondary(part)));
  }

  Direction dir;
  std::vector<Widget> parts;
  int greedyCount = 0;
};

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

Context insideBorder(const Context& context) {
  Context inner = context;
  inner.width = std::max(0, context.width - 2);
  inner.height = std::max(0, context.height - 2);
  return inner;
}

// The label stands centred over the inner width and covers the border line
// under it, blanks included.
void drawLabel(const Widget& label, int innerWidth, Canvas& canvas, const AttrName& name) {
  Context labelSpace{innerWidth, 1, name};
  Size title = label.measure(labelSpace);
  Canvas place = canvas.window(0, 1 + (innerWidth - title.width) / 2, title);
  place.clear();
  label.drawInto(place, labelSpace);
}

struct Bordered final : Widget::Kind {
  Bordered(std::optional<Widget> label, Widget content)
      : label(std::move(label)), content(std::move(content)) {}
  Size measure(const Context& context) const override {
    Size inner = content.measure(insideBorder(context));
    return Size{inner.width + 2, inner.height + 2};
  }
  Size drawInto(Canvas& canvas, const Context& context) const override {
    Size drawn = drawAt(content, canvas, Location{1, 1}, insideBorder(context));
    Size out{drawn.width + 2, drawn.height + 2};
    drawFrame(canvas, out, context.attrName);
    if (label && drawn.width > 0) drawLabel(*label, drawn.width, canvas, context.attrName);
    return out;
  }
  std::optional<Widget> label;
  Widget content;
};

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

Context nonNegative(const Context& context) {
  Context bounded = context;
  bounded.width = std::max(0, context.width);
  bounded.height = std::max(0, context.height);
  return bounded;
}

Size cutTo(const Context& bounded, Size size) {
  return Size{std::clamp(size.width, 0, bounded.width), std::clamp(size.height, 0, bounded.height)};
}

struct Empty final : Widget::Kind {
  Size measure(const Context&) const override { return Size{}; }
  Size drawInto(Canvas&, const Context&) const override { return Size{}; }
};

// Always of its natural size, cut to the space offered, as a text is.
template <class Draw>
struct OfNaturalSize final : Widget::Kind {
  OfNaturalSize(Size natural, Draw draw) : natural(natural), draw(std::move(draw)) {}
  Size measure(const Context&) const override { return natural; }
  Size drawInto(Canvas& canvas, const Context& context) const override {
    return draw(canvas, context);
  }
  Size natural;
  Draw draw;
};

// `draw(canvas, context)` draws at most `natural` and gives it.
template <class Draw>
Widget ofNaturalSize(Size natural, Draw draw) {
  return Widget(Growth::Fixed, Growth::Fixed,
                std::make_shared<const OfNaturalSize<Draw>>(natural, std::move(draw)));
}

struct Fill final : Widget::Kind {
  explicit Fill(char32_t ch) : ch(ch) {}
  Size measure(const Context& context) const override { return contextSize(context); }
  Size drawInto(Canvas& canvas, const Context& context) const override {
    canvas.fill(contextSize(context), ch, context.attrName);
    return contextSize(context);
  }
  char32_t ch;
};

struct PadLeft final : Widget::Kind {
  PadLeft(int columns, Widget content) : columns(columns), content(std::move(content)) {}
  // Columns beyond the offered width would be cut anyway.
  int pad(const Context& context) const { return std::clamp(columns, 0, context.width); }
  Context inner(const Context& context) const {
    Context inner = context;
    inner.width = context.width - pad(context);
    return inner;
  }
  Size padded(Size drawn, const Context& context) const {
    if (drawn.height == 0) return Size{};
    return Size{drawn.width + pad(context), drawn.height};
  }
  Size measure(const Context& context) const override {
    return padded(content.measure(inner(context)), context);
  }
  Size drawInto(Canvas& canvas, const Context& context) const override {
    Size drawn = drawAt(content, canvas, Location{0, pad(context)}, inner(context));
    canvas.fill(Size{pad(context), drawn.height}, U' ', context.attrName);
    return padded(drawn, context);
  }
  int columns;
  Widget content;
};

// The content drawn in the space that `inner` makes of the one offered, as
// a limit or another attribute name does.
template <class Inner>
struct Within final : Widget::Kind {
  Within(Inner inner, Widget content) : inner(std::move(inner)), content(std::move(content)) {}
  Size measure(const Context& context) const override { return content.measure(inner(context)); }
  Size drawInto(Canvas& canvas, const Context& context) const override {
    return content.drawInto(canvas, inner(context));
  }
  Inner inner;
  Widget content;
};

template <class Inner>
Widget within(Growth horizontal, Growth vertical, const Widget& content, Inner inner) {
  return Widget(horizontal, vertical,
                std::make_shared<const Within<Inner>>(std::move(inner), content));
}

}  // namespace

Widget::Widget(Growth horizontal, Growth vertical, std::shared_ptr<const Kind> kind)
    : horizontal_(horizontal), vertical_(vertical), kind_(std::move(kind)) {}

Size Widget::measure(const Context& context) const {
  Context bounded = nonNegative(context);
  return cutTo(bounded, kind_->measure(bounded));
}

Size Widget::drawInto(Canvas& canvas, const Context& context) const {
  Context bounded = nonNegative(context);
  // A drawing that runs over its space, as a border does, is cut at its edge.
  Canvas inner = canvas.window(0, 0, contextSize(bounded));
  return cutTo(bounded, kind_->drawInto(inner, bounded));
}

Buffer Widget::draw(const Context& context) const {
  Buffer out(measure(context));
  Canvas canvas(out);
  drawInto(canvas, context);
  return out;
}

Widget emptyWidget() {
  return Widget(Growth::Fixed, Growth::Fixed, std::make_shared<const Empty>());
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
  return ofNaturalSize(
      natural, [lines = std::move(lines), natural](Canvas& canvas, const Context& context) {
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
      });
}

Widget fill(char32_t ch) {
  return Widget(Growth::Greedy, Growth::Greedy, std::make_shared<const Fill>(ch));
}

Widget vBox(const std::vector<Widget>& parts) {
  return Widget(greedyIfAny(parts, &Widget::horizontal), greedyIfAny(parts, &Widget::vertical),
                std::make_shared<const Box>(Direction{true}, parts));
}

Widget hBox(const std::vector<Widget>& parts) {
  return Widget(greedyIfAny(parts, &Widget::horizontal), greedyIfAny(parts, &Widget::vertical),
                std::make_shared<const Box>(Direction{false}, parts));
}

Widget padLeft(int columns, const Widget& content) {
  return Widget(content.horizontal(), content.vertical(),
                std::make_shared<const PadLeft>(columns, content));
}

Widget hLimit(int limit, const Widget& content) {
  return within(Growth::Fixed, content.vertical(), content, [limit](Context inner) {
    inner.width = std::min(limit, inner.width);
    return inner;
  });
}

Widget vLimit(int limit, const Widget& content) {
  return within(content.horizontal(), Growth::Fixed, content, [limit](Context inner) {
    inner.height = std::min(limit, inner.height);
    return inner;
  });
}

Widget border(const Widget& content) {
  return Widget(content.horizontal(), content.vertical(),
                std::make_shared<const Bordered>(std::nullopt, content));
}

Widget borderWithLabel(const Widget& label, const Widget& content) {
  return Widget(content.horizontal(), content.vertical(),
                std::make_shared<const Bordered>(label, content));
}

Widget withAttr(const AttrName& name, const Widget& content) {
  return within(content.horizontal(), content.vertical(), content, [name](Context inner) {
    inner.attrName = name;
    return inner;
  });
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
  // covers the whole rectangle it draws, blanks included.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (layer != layers.rbegin()) canvas.window(0, 0, layer->measure(space)).clear();
    layer->drawInto(canvas, space);
  }
  resolveAttrs(out, attrs);
}

}  // namespace Terminal
