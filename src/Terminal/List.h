#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Frozen.h"
#include "Terminal/Widget.h"

namespace Terminal {

// A list value: its rows, the optional selected index, a resource name and the
// item height that decides how many rows count as fitting when it scrolls.
// Every change gives a new value; the rows are shared, never copied.
template <class Name, class T>
class List {
 public:
  using Rows = Core::Frozen<std::vector<T>>;

  // The first row is selected when there is one. Rows held elsewhere are
  // shared with their holder.
  List(Name name, Rows rows, int itemHeight)
      : name_(std::move(name)), rows_(std::move(rows)), itemHeight_(std::max(1, itemHeight)) {
    if (!rows_.empty()) selected_ = 0;
  }

  const Name& name() const { return name_; }
  const std::vector<T>& rows() const { return *rows_; }
  std::size_t size() const { return rows_->size(); }
  std::optional<std::size_t> selected() const { return selected_; }
  int itemHeight() const { return itemHeight_; }

  // The selected row, or nullptr when nothing is selected.
  const T* selectedElement() const {
    if (!selected_ || *selected_ >= rows_->size()) return nullptr;
    return &(*rows_)[*selected_];
  }

  // Equal rows, selection, name and item height.
  friend bool operator==(const List& a, const List& b) {
    return a.name_ == b.name_ && a.selected_ == b.selected_ && a.itemHeight_ == b.itemHeight_ &&
           (&*a.rows_ == &*b.rows_ || *a.rows_ == *b.rows_);
  }

  // Selects `index`, clamped to the rows; an empty list stays as it is.
  List moveTo(long index) const {
    List next = *this;
    if (rows_->empty()) return next;
    long last = static_cast<long>(rows_->size()) - 1;
    next.selected_ = static_cast<std::size_t>(std::clamp(index, 0L, last));
    return next;
  }

  // Moves the selection by a signed step, stopping at the first and last rows.
  // Without a selection a positive step selects the first row, any other the last.
  List moveBy(long step) const {
    if (rows_->empty()) return *this;
    long last = static_cast<long>(rows_->size()) - 1;
    if (!selected_) return moveTo(step > 0 ? 0 : last);
    auto current = static_cast<long>(*selected_);
    if (step > last - current) return moveTo(last);  // compared so that no sum overflows
    if (step < -current) return moveTo(0);
    return moveTo(current + step);
  }

 private:
  Name name_;
  Rows rows_;
  std::optional<std::size_t> selected_;
  int itemHeight_;
};

// The first row shown in `height` lines: as many rows as the item height lets
// fit are assumed to fit, and the window starts as late as that needs to show
// the selected row last.
std::size_t firstVisibleRow(std::size_t selected, int height, int itemHeight);

// Draws the rows that a window of the offered space shows, packed one below the
// other. The window keeps the selected row in view: when rows before it are
// taller than the item height, they are left out until it fits. A row that
// grows vertically is given the item height. The widget takes all the space it
// is offered.
Widget listWidget(std::size_t rowCount, std::optional<std::size_t> selected, int itemHeight,
                  std::function<Widget(std::size_t index, bool selected)> drawRow);

// `drawRow(index, selected, row)` gives the widget of one row.
template <class Name, class T, class DrawRow>
Widget renderList(const List<Name, T>& list, DrawRow drawRow) {
  return listWidget(list.size(), list.selected(), list.itemHeight(),
                    [list, drawRow](std::size_t index, bool selected) -> Widget {
                      return drawRow(index, selected, list.rows()[index]);
                    });
}

}  // namespace Terminal
