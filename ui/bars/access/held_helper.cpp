// The elements' references on their accessibility helpers.
#include "ui/bars/access/held_helper.h"

#include "ui/bars/access/bar_accessibility_helper.h"

namespace bars {

TdxBarAccessibilityHelper* TdxBarHeldHelper::Hold(TdxBarAccessibilityHelper* helper) {
    Drop();
    helper_ = helper;
    if (helper_) helper_->_AddRef();
    return helper_;
}

void TdxBarHeldHelper::Drop() {
    TdxBarAccessibilityHelper* helper = helper_;
    helper_ = nullptr;
    if (!helper) return;
    helper->OwnerObjectDestroyed();
    helper->_Release();
}

TdxBarHelperRef::TdxBarHelperRef(TdxBarAccessibilityHelper* helper) : helper_(helper) {
    if (helper_) helper_->_AddRef();
}

TdxBarHelperRef::~TdxBarHelperRef() {
    if (helper_) helper_->_Release();
}

}  // namespace bars
