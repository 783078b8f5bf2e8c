/*
 * Release routines of the core API types: values and what they hold
 * (byte lists, attachments with their location, currencies), status lists,
 * field values, properties, permissions and every plain list, list of lists
 * and pointer list built on them.
 *
 * Each routine frees what its structure owns, nulls every freed pointer and,
 * with freeItself false, leaves the structure in its reset state so that it
 * may be released again or refilled.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_types.h"
#include "structs/struct_util.h"
#include "structs/union_arms.h"

namespace {

/* Elements that own texts but have no release routine of their own. */
void FreeTextElem(char **text, unsigned char) { qz::FreeText(*text); }

void FreeStatusElem(QZStatusStruct *entry, unsigned char) {
  qz::FreeText(entry->messageText);
  qz::FreeText(entry->appendedText);
}

}  // namespace

/* ---- plain lists: the array only ---- */

#define QZ_FREE_PLAIN_LIST(Type, member)                    \
  void Free##Type(Type *value, QZBoolean freeItself) {      \
    if (value == nullptr) return;                           \
    qz::ReleaseArray(value->numItems, value->member);       \
    qz::FinishRelease(value, freeItself);                   \
  }

QZ_FREE_PLAIN_LIST(QZNameList, nameList)
QZ_FREE_PLAIN_LIST(QZAccessNameList, accessNameList)
QZ_FREE_PLAIN_LIST(QZServerNameList, serverNameList)
QZ_FREE_PLAIN_LIST(QZPasswordList, passwordList)
QZ_FREE_PLAIN_LIST(QZLocaleList, localeList)
QZ_FREE_PLAIN_LIST(QZFileNameList, fileNameList)
QZ_FREE_PLAIN_LIST(QZEntryIdList, entryIdList)
QZ_FREE_PLAIN_LIST(QZInternalIdList, internalIdList)
QZ_FREE_PLAIN_LIST(QZUnsignedIntList, unsignedIntList)
QZ_FREE_PLAIN_LIST(QZTimestampList, timestampList)
QZ_FREE_PLAIN_LIST(QZBooleanList, booleanList)
QZ_FREE_PLAIN_LIST(QZCoordList, coordList)
QZ_FREE_PLAIN_LIST(QZPermissionList, permissionList)

/* ---- lists whose elements own something ---- */

#define QZ_FREE_LIST(Type, member, freeElem)                      \
  void Free##Type(Type *value, QZBoolean freeItself) {            \
    if (value == nullptr) return;                                 \
    qz::ReleaseArray(value->numItems, value->member, freeElem);   \
    qz::FinishRelease(value, freeItself);                         \
  }

QZ_FREE_LIST(QZTextStringList, textStringList, FreeTextElem)
QZ_FREE_LIST(QZFuncCurrencyList, funcCurrencyList, FreeQZFuncCurrencyStruct)
QZ_FREE_LIST(QZCurrencyList, currencyList, FreeQZCurrencyStruct)
QZ_FREE_LIST(QZStatusList, statusList, FreeStatusElem)
QZ_FREE_LIST(QZValueList, valueList, FreeQZValueStruct)
QZ_FREE_LIST(QZPropList, propList, FreeQZPropStruct)

/* ---- lists of lists: each inner list, then the outer array ---- */

QZ_FREE_LIST(QZEntryIdListList, entryIdListList, FreeQZEntryIdList)
QZ_FREE_LIST(QZInternalIdListList, internalIdListList, FreeQZInternalIdList)
QZ_FREE_LIST(QZBooleanListList, booleanListList, FreeQZBooleanList)
QZ_FREE_LIST(QZValueListList, valueListList, FreeQZValueList)
QZ_FREE_LIST(QZFieldValueListList, fieldValueListList, FreeQZFieldValueList)
QZ_FREE_LIST(QZPropListList, propListList, FreeQZPropList)
QZ_FREE_LIST(QZPermissionListList, permissionListList, FreeQZPermissionList)
QZ_FREE_LIST(QZStatusListList, statusListList, FreeQZStatusList)

/* ---- pointer lists: each non-null element whole, then the array ---- */

#define QZ_FREE_PTR_LIST(Type, member, freeElem)                      \
  void Free##Type(Type *value, QZBoolean freeItself) {                \
    if (value == nullptr) return;                                     \
    qz::ReleasePtrArray(value->numItems, value->member, freeElem);    \
    qz::FinishRelease(value, freeItself);                             \
  }

using FreeTextFn = void (*)(char *, unsigned char);
using FreeULongFn = void (*)(QZULong32 *, unsigned char);
using FreeMappingFn = void (*)(QZFieldMappingStruct *, unsigned char);

/* Names, access names, unsigned numbers and field mappings are plain blocks. */
QZ_FREE_PTR_LIST(QZNamePtrList, namePtrList, FreeTextFn{nullptr})
QZ_FREE_PTR_LIST(QZAccessNamePtrList, accessNamePtrList, FreeTextFn{nullptr})
QZ_FREE_PTR_LIST(QZUnsignedIntPtrList, unsignedIntPtrList, FreeULongFn{nullptr})
QZ_FREE_PTR_LIST(QZFieldMappingPtrList, fieldMappingPtrList, FreeMappingFn{nullptr})
QZ_FREE_PTR_LIST(QZValuePtrList, valuePtrList, FreeQZValueStruct)
QZ_FREE_PTR_LIST(QZPermissionListPtrList, permissionListPtrList, FreeQZPermissionList)

/* ---- structures ---- */

namespace {

/* What a value's arm owns (an unknown tag owns nothing); the value itself
 * is left as it was. */
inline void ReleaseValueArm(QZValueStruct *value) {
  using namespace qz::structs;
  const UnionArm *arm = LookUpArm(kValueUnion, value->dataType);
  if (arm == nullptr || !ArmOwnsMemory(arm->holds)) return;
  /* Texts, the most common owning arm, without the general walk. */
  if (arm->holds == ArmHolds::Text) {
    qz::FreeText(*ArmMember<char *>(value, *arm));
  } else {
    ReleaseArm(value, *arm);
  }
}

}  // namespace

void FreeQZValueStruct(QZValueStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  ReleaseValueArm(value);
  if (freeItself) {
    std::free(value);
  } else {
    std::memset(static_cast<void *>(value), 0, sizeof(*value));
  }
}

/* The bytes are freed whenever present: a copy of an empty byte list still
 * owns a (zero-length) block. */
void FreeQZByteList(QZByteList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeBlock(value->bytes);
  value->numItems = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZBufStruct(QZBufStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeBlock(value->buffer);
  value->bufSize = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZLocStruct(QZLocStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->locType == QZ_LOC_FILENAME) {
    qz::FreeText(value->u.filename);
  } else if (value->locType == QZ_LOC_BUFFER) {
    FreeQZBufStruct(&value->u.buf, 0);
  }
  if (freeItself) {
    std::free(value);
    return;
  }
  value->locType = 0;
  std::memset(static_cast<void *>(&value->u), 0, sizeof(value->u));
}

void FreeQZAttachStruct(QZAttachStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->name);
  FreeQZLocStruct(&value->loc, 0);
  value->origSize = 0;
  value->compSize = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZFuncCurrencyStruct(QZFuncCurrencyStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZCurrencyStruct(QZCurrencyStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->value);
  FreeQZFuncCurrencyList(&value->funcCurrencyList, 0);
  qz::FinishRelease(value, freeItself);
}

/* The list of an entry's values, released per call of every entry read:
 * each value's arm, then the array (the elements go with it, so they are
 * not reset one by one). */
void FreeQZFieldValueList(QZFieldValueList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->fieldValueList != nullptr) {
    for (QZULong32 i = 0; i < value->numItems; ++i) ReleaseValueArm(&value->fieldValueList[i].value);
    std::free(value->fieldValueList);
  }
  value->fieldValueList = nullptr;
  value->numItems = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZFieldValueStruct(QZFieldValueStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZValueStruct(&value->value, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZPropStruct(QZPropStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZValueStruct(&value->value, 0);
  value->prop = 0;
  qz::FinishRelease(value, freeItself);
}
