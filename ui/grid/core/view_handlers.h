// The parts a view is made of: the handler base and the view data, and the
// controller, painter, view info (with the site window a view draws into)
// and view-info cache that the view layer defines.
#pragma once

#include "ui/grid/core/view_handler.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_info.h"
#include "ui/grid/view/view_painter.h"
