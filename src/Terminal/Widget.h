#pragma once

#include <functional>
#include <limits>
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

// An immutable drawing. Its draw function returns a buffer of at most
// the offered space, placed from the top left; cells it leaves untouched stay blank
// without a name.
class Widget {
 public:
  using Draw = std::function<Buffer(const Context&)>;
  // Draws straight into a canvas of the offered space, which is blank where
  // it draws, and gives the size of the rectangle it drew (never larger than
  // the context); it writes nothing outside that rectangle.
  using DrawInto = std::function<Size(Canvas&, const Context&)>;

  // No bound on what a widget draws.
  static constexpr Size kUnbounded{std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::max()};

  Widget(Growth horizontal, Growth vertical, Draw draw);
  // `most`: what the widget never draws more of, whatever it is offered.
  static Widget drawingInto(Growth horizontal, Growth vertical, DrawInto draw,
                            Size most = kUnbounded);

  Growth horizontal() const { return horizontal_; }
  Growth vertical() const { return vertical_; }
  Size most() const { return most_; }

  // Never larger than the context.
  Buffer draw(const Context& context) const;
  // The same drawing straight into `canvas`, whose top left is the widget's:
  // the parent's buffer, with no buffer of the widget's own.
  Size drawInto(Canvas& canvas, const Context& context) const;

 private:
  Widget(Growth horizontal, Growth vertical, std::shared_ptr<const DrawInto> draw, Size most);

  Growth horizontal_;
  Growth vertical_;
  Size most_;
  std::shared_ptr<const DrawInto> draw_;
};

Widget emptyWidget();

// Text lines, split at '\n'; as wide as the widest line, one row per line.
Widget text(const std::string& utf8);

// Fills all the space it is offered with `ch`.
Widget fill(char32_t ch = U' ');

// Parts one below the other (vBox) or side by side (hBox), in the given order.
// Fixed parts are drawn first, in order, each with the space the earlier ones
// left; the greedy parts share what remains, the first ones getting one more
// row or column when it does not divide evenly.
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
