/*
 * The masks, request copies and reply moves of the definition-object calls
 * (definition_shape.h).
 */
#include "definition_shape.h"

#include <cstdlib>
#include <cstring>

#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "reply_moves.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "apisrv/convert_old.h"
#include "wire/schema_bridge.h"
#include "wire/value_bridge.h"

namespace qzi {

static_assert(sizeof(QZPermissionStruct) == sizeof(QzPermissionStruct), "permission layout");
static_assert(sizeof(QZEntryListFieldStruct) == sizeof(QzEntryListFieldStruct), "query-list field layout");
static_assert(sizeof(QZSortStruct) == sizeof(QzSortStruct), "sort layout");
static_assert(sizeof(QZIndexStruct) == sizeof(QzIndexStruct10), "index layout");
static_assert(sizeof(QZSchemaInheritanceStruct) == sizeof(QzSchemaInheritanceStruct), "inheritance layout");
static_assert(sizeof(QZNameType) == sizeof(QzNameType8) && sizeof(QZAccessNameType) == sizeof(QzAccessNameType),
              "name layouts");

/* ---- the mask tables ---- */

const MaskBit kGetSchemaMask[13] = {
    {1, "schema"},         {2, "groupList"},   {4, "admingrpList"}, {8, "getListFields"}, {16, "sortList"},
    {32, "indexList"},     {64, "helpText"},   {128, "changeDiary"}, {256, "objPropList"}, {512, "archiveInfo"},
    {1024, "auditInfo"},   {2048, "owner"},    {4096, "lastChanged"},
};
const MaskBit kGetMultipleSchemasMask[17] = {
    {1, "existList"},          {2, "nameList"},          {4, "schemaList"},        {8, "groupListList"},
    {16, "admingrpListList"},  {32, "getListFieldsList"}, {64, "sortListList"},     {128, "indexListList"},
    {256, "defaultVuiList"},   {512, "helpTextList"},     {1024, "timestampList"},  {2048, "ownerList"},
    {4096, "lastChangedList"}, {8192, "changeDiaryList"}, {16384, "objPropListList"}, {32768, "archiveInfoList"},
    {65536, "auditInfoList"},
};
const MaskBit kGetVuiMask[5] = {
    {1, "dPropList"}, {2, "helpText"}, {4, "changeDiary"}, {8, "owner"}, {16, "lastChanged"},
};
const MaskBit kGetMultipleVuisMask[11] = {
    {1, "gotList"},        {2, "nameList"},      {4, "localeList"},      {8, "vuiTypeList"},
    {16, "dPropListList"}, {32, "helpTextList"}, {64, "timestampList"},  {128, "ownerList"},
    {256, "lastChangedList"}, {512, "changeDiaryList"}, {1024, "existList"},
};
const MaskBit kSetSchemaMask[14] = {
    {1, "newName"},     {2, "schema"},       {4, "groupList"},   {8, "admingrpList"},  {16, "getListFields"},
    {32, "sortList"},   {64, "indexList"},   {128, "helpText"},  {256, "owner"},       {512, "changeDiary"},
    {1024, "objPropList"}, {2048, "defaultVui"}, {4096, "archiveInfo"}, {8192, "auditInfo"},
};
const MaskBit kSetVuiMask[7] = {
    {1, "vuiName"}, {2, "dPropList"}, {4, "helpText"}, {8, "owner"}, {16, "changeDiary"}, {32, "locale"},
    {64, "vuiType"},
};

const MaskBit kGetFieldMask[9] = {
    {1, "fieldMap"},       {2, "defaultVal"}, {4, "permissions"}, {8, "limit"},        {16, "dInstanceList"},
    {32, "helpText"},      {64, "changeDiary"}, {128, "owner"},   {256, "lastChanged"},
};
const MaskBit kGetMultipleFieldsMask[16] = {
    {1, "fieldIdList"},        {2, "fieldNameList"},    {4, "fieldMapList"},     {8, "dataTypeList"},
    {16, "optionList"},        {32, "createModeList"},  {64, "defaultValList"},  {128, "permissionListList"},
    {256, "limitList"},        {512, "dInstanceListList"}, {1024, "helpTextList"}, {2048, "timestampList"},
    {4096, "ownerList"},       {8192, "lastChangedList"}, {16384, "changeDiaryList"}, {32768, "fieldOptionList"},
};
const MaskBit kSetFieldMask[12] = {
    {1, "fieldName"},    {2, "option"},     {4, "createMode"},  {8, "defaultVal"},   {16, "permissions"},
    {32, "limit"},       {64, "dInstanceList"}, {128, "helpText"}, {256, "owner"},   {512, "changeDiary"},
    {1024, "fieldMap"},  {2048, "fieldOption"},
};
const MaskBit kSetFieldOptionsMask[2] = {{4096, "set-field option 1"}, {8192, "set-field option 2"}};

const MaskBit kGetCharMenuMask[6] = {
    {1, "menuDefn"}, {2, "helpText"}, {4, "changeDiary"}, {8, "objPropList"}, {16, "owner"}, {32, "lastChanged"},
};
const MaskBit kGetMultipleCharMenusMask[10] = {
    {1, "existList"},      {2, "nameList"},     {4, "refreshCodeList"}, {8, "menuDefnList"},
    {16, "helpTextList"},  {32, "timestampList"}, {64, "ownerList"},    {128, "lastChangedList"},
    {256, "changeDiaryList"}, {512, "objPropListList"},
};
const MaskBit kSetCharMenuMask[7] = {
    {1, "newName"}, {2, "refreshCode"}, {4, "menuDefn"}, {8, "helpText"}, {16, "owner"}, {32, "changeDiary"},
    {64, "objPropList"},
};

const MaskBit kGetContainerMask[12] = {
    {1, "groupList"},    {2, "admingrpList"}, {4, "ownerObjList"}, {8, "label"},        {16, "description"},
    {32, "type"},        {64, "references"},  {128, "helpText"},   {256, "changeDiary"}, {512, "objPropList"},
    {1024, "owner"},     {2048, "lastChanged"},
};
const MaskBit kGetMultipleContainersMask[15] = {
    {1, "existList"},        {2, "nameList"},        {4, "groupListList"},   {8, "admingrpListList"},
    {16, "ownerObjListList"}, {32, "labelList"},     {64, "descriptionList"}, {128, "typeList"},
    {256, "referenceListList"}, {512, "helpTextList"}, {1024, "timestampList"}, {2048, "ownerList"},
    {4096, "lastChangedList"}, {8192, "changeDiaryList"}, {16384, "objPropListList"},
};
const MaskBit kSetContainerMask[12] = {
    {1, "newName"},  {2, "groupList"},    {4, "admingrpList"}, {8, "ownerObjList"}, {16, "type"},
    {32, "references"}, {64, "label"},    {128, "description"}, {256, "helpText"},  {512, "owner"},
    {1024, "changeDiary"}, {2048, "objPropList"},
};

/* Filters, active links and escalations: bit i is 1 << i, in the
 * order of the host's documentation. Their calls build these masks from
 * the kinds' records (wire/workflow_kinds.h), which the client calls share;
 * the tables are the documentation those records are held to. */
const MaskBit kGetFilterMask[10] = {{1, "query"}, {2, "actionList"}, {4, "elseList"}, {8, "helpText"}, {16, "changeDiary"}, {32, "objPropList"}, {64, "owner"}, {128, "lastChanged"}, {256, "errorHandlerOptions"}, {512, "errorHandlerName"}};
const MaskBit kGetActiveLinkMask[11] = {{1, "groupList"}, {2, "query"}, {4, "actionList"}, {8, "elseList"}, {16, "helpText"}, {32, "changeDiary"}, {64, "objPropList"}, {128, "owner"}, {256, "lastChanged"}, {512, "errorHandlerOptions"}, {1024, "errorHandlerName"}};
const MaskBit kGetEscalationMask[8] = {{1, "query"}, {2, "actionList"}, {4, "elseList"}, {8, "helpText"}, {16, "changeDiary"}, {32, "objPropList"}, {64, "owner"}, {128, "lastChanged"}};
const MaskBit kGetMultipleFiltersMask[17] = {{1, "existList"}, {2, "nameList"}, {4, "orderList"}, {8, "workflowConnectList"}, {16, "opSetList"}, {32, "enableList"}, {64, "queryList"}, {128, "actionListList"}, {256, "elseListList"}, {512, "helpTextList"}, {1024, "timestampList"}, {2048, "ownerList"}, {4096, "lastChangedList"}, {8192, "changeDiaryList"}, {16384, "objPropListList"}, {32768, "errorHandlerOptionsList"}, {65536, "errorHandlerNameList"}};
const MaskBit kGetMultipleActiveLinksMask[20] = {{1, "existList"}, {2, "nameList"}, {4, "orderList"}, {8, "workflowConnectList"}, {16, "groupListList"}, {32, "executeMaskList"}, {64, "controlFieldList"}, {128, "focusFieldList"}, {256, "enableList"}, {512, "queryList"}, {1024, "actionListList"}, {2048, "elseListList"}, {4096, "helpTextList"}, {8192, "timestampList"}, {16384, "ownerList"}, {32768, "lastChangedList"}, {65536, "changeDiaryList"}, {131072, "objPropListList"}, {262144, "errorHandlerOptionsList"}, {524288, "errorHandlerNameList"}};
const MaskBit kGetMultipleEscalationsMask[14] = {{1, "existList"}, {2, "nameList"}, {4, "escalationTmList"}, {8, "workflowConnectList"}, {16, "enableList"}, {32, "queryList"}, {64, "actionListList"}, {128, "elseListList"}, {256, "helpTextList"}, {512, "timestampList"}, {1024, "ownerList"}, {2048, "lastChangedList"}, {4096, "changeDiaryList"}, {8192, "objPropListList"}};
const MaskBit kSetFilterMask[14] = {{1, "newName"}, {2, "order"}, {4, "workflowConnect"}, {8, "opSet"}, {16, "enable"}, {32, "query"}, {64, "actionList"}, {128, "elseList"}, {256, "helpText"}, {512, "owner"}, {1024, "changeDiary"}, {2048, "objPropList"}, {4096, "errorHandlerOptions"}, {8192, "errorHandlerName"}};
const MaskBit kSetActiveLinkMask[17] = {{1, "newName"}, {2, "order"}, {4, "workflowConnect"}, {8, "groupList"}, {16, "executeMask"}, {32, "controlField"}, {64, "focusField"}, {128, "enable"}, {256, "query"}, {512, "actionList"}, {1024, "elseList"}, {2048, "helpText"}, {4096, "owner"}, {8192, "changeDiary"}, {16384, "objPropList"}, {32768, "errorHandlerOptions"}, {65536, "errorHandlerName"}};
const MaskBit kSetEscalationMask[11] = {{1, "newName"}, {2, "escalationTm"}, {4, "workflowConnect"}, {8, "enable"}, {16, "query"}, {32, "actionList"}, {64, "elseList"}, {128, "helpText"}, {256, "owner"}, {512, "changeDiary"}, {1024, "objPropList"}};

/* To a form (1), delete (2), to a directory (4, 8); no attachments (32),
 * no diary fields (64). */
const ArchiveOption kArchiveOptions[6] = {
    {1, true, 1}, {2, true, 2}, {4, true, 4}, {8, true, 8}, {32, false, 1}, {64, false, 2},
};

namespace {

constexpr QZULong32 kToForm = 1;
constexpr QZULong32 kToDirectory = 4 | 8;

/* What the caller's archive and audit records hold as the wire does, for
 * both directions. The archive's type is the wire's target tag and option
 * bits (kArchiveOptions), its destination the target's arm; the names are
 * cut or widened; the audit's changed-fields flag is the wire's mask. */
#define QZI_ARCHIVE_SAME(X) X(enable) QZ_CONVERTED(archiveTime, qz::wire::CopyDay)
#define QZI_AUDIT_SAME(X) X(enable) X(style)
QZ_COPY_SAME_MEMBERS(SameArchive, QZI_ARCHIVE_SAME)
QZ_COPY_SAME_MEMBERS(SameAudit, QZI_AUDIT_SAME)

}  // namespace

/* ---- requests ---- */

RequestCopies::~RequestCopies() {
  for (const Held &h : lists_) h.release(h.list, QZ_TRUE);
  for (void *block : blocks_) std::free(block);
}

void *RequestCopies::Block(size_t size) {
  void *block = qz::Calloc(1, size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  blocks_.push_back(block);
  return block;
}

void *RequestCopies::Array(size_t count, size_t size) {
  if (count == 0) return nullptr;
  void *block = qz::Calloc(count, size);
  if (block != nullptr) blocks_.push_back(block);
  return block;
}

bool RequestCopies::Display(const QZDisplayInstanceList *in, QzDisplayInstanceList *out) {
  *out = QzDisplayInstanceList{};
  if (in == nullptr) return true;
  if (!Props(&in->commonProps, &out->commonProps)) return false;
  if (in->numItems == 0 || in->dInstanceList == nullptr) return true;
  auto *items = static_cast<QzDisplayInstanceStruct *>(Array(in->numItems, sizeof(QzDisplayInstanceStruct)));
  if (items == nullptr) return false;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    items[i].vui = in->dInstanceList[i].vui;
    if (!Props(&in->dInstanceList[i].props, &items[i].props)) return false;
  }
  out->dInstance_len = in->numItems;
  out->dInstance_val = items;
  return true;
}

bool RequestCopies::Props(const QZPropList *in, QzPropList *out) {
  *out = QzPropList{};
  if (in == nullptr || in->numItems == 0 || in->propList == nullptr) return true;
  auto *props = static_cast<QzPropStruct *>(Block(static_cast<size_t>(in->numItems) * sizeof(QzPropStruct)));
  if (props == nullptr) return false;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    props[i].prop = in->propList[i].prop;
    qz::wire::SetWireValue(&props[i].value, in->propList[i].value);
  }
  out->QzPropList_len = in->numItems;
  out->QzPropList_val = props;
  return true;
}

bool RequestCopies::PropsList(const QZPropListList *in, QzPropListList *out) {
  *out = QzPropListList{};
  if (in == nullptr || in->numItems == 0 || in->propListList == nullptr) return true;
  auto *lists = static_cast<QzPropList *>(Block(static_cast<size_t>(in->numItems) * sizeof(QzPropList)));
  if (lists == nullptr) return false;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    if (!Props(&in->propListList[i], &lists[i])) return false;
  }
  out->QzPropListList_len = in->numItems;
  out->QzPropListList_val = lists;
  return true;
}

bool RequestCopies::Schema(const QZCompoundSchema *in, QzCompoundSchema12 *out) {
  return qz::wire::BuildWireCompoundSchema(in, out, &tree_);
}

bool RequestCopies::Archive(const QZArchiveInfoStruct *in, QzArchiveInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  SameArchive(*in, out);
  for (const ArchiveOption &o : kArchiveOptions) {
    if ((in->archiveType & o.apiBit) == 0) continue;
    if (o.typeWord) {
      out->archiveTarget.tag |= o.wireBit;
    } else {
      out->options |= o.wireBit;
    }
  }
  /* The target holds one destination: a directory path, when one is named,
   * takes the place of a form name (the two would share the same bytes). */
  if ((in->archiveType & kToDirectory) != 0) {
    out->archiveTarget.tag &= ~static_cast<uint32_t>(kToForm);
    const char *path = in->archiveDest.dirPath != nullptr ? in->archiveDest.dirPath : "";
    const size_t length = std::strlen(path);
    auto *copy = static_cast<char *>(Block(length + 1));
    if (copy == nullptr) return false;
    std::memcpy(copy, path, length + 1);
    out->archiveTarget.QzArchiveTarget_u.dirPath = copy;
  } else if ((in->archiveType & kToForm) != 0) {
    qz::wire::CopyFixedName(out->archiveTarget.QzArchiveTarget_u.formName, sizeof(QzNameType8),
                            in->archiveDest.formName, sizeof in->archiveDest.formName);
  }
  qz::wire::CopyFixedName(out->archiveFrom, sizeof out->archiveFrom, in->archiveFrom, sizeof in->archiveFrom);
  return tree_.Build(&in->query, &out->query);
}

bool RequestCopies::Audit(const QZAuditInfoStruct *in, QzAuditInfoStruct14 *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  SameAudit(*in, out);
  qz::wire::CopyFixedName(out->formName, sizeof out->formName, in->formName, sizeof in->formName);
  out->auditMask = in->auditOnlyChangedFields;
  return tree_.Build(&in->query, &out->query);
}

/* ---- replies ---- */


int TakeText(uint32_t length, char **text, char **out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (*text == nullptr) return 0;
  const size_t n = strnlen(*text, length);
  auto *copy = static_cast<char *>(qz::Malloc(n + 1));
  if (copy == nullptr) return QZ_MSG_NO_MEMORY;
  std::memcpy(copy, *text, n);
  copy[n] = '\0';
  *out = copy;
  return 0;
}

int TakeTextList(QzTextStringList *wire, QZTextStringList *out) {
  *out = QZTextStringList{};
  const uint32_t n = wire->QzTextStringList_len;
  if (n == 0 || wire->QzTextStringList_val == nullptr) return 0;
  auto **texts = static_cast<char **>(qz::Calloc(n, sizeof(char *)));
  if (texts == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    QzTextString &t = wire->QzTextStringList_val[i];
    if (TakeText(t.QzTextString_len, &t.QzTextString_val, &texts[i]) != 0) {
      QZTextStringList partial = {i, texts};
      FreeQZTextStringList(&partial, QZ_FALSE);
      return QZ_MSG_NO_MEMORY;
    }
  }
  out->numItems = n;
  out->textStringList = texts;
  return 0;
}

int TakeNameTexts(QzTextStringList *wire, QZNameList *out) {
  *out = QZNameList{};
  const uint32_t rc = convert8TslToQZNameList(wire);
  if (rc != 0) return static_cast<int>(rc);
  std::memcpy(static_cast<void *>(out), wire, sizeof *out);
  std::memset(static_cast<void *>(wire), 0, sizeof *wire);
  Settle(*out);
  return 0;
}

int TakeProps(QzPropList *wire, QZPropList *out) {
  *out = QZPropList{};
  const uint32_t n = wire->QzPropList_len;
  if (n == 0 || wire->QzPropList_val == nullptr) return 0;
  auto *props = static_cast<QZPropStruct *>(qz::Calloc(n, sizeof(QZPropStruct)));
  if (props == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    props[i].prop = wire->QzPropList_val[i].prop;
    qz::wire::TakeValue(&wire->QzPropList_val[i].value, &props[i].value);
  }
  out->numItems = n;
  out->propList = props;
  return 0;
}

int TakePropsList(QzPropListList *wire, QZPropListList *out) {
  *out = QZPropListList{};
  const uint32_t n = wire->QzPropListList_len;
  if (n == 0 || wire->QzPropListList_val == nullptr) return 0;
  auto *lists = static_cast<QZPropList *>(qz::Calloc(n, sizeof(QZPropList)));
  if (lists == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    if (TakeProps(&wire->QzPropListList_val[i], &lists[i]) != 0) {
      QZPropListList partial = {i, lists};
      FreeQZPropListList(&partial, QZ_FALSE);
      return QZ_MSG_NO_MEMORY;
    }
  }
  out->numItems = n;
  out->propListList = lists;
  return 0;
}

int TakeArchive(QzArchiveInfoStruct *wire, QZArchiveInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  int rc = qz::wire::ApiQualifier(wire->query, &out->query);
  if (rc != 0) return rc;
  const uint32_t tag = wire->archiveTarget.tag;
  QZULong32 type = 0;
  for (const ArchiveOption &o : kArchiveOptions) {
    const uint32_t word = o.typeWord ? tag : wire->options;
    if ((word & o.wireBit) != 0) type |= o.apiBit;
  }
  /* Type bits the table does not name travel on unchanged. */
  type |= tag & ~static_cast<uint32_t>(kToForm | 2 | kToDirectory);
  if ((tag & kToDirectory) != 0) {
    out->archiveDest.dirPath = wire->archiveTarget.QzArchiveTarget_u.dirPath;
    wire->archiveTarget.QzArchiveTarget_u.dirPath = nullptr;
  } else if ((tag & kToForm) != 0) {
    TakeName(out->archiveDest.formName, sizeof out->archiveDest.formName,
             wire->archiveTarget.QzArchiveTarget_u.formName, sizeof(QzNameType8));
  }
  SameArchive(*wire, out);
  out->archiveType = type;
  TakeName(out->archiveFrom, sizeof out->archiveFrom, wire->archiveFrom, sizeof wire->archiveFrom);
  return 0;
}

int TakeArchiveList(QzArchiveInfoList *wire, QZArchiveInfoList *out) {
  *out = QZArchiveInfoList{};
  const uint32_t n = wire->QzArchiveInfoList_len;
  if (n == 0 || wire->QzArchiveInfoList_val == nullptr) return 0;
  auto *items = static_cast<QZArchiveInfoStruct *>(qz::Calloc(n, sizeof(QZArchiveInfoStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    int rc = TakeArchive(&wire->QzArchiveInfoList_val[i], &items[i]);
    if (rc != 0) {
      QZArchiveInfoList partial = {i, items};
      FreeQZArchiveInfoList(&partial, QZ_FALSE);
      return rc;
    }
  }
  out->numItems = n;
  out->archiveInfoList = items;
  return 0;
}

int TakeAudit(QzAuditInfoStruct14 *wire, QZAuditInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  int rc = qz::wire::ApiQualifier(wire->query, &out->query);
  if (rc != 0) return rc;
  SameAudit(*wire, out);
  TakeName(out->formName, sizeof out->formName, wire->formName, sizeof wire->formName);
  out->auditOnlyChangedFields = wire->auditMask;
  return 0;
}

int TakeAuditList(QzAuditInfoList14 *wire, QZAuditInfoList *out) {
  *out = QZAuditInfoList{};
  const uint32_t n = wire->QzAuditInfoList14_len;
  if (n == 0 || wire->QzAuditInfoList14_val == nullptr) return 0;
  auto *items = static_cast<QZAuditInfoStruct *>(qz::Calloc(n, sizeof(QZAuditInfoStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    int rc = TakeAudit(&wire->QzAuditInfoList14_val[i], &items[i]);
    if (rc != 0) {
      QZAuditInfoList partial = {i, items};
      FreeQZAuditInfoList(&partial, QZ_FALSE);
      return rc;
    }
  }
  out->numItems = n;
  out->auditInfoList = items;
  return 0;
}

int TakeSchema(QzCompoundSchema12 *wire, QZCompoundSchema *out) { return qz::wire::ApiCompoundSchema(*wire, out); }

int TakeSchemaList(QzCompoundSchemaList12 *wire, QZCompoundSchemaList *out) {
  return qz::wire::ApiCompoundSchemaList(*wire, out);
}

int ServeChangeReply(Frame &f, QZIControlStruct *control, QzStatusOnly12Out *reply, bool served) {
  if (!served) {
    f.Failed();
    ReleaseReply(xdr_QzStatusOnly12Out, reply);
    return f.Result();
  }
  f.Merge(&reply->status);
  TakeTimes(control, reply->control);
  ReleaseReply(xdr_QzStatusOnly12Out, reply);
  return f.Highest();
}

int DeleteByName(CallId id, QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                 QZStatusList *status) {
  Frame f(id, status);
  if (!f.Open(true)) return f.Result();
  QzDeleteObject12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.deleteOption = deleteOption;
  return ServeChange(f, control, &request);
}

void TakeName(char *out, size_t outSize, const char *wire, size_t wireSize) {
  qz::wire::CopyFixedName(out, outSize, wire, wireSize);
}

}  // namespace qzi
