/*
 * Member tables of the reference and container records (wire_ref.h). The
 * per-call records of each container procedure are one row list made per
 * layout; the layouts differ in the header, the name bounds, the owner
 * record, the reference list and the trailing property list.
 */
#include "wire/wire_ref.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

// The group ids come before the value, and this order is the order on the wire; swapping the rows
// would change the format for both reference layouts, which share this record.
const Member kQzExtReferenceStruct[] = {QZW_REC(QzExtReferenceStruct, groupList, xdr_QzInternalIdList),
                                        QZW_REC(QzExtReferenceStruct, value, xdr_QzValueStruct)};
// Data type 0 is not an empty arm here, unlike 0 in the qualification unions: it carries a name
// stored as characters inside the union itself. The row is written out in full because it has to
// state the width, taken from the type so that it follows QzNameType. Data type 1 carries the
// external reference record.
const Arm kRefArms[] = {{0, qz::wire::Op::Chars, sizeof(QzNameType), nullptr, 0},
                        QZW_ARM_REC(1, xdr_QzExtReferenceStruct)};
// Just the width of arm 0 changes, to that of QzNameType8. Using this table on the older union
// would let a name run past the space that the union has for it, so table and union type have to
// be changed together.
const Arm kRefArms8[] = {{0, qz::wire::Op::Chars, sizeof(QzNameType8), nullptr, 0},
                         QZW_ARM_REC(1, xdr_QzExtReferenceStruct)};
// Defined after the arms and before the unions that use it, so that in this source the table is
// set up in the order in which it is needed.
const ArmTable kRefArmTable = qz::wire::MakeArms(kRefArms);
const ArmTable kRefArmTable8 = qz::wire::MakeArms(kRefArms8);
// dataType goes first and picks the arm: with 0 a name follows, with 1 a group id list and then a
// value. It must be set before encoding, since nothing else in the record tells which member is
// live.
const Member kQzReferenceUnion[] = {QZW_UNION(QzReferenceUnion, dataType, QzReferenceUnion_u, kRefArmTable)};
// The union of layout 8 pairs with the wider arm table; the external reference it may carry is the
// same record as before.
const Member kQzReferenceUnion8[] = {QZW_UNION(QzReferenceUnion8, dataType, QzReferenceUnion8_u, kRefArmTable8)};
// T is the record and U the type of its union, whose routine name is made by pasting. Label and
// description take QZW_NONE where container names take a number such as 31 or 255. The row order
// is the wire order, so both layouts send label, description, type and then the union.
#define QZW_REFERENCE_ROWS(T, U)                                                                    \
  QZW_STRING(T, label, QZW_NONE), QZW_STRING(T, description, QZW_NONE), QZW_UINT(T, type),         \
      QZW_REC(T, reference, xdr_##U)
// A reference has two numbers that are easily confused: type is an ordinary member of this record,
// while the dataType inside the union decides how the rest is read. A change to type has no effect
// on the arm chosen.
const Member kQzReferenceStruct[] = {QZW_REFERENCE_ROWS(QzReferenceStruct, QzReferenceUnion)};
// The same four rows, made again because member offsets belong to a record type; what differs in
// the rows themselves is the union routine.
const Member kQzReferenceStruct8[] = {QZW_REFERENCE_ROWS(QzReferenceStruct8, QzReferenceUnion8)};
#undef QZW_REFERENCE_ROWS
// The single row covers the list as a whole and names the element type with its routine. Both have
// to be the same layout, since the element size and the routine's idea of an element must agree.
const Member kQzReferenceList[] = {
    QZW_LIST(QzReferenceList, QzReferenceList, QzReferenceStruct, xdr_QzReferenceStruct)};
// This list is what containers carry from layout 8 on, and also the element of the list of lists
// below.
const Member kQzReferenceList8[] = {
    QZW_LIST(QzReferenceList8, QzReferenceList8, QzReferenceStruct8, xdr_QzReferenceStruct8)};
// The reply for multiple containers holds a list for each property, so references, already a list,
// become a list of lists. The inner lists are of layout 8 for all header generations of that
// reply, which is why there is no variant over the first layout's list.
const Member kQzReferenceListList[] = {
    QZW_LIST(QzReferenceListList, QzReferenceListList, QzReferenceList8, xdr_QzReferenceList8)};
// Elements are plain signed integers, so the element routine is the scalar qz_xdr_int instead of a
// record's. The list is the refTypes member of the get and get-multiple requests.
const Member kQzReferenceTypeList[] = {QZW_LIST(QzReferenceTypeList, QzReferenceTypeList, int32_t, qz_xdr_int)};
// Same element and routine as the reference type list, but a type of its own: this one travels as
// containerTypes in the list and get-multiple requests, so the compiler tells the two filters
// apart.
const Member kQzContainerTypeList[] = {QZW_LIST(QzContainerTypeList, QzContainerTypeList, int32_t, qz_xdr_int)};

// In the calls before layout 8 the member called ownerObjList is this single record and not a
// list. Code that moves a container from a newer layout to an older one therefore has room for one
// owner.
const Member kQzContainerOwnerObj[] = {QZW_UINT(QzContainerOwnerObj, type),
                                       QZW_CHARS(QzContainerOwnerObj, ownerName)};
// The rows repeat those of the first layout; the width of ownerName comes from the record that the
// row names, so QzContainerOwnerObj8 must be given here and not its predecessor.
const Member kQzContainerOwnerObj8[] = {QZW_UINT(QzContainerOwnerObj8, type),
                                        QZW_CHARS(QzContainerOwnerObj8, ownerName)};
const Member kQzContainerOwnerObjList[] = {
    QZW_LIST(QzContainerOwnerObjList, QzContainerOwnerObjList, QzContainerOwnerObj, xdr_QzContainerOwnerObj)};
// From layout 8 on, ownerObjList in the container calls has this type. A container with two owners
// gives two elements, where the older calls have one owner record without a count.
const Member kQzContainerOwnerObjList8[] = {QZW_LIST(QzContainerOwnerObjList8, QzContainerOwnerObjList8,
                                                     QzContainerOwnerObj8, xdr_QzContainerOwnerObj8)};
// Serves ownerObjListList in the get-multiple reply, where the owners of one container are
// themselves a list. As with references, the inner list is the layout 8 one.
const Member kQzContainerOwnerObjListList[] = {QZW_LIST(QzContainerOwnerObjListList, QzContainerOwnerObjListList,
                                                        QzContainerOwnerObjList8, xdr_QzContainerOwnerObjList8)};
// The owner lies flat in this record, with the name before the type, the reverse of
// QzContainerOwnerObj, so the two cannot be copied as a block. ownerType is signed here although
// the container's own type is unsigned.
const Member kQzContainerInfoStruct[] = {
    QZW_CHARS(QzContainerInfoStruct, name), QZW_UINT(QzContainerInfoStruct, type),
    QZW_CHARS(QzContainerInfoStruct, ownerName), QZW_INT(QzContainerInfoStruct, ownerType)};
// One owner list replaces the ownerName and ownerType pair. Name and type keep their places, so
// the layouts part after the second row.
const Member kQzContainerInfoStruct8[] = {
    QZW_CHARS(QzContainerInfoStruct8, name), QZW_UINT(QzContainerInfoStruct8, type),
    QZW_REC(QzContainerInfoStruct8, ownerObjList, xdr_QzContainerOwnerObjList8)};
// The conList of the first list reply; its elements have the flat owner pair.
const Member kQzContainerInfoList[] = {
    QZW_LIST(QzContainerInfoList, QzContainerInfoList, QzContainerInfoStruct, xdr_QzContainerInfoStruct)};
// The conList of the list replies 8, 11 and 12, which differ among themselves in the header and
// not in the elements.
const Member kQzContainerInfoList8[] = {
    QZW_LIST(QzContainerInfoList8, QzContainerInfoList8, QzContainerInfoStruct8, xdr_QzContainerInfoStruct8)};

// Get container.
#define QZW_GET_IN_TABLE(S, ControlT, bound)                                                        \
  const Member kQzGetContainer##S##In[] = {                                                          \
      QZW_REC(QzGetContainer##S##In, control, xdr_##ControlT), QZW_STRING(QzGetContainer##S##In, name, bound), \
      QZW_UINT(QzGetContainer##S##In, mask), QZW_REC(QzGetContainer##S##In, refTypes, xdr_QzReferenceTypeList)};
// An empty S pastes to nothing, so this line makes kQzGetContainerIn. A name of 40 bytes is over
// its bound of 31 but within the 255 of the next line, which still uses the layout 6 header. There
// is no request 7, though there is a reply 7: that layout changed what is returned and not what is
// asked.
QZW_GET_IN_TABLE(, QzControlStruct6, 31)
QZW_GET_IN_TABLE(8, QzControlStruct6, 255)
QZW_GET_IN_TABLE(11, QzControlStruct11, 255)
QZW_GET_IN_TABLE(12, QzControlStruct12, 255)
#undef QZW_GET_IN_TABLE

#define QZW_GET_OUT_ROWS(T, ControlT, OwnerT, RefT)                                                  \
  QZW_REC(T, control, xdr_##ControlT), QZW_REC(T, groupList, xdr_QzPermissionList),                   \
      QZW_REC(T, admingrpList, xdr_QzInternalIdList), QZW_REC(T, ownerObjList, xdr_##OwnerT),         \
      QZW_TEXT(T, label, QZW_NONE), QZW_TEXT(T, description, QZW_NONE), QZW_UINT(T, type),            \
      QZW_REC(T, references, xdr_##RefT), QZW_TEXT(T, helpText, QZW_NONE), QZW_INT(T, timestamp),     \
      QZW_CHARS(T, owner), QZW_CHARS(T, lastChanged), QZW_TEXT(T, changeDiary, QZW_NONE)
const Member kQzGetContainerOut[] = {
    QZW_GET_OUT_ROWS(QzGetContainerOut, QzControlStruct6, QzContainerOwnerObj, QzReferenceList),
    QZW_REC(QzGetContainerOut, status, xdr_QzStatusList6)};
// The property list goes between the change diary and the status, so the status stays the last row
// in every get reply. That is why the first reply is written by hand above: its shared rows are
// followed directly by the status. The reply holds owner and lastChanged as characters inside the
// record, while the set and create requests send owner as a bounded string.
#define QZW_GET_OUT_TABLE(S, ControlT, OwnerT, RefT)                                                 \
  const Member kQzGetContainer##S##Out[] = {                                                          \
      QZW_GET_OUT_ROWS(QzGetContainer##S##Out, ControlT, OwnerT, RefT),                               \
      QZW_REC(QzGetContainer##S##Out, objPropList, xdr_QzPropList),                                   \
      QZW_REC(QzGetContainer##S##Out, status, xdr_QzStatusList6)};
// Reply 7 is the first reply plus properties, with the same single owner and old references. Reply
// 8 changes owner and references together, and 11 and 12 then change the header argument alone.
// The widths of owner and lastChanged are not arguments; they come from the members of the record
// named in the rows.
QZW_GET_OUT_TABLE(7, QzControlStruct6, QzContainerOwnerObj, QzReferenceList)
QZW_GET_OUT_TABLE(8, QzControlStruct6, QzContainerOwnerObjList8, QzReferenceList8)
QZW_GET_OUT_TABLE(11, QzControlStruct11, QzContainerOwnerObjList8, QzReferenceList8)
QZW_GET_OUT_TABLE(12, QzControlStruct12, QzContainerOwnerObjList8, QzReferenceList8)
#undef QZW_GET_OUT_TABLE
#undef QZW_GET_OUT_ROWS

// Set and create container: the same rows, the create request without newName.
#define QZW_SET_HEAD(T, ControlT, nameBound) \
  QZW_REC(T, control, xdr_##ControlT), QZW_STRING(T, name, nameBound), QZW_UINT(T, mask)
#define QZW_SET_TAIL(T, OwnerT, RefT, ownerBound)                                                     \
  QZW_REC(T, groupList, xdr_QzPermissionList), QZW_REC(T, admingrpList, xdr_QzInternalIdList),         \
      QZW_REC(T, ownerObjList, xdr_##OwnerT), QZW_STRING(T, label, QZW_NONE),                          \
      QZW_STRING(T, description, QZW_NONE), QZW_UINT(T, type), QZW_REC(T, references, xdr_##RefT),     \
      QZW_UCHAR(T, removeFlag), QZW_STRING(T, helpText, QZW_NONE), QZW_STRING(T, owner, ownerBound),   \
      QZW_STRING(T, changeDiary, QZW_NONE)
#define QZW_SET_TABLES(S, ControlT, OwnerT, RefT, nameBound, ownerBound, ...)                         \
  const Member kQzSetContainer##S##In[] = {                                                            \
      QZW_SET_HEAD(QzSetContainer##S##In, ControlT, nameBound),                                        \
      QZW_STRING(QzSetContainer##S##In, newName, nameBound),                                           \
      QZW_SET_TAIL(QzSetContainer##S##In, OwnerT, RefT, ownerBound) __VA_ARGS__(QzSetContainer##S##In)}; \
  const Member kQzCreateContainer##S##In[] = {                                                         \
      QZW_SET_HEAD(QzCreateContainer##S##In, ControlT, nameBound),                                     \
      QZW_SET_TAIL(QzCreateContainer##S##In, OwnerT, RefT, ownerBound) __VA_ARGS__(QzCreateContainer##S##In)};
#define QZW_PROPS(T) , QZW_REC(T, objPropList, xdr_QzPropList)
#define QZW_NO_PROPS(T)
QZW_SET_TABLES(, QzControlStruct6, QzContainerOwnerObj, QzReferenceList, 31, 31, QZW_NO_PROPS)
QZW_SET_TABLES(7, QzControlStruct6, QzContainerOwnerObj, QzReferenceList, 31, 31, QZW_PROPS)
QZW_SET_TABLES(8, QzControlStruct6, QzContainerOwnerObjList8, QzReferenceList8, 255, 31, QZW_PROPS)
QZW_SET_TABLES(11, QzControlStruct11, QzContainerOwnerObjList8, QzReferenceList8, 255, 31, QZW_PROPS)
QZW_SET_TABLES(12, QzControlStruct12, QzContainerOwnerObjList8, QzReferenceList8, 255, 255, QZW_PROPS)
#undef QZW_SET_TABLES
#undef QZW_SET_HEAD
#undef QZW_SET_TAIL

// List containers.
#define QZW_LIST_IN_TABLE(S, ControlT, OwnerT, PROPS)                                                 \
  const Member kQzGetListContainer##S##In[] = {                                                        \
      QZW_REC(QzGetListContainer##S##In, control, xdr_##ControlT),                                     \
      QZW_INT(QzGetListContainer##S##In, changedSince),                                                \
      QZW_REC(QzGetListContainer##S##In, containerTypes, xdr_QzContainerTypeList),                     \
      QZW_UINT(QzGetListContainer##S##In, attributes),                                                 \
      QZW_REC(QzGetListContainer##S##In, ownerObjList, xdr_##OwnerT) PROPS(QzGetListContainer##S##In)};
QZW_LIST_IN_TABLE(, QzControlStruct6, QzContainerOwnerObj, QZW_NO_PROPS)
QZW_LIST_IN_TABLE(8, QzControlStruct6, QzContainerOwnerObjList8, QZW_NO_PROPS)
QZW_LIST_IN_TABLE(10, QzControlStruct6, QzContainerOwnerObjList8, QZW_PROPS)
QZW_LIST_IN_TABLE(11, QzControlStruct11, QzContainerOwnerObjList8, QZW_PROPS)
QZW_LIST_IN_TABLE(12, QzControlStruct12, QzContainerOwnerObjList8, QZW_PROPS)
#undef QZW_LIST_IN_TABLE
#undef QZW_PROPS
#undef QZW_NO_PROPS
#define QZW_LIST_OUT_TABLE(S, ControlT, InfoT)                                                        \
  const Member kQzGetListContainer##S##Out[] = {                                                       \
      QZW_REC(QzGetListContainer##S##Out, control, xdr_##ControlT),                                    \
      QZW_REC(QzGetListContainer##S##Out, conList, xdr_##InfoT),                                       \
      QZW_REC(QzGetListContainer##S##Out, status, xdr_QzStatusList6)};
QZW_LIST_OUT_TABLE(, QzControlStruct6, QzContainerInfoList)
QZW_LIST_OUT_TABLE(8, QzControlStruct6, QzContainerInfoList8)
QZW_LIST_OUT_TABLE(11, QzControlStruct11, QzContainerInfoList8)
QZW_LIST_OUT_TABLE(12, QzControlStruct12, QzContainerInfoList8)
#undef QZW_LIST_OUT_TABLE

// Get multiple containers.
#define QZW_MULTI_TABLES(S, ControlT, NameListT)                                                      \
  const Member kQzGetMultipleContainers##S##In[] = {                                                   \
      QZW_REC(QzGetMultipleContainers##S##In, control, xdr_##ControlT),                                \
      QZW_REC(QzGetMultipleContainers##S##In, nameList, xdr_QzNameList8),                              \
      QZW_UINT(QzGetMultipleContainers##S##In, mask),                                                  \
      QZW_INT(QzGetMultipleContainers##S##In, changedSince),                                           \
      QZW_REC(QzGetMultipleContainers##S##In, containerTypes, xdr_QzContainerTypeList),                \
      QZW_UINT(QzGetMultipleContainers##S##In, attributes),                                            \
      QZW_REC(QzGetMultipleContainers##S##In, ownerObjList, xdr_QzContainerOwnerObjList8),             \
      QZW_REC(QzGetMultipleContainers##S##In, refTypes, xdr_QzReferenceTypeList)};                     \
  const Member kQzGetMultipleContainers##S##Out[] = {                                                  \
      QZW_REC(QzGetMultipleContainers##S##Out, control, xdr_##ControlT),                               \
      QZW_REC(QzGetMultipleContainers##S##Out, existList, xdr_QzBooleanList),                          \
      QZW_REC(QzGetMultipleContainers##S##Out, nameList, xdr_QzNameList8),                             \
      QZW_REC(QzGetMultipleContainers##S##Out, groupListList, xdr_QzPermissionListList),               \
      QZW_REC(QzGetMultipleContainers##S##Out, admingrpListList, xdr_QzInternalIdListList),            \
      QZW_REC(QzGetMultipleContainers##S##Out, ownerObjListList, xdr_QzContainerOwnerObjListList),     \
      QZW_REC(QzGetMultipleContainers##S##Out, labelList, xdr_QzTextStringList),                       \
      QZW_REC(QzGetMultipleContainers##S##Out, descriptionList, xdr_QzTextStringList),                 \
      QZW_REC(QzGetMultipleContainers##S##Out, typeList, xdr_QzUnsignedIntList),                       \
      QZW_REC(QzGetMultipleContainers##S##Out, referencesList, xdr_QzReferenceListList),               \
      QZW_REC(QzGetMultipleContainers##S##Out, helpTextList, xdr_QzTextStringList),                    \
      QZW_REC(QzGetMultipleContainers##S##Out, timestampList, xdr_QzTimestampList),                    \
      QZW_REC(QzGetMultipleContainers##S##Out, ownerList, xdr_##NameListT),                            \
      QZW_REC(QzGetMultipleContainers##S##Out, lastChangedList, xdr_##NameListT),                      \
      QZW_REC(QzGetMultipleContainers##S##Out, changeDiaryList, xdr_QzTextStringList),                 \
      QZW_REC(QzGetMultipleContainers##S##Out, objPropListList, xdr_QzPropListList),                   \
      QZW_REC(QzGetMultipleContainers##S##Out, status, xdr_QzStatusList6)};
QZW_MULTI_TABLES(, QzControlStruct6, QzNameList)
QZW_MULTI_TABLES(11, QzControlStruct11, QzNameList)
QZW_MULTI_TABLES(12, QzControlStruct12, QzAccessNameList)
#undef QZW_MULTI_TABLES

}  // namespace

// A record type is tied here to the table of the same name, so a wrong pair would apply one type's
// offsets to another. Set and create need separate records although they share most rows: set
// alone has newName, between mask and groupList. Their name bound goes from 31 to 255 at layout 8,
// but the owner's stays at 31 until layout 12: an owner of 50 bytes is over the bound in 11 and
// within it in 12. Properties join set and create at 7, the list request at 10.
QZW_RECORD(QzExtReferenceStruct, kQzExtReferenceStruct)
QZW_RECORD(QzReferenceUnion, kQzReferenceUnion)
QZW_RECORD(QzReferenceUnion8, kQzReferenceUnion8)
QZW_RECORD(QzReferenceStruct, kQzReferenceStruct)
QZW_RECORD(QzReferenceStruct8, kQzReferenceStruct8)
QZW_RECORD(QzReferenceList, kQzReferenceList)
QZW_RECORD(QzReferenceList8, kQzReferenceList8)
QZW_RECORD(QzReferenceListList, kQzReferenceListList)
QZW_RECORD(QzReferenceTypeList, kQzReferenceTypeList)
QZW_RECORD(QzContainerTypeList, kQzContainerTypeList)
QZW_RECORD(QzContainerOwnerObj, kQzContainerOwnerObj)
QZW_RECORD(QzContainerOwnerObj8, kQzContainerOwnerObj8)
QZW_RECORD(QzContainerOwnerObjList, kQzContainerOwnerObjList)
QZW_RECORD(QzContainerOwnerObjList8, kQzContainerOwnerObjList8)
QZW_RECORD(QzContainerOwnerObjListList, kQzContainerOwnerObjListList)
QZW_RECORD(QzContainerInfoStruct, kQzContainerInfoStruct)
QZW_RECORD(QzContainerInfoStruct8, kQzContainerInfoStruct8)
QZW_RECORD(QzContainerInfoList, kQzContainerInfoList)
QZW_RECORD(QzContainerInfoList8, kQzContainerInfoList8)
QZW_RECORD(QzGetContainerIn, kQzGetContainerIn)
QZW_RECORD(QzGetContainer8In, kQzGetContainer8In)
QZW_RECORD(QzGetContainer11In, kQzGetContainer11In)
QZW_RECORD(QzGetContainer12In, kQzGetContainer12In)
QZW_RECORD(QzGetContainerOut, kQzGetContainerOut)
QZW_RECORD(QzGetContainer7Out, kQzGetContainer7Out)
QZW_RECORD(QzGetContainer8Out, kQzGetContainer8Out)
QZW_RECORD(QzGetContainer11Out, kQzGetContainer11Out)
QZW_RECORD(QzGetContainer12Out, kQzGetContainer12Out)
#define QZW_SET_RECORDS(S)                                   \
  QZW_RECORD(QzSetContainer##S##In, kQzSetContainer##S##In)  \
  QZW_RECORD(QzCreateContainer##S##In, kQzCreateContainer##S##In)
QZW_SET_RECORDS()
QZW_SET_RECORDS(7)
QZW_SET_RECORDS(8)
QZW_SET_RECORDS(11)
QZW_SET_RECORDS(12)
#undef QZW_SET_RECORDS
QZW_RECORD(QzGetListContainerIn, kQzGetListContainerIn)
QZW_RECORD(QzGetListContainer8In, kQzGetListContainer8In)
QZW_RECORD(QzGetListContainer10In, kQzGetListContainer10In)
QZW_RECORD(QzGetListContainer11In, kQzGetListContainer11In)
QZW_RECORD(QzGetListContainer12In, kQzGetListContainer12In)
QZW_RECORD(QzGetListContainerOut, kQzGetListContainerOut)
QZW_RECORD(QzGetListContainer8Out, kQzGetListContainer8Out)
QZW_RECORD(QzGetListContainer11Out, kQzGetListContainer11Out)
QZW_RECORD(QzGetListContainer12Out, kQzGetListContainer12Out)
QZW_RECORD(QzGetMultipleContainersIn, kQzGetMultipleContainersIn)
QZW_RECORD(QzGetMultipleContainers11In, kQzGetMultipleContainers11In)
QZW_RECORD(QzGetMultipleContainers12In, kQzGetMultipleContainers12In)
QZW_RECORD(QzGetMultipleContainersOut, kQzGetMultipleContainersOut)
QZW_RECORD(QzGetMultipleContainers11Out, kQzGetMultipleContainers11Out)
QZW_RECORD(QzGetMultipleContainers12Out, kQzGetMultipleContainers12Out)

namespace {
// The 53 records bound above are listed one by one, also those of set and create, which
// QZW_SET_RECORDS binds in pairs. A new layout of those calls thus takes one line there but two
// entries here. List requests run to five layouts and their replies to four, as request 10 added
// properties without a reply of its own.
const qz::wire::RecordInfo kRecords[] = {
    QZW_INFO(QzExtReferenceStruct),     QZW_INFO(QzReferenceUnion),         QZW_INFO(QzReferenceUnion8),
    QZW_INFO(QzReferenceStruct),        QZW_INFO(QzReferenceStruct8),       QZW_INFO(QzReferenceList),
    QZW_INFO(QzReferenceList8),         QZW_INFO(QzReferenceListList),      QZW_INFO(QzReferenceTypeList),
    QZW_INFO(QzContainerTypeList),      QZW_INFO(QzContainerOwnerObj),      QZW_INFO(QzContainerOwnerObj8),
    QZW_INFO(QzContainerOwnerObjList),  QZW_INFO(QzContainerOwnerObjList8), QZW_INFO(QzContainerOwnerObjListList),
    QZW_INFO(QzContainerInfoStruct),    QZW_INFO(QzContainerInfoStruct8),   QZW_INFO(QzContainerInfoList),
    QZW_INFO(QzContainerInfoList8),     QZW_INFO(QzGetContainerIn),         QZW_INFO(QzGetContainer8In),
    QZW_INFO(QzGetContainer11In),       QZW_INFO(QzGetContainer12In),       QZW_INFO(QzGetContainerOut),
    QZW_INFO(QzGetContainer7Out),       QZW_INFO(QzGetContainer8Out),       QZW_INFO(QzGetContainer11Out),
    QZW_INFO(QzGetContainer12Out),      QZW_INFO(QzSetContainerIn),         QZW_INFO(QzSetContainer7In),
    QZW_INFO(QzSetContainer8In),        QZW_INFO(QzSetContainer11In),       QZW_INFO(QzSetContainer12In),
    QZW_INFO(QzCreateContainerIn),      QZW_INFO(QzCreateContainer7In),     QZW_INFO(QzCreateContainer8In),
    QZW_INFO(QzCreateContainer11In),    QZW_INFO(QzCreateContainer12In),    QZW_INFO(QzGetListContainerIn),
    QZW_INFO(QzGetListContainer8In),    QZW_INFO(QzGetListContainer10In),   QZW_INFO(QzGetListContainer11In),
    QZW_INFO(QzGetListContainer12In),   QZW_INFO(QzGetListContainerOut),    QZW_INFO(QzGetListContainer8Out),
    QZW_INFO(QzGetListContainer11Out),  QZW_INFO(QzGetListContainer12Out),  QZW_INFO(QzGetMultipleContainersIn),
    QZW_INFO(QzGetMultipleContainers11In), QZW_INFO(QzGetMultipleContainers12In),
    QZW_INFO(QzGetMultipleContainersOut), QZW_INFO(QzGetMultipleContainers11Out),
    QZW_INFO(QzGetMultipleContainers12Out),
};
}  // namespace
// This stands outside the unnamed namespace so that the family can be reached from other sources,
// while the record array it takes stays private. The text is the family's readable name, and the
// array has to be complete before this line, as it is handed over whole.
QZW_FAMILY(RefRecords, "reference and container", kRecords)
