/*
 * Validators of form definitions: the compound schema (regular, join, view,
 * dialog or vendor form), inheritance and index lists, archive settings and
 * the field mappings that tie a field to its source.
 */
#include "runtime/client_services.h"
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgBadIndex = QZ_MSG_BAD_INDEX,
  kMsgNoSchema = QZ_MSG_BAD_FORM_TYPE,
  kMsgJoinMemberName = 266,
  kMsgJoinQualifier = 267,
  kMsgBadSchemaType = 269,
  kMsgNoFieldMapping = 270,
  kMsgBadJoinIndex = 271,
  kMsgViewMappingName = 272,
  kMsgBadMappingType = 273,
  kMsgVendorMappingName = 8727,
  kMsgArchiveNoForm = QZ_MSG_ARCHIVE_NO_FORM,
  kMsgBadArchive = QZ_MSG_ESCALATION_SETTINGS_CONFLICT,
};

// The archive type is a set of bits: 1 and 2 can stand alone or together as 3, and further bits
// can select a directory as the destination.
constexpr QZULong32 kArchiveToForm = 1;
constexpr QZULong32 kArchiveDelete = 2;
constexpr QZULong32 kEscalationDays = 2;

}  // namespace

int ValidateQZCompoundSchema(QZCompoundSchema *schema, QZBoolean allowNone, QZStatusList *status) {
  // A null pointer and a schema of type none are the same case, decided by allowNone alone. The
  // null test must come first because the switch below dereferences the schema.
  if (schema == nullptr || schema->schemaType == QZ_SCHEMA_NONE)
    return allowNone ? 0 : AddError(status, kMsgNoSchema);
  switch (schema->schemaType) {
    case QZ_SCHEMA_REGULAR:
    case QZ_SCHEMA_VIEW:
    case QZ_SCHEMA_DIALOG:
    case QZ_SCHEMA_VENDOR:
      // These four kinds pass on their type alone; nothing else in the structure is read for them.
      return 0;
    case QZ_SCHEMA_JOIN: {
      QZJoinSchema &join = schema->u.join;
      // Member B is looked at only when member A passes. Whatever code the name check gave, the
      // caller gets kMsgJoinMemberName as the result, and the qualifier check below does the same
      // with its own message.
      if (FixedName(join.memberA, QZ_TRUE, status) != 0 || FixedName(join.memberB, QZ_TRUE, status) != 0)
        return AddError(status, kMsgJoinMemberName);
      if (ValidateQZQualifierStruct(&join.joinQual, QZ_TRUE, status) != 0)
        return AddError(status, kMsgJoinQualifier);
      return 0;
    }
    default:
      return AddError(status, kMsgBadSchemaType);
  }
}

int ValidateQZSchemaInheritanceList(const QZSchemaInheritanceList *list, QZStatusList *status) {
  // Only the count is compared with the array pointer here. The entries themselves are not
  // examined, and a null list passes.
  if (list != nullptr && CountWithoutArray(list->numItems, list->schemaInheritanceList))
    return AddError(status, kMsgCountWithoutArray);
  return 0;
}

int ValidateQZIndexList(const QZIndexList *list, QZStatusList *status) {
  int result;
  // The conditional keeps a null list from being dereferenced while the arguments are built. The
  // loop below relies on ListHead ending the call whenever there is no list to walk.
  if (ListHead(list, list == nullptr ? nullptr : list->indexList, 0, status, &result)) return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // An index needs from 1 to QZ_MAX_INDEX_FIELDS fields, both ends included. The first index
    // outside that range ends the check, and the field ids in it are not examined.
    QZULong32 n = list->indexList[i].numFields;
    if (n == 0 || n > QZ_MAX_INDEX_FIELDS) return AddError(status, kMsgBadIndex);
  }
  return 0;
}

int ValidateQZArchiveInfo(const QZArchiveInfoStruct *archive, QZStatusList *status) {
  if (archive == nullptr) return 0;
  const QZDayStruct &when = archive->archiveTime;
  QZULong32 type = archive->archiveType;
  if (type == 0) {
    /* No archiving, yet a complete schedule and query: contradictory. */
    if (archive->enable != 0 && when.monthday != 0 && when.weekday != 0 && when.hourmask != 0 &&
        when.minute != 0 && archive->query.operation != 0)
      return AddError(status, kMsgBadArchive);
    // Type 0 ends here, so neither the destination nor the schedule is validated for it. For
    // example, enable 1 with weekday 0 passes.
    return 0;
  }
  if ((type & (kArchiveToForm | kArchiveDelete)) == 0) return AddError(status, kMsgBadArchive);
  // Only this bit calls for a destination. Type 2 skips the block and goes straight to the
  // schedule check, while type 3 must pass both.
  if (type & kArchiveToForm) {
    /* The destination is a directory path instead of a form name when a
     * directory bit is set; either must be given. */
    bool noTarget = (type & QZ_ARCHIVE_DIR_MASK) != 0
                        ? IsEmptyText(archive->archiveDest.dirPath)
                        : archive->archiveDest.formName[0] == '\0';
    if (noTarget) return AddError(status, kMsgArchiveNoForm);
  }
  // The schedule is checked through the escalation validator, so the day structure is copied into
  // a local, zeroed structure whose type selects the date arm. The caller's archive stays
  // untouched. The validator takes no status list and returns a message number, which is turned
  // into a status entry here.
  QZEscalationTmStruct schedule{};
  schedule.escalationTmType = kEscalationDays;
  schedule.u.date = when;
  int message = ValidateEscalationTm(&schedule);
  return message != 0 ? AddError(status, message) : 0;
}

/* ---- field mappings ---- */

int ValidateQZFieldMapping(const QZFieldMappingStruct *mapping, QZBoolean allowNone, QZStatusList *status) {
  // Field type 0 counts as no mapping, just like a null pointer, so both lead to the same answer.
  if (mapping == nullptr || mapping->fieldType == 0)
    return allowNone ? 0 : AddError(status, kMsgNoFieldMapping);
  switch (mapping->fieldType) {
    case 1:
      return 0;
    case 2:
      // The index picks one of the two members of a join, so 0 and 1 pass and 2 is refused.
      return mapping->u.join.schemaIndex > 1 ? AddError(status, kMsgBadJoinIndex) : 0;
    case 3:
      if (FixedName(mapping->u.view.fieldName, QZ_FALSE, status) != 0)
        return AddError(status, kMsgViewMappingName);
      return 0;
    case 4:
      if (FixedName(mapping->u.vendor.fieldName, QZ_FALSE, status) != 0)
        return AddError(status, kMsgVendorMappingName);
      return 0;
    default:
      return AddError(status, kMsgBadMappingType);
  }
}

int ValidateQZFieldMappingList(const QZFieldMappingList *list, QZBoolean allowNone, QZStatusList *status) {
  // allowNone covers only a missing list. The entries are checked with QZ_TRUE, so an entry of
  // field type 0 passes even when the caller passed QZ_FALSE.
  if (list == nullptr) return allowNone ? 0 : AddError(status, kMsgNoFieldMapping);
  if (CountWithoutArray(list->numItems, list->fieldMappingList))
    return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    int result = ValidateQZFieldMapping(&list->fieldMappingList[i], QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZFieldMappingPtrList(const QZFieldMappingPtrList *list, QZBoolean allowNone,
                                  QZStatusList *status) {
  if (list == nullptr) return allowNone ? 0 : AddError(status, kMsgNoFieldMapping);
  if (CountWithoutArray(list->numItems, list->fieldMappingPtrList))
    return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // The array holds pointers here, so an entry can be null; QZ_TRUE lets such an entry pass as a
    // field without a mapping.
    int result = ValidateQZFieldMapping(list->fieldMappingPtrList[i], QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  return 0;
}
