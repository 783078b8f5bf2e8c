/*
 * Validators of containers and their references, and of the item lists of
 * the export and import calls.
 */
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

// Checks container owners, references and item lists, returning 0 for acceptable input and
// otherwise the result of the entry added to the status list. The list validators test the head of
// the list (count and array) first and then look at the elements one by one. Reference and item
// lists stop at the first nonzero result, while the owner list runs to its end. A reference leads
// on to its name or to an external reference, whose group list is checked before its value.
enum : QZLong32 {
  kMsgEmptyExportList = QZ_MSG_EMPTY_STRUCT_ITEM_LIST,
  kMsgBadItemType = QZ_MSG_BAD_STRUCT_ITEM_TYPE,
  kMsgBadItem = QZ_MSG_BAD_STRUCT_ITEM_NAME,
  kMsgOwnerName = 8800,
  kMsgNoReference = 8801,
  kMsgNoLabel = 8802,
  kMsgNoDescription = 8803,
};

constexpr QZULong32 kOwnerNone = 0;
constexpr QZULong32 kOwnerAll = 1;
/* Marks of an export item's type that the check sets aside. */
constexpr QZULong32 kItemIgnoredBit = 0x20000000u;

/* Item types the export and import calls know; with the XML flag only some
 * of them. */
bool KnownItemType(QZULong32 type) {
  // The flag is stripped before the switch, so the flag plus 5 is known but the flag plus 2 is
  // not. Without the flag, 2 passes through the range 1 to 18.
  if (type & XML_ITEM_FLAG) {
    switch (type & ~XML_ITEM_FLAG) {
      case 1: case 5: case 6: case 8: case 9: case 10: case 12: case 13: case 14: case 15: case 16:
      case 17: case 18: case 30:
        return true;
      default:
        return false;
    }
  }
  return (type >= 1 && type <= 18) || type == 30 || type == 103;
}

/* Items that only an export carries (form definition alone, mail form,
 * form view with all views). */
bool ExportOnlyItemType(QZULong32 type) { return type == 2 || type == 4 || type == 103; }

}  // namespace

int ValidateQZContainerOwnerObj(const QZContainerOwnerObj *owner, QZStatusList *status) {
  // A null owner and the types none and all need no name and pass at once. Any other type value,
  // even an unfamiliar one, is held to a valid owner name.
  if (owner == nullptr || owner->type == kOwnerNone || owner->type == kOwnerAll) return 0;
  if (FixedName(owner->ownerName, QZ_FALSE, status) != 0) return AddError(status, kMsgOwnerName);
  return 0;
}

int ValidateQZContainerOwnerObjList(const QZContainerOwnerObjList *list, QZStatusList *status) {
  if (list == nullptr) return 0;
  if (CountWithoutArray(list->numItems, list->containerOwnerObjList))
    return AddError(status, kMsgCountWithoutArray);
  // One bad owner does not end the loop, so the status list collects the errors of all bad
  // entries. The result is that of the last one: with entries 0 and 2 bad, entry 2 decides it.
  int last = 0;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    int result = ValidateQZContainerOwnerObj(&list->containerOwnerObjList[i], status);
    if (result != 0) last = result;
  }
  return last;
}

int ValidateQZReferenceList(QZReferenceList *list, QZStatusList *status) {
  int result;
  // The 0 stands where other callers pass a message for an empty list, so a list without
  // references is accepted. ListHead must return true for a null list, since the loop dereferences
  // it.
  if (ListHead(list, list == nullptr ? nullptr : list->referenceList, 0, status, &result)) return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZReferenceStruct(&list->referenceList[i], status);
    if (result != 0) return result;
  }
  return 0;
}

int ValidateQZReferenceStruct(QZReferenceStruct *reference, QZStatusList *status) {
  if (reference == nullptr) return AddError(status, kMsgNoReference);
  // Label and description must be present, but an empty text passes.
  if (reference->label == nullptr) return AddError(status, kMsgNoLabel);
  if (reference->description == nullptr) return AddError(status, kMsgNoDescription);
  switch (reference->reference.dataType) {
    case QZ_REF_DATA_TYPE_NAME: return FixedName(reference->reference.u.name, QZ_FALSE, status);
    case QZ_REF_DATA_TYPE_EXTERNAL: return ValidateQZExtReferenceStruct(&reference->reference.u.extRef, status);
    // Reference data types other than a name or an external reference are accepted without a look
    // at their value.
    default: return 0;
  }
}

int ValidateQZExtReferenceStruct(QZExtReferenceStruct *reference, QZStatusList *status) {
  if (reference == nullptr) return AddError(status, kMsgNoReference);
  int result = ValidateQZInternalIdList(&reference->groupList, status);
  if (result != 0) return result;
  return ValidateQZValueStruct(&reference->value, status);
}

int ValidateQZStructItemList(const QZStructItemList *list, QZBoolean forImport, QZStatusList *status) {
  int result;
  // An empty list is an error for an export only; an import passes 0 and accepts it.
  if (ListHead(list, list == nullptr ? nullptr : list->structItemList, forImport ? 0 : kMsgEmptyExportList,
               status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZStructItemStruct &item = list->structItemList[i];
    // Clears the ignored mark in a copy, so 0x20000005 is judged as 5. The list itself stays
    // unchanged and the error entry below shows the type as the caller gave it.
    QZULong32 type = item.type & ~kItemIgnoredBit;
    // ExportOnlyItemType compares plain numbers without stripping the XML flag. That suffices
    // because KnownItemType has already refused 2, 4 and 103 with the flag.
    if (!KnownItemType(type) || (forImport && ExportOnlyItemType(type))) {
      AddErrorId(status, kMsgBadItemType, item.type);
      return AddError(status, kMsgBadItem);
    }
    if (FixedName(item.name, QZ_FALSE, status) != 0) return AddError(status, kMsgBadItem);
  }
  return 0;
}
