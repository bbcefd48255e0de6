// The small tool form a control other than a form floats in when it leaves
// its dock site; it takes its client's caption and goes away when the
// client leaves it.
#pragma once

#include "platform/forms/form.h"

namespace platform {

class TCustomDockForm : public Derive<TCustomDockForm, TCustomForm> {
public:
    explicit TCustomDockForm(TComponent* owner);
    static void DeclareMessages(TMessageMap<TCustomDockForm>& map);

protected:
    void DoRemoveDockClient(TControl* client) override;

private:
    void CMDockNotification(TMessage& m);
};

}  // namespace platform
