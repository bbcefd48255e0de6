// The elements' references on their accessibility helpers.
#include "ui/bars/access/held_helper.h"

#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/core/bar_access_routines.h"

namespace bars {

TdxBarAccessibilityHelper* TdxBarHeldHelper::Hold(TdxBarAccessibilityHelper* helper) {
    Drop();
    helper_ = helper;
    if (helper_) helper_->_AddRef();
    return helper_;
}

void TdxBarHeldHelper::Drop() { ReleaseAccessibilityHelper(helper_); }

TdxBarHelperRef::TdxBarHelperRef(TdxBarAccessibilityHelper* helper) : helper_(helper) {
    if (helper_) helper_->_AddRef();
}

TdxBarHelperRef::~TdxBarHelperRef() {
    if (helper_) helper_->_Release();
}

}  // namespace bars
