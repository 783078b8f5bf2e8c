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
#define QZW_GET_CONTAINER_IN(S, ControlT)                                            \
  struct QzGetContainer##S##In {                                                     \
    ControlT control;                                                                \
    char *name;                                                                      \
    uint32_t mask;                                                                   \
    QzReferenceTypeList refTypes;                                                    \
  };                                                                                 \
  XdrBool xdr_QzGetContainer##S##In(XdrStream *xdrs, QzGetContainer##S##In *rec);
/* Records: QzGetContainerIn */
QZW_GET_CONTAINER_IN(, QzControlStruct6)
/* Records: QzGetContainer8In */
QZW_GET_CONTAINER_IN(8, QzControlStruct6)
/* Records: QzGetContainer11In */
QZW_GET_CONTAINER_IN(11, QzControlStruct11)
/* Records: QzGetContainer12In */
QZW_GET_CONTAINER_IN(12, QzControlStruct12)
#undef QZW_GET_CONTAINER_IN

#define QZW_GET_CONTAINER_OUT(S, ControlT, OwnerT, RefT, NameT, PROPS)               \
  struct QzGetContainer##S##Out {                                                    \
    ControlT control;                                                                \
    QzPermissionList groupList;                                                      \
    QzInternalIdList admingrpList;                                                   \
    OwnerT ownerObjList;                                                             \
    uint32_t label_len;                                                              \
    char *label_val;                                                                 \
    uint32_t description_len;                                                        \
    char *description_val;                                                           \
    uint32_t type;                                                                   \
    RefT references;                                                                 \
    uint32_t helpText_len;                                                           \
    char *helpText_val;                                                              \
    QzTimestamp timestamp;                                                           \
    NameT owner;                                                                     \
    NameT lastChanged;                                                               \
    uint32_t changeDiary_len;                                                        \
    char *changeDiary_val;                                                           \
    PROPS                                                                            \
    QzStatusList6 status;                                                            \
  };                                                                                 \
  XdrBool xdr_QzGetContainer##S##Out(XdrStream *xdrs, QzGetContainer##S##Out *rec);
/* Records: QzGetContainerOut */
QZW_GET_CONTAINER_OUT(, QzControlStruct6, QzContainerOwnerObj, QzReferenceList, QzNameType, )
/* Records: QzGetContainer7Out */
QZW_GET_CONTAINER_OUT(7, QzControlStruct6, QzContainerOwnerObj, QzReferenceList, QzNameType,
                      QzPropList objPropList;)
/* Records: QzGetContainer8Out */
QZW_GET_CONTAINER_OUT(8, QzControlStruct6, QzContainerOwnerObjList8, QzReferenceList8, QzNameType,
                      QzPropList objPropList;)
/* Records: QzGetContainer11Out */
QZW_GET_CONTAINER_OUT(11, QzControlStruct11, QzContainerOwnerObjList8, QzReferenceList8, QzNameType,
                      QzPropList objPropList;)
/* Records: QzGetContainer12Out */
QZW_GET_CONTAINER_OUT(12, QzControlStruct12, QzContainerOwnerObjList8, QzReferenceList8, QzAccessNameType,
                      QzPropList objPropList;)
#undef QZW_GET_CONTAINER_OUT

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
#define QZW_SET_CONTAINER_TYPES(S, ControlT, OwnerT, RefT, PROPS)                                  \
  struct QzSetContainer##S##In {                                                                   \
    QZW_SET_CONTAINER_BODY(ControlT, OwnerT, RefT, char *newName;, PROPS)                          \
  };                                                                                               \
  struct QzCreateContainer##S##In {                                                                \
    QZW_SET_CONTAINER_BODY(ControlT, OwnerT, RefT, , PROPS)                                        \
  };                                                                                               \
  XdrBool xdr_QzSetContainer##S##In(XdrStream *xdrs, QzSetContainer##S##In *rec);                  \
  XdrBool xdr_QzCreateContainer##S##In(XdrStream *xdrs, QzCreateContainer##S##In *rec);
/* Records: QzSetContainerIn QzCreateContainerIn */
QZW_SET_CONTAINER_TYPES(, QzControlStruct6, QzContainerOwnerObj, QzReferenceList, )
/* Records: QzSetContainer7In QzCreateContainer7In */
QZW_SET_CONTAINER_TYPES(7, QzControlStruct6, QzContainerOwnerObj, QzReferenceList, QzPropList objPropList;)
/* Records: QzSetContainer8In QzCreateContainer8In */
QZW_SET_CONTAINER_TYPES(8, QzControlStruct6, QzContainerOwnerObjList8, QzReferenceList8, QzPropList objPropList;)
/* Records: QzSetContainer11In QzCreateContainer11In */
QZW_SET_CONTAINER_TYPES(11, QzControlStruct11, QzContainerOwnerObjList8, QzReferenceList8,
                        QzPropList objPropList;)
/* Records: QzSetContainer12In QzCreateContainer12In */
QZW_SET_CONTAINER_TYPES(12, QzControlStruct12, QzContainerOwnerObjList8, QzReferenceList8,
                        QzPropList objPropList;)
#undef QZW_SET_CONTAINER_TYPES
#undef QZW_SET_CONTAINER_BODY

/* List containers. */
#define QZW_LIST_CONTAINER_IN(S, ControlT, OwnerT, PROPS)                                 \
  struct QzGetListContainer##S##In {                                                      \
    ControlT control;                                                                     \
    QzTimestamp changedSince;                                                             \
    QzContainerTypeList containerTypes;                                                   \
    uint32_t attributes;                                                                  \
    OwnerT ownerObjList;                                                                  \
    PROPS                                                                                 \
  };                                                                                      \
  XdrBool xdr_QzGetListContainer##S##In(XdrStream *xdrs, QzGetListContainer##S##In *rec);
/* Records: QzGetListContainerIn */
QZW_LIST_CONTAINER_IN(, QzControlStruct6, QzContainerOwnerObj, )
/* Records: QzGetListContainer8In */
QZW_LIST_CONTAINER_IN(8, QzControlStruct6, QzContainerOwnerObjList8, )
/* Records: QzGetListContainer10In */
QZW_LIST_CONTAINER_IN(10, QzControlStruct6, QzContainerOwnerObjList8, QzPropList objPropList;)
/* Records: QzGetListContainer11In */
QZW_LIST_CONTAINER_IN(11, QzControlStruct11, QzContainerOwnerObjList8, QzPropList objPropList;)
/* Records: QzGetListContainer12In */
QZW_LIST_CONTAINER_IN(12, QzControlStruct12, QzContainerOwnerObjList8, QzPropList objPropList;)
#undef QZW_LIST_CONTAINER_IN
#define QZW_LIST_CONTAINER_OUT(S, ControlT, InfoT)                                          \
  struct QzGetListContainer##S##Out {                                                       \
    ControlT control;                                                                       \
    InfoT conList;                                                                          \
    QzStatusList6 status;                                                                   \
  };                                                                                        \
  XdrBool xdr_QzGetListContainer##S##Out(XdrStream *xdrs, QzGetListContainer##S##Out *rec);
/* Records: QzGetListContainerOut */
QZW_LIST_CONTAINER_OUT(, QzControlStruct6, QzContainerInfoList)
/* Records: QzGetListContainer8Out */
QZW_LIST_CONTAINER_OUT(8, QzControlStruct6, QzContainerInfoList8)
/* Records: QzGetListContainer11Out */
QZW_LIST_CONTAINER_OUT(11, QzControlStruct11, QzContainerInfoList8)
/* Records: QzGetListContainer12Out */
QZW_LIST_CONTAINER_OUT(12, QzControlStruct12, QzContainerInfoList8)
#undef QZW_LIST_CONTAINER_OUT

/* Get multiple containers: parallel lists, element i about container i. */
#define QZW_MULTI_CONTAINER_TYPES(S, ControlT, NameListT)                                       \
  struct QzGetMultipleContainers##S##In {                                                       \
    ControlT control;                                                                           \
    QzNameList8 nameList;                                                                       \
    uint32_t mask;                                                                              \
    QzTimestamp changedSince;                                                                   \
    QzContainerTypeList containerTypes;                                                         \
    uint32_t attributes;                                                                        \
    QzContainerOwnerObjList8 ownerObjList;                                                      \
    QzReferenceTypeList refTypes;                                                               \
  };                                                                                            \
  struct QzGetMultipleContainers##S##Out {                                                      \
    ControlT control;                                                                           \
    QzBooleanList existList;                                                                    \
    QzNameList8 nameList;                                                                       \
    QzPermissionListList groupListList;                                                         \
    QzInternalIdListList admingrpListList;                                                      \
    QzContainerOwnerObjListList ownerObjListList;                                               \
    QzTextStringList labelList;                                                                 \
    QzTextStringList descriptionList;                                                           \
    QzUnsignedIntList typeList;                                                                 \
    QzReferenceListList referencesList;                                                         \
    QzTextStringList helpTextList;                                                              \
    QzTimestampList timestampList;                                                              \
    NameListT ownerList;                                                                        \
    NameListT lastChangedList;                                                                  \
    QzTextStringList changeDiaryList;                                                           \
    QzPropListList objPropListList;                                                             \
    QzStatusList6 status;                                                                       \
  };                                                                                            \
  XdrBool xdr_QzGetMultipleContainers##S##In(XdrStream *xdrs, QzGetMultipleContainers##S##In *rec); \
  XdrBool xdr_QzGetMultipleContainers##S##Out(XdrStream *xdrs, QzGetMultipleContainers##S##Out *rec);
/* Records: QzGetMultipleContainersIn QzGetMultipleContainersOut */
QZW_MULTI_CONTAINER_TYPES(, QzControlStruct6, QzNameList)
/* Records: QzGetMultipleContainers11In QzGetMultipleContainers11Out */
QZW_MULTI_CONTAINER_TYPES(11, QzControlStruct11, QzNameList)
/* Records: QzGetMultipleContainers12In QzGetMultipleContainers12Out */
QZW_MULTI_CONTAINER_TYPES(12, QzControlStruct12, QzAccessNameList)
#undef QZW_MULTI_CONTAINER_TYPES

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
