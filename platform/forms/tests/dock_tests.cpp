// Docking: a form and a panel docked into a site, the site asked before a
// client leaves, floating a form by itself and a panel in a tool form,
// notices of a docked client's caption and visibility, a client freed while
// docked, and docking and floating by dragging with the mouse.
#include <gtest/gtest.h>

#include "platform/forms/dock_form.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/window.h"

namespace platform::testing {
namespace {

// Docks and floats a form or a panel through ManualDock, ManualFloat and mouse drags, then checks
// the host and parent links along with the exact order of events. DockTest puts two TLoggingSite
// panels on one form, and their overrides and drop handlers append lines to the log that FormsTest
// holds. A test clears that log just before the step it examines, so lines from its preparation
// don't count. NameOf supplies the names in those lines and gives "nil" both for a null pointer
// and for an object that is no component, since dynamic_cast yields null for either.
std::string NameOf(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : std::string("nil");
}

// A dock site that logs what it is told.
class TLoggingSite : public Derive<TLoggingSite, TTestPanel> {
public:
    explicit TLoggingSite(TComponent* owner) : Derive(owner) { SetDockSite(true); }
    static void DeclareMessages(TMessageMap<TLoggingSite>& map) {
        map.On<&TLoggingSite::CMDockNotification>(CM_DOCKNOTIFICATION);
    }
    bool refuseUndock = false;

protected:
    // The line is logged before the answer is known, so a refusal shows as an "undock" line with
    // no "removed" line after it. While refuseUndock is set, && stops before the inherited method
    // is called.
    bool DoUnDock(TWinControl* newTarget, TControl* client) override {
        FormsTest::log.push_back(Name() + " undock " + NameOf(client) + " to " + NameOf(newTarget));
        return !refuseUndock && TTestPanel::DoUnDock(newTarget, client);
    }
    // This also runs while a docked client is being deleted, and the client's name must still be
    // readable then: AClientFreedWhileDockedLeavesItsSite expects it in the line.
    void DoRemoveDockClient(TControl* client) override {
        FormsTest::log.push_back(Name() + " removed " + NameOf(client));
    }

private:
    void CMDockNotification(TMessage& m) {
        // LParam carries a pointer to the message the client itself got, and WParam the client,
        // both as plain integers. The casts have to name the types the sender used, as nothing
        // checks them.
        auto* notice = reinterpret_cast<TMessage*>(m.LParam);
        const char* what = notice->Msg == CM_TEXTCHANGED ? "text" : notice->Msg == CM_VISIBLECHANGED ? "visible" : "other";
        FormsTest::log.push_back(Name() + " notice " + what + " of " + NameOf(reinterpret_cast<TControl*>(m.WParam)));
    }
};

class DockTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = Application->CreateForm<TForm>();
        form->SetName("form");
        form->SetBounds(20, 20, 500, 300);
        left = AddSite("left", 10);
        right = AddSite("right", 250);
        // Both sites share one handler, so the sender's name is what tells a drop on left from a
        // drop on right.
        for (TLoggingSite* site : {left, right})
            site->OnDockDrop = [](TObject* sender, TDragDockObject* source, int, int) {
                log.push_back(NameOf(sender) + " drop " + NameOf(source->Control()));
            };
        form->Show();
        Pump();
    }
    TLoggingSite* AddSite(const std::string& name, int x) {
        auto* site = new TLoggingSite(form);
        site->SetName(name);
        site->SetBounds(x, 10, 200, 200);
        site->SetParent(form);
        return site;
    }
    // The panel starts as a plain child of the form, not docked anywhere, so its first docking
    // produces a drop line without an undock line before it.
    TTestPanel* MakePanel() {
        auto* panel = new TTestPanel(form);
        panel->SetName("panel");
        panel->SetCaption("Остановки");
        panel->SetBounds(0, 0, 120, 80);
        panel->SetParent(form);
        return panel;
    }

    TForm* form = nullptr;
    TLoggingSite* left = nullptr;
    TLoggingSite* right = nullptr;
};

TEST_F(DockTest, AFormDocksWithoutItsFrameAndFloatsWithIt) {
    auto* client = Application->CreateForm<TForm>();
    client->SetName("client");
    client->SetCaption("Маршрут");
    client->SetBounds(300, 300, 150, 100);
    client->SetColor(clInfoBk);
    client->Show();
    Pump();
    log.clear();

    EXPECT_TRUE(client->ManualDock(left));
    // The form had no host site yet, so nobody is asked to let it go and the drop is the only
    // event.
    EXPECT_EQ(log, (std::vector<std::string>{"left drop client"}));
    EXPECT_EQ(client->HostDockSite(), left);
    EXPECT_EQ(client->Parent(), left);
    ASSERT_EQ(left->DockClientCount(), 1);
    EXPECT_EQ(left->DockClients(0), client);
    EXPECT_FALSE(client->Floating());
    ASSERT_TRUE(client->HandleAllocated());
    EXPECT_EQ(GetParent(client->Handle()), left->Handle());
    // WS_CAPTION is two style bits, WS_BORDER and WS_DLGFRAME. Comparing with 0 requires both to
    // be gone, while the later check after floating is met as soon as either is back.
    EXPECT_EQ(GetWindowLongPtr(client->Handle(), GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_TRUE(IsWindowVisible(client->Handle()));
    Pump();
    EXPECT_TRUE(screen->SaveScreenshot(OutputPath("docked_form.png")));

    // The site hears of its client's caption and visibility.
    log.clear();
    client->SetCaption("Маршрут 2");
    client->Hide();
    client->Show();
    // Hide and Show each send a visibility notice, hence two equal lines after the one for the
    // caption.
    EXPECT_EQ(log, (std::vector<std::string>{"left notice text of client", "left notice visible of client",
                                             "left notice visible of client"}));

    // Moving to another site asks the present one first.
    log.clear();
    EXPECT_TRUE(client->ManualDock(right));
    // The order is the rule here: the old site is asked, then loses its client, and only then does
    // the new site get the drop.
    EXPECT_EQ(log, (std::vector<std::string>{"left undock client to right", "left removed client", "right drop client"}));
    EXPECT_EQ(left->DockClientCount(), 0);
    EXPECT_EQ(right->DockClientCount(), 1);

    log.clear();
    EXPECT_TRUE(client->ManualFloat(Bounds(60, 350, 150, 100)));
    EXPECT_EQ(log, (std::vector<std::string>{"right undock client to nil", "right removed client"}));
    // A form floats as its own window, so it ends with neither host nor parent. A floated panel
    // differs: its host becomes a tool form.
    EXPECT_EQ(client->HostDockSite(), nullptr);
    EXPECT_EQ(client->Parent(), nullptr);
    EXPECT_TRUE(client->Floating());
    ASSERT_TRUE(client->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(client->Handle()));
    EXPECT_NE(GetWindowLongPtr(client->Handle(), GWL_STYLE) & WS_CAPTION, 0);
    RECT r;
    GetWindowRect(client->Handle(), &r);
    // The rectangle is given as left, top, width and height, and for a floated form its corner is
    // the corner of the whole window, frame included.
    EXPECT_EQ(r.Left, 60);
    EXPECT_EQ(r.Top, 350);
}

TEST_F(DockTest, ASiteMayKeepItsClient) {
    TTestPanel* panel = MakePanel();
    ASSERT_TRUE(panel->ManualDock(left));
    // Set only after the panel is docked, and followed by a clear, so the log holds just the two
    // refused attempts.
    left->refuseUndock = true;
    log.clear();
    EXPECT_FALSE(panel->ManualDock(right));
    EXPECT_FALSE(panel->ManualFloat(Bounds(0, 0, 100, 100)));
    EXPECT_EQ(log, (std::vector<std::string>{"left undock panel to right", "left undock panel to nil"}));
    EXPECT_EQ(panel->HostDockSite(), left);
    EXPECT_EQ(panel->Parent(), left);
    EXPECT_EQ(right->DockClientCount(), 0);
}

TEST_F(DockTest, APanelFloatsInAToolFormThatGoesWhenItLeaves) {
    TTestPanel* panel = MakePanel();
    ASSERT_TRUE(panel->ManualDock(left));
    ASSERT_TRUE(panel->ManualFloat(Bounds(100, 400, 120, 80)));
    auto* host = dynamic_cast<TCustomDockForm*>(panel->HostDockSite());
    // The cast gives null when the host is of another class, and ASSERT ends the test before host
    // is used.
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(panel->Parent(), host);
    EXPECT_TRUE(panel->Floating());
    EXPECT_TRUE(host->Visible());
    EXPECT_EQ(host->Caption(), "Остановки");
    // The requested width of 120 goes to the client area, so the tool form's frame comes on top of
    // it.
    EXPECT_EQ(host->ClientWidth(), 120);
    panel->SetCaption("Парк");
    EXPECT_EQ(host->Caption(), "Парк");

    // A weak pointer to the life token tells whether the host still exists without touching the
    // host, whose own pointer may dangle after the next docking. The check waits for a Pump, so a
    // release put off to the message loop also counts.
    std::weak_ptr<void> hostAlive = host->LifeToken();
    ASSERT_TRUE(panel->ManualDock(right));
    Pump();
    EXPECT_TRUE(hostAlive.expired()) << "the empty tool form is freed";
    EXPECT_EQ(panel->HostDockSite(), right);
}

TEST_F(DockTest, AClientFreedWhileDockedLeavesItsSite) {
    TTestPanel* panel = MakePanel();
    ASSERT_TRUE(panel->ManualDock(left));
    log.clear();
    delete panel;
    EXPECT_EQ(left->DockClientCount(), 0);
    // Deleting a client skips the question: there is no "undock" line, so a site cannot hold on to
    // a client that is being destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"left removed panel"}));
}

TEST_F(DockTest, DraggingDocksOnASiteAndFloatsElsewhere) {
    TTestPanel* panel = MakePanel();
    // dkDock makes a drag of this panel a docking one, and dmAutomatic lets the mouse press start
    // it without any handler.
    panel->SetDragKind(dkDock);
    panel->SetDragMode(dmAutomatic);
    int overs = 0;
    right->OnDockOver = [&](TObject*, TDragDockObject* source, int, int, TDragState, bool& accept) {
        ++overs;
        accept = source->Control() == panel;
    };
    panel->OnStartDock = [](TObject*, TDragDockObject*&) { log.push_back("start dock"); };
    panel->OnEndDock = [](TObject*, TObject* target, int, int) { log.push_back("end dock on " + NameOf(target)); };
    log.clear();
    const TPoint from = panel->ClientToScreen({10, 10});
    const TPoint to = right->ClientToScreen({100, 100});
    screen->Drag(POINT{from.X, from.Y}, POINT{to.X, to.Y});
    Pump();
    // How often the site is asked depends on how many moves the drag makes, so only a count above
    // zero is required.
    EXPECT_GT(overs, 0);
    EXPECT_EQ(panel->HostDockSite(), right);
    EXPECT_EQ(panel->Parent(), right);
    EXPECT_EQ(log, (std::vector<std::string>{"start dock", "right drop panel", "end dock on right"}));

    // Dropped away from every site, the panel floats where it was let go.
    const TPoint start = panel->ClientToScreen({10, 10});
    log.clear();
    screen->Drag(POINT{start.X, start.Y}, POINT{300, 450});
    Pump();
    // The end event comes after the panel has left its site and names no target, although a tool
    // form then hosts the panel.
    EXPECT_EQ(log, (std::vector<std::string>{"start dock", "right undock panel to nil", "right removed panel",
                                             "end dock on nil"}));
    EXPECT_TRUE(panel->Floating());
    auto* host = dynamic_cast<TCustomDockForm*>(panel->HostDockSite());
    ASSERT_NE(host, nullptr);
    RECT r;
    GetWindowRect(host->Handle(), &r);
    // The tool form's window corner lands on the release point itself, 300,450. The panel was
    // gripped at 10,10, but that offset is not subtracted.
    EXPECT_EQ(r.Left, 300);
    EXPECT_EQ(r.Top, 450);
    EXPECT_EQ(right->DockClientCount(), 0);
}

}  // namespace
}  // namespace platform::testing
