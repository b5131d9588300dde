#include "Terminal/List.h"

#include <utility>
#include <vector>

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
  Context space(const Widget& row) const {
    Context space = context;
    if (row.vertical() == Growth::Greedy) space.height = std::min(context.height, item);
    return space;
  }

  // Draws `row` from `top` down and gives the row after it.
  int drawAt(const Widget& row, int top, Canvas& canvas) const {
    Canvas below = canvas.window(top, 0, Size{context.width, context.height - top});
    return top + row.drawInto(below, space(row)).height;
  }

  // The rows up to the selected one are measured first: the first of them
  // are left out until the selected row fits below the rest. Then the rows
  // are drawn one below the other, the selected one and those after it too,
  // while there is room.
  void draw(Canvas& canvas) const {
    std::size_t focus = std::min(selected.value_or(0), rowCount - 1);
    std::size_t first = firstVisibleRow(focus, context.height, item);
    std::vector<Widget> upToFocus;
    upToFocus.reserve(focus - first + 1);
    for (std::size_t i = first; i <= focus; ++i) upToFocus.push_back(drawRow(i, selected == i));
    std::size_t shown = upToFocus.size() - 1;
    int used = upToFocus[shown].measure(space(upToFocus[shown])).height;
    while (shown > 0) {
      const Widget& before = upToFocus[shown - 1];
      int height = before.measure(space(before)).height;
      if (height > context.height - used) break;
      used += height;
      --shown;
    }
    int top = 0;
    for (; shown < upToFocus.size() && top < context.height; ++shown) {
      top = drawAt(upToFocus[shown], top, canvas);
    }
    for (std::size_t i = focus + 1; i < rowCount && top < context.height; ++i) {
      top = drawAt(drawRow(i, selected == i), top, canvas);
    }
  }
};

// Takes all the space it is offered.
struct ListRows final : Widget::Kind {
  ListRows(std::size_t rowCount, std::optional<std::size_t> selected, int itemHeight,
           std::function<Widget(std::size_t, bool)> drawRow)
      : rowCount(rowCount), selected(selected), item(std::max(1, itemHeight)),
        drawRow(std::move(drawRow)) {}
  Size measure(const Context& context) const override { return Size{context.width, context.height}; }
  Size drawInto(Canvas& canvas, const Context& context) const override {
    if (rowCount > 0 && context.height > 0) {
      ListWindow{rowCount, selected, item, drawRow, context}.draw(canvas);
    }
    return Size{context.width, context.height};
  }
  std::size_t rowCount;
  std::optional<std::size_t> selected;
  int item;
  std::function<Widget(std::size_t, bool)> drawRow;
};

}  // namespace

Widget listWidget(std::size_t rowCount, std::optional<std::size_t> selected, int itemHeight,
                  std::function<Widget(std::size_t index, bool selected)> drawRow) {
  return Widget(Growth::Greedy, Growth::Greedy,
                std::make_shared<const ListRows>(rowCount, selected, itemHeight, std::move(drawRow)));
}

}  // namespace Terminal
