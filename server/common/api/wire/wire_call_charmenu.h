/*
 * Call records of character menus (get 16, set 17, create 18, get list 20,
 * get multiple 87; delete 19 sends the shared delete request). One layout
 * serves versions 12 to 14: the menu travels as a layout-10 menu. Replies
 * hold their texts as counted texts and the owner names inline; requests
 * send the same attributes as strings.
 */
#ifndef QZ_WIRE_WIRE_CALL_CHARMENU_H
#define QZ_WIRE_WIRE_CALL_CHARMENU_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_header.h"
#include "wire/wire_menu.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

/* `mask` bits: 1 menu, 2 help text, 4 change diary, 8 properties, 16 owner,
 * 32 last changed; the refresh code and the timestamp always come back. */
struct QzGetCharMenu12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
};

struct QzGetCharMenu12Out {
  QzControlStruct12 control;
  uint32_t refreshCode; /* 1 on connect, 2 on open, 3 at an interval */
  QzCharMenuStruct10 menuDefn;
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

/* Parallel lists, element i about the i-th name. */
struct QzGetMultipleCharMenus12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList refreshCodeList;
  QzCharMenuList10 menuDefnList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};

/* `mask` bits: 1 new name, 2 refresh code, 4 menu, 8 help text, 16 owner,
 * 32 change diary, 64 properties. */
struct QzSetCharMenu12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t refreshCode;
  QzCharMenuStruct10 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};

struct QzCreateCharMenu12In {
  QzControlStruct12 control;
  char *name;
  uint32_t refreshCode;
  QzCharMenuStruct10 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};

/* Menus changed since `changedSince` that the given forms or active links
 * use (either list may be empty). */
struct QzGetListCharMenu12In {
  QzControlStruct12 control;
  QzTimestamp changedSince;
  QzNameList8 formNameList;
  QzNameList8 actLinkNameList;
  QzPropList objPropList;
};

#define QZW_CHARMENU_CALL_RECORDS(X)                                                          \
  X(QzGetCharMenu12In) X(QzGetCharMenu12Out) X(QzGetMultipleCharMenus12Out) X(QzSetCharMenu12In) \
  X(QzCreateCharMenu12In) X(QzGetListCharMenu12In)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_CHARMENU_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet CharMenuCallRecords();
}  // namespace qz::wire

#endif
