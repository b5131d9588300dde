#include "Terminal/List.h"

#include <deque>
#include <utility>

namespace Terminal {

std::size_t firstVisibleRow(std::size_t selected, int height, int itemHeight) {
  int item = std::max(1, itemHeight);
  int fitting = std::max(1, height / item + (height % item != 0 ? 1 : 0));
  auto perWindow = static_cast<std::size_t>(fitting);
  return selected >= perWindow ? selected - perWindow + 1 : 0;
}

namespace {

struct ListWindow {
  std::size_t rowCount;
  std::optional<std::size_t> selected;
  int item;  // the item height, at least 1
  const std::function<Widget(std::size_t, bool)>& drawRow;
  const Context& context;

  // A row that would grow to any height gets the item height.
  std::pair<Widget, Context> row(std::size_t index) const {
    Widget widget = drawRow(index, selected == index);
    Context space = context;
    if (widget.vertical() == Growth::Greedy) space.height = std::min(context.height, item);
    return {widget, space};
  }

  // Rows from `index` on, one below the other from `top` down while there is room.
  void drawFrom(std::size_t index, int top, Canvas& canvas) const {
    for (; index < rowCount && top < context.height; ++index) {
      auto [widget, space] = row(index);
      Canvas below = canvas.window(top, 0, Size{context.width, context.height - top});
      top += widget.drawInto(below, space).height;
    }
  }

  // The rows up to the selected one are drawn aside first, to leave out the
  // first ones until the selected row fits.
  void drawTrimmed(std::size_t first, std::size_t focus, Canvas& canvas) const {
    std::deque<Buffer> shown;
    int used = 0;
    for (std::size_t i = first; i <= focus; ++i) {
      auto [widget, space] = row(i);
      shown.push_back(widget.draw(space));
      used += shown.back().height();
    }
    while (used > context.height && shown.size() > 1) {
      used -= shown.front().height();
      shown.pop_front();
    }
    int top = 0;
    for (const Buffer& drawn : shown) {
      canvas.place(drawn, top, 0);
      top += drawn.height();
    }
    drawFrom(focus + 1, used, canvas);
  }

  // Mostly every row up to the selected one fits, and the rows go straight
  // into place; when they do not, they are drawn again the long way.
  void draw(Canvas& canvas) const {
    std::size_t focus = std::min(selected.value_or(0), rowCount - 1);
    std::size_t first = firstVisibleRow(focus, context.height, item);
    int used = 0;
    for (std::size_t i = first; i <= focus; ++i) {
      if (used >= context.height) {
        used = context.height + 1;  // the selected row would not show
        break;
      }
      auto [widget, space] = row(i);
      Canvas below = canvas.window(used, 0, Size{context.width, context.height - used});
      used += widget.drawInto(below, space).height;
    }
    if (used <= context.height) {
      drawFrom(focus + 1, used, canvas);
      return;
    }
    canvas.window(0, 0, Size{context.width, context.height}).clear();
    drawTrimmed(first, focus, canvas);
  }
};

}  // namespace

Widget listWidget(std::size_t rowCount, std::optional<std::size_t> selected, int itemHeight,
                  std::function<Widget(std::size_t index, bool selected)> drawRow) {
  return Widget::drawingInto(
      Growth::Greedy, Growth::Greedy,
      [rowCount, selected, itemHeight, drawRow](Canvas& canvas, const Context& context) {
        if (rowCount > 0 && context.height > 0) {
          ListWindow{rowCount, selected, std::max(1, itemHeight), drawRow, context}.draw(canvas);
        }
        return Size{context.width, context.height};
      });
}

}  // namespace Terminal
