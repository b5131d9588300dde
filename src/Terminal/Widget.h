#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Terminal/AttrMap.h"
#include "Terminal/Buffer.h"

namespace Terminal {

// Fixed parts take their natural size; greedy parts share the space left.
enum class Growth { Fixed, Greedy };

// What a widget may use when it is drawn: the space offered and the
// attribute name of the enclosing widget.
struct Context {
  int width = 0;
  int height = 0;
  AttrName attrName;
};

// An immutable drawing, laid out in two steps: it first states the rectangle
// it needs in the space it is offered (measure), and then draws that
// rectangle straight into its place in the parent's buffer (drawInto). Cells
// of the rectangle it leaves untouched stay blank without a name.
class Widget {
 public:
  // What one kind of widget does with the space offered; the context's width
  // and height are never negative.
  class Kind {
   public:
    virtual ~Kind() = default;
    // The rectangle, from the top left, that drawInto fills; what is larger
    // than the context is cut at its edge.
    virtual Size measure(const Context& context) const = 0;
    // Draws that rectangle into `canvas`, whose top left is the widget's and
    // which is blank there, and gives the same size as measure.
    virtual Size drawInto(Canvas& canvas, const Context& context) const = 0;
  };

  Widget(Growth horizontal, Growth vertical, std::shared_ptr<const Kind> kind);

  Growth horizontal() const { return horizontal_; }
  Growth vertical() const { return vertical_; }

  // Never larger than the context.
  Size measure(const Context& context) const;
  // Draws straight into `canvas`, whose top left is the widget's, and writes
  // nothing outside the rectangle that measure gives, which it returns.
  Size drawInto(Canvas& canvas, const Context& context) const;
  // The same drawing in a buffer of its own, as large as measure says.
  Buffer draw(const Context& context) const;

 private:
  Growth horizontal_;
  Growth vertical_;
  std::shared_ptr<const Kind> kind_;
};

Widget emptyWidget();

// Text lines, split at '\n'; as wide as the widest line, one row per line.
Widget text(const std::string& utf8);

// Fills all the space it is offered with `ch`.
Widget fill(char32_t ch = U' ');

// Parts one below the other (vBox) or side by side (hBox), in the given order.
// Fixed parts are laid out first, in order, each with the space the earlier
// ones left; the greedy parts share what remains, the first ones getting one
// more row or column when it does not divide evenly.
Widget vBox(const std::vector<Widget>& parts);
Widget hBox(const std::vector<Widget>& parts);

// `columns` blank columns on the left of `content`.
Widget padLeft(int columns, const Widget& content);

// At most `limit` columns (hLimit) or rows (vLimit); fixed in that direction.
Widget hLimit(int limit, const Widget& content);
Widget vLimit(int limit, const Widget& content);

// A single-line border on all four sides. The label stands centred in the top
// border line; it never widens the box and is cut to the inner width.
Widget border(const Widget& content);
Widget borderWithLabel(const Widget& label, const Widget& content);

// `content` and everything in it that names no attribute of its own is drawn
// under `name`.
Widget withAttr(const AttrName& name, const Widget& content);

// Draws `widget` into a buffer of `size` from the top left; whatever does not
// fit is cut at the right and the bottom. Every cell gets the attribute its
// name resolves to in `attrs`.
Buffer render(const Widget& widget, Size size, const AttrMap& attrs = AttrMap());

// The first layer lies on top: beyond the rectangle it drew, the layers below show.
Buffer renderLayers(const std::vector<Widget>& layers, Size size,
                    const AttrMap& attrs = AttrMap());
// The same into `out`, whose cells are used again when it already has `size`:
// a drawing repeated at one size allocates nothing for its cells.
void renderLayersInto(Buffer& out, const std::vector<Widget>& layers, Size size,
                      const AttrMap& attrs = AttrMap());

}  // namespace Terminal
