#include "Terminal/List.h"

#include <deque>

namespace Terminal {

std::size_t firstVisibleRow(std::size_t selected, int height, int itemHeight) {
  int item = std::max(1, itemHeight);
  int fitting = std::max(1, height / item + (height % item != 0 ? 1 : 0));
  auto perWindow = static_cast<std::size_t>(fitting);
  return selected >= perWindow ? selected - perWindow + 1 : 0;
}

namespace {

Buffer drawWindow(std::size_t rowCount, std::optional<std::size_t> selected, int itemHeight,
                  const std::function<Widget(std::size_t, bool)>& drawRow,
                  const Context& context) {
  Buffer out(Size{context.width, context.height});
  if (rowCount == 0 || context.height == 0) return out;
  std::size_t focus = std::min(selected.value_or(0), rowCount - 1);
  std::size_t first = firstVisibleRow(focus, context.height, itemHeight);
  int item = std::max(1, itemHeight);

  std::deque<Buffer> shown;
  int used = 0;
  // A row that would grow to any height gets the item height.
  auto drawAt = [&](std::size_t index) {
    Widget widget = drawRow(index, selected == index);
    Context space = context;
    if (widget.vertical() == Growth::Greedy) space.height = std::min(context.height, item);
    Buffer row = widget.draw(space);
    used += row.height();
    return row;
  };
  for (std::size_t i = first; i <= focus; ++i) shown.push_back(drawAt(i));
  while (used > context.height && first < focus) {
    used -= shown.front().height();
    shown.pop_front();
    ++first;
  }
  for (std::size_t i = focus + 1; i < rowCount && used < context.height; ++i) {
    shown.push_back(drawAt(i));
  }
  int top = 0;
  for (const Buffer& row : shown) {
    out.place(row, top, 0);
    top += row.height();
  }
  return out;
}

}  // namespace

Widget listWidget(std::size_t rowCount, std::optional<std::size_t> selected, int itemHeight,
                  std::function<Widget(std::size_t index, bool selected)> drawRow) {
  return Widget(Growth::Greedy, Growth::Greedy,
                [rowCount, selected, itemHeight, drawRow](const Context& context) {
                  return drawWindow(rowCount, selected, itemHeight, drawRow, context);
                });
}

}  // namespace Terminal
