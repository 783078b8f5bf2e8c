/*
 * The crossings of the form structures (forms_bridge.h). Where element
 * layouts agree the check is made here at compile time; qualifiers and
 * values differ in size, so those are rebuilt: on the way out as wire nodes
 * owned by the request's WireForms, on the way back as a borrowed API view
 * of the reply that the API copy routines then copy for the caller.
 */
#include "calls/forms_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/def_shape.h"
#include "calls/value_bridge.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "qzapi_status.h"
#include "wire/wire_call_forms.h"

namespace qz::calls {

namespace {

static_assert(sizeof(QZPermissionStruct) == sizeof(QzPermissionStruct), "permission layout");
static_assert(sizeof(QZEntryListFieldStruct) == sizeof(QzEntryListFieldStruct), "query-list field layout");
static_assert(sizeof(QZSortStruct) == sizeof(QzSortStruct), "sort layout");
static_assert(sizeof(QZIndexStruct) == sizeof(QzIndexStruct10) &&
                  offsetof(QZIndexStruct, indexName) == offsetof(QzIndexStruct10, indexName) &&
                  offsetof(QZIndexStruct, dataMappingUsageCnt) ==
                      offsetof(QzIndexStruct10, dataMappingUsageCnt),
              "index layout");
static_assert(sizeof(QZDataMappingInfoStruct) == sizeof(QzDataMappingInfoStruct) &&
                  offsetof(QZDataMappingInfoStruct, foreignKeyFieldIdList) ==
                      offsetof(QzDataMappingInfoStruct, foreignKeyFieldIdList) &&
                  offsetof(QZDataMappingInfoStruct, writeOrder) ==
                      offsetof(QzDataMappingInfoStruct, writeOrder),
              "data mapping layout");
static_assert(sizeof(QZSchemaInheritanceStruct) == sizeof(QzSchemaInheritanceStruct) &&
                  offsetof(QZSchemaInheritanceStruct, dataMappingInfoList) ==
                      offsetof(QzSchemaInheritanceStruct, dataMappingInfoList),
              "inheritance layout");
static_assert(sizeof(QZDayStruct) == sizeof(QzDayStruct), "schedule layout");
static_assert(sizeof(QZNameType) == sizeof(QzNameType8) &&
                  sizeof(QZAccessNameType) == sizeof(QzAccessNameType),
              "name layout");
static_assert(sizeof(QZViewSchema) == sizeof(QzViewSchema12) &&
                  sizeof(QZVendorSchema) == sizeof(QzVendorSchema12) &&
                  offsetof(QZViewSchema, keyField) == offsetof(QzViewSchema12, keyField) &&
                  offsetof(QZVendorSchema, tableName) == offsetof(QzVendorSchema12, tableName),
              "view and vendor layouts");
static_assert(sizeof(QZBoolean) == sizeof(QzBoolean) && sizeof(QZTimestamp) == sizeof(QzTimestamp),
              "scalar layouts");

template <class A, class W>
W ShareList(const A *list) {
  static_assert(sizeof(W) == sizeof(A), "list layout");
  W out = {};
  if (list != nullptr) std::memcpy(static_cast<void *>(&out), list, sizeof out);
  return out;
}

/* A reply's qualifier seen in the API layout: the nodes are this record's,
 * the leaves (texts, value data, currency parts) stay the reply's. */
class ApiQualifierView {
 public:
  ~ApiQualifierView() {
    for (void *p : nodes_) std::free(p);
  }
  bool Build(const QzQualifierStruct8 &in, QZQualifierStruct *out) {
    *out = QZQualifierStruct{};
    return Qualifier(in, out, 0);
  }

 private:
  static constexpr int kMaxDepth = WireQualifier::kMaxDepth;

  void *Node(size_t size) {
    void *p = std::calloc(1, size);
    if (p != nullptr) nodes_.push_back(p);
    return p;
  }

  bool Sub(const QzQualifierStruct8 *from, QZQualifierStruct **to, int depth) {
    *to = nullptr;
    if (from == nullptr) return true;
    *to = static_cast<QZQualifierStruct *>(Node(sizeof(QZQualifierStruct)));
    return *to != nullptr && Qualifier(*from, *to, depth + 1);
  }

  bool Qualifier(const QzQualifierStruct8 &in, QZQualifierStruct *out, int depth) {
    if (depth > kMaxDepth) return false;
    out->operation = in.operation;
    const auto &u = in.QzQualifierStruct8_u;
    switch (in.operation) {
      case QZ_COND_OP_AND:
        return Sub(u.andQual.operandLeft, &out->u.andQual.operandLeft, depth) &&
               Sub(u.andQual.operandRight, &out->u.andQual.operandRight, depth);
      case QZ_COND_OP_OR:
        return Sub(u.orQual.operandLeft, &out->u.orQual.operandLeft, depth) &&
               Sub(u.orQual.operandRight, &out->u.orQual.operandRight, depth);
      case QZ_COND_OP_NOT:
        return Sub(u.notQual, &out->u.notQual, depth);
      case QZ_COND_OP_REL_OP: {
        if (u.relOp == nullptr) return true;
        auto *rel = static_cast<QZRelOpStruct *>(Node(sizeof(QZRelOpStruct)));
        if (rel == nullptr) return false;
        out->u.relOp = rel;
        rel->operation = u.relOp->operation;
        return Operand(u.relOp->operandLeft, &rel->operandLeft, depth + 1) &&
               Operand(u.relOp->operandRight, &rel->operandRight, depth + 1);
      }
      default:
        out->u.fieldId = u.fieldId;
        return true;
    }
  }

  bool Operand(const QzFieldValueOrArithStruct8 &in, QZFieldValueOrArithStruct *out, int depth) {
    if (depth > kMaxDepth) return false;
    out->tag = in.tag;
    const auto &u = in.QzFieldValueOrArithStruct8_u;
    switch (in.tag) {
      case QZ_FVA_VALUE:
        out->u.value = ApiValue(u.value);
        return true;
      case QZ_FVA_ARITH: {
        if (u.arithOp == nullptr) return true;
        auto *op = static_cast<QZArithOpStruct *>(Node(sizeof(QZArithOpStruct)));
        if (op == nullptr) return false;
        out->u.arithOp = op;
        op->operation = u.arithOp->operation;
        return Operand(u.arithOp->operandLeft, &op->operandLeft, depth + 1) &&
               Operand(u.arithOp->operandRight, &op->operandRight, depth + 1);
      }
      case QZ_FVA_STAT_HISTORY:
        std::memcpy(&out->u.statHistory, &u.statHistory, sizeof out->u.statHistory);
        return true;
      case QZ_FVA_VALUE_SET: {
        const QzValueList &set = u.valueSet;
        if (set.QzValueList_len == 0 || set.QzValueList_val == nullptr) return true;
        auto *values = static_cast<QZValueStruct *>(Node(set.QzValueList_len * sizeof(QZValueStruct)));
        if (values == nullptr) return false;
        for (uint32_t i = 0; i < set.QzValueList_len; ++i) values[i] = ApiValue(set.QzValueList_val[i]);
        out->u.valueSet.numItems = set.QzValueList_len;
        out->u.valueSet.valueList = values;
        return true;
      }
      case QZ_FVA_CURRENCY_FIELD:
      case QZ_FVA_CURRENCY_FIELD_TRAN:
      case QZ_FVA_CURRENCY_FIELD_DB:
      case QZ_FVA_CURRENCY_FIELD_CURRENT:
        out->u.currencyField = reinterpret_cast<QZCurrencyPartStruct *>(u.currencyField);
        return true;
      case QZ_FVA_VALUE_SET_QUERY:
      case QZ_FVA_QUERY: {
        const QzQueryValueStruct8 *q = u.queryValue;
        if (q == nullptr) return true;
        auto *query = static_cast<QZQueryValueStruct *>(Node(sizeof(QZQueryValueStruct)));
        if (query == nullptr) return false;
        out->u.queryValue = query;
        CopyFixedName(query->schema, sizeof query->schema, q->schema, sizeof q->schema);
        CopyFixedName(query->server, sizeof query->server, q->server, sizeof q->server);
        query->valueField = q->valueField;
        query->multiMatchCode = q->multiMatchCode;
        if (q->qualifier == nullptr) return true;
        query->qualifier = static_cast<QZQualifierStruct *>(Node(sizeof(QZQualifierStruct)));
        return query->qualifier != nullptr && Qualifier(*q->qualifier, query->qualifier, depth + 1);
      }
      default:
        out->u.fieldId = u.fieldId;
        return true;
    }
  }

  std::vector<void *> nodes_;
};

/* Fills `count` API elements from wire elements with `one`; on failure the
 * elements made so far are released with `release` and the array freed. */
template <class A, class W, class One, class Release>
int BuildArray(uint32_t count, const W *wire, A **out, One one, Release release) {
  *out = nullptr;
  if (count == 0 || wire == nullptr) return 0;
  auto *array = static_cast<A *>(qz::Calloc(count, sizeof(A)));
  if (array == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < count; ++i) {
    int rc = one(wire[i], &array[i]);
    if (rc != 0) {
      for (uint32_t j = 0; j < i; ++j) release(&array[j], 0);
      std::free(array);
      return rc;
    }
  }
  *out = array;
  return 0;
}

}  // namespace

/* ---- requests ---- */

WireForms::~WireForms() {
  for (void *p : blocks_) std::free(p);
}

void *WireForms::Block(size_t size) {
  void *p = std::calloc(1, size);
  if (p != nullptr) blocks_.push_back(p);
  return p;
}

bool WireForms::Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) {
  return tree_.Build(in, out);
}

bool WireForms::CompoundSchema(const QZCompoundSchema *in, QzCompoundSchema12 *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  out->schemaType = in->schemaType;
  auto &u = out->QzCompoundSchema12_u;
  switch (in->schemaType) {
    case QZ_SCHEMA_JOIN:
      CopyFixedName(u.join.memberA, sizeof u.join.memberA, in->u.join.memberA, sizeof in->u.join.memberA);
      CopyFixedName(u.join.memberB, sizeof u.join.memberB, in->u.join.memberB, sizeof in->u.join.memberB);
      u.join.option = in->u.join.option;
      return tree_.Build(&in->u.join.joinQual, &u.join.joinQual);
    case QZ_SCHEMA_VIEW:
      std::memcpy(&u.view, &in->u.view, sizeof u.view);
      return true;
    case QZ_SCHEMA_VENDOR:
      std::memcpy(&u.vendor, &in->u.vendor, sizeof u.vendor);
      return true;
    default:
      return true;
  }
}

bool WireForms::PropList(const QZPropList *in, QzPropList *out) {
  *out = QzPropList{};
  if (in == nullptr || in->numItems == 0 || in->propList == nullptr) return true;
  auto *props = static_cast<QzPropStruct *>(Block(in->numItems * sizeof(QzPropStruct)));
  if (props == nullptr) return false;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    props[i].prop = in->propList[i].prop;
    SetWireValue(&props[i].value, in->propList[i].value);
  }
  out->QzPropList_len = in->numItems;
  out->QzPropList_val = props;
  return true;
}

bool WireForms::ArchiveInfo(const QZArchiveInfoStruct *in, QzArchiveInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  out->enable = in->enable;
  /* A directory target (its path in the record's union) travels alone:
   * the wire has targets 0 to 3 (form name, delete) and 4 or 8 (path). */
  if ((in->archiveType & kArchiveToDirectory) != 0) {
    out->archiveTarget.tag = in->archiveType & kArchiveToDirectory;
    out->archiveTarget.QzArchiveTarget_u.dirPath =
        const_cast<char *>(in->archiveDest.dirPath != nullptr ? in->archiveDest.dirPath : "");
  } else {
    out->archiveTarget.tag = in->archiveType & (kArchiveToForm | kArchiveDelete);
    if ((in->archiveType & kArchiveToForm) != 0) {
      CopyFixedName(out->archiveTarget.QzArchiveTarget_u.formName, sizeof(QzNameType8),
               in->archiveDest.formName, sizeof in->archiveDest.formName);
    }
  }
  if ((in->archiveType & kArchiveNoAttachments) != 0) out->options |= 1;
  if ((in->archiveType & kArchiveNoDiaries) != 0) out->options |= 2;
  std::memcpy(&out->archiveTime, &in->archiveTime, sizeof out->archiveTime);
  CopyFixedName(out->archiveFrom, sizeof out->archiveFrom, in->archiveFrom, sizeof in->archiveFrom);
  return tree_.Build(&in->query, &out->query);
}

bool WireForms::AuditInfo(const QZAuditInfoStruct *in, QzAuditInfoStruct14 *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  out->enable = in->enable;
  out->style = in->style;
  CopyFixedName(out->formName, sizeof out->formName, in->formName, sizeof in->formName);
  out->auditMask = in->auditOnlyChangedFields;
  return tree_.Build(&in->query, &out->query);
}

QzPermissionList WirePermissions(const QZPermissionList *list) {
  return ShareList<QZPermissionList, QzPermissionList>(list);
}
QzEntryListFieldList WireEntryListFields(const QZEntryListFieldList *list) {
  return ShareList<QZEntryListFieldList, QzEntryListFieldList>(list);
}
QzSortList WireSorts(const QZSortList *list) { return ShareList<QZSortList, QzSortList>(list); }
QzIndexList10 WireIndexes(const QZIndexList *list) { return ShareList<QZIndexList, QzIndexList10>(list); }

/* ---- replies ---- */

int ApiQualifier(const QzQualifierStruct8 &wire, QZQualifierStruct *out) {
  *out = QZQualifierStruct{};
  ApiQualifierView view;
  QZQualifierStruct borrowed;
  if (!view.Build(wire, &borrowed)) return QZ_MSG_NO_MEMORY;
  if (CopyQZQualifierStruct(out, &borrowed) != 0) {
    FreeQZQualifierStruct(out, 0);
    *out = QZQualifierStruct{};
    return QZ_MSG_NO_MEMORY;
  }
  return 0;
}

int ApiCompoundSchema(const QzCompoundSchema12 &wire, QZCompoundSchema *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  const auto &u = wire.QzCompoundSchema12_u;
  switch (wire.schemaType) {
    case QZ_SCHEMA_JOIN: {
      CopyFixedName(out->u.join.memberA, sizeof out->u.join.memberA, u.join.memberA, sizeof u.join.memberA);
      CopyFixedName(out->u.join.memberB, sizeof out->u.join.memberB, u.join.memberB, sizeof u.join.memberB);
      out->u.join.option = u.join.option;
      int rc = ApiQualifier(u.join.joinQual, &out->u.join.joinQual);
      if (rc != 0) {
        std::memset(static_cast<void *>(out), 0, sizeof *out);
        return rc;
      }
      break;
    }
    case QZ_SCHEMA_VIEW:
      std::memcpy(&out->u.view, &u.view, sizeof out->u.view);
      out->u.view.tableName[sizeof out->u.view.tableName - 1] = '\0';
      out->u.view.keyField[sizeof out->u.view.keyField - 1] = '\0';
      break;
    case QZ_SCHEMA_VENDOR:
      std::memcpy(&out->u.vendor, &u.vendor, sizeof out->u.vendor);
      out->u.vendor.tableName[sizeof out->u.vendor.tableName - 1] = '\0';
      out->u.vendor.vendorName[sizeof out->u.vendor.vendorName - 1] = '\0';
      break;
    default:
      break;
  }
  out->schemaType = wire.schemaType;
  return 0;
}

int ApiCompoundSchemaList(const QzCompoundSchemaList12 &wire, QZCompoundSchemaList *out) {
  *out = QZCompoundSchemaList{};
  int rc = BuildArray(wire.QzCompoundSchemaList12_len, wire.QzCompoundSchemaList12_val,
                      &out->compoundSchemaList,
                      [](const QzCompoundSchema12 &w, QZCompoundSchema *a) { return ApiCompoundSchema(w, a); },
                      FreeQZCompoundSchema);
  if (rc == 0 && out->compoundSchemaList != nullptr) out->numItems = wire.QzCompoundSchemaList12_len;
  return rc;
}

int ApiPropList(const QzPropList &wire, QZPropList *out) {
  *out = QZPropList{};
  if (wire.QzPropList_len == 0 || wire.QzPropList_val == nullptr) return 0;
  auto *borrowed = static_cast<QZPropStruct *>(qz::Calloc(wire.QzPropList_len, sizeof(QZPropStruct)));
  if (borrowed == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < wire.QzPropList_len; ++i) {
    borrowed[i].prop = wire.QzPropList_val[i].prop;
    borrowed[i].value = ApiValue(wire.QzPropList_val[i].value);
  }
  QZPropList view = {wire.QzPropList_len, borrowed};
  int rc = CopyQZPropList(out, &view);
  std::free(borrowed);
  if (rc != 0) {
    FreeQZPropList(out, 0);
    *out = QZPropList{};
    return QZ_MSG_NO_MEMORY;
  }
  return 0;
}

int ApiPropListList(const QzPropListList &wire, QZPropListList *out) {
  *out = QZPropListList{};
  int rc = BuildArray(wire.QzPropListList_len, wire.QzPropListList_val, &out->propListList,
                      [](const QzPropList &w, QZPropList *a) { return ApiPropList(w, a); }, FreeQZPropList);
  if (rc == 0 && out->propListList != nullptr) out->numItems = wire.QzPropListList_len;
  return rc;
}

int ApiArchiveInfo(const QzArchiveInfoStruct &wire, QZArchiveInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  const uint32_t tag = wire.archiveTarget.tag;
  QZULong32 type = tag;
  if ((wire.options & 1) != 0) type |= kArchiveNoAttachments;
  if ((wire.options & 2) != 0) type |= kArchiveNoDiaries;
  if ((tag & kArchiveToDirectory) != 0) {
    out->archiveDest.dirPath =
        strdup(wire.archiveTarget.QzArchiveTarget_u.dirPath != nullptr ? wire.archiveTarget.QzArchiveTarget_u.dirPath
                                                                       : "");
    if (out->archiveDest.dirPath == nullptr) return QZ_MSG_NO_MEMORY;
  } else if ((tag & kArchiveToForm) != 0) {
    CopyFixedName(out->archiveDest.formName, sizeof out->archiveDest.formName,
             wire.archiveTarget.QzArchiveTarget_u.formName, sizeof(QzNameType8));
  }
  int rc = ApiQualifier(wire.query, &out->query);
  if (rc != 0) {
    if ((tag & kArchiveToDirectory) != 0) std::free(out->archiveDest.dirPath);
    std::memset(static_cast<void *>(out), 0, sizeof *out);
    return rc;
  }
  out->enable = wire.enable;
  out->archiveType = type;
  std::memcpy(&out->archiveTime, &wire.archiveTime, sizeof out->archiveTime);
  CopyFixedName(out->archiveFrom, sizeof out->archiveFrom, wire.archiveFrom, sizeof wire.archiveFrom);
  return 0;
}

int ApiArchiveInfoList(const QzArchiveInfoList &wire, QZArchiveInfoList *out) {
  *out = QZArchiveInfoList{};
  int rc = BuildArray(wire.QzArchiveInfoList_len, wire.QzArchiveInfoList_val, &out->archiveInfoList,
                      [](const QzArchiveInfoStruct &w, QZArchiveInfoStruct *a) { return ApiArchiveInfo(w, a); },
                      FreeQZArchiveInfoStruct);
  if (rc == 0 && out->archiveInfoList != nullptr) out->numItems = wire.QzArchiveInfoList_len;
  return rc;
}

int ApiAuditInfo(const QzAuditInfoStruct14 &wire, QZAuditInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  int rc = ApiQualifier(wire.query, &out->query);
  if (rc != 0) return rc;
  out->enable = wire.enable;
  out->style = wire.style;
  CopyFixedName(out->formName, sizeof out->formName, wire.formName, sizeof wire.formName);
  out->auditOnlyChangedFields = wire.auditMask;
  return 0;
}

int ApiAuditInfoList(const QzAuditInfoList14 &wire, QZAuditInfoList *out) {
  *out = QZAuditInfoList{};
  int rc = BuildArray(wire.QzAuditInfoList14_len, wire.QzAuditInfoList14_val, &out->auditInfoList,
                      [](const QzAuditInfoStruct14 &w, QZAuditInfoStruct *a) { return ApiAuditInfo(w, a); },
                      FreeQZAuditInfoStruct);
  if (rc == 0 && out->auditInfoList != nullptr) out->numItems = wire.QzAuditInfoList14_len;
  return rc;
}


void MovePermissions(QzPermissionList *wire, QZPermissionList *out) { MoveList(wire, out); }
void MovePermissionsList(QzPermissionListList *wire, QZPermissionListList *out) { MoveList(wire, out); }
void MoveInternalIds(QzInternalIdList *wire, QZInternalIdList *out) { MoveList(wire, out); }
void MoveInternalIdsList(QzInternalIdListList *wire, QZInternalIdListList *out) { MoveList(wire, out); }
void MoveEntryListFields(QzEntryListFieldList *wire, QZEntryListFieldList *out) { MoveList(wire, out); }
void MoveEntryListFieldsList(QzEntryListFieldListList *wire, QZEntryListFieldListList *out) {
  MoveList(wire, out);
}
void MoveSorts(QzSortList *wire, QZSortList *out) { MoveList(wire, out); }
void MoveSortsList(QzSortListList *wire, QZSortListList *out) { MoveList(wire, out); }
void MoveIndexes(QzIndexList10 *wire, QZIndexList *out) { MoveList(wire, out); }
void MoveIndexesList(QzIndexListList10 *wire, QZIndexListList *out) { MoveList(wire, out); }
void MoveInheritance(QzSchemaInheritanceList *wire, QZSchemaInheritanceList *out) { MoveList(wire, out); }
void MoveInheritanceList(QzSchemaInheritanceListList *wire, QZSchemaInheritanceListList *out) {
  MoveList(wire, out);
}
void MoveNames(QzNameList8 *wire, QZNameList *out) { MoveList(wire, out); }
void MoveAccessNames(QzAccessNameList *wire, QZAccessNameList *out) { MoveList(wire, out); }
void MoveBooleans(QzBooleanList *wire, QZBooleanList *out) { MoveList(wire, out); }
void MoveTimestamps(QzTimestampList *wire, QZTimestampList *out) { MoveList(wire, out); }
void MoveUnsignedInts(QzUnsignedIntList *wire, QZUnsignedIntList *out) { MoveList(wire, out); }

}  // namespace qz::calls
