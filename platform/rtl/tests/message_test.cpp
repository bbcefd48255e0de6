// Message dispatch through the per-class handler tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/component.h"

namespace platform {
namespace {

// Checks which handler a message reaches in a chain of classes, and what happens when none is
// declared for it. Each class lists its handlers in DeclareMessages; Dispatch looks from the
// object's own class upwards and falls back to DefaultHandler. The handlers write to one shared
// log, so the tests can compare the exact order of calls.
enum : unsigned { MsgPing = 0x100, MsgPong = 0x101, MsgOther = 0x102, MsgFree = 0x103 };

class TRecorder : public Derive<TRecorder, TObject> {
public:
    std::vector<std::string> log;
    static void DeclareMessages(TMessageMap<TRecorder>& map) {
        map.On<&TRecorder::Ping>(MsgPing);
        map.On<&TRecorder::Pong>(MsgPong);
    }
    void DefaultHandler(TMessage& message) override {
        log.push_back("default " + std::to_string(message.Msg));
    }

private:
    void Ping(TMessage& m) {
        log.push_back("base ping");
        m.Result = 1;
    }
    void Pong(TMessage&) { log.push_back("base pong"); }
};

// Declares no handlers, so a search from TLeaf has to pass through a class without a table to
// reach TRecorder.
class TMiddle : public Derive<TMiddle, TRecorder> {};

class TLeaf : public Derive<TLeaf, TMiddle> {
public:
    static void DeclareMessages(TMessageMap<TLeaf>& map) {
        map.On<&TLeaf::Ping>(MsgPing);
        map.On<&TLeaf::Other>(MsgOther);
    }

private:
    void Ping(TMessage& m) {
        log.push_back("leaf ping");
        InheritedMessage(m);
        // Added after the inherited call, because the base handler assigns Result: 1 + 10 gives
        // 11, while adding first would leave 1.
        m.Result += 10;
    }
    void Other(TMessage& m) {
        log.push_back("leaf other");
        // No ancestor handles MsgOther, so this ends in DefaultHandler, logged in decimal: 0x102
        // is 258.
        InheritedMessage(m);
    }
};

TEST(Dispatch, HandlersAreFoundUpTheClassChainAndInheritedReachesTheAncestorOrTheDefault) {
    TLeaf leaf;
    TMessage ping{MsgPing};
    leaf.Dispatch(ping);
    TMessage pong{MsgPong};
    leaf.Dispatch(pong);
    TMessage other{MsgOther};
    leaf.Dispatch(other);
    TMessage unknown{0x999};
    leaf.Dispatch(unknown);
    EXPECT_EQ(ping.Result, 11);
    EXPECT_EQ(leaf.log, (std::vector<std::string>{"leaf ping", "base ping", "base pong",
                                                  "leaf other", "default 258", "default 2457"}));
}

TEST(Dispatch, ClassesWithoutHandlersOfTheirOwnShareNoTable) {
    EXPECT_EQ(TMiddle::StaticClass().messages, nullptr);
    EXPECT_NE(TRecorder::StaticClass().messages, nullptr);
    EXPECT_NE(TLeaf::StaticClass().messages, TRecorder::StaticClass().messages);
    // A plain object without handlers sends everything to its default handler.
    TObject plain;
    TMessage m{MsgPing};
    plain.Dispatch(m);
    EXPECT_EQ(m.Result, 0);
}

class TSelfFreeing : public Derive<TSelfFreeing, TComponent> {
public:
    using Derive::Derive;
    static void DeclareMessages(TMessageMap<TSelfFreeing>& map) {
        map.On<&TSelfFreeing::FreeMe>(MsgFree);
    }
    bool* freed = nullptr;
    // Writes through freed unconditionally, so the pointer must be set before the object is
    // destroyed.
    ~TSelfFreeing() override { *freed = true; }

private:
    void FreeMe(TMessage&) { TObject::Free(this); }
};

TEST(Dispatch, AHandlerMayFreeItsOwnObject) {
    bool freed = false;
    auto* object = new TSelfFreeing(nullptr);
    object->freed = &freed;
    TMessage m{MsgFree};
    // The handler deletes the object while Dispatch is still running, so Dispatch must not touch
    // it afterwards; the test then reads only its local flag.
    object->Dispatch(m);
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace platform
