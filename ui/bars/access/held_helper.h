// The reference an element of the bars keeps on its accessibility helper:
// the helper is made on first use by the element's own factory and lives
// while the element does; when the element goes, the helper is told and let
// go (callers still holding it find its element gone).
#pragma once

namespace bars {

class TdxBarAccessibilityHelper;

class TdxBarHeldHelper {
public:
    TdxBarHeldHelper() = default;
    ~TdxBarHeldHelper() { Drop(); }
    TdxBarHeldHelper(const TdxBarHeldHelper&) = delete;
    TdxBarHeldHelper& operator=(const TdxBarHeldHelper&) = delete;

    TdxBarAccessibilityHelper* Get() const { return helper_; }
    // Takes a reference on a newly made helper and answers it.
    TdxBarAccessibilityHelper* Hold(TdxBarAccessibilityHelper* helper);
    // The element goes: the helper forgets it and the reference goes.
    void Drop();

private:
    TdxBarAccessibilityHelper* helper_ = nullptr;
};

// Keeps a helper alive while a call that may free its element runs.
class TdxBarHelperRef {
public:
    explicit TdxBarHelperRef(TdxBarAccessibilityHelper* helper);
    ~TdxBarHelperRef();
    TdxBarHelperRef(const TdxBarHelperRef&) = delete;
    TdxBarHelperRef& operator=(const TdxBarHelperRef&) = delete;

private:
    TdxBarAccessibilityHelper* helper_;
};

}  // namespace bars
