/*
 * Form parts, workflow connections, field mappings, indexes, container
 * owners, references, container descriptions and export items between the
 * first layout and versions 8 and 10. Names are widened, or cut to 30 bytes
 * of whole characters on the way down. What an older layout cannot carry
 * is noted: a vendor form sent as a regular form, a vendor field mapping
 * sent without its member, form names left out of a workflow connection,
 * owners after the first, an index name, selected elements of an export
 * item. A reference keeps its texts in its source: the destination gets
 * copies of its own.
 */
#include "base/member_rows.h"
#include "apisrv/old_util.h"

using namespace qz::apisrv::old;
using qz::apisrv::DeepCopy;
using qz::wire::Proc;

namespace {

/* ---- join, view and compound form definitions ---- */

template <class S, class D>
uint32_t Join(const S &s, D *d) {
  // One template serves both directions, with the overloads of Name and Qualifier chosen by the
  // member types.
  Clear(d);
  Name(s.memberA, d->memberA, "join member form");
  Name(s.memberB, d->memberB, "join member form");
  const uint32_t rc = Qualifier(s.joinQual, &d->joinQual);
  if (rc != kConvertOk) {
    // The qualifier is the step that can fail. The names written before it are wiped, so a failed
    // result holds no half-converted join.
    Clear(d);
    return rc;
  }
  d->option = s.option;
  return kConvertOk;
}

template <class S, class D>
uint32_t View(const S &s, D *d) {
  Clear(d);
  CopyFixed(s.tableName, d->tableName);
  // This cannot fail; the result code is there so that Compound and the converter macros can treat
  // it like the other routines.
  Name(s.keyField, d->keyField, "view key field");
  return kConvertOk;
}

uint32_t Compound(const QzCompoundSchema &s, QzCompoundSchema8 *d) {
  Clear(d);
  // The tag is written first and the union member after it. Plain, dialog and empty forms have
  // nothing but the tag, so they are complete here. A vendor tag is not among the cases of the
  // first layout and is refused as unknown.
  d->schemaType = s.schemaType;
  uint32_t rc = kConvertOk;
  switch (s.schemaType) {
    case QZ_SCHEMA_NONE: case QZ_SCHEMA_REGULAR: case QZ_SCHEMA_DIALOG: break;
    case QZ_SCHEMA_JOIN: rc = Join(s.QzCompoundSchema_u.join, &d->QzCompoundSchema8_u.join); break;
    case QZ_SCHEMA_VIEW: rc = View(s.QzCompoundSchema_u.view, &d->QzCompoundSchema8_u.view); break;
    default: rc = kConvertUnknownTag; break;
  }
  // This takes back the tag as well, so that a refused record does not name a form type whose
  // member was not filled.
  if (rc != kConvertOk) Clear(d);
  return rc;
}

uint32_t Compound(const QzCompoundSchema8 &s, QzCompoundSchema *d) {
  Clear(d);
  d->schemaType = s.schemaType;
  uint32_t rc = kConvertOk;
  switch (s.schemaType) {
    case QZ_SCHEMA_NONE: case QZ_SCHEMA_REGULAR: case QZ_SCHEMA_DIALOG: break;
    case QZ_SCHEMA_JOIN: rc = Join(s.QzCompoundSchema8_u.join, &d->QzCompoundSchema_u.join); break;
    case QZ_SCHEMA_VIEW: rc = View(s.QzCompoundSchema8_u.view, &d->QzCompoundSchema_u.view); break;
    // The conversion still succeeds: the tag becomes the regular one, the union stays zero from
    // the Clear above, and the loss is noted. An unknown tag, by contrast, fails.
    case QZ_SCHEMA_VENDOR:
      d->schemaType = QZ_SCHEMA_REGULAR; /* the first layout knows no vendor forms */
      NoteLoss("vendor form");
      break;
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

/* ---- workflow connection ---- */

uint32_t Connect(const QzWorkflowConnectStruct &s, QzWorkflowConnectStruct8 *d) {
  Clear(d);
  d->type = s.type;
  // Type 0 carries no list and type 1 carries a list of form names; any other type is refused,
  // because it is not known which union member it would use.
  if (s.type == 0) return kConvertOk;
  if (s.type != 1) {
    Clear(d);
    return kConvertUnknownTag;
  }
  const QzNameList *names = s.QzWorkflowConnectStruct_u.schemaList;
  // A type 1 connection without a list is valid and stays one: the type is kept and the list
  // pointer remains null.
  if (names == nullptr) return kConvertOk;
  auto *list = NewZeroed<QzTextStringList>();
  // A failed allocation and a failed list conversion share one exit below; std::free accepts the
  // null pointer of the first case.
  const uint32_t rc = list == nullptr ? kConvertNoMemoryList : V1NameListToV8TextStringList(names, list);
  if (rc != kConvertOk) {
    std::free(list);
    Clear(d);
    return rc;
  }
  // Attached only after the names are converted, so the Clear on the failure path cannot lose a
  // list that is still allocated.
  d->QzWorkflowConnectStruct8_u.schemaList = list;
  return kConvertOk;
}

uint32_t Connect(const QzWorkflowConnectStruct8 &s, QzWorkflowConnectStruct *d) {
  Clear(d);
  d->type = s.type;
  if (s.type == 0) return kConvertOk;
  if (s.type != 1) {
    Clear(d);
    return kConvertUnknownTag;
  }
  const QzTextStringList *texts = s.QzWorkflowConnectStruct8_u.schemaList;
  if (texts == nullptr) return kConvertOk;
  auto *list = NewZeroed<QzNameList>();
  // The last argument is the label for names that are noted as changed or lost. Otherwise this
  // follows the upward conversion, with the same single exit for both failures.
  const uint32_t rc = list == nullptr ? kConvertNoMemoryList : NarrowTexts(texts, list, "workflow form name");
  if (rc != kConvertOk) {
    std::free(list);
    Clear(d);
    return rc;
  }
  d->QzWorkflowConnectStruct_u.schemaList = list;
  return kConvertOk;
}

/* ---- field mappings ---- */

/* The kinds of a field mapping (its fieldType). */
enum : uint32_t { kFieldNone, kFieldRegular, kFieldJoin, kFieldView, kFieldVendor, kFieldInheritance };

// The first layout has the kinds none, regular, join and view. A source with the vendor or
// inheritance kind falls to the default and is refused.
uint32_t Mapping(const QzFieldMappingStruct &s, QzFieldMappingStruct8 *d) {
  Clear(d);
  d->fieldType = s.fieldType;
  switch (s.fieldType) {
    case kFieldNone: case kFieldRegular: return kConvertOk;
    // The join member has the same type in both layouts and is assigned whole, while the view
    // member holds a name of different width and has to be converted.
    case kFieldJoin: d->QzFieldMappingStruct8_u.join = s.QzFieldMappingStruct_u.join; return kConvertOk;
    case kFieldView:
      V1ToV8NameType(s.QzFieldMappingStruct_u.view.fieldName, d->QzFieldMappingStruct8_u.view.fieldName);
      return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

// The downward routine accepts one kind more than the upward one: vendor, which is turned into
// regular. Inheritance is refused here, whereas the conversion from version 10 to 8 lets it
// through with a note.
uint32_t Mapping(const QzFieldMappingStruct8 &s, QzFieldMappingStruct *d) {
  Clear(d);
  d->fieldType = s.fieldType;
  switch (s.fieldType) {
    case kFieldNone: case kFieldRegular: return kConvertOk;
    case kFieldJoin: d->QzFieldMappingStruct_u.join = s.QzFieldMappingStruct8_u.join; return kConvertOk;
    case kFieldView:
      Name(s.QzFieldMappingStruct8_u.view.fieldName, d->QzFieldMappingStruct_u.view.fieldName, "view field name");
      return kConvertOk;
    case kFieldVendor:
      // The retagging is needed because the first layout has no member for the vendor data. The
      // union stays zero, as a regular mapping expects.
      d->fieldType = kFieldRegular; /* no vendor forms in the first layout */
      NoteLoss("vendor field mapping");
      return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

/* The kinds versions 8 and 10 hold alike, by kind; version 10 adds
 * inheritance (noted going down, its type kept). */
using MappingArms8 = decltype(QzFieldMappingStruct8::QzFieldMappingStruct8_u);
using MappingArms10 = decltype(QzFieldMappingStruct10::QzFieldMappingStruct10_u);
// One row for each kind that both layouts know. The zero rows list none and regular as known kinds
// with no member to copy; without them the two would be taken for unknown types. A new shared kind
// needs a row here and reaches both directions.
#define QZ_MAPPING_SHARED_ARMS(From, To)                                                           \
  {                                                                                                \
    {kFieldNone, {0, 0, 0}}, {kFieldRegular, {0, 0, 0}}, QZ_SAME_ARM(kFieldJoin, From, To, join), \
        QZ_SAME_ARM(kFieldView, From, To, view), QZ_SAME_ARM(kFieldVendor, From, To, vendor),      \
  }
// Each direction has its own table, since the rows are built from the source and destination
// unions and these change places.
const qz::SameArm kMappingArmsUp[] = QZ_MAPPING_SHARED_ARMS(MappingArms8, MappingArms10);
const qz::SameArm kMappingArmsDown[] = QZ_MAPPING_SHARED_ARMS(MappingArms10, MappingArms8);
#undef QZ_MAPPING_SHARED_ARMS

uint32_t Mapping(const QzFieldMappingStruct8 &s, QzFieldMappingStruct10 *d) {
  Clear(d);
  d->fieldType = s.fieldType;
  // Inheritance has no row in the table, so a version 8 mapping with that type is refused, like
  // any number outside the list.
  if (qz::CopySameArm(s.fieldType, &s.QzFieldMappingStruct8_u, &d->QzFieldMappingStruct10_u,
                              kMappingArmsUp)) {
    return kConvertOk;
  }
  Clear(d);
  return kConvertUnknownTag;
}

uint32_t Mapping(const QzFieldMappingStruct10 &s, QzFieldMappingStruct8 *d) {
  Clear(d);
  d->fieldType = s.fieldType;
  if (qz::CopySameArm(s.fieldType, &s.QzFieldMappingStruct10_u, &d->QzFieldMappingStruct8_u,
                              kMappingArmsDown)) {
    return kConvertOk;
  }
  // Tested only after the table found no row. The type is kept and the union stays zero from the
  // Clear above, so a reader of the result sees the kind but no data for it.
  if (s.fieldType == kFieldInheritance) { /* inheritance keeps its type; version 8 has no member for it */
    NoteLoss("inheritance field mapping");
    return kConvertOk;
  }
  Clear(d);
  return kConvertUnknownTag;
}

/* ---- indexes ---- */

/* Both layouts: the fields and the unique flag; version 10 adds the
 * index name (empty going up, noted when dropped going down). */
#define QZ_INDEX_SAME(X) X(numFields) X(fieldIds) X(unique)
// The generated CopyIndex serves both directions. A member that both layouts share belongs in the
// list above; indexName must stay out, as only one side has it.
QZ_COPY_SAME_MEMBERS(CopyIndex, QZ_INDEX_SAME)

uint32_t Index(const QzIndexStruct &s, QzIndexStruct10 *d) {
  Clear(d);
  CopyIndex(s, d);
  return kConvertOk;
}

uint32_t Index(const QzIndexStruct10 &s, QzIndexStruct *d) {
  Clear(d);
  CopyIndex(s, d);
  // An empty name is no loss, so an index that came up from the first layout goes down again
  // without a note.
  if (s.indexName[0] != '\0') NoteLoss("index name");
  return kConvertOk;
}

/* ---- containers and references ---- */

template <class S, class D>
uint32_t Owner(const S &s, D *d) {
  Clear(d);
  d->type = s.type;
  // The owner type fits both layouts unchanged; only the name may be cut, and that does not make
  // the conversion fail.
  Name(s.ownerName, d->ownerName, "container owner name");
  return kConvertOk;
}

template <class S, class D>
uint32_t Reference(const S &s, D *d);

// Both layouts use the same external reference type, so one deep copy serves either direction. The
// destination must be zeroed beforehand: for an empty or null group list nothing is written, and
// the list stays empty only because it was so before.
uint32_t RefUnion(const QzExtReferenceStruct &s, QzExtReferenceStruct *d) {
  const QzInternalIdList &groups = s.groupList;
  if (groups.QzInternalIdList_len != 0 && groups.QzInternalIdList_val != nullptr) {
    // The ids go into an array of the destination's own, so that source and destination can be
    // released independently.
    d->groupList.QzInternalIdList_val = NewZeroed<QzInternalId>(groups.QzInternalIdList_len);
    if (d->groupList.QzInternalIdList_val == nullptr) return kConvertNoMemoryList;
    std::memcpy(d->groupList.QzInternalIdList_val, groups.QzInternalIdList_val,
                groups.QzInternalIdList_len * sizeof(QzInternalId));
    d->groupList.QzInternalIdList_len = groups.QzInternalIdList_len;
  }
  const uint32_t rc = CopyValue(&s.value, &d->value, kConvertNoMemoryList);
  // The groups are freed here because the caller answers a failure with Clear, which zeroes the
  // pointer without freeing what it points at. std::free accepts null when there were no groups.
  if (rc != kConvertOk) std::free(d->groupList.QzInternalIdList_val);
  return rc;
}

// The union members have different names in the two layouts, so the callers pass them in
// separately and the body is written once.
template <class S, class D, class SU, class DU>
uint32_t RefUnionOf(const S &s, D *d, const SU &from, DU &to) {
  Clear(d);
  d->dataType = s.dataType;
  uint32_t rc = kConvertOk;
  switch (s.dataType) {
    case QZ_REF_DATA_TYPE_NAME: Name(from.name, to.name, "reference name"); break;
    case QZ_REF_DATA_TYPE_EXTERNAL: rc = RefUnion(from.extRef, &to.extRef); break;
    // An unknown type fails without touching the union: its size and ownership are not known, so
    // it cannot be copied as a reference that stands on its own.
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}
uint32_t RefUnionUp(const QzReferenceUnion &s, QzReferenceUnion8 *d) {
  return RefUnionOf(s, d, s.QzReferenceUnion_u, d->QzReferenceUnion8_u);
}
uint32_t RefUnionDown(const QzReferenceUnion8 &s, QzReferenceUnion *d) {
  return RefUnionOf(s, d, s.QzReferenceUnion8_u, d->QzReferenceUnion_u);
}
// These overloads let the Reference template pick the direction from its argument types; the
// ReleaseAny pair does the same for the matching release routine.
uint32_t RefUnionAny(const QzReferenceUnion &s, QzReferenceUnion8 *d) { return RefUnionUp(s, d); }
uint32_t RefUnionAny(const QzReferenceUnion8 &s, QzReferenceUnion *d) { return RefUnionDown(s, d); }
void ReleaseAny(QzReferenceStruct *r) { ReleaseRecord(xdr_QzReferenceStruct, r); }
void ReleaseAny(QzReferenceStruct8 *r) { ReleaseRecord(xdr_QzReferenceStruct8, r); }

template <class S, class D>
uint32_t Reference(const S &s, D *d) {
  // Zeroing first is what makes the release on failure possible: members that were not reached are
  // null and give it nothing to free.
  Clear(d);
  uint32_t rc = RefUnionAny(s.reference, &d->reference);
  // The steps run in order and stop at the first failure. If the description cannot be copied, the
  // union and the label already are, and the shared exit below releases them.
  if (rc == kConvertOk && (!DupText(s.label, &d->label) || !DupText(s.description, &d->description))) {
    rc = kConvertNoMemoryList;
  }
  if (rc != kConvertOk) {
    // A plain Clear would leak the copies made so far, so the whole record goes through its XDR
    // release.
    ReleaseAny(d);
    return rc;
  }
  d->type = s.type;
  return kConvertOk;
}

uint32_t Container(const QzContainerInfoStruct &s, QzContainerInfoStruct8 *d) {
  Clear(d);
  // The allocation is the one step that can fail, and it comes first, so a failure returns a
  // record that is still all zero.
  auto *owner = NewZeroed<QzContainerOwnerObj8>();
  if (owner == nullptr) return kConvertNoMemoryList;
  // The cast keeps the bits: an owner type of -1 becomes 0xFFFFFFFF here and is -1 again after the
  // downward conversion.
  owner->type = static_cast<uint32_t>(s.ownerType);
  V1ToV8NameType(s.ownerName, owner->ownerName);
  // The list gets exactly one entry even when the source names no owner. A version 8 container
  // without owners that goes down and up again therefore returns with one owner of type 0 and an
  // empty name.
  d->ownerObjList = QzContainerOwnerObjList8{1, owner};
  V1ToV8NameType(s.name, d->name);
  d->type = s.type;
  return kConvertOk;
}

uint32_t Container(const QzContainerInfoStruct8 &s, QzContainerInfoStruct *d) {
  Clear(d);
  d->type = s.type;
  Name(s.name, d->name, "container name");
  const QzContainerOwnerObjList8 &owners = s.ownerObjList;
  // Without owners the owner type and name stay zero from the Clear above, and nothing is noted.
  if (owners.QzContainerOwnerObjList8_len != 0 && owners.QzContainerOwnerObjList8_val != nullptr) {
    d->ownerType = static_cast<int32_t>(owners.QzContainerOwnerObjList8_val[0].type);
    Name(owners.QzContainerOwnerObjList8_val[0].ownerName, d->ownerName, "container owner name");
    // Noted once however many owners are dropped: a list of three keeps the first and gives one
    // note for the other two.
    if (owners.QzContainerOwnerObjList8_len > 1) NoteLoss("container owner");
  }
  return kConvertOk;
}

/* ---- export and import items ---- */

uint32_t Item(const QzStructItemStruct &s, QzStructItemStruct8 *d) {
  Clear(d);
  d->type = s.type;
  // The selected elements are left as Clear set them, an empty list, so an item converted upwards
  // owns no storage. The list converter can therefore use Zero as its release.
  V1ToV8NameType(s.name, d->name);
  return kConvertOk;
}

uint32_t Item(const QzStructItemStruct8 &s, QzStructItemStruct *d) {
  Clear(d);
  d->type = s.type;
  Name(s.name, d->name, "export item name");
  // The length alone decides about the note; the item itself is still converted with its type and
  // name.
  if (s.selectedElements.QzTextStringList_len != 0) NoteLoss("export item selected elements");
  return kConvertOk;
}

/* Element conversion as a list converter's callback. */
template <class S, class D>
uint32_t Elem(const S *s, D *d, uint32_t (*convert)(const S &, D *)) {
  return convert(*s, d);
}

}  // namespace

/* One converter each way and, where `List` is given, the list converter
 * over the same element routine; `release` frees a converted element. */
#define QZ_APISRV_OLD_PAIR(Up, Down, Old, New, Fn)                                                   \
  uint32_t Up(const Old *source, New *destination) {                                                 \
    return Checked(source, destination, static_cast<uint32_t (*)(const Old &, New *)>(Fn));         \
  }                                                                                                  \
  uint32_t Down(const New *source, Old *destination) {                                               \
    return Checked(source, destination, static_cast<uint32_t (*)(const New &, Old *)>(Fn));         \
  }
// The list members carry the name of their type, hence From##_len and To##_val. The cast picks the
// overload of Fn, or deduces its template arguments, from the element types. Null records are
// refused before the destination's members are addressed. The release passed in must match what Fn
// allocates in an element.
#define QZ_APISRV_OLD_LIST(Name, From, To, Elem, ElemTo, Fn, release)                               \
  uint32_t Name(const From *source, To *destination) {                                               \
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;                    \
    return ConvertList(                                                                              \
        source->From##_len, source->From##_val, &destination->To##_len, &destination->To##_val,     \
        [](const Elem *s, ElemTo *d) { return static_cast<uint32_t (*)(const Elem &, ElemTo *)>(Fn)(*s, d); }, \
        [](ElemTo *d) { release(d); });                                                              \
  }

namespace {
template <class T>
void Zero(T *record) { Clear(record); }
// Converted references own their label, description and any external value, so a list that fails
// halfway must release the finished elements in full.
void FreeRef(QzReferenceStruct *r) { ReleaseRecord(xdr_QzReferenceStruct, r); }
void FreeRef8(QzReferenceStruct8 *r) { ReleaseRecord(xdr_QzReferenceStruct8, r); }
// A container converted upwards owns its one-entry owner array. The downward direction allocates
// nothing and uses Zero instead.
void FreeContainer8(QzContainerInfoStruct8 *r) { ReleaseRecord(xdr_QzContainerInfoStruct8, r); }
// Templates over both record types, so that the cast inside the macros can deduce either direction
// from one name. Compound, Connect, Mapping and the other overloaded routines are passed directly.
template <class S, class D> uint32_t JoinOf(const S &s, D *d) { return Join(s, d); }
template <class S, class D> uint32_t ViewOf(const S &s, D *d) { return View(s, d); }
template <class S, class D> uint32_t OwnerOf(const S &s, D *d) { return Owner(s, d); }
template <class S, class D> uint32_t ReferenceOf(const S &s, D *d) { return Reference(s, d); }
}  // namespace

// In each pair the upward function comes first, followed by the older and the newer record type;
// exchanging the two types would exchange the directions. The lists name one direction each,
// because the release of a converted element can differ between up and down, as it does for
// references and containers.
QZ_APISRV_OLD_PAIR(V1ToV8JoinSchema, V8ToV1JoinSchema, QzJoinSchema, QzJoinSchema8, JoinOf)
QZ_APISRV_OLD_PAIR(V1ToV8ViewSchema, V8ToV1ViewSchema, QzViewSchema, QzViewSchema8, ViewOf)
QZ_APISRV_OLD_PAIR(V1ToV8CompoundSchema, V8ToV1CompoundSchema, QzCompoundSchema, QzCompoundSchema8, Compound)
QZ_APISRV_OLD_PAIR(V1ToV8WorkflowConnectStruct, V8ToV1WorkflowConnectStruct, QzWorkflowConnectStruct,
                   QzWorkflowConnectStruct8, Connect)
QZ_APISRV_OLD_PAIR(V1ToV8FieldMappingStruct, V8ToV1FieldMappingStruct, QzFieldMappingStruct,
                   QzFieldMappingStruct8, Mapping)
QZ_APISRV_OLD_LIST(V1ToV8FieldMappingList, QzFieldMappingList, QzFieldMappingList8, QzFieldMappingStruct,
                   QzFieldMappingStruct8, Mapping, Zero)
QZ_APISRV_OLD_LIST(V8ToV1FieldMappingList, QzFieldMappingList8, QzFieldMappingList, QzFieldMappingStruct8,
                   QzFieldMappingStruct, Mapping, Zero)
QZ_APISRV_OLD_PAIR(V8ToV10QzFieldMappingStruct, V10ToV8QzFieldMappingStruct, QzFieldMappingStruct8,
                   QzFieldMappingStruct10, Mapping)
QZ_APISRV_OLD_LIST(V8ToV10QzFieldMappingList, QzFieldMappingList8, QzFieldMappingList10, QzFieldMappingStruct8,
                   QzFieldMappingStruct10, Mapping, Zero)
QZ_APISRV_OLD_LIST(V10ToV8QzFieldMappingList, QzFieldMappingList10, QzFieldMappingList8, QzFieldMappingStruct10,
                   QzFieldMappingStruct8, Mapping, Zero)
QZ_APISRV_OLD_LIST(V1ToV10QzIndexList, QzIndexList, QzIndexList10, QzIndexStruct, QzIndexStruct10, Index, Zero)
QZ_APISRV_OLD_LIST(V10ToV1QzIndexList, QzIndexList10, QzIndexList, QzIndexStruct10, QzIndexStruct, Index, Zero)
QZ_APISRV_OLD_PAIR(V1ToV8ContainerOwnerObj, V8ToV1ContainerOwnerObj, QzContainerOwnerObj, QzContainerOwnerObj8,
                   OwnerOf)
QZ_APISRV_OLD_LIST(V1ToV8ContainerOwnerObjList, QzContainerOwnerObjList, QzContainerOwnerObjList8,
                   QzContainerOwnerObj, QzContainerOwnerObj8, OwnerOf, Zero)
QZ_APISRV_OLD_LIST(V8ToV1ContainerOwnerObjList, QzContainerOwnerObjList8, QzContainerOwnerObjList,
                   QzContainerOwnerObj8, QzContainerOwnerObj, OwnerOf, Zero)
QZ_APISRV_OLD_PAIR(V1ToV8ReferenceStruct, V8ToV1ReferenceStruct, QzReferenceStruct, QzReferenceStruct8,
                   ReferenceOf)
QZ_APISRV_OLD_LIST(V1ToV8ReferenceList, QzReferenceList, QzReferenceList8, QzReferenceStruct, QzReferenceStruct8,
                   ReferenceOf, FreeRef8)
QZ_APISRV_OLD_LIST(V8ToV1ReferenceList, QzReferenceList8, QzReferenceList, QzReferenceStruct8, QzReferenceStruct,
                   ReferenceOf, FreeRef)
QZ_APISRV_OLD_PAIR(V1ToV8ContainerInfoStruct, V8ToV1ContainerInfoStruct, QzContainerInfoStruct,
                   QzContainerInfoStruct8, Container)
QZ_APISRV_OLD_LIST(V1ToV8ContainerInfoList, QzContainerInfoList, QzContainerInfoList8, QzContainerInfoStruct,
                   QzContainerInfoStruct8, Container, FreeContainer8)
QZ_APISRV_OLD_LIST(V8ToV1ContainerInfoList, QzContainerInfoList8, QzContainerInfoList, QzContainerInfoStruct8,
                   QzContainerInfoStruct, Container, Zero)
QZ_APISRV_OLD_PAIR(V1ToV8StructItemStruct, V8ToV1StructItemStruct, QzStructItemStruct, QzStructItemStruct8, Item)
QZ_APISRV_OLD_LIST(V1ToV8StructItemList, QzStructItemList, QzStructItemList8, QzStructItemStruct,
                   QzStructItemStruct8, Item, Zero)
QZ_APISRV_OLD_LIST(V8ToV1StructItemList, QzStructItemList8, QzStructItemList, QzStructItemStruct8,
                   QzStructItemStruct, Item, Zero)

uint32_t V1ToV8ReferenceUnion(const QzReferenceUnion *source, QzReferenceUnion8 *destination) {
  // RefUnionUp is a single function, so it can be passed by name without the cast that an overload
  // such as RefUnionAny would need.
  return Checked(source, destination, RefUnionUp);
}
uint32_t V8ToV1ReferenceUnion(const QzReferenceUnion8 *source, QzReferenceUnion *destination) {
  return Checked(source, destination, RefUnionDown);
}

/* Lists of index lists: each list in turn into one new outer array. */
uint32_t V1ToV10QzIndexListList(const QzIndexListList *source, QzIndexListList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  // The single-list converter already takes two pointers and returns a code, so it serves as the
  // element routine unchanged. If a later list fails, the lists finished before it hold arrays of
  // their own; the release has to free those, where Zero would only forget them.
  return ConvertList(source->QzIndexListList_len, source->QzIndexListList_val, &destination->QzIndexListList10_len,
                     &destination->QzIndexListList10_val, V1ToV10QzIndexList,
                     [](QzIndexList10 *l) { ReleaseRecord(xdr_QzIndexList10, l); });
}
uint32_t V10ToV1QzIndexListList(const QzIndexListList10 *source, QzIndexListList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  // The same walk downwards, in which index names are noted as lost one index at a time. An inner
  // list that fails makes the whole conversion fail.
  return ConvertList(source->QzIndexListList10_len, source->QzIndexListList10_val, &destination->QzIndexListList_len,
                     &destination->QzIndexListList_val, V10ToV1QzIndexList,
                     [](QzIndexList *l) { ReleaseRecord(xdr_QzIndexList, l); });
}
#undef QZ_APISRV_OLD_PAIR
#undef QZ_APISRV_OLD_LIST
