/*
 * Reference and container records on the wire: references to server objects
 * or external data, owners, container descriptions, and the requests and
 * replies of the get, set, create, list and get-multiple container calls in
 * every layout.
 */
#ifndef QZ_WIRE_WIRE_REF_H
#define QZ_WIRE_WIRE_REF_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"
#include "wire/wire_value.h"

struct QzExtReferenceStruct {
  QzInternalIdList groupList;
  QzValueStruct value;
};
struct QzReferenceUnion {
  uint32_t dataType; /* 0 object name, 1 external reference */
  union {
    QzNameType name;
    QzExtReferenceStruct extRef;
  } QzReferenceUnion_u;
};
struct QzReferenceUnion8 {
  uint32_t dataType;
  union {
    QzNameType8 name;
    QzExtReferenceStruct extRef;
  } QzReferenceUnion8_u;
};
struct QzReferenceStruct {
  char *label;
  char *description;
  uint32_t type;
  QzReferenceUnion reference;
};
struct QzReferenceStruct8 {
  char *label;
  char *description;
  uint32_t type;
  QzReferenceUnion8 reference;
};
QZW_LIST_TYPE(QzReferenceList, QzReferenceStruct);
QZW_LIST_TYPE(QzReferenceList8, QzReferenceStruct8);
QZW_LIST_TYPE(QzReferenceListList, QzReferenceList8);
QZW_LIST_TYPE(QzReferenceTypeList, int32_t);
QZW_LIST_TYPE(QzContainerTypeList, int32_t);

struct QzContainerOwnerObj {
  uint32_t type; /* 0 unowned, 1 all, 2 owned */
  QzNameType ownerName;
};
struct QzContainerOwnerObj8 {
  uint32_t type;
  QzNameType8 ownerName;
};
QZW_LIST_TYPE(QzContainerOwnerObjList, QzContainerOwnerObj);
QZW_LIST_TYPE(QzContainerOwnerObjList8, QzContainerOwnerObj8);
QZW_LIST_TYPE(QzContainerOwnerObjListList, QzContainerOwnerObjList8);

struct QzContainerInfoStruct {
  QzNameType name;
  uint32_t type;
  QzNameType ownerName;
  int32_t ownerType;
};
struct QzContainerInfoStruct8 {
  QzNameType8 name;
  uint32_t type;
  QzContainerOwnerObjList8 ownerObjList;
};
QZW_LIST_TYPE(QzContainerInfoList, QzContainerInfoStruct);
QZW_LIST_TYPE(QzContainerInfoList8, QzContainerInfoStruct8);

/* Get container. */
struct QzGetContainerIn {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  QzReferenceTypeList refTypes;
};
XdrBool xdr_QzGetContainerIn(XdrStream *xdrs, QzGetContainerIn *rec);
struct QzGetContainer8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  QzReferenceTypeList refTypes;
};
XdrBool xdr_QzGetContainer8In(XdrStream *xdrs, QzGetContainer8In *rec);
struct QzGetContainer11In {
  QzControlStruct11 control;
  char *name;
  uint32_t mask;
  QzReferenceTypeList refTypes;
};
XdrBool xdr_QzGetContainer11In(XdrStream *xdrs, QzGetContainer11In *rec);
struct QzGetContainer12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  QzReferenceTypeList refTypes;
};
XdrBool xdr_QzGetContainer12In(XdrStream *xdrs, QzGetContainer12In *rec);

struct QzGetContainerOut {
  QzControlStruct6 control;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzContainerOwnerObj ownerObjList;
  uint32_t label_len;
  char *label_val;
  uint32_t description_len;
  char *description_val;
  uint32_t type;
  QzReferenceList references;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;

  QzStatusList6 status;
};
XdrBool xdr_QzGetContainerOut(XdrStream *xdrs, QzGetContainerOut *rec);
struct QzGetContainer7Out {
  QzControlStruct6 control;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzContainerOwnerObj ownerObjList;
  uint32_t label_len;
  char *label_val;
  uint32_t description_len;
  char *description_val;
  uint32_t type;
  QzReferenceList references;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetContainer7Out(XdrStream *xdrs, QzGetContainer7Out *rec);
struct QzGetContainer8Out {
  QzControlStruct6 control;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzContainerOwnerObjList8 ownerObjList;
  uint32_t label_len;
  char *label_val;
  uint32_t description_len;
  char *description_val;
  uint32_t type;
  QzReferenceList8 references;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetContainer8Out(XdrStream *xdrs, QzGetContainer8Out *rec);
struct QzGetContainer11Out {
  QzControlStruct11 control;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzContainerOwnerObjList8 ownerObjList;
  uint32_t label_len;
  char *label_val;
  uint32_t description_len;
  char *description_val;
  uint32_t type;
  QzReferenceList8 references;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetContainer11Out(XdrStream *xdrs, QzGetContainer11Out *rec);
struct QzGetContainer12Out {
  QzControlStruct12 control;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzContainerOwnerObjList8 ownerObjList;
  uint32_t label_len;
  char *label_val;
  uint32_t description_len;
  char *description_val;
  uint32_t type;
  QzReferenceList8 references;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetContainer12Out(XdrStream *xdrs, QzGetContainer12Out *rec);

/* Set and create container: the create request lacks newName. */
#define QZW_SET_CONTAINER_BODY(ControlT, OwnerT, RefT, NEWNAME, PROPS) \
  ControlT control;                                                    \
  char *name;                                                          \
  uint32_t mask;                                                       \
  NEWNAME                                                              \
  QzPermissionList groupList;                                          \
  QzInternalIdList admingrpList;                                       \
  OwnerT ownerObjList;                                                 \
  char *label;                                                         \
  char *description;                                                   \
  uint32_t type;                                                       \
  RefT references;                                                     \
  QzBoolean removeFlag;                                                \
  char *helpText;                                                      \
  char *owner;                                                         \
  char *changeDiary;                                                   \
  PROPS
struct QzSetContainerIn {
  QZW_SET_CONTAINER_BODY(QzControlStruct6, QzContainerOwnerObj, QzReferenceList, char *newName;, )
};
struct QzCreateContainerIn {
  QZW_SET_CONTAINER_BODY(QzControlStruct6, QzContainerOwnerObj, QzReferenceList, , )
};
XdrBool xdr_QzSetContainerIn(XdrStream *xdrs, QzSetContainerIn *rec);
XdrBool xdr_QzCreateContainerIn(XdrStream *xdrs, QzCreateContainerIn *rec);
struct QzSetContainer7In {
  QZW_SET_CONTAINER_BODY(QzControlStruct6, QzContainerOwnerObj, QzReferenceList, char *newName;, QzPropList objPropList;)
};
struct QzCreateContainer7In {
  QZW_SET_CONTAINER_BODY(QzControlStruct6, QzContainerOwnerObj, QzReferenceList, , QzPropList objPropList;)
};
XdrBool xdr_QzSetContainer7In(XdrStream *xdrs, QzSetContainer7In *rec);
XdrBool xdr_QzCreateContainer7In(XdrStream *xdrs, QzCreateContainer7In *rec);
struct QzSetContainer8In {
  QZW_SET_CONTAINER_BODY(QzControlStruct6, QzContainerOwnerObjList8, QzReferenceList8, char *newName;, QzPropList objPropList;)
};
struct QzCreateContainer8In {
  QZW_SET_CONTAINER_BODY(QzControlStruct6, QzContainerOwnerObjList8, QzReferenceList8, , QzPropList objPropList;)
};
XdrBool xdr_QzSetContainer8In(XdrStream *xdrs, QzSetContainer8In *rec);
XdrBool xdr_QzCreateContainer8In(XdrStream *xdrs, QzCreateContainer8In *rec);
struct QzSetContainer11In {
  QZW_SET_CONTAINER_BODY(QzControlStruct11, QzContainerOwnerObjList8, QzReferenceList8, char *newName;, QzPropList objPropList;)
};
struct QzCreateContainer11In {
  QZW_SET_CONTAINER_BODY(QzControlStruct11, QzContainerOwnerObjList8, QzReferenceList8, , QzPropList objPropList;)
};
XdrBool xdr_QzSetContainer11In(XdrStream *xdrs, QzSetContainer11In *rec);
XdrBool xdr_QzCreateContainer11In(XdrStream *xdrs, QzCreateContainer11In *rec);
struct QzSetContainer12In {
  QZW_SET_CONTAINER_BODY(QzControlStruct12, QzContainerOwnerObjList8, QzReferenceList8, char *newName;, QzPropList objPropList;)
};
struct QzCreateContainer12In {
  QZW_SET_CONTAINER_BODY(QzControlStruct12, QzContainerOwnerObjList8, QzReferenceList8, , QzPropList objPropList;)
};
XdrBool xdr_QzSetContainer12In(XdrStream *xdrs, QzSetContainer12In *rec);
XdrBool xdr_QzCreateContainer12In(XdrStream *xdrs, QzCreateContainer12In *rec);
#undef QZW_SET_CONTAINER_BODY

/* List containers. */
struct QzGetListContainerIn {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObj ownerObjList;

};
XdrBool xdr_QzGetListContainerIn(XdrStream *xdrs, QzGetListContainerIn *rec);
struct QzGetListContainer8In {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;

};
XdrBool xdr_QzGetListContainer8In(XdrStream *xdrs, QzGetListContainer8In *rec);
struct QzGetListContainer10In {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;
  QzPropList objPropList;
};
XdrBool xdr_QzGetListContainer10In(XdrStream *xdrs, QzGetListContainer10In *rec);
struct QzGetListContainer11In {
  QzControlStruct11 control;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;
  QzPropList objPropList;
};
XdrBool xdr_QzGetListContainer11In(XdrStream *xdrs, QzGetListContainer11In *rec);
struct QzGetListContainer12In {
  QzControlStruct12 control;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;
  QzPropList objPropList;
};
XdrBool xdr_QzGetListContainer12In(XdrStream *xdrs, QzGetListContainer12In *rec);
struct QzGetListContainerOut {
  QzControlStruct6 control;
  QzContainerInfoList conList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetListContainerOut(XdrStream *xdrs, QzGetListContainerOut *rec);
struct QzGetListContainer8Out {
  QzControlStruct6 control;
  QzContainerInfoList8 conList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetListContainer8Out(XdrStream *xdrs, QzGetListContainer8Out *rec);
struct QzGetListContainer11Out {
  QzControlStruct11 control;
  QzContainerInfoList8 conList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetListContainer11Out(XdrStream *xdrs, QzGetListContainer11Out *rec);
struct QzGetListContainer12Out {
  QzControlStruct12 control;
  QzContainerInfoList8 conList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetListContainer12Out(XdrStream *xdrs, QzGetListContainer12Out *rec);

/* Get multiple containers: parallel lists, element i about container i. */
struct QzGetMultipleContainersIn {
  QzControlStruct6 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;
  QzReferenceTypeList refTypes;
};
struct QzGetMultipleContainersOut {
  QzControlStruct6 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzContainerOwnerObjListList ownerObjListList;
  QzTextStringList labelList;
  QzTextStringList descriptionList;
  QzUnsignedIntList typeList;
  QzReferenceListList referencesList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetMultipleContainersIn(XdrStream *xdrs, QzGetMultipleContainersIn *rec);
XdrBool xdr_QzGetMultipleContainersOut(XdrStream *xdrs, QzGetMultipleContainersOut *rec);
struct QzGetMultipleContainers11In {
  QzControlStruct11 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;
  QzReferenceTypeList refTypes;
};
struct QzGetMultipleContainers11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzContainerOwnerObjListList ownerObjListList;
  QzTextStringList labelList;
  QzTextStringList descriptionList;
  QzUnsignedIntList typeList;
  QzReferenceListList referencesList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetMultipleContainers11In(XdrStream *xdrs, QzGetMultipleContainers11In *rec);
XdrBool xdr_QzGetMultipleContainers11Out(XdrStream *xdrs, QzGetMultipleContainers11Out *rec);
struct QzGetMultipleContainers12In {
  QzControlStruct12 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
  QzContainerTypeList containerTypes;
  uint32_t attributes;
  QzContainerOwnerObjList8 ownerObjList;
  QzReferenceTypeList refTypes;
};
struct QzGetMultipleContainers12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzContainerOwnerObjListList ownerObjListList;
  QzTextStringList labelList;
  QzTextStringList descriptionList;
  QzUnsignedIntList typeList;
  QzReferenceListList referencesList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
XdrBool xdr_QzGetMultipleContainers12In(XdrStream *xdrs, QzGetMultipleContainers12In *rec);
XdrBool xdr_QzGetMultipleContainers12Out(XdrStream *xdrs, QzGetMultipleContainers12Out *rec);

XdrBool xdr_QzExtReferenceStruct(XdrStream *xdrs, QzExtReferenceStruct *rec);
XdrBool xdr_QzReferenceUnion(XdrStream *xdrs, QzReferenceUnion *rec);
XdrBool xdr_QzReferenceUnion8(XdrStream *xdrs, QzReferenceUnion8 *rec);
XdrBool xdr_QzReferenceStruct(XdrStream *xdrs, QzReferenceStruct *rec);
XdrBool xdr_QzReferenceStruct8(XdrStream *xdrs, QzReferenceStruct8 *rec);
XdrBool xdr_QzReferenceList(XdrStream *xdrs, QzReferenceList *rec);
XdrBool xdr_QzReferenceList8(XdrStream *xdrs, QzReferenceList8 *rec);
XdrBool xdr_QzReferenceListList(XdrStream *xdrs, QzReferenceListList *rec);
XdrBool xdr_QzReferenceTypeList(XdrStream *xdrs, QzReferenceTypeList *rec);
XdrBool xdr_QzContainerTypeList(XdrStream *xdrs, QzContainerTypeList *rec);
XdrBool xdr_QzContainerOwnerObj(XdrStream *xdrs, QzContainerOwnerObj *rec);
XdrBool xdr_QzContainerOwnerObj8(XdrStream *xdrs, QzContainerOwnerObj8 *rec);
XdrBool xdr_QzContainerOwnerObjList(XdrStream *xdrs, QzContainerOwnerObjList *rec);
XdrBool xdr_QzContainerOwnerObjList8(XdrStream *xdrs, QzContainerOwnerObjList8 *rec);
XdrBool xdr_QzContainerOwnerObjListList(XdrStream *xdrs, QzContainerOwnerObjListList *rec);
XdrBool xdr_QzContainerInfoStruct(XdrStream *xdrs, QzContainerInfoStruct *rec);
XdrBool xdr_QzContainerInfoStruct8(XdrStream *xdrs, QzContainerInfoStruct8 *rec);
XdrBool xdr_QzContainerInfoList(XdrStream *xdrs, QzContainerInfoList *rec);
XdrBool xdr_QzContainerInfoList8(XdrStream *xdrs, QzContainerInfoList8 *rec);

#endif
