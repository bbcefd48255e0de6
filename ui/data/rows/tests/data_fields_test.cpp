// Data fields: shared-field chains, recreation, taking over a value
// definition, and the field list with its internal fields.
#include "ui/data/rows/data_fields.h"

#include <gtest/gtest.h>

#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_defs.h"

namespace data {
namespace {

// The tests build fields in a list over a real storage, change their links, places or definitions,
// and then compare the fields with the value definitions the storage holds. The host supplies that
// storage and notes the fields reported as gone. A field that reads another shares its definition,
// so the definition count shows whether a link or a removal took effect. The fixture declares the
// host before the list, so the list is destroyed while the storage still exists.
struct Host : TcxDataFieldsHost {
    TcxDataStorage* FieldStorage() override { return &storage; }
    void FieldGone(TcxCustomDataField* field) override { gone.push_back(field); }
    TcxDataStorage storage;
    std::vector<TcxCustomDataField*> gone;
};

struct Fields : ::testing::Test {
    Host host;
    TcxCustomDataFieldList list{&host};
    // The constructor enters the field into the list, so no separate call adds it; the value type
    // set next gives the tests an integer definition to count and share.
    TcxCustomDataField* Add(bool internal = false) {
        auto* field = new TcxCustomDataField(&list, internal);
        field->SetFieldValueType(TcxIntegerValueType::Class());
        return field;
    }
};

TEST_F(Fields, InternalFieldsStayAfterTheOthers) {
    TcxCustomDataField* a = Add();
    TcxCustomDataField* internal = Add(true);
    TcxCustomDataField* b = Add();
    EXPECT_EQ(list.FieldAt(0), a);
    EXPECT_EQ(list.FieldAt(1), b);
    EXPECT_EQ(list.FieldAt(2), internal);
    EXPECT_EQ(list.VisibleCount(), 2);
    EXPECT_TRUE(list.IsInternalValueDef(internal->StorageDef()));
    EXPECT_FALSE(list.IsInternalValueDef(a->StorageDef()));
    // The list is a, b, internal before this. Turning a internal moves it behind b, which leaves b
    // at 0 and two internal fields after it.
    a->SetInternalField(true);
    EXPECT_EQ(list.FieldAt(0), b);
    EXPECT_EQ(list.InternalCount(), 2);
}

TEST_F(Fields, ReferencingFieldsReadTheEndOfTheChainAndCannotLoop) {
    TcxCustomDataField* a = Add();
    TcxCustomDataField* b = Add();
    TcxCustomDataField* c = Add();
    EXPECT_EQ(host.storage.ValueDefs()->Count(), 3);
    // Linking gives up the field's own definition: three definitions shrink to one once b and c
    // both read a's.
    b->SetSharedField(a);
    c->SetSharedField(b);  // follows b to a
    EXPECT_EQ(c->SharedField(), a);
    EXPECT_EQ(c->StorageDef(), a->StorageDef());
    EXPECT_EQ(host.storage.ValueDefs()->Count(), 1);
    a->SetSharedField(c);  // leads back to a: ignored
    EXPECT_EQ(a->SharedField(), nullptr);
    c->SetFieldValueType(TcxStringValueType::Class());  // nothing on a reference
    EXPECT_EQ(c->FieldValueType(), TcxIntegerValueType::Class());
}

TEST_F(Fields, RemovingAReferencedFieldHandsItsDefinitionToTheFirstReference) {
    TcxCustomDataField* a = Add();
    TcxCustomDataField* b = Add();
    TcxCustomDataField* c = Add();
    b->SetSharedField(a);
    c->SetSharedField(a);
    const int record = host.storage.AppendStoredRecord();
    host.storage.StoreValue(record, a->StorageDef(), platform::Variant(42));
    TcxValueDef* def = a->StorageDef();
    // Removal takes the field off the list but does not destroy it, hence the delete below. The
    // definition passes to b with its stored 42, and c is pointed at b instead of a.
    list.RemoveField(a);
    EXPECT_EQ(host.gone, std::vector<TcxCustomDataField*>{a});
    EXPECT_EQ(b->StorageDef(), def);
    EXPECT_EQ(b->SharedField(), nullptr);
    EXPECT_EQ(def->GetLink(), b);
    EXPECT_EQ(c->SharedField(), b);
    EXPECT_EQ(host.storage.FetchValue(record, c->StorageDef()).ToInteger(), 42);
    // The definition belongs to b by now, so destroying a must leave it in the storage.
    delete a;
    EXPECT_EQ(host.storage.ValueDefs()->Count(), 1);
}

TEST_F(Fields, DestroyingAReferencedFieldLeavesNoDanglingReference) {
    TcxCustomDataField* a = Add();
    TcxCustomDataField* b = Add();
    b->SetSharedField(a);
    // Here the field is destroyed without being removed first, so the destructor has to take it
    // off the list and release b.
    delete a;
    EXPECT_EQ(b->SharedField(), nullptr);
    EXPECT_NE(b->StorageDef(), nullptr);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(Fields, TheStorageStreamsDefinitionsInFieldOrder) {
    TcxCustomDataField* a = Add();
    TcxCustomDataField* b = Add();
    a->SetFieldIndex(1);
    ASSERT_EQ(list.FieldAt(0), b);
    // Definitions were created as a, b while the fields now stand as b, a. The comparison puts
    // them in field order until the matching leave call.
    host.storage.EnterStreamingOrder([&](TcxValueDef* x, TcxValueDef* y) { return list.CompareDefsByFieldPosition(x, y); });
    EXPECT_EQ(host.storage.ValueDefs()->Items(0), b->StorageDef());
    EXPECT_EQ(host.storage.ValueDefs()->Items(1), a->StorageDef());
    host.storage.LeaveStreamingOrder();
}

TEST_F(Fields, RecreationIsNestedAndKeepsTextRemakesTheDefinition) {
    TcxCustomDataField* a = Add();
    a->BeginRecreate();
    a->BeginRecreate();
    // The definition is dropped while recreation is open and made again by the last of the two end
    // calls, not by the first.
    EXPECT_EQ(a->StorageDef(), nullptr);
    a->EndRecreate();
    EXPECT_EQ(a->StorageDef(), nullptr);
    a->EndRecreate();
    ASSERT_NE(a->StorageDef(), nullptr);
    a->SetKeepsText(true);
    EXPECT_TRUE(a->StorageDef()->KeepsText());
    EXPECT_EQ(list.FieldOfOwner(nullptr), a);
}

}  // namespace
}  // namespace data
