// A weak link to an object that a handler may free, released when it goes
// out of scope.
#pragma once

#include "ui/foundation/core/object_links.h"

namespace bars {

class TdxWeakLink {
public:
    explicit TdxWeakLink(platform::TObject* object) : link_(foundation::AcquireObjectLink(object)) {}
    ~TdxWeakLink() { foundation::ReleaseObjectLink(link_); }
    TdxWeakLink(const TdxWeakLink&) = delete;
    TdxWeakLink& operator=(const TdxWeakLink&) = delete;
    bool Alive() const { return link_ && link_->Ref; }

private:
    foundation::TcxObjectLink* link_;
};

}  // namespace bars
