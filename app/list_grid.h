// The read-only route lists of the route-list manager and the register's
// catalogue: a grid of one table view that selects whole rows, with an
// indicator, columns fitted to the width, and a "Тип" column naming the
// route kind.
#pragma once

#include <string>

namespace grid {
class TcxGridColumn;
class TcxGridTableView;
}  // namespace grid

namespace platform {
class TComponent;
class TWinControl;
}  // namespace platform

namespace app {

// The grid fills `parent`; nothing in it is edited, sorted, grouped,
// filtered or moved.
grid::TcxGridTableView* NewListGridView(platform::TComponent* owner, platform::TWinControl* parent,
                                        const std::string& name);
// A column of the value type ("Integer", "String"); right-aligned for
// amounts, centred for the row number. The columns share the grid's width
// in proportion to their `width`s: a number's column stays narrow, a name's
// gets room.
enum class TListAlign { Left, Centre, Right };
grid::TcxGridColumn* AddListColumn(grid::TcxGridTableView* view, const char* name, const char* caption,
                                   const char* valueType, int width, TListAlign align = TListAlign::Left);
// The "Тип" column: the kind's name for 0..5, "Не определен" for -1; wide
// enough for the longest name.
grid::TcxGridColumn* AddKindColumn(grid::TcxGridTableView* view, const char* name);

}  // namespace app
