// The table of built-in window classes. Each class lives in its own file and
// contributes one entry here.
#include "platform/user/system_classes.h"

#include <array>
#include <cctype>

#include "platform/user/button.h"
#include "platform/user/edit.h"
#include "platform/user/mdi_internal.h"
#include "platform/user/static_control.h"
#include "platform/user/listbox_internal.h"

namespace platform::user_internal {

namespace {

// Every built-in class, by name. A class's file provides its describe function.
constexpr std::array kSystemClasses{
    SystemClass{"EDIT", DescribeEditClass},
    SystemClass{"BUTTON", DescribeButtonClass},
    SystemClass{"STATIC", DescribeStaticClass},
    SystemClass{"LISTBOX", DescribeListBoxClass},
    SystemClass{"ComboLBox", DescribeDropListClass},
    SystemClass{"COMBOBOX", DescribeComboBoxClass},
    SystemClass{"MDICLIENT", DescribeMdiClientClass},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

bool RegisterSystemClass(std::string_view name) {
  for (const SystemClass& c : kSystemClasses) {
    if (SameName(c.name, name)) {
      WNDCLASS wc = c.describe();
      wc.lpszClassName = std::string(c.name);
      wc.style |= CS_GLOBALCLASS;
      return RegisterClass(wc) != 0;
    }
  }
  return false;
}

}  // namespace platform::user_internal
