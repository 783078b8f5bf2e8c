/*
 * The definition of a form: the object head, what backs it, result list,
 * sort order, indexes, archive and audit settings, permissions, fields and
 * views. Every failure of a part is reported; none leaves a part half
 * written in a document that is then delivered.
 */
#include <cstring>
#include <string>

#include "writer/definition_builders.h"
#include "writer/form_builders.h"
#include "writer/object_head.h"

// Writes a whole form definition below the element the caller passes. CreateSchemaNode sets the
// version and the object head, then appends the parts in a fixed order through their builders and
// ends with fields, views and the version and id counters. The part builders are exported too and
// take a null structure as nothing to write. The first nonzero code ends the run with earlier
// elements still in the tree, so the caller must not deliver the document after one.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

// Reads at most N bytes, so a name that fills its member without a terminator ends at the member's
// edge.
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

bool Given(const char *text) { return text != nullptr && *text != '\0'; }

constexpr QZULong32 kArchiveToForm = 1;
// Two bits stand for a file target, and either is enough. The masks are tested with &, so type 9
// (1 + 8) matches both this and kArchiveToForm.
constexpr QZULong32 kArchiveToFiles = 4 | 8;
// Stands in when the caller gives no version. It is above 10, so an audit part then includes
// "auditMask".
constexpr QZULong32 kCurrentVersion = 11;

int QualificationIfAny(DOMDocument &document, DOMElement &parent, const char *name,
                       const QZQualifierStruct &query) {
  // Returning before the element is made keeps an absent query from leaving an empty element
  // behind.
  if (query.operation == QZ_COND_OP_NONE) return 0;
  DOMElement *element = AppendElement(document, parent, name);
  return QualifierAt(document, *element, ElementDepth(*element), &query);
}

int CompoundForm(DOMDocument &document, DOMElement &top, const QZCompoundSchema &compound) {
  // A form of no kind has no "compoundForm", as a document without one
  // reads (an empty one is refused).
  if (compound.schemaType == QZ_SCHEMA_NONE) return 0;
  DOMElement *element = AppendElement(document, top, "compoundForm");
  // The regular and dialog kinds are told by an empty child alone; the other three hand the new
  // child to their own builder as its parent.
  switch (compound.schemaType) {
    case 1:
      AppendElement(document, *element, "regularForm");
      return 0;
    case 2:
      return CreateJoinFormNode(document, *AppendElement(document, *element, "joinForm"),
                                &compound.u.join);
    case 3:
      return CreateViewFormNode(document, *AppendElement(document, *element, "viewForm"),
                                &compound.u.view);
    case 4:
      AppendElement(document, *element, "dialogForm");
      return 0;
    case 5:
      return CreateVendorFormNode(document, *AppendElement(document, *element, "vendorForm"),
                                  &compound.u.vendor);
    default:
      // An empty "compoundForm" would read back as a form of no kind.
      return QZ_MSG_XML_UNKNOWN_KEYWORD;
  }
}

}  // namespace

extern "C" {

int CreateSortListNode(DOMDocument &document, DOMElement &parent, const QZSortList *sortList) {
  if (sortList == nullptr) return 0;
  char number[24];
  // An order that has no keyword ends the list with an error after the "fieldID" of that entry has
  // been appended. A count with a null array writes nothing.
  for (QZULong32 i = 0; i < sortList->numItems && sortList->sortList != nullptr; ++i) {
    const QZSortStruct &sort = sortList->sortList[i];
    DOMElement *element = AppendElement(document, parent, "sort");
    AppendTextElement(document, *element, "fieldID", SignedText(number, sort.fieldId));
    int rc = AppendKeywordElement(document, *element, "sortOrder", ENUM_SORT_ORDER, sort.sortOrder);
    if (rc != 0) return rc;
  }
  return 0;
}

int CreateJoinFormNode(DOMDocument &document, DOMElement &parent, const QZJoinSchema *join) {
  if (join == nullptr) return 0;
  AppendTextElement(document, parent, "primaryFormName", Inline(join->memberA).c_str());
  AppendTextElement(document, parent, "secondaryFormName", Inline(join->memberB).c_str());
  // The option comes before the qualifier, so a refused join option returns without a
  // "joinQualifier".
  int rc = AppendKeywordElement(document, parent, "joinOption", ENUM_JOIN_OPTION, join->option);
  if (rc != 0) return rc;
  return QualificationIfAny(document, parent, "joinQualifier", join->joinQual);
}

// Has no failing step; it returns a code so that CompoundForm can pass it on like that of the join
// builder.
int CreateViewFormNode(DOMDocument &document, DOMElement &parent, const QZViewSchema *view) {
  if (view == nullptr) return 0;
  AppendTextElement(document, parent, "tableName", Inline(view->tableName).c_str());
  AppendTextElement(document, parent, "keyFieldName", Inline(view->keyField).c_str());
  return 0;
}

int CreateVendorFormNode(DOMDocument &document, DOMElement &parent, const QZVendorSchema *vendor) {
  if (vendor == nullptr) return 0;
  AppendTextElement(document, parent, "vendorName", Inline(vendor->vendorName).c_str());
  AppendTextElement(document, parent, "tableName", Inline(vendor->tableName).c_str());
  return 0;
}

int CreateIndexListNode(DOMDocument &document, DOMElement &parent, const QZIndexList *indexes) {
  if (indexes == nullptr) return 0;
  char number[24];
  for (QZULong32 i = 0; i < indexes->numItems && indexes->indexList != nullptr; ++i) {
    const QZIndexStruct &index = indexes->indexList[i];
    DOMElement *element = AppendElement(document, parent, "formIndex");
    AppendTextElement(document, *element, "indexName", Inline(index.indexName).c_str());
    AppendTextElement(document, *element, "uniqueIndex", index.unique != 0 ? "true" : "false");
    DOMElement *ids = AppendElement(document, *element, "fieldIDList");
    // Caps the count so that the inner loop stays within the first QZ_MAX_INDEX_FIELDS entries of
    // fieldIds, whatever numFields says.
    QZULong32 count = index.numFields < QZ_MAX_INDEX_FIELDS ? index.numFields : QZ_MAX_INDEX_FIELDS;
    for (QZULong32 j = 0; j < count; ++j) {
      AppendTextElement(document, *ids, "fieldID",
                        SignedText(number, static_cast<int32_t>(index.fieldIds[j])));
    }
  }
  return 0;
}

int CreateArchiveInfoNode(DOMDocument &document, DOMElement &parent,
                          const QZArchiveInfoStruct *archive) {
  if (archive == nullptr) return 0;
  // The target is a form name or a path, never both.
  if ((archive->archiveType & kArchiveToForm) != 0 && (archive->archiveType & kArchiveToFiles) != 0) {
    // Reached before the first child is appended, so a refused archive leaves the parent as it
    // was. Type 5 (1 + 4) ends here, while 12 (4 + 8) is a plain file target.
    return QZ_MSG_XML_UNKNOWN_KEYWORD;
  }
  char number[24];
  AppendTextElement(document, parent, "enabled", archive->enable != 0 ? "true" : "false");
  AppendTextElement(document, parent, "type",
                    SignedText(number, static_cast<int32_t>(archive->archiveType)));
  // The type decides which member of archiveDest is read: 1 takes formName, 4 or 8 takes dirPath.
  // A type with none of these bits, such as 2, writes no target.
  if ((archive->archiveType & kArchiveToForm) != 0) {
    AppendTextElement(document, parent, "formName", Inline(archive->archiveDest.formName).c_str());
  }
  if ((archive->archiveType & kArchiveToFiles) != 0) {
    AppendTextElement(document, parent, "fileName", archive->archiveDest.dirPath);
  }
  DOMElement *when = AppendElement(document, parent, "archiveTime");
  AppendDaySchedule(document, *AppendElement(document, *when, "time"), archive->archiveTime);
  int rc = QualificationIfAny(document, parent, "queryQualification", archive->query);
  if (rc != 0) return rc;
  // The source form does not depend on the type, so it is written even when the type is 0.
  if (archive->archiveFrom[0] != '\0') {
    AppendTextElement(document, parent, "fromForm", Inline(archive->archiveFrom).c_str());
  }
  return 0;
}

int CreateAuditInfoNode(DOMDocument &document, DOMElement &parent, const QZAuditInfoStruct *audit,
                        QZULong32 version) {
  if (audit == nullptr) return 0;
  char number[24];
  AppendTextElement(document, parent, "enabled", audit->enable != 0 ? "true" : "false");
  AppendTextElement(document, parent, "style", SignedText(number, static_cast<int32_t>(audit->style)));
  if (version > 10) {
    AppendTextElement(document, parent, "auditMask",
                      SignedText(number, static_cast<int32_t>(audit->auditOnlyChangedFields)));
  }
  AppendTextElement(document, parent, "formName", Inline(audit->formName).c_str());
  return QualificationIfAny(document, parent, "queryQualification", audit->query);
}

// The document and form pointers must be valid, as they are used without a test. The pointers to
// lists and settings may be null, which leaves their part out.
int CreateSchemaNode(DOMDocument *document, DOMElement *form, char *name,
                     QZCompoundSchema *compound, QZPermissionList *permissions,
                     QZInternalIdList *subAdmins, QZEntryListFieldList *listFields,
                     QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archive,
                     QZAuditInfoStruct *audit, char *defaultView, QZULong32 *nextFieldId,
                     QZULong32 *coreVersion, QZULong32 *upgradeVersion, QZFieldInfoList *fields,
                     QZVuiInfoList *views, char *owner, char *lastChanged, QZTimestamp *modified,
                     char *helpText, char *changeDiary, QZPropList *properties,
                     QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *form;
  SetVersionAttribute(top, version);
  int rc = AppendObjectHead(d, top, {"formName", name, owner, lastChanged, modified, helpText,
                                     changeDiary, properties});
  if (rc != 0) return rc;
  if (compound != nullptr && (rc = CompoundForm(d, top, *compound)) != 0) return rc;
  // The count is tested before the element is made, so an empty list leaves no empty element. The
  // sort, index and permission lists below keep the same rule.
  if (listFields != nullptr && listFields->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "resultListFields");
    if ((rc = CreateEntryListFieldListNode(d, *list, listFields)) != 0) return rc;
  }
  if (sortList != nullptr && sortList->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "sortList");
    if ((rc = CreateSortListNode(d, *list, sortList)) != 0) return rc;
  }
  if (indexList != nullptr && indexList->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "formIndexList");
    if ((rc = CreateIndexListNode(d, *list, indexList)) != 0) return rc;
  }
  // Type 0 alone means no archive, but a form that names a source in archiveFrom still gets the
  // element, with a "type" of 0 and no target.
  if (archive != nullptr && (archive->archiveType != 0 || archive->archiveFrom[0] != '\0')) {
    DOMElement *element = AppendElement(d, top, "archive");
    if ((rc = CreateArchiveInfoNode(d, *element, archive)) != 0) return rc;
  }
  // Either a style or a form name is enough. The enable flag is not consulted, so an audit that is
  // switched off keeps its settings and is written with "enabled" as false.
  if (audit != nullptr && (audit->style != 0 || audit->formName[0] != '\0')) {
    DOMElement *element = AppendElement(d, top, "audit");
    rc = CreateAuditInfoNode(d, *element, audit, version != nullptr ? *version : kCurrentVersion);
    if (rc != 0) return rc;
  }
  if (Given(defaultView)) AppendTextElement(d, top, "defaultVUI", defaultView);
  if (permissions != nullptr && permissions->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "viewPermissionList");
    if ((rc = CreateViewPermissionNode(d, *list, permissions)) != 0) return rc;
  }
  // The array is tested here and not in the loop, so a count without an array leaves out
  // "subAdminAccessList" altogether.
  if (subAdmins != nullptr && subAdmins->numItems != 0 && subAdmins->internalIdList != nullptr) {
    DOMElement *list = AppendElement(d, top, "subAdminAccessList");
    for (QZULong32 i = 0; i < subAdmins->numItems; ++i) {
      AppendWordIfGiven(d, *list, "groupID", &subAdmins->internalIdList[i]);
    }
  }
  // Unlike the lists above, one that is given but empty still writes its element, and "views"
  // below does the same; only a null pointer leaves them out. One failing field ends the whole
  // form.
  if (fields != nullptr) {
    DOMElement *list = AppendElement(d, top, "fields");
    for (QZULong32 i = 0; i < fields->numItems && fields->fieldInfoList != nullptr; ++i) {
      DOMElement *field = AppendElement(d, *list, "field");
      if ((rc = CreateFieldNode(document, field, &fields->fieldInfoList[i])) != 0) return rc;
    }
  }
  if (views != nullptr) {
    DOMElement *list = AppendElement(d, top, "views");
    for (QZULong32 i = 0; i < views->numItems && views->vuiInfoList != nullptr; ++i) {
      DOMElement *view = AppendElement(d, *list, "view");
      if ((rc = CreateVUINode(document, view, &views->vuiInfoList[i])) != 0) return rc;
    }
  }
  // These three come after the parts that return a code, so they are absent from a tree whose
  // building was broken off.
  AppendWordIfGiven(d, top, "nextFieldID", nextFieldId);
  AppendWordIfGiven(d, top, "coreVersion", coreVersion);
  AppendWordIfGiven(d, top, "upgradeVersion", upgradeVersion);
  return 0;
}

}  // extern "C"
