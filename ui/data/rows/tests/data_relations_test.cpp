// Relations and detail objects: the internal detail field, the active
// relation, links, disabled details and change notices.
#include "ui/data/rows/data_relations.h"

#include <gtest/gtest.h>

#include "test_controller.h"
#include "ui/data/rows/data_errors.h"

namespace data {
namespace {

// A master controller hosts its own relation list and counts the notices and unlinked objects that
// come back from it. Relations add an internal field to the same field list and storage, and a
// record's detail object is kept in that field. Tests add relations, ask for a record's detail
// object, attach linked objects and then change or disable the relations.
struct MasterController : testing::TestController, TcxRelationsHost {
    MasterController() { AddField(TcxIntegerValueType::Class()); }
    TcxCustomDataFieldList* RelationFields() override { return &fields; }
    TcxDataStorage* RelationStorage() override { return &storage; }
    void RelationsChanged(TcxCustomDataRelation*) override { ++changes; }
    // A null pattern is how the host says that details are disabled.
    TcxCustomDataRelationList* PatternRelations() override { return patternGone ? nullptr : &relations; }
    void UnlinkObject(platform::TObject*) override { ++unlinked; }

    TcxCustomDataRelationList relations{this};
    int changes = 0;
    int unlinked = 0;
    bool patternGone = false;
    platform::TObject ownerA, ownerB, detailController;
};

TEST(DataRelations, TheDetailFieldComesWithTheFirstRelationAndGoesWithTheLast) {
    MasterController c;
    EXPECT_EQ(c.relations.DetailField(), nullptr);
    TcxCustomDataRelation* a = c.relations.AddRelation(&c.ownerA);
    TcxCustomDataField* field = c.relations.DetailField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->InternalField());
    // The second relation reuses the existing detail field, so the internal count stays at 1.
    c.relations.AddRelation(&c.ownerB);
    EXPECT_EQ(c.relations.DetailField(), field);
    EXPECT_EQ(c.fields.InternalCount(), 1);
    EXPECT_EQ(c.relations.RelationOfOwner(&c.ownerB)->PositionInList(), 1);
    c.relations.MoveRelation(0, 1);
    EXPECT_EQ(a->PositionInList(), 1);
    c.relations.ClearRelations();
    EXPECT_EQ(c.relations.DetailField(), nullptr);
    EXPECT_EQ(c.fields.InternalCount(), 0);
}

TEST(DataRelations, TheActiveRelationMovesToOneWithADetailController) {
    MasterController c;
    c.Load({{1}, {2}});
    c.relations.AddRelation(&c.ownerA);
    TcxCustomDataRelation* b = c.relations.AddRelation(&c.ownerB);
    b->SetDetailController(&c.detailController);
    // The first request creates the record's object, and a later one returns the same. Relation 0
    // has no detail controller, so relation 1 becomes the active one.
    TcxDetailObject* object = c.relations.DetailObjectOf(1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->ActiveRelation, 1);
    EXPECT_EQ(object->InfoCount(), 2);
    EXPECT_EQ(c.relations.DetailObjectOf(1), object);
    // An index of -1 means the active relation, here 1; that is why the link set below is found
    // with -1 but not with 0.
    EXPECT_FALSE(c.relations.HasDetailLink(1, -1));
    object->SetLinkObject(1, std::make_unique<platform::TObject>());
    EXPECT_TRUE(c.relations.HasDetailLink(1, -1));
    EXPECT_FALSE(c.relations.HasDetailLink(1, 0));
    EXPECT_TRUE(c.relations.ClearDetailInfo(1, -1));
    EXPECT_FALSE(c.relations.HasDetailLink(1, -1));
    EXPECT_FALSE(c.relations.ClearDetailInfo(0, -1));
    // Two records were loaded, so record 2 is out of range and the call throws instead of
    // returning null.
    EXPECT_THROW(c.relations.DetailObjectOf(2), EcxInvalidDataControllerOperation);
    TcxCustomDataRelationList none(&c);
    // Fitted to a list without relations, the object has nothing to activate and falls back to -1.
    object->FitRelations(none);
    EXPECT_EQ(object->ActiveRelation, -1);
}

TEST(DataRelations, DisabledDetailsFreeTheDetailObject) {
    MasterController c;
    c.Load({{1}});
    c.relations.AddRelation(&c.ownerA)->SetDetailController(&c.detailController);
    c.relations.DetailObjectOf(0)->SetLinkObject(0, std::make_unique<platform::TObject>());
    c.patternGone = true;
    // The request itself does the clean-up: it finds details disabled, unlinks the one attached
    // object, sets the stored value to Null and returns null.
    EXPECT_EQ(c.relations.DetailObjectOf(0), nullptr);
    EXPECT_EQ(c.unlinked, 1);
    EXPECT_TRUE(c.storage.FetchValue(0, c.relations.DetailField()->StorageDef()).IsNull());
}

TEST(DataRelations, AssigningRelationsInOneLockGivesOneChangeNotice) {
    MasterController c;
    MasterController other;
    other.relations.AddRelation(&c.ownerA);
    other.relations.AddRelation(&c.ownerB);
    c.relations.AddRelation(&c.ownerB);
    // The relation added above has already sent notices, so the counter restarts to count those of
    // the assignment alone.
    c.changes = 0;
    c.relations.AssignRelations(other.relations);
    EXPECT_EQ(c.relations.RelationTotal(), 2);
    EXPECT_EQ(c.relations.Items(0)->RelationOwner(), &c.ownerA);
    EXPECT_EQ(c.changes, 2);  // the removal tells the master first; then one change
}

}  // namespace
}  // namespace data
