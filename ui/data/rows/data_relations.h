// Master-detail data: the relations of a master controller (one per kind
// of detail), and per master record a detail object that remembers the
// active relation and, per relation, the object linked to the record; the
// detail objects live in an internal Object field of the master's storage.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/object.h"

namespace data {

class TcxCustomDataField;
class TcxCustomDataFieldList;
class TcxCustomDataRelation;
class TcxCustomDataRelationList;
class TcxDataStorage;

// What the relation list asks of its master controller.
class TcxRelationsHost {
public:
    virtual ~TcxRelationsHost() = default;
    virtual TcxCustomDataFieldList* RelationFields() = 0;
    virtual TcxDataStorage* RelationStorage() = 0;
    // Raises "RecordIndex out of range" for a record outside the storage.
    virtual void CheckRelationRecord(int record);
    virtual void BeginRelationUpdate();
    virtual void EndRelationUpdate();
    virtual void RefreshDetails();
    virtual void RelationsChanged(TcxCustomDataRelation* relation);
    virtual TcxCustomDataRelation* CreateRelation(TcxCustomDataRelationList* list, platform::TObject* owner);
    virtual int DefaultActiveRelation();
    // The relations of the pattern controller that decides whether details
    // are shown (this controller's own when it is not a detail clone); null
    // when there is none.
    virtual TcxCustomDataRelationList* PatternRelations();
    // A linked object is being freed: its detail controller drops its link.
    virtual void UnlinkObject(platform::TObject* linked);
    virtual void DetachDetail(TcxCustomDataRelation* relation);
};

class TcxCustomDataRelation {
public:
    TcxCustomDataRelation(TcxCustomDataRelationList* list, platform::TObject* owner) : list_(list), owner_(owner) {}
    // Detaches its detail controller and leaves the list.
    virtual ~TcxCustomDataRelation();
    virtual void FieldGone(TcxCustomDataField*) {}
    virtual void AssignRelation(TcxCustomDataRelation*) {}

    platform::TObject* DetailController() const { return detail_; }
    void SetDetailController(platform::TObject* controller) { detail_ = controller; }
    platform::TObject* RelationOwner() const { return owner_; }
    TcxCustomDataRelationList* List() const { return list_; }
    int PositionInList() const;

private:
    friend class TcxCustomDataRelationList;
    TcxCustomDataRelationList* list_;
    platform::TObject* owner_;
    platform::TObject* detail_ = nullptr;
};

class TcxDetailInfoObject {
public:
    TcxDetailInfoObject() = default;
    // The linked object goes through Free: it may need its last steps
    // while still whole.
    ~TcxDetailInfoObject();
    TcxDetailInfoObject(const TcxDetailInfoObject&) = delete;
    TcxDetailInfoObject& operator=(const TcxDetailInfoObject&) = delete;
    std::unique_ptr<platform::TObject> LinkedObject;
    bool HasChildren = false;
    bool HasChildrenAssigned = false;
};

class TcxDetailObject : public platform::Derive<TcxDetailObject, platform::TObject> {
public:
    // Grows the infos to the relation count; keeps the active relation on
    // one that has a detail controller.
    void FitRelations(const TcxCustomDataRelationList& relations);
    void ClearInfos();
    // Frees one info object (the slot stays).
    void ClearInfo(int index);
    platform::TObject* LinkObjectAt(int index) const;
    void SetLinkObject(int index, std::unique_ptr<platform::TObject> object);
    bool NoLinks() const;
    // Clears every info's has-children-assigned flag; whether any was set.
    bool TakeChildrenFlags();
    int InfoCount() const { return static_cast<int>(infos_.size()); }
    TcxDetailInfoObject* Info(int index) const;

    int ActiveRelation = -1;
    bool Expanded = false;

private:
    friend class TcxCustomDataRelationList;
    std::vector<std::unique_ptr<TcxDetailInfoObject>> infos_;
};

class TcxCustomDataRelationList {
public:
    explicit TcxCustomDataRelationList(TcxRelationsHost* host) : host_(host) {}
    ~TcxCustomDataRelationList();

    TcxCustomDataRelation* AddRelation(platform::TObject* owner);
    // Inside one lock: the relations of `other`, each with its owner.
    void AssignRelations(const TcxCustomDataRelationList& other);
    void LockRelations() { ++lockCount_; }
    // The last unlock applies the change once.
    void UnlockRelations();
    void ClearRelations();
    void RemoveRelation(TcxCustomDataRelation* relation);
    void MoveRelation(int from, int to);
    TcxCustomDataRelation* RelationOfOwner(const platform::TObject* owner) const;
    int RelationTotal() const { return static_cast<int>(relations_.size()); }
    TcxCustomDataRelation* Items(int index) const { return relations_.at(static_cast<std::size_t>(index)).get(); }
    int IndexOf(const TcxCustomDataRelation* relation) const;
    TcxCustomDataField* DetailField() const { return detailField_; }
    TcxRelationsHost* Host() const { return host_; }

    void ApplyRelationChange(TcxCustomDataRelation* relation);
    void FieldGone(TcxCustomDataField* field);
    // The record's detail object, made on first use; null without the
    // detail field or while details are disabled.
    TcxDetailObject* DetailObjectOf(int record);
    bool DetailsDisabled() const;
    // relation -1: any relation.
    bool HasDetailLink(int record, int relation);
    bool ClearDetailInfo(int record, int relation);

private:
    void Changed(TcxCustomDataRelation* relation);
    TcxDetailObject* ExistingDetailObject(int record) const;

    TcxRelationsHost* host_;
    TcxCustomDataField* detailField_ = nullptr;
    std::vector<std::unique_ptr<TcxCustomDataRelation>> relations_;
    int lockCount_ = 0;
    bool changedInLock_ = false;
};

}  // namespace data
