/*
 * Call records of the view calls (the layouts of a form) at program
 * versions 12-14, the same in the three: get (62), set (63), create (64),
 * delete (65), list (66: QzGetListByName12In, reply QzGetListId12Out) and
 * get multiple (88). A view is named by its form and its id. The
 * container records are in wire_ref.h; deleting a container (77) sends
 * QzDeleteObject12In.
 */
#ifndef QZ_WIRE_WIRE_CALL_VIEWS_H
#define QZ_WIRE_WIRE_CALL_VIEWS_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

/* Get: `mask` 1 display properties, 2 help text, 4 change diary, 8 owner,
 * 16 last changed; name, locale, type and timestamp come in every reply. */
struct QzGetVUI12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId vuiId;
  uint32_t mask;
};
struct QzGetVUI12Out {
  QzControlStruct12 control;
  QzNameType8 vuiName;
  QzLocaleType12 locale;
  uint32_t vuiType;
  QzPropList dPropList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};

/* Get multiple: `mask` 1 ids, 2 names, 4 locales, 8 types, 16 display
 * properties, 32 help texts, 64 timestamps, 128 owners, 256 last changed,
 * 512 change diaries, 1024 exists flags; an empty `wantList` asks for
 * every view of the form. */
struct QzGetMultipleVUIs12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalIdList wantList;
  uint32_t mask;
  QzTimestamp changedSince;
};
struct QzGetMultipleVUIs12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzInternalIdList gotList;
  QzNameList8 nameList;
  QzLocaleList12 localeList;
  QzUnsignedIntList vuiTypeList;
  QzPropListList dPropListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzStatusList6 status;
};

/* Set: `mask` 1 name, 2 display properties, 4 help text, 8 owner,
 * 16 change diary, 32 locale, 64 type. */
struct QzSetVUI12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId vuiId;
  char *vuiName;
  char *locale;
  uint32_t vuiType;
  uint32_t mask;
  QzPropList dPropList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
/* Create: `vuiId` 0 lets the server choose; the reply carries the id. */
struct QzCreateVUI12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId vuiId;
  char *vuiName;
  char *locale;
  uint32_t vuiType;
  QzPropList dPropList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzCreateVUI12Out {
  QzControlStruct12 control;
  QzInternalId vuiId;
  QzStatusList6 status;
};
/* `name` is the form's name. */
struct QzDeleteVUI12In {
  QzControlStruct12 control;
  char *name;
  QzInternalId vuiId;
};

#define QZW_VIEWS_CALL_RECORDS(X)                                                                 \
  X(QzGetVUI12In) X(QzGetVUI12Out) X(QzGetMultipleVUIs12In) X(QzGetMultipleVUIs12Out) X(QzSetVUI12In) \
  X(QzCreateVUI12In) X(QzCreateVUI12Out) X(QzDeleteVUI12In)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_VIEWS_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet ViewsCallRecords();
}  // namespace qz::wire

#endif
