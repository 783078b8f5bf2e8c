/*
 * The stand-in server's routines of the definition-object calls (forms and
 * views): each notes what it saw of its request in `seen` and fills every
 * member of its reply, asked for or not, with allocated data as a server
 * would, so that the library must release what it does not hand over.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "plugin/fake_host.h"
#include "qzapi_defs.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"
#include "wire/wire_call_activelink.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_views.h"
#include "wire/wire_ref.h"
#include "wire/wire_defs.h"
#include "wire/wire_names.h"

namespace fakehost {
namespace {

using detail::Dup;
using detail::FillControl;
using detail::FillStatus;
using detail::Log;
using detail::Result;
using detail::Seen;

// A null pointer prints as "(null)" and an empty text as nothing, so a `seen` line tells a text
// that was not sent from one sent empty. The test must come first: building a std::string from
// null is undefined.
std::string Text(const char *text) { return text != nullptr ? std::string(text) : std::string("(null)"); }

// Storage for n elements that becomes part of a reply. It comes from calloc, so whoever releases
// the reply gives it back with free, not delete.
template <typename T>
T *Array(uint32_t n) {
  // The zeroing matters: the fillers below set only some members of an element and rely on the
  // others reading as 0, null or an empty inline text. A switch to malloc would leave wild
  // pointers and wrong tags in the replies.
  return static_cast<T *>(std::calloc(n, sizeof(T)));
}

// Makes a list of exactly two counted texts. The array and the two texts are separate allocations,
// so a full release takes three frees.
void FillTexts(QzTextStringList *list, const char *a, const char *b) {
  list->QzTextStringList_len = 2;
  list->QzTextStringList_val = Array<QzTextString>(2);
  // The length leaves out the terminating zero: "Form A" is stored with 6.
  list->QzTextStringList_val[0] = {static_cast<uint32_t>(std::strlen(a)), Dup(a)};
  list->QzTextStringList_val[1] = {static_cast<uint32_t>(std::strlen(b)), Dup(b)};
}

// Makes a list of one property whose text value repeats the property number: 60000 gives "prop
// 60000". Callers that fill several lists in one reply pass different numbers, so a mixed-up list
// can be seen from its value.
void FillProps(QzPropList *list, uint32_t prop) {
  list->QzPropList_len = 1;
  list->QzPropList_val = Array<QzPropStruct>(1);
  list->QzPropList_val[0].prop = prop;
  list->QzPropList_val[0].value.dataType = QZ_DATA_TYPE_CHAR;
  list->QzPropList_val[0].value.QzValueStruct_u.charVal = Dup("prop " + std::to_string(prop));
}

/* A condition "field 1 = 7". */
void FillCondition(QzQualifierStruct8 *qualifier) {
  // The operation decides which member of the qualifier's union is in use. It has to agree with
  // `relOp` set at the end, because a release that goes by the tag would otherwise follow the
  // wrong member.
  qualifier->operation = QZ_COND_OP_REL_OP;
  // The comparison is a record of its own behind a pointer, so freeing the structure that holds
  // the qualifier does not free it. That makes every reply with a condition a test of a nested
  // release.
  auto *rel = Array<QzRelOpStruct8>(1);
  rel->operation = QZ_REL_OP_EQUAL;
  // Each operand carries its own tag, and tag and union member are set as a pair: the left side is
  // a field id, the right side a typed value that needs a data type as well.
  rel->operandLeft.tag = QZ_FVA_FIELD;
  rel->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 1;
  rel->operandRight.tag = QZ_FVA_VALUE;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value.dataType = QZ_DATA_TYPE_INTEGER;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.intVal = 7;
  qualifier->QzQualifierStruct8_u.relOp = rel;
}

/* Archive records as the host keeps them: to a form (type 1, no
 * attachments) or to a directory (type 4, neither attachments nor
 * diaries). */
void FillArchive(QzArchiveInfoStruct *archive, bool toDirectory) {
  // Both branches set `enable`, the time and the query; only the target and the options differ.
  // The archive record itself belongs to the caller, and what is allocated here hangs below it.
  archive->enable = 1;
  if (toDirectory) {
    // With tag 4 the target is a pointer to an allocated path, which the release must free.
    archive->archiveTarget.tag = 4;
    archive->archiveTarget.QzArchiveTarget_u.dirPath = Dup("/archive/here");
    archive->options = 3;
  } else {
    archive->archiveTarget.tag = 1;
    // With tag 1 the target is a name stored inside the record, so there is nothing to free. A
    // release that ignored the tag would take the letters of the name for a pointer.
    std::strcpy(archive->archiveTarget.QzArchiveTarget_u.formName, "A");
    archive->options = 1;
  }
  archive->archiveTime.minute = 30;
  // Both kinds of target get a condition, so the record owns allocated data even when it archives
  // to a form.
  FillCondition(&archive->query);
  std::strcpy(archive->archiveFrom, "Source");
}

// The form name lies inside the record; the condition is the one allocated part.
void FillAudit(QzAuditInfoStruct14 *audit) {
  audit->enable = 1;
  audit->style = 2;
  std::strcpy(audit->formName, "Audit form");
  audit->auditMask = 1;
  FillCondition(&audit->query);
}

// Writes an archive record as text for a `seen` line. The directory record made by FillArchive
// would start "archive enable 1 type 4 options 3 path /archive/here" and end with the operation
// number of its query.
std::string Archive(const QzArchiveInfoStruct &a) {
  std::string out = "archive enable " + std::to_string(a.enable) + " type " + std::to_string(a.archiveTarget.tag) +
                    " options " + std::to_string(a.options);
  // The tag is tested by bits, 12 being 4 and 8 together. The path test goes first, so a tag with
  // both kinds of bit, such as 5, is read as a path. A tag with none of these bits, such as 0,
  // prints only its number and touches no target member.
  if ((a.archiveTarget.tag & 12) != 0) {
    out += " path " + Text(a.archiveTarget.QzArchiveTarget_u.dirPath);
  } else if ((a.archiveTarget.tag & 1) != 0) {
    out += " form " + std::string(a.archiveTarget.QzArchiveTarget_u.formName);
  }
  return out + " query " + std::to_string(a.query.operation);
}

// Describes the members that the set and create requests for forms have in common. It is a
// template because the two requests are different types with the same member names. Lists are
// given by length only, so a test sees how many entries arrived but not what they hold. A change
// to the wording shows in the lines of both slots 335 and 336.
template <typename Request>
std::string Attributes(const Request &in) {
  return "schema type " + std::to_string(in.schema.schemaType) + " inherits " +
         std::to_string(in.schemaInheritanceList.QzSchemaInheritanceList_len) + " groups " +
         std::to_string(in.groupList.QzPermissionList_len) + " admins " +
         std::to_string(in.admingrpList.QzInternalIdList_len) + " fields " +
         std::to_string(in.getListFields.QzEntryListFieldList_len) + " sorts " +
         std::to_string(in.sortList.QzSortList_len) + " indexes " + std::to_string(in.indexList.QzIndexList10_len) +
         " " + Archive(in.archiveInfo) + " audit " + std::to_string(in.auditInfo.enable) + " vui " +
         Text(in.defaultVui) + " help " + Text(in.helpText) + " owner " + Text(in.owner) + " diary " +
         Text(in.changeDiary) + " props " + std::to_string(in.objPropList.QzPropList_len);
}

/* ---- forms ---- */

int GetSchemaLike(int slot, void *request, void *reply) {
  // Common body of slots 334 and 497. The slot number is a parameter so that the log entry and the
  // configured answer stay separate for the two entry points.
  Log(std::to_string(slot));
  // The table passes plain pointers, so nothing checks these casts. The record types must be the
  // ones that the library uses for this slot; with a different type the members would be read and
  // written at wrong offsets.
  auto *in = static_cast<QzNameMask12In *>(request);
  auto *out = static_cast<QzGetSchema14Out *>(reply);
  // The mask is noted but not obeyed: the members below are filled whatever it asks for. Of the
  // user only the presence is recorded, not the name.
  Seen("get schema " + Text(in->name) + " mask " + std::to_string(in->mask) + " control " +
       std::to_string(in->control.cacheId) + (in->control.user == nullptr ? " no user" : " user"));
  FillControl(&out->control);
  FillStatus(&out->status);
  // The schema type selects the `view` member of the union, so the table name has to go there.
  out->schema.schemaType = QZ_SCHEMA_VIEW;
  std::strcpy(out->schema.QzCompoundSchema12_u.view.tableName, "ext_table");
  out->schemaInheritanceList.QzSchemaInheritanceList_len = 1;
  out->schemaInheritanceList.QzSchemaInheritanceList_val = Array<QzSchemaInheritanceStruct>(1);
  std::strcpy(out->schemaInheritanceList.QzSchemaInheritanceList_val[0].srcSchema, "Parent");
  out->groupList.QzPermissionList_len = 1;
  out->groupList.QzPermissionList_val = Array<QzPermissionStruct>(1);
  out->groupList.QzPermissionList_val[0].groupId = 3;
  out->admingrpList.QzInternalIdList_len = 1;
  // The single group id stays 0 from the zeroed storage; the same goes for the one sort entry
  // below. They are there to be counted and released, not for their values.
  out->admingrpList.QzInternalIdList_val = Array<QzInternalId>(1);
  out->sortList.QzSortList_len = 1;
  out->sortList.QzSortList_val = Array<QzSortStruct>(1);
  // The directory form is used here because it adds an allocated path to what the reply owns.
  FillArchive(&out->archiveInfo, true);
  FillAudit(&out->auditInfo);
  std::strcpy(out->defaultVui, "Default view");
  // Text and length are set separately, and the length is a literal without the terminating zero:
  // "help me" has 7 characters. Whoever changes the text must change the number too; the same
  // holds for the other `_val` and `_len` pairs of the get routines.
  out->helpText_val = Dup("help me");
  out->helpText_len = 7;
  out->timestamp = 1234;
  std::strcpy(out->owner, "Owner");
  std::strcpy(out->lastChanged, "Changer");
  out->changeDiary_val = Dup("diary");
  out->changeDiary_len = 5;
  FillProps(&out->objPropList, 60000);
  // The answer is looked up last and does not affect the reply: when a test configures a different
  // result for the slot, the library still receives a reply full of allocated data to release.
  return Result(slot);
}
// Thin entry for the table that binds the slot number; the third argument is not used.
int GetSchema(void *request, void *reply, void *) { return GetSchemaLike(334, request, reply); }
// Same request and reply records as slot 334, but logged and answered as 497, so a test can tell
// which of the two routines the library picked.
int WfGetSchema(void *request, void *reply, void *) { return GetSchemaLike(497, request, reply); }

// Tail of the calls whose reply has nothing beyond control record and status list. K only selects
// the configured answer. It logs nothing, so the calling routine must write its log and `seen`
// entries itself. It may be used only where the reply really is a QzStatusOnly12Out.
template <int K>
int StatusOnly(void *, void *reply) {
  auto *out = static_cast<QzStatusOnly12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  return Result(K);
}

// Nothing is stored: a later get returns its fixed data whatever was set here. The proof that a
// member arrived is the `seen` line alone.
int SetSchema(void *request, void *reply, void *) {
  Log("335");
  auto *in = static_cast<QzSetSchema14In *>(request);
  Seen("set schema " + Text(in->name) + " mask " + std::to_string(in->mask) + " new " + Text(in->newName) + " " +
       Attributes(*in) + " option " + std::to_string(in->setOption));
  return StatusOnly<335>(request, reply);
}

// Differs from the set routine in that the line has no mask, new name or set option; the part from
// Attributes is worded alike for both.
int CreateSchema(void *request, void *reply, void *) {
  Log("336");
  auto *in = static_cast<QzCreateSchema14In *>(request);
  Seen("create schema " + Text(in->name) + " " + Attributes(*in));
  return StatusOnly<336>(request, reply);
}

// The request type is the general one for deleting by name; the menu, container and workflow
// deletions below read it too.
int DeleteSchema(void *request, void *reply, void *) {
  Log("337");
  auto *in = static_cast<QzDeleteObject12In *>(request);
  Seen("delete schema " + Text(in->name) + " option " + std::to_string(in->deleteOption));
  return StatusOnly<337>(request, reply);
}

// Common body of slots 338 and 499. The filters of the request are only recorded, never applied:
// the reply names "Form A" and "Form B" even for a type or a time that should match nothing.
int ListSchemaLike(int slot, void *request, void *reply) {
  Log(std::to_string(slot));
  auto *in = static_cast<QzGetListSchema12In *>(request);
  Seen("list schemas " + Text(in->name) + " type " + std::to_string(in->schemaType) + " since " +
       std::to_string(in->changedSince) + " fields " + std::to_string(in->fieldIdList.QzInternalIdList_len) +
       " props " + std::to_string(in->objPropList.QzPropList_len) + " control " +
       std::to_string(in->control.cacheId));
  auto *out = static_cast<QzGetListOfNames12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  FillTexts(&out->nameList, "Form A", "Form B");
  return Result(slot);
}
// Slots 338 and 499 share the body above and differ in the number they log and look up.
int ListSchema(void *request, void *reply, void *) { return ListSchemaLike(338, request, reply); }
int WfListSchema(void *request, void *reply, void *) { return ListSchemaLike(499, request, reply); }

// The reply mixes filled, zeroed and shorter lists on purpose of coverage: code that walks it has
// to go by the length of each list and not by one common count.
int MultipleSchemas(void *request, void *reply, void *) {
  Log("422");
  auto *in = static_cast<QzGetMultipleSchemas12In *>(request);
  // The field id list is reached through a pointer here, which may be null. "none" stands for a
  // null pointer and "0" for a list that was sent empty, two requests that a plain count could not
  // tell apart.
  Seen("multiple schemas names " + std::to_string(in->nameList.QzNameList8_len) + " types " +
       std::to_string(in->typeList.QzUnsignedIntList_len) + " field ids " +
       (in->fieldIdList == nullptr ? std::string("none") : std::to_string(in->fieldIdList->QzInternalIdList_len)) +
       " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleSchemas14Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  // Both flags stay 0 from the zeroed storage although the lists below have entries. The flags
  // must not be taken as a guide to what needs releasing.
  out->existList.QzBooleanList_len = 2;
  out->existList.QzBooleanList_val = Array<QzBoolean>(2);
  out->nameList.QzNameList8_len = 2;
  // The names are fixed-size arrays inside the list's storage, so they are copied in and go away
  // with the one array.
  out->nameList.QzNameList8_val = Array<QzNameType8>(2);
  std::strcpy(out->nameList.QzNameList8_val[0], "Form A");
  std::strcpy(out->nameList.QzNameList8_val[1], "Form B");
  out->schemaList.QzCompoundSchemaList12_len = 2;
  out->schemaList.QzCompoundSchemaList12_val = Array<QzCompoundSchema12>(2);
  // Only the first schema is a join with an allocated condition. The second stays zeroed, so the
  // release also meets an entry whose tag was never set.
  out->schemaList.QzCompoundSchemaList12_val[0].schemaType = QZ_SCHEMA_JOIN;
  FillCondition(&out->schemaList.QzCompoundSchemaList12_val[0].QzCompoundSchema12_u.join.joinQual);
  out->archiveInfoList.QzArchiveInfoList_len = 2;
  out->archiveInfoList.QzArchiveInfoList_val = Array<QzArchiveInfoStruct>(2);
  // One archive record of each kind, so that one reply takes the release through both the inline
  // form name and the allocated path.
  FillArchive(&out->archiveInfoList.QzArchiveInfoList_val[0], false);
  FillArchive(&out->archiveInfoList.QzArchiveInfoList_val[1], true);
  // One entry here against two in the neighbouring lists.
  out->auditInfoList.QzAuditInfoList14_len = 1;
  out->auditInfoList.QzAuditInfoList14_val = Array<QzAuditInfoStruct14>(1);
  FillAudit(&out->auditInfoList.QzAuditInfoList14_val[0]);
  FillTexts(&out->helpTextList, "help A", "help B");
  FillTexts(&out->changeDiaryList, "diary A", "diary B");
  out->objPropListList.QzPropListList_len = 2;
  out->objPropListList.QzPropListList_val = Array<QzPropList>(2);
  // The numbers 1 and 2 give the values "prop 1" and "prop 2", which shows whether the lists kept
  // their order.
  FillProps(&out->objPropListList.QzPropListList_val[0], 1);
  FillProps(&out->objPropListList.QzPropListList_val[1], 2);
  out->timestampList.QzTimestampList_len = 2;
  out->timestampList.QzTimestampList_val = Array<QzTimestamp>(2);
  return Result(422);
}

/* ---- views ---- */

int GetView(void *request, void *reply, void *) {
  Log("389");
  auto *in = static_cast<QzGetVUI12In *>(request);
  Seen("get view " + Text(in->schema) + " id " + std::to_string(in->vuiId) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetVUI12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  std::strcpy(out->vuiName, "Web view");
  std::strcpy(out->locale, "de_DE");
  out->vuiType = 2;
  FillProps(&out->dPropList, 20);
  out->helpText_val = Dup("view help");
  // "view help" has 9 characters, "view diary" below has 10.
  out->helpText_len = 9;
  out->timestamp = 99;
  std::strcpy(out->owner, "Owner");
  std::strcpy(out->lastChanged, "Changer");
  out->changeDiary_val = Dup("view diary");
  out->changeDiary_len = 10;
  return Result(389);
}

// Notes the members of the request as they came, whether or not the mask selects them, so a test
// can check both the mask and the values that were sent alongside it.
int SetView(void *request, void *reply, void *) {
  Log("390");
  auto *in = static_cast<QzSetVUI12In *>(request);
  Seen("set view " + Text(in->schema) + " id " + std::to_string(in->vuiId) + " mask " + std::to_string(in->mask) +
       " name " + Text(in->vuiName) + " locale " + Text(in->locale) + " type " + std::to_string(in->vuiType) +
       " props " + std::to_string(in->dPropList.QzPropList_len) + " help " + Text(in->helpText) + " owner " +
       Text(in->owner) + " diary " + Text(in->changeDiary));
  return StatusOnly<390>(request, reply);
}

// Unlike the set call, the reply carries an id, so it cannot end in StatusOnly and fills its own
// record.
int CreateView(void *request, void *reply, void *) {
  Log("391");
  auto *in = static_cast<QzCreateVUI12In *>(request);
  Seen("create view " + Text(in->schema) + " id " + std::to_string(in->vuiId) + " name " + Text(in->vuiName) +
       " locale " + Text(in->locale) + " type " + std::to_string(in->vuiType) + " props " +
       std::to_string(in->dPropList.QzPropList_len));
  auto *out = static_cast<QzCreateVUI12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  // An id chosen by the caller comes back unchanged; 0 stands for no choice and gets a fixed
  // number. A request with 536870913 returns 536870913, one with 0 returns 536870917. Two requests
  // with 0 get the same id, since nothing is remembered.
  out->vuiId = in->vuiId != 0 ? in->vuiId : 536870917;
  return Result(391);
}

// The form is found in `name` here, while the get, set and create requests for views call it
// `schema`.
int DeleteView(void *request, void *reply, void *) {
  Log("392");
  auto *in = static_cast<QzDeleteVUI12In *>(request);
  Seen("delete view " + Text(in->name) + " id " + std::to_string(in->vuiId));
  return StatusOnly<392>(request, reply);
}

// The time is recorded but does not filter: the same two ids come back for any request.
int ListView(void *request, void *reply, void *) {
  Log("393");
  auto *in = static_cast<QzGetListByName12In *>(request);
  Seen("list views " + Text(in->name) + " since " + std::to_string(in->changedSince));
  auto *out = static_cast<QzGetListId12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->idList.QzInternalIdList_len = 2;
  out->idList.QzInternalIdList_val = Array<QzInternalId>(2);
  out->idList.QzInternalIdList_val[0] = 536870913;
  out->idList.QzInternalIdList_val[1] = 536870914;
  return Result(393);
}

// The number of ids wanted is recorded only; the reply holds two entries even if one or none was
// asked for.
int MultipleViews(void *request, void *reply, void *) {
  Log("420");
  auto *in = static_cast<QzGetMultipleVUIs12In *>(request);
  Seen("multiple views " + Text(in->schema) + " want " + std::to_string(in->wantList.QzInternalIdList_len) +
       " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleVUIs12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->gotList.QzInternalIdList_len = 2;
  // The ids stay 0, so entries can be told apart by position and by their texts, not by id.
  out->gotList.QzInternalIdList_val = Array<QzInternalId>(2);
  out->localeList.QzLocaleList12_len = 2;
  out->localeList.QzLocaleList12_val = Array<QzLocaleType12>(2);
  // Only the second locale is set. The first is an empty text from the zeroed storage, so a reader
  // that skipped or shifted entries would put "fr_FR" in the wrong place.
  std::strcpy(out->localeList.QzLocaleList12_val[1], "fr_FR");
  // Shorter than the other lists: one property list for two views.
  out->dPropListList.QzPropListList_len = 1;
  out->dPropListList.QzPropListList_val = Array<QzPropList>(1);
  FillProps(&out->dPropListList.QzPropListList_val[0], 5);
  FillTexts(&out->helpTextList, "first", "second");
  FillTexts(&out->changeDiaryList, "d1", "d2");
  return Result(420);
}


/* ---- fields ---- */

std::string Limit(const QzFieldLimitStruct14 &limit) {
  // The type number comes first, then a detail for two types: the pattern for character limits and
  // the operation of the qualifier for table limits. Other types print the number alone, because
  // only the union member that matches the type may be read.
  std::string out = std::to_string(limit.dataType);
  if (limit.dataType == QZ_DATA_TYPE_CHAR) out += ":" + Text(limit.QzFieldLimitStruct14_u.charLimits.pattern);
  if (limit.dataType == QZ_DATA_TYPE_TABLE) {
    out += ":q" + std::to_string(limit.QzFieldLimitStruct14_u.tableLimits.qualifier.operation);
  }
  return out;
}

// Gives the number of common properties, a slash and the number of instances. What FillDisplay
// makes would read "1/1".
std::string Display(const QzDisplayInstanceList &d) {
  return std::to_string(d.commonProps.QzPropList_len) + "/" + std::to_string(d.dInstance_len);
}

// Writes the type number and, for texts and integers, a colon and the value, so an integer 7 ends
// in ":7". For other types the number stands alone and the union is not touched.
std::string Value(const QzValueStruct &v) {
  std::string out = std::to_string(v.dataType);
  if (v.dataType == QZ_DATA_TYPE_CHAR) out += ":" + Text(v.QzValueStruct_u.charVal);
  if (v.dataType == QZ_DATA_TYPE_INTEGER) out += ":" + std::to_string(v.QzValueStruct_u.intVal);
  return out;
}

// Makes either a table limit or a character limit. Both own allocated data, but at different
// depths: the table limit through the comparison inside its qualifier, the character limit
// directly through its pattern.
void FillLimit(QzFieldLimitStruct14 *limit, bool table) {
  if (table) {
    limit->dataType = QZ_DATA_TYPE_TABLE;
    limit->QzFieldLimitStruct14_u.tableLimits.numColumns = 2;
    FillCondition(&limit->QzFieldLimitStruct14_u.tableLimits.qualifier);
  } else {
    limit->dataType = QZ_DATA_TYPE_CHAR;
    limit->QzFieldLimitStruct14_u.charLimits.maxLength = 80;
    limit->QzFieldLimitStruct14_u.charLimits.pattern = Dup("[0-9]*");
  }
}

// The common properties get number 1 and those of the instance number 2, so the values "prop 1"
// and "prop 2" show which level a property was taken from. The inner list hangs below the instance
// array and must be released before that array.
void FillDisplay(QzDisplayInstanceList *d) {
  FillProps(&d->commonProps, 1);
  d->dInstance_len = 1;
  d->dInstance_val = Array<QzDisplayInstanceStruct>(1);
  d->dInstance_val[0].vui = 536870912;
  FillProps(&d->dInstance_val[0].props, 2);
}

// Common body of slots 339 and 496. The reply depends on the request in one point only, the name
// built from the field id: id 1 gives "Field 1". For the field without a name this routine writes
// nothing, so the name keeps what the caller's reply record held.
int GetFieldLike(int slot, void *request, void *reply) {
  Log(std::to_string(slot));
  auto *in = static_cast<QzGetField12In *>(request);
  Seen("get field " + Text(in->schema) + " id " + std::to_string(in->fieldId) + " mask " + std::to_string(in->mask) +
       " control " + std::to_string(in->control.cacheId));
  auto *out = static_cast<QzGetField14Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  /* Field 8 is kept without a name. */
  if (in->fieldId != 8) std::strcpy(out->fieldName, ("Field " + std::to_string(in->fieldId)).c_str());
  out->fieldMap.fieldType = 1;
  out->dataType = QZ_DATA_TYPE_CHAR;
  out->option = 2;
  out->createMode = 1;
  out->fieldOption = 3;
  // The default value is a text, so the reply owns one more allocation, inside a tagged value.
  out->defaultVal.dataType = QZ_DATA_TYPE_CHAR;
  out->defaultVal.QzValueStruct_u.charVal = Dup("default");
  out->permissions.QzPermissionList_len = 1;
  // One permission entry left at zero; the list is there for its length and its release.
  out->permissions.QzPermissionList_val = Array<QzPermissionStruct>(1);
  FillLimit(&out->limit, false);
  FillDisplay(&out->dInstanceList);
  out->helpText_val = Dup("field help");
  out->helpText_len = 10;
  out->timestamp = 77;
  std::strcpy(out->owner, "Owner");
  std::strcpy(out->lastChanged, "Changer");
  out->changeDiary_val = Dup("field diary");
  out->changeDiary_len = 11;
  return Result(slot);
}
// Entry for slot 339, with the number bound for the log and the answer.
int GetField(void *request, void *reply, void *) { return GetFieldLike(339, request, reply); }
int WfGetField(void *request, void *reply) { return GetFieldLike(496, request, reply); }

// Describes what the set and create requests for a field share. The text starts with a blank so
// that it can be appended straight to the caller's line. Schema and field id are left to the
// callers, and so is the data type, which only the create line shows.
template <typename Request>
std::string FieldDefinition(const Request &in) {
  return " name " + Text(in.fieldName) + " map " + std::to_string(in.fieldMap.fieldType) + " option " +
         std::to_string(in.option) + " mode " + std::to_string(in.createMode) + " field option " +
         std::to_string(in.fieldOption) + " default " + Value(in.defaultVal) + " permissions " +
         std::to_string(in.permissions.QzPermissionList_len) + " limit " + Limit(in.limit) + " display " +
         Display(in.dInstanceList) + " help " + Text(in.helpText) + " owner " + Text(in.owner) + " diary " +
         Text(in.changeDiary);
}

// The mask and the full definition go into one line, so a test sees the members that the mask
// leaves out as well.
int SetField(void *request, void *reply, void *) {
  Log("340");
  auto *in = static_cast<QzSetField14In *>(request);
  Seen("set field " + Text(in->schema) + " id " + std::to_string(in->fieldId) + " mask " + std::to_string(in->mask) +
       FieldDefinition(*in));
  return StatusOnly<340>(request, reply);
}

// The reserved flag is recorded without being checked: a reserved id is accepted here whatever the
// flag says.
int CreateField(void *request, void *reply, void *) {
  Log("341");
  auto *in = static_cast<QzCreateField14In *>(request);
  Seen("create field " + Text(in->schema) + " id " + std::to_string(in->fieldId) + " reserved " +
       std::to_string(in->reservedIdOK) + " type " + std::to_string(in->dataType) + FieldDefinition(*in));
  auto *out = static_cast<QzCreateField12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  // Same rule as for views: an id other than 0 is echoed, and 0 yields 536870920.
  out->fieldId = in->fieldId != 0 ? in->fieldId : 536870920;
  return Result(341);
}

// Nothing is removed; the field can still be read afterwards through the get routine.
int DeleteField(void *request, void *reply, void *) {
  Log("342");
  auto *in = static_cast<QzDeleteField12In *>(request);
  Seen("delete field " + Text(in->schema) + " id " + std::to_string(in->fieldId) + " option " +
       std::to_string(in->deleteOption));
  return StatusOnly<342>(request, reply);
}

// Common body of slots 343 and 498. The ids 1 and 8 suit GetFieldLike: a caller that fetches the
// listed fields one by one meets a named field first and then the one without a name.
int ListFieldLike(int slot, void *request, void *reply) {
  Log(std::to_string(slot));
  auto *in = static_cast<QzGetListField12In *>(request);
  Seen("list fields " + Text(in->name) + " type " + std::to_string(in->fieldType) + " since " +
       std::to_string(in->changedSince) + " control " + std::to_string(in->control.cacheId));
  auto *out = static_cast<QzGetListField12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->idList.QzInternalIdList_len = 2;
  out->idList.QzInternalIdList_val = Array<QzInternalId>(2);
  out->idList.QzInternalIdList_val[0] = 1;
  out->idList.QzInternalIdList_val[1] = 8;
  return Result(slot);
}
// Slots 343 and 498 use the same records, and only the logged number tells them apart.
int ListField(void *request, void *reply, void *) { return ListFieldLike(343, request, reply); }
int WfListField(void *request, void *reply, void *) { return ListFieldLike(498, request, reply); }

// Looks up by table and answers names instead of ids. The names are inline arrays, so the list is
// a single allocation.
int ListFieldName(void *request, void *reply, void *) {
  Log("344");
  Seen("field names of " + Text(static_cast<QzGetListFieldName12In *>(request)->table));
  auto *out = static_cast<QzGetListFieldName12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->fieldList.QzNameList8_len = 2;
  out->fieldList.QzNameList8_val = Array<QzNameType8>(2);
  std::strcpy(out->fieldList.QzNameList8_val[0], "col_a");
  std::strcpy(out->fieldList.QzNameList8_val[1], "col_b");
  return Result(344);
}

// Returns two fields however many ids the request has. The lists vary in what they fill, so that
// each per-field list must be read by its own length and tags.
int MultipleFields(void *request, void *reply, void *) {
  Log("345");
  auto *in = static_cast<QzGetMultipleFields12In *>(request);
  Seen("multiple fields " + Text(in->schema) + " ids " + std::to_string(in->fieldIdList.QzInternalIdList_len) +
       " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleFields14Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->existList.QzBooleanList_len = 2;
  out->existList.QzBooleanList_val = Array<QzBoolean>(2);
  // The first field is marked as existing and the second is not, yet the second still has a
  // default, a limit and texts. The library has to release these even if it reports the field as
  // missing.
  out->existList.QzBooleanList_val[0] = 1;
  out->fieldIdList.QzInternalIdList_len = 2;
  // The ids stay 0 here and do not repeat those of the request.
  out->fieldIdList.QzInternalIdList_val = Array<QzInternalId>(2);
  out->fieldMapList.QzFieldMappingList10_len = 2;
  out->fieldMapList.QzFieldMappingList10_val = Array<QzFieldMappingStruct10>(2);
  out->defaultValList.QzValueList_len = 2;
  out->defaultValList.QzValueList_val = Array<QzValueStruct>(2);
  // Only the second default is a text; the first has type 0 and owns nothing.
  out->defaultValList.QzValueList_val[1].dataType = QZ_DATA_TYPE_CHAR;
  out->defaultValList.QzValueList_val[1].QzValueStruct_u.charVal = Dup("second default");
  out->limitList.QzFieldLimitList14_len = 2;
  out->limitList.QzFieldLimitList14_val = Array<QzFieldLimitStruct14>(2);
  // One limit of each kind, so one reply covers both the pattern and the table qualifier.
  FillLimit(&out->limitList.QzFieldLimitList14_val[0], false);
  FillLimit(&out->limitList.QzFieldLimitList14_val[1], true);
  // One display list for two fields, so the second has none.
  out->dInstanceListList.QzDisplayInstanceListList_len = 1;
  out->dInstanceListList.QzDisplayInstanceListList_val = Array<QzDisplayInstanceList>(1);
  FillDisplay(&out->dInstanceListList.QzDisplayInstanceListList_val[0]);
  FillTexts(&out->helpTextList, "help 1", "help 2");
  FillTexts(&out->changeDiaryList, "diary 1", "diary 2");
  return Result(345);
}

/* Entry i of a counted-text list as "(length,text)". */
std::string Counted(const QzTextStringList &list) {
  // The stored length is printed beside the text and is not used to cut it: the text is read up to
  // its terminating zero. A length that does not fit the text therefore shows in the line. "Form
  // A" and "Form B" give "(6,Form A)(6,Form B)".
  std::string out;
  for (uint32_t i = 0; i < list.QzTextStringList_len; ++i) {
    const QzTextString &t = list.QzTextStringList_val[i];
    out += "(" + std::to_string(t.QzTextString_len) + "," + Text(t.QzTextString_val) + ")";
  }
  return out;
}
// Joins fixed-size names with bars, as in "a|b". The length is a parameter because the member that
// holds it is named differently in each list type. With a length of 0 the array is not touched, so
// it may be null.
template <typename List>
std::string Names(const List &names, uint32_t n) {
  std::string out;
  for (uint32_t i = 0; i < n; ++i) out += (i ? "|" : "") + std::string(names[i]);
  return out;
}
// Joins the values with bars in the notation of Value. An empty list gives an empty text.
std::string Values(const QzValueList &values) {
  std::string out;
  for (uint32_t i = 0; i < values.QzValueList_len; ++i) out += (i ? "|" : "") + Value(values.QzValueList_val[i]);
  return out;
}
// Joins with commas, so the masks 1 and 2 read "1,2". The order is kept, which lets a test match a
// number to its field by position.
std::string Numbers(const QzUnsignedIntList &list) {
  std::string out;
  for (uint32_t i = 0; i < list.QzUnsignedIntList_len; ++i) {
    out += (i ? "," : "") + std::to_string(list.QzUnsignedIntList_val[i]);
  }
  return out;
}
// Describes the per-field lists that the bulk create and set requests share. Each list runs over
// its own length and not over the number of fields, so a list that arrived too short or empty can
// be seen as such.
template <typename Request>
std::string PerField(const Request &in) {
  std::string limits, displays, permissions;
  for (uint32_t i = 0; i < in.limitList.QzFieldLimitList14_len; ++i) {
    limits += (i ? "|" : "") + Limit(in.limitList.QzFieldLimitList14_val[i]);
  }
  for (uint32_t i = 0; i < in.dInstanceListList.QzDisplayInstanceListList_len; ++i) {
    displays += (i ? "|" : "") + Display(in.dInstanceListList.QzDisplayInstanceListList_val[i]);
  }
  for (uint32_t i = 0; i < in.permissionList.QzPermissionListList_len; ++i) {
    // Only the number of permissions per field is given: a field with one and a field with none
    // read "1|0".
    permissions += (i ? "|" : "") + std::to_string(in.permissionList.QzPermissionListList_val[i].QzPermissionList_len);
  }
  // Starts with a blank, like FieldDefinition, so that it can follow the caller's text directly.
  return " names " + Names(in.fieldNameList.QzNameList8_val, in.fieldNameList.QzNameList8_len) + " defaults " +
         Values(in.defaultValList) + " permissions " + permissions + " limits " + limits + " displays " + displays +
         " help " + Counted(in.helpTextList) + " owners " +
         Names(in.ownerList.QzAccessNameList_val, in.ownerList.QzAccessNameList_len) + " diaries " +
         Counted(in.changeDiaryList) + " maps " + std::to_string(in.fieldMapList.QzFieldMappingList10_len);
}

// The bulk reply has one id for each id in the request, so the size of the answer follows the
// request here, unlike the fixed replies of the bulk get routines.
int CreateFields(void *request, void *reply, void *) {
  Log("454");
  auto *in = static_cast<QzCreateMultipleFields14In *>(request);
  Seen("create fields " + Text(in->schema) + " ids " + std::to_string(in->fieldIdList.QzInternalIdList_len) +
       " reserved " + std::to_string(in->reservedIdOKList.QzBooleanList_len) + " types " + Numbers(in->dataTypeList) +
       PerField(*in));
  auto *out = static_cast<QzCreateMultipleFields13Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  // The count comes from the id list alone. A caller that lets the server choose must still send
  // one entry per field, or it gets no ids back.
  const uint32_t n = in->fieldIdList.QzInternalIdList_len;
  out->fieldIdList.QzInternalIdList_len = n;
  out->fieldIdList.QzInternalIdList_val = Array<QzInternalId>(n);
  // Numbers count up from a fixed start and the ids sent are not echoed: three fields get
  // 536870930, 536870931 and 536870932.
  for (uint32_t i = 0; i < n; ++i) out->fieldIdList.QzInternalIdList_val[i] = 536870930 + i;
  return Result(454);
}

// Besides the status list of the whole call, the reply has a list of status lists, one for each
// field of the request.
int SetFields(void *request, void *reply, void *) {
  Log("455");
  auto *in = static_cast<QzSetMultipleFields14In *>(request);
  Seen("set fields " + Text(in->schema) + " ids " + std::to_string(in->fieldIdList.QzInternalIdList_len) +
       " masks " + Numbers(in->maskList) + " options " + Numbers(in->optionList) + " set options " +
       Numbers(in->setFieldOptionList) + PerField(*in));
  auto *out = static_cast<QzSetMultipleFields13Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  const uint32_t n = in->fieldIdList.QzInternalIdList_len;
  // As many inner lists as ids, in the order of the request.
  out->statusListList.QzStatusListList6_len = n;
  out->statusListList.QzStatusListList6_val = Array<QzStatusList6>(n);
  for (uint32_t i = 0; i < n; ++i) {
    QzStatusList6 &l = out->statusListList.QzStatusListList6_val[i];
    l.QzStatusList6_len = 1;
    l.QzStatusList6_val = Array<QzStatusStruct6>(1);
    // Number and text both carry the position: for two fields the entries are 100 "field 0" and
    // 101 "field 1". A test can thus check that a status reached the right field.
    l.QzStatusList6_val[0].messageNum = static_cast<int32_t>(100 + i);
    // The text is an allocation inside an inner list inside the outer array, so the release goes
    // three levels deep.
    l.QzStatusList6_val[0].messageText = Dup("field " + std::to_string(i));
  }
  return Result(455);
}

// Its reply has no status per field, in contrast to the bulk set, so the general tail is enough.
int DeleteFields(void *request, void *reply, void *) {
  Log("381");
  auto *in = static_cast<QzDeleteMultipleFields12In *>(request);
  Seen("delete fields " + Text(in->schema) + " ids " + std::to_string(in->fieldList.QzInternalIdList_len) +
       " option " + std::to_string(in->deleteOption));
  return StatusOnly<381>(request, reply);
}

/* ---- character menus ---- */

/* A list menu of two values, as the host keeps it. */
void FillMenu(QzCharMenuStruct10 *menu) {
  // Type 1 selects the list member of the menu's union; the reference below may only be used once
  // that holds.
  menu->menuType = 1;
  QzCharMenuItemList10 &items = menu->QzCharMenuStruct10_u.menuList;
  items.QzCharMenuItemList10_len = 2;
  items.QzCharMenuItemList10_val = Array<QzCharMenuItemStruct10>(2);
  const char *labels[] = {"Low", "High"};
  for (int i = 0; i < 2; ++i) {
    // The label is copied into the item, but the value is an allocated text of its own, so each
    // item needs one free besides the array.
    std::strcpy(items.QzCharMenuItemList10_val[i].menuLabel, labels[i]);
    items.QzCharMenuItemList10_val[i].menuUnion.menuType = 1;
    // The values are the position plus one as text: "Low" has "1" and "High" has "2".
    items.QzCharMenuItemList10_val[i].menuUnion.QzCharMenuUnion10_u.menuValue = Dup(std::to_string(i + 1));
  }
}

// Writes a list menu as its type, a colon and the items: the menu from FillMenu reads "menu
// 1:Low=1,High=2". Menus of other types print only the number.
std::string Menu(const QzCharMenuStruct10 &menu) {
  std::string out = "menu " + std::to_string(menu.menuType);
  if (menu.menuType == 1) {
    const QzCharMenuItemList10 &items = menu.QzCharMenuStruct10_u.menuList;
    for (uint32_t i = 0; i < items.QzCharMenuItemList10_len; ++i) {
      const QzCharMenuItemStruct10 &item = items.QzCharMenuItemList10_val[i];
      out += std::string(i ? "," : ":") + item.menuLabel;
      // Only an item of type 1 has a value text. An item of a different type shows its label
      // alone, and what lies below it is not followed.
      if (item.menuUnion.menuType == 1) out += "=" + Text(item.menuUnion.QzCharMenuUnion10_u.menuValue);
    }
  }
  return out;
}

// Fills a full menu whatever the mask asks for, so the items, both texts and the property list
// have to be released even when only one of them was wanted.
int GetMenu(void *request, void *reply, void *) {
  Log("346");
  auto *in = static_cast<QzGetCharMenu12In *>(request);
  Seen("get menu " + Text(in->name) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetCharMenu12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->refreshCode = 2;
  FillMenu(&out->menuDefn);
  out->helpText_val = Dup("menu help");
  out->helpText_len = 9;
  out->timestamp = 55;
  std::strcpy(out->owner, "Owner");
  std::strcpy(out->lastChanged, "Changer");
  out->changeDiary_val = Dup("menu diary");
  out->changeDiary_len = 10;
  FillProps(&out->objPropList, 7);
  return Result(346);
}

// The definition is printed with its items, so a test sees that the nested list arrived in order
// and not just its length.
int SetMenu(void *request, void *reply, void *) {
  Log("347");
  auto *in = static_cast<QzSetCharMenu12In *>(request);
  Seen("set menu " + Text(in->name) + " mask " + std::to_string(in->mask) + " new " + Text(in->newName) +
       " refresh " + std::to_string(in->refreshCode) + " " + Menu(in->menuDefn) + " help " + Text(in->helpText) +
       " props " + std::to_string(in->objPropList.QzPropList_len));
  return StatusOnly<347>(request, reply);
}

// Carries the owner but no mask and no new name, unlike the set call.
int CreateMenu(void *request, void *reply, void *) {
  Log("348");
  auto *in = static_cast<QzCreateCharMenu12In *>(request);
  Seen("create menu " + Text(in->name) + " refresh " + std::to_string(in->refreshCode) + " " + Menu(in->menuDefn) +
       " help " + Text(in->helpText) + " owner " + Text(in->owner));
  return StatusOnly<348>(request, reply);
}

// Reads the general delete request; only the log number and the wording of the line mark it as a
// menu.
int DeleteMenu(void *request, void *reply, void *) {
  Log("349");
  auto *in = static_cast<QzDeleteObject12In *>(request);
  Seen("delete menu " + Text(in->name) + " option " + std::to_string(in->deleteOption));
  return StatusOnly<349>(request, reply);
}

// The form and link lists of the request would narrow the result, but only their lengths are
// noted; the reply names both menus regardless.
int ListMenu(void *request, void *reply, void *) {
  Log("350");
  auto *in = static_cast<QzGetListCharMenu12In *>(request);
  Seen("list menus since " + std::to_string(in->changedSince) + " forms " +
       std::to_string(in->formNameList.QzNameList8_len) + " links " +
       std::to_string(in->actLinkNameList.QzNameList8_len) + " props " +
       std::to_string(in->objPropList.QzPropList_len));
  auto *out = static_cast<QzGetListOfNames12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  FillTexts(&out->nameList, "Menu A", "Menu B");
  return Result(350);
}

// Reads the general request of names, time and mask, which the bulk calls for filters, escalations
// and active links use as well.
int MultipleMenus(void *request, void *reply, void *) {
  Log("421");
  auto *in = static_cast<QzNameListAndTime12In *>(request);
  Seen("multiple menus names " + std::to_string(in->nameList.QzNameList8_len) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleCharMenus12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->existList.QzBooleanList_len = 2;
  out->existList.QzBooleanList_val = Array<QzBoolean>(2);
  out->menuDefnList.QzCharMenuList10_len = 2;
  out->menuDefnList.QzCharMenuList10_val = Array<QzCharMenuStruct10>(2);
  // Only the second menu is filled. The first has type 0 and no items, so a reader must cope with
  // an empty definition before a full one.
  FillMenu(&out->menuDefnList.QzCharMenuList10_val[1]);
  FillTexts(&out->helpTextList, "help A", "help B");
  out->objPropListList.QzPropListList_len = 1;
  out->objPropListList.QzPropListList_val = Array<QzPropList>(1);
  FillProps(&out->objPropListList.QzPropListList_val[0], 3);
  return Result(421);
}

/* ---- containers ---- */

void FillReferences(QzReferenceList8 *list) {
  // Makes two references that complement each other: the first has a label and names an object,
  // the second has a description and holds a value of its own. The text that each lacks is null.
  list->QzReferenceList8_len = 2;
  list->QzReferenceList8_val = Array<QzReferenceStruct8>(2);
  QzReferenceStruct8 &form = list->QzReferenceList8_val[0];
  form.label = Dup("A form");
  form.type = 2;
  // The member `name` is in use because `dataType` is still 0 from the zeroed storage; the second
  // entry sets it to 1 for the external kind.
  std::strcpy(form.reference.QzReferenceUnion8_u.name, "Form A");
  QzReferenceStruct8 &link = list->QzReferenceList8_val[1];
  link.description = Dup("outside");
  link.type = 32768;
  link.reference.dataType = 1;
  // The external value carries a tag of its own, so a release has to check two tags in turn before
  // it reaches the text.
  link.reference.QzReferenceUnion8_u.extRef.value.dataType = QZ_DATA_TYPE_CHAR;
  link.reference.QzReferenceUnion8_u.extRef.value.QzValueStruct_u.charVal = Dup("http://example.invalid");
}

// One owner, with the name inside the entry. The list is a single allocation.
void FillOwners(QzContainerOwnerObjList8 *owners) {
  owners->QzContainerOwnerObjList8_len = 1;
  owners->QzContainerOwnerObjList8_val = Array<QzContainerOwnerObj8>(1);
  owners->QzContainerOwnerObjList8_val[0].type = 2;
  std::strcpy(owners->QzContainerOwnerObjList8_val[0].ownerName, "Form A");
}

// Gives type, label and target of each reference, divided by colons, with bars between the
// entries. The first reference of FillReferences reads "2:A form:Form A"; the second starts
// "32768:(null):" and goes on with its value. Descriptions are not shown.
std::string References(const QzReferenceList8 &list) {
  std::string out;
  for (uint32_t i = 0; i < list.QzReferenceList8_len; ++i) {
    const QzReferenceStruct8 &r = list.QzReferenceList8_val[i];
    out += (i ? "|" : "") + std::to_string(r.type) + ":" + Text(r.label) + ":" +
           (r.reference.dataType == 0 ? std::string(r.reference.QzReferenceUnion8_u.name)
                                      : Value(r.reference.QzReferenceUnion8_u.extRef.value));
  }
  return out;
}

// The part that the set and create lines for containers share, starting with a blank. The
// references are written out in full while groups, admins, owners and properties are only counted.
template <typename Request>
std::string Container(const Request &in) {
  return " groups " + std::to_string(in.groupList.QzPermissionList_len) + " admins " +
         std::to_string(in.admingrpList.QzInternalIdList_len) + " owners " +
         std::to_string(in.ownerObjList.QzContainerOwnerObjList8_len) + " label " + Text(in.label) +
         " description " + Text(in.description) + " type " + std::to_string(in.type) + " references " +
         References(in.references) + " remove " + std::to_string(in.removeFlag) + " props " +
         std::to_string(in.objPropList.QzPropList_len);
}

// The number of reference types asked for is recorded but does not choose: both references come
// back even if the request names neither of their types.
int GetContainer(void *request, void *reply, void *) {
  Log("401");
  auto *in = static_cast<QzGetContainer12In *>(request);
  Seen("get container " + Text(in->name) + " mask " + std::to_string(in->mask) + " ref types " +
       std::to_string(in->refTypes.QzReferenceTypeList_len));
  auto *out = static_cast<QzGetContainer12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->groupList.QzPermissionList_len = 1;
  out->groupList.QzPermissionList_val = Array<QzPermissionStruct>(1);
  FillOwners(&out->ownerObjList);
  out->label_val = Dup("Guide label");
  out->label_len = 11;
  out->description_val = Dup("about");
  out->description_len = 5;
  out->type = 4;
  // Adds the deepest data of this reply: label, description and external value hang below the
  // entries of the array.
  FillReferences(&out->references);
  out->helpText_val = Dup("container help");
  out->helpText_len = 14;
  out->timestamp = 66;
  std::strcpy(out->owner, "Owner");
  FillProps(&out->objPropList, 9);
  return Result(401);
}

// The new name is part of this line only; the rest after it has the same form as in the create
// line.
int SetContainer(void *request, void *reply, void *) {
  Log("402");
  auto *in = static_cast<QzSetContainer12In *>(request);
  Seen("set container " + Text(in->name) + " mask " + std::to_string(in->mask) + " new " + Text(in->newName) +
       Container(*in));
  return StatusOnly<402>(request, reply);
}

// This create request carries a mask, which the create requests for forms, fields and menus do not
// show.
int CreateContainer(void *request, void *reply, void *) {
  Log("403");
  auto *in = static_cast<QzCreateContainer12In *>(request);
  Seen("create container " + Text(in->name) + " mask " + std::to_string(in->mask) + Container(*in));
  return StatusOnly<403>(request, reply);
}

// Leaves the delete option out of the line, so a test cannot check it through `seen`.
int DeleteContainer(void *request, void *reply, void *) {
  Log("404");
  Seen("delete container " + Text(static_cast<QzDeleteObject12In *>(request)->name));
  return StatusOnly<404>(request, reply);
}

// Returns one container whatever types, attributes or owners the request gives. The entry owns a
// list of its own.
int ListContainer(void *request, void *reply, void *) {
  Log("405");
  auto *in = static_cast<QzGetListContainer12In *>(request);
  Seen("list containers types " + std::to_string(in->containerTypes.QzContainerTypeList_len) + " attributes " +
       std::to_string(in->attributes) + " owners " + std::to_string(in->ownerObjList.QzContainerOwnerObjList8_len));
  auto *out = static_cast<QzGetListContainer12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->conList.QzContainerInfoList8_len = 1;
  out->conList.QzContainerInfoList8_val = Array<QzContainerInfoStruct8>(1);
  std::strcpy(out->conList.QzContainerInfoList8_val[0].name, "Guide");
  out->conList.QzContainerInfoList8_val[0].type = 1;
  // The owner list hangs inside an element of the outer array; freeing only the outer array would
  // lose it.
  FillOwners(&out->conList.QzContainerInfoList8_val[0].ownerObjList);
  return Result(405);
}

// The texts come in twos and the other lists have one entry, so the counts differ within one
// reply.
int MultipleContainers(void *request, void *reply, void *) {
  Log("423");
  auto *in = static_cast<QzGetMultipleContainers12In *>(request);
  Seen("multiple containers names " + std::to_string(in->nameList.QzNameList8_len) + " mask " +
       std::to_string(in->mask) + " ref types " + std::to_string(in->refTypes.QzReferenceTypeList_len));
  auto *out = static_cast<QzGetMultipleContainers12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->existList.QzBooleanList_len = 1;
  out->existList.QzBooleanList_val = Array<QzBoolean>(1);
  out->ownerObjListList.QzContainerOwnerObjListList_len = 1;
  out->ownerObjListList.QzContainerOwnerObjListList_val = Array<QzContainerOwnerObjList8>(1);
  // A list of lists: the outer element is only a length and a pointer, and the entries behind it
  // are a further allocation.
  FillOwners(&out->ownerObjListList.QzContainerOwnerObjListList_val[0]);
  out->referencesList.QzReferenceListList_len = 1;
  out->referencesList.QzReferenceListList_val = Array<QzReferenceList8>(1);
  FillReferences(&out->referencesList.QzReferenceListList_val[0]);
  FillTexts(&out->labelList, "label 1", "label 2");
  FillTexts(&out->descriptionList, "about 1", "about 2");
  FillTexts(&out->helpTextList, "help 1", "help 2");
  out->objPropListList.QzPropListList_len = 1;
  out->objPropListList.QzPropListList_val = Array<QzPropList>(1);
  FillProps(&out->objPropListList.QzPropListList_val[0], 4);
  return Result(423);
}

/* ---- filters, escalations, active links ---- */

void FillConnect(QzWorkflowConnectStruct8 *connect) {
  // Type 1 selects the list of form names, and the union holds a pointer to the list record, not
  // the record itself. Releasing it takes the texts, then their array, then the record.
  connect->type = 1;
  connect->QzWorkflowConnectStruct8_u.schemaList = Array<QzTextStringList>(1);
  FillTexts(connect->QzWorkflowConnectStruct8_u.schemaList, "Form A", "Form B");
}

// One action of number 3, which for filters and escalations goes with the log file text. The text
// is allocated.
void FillFilterActions(QzFilterActionList14 *list) {
  list->QzFilterActionList14_len = 1;
  list->QzFilterActionList14_val = Array<QzFilterActionStruct14>(1);
  list->QzFilterActionList14_val[0].action = 3;
  list->QzFilterActionList14_val[0].QzFilterActionStruct14_u.logFile = Dup("/tmp/filter.log");
}

// Active links have an action union of their own: here number 3 goes with the process text. The
// two action lists look alike but must not be filled or released by each other's code.
void FillLinkActions(QzActiveLinkActionList14 *list) {
  list->QzActiveLinkActionList14_len = 1;
  list->QzActiveLinkActionList14_val = Array<QzActiveLinkActionStruct14>(1);
  list->QzActiveLinkActionList14_val[0].action = 3;
  list->QzActiveLinkActionList14_val[0].QzActiveLinkActionStruct14_u.process = Dup("run me");
}

// A connection of type 1 lists its forms with their lengths: what FillConnect makes reads "connect
// 1 (6,Form A)(6,Form B)". The pointer is followed only for that type and only if it is not null;
// otherwise the type number stands alone.
std::string Connect(const QzWorkflowConnectStruct8 &c) {
  std::string out = "connect " + std::to_string(c.type);
  const QzTextStringList *names = c.QzWorkflowConnectStruct8_u.schemaList;
  if (c.type == 1 && names != nullptr) out += " " + Counted(*names);
  return out;
}

// Gives the action numbers joined by commas, and nothing of what the actions hold. Count and array
// are passed in because the list types of filters and active links name those members differently.
template <typename List, typename Elem>
std::string Actions(const List &list, uint32_t n, Elem *items) {
  std::string out;
  for (uint32_t i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(items[i].action);
  (void)list;
  return out;
}

// Fills what the get replies of filters, escalations and active links have in common, control
// record and status included. The routines call it first and then add only their own members. Any
// reply type with these member names will do.
template <typename Out>
void FillWorkflowOut(Out *out) {
  FillControl(&out->control);
  FillStatus(&out->status);
  FillConnect(&out->workflowConnect);
  // The condition adds a nested allocation to the reply, next to the one of the connection.
  FillCondition(&out->query);
  out->helpText_val = Dup("workflow help");
  out->helpText_len = 13;
  out->timestamp = 88;
  std::strcpy(out->owner, "Owner");
  out->changeDiary_val = Dup("workflow diary");
  out->changeDiary_len = 14;
  FillProps(&out->objPropList, 11);
  out->enable = 1;
}

// The common part comes from FillWorkflowOut; only the order, the operations, the actions and the
// error handler are set here.
int GetFilter(void *request, void *reply, void *) {
  Log("351");
  auto *in = static_cast<QzNameMask12In *>(request);
  Seen("get filter " + Text(in->name) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetFilter14Out *>(reply);
  FillWorkflowOut(out);
  out->order = 500;
  out->opSet = 4;
  FillFilterActions(&out->actionList);
  // The actions and the else actions are filled by separate calls and so share no storage. Sharing
  // it would make a full release free the same text twice.
  FillFilterActions(&out->elseList);
  out->errorFilterOptions = 1;
  std::strcpy(out->errorFilterName, "Handler");
  return Result(351);
}

// Shared by the set and create lines. The two action lists are printed as numbers, so a swap of
// actions and else actions shows in the line as long as they differ.
template <typename Request>
std::string FilterBody(const Request &in) {
  return " order " + std::to_string(in.order) + " " + Connect(in.workflowConnect) + " opset " +
         std::to_string(in.opSet) + " enable " + std::to_string(in.enable) + " query " +
         std::to_string(in.query.operation) + " actions " +
         Actions(in.actionList, in.actionList.QzFilterActionList14_len, in.actionList.QzFilterActionList14_val) +
         " else " + Actions(in.elseList, in.elseList.QzFilterActionList14_len, in.elseList.QzFilterActionList14_val) +
         " help " + Text(in.helpText) + " props " + std::to_string(in.objPropList.QzPropList_len) + " handler " +
         std::to_string(in.errorFilterOptions) + ":" + Text(in.errorFilterName);
}

// Name, mask and new name go before the shared part; a member that the mask does not select is
// still printed.
int SetFilter(void *request, void *reply, void *) {
  Log("352");
  auto *in = static_cast<QzSetFilter14In *>(request);
  Seen("set filter " + Text(in->name) + " mask " + std::to_string(in->mask) + " new " + Text(in->newName) +
       FilterBody(*in));
  return StatusOnly<352>(request, reply);
}

// The line goes from the name straight to the shared part, with no mask or new name between.
int CreateFilter(void *request, void *reply, void *) {
  Log("353");
  auto *in = static_cast<QzCreateFilter14In *>(request);
  Seen("create filter " + Text(in->name) + FilterBody(*in));
  return StatusOnly<353>(request, reply);
}

// One body for deleting filters (354), escalations (359) and active links (365). The `seen` line
// does not say which kind it was; the slot number in the log does.
template <int K>
int DeleteWorkflow(void *request, void *reply, void *) {
  Log(std::to_string(K));
  Seen("delete " + Text(static_cast<QzDeleteObject12In *>(request)->name) + " option " +
       std::to_string(static_cast<QzDeleteObject12In *>(request)->deleteOption));
  return StatusOnly<K>(request, reply);
}

// One body for listing filters (355), escalations (360) and active links (366). The names "Object
// A" and "Object B" are the same for the three, so here too only the logged slot tells them apart.
template <int K>
int ListWorkflow(void *request, void *reply, void *) {
  Log(std::to_string(K));
  auto *in = static_cast<QzGetListByNameAndProps12In *>(request);
  Seen("list " + Text(in->name) + " since " + std::to_string(in->changedSince) + " props " +
       std::to_string(in->objPropList.QzPropList_len));
  auto *out = static_cast<QzGetListOfNames12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  FillTexts(&out->nameList, "Object A", "Object B");
  return Result(K);
}

// Bulk counterpart of FillWorkflowOut: fills the lists that the three workflow replies share, and
// the caller adds its own. The help texts have two entries and the other lists one, so the lengths
// must be read separately.
template <typename Out>
void FillWorkflowLists(Out *out) {
  FillControl(&out->control);
  FillStatus(&out->status);
  out->existList.QzBooleanList_len = 1;
  out->existList.QzBooleanList_val = Array<QzBoolean>(1);
  out->workflowConnectList.QzWorkflowConnectList8_len = 1;
  out->workflowConnectList.QzWorkflowConnectList8_val = Array<QzWorkflowConnectStruct8>(1);
  // The connection lies inside the array, but the list it points to is allocated separately; the
  // same goes for the condition of the query below.
  FillConnect(&out->workflowConnectList.QzWorkflowConnectList8_val[0]);
  out->queryList.QzQualifierList8_len = 1;
  out->queryList.QzQualifierList8_val = Array<QzQualifierStruct8>(1);
  FillCondition(&out->queryList.QzQualifierList8_val[0]);
  FillTexts(&out->helpTextList, "help 1", "help 2");
  out->objPropListList.QzPropListList_len = 1;
  out->objPropListList.QzPropListList_val = Array<QzPropList>(1);
  FillProps(&out->objPropListList.QzPropListList_val[0], 12);
}

// Adds the actions and the handler name to the shared lists. The else actions of the reply are not
// filled, so a bulk get differs from the single get in this.
int MultipleFilters(void *request, void *reply, void *) {
  Log("425");
  auto *in = static_cast<QzNameListAndTime12In *>(request);
  Seen("multiple filters names " + std::to_string(in->nameList.QzNameList8_len) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleFilters14Out *>(reply);
  FillWorkflowLists(out);
  out->actionListList.QzFilterActionListList14_len = 1;
  out->actionListList.QzFilterActionListList14_val = Array<QzFilterActionList14>(1);
  // The actions are a list inside a list: outer array, inner array and the text of the action are
  // three allocations.
  FillFilterActions(&out->actionListList.QzFilterActionListList14_val[0]);
  out->errorFilterNameList.QzNameList8_len = 1;
  out->errorFilterNameList.QzNameList8_val = Array<QzNameType8>(1);
  std::strcpy(out->errorFilterNameList.QzNameList8_val[0], "Handler");
  return Result(425);
}

// Built on the shared part as well; what it adds is the time and a single action list.
int GetEscalation(void *request, void *reply, void *) {
  Log("356");
  auto *in = static_cast<QzNameMask12In *>(request);
  Seen("get escalation " + Text(in->name) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetEscalation14Out *>(reply);
  FillWorkflowOut(out);
  // Type 1 goes with the interval, so the two are set together.
  out->escalationTm.escalationTmType = 1;
  out->escalationTm.QzEscalationTmStruct_u.interval = 600;
  FillFilterActions(&out->actionList);
  return Result(356);
}

// The time is written as type and interval with a colon; the values of GetEscalation would read
// "time 1:600". Unlike the filter text it leaves out the query and the properties.
template <typename Request>
std::string EscalationBody(const Request &in) {
  return " time " + std::to_string(in.escalationTm.escalationTmType) + ":" +
         std::to_string(in.escalationTm.QzEscalationTmStruct_u.interval) + " " + Connect(in.workflowConnect) +
         " enable " + std::to_string(in.enable) + " actions " +
         Actions(in.actionList, in.actionList.QzFilterActionList14_len, in.actionList.QzFilterActionList14_val) +
         " help " + Text(in.helpText);
}

// The query of the request is not part of the line, so a test that wants to check it needs an
// addition to EscalationBody.
int SetEscalation(void *request, void *reply, void *) {
  Log("357");
  auto *in = static_cast<QzSetEscalation14In *>(request);
  Seen("set escalation " + Text(in->name) + " mask " + std::to_string(in->mask) + EscalationBody(*in));
  return StatusOnly<357>(request, reply);
}

int CreateEscalation(void *request, void *reply, void *) {
  Log("358");
  auto *in = static_cast<QzCreateEscalation14In *>(request);
  Seen("create escalation " + Text(in->name) + EscalationBody(*in));
  return StatusOnly<358>(request, reply);
}

// Uses the shared lists and adds only the times; no action list is filled, so the reply's member
// for it keeps what the caller put there.
int MultipleEscalations(void *request, void *reply, void *) {
  Log("424");
  auto *in = static_cast<QzNameListAndTime12In *>(request);
  Seen("multiple escalations names " + std::to_string(in->nameList.QzNameList8_len) + " mask " +
       std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleEscalations14Out *>(reply);
  FillWorkflowLists(out);
  out->escalationTmList.QzEscalationTmList_len = 1;
  out->escalationTmList.QzEscalationTmList_val = Array<QzEscalationTmStruct>(1);
  out->escalationTmList.QzEscalationTmList_val[0].escalationTmType = 1;
  out->escalationTmList.QzEscalationTmList_val[0].QzEscalationTmStruct_u.interval = 60;
  return Result(424);
}

// Shares the common part with filters and escalations but has its own action type, which is why it
// calls FillLinkActions.
int GetActiveLink(void *request, void *reply, void *) {
  Log("361");
  auto *in = static_cast<QzNameMask12In *>(request);
  Seen("get active link " + Text(in->name) + " mask " + std::to_string(in->mask));
  auto *out = static_cast<QzGetActiveLink14Out *>(reply);
  FillWorkflowOut(out);
  out->order = 7;
  out->groupList.QzInternalIdList_len = 1;
  // One group id with the value 0; the entry counts for its presence and its release.
  out->groupList.QzInternalIdList_val = Array<QzInternalId>(1);
  out->executeMask = 4;
  out->controlField = 536870913;
  FillLinkActions(&out->actionList);
  std::strcpy(out->errorActlinkName, "Link handler");
  return Result(361);
}

// The part that the set and create lines share. It leaves out query, help and properties; the
// handler is written as options and name with a colon, as in the filter text.
template <typename Request>
std::string LinkBody(const Request &in) {
  return " order " + std::to_string(in.order) + " " + Connect(in.workflowConnect) + " groups " +
         std::to_string(in.groupList.QzInternalIdList_len) + " execute " + std::to_string(in.executeMask) +
         " control " + std::to_string(in.controlField) + " focus " + std::to_string(in.focusField) + " enable " +
         std::to_string(in.enable) + " actions " +
         Actions(in.actionList, in.actionList.QzActiveLinkActionList14_len,
                 in.actionList.QzActiveLinkActionList14_val) +
         " handler " + std::to_string(in.errorActlinkOptions) + ":" + Text(in.errorActlinkName);
}

// Does not print a new name, unlike the filter's set line.
int SetActiveLink(void *request, void *reply, void *) {
  Log("362");
  auto *in = static_cast<QzSetActiveLink14In *>(request);
  Seen("set active link " + Text(in->name) + " mask " + std::to_string(in->mask) + LinkBody(*in));
  return StatusOnly<362>(request, reply);
}

int CreateActiveLink(void *request, void *reply, void *) {
  Log("364");
  auto *in = static_cast<QzCreateActiveLink14In *>(request);
  Seen("create active link " + Text(in->name) + LinkBody(*in));
  return StatusOnly<364>(request, reply);
}

// Slot 363 lies between the set and create slots of active links, not next to the bulk slots of
// filters and escalations.
int MultipleActiveLinks(void *request, void *reply, void *) {
  Log("363");
  auto *in = static_cast<QzNameListAndTime12In *>(request);
  Seen("multiple active links names " + std::to_string(in->nameList.QzNameList8_len) + " mask " +
       std::to_string(in->mask));
  auto *out = static_cast<QzGetMultipleActiveLinks14Out *>(reply);
  FillWorkflowLists(out);
  out->actionListList.QzActiveLinkActionListList14_len = 1;
  out->actionListList.QzActiveLinkActionListList14_val = Array<QzActiveLinkActionList14>(1);
  FillLinkActions(&out->actionListList.QzActiveLinkActionListList14_val[0]);
  return Result(363);
}

}  // namespace

// Enters the routines above into the table. The number given to Put has to equal the one that the
// routine logs and looks up its answer by. The compiler cannot check this: a mismatch would run
// the right code but report it under the wrong slot. As the pointers lose their type here, a
// routine put into a wrong slot would also misread the request without a warning.
void PutDefinitionRoutines() {
  using detail::Put;
  Put(334, reinterpret_cast<void *>(&GetSchema));
  Put(497, reinterpret_cast<void *>(&WfGetSchema));
  Put(335, reinterpret_cast<void *>(&SetSchema));
  Put(336, reinterpret_cast<void *>(&CreateSchema));
  Put(337, reinterpret_cast<void *>(&DeleteSchema));
  Put(338, reinterpret_cast<void *>(&ListSchema));
  Put(499, reinterpret_cast<void *>(&WfListSchema));
  Put(422, reinterpret_cast<void *>(&MultipleSchemas));
  Put(389, reinterpret_cast<void *>(&GetView));
  Put(390, reinterpret_cast<void *>(&SetView));
  Put(391, reinterpret_cast<void *>(&CreateView));
  Put(392, reinterpret_cast<void *>(&DeleteView));
  Put(393, reinterpret_cast<void *>(&ListView));
  Put(420, reinterpret_cast<void *>(&MultipleViews));
  Put(339, reinterpret_cast<void *>(&GetField));
  Put(496, reinterpret_cast<void *>(&WfGetField));
  Put(340, reinterpret_cast<void *>(&SetField));
  Put(341, reinterpret_cast<void *>(&CreateField));
  Put(342, reinterpret_cast<void *>(&DeleteField));
  Put(343, reinterpret_cast<void *>(&ListField));
  Put(498, reinterpret_cast<void *>(&WfListField));
  Put(344, reinterpret_cast<void *>(&ListFieldName));
  Put(345, reinterpret_cast<void *>(&MultipleFields));
  Put(454, reinterpret_cast<void *>(&CreateFields));
  Put(455, reinterpret_cast<void *>(&SetFields));
  Put(381, reinterpret_cast<void *>(&DeleteFields));
  Put(346, reinterpret_cast<void *>(&GetMenu));
  Put(347, reinterpret_cast<void *>(&SetMenu));
  Put(348, reinterpret_cast<void *>(&CreateMenu));
  Put(349, reinterpret_cast<void *>(&DeleteMenu));
  Put(350, reinterpret_cast<void *>(&ListMenu));
  Put(421, reinterpret_cast<void *>(&MultipleMenus));
  Put(401, reinterpret_cast<void *>(&GetContainer));
  Put(402, reinterpret_cast<void *>(&SetContainer));
  Put(403, reinterpret_cast<void *>(&CreateContainer));
  Put(404, reinterpret_cast<void *>(&DeleteContainer));
  Put(405, reinterpret_cast<void *>(&ListContainer));
  Put(423, reinterpret_cast<void *>(&MultipleContainers));
  Put(351, reinterpret_cast<void *>(&GetFilter));
  Put(352, reinterpret_cast<void *>(&SetFilter));
  Put(353, reinterpret_cast<void *>(&CreateFilter));
  // The slot number stands twice on purpose, as the place in the table and as the template
  // argument used for log and answer. Both must be changed together; the same holds for the other
  // template entries below.
  Put(354, reinterpret_cast<void *>(&DeleteWorkflow<354>));
  Put(355, reinterpret_cast<void *>(&ListWorkflow<355>));
  Put(425, reinterpret_cast<void *>(&MultipleFilters));
  Put(356, reinterpret_cast<void *>(&GetEscalation));
  Put(357, reinterpret_cast<void *>(&SetEscalation));
  Put(358, reinterpret_cast<void *>(&CreateEscalation));
  Put(359, reinterpret_cast<void *>(&DeleteWorkflow<359>));
  Put(360, reinterpret_cast<void *>(&ListWorkflow<360>));
  Put(424, reinterpret_cast<void *>(&MultipleEscalations));
  Put(361, reinterpret_cast<void *>(&GetActiveLink));
  Put(362, reinterpret_cast<void *>(&SetActiveLink));
  Put(364, reinterpret_cast<void *>(&CreateActiveLink));
  Put(365, reinterpret_cast<void *>(&DeleteWorkflow<365>));
  Put(366, reinterpret_cast<void *>(&ListWorkflow<366>));
  Put(363, reinterpret_cast<void *>(&MultipleActiveLinks));
}

}  // namespace fakehost
