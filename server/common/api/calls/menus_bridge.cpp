/*
 * Character menus, query menus, qualifiers and property lists between the
 * API structures and the layout-10 wire menu (menus_bridge.h). Outgoing
 * menus share the caller's texts and values; incoming ones are copied into
 * new API structures so that the caller's release routines and the reply's
 * XDR release never meet the same block.
 */
#include "calls/menus_bridge.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/def_shape.h"
#include "calls/value_bridge.h"
#include "qzapi_status.h"
#include "qzapi_qual.h"
#include "wire/wire_qual.h"

namespace qz::calls {

static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "menu label layout");
static_assert(sizeof(QZServerNameType) == sizeof(QzServerNameType), "server name layout");
static_assert(sizeof(QZCurrencyPartStruct) == sizeof(QzCurrencyPartStruct), "currency part layout");
static_assert(sizeof(QZStatHistoryValue) == sizeof(QzStatHistoryValue), "history layout");

namespace {

constexpr int kMaxDepth = 512;
constexpr int kNoMemory = QZ_MSG_NO_MEMORY;

/* A fixed-size name into a fixed-size field, always terminated. */
template <size_t N, size_t M>
void CopyName(char (&to)[N], const char (&from)[M]) {
  size_t n = strnlen(from, (M < N ? M : N) - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

/* A copy of a text (null stays null); false without memory. */
bool Dup(const char *from, char **to) {
  *to = nullptr;
  if (from == nullptr) return true;
  *to = strdup(from);
  return *to != nullptr;
}

bool CopyValue(const QzValueStruct &wire, QZValueStruct *out) {
  QZValueStruct view = ApiValue(wire);
  *out = QZValueStruct{};
  return CopyQZValueStruct(out, &view) == 0;
}

int QualifierAt(const QzQualifierStruct8 &in, QZQualifierStruct *out, int depth);

int OperandAt(const QzFieldValueOrArithStruct8 &in, QZFieldValueOrArithStruct *out, int depth) {
  if (depth > kMaxDepth) return kNoMemory;
  *out = QZFieldValueOrArithStruct{};
  out->tag = in.tag;
  const auto &u = in.QzFieldValueOrArithStruct8_u;
  switch (in.tag) {
    case QZ_FVA_VALUE:
      return CopyValue(u.value, &out->u.value) ? 0 : kNoMemory;
    case QZ_FVA_ARITH: {
      if (u.arithOp == nullptr) return 0;
      auto *op = static_cast<QZArithOpStruct *>(std::calloc(1, sizeof(QZArithOpStruct)));
      if (op == nullptr) return kNoMemory;
      out->u.arithOp = op;
      op->operation = u.arithOp->operation;
      int rc = OperandAt(u.arithOp->operandLeft, &op->operandLeft, depth + 1);
      return rc != 0 ? rc : OperandAt(u.arithOp->operandRight, &op->operandRight, depth + 1);
    }
    case QZ_FVA_STAT_HISTORY:
      std::memcpy(&out->u.statHistory, &u.statHistory, sizeof out->u.statHistory);
      return 0;
    case QZ_FVA_VALUE_SET: {
      uint32_t n = u.valueSet.QzValueList_len;
      if (n == 0 || u.valueSet.QzValueList_val == nullptr) return 0;
      auto *values = static_cast<QZValueStruct *>(std::calloc(n, sizeof(QZValueStruct)));
      if (values == nullptr) return kNoMemory;
      out->u.valueSet.valueList = values;
      for (uint32_t i = 0; i < n; ++i) {
        if (!CopyValue(u.valueSet.QzValueList_val[i], &values[i])) return kNoMemory;
        out->u.valueSet.numItems = i + 1;
      }
      return 0;
    }
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: {
      if (u.currencyField == nullptr) return 0;
      auto *part = static_cast<QZCurrencyPartStruct *>(std::malloc(sizeof(QZCurrencyPartStruct)));
      if (part == nullptr) return kNoMemory;
      std::memcpy(part, u.currencyField, sizeof *part);
      out->u.currencyField = part;
      return 0;
    }
    case QZ_FVA_VALUE_SET_QUERY:
    case QZ_FVA_QUERY: {
      const QzQueryValueStruct8 *q = u.queryValue;
      if (q == nullptr) return 0;
      auto *query = static_cast<QZQueryValueStruct *>(std::calloc(1, sizeof(QZQueryValueStruct)));
      if (query == nullptr) return kNoMemory;
      out->u.queryValue = query;
      CopyName(query->schema, q->schema);
      CopyName(query->server, q->server);
      query->valueField = q->valueField;
      query->multiMatchCode = q->multiMatchCode;
      if (q->qualifier == nullptr) return 0;
      query->qualifier = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
      if (query->qualifier == nullptr) return kNoMemory;
      return QualifierAt(*q->qualifier, query->qualifier, depth + 1);
    }
    default:
      out->u.fieldId = u.fieldId;
      return 0;
  }
}

int QualifierAt(const QzQualifierStruct8 &in, QZQualifierStruct *out, int depth) {
  if (depth > kMaxDepth) return kNoMemory;
  *out = QZQualifierStruct{};
  out->operation = in.operation;
  const auto &u = in.QzQualifierStruct8_u;
  auto sub = [depth](const QzQualifierStruct8 *from, QZQualifierStruct **to) {
    *to = nullptr;
    if (from == nullptr) return 0;
    *to = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
    if (*to == nullptr) return kNoMemory;
    return QualifierAt(*from, *to, depth + 1);
  };
  switch (in.operation) {
    case QZ_COND_OP_AND: {
      int rc = sub(u.andQual.operandLeft, &out->u.andQual.operandLeft);
      return rc != 0 ? rc : sub(u.andQual.operandRight, &out->u.andQual.operandRight);
    }
    case QZ_COND_OP_OR: {
      int rc = sub(u.orQual.operandLeft, &out->u.orQual.operandLeft);
      return rc != 0 ? rc : sub(u.orQual.operandRight, &out->u.orQual.operandRight);
    }
    case QZ_COND_OP_NOT:
      return sub(u.notQual, &out->u.notQual);
    case QZ_COND_OP_REL_OP: {
      if (u.relOp == nullptr) return 0;
      auto *rel = static_cast<QZRelOpStruct *>(std::calloc(1, sizeof(QZRelOpStruct)));
      if (rel == nullptr) return kNoMemory;
      out->u.relOp = rel;
      rel->operation = u.relOp->operation;
      int rc = OperandAt(u.relOp->operandLeft, &rel->operandLeft, depth + 1);
      return rc != 0 ? rc : OperandAt(u.relOp->operandRight, &rel->operandRight, depth + 1);
    }
    default:
      out->u.fieldId = u.fieldId;
      return 0;
  }
}

int CopyFieldValues(const QzFieldValueList &in, QZFieldValueList *out) {
  *out = QZFieldValueList{};
  uint32_t n = in.QzFieldValueList_len;
  if (n == 0 || in.QzFieldValueList_val == nullptr) return 0;
  out->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(n, sizeof(QZFieldValueStruct)));
  if (out->fieldValueList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->fieldValueList[i].fieldId = in.QzFieldValueList_val[i].fieldId;
    if (!CopyValue(in.QzFieldValueList_val[i].value, &out->fieldValueList[i].value)) return kNoMemory;
    out->numItems = i + 1;
  }
  return 0;
}

int CopyQualifierList(const QzQualifierList8 &in, QZQualifierList *out) {
  *out = QZQualifierList{};
  uint32_t n = in.QzQualifierList8_len;
  if (n == 0 || in.QzQualifierList8_val == nullptr) return 0;
  out->qualifierList = static_cast<QZQualifierStruct *>(std::calloc(n, sizeof(QZQualifierStruct)));
  if (out->qualifierList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->numItems = i + 1;
    int rc = QualifierAt(in.QzQualifierList8_val[i], &out->qualifierList[i], 0);
    if (rc != 0) return rc;
  }
  return 0;
}

int QueryAt(const QzCharMenuQueryStruct10 &in, QZCharMenuQueryStruct *out) {
  *out = QZCharMenuQueryStruct{};
  CopyName(out->schema, in.schema);
  CopyName(out->server, in.server);
  for (unsigned i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) out->labelField[i] = in.labelField[i];
  out->valueField = in.valueField;
  out->sortOnLabel = in.sortOnLabel;
  CopyName(out->sampleSchema, in.sampleSchema);
  CopyName(out->sampleServer, in.sampleServer);
  return QualifierAt(in.qualifier, &out->qualifier, 0);
}

int MenuAt(const QzCharMenuStruct10 &in, QZCharMenuStruct *out, int depth);

int ItemsAt(const QzCharMenuItemList10 &in, QZCharMenuList *out, int depth) {
  *out = QZCharMenuList{};
  uint32_t n = in.QzCharMenuItemList10_len;
  if (n == 0 || in.QzCharMenuItemList10_val == nullptr) return 0;
  out->charMenuList = static_cast<QZCharMenuItemStruct *>(std::calloc(n, sizeof(QZCharMenuItemStruct)));
  if (out->charMenuList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    const QzCharMenuItemStruct10 &from = in.QzCharMenuItemList10_val[i];
    QZCharMenuItemStruct &to = out->charMenuList[i];
    out->numItems = i + 1;
    CopyName(to.menuLabel, from.menuLabel);
    to.menuType = from.menuUnion.menuType;
    const auto &u = from.menuUnion.QzCharMenuUnion10_u;
    if (to.menuType == QZ_MENU_TYPE_VALUE) {
      if (!Dup(u.menuValue, &to.u.menuValue)) return kNoMemory;
    } else if (to.menuType == QZ_MENU_TYPE_MENU && u.childMenu != nullptr) {
      to.u.childMenu = static_cast<QZCharMenuStruct *>(std::calloc(1, sizeof(QZCharMenuStruct)));
      if (to.u.childMenu == nullptr) return kNoMemory;
      int rc = MenuAt(*u.childMenu, to.u.childMenu, depth + 1);
      if (rc != 0) return rc;
    }
  }
  return 0;
}

int MenuAt(const QzCharMenuStruct10 &in, QZCharMenuStruct *out, int depth) {
  *out = QZCharMenuStruct{};
  if (depth > kMaxDepth) return kNoMemory;
  const auto &u = in.QzCharMenuStruct10_u;
  out->menuType = in.menuType;
  switch (in.menuType) {
    case QZ_CHAR_MENU_LIST:
      return ItemsAt(u.menuList, &out->u.menuList, depth);
    case QZ_CHAR_MENU_QUERY:
      return QueryAt(u.menuQuery, &out->u.menuQuery);
    case QZ_CHAR_MENU_FILE:
      out->u.menuFile.fileLocation = u.menuFile.fileLocation;
      return Dup(u.menuFile.filename, &out->u.menuFile.filename) ? 0 : kNoMemory;
    case QZ_CHAR_MENU_SQL: {
      QZCharMenuSQLStruct &sql = out->u.menuSQL;
      CopyName(sql.server, u.menuSQL.server);
      for (unsigned i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) sql.labelIndex[i] = u.menuSQL.labelIndex[i];
      sql.valueIndex = u.menuSQL.valueIndex;
      return Dup(u.menuSQL.sqlCommand, &sql.sqlCommand) ? 0 : kNoMemory;
    }
    case QZ_CHAR_MENU_SERVER_SIDE: {
      QZCharMenuSSStruct &ss = out->u.menuSS;
      CopyName(ss.menuName, u.menuSS.menuName);
      int rc = CopyFieldValues(u.menuSS.keywordList, &ss.keywordList);
      if (rc == 0) rc = CopyFieldValues(u.menuSS.parameterList, &ss.parameterList);
      if (rc == 0) rc = CopyQualifierList(u.menuSS.externList, &ss.externList);
      return rc;
    }
    case QZ_CHAR_MENU_DATA_DICTIONARY: {
      QZCharMenuDDStruct &dd = out->u.menuDD;
      const QzCharMenuDDStruct &from = u.menuDD;
      CopyName(dd.server, from.server);
      dd.nameType = from.nameType;
      dd.valueFormat = from.valueFormat;
      dd.structType = from.menuDDUnion.structType;
      if (dd.structType == 1) {
        dd.u.formDefn.schemaType = from.menuDDUnion.QzCharMenuDDUnion8_u.formDefn.schemaType;
        dd.u.formDefn.includeHidden = from.menuDDUnion.QzCharMenuDDUnion8_u.formDefn.includeHidden;
      } else if (dd.structType == 2) {
        dd.u.fieldDefn.fieldType = from.menuDDUnion.QzCharMenuDDUnion8_u.fieldDefn.fieldType;
        CopyName(dd.u.fieldDefn.schema, from.menuDDUnion.QzCharMenuDDUnion8_u.fieldDefn.schema);
      }
      return 0;
    }
    default:
      /* Nothing, or a kind this client does not know: no contents. */
      return 0;
  }
}

}  // namespace

/* ---- outgoing ---- */

WireMenu::~WireMenu() {
  for (void *p : nodes_) std::free(p);
}

void *WireMenu::Node(size_t size) {
  void *p = std::calloc(1, size);
  if (p == nullptr) return nullptr;
  nodes_.push_back(p);
  return p;
}

int WireMenu::Menu(const QZCharMenuStruct *menu, QzCharMenuStruct10 *out) {
  *out = QzCharMenuStruct10{};
  if (menu == nullptr) return 0;
  return MenuAt(*menu, out, 0);
}

int WireMenu::Query(const QZCharMenuQueryStruct *query, QzCharMenuQueryStruct10 *out) {
  *out = QzCharMenuQueryStruct10{};
  if (query == nullptr) return 0;
  CopyName(out->schema, query->schema);
  CopyName(out->server, query->server);
  for (unsigned i = 0; i < kQzMenuLabelFields; ++i) out->labelField[i] = query->labelField[i];
  out->valueField = query->valueField;
  out->sortOnLabel = query->sortOnLabel;
  CopyName(out->sampleSchema, query->sampleSchema);
  CopyName(out->sampleServer, query->sampleServer);
  return qualifiers_.Build(&query->qualifier, &out->qualifier) ? 0 : QZ_MSG_ALLOCATION_FAILED;
}

int WireMenu::Values(const QZFieldValueList &in, QzFieldValueList *out) {
  *out = QzFieldValueList{};
  if (in.numItems == 0 || in.fieldValueList == nullptr) return 0;
  auto *values = static_cast<QzFieldValueStruct *>(Node(in.numItems * sizeof(QzFieldValueStruct)));
  if (values == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  for (QZULong32 i = 0; i < in.numItems; ++i) {
    values[i].fieldId = in.fieldValueList[i].fieldId;
    SetWireValue(&values[i].value, in.fieldValueList[i].value);
  }
  out->QzFieldValueList_len = in.numItems;
  out->QzFieldValueList_val = values;
  return 0;
}

int WireMenu::Props(const QZPropList *props, QzPropList *out) {
  *out = QzPropList{};
  if (props == nullptr || props->numItems == 0 || props->propList == nullptr) return 0;
  auto *items = static_cast<QzPropStruct *>(Node(props->numItems * sizeof(QzPropStruct)));
  if (items == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  for (QZULong32 i = 0; i < props->numItems; ++i) {
    items[i].prop = props->propList[i].prop;
    SetWireValue(&items[i].value, props->propList[i].value);
  }
  out->QzPropList_len = props->numItems;
  out->QzPropList_val = items;
  return 0;
}

int WireMenu::MenuAt(const QZCharMenuStruct &menu, QzCharMenuStruct10 *out, int depth) {
  *out = QzCharMenuStruct10{};
  if (depth > kMaxDepth) return QZ_MSG_ALLOCATION_FAILED;
  out->menuType = menu.menuType;
  auto &u = out->QzCharMenuStruct10_u;
  switch (menu.menuType) {
    case QZ_CHAR_MENU_NONE:
      return 0;
    case QZ_CHAR_MENU_LIST: {
      const QZCharMenuList &list = menu.u.menuList;
      if (list.numItems == 0 || list.charMenuList == nullptr) return 0;
      auto *items = static_cast<QzCharMenuItemStruct10 *>(
          Node(list.numItems * sizeof(QzCharMenuItemStruct10)));
      if (items == nullptr) return QZ_MSG_ALLOCATION_FAILED;
      u.menuList.QzCharMenuItemList10_len = list.numItems;
      u.menuList.QzCharMenuItemList10_val = items;
      for (QZULong32 i = 0; i < list.numItems; ++i) {
        const QZCharMenuItemStruct &from = list.charMenuList[i];
        QzCharMenuItemStruct10 &to = items[i];
        CopyName(to.menuLabel, from.menuLabel);
        to.menuUnion.menuType = from.menuType;
        if (from.menuType == QZ_MENU_TYPE_VALUE) {
          to.menuUnion.QzCharMenuUnion10_u.menuValue = const_cast<char *>(
              from.u.menuValue != nullptr ? from.u.menuValue : "");
        } else if (from.menuType == QZ_MENU_TYPE_MENU) {
          auto *child = static_cast<QzCharMenuStruct10 *>(Node(sizeof(QzCharMenuStruct10)));
          if (child == nullptr) return QZ_MSG_ALLOCATION_FAILED;
          to.menuUnion.QzCharMenuUnion10_u.childMenu = child;
          if (from.u.childMenu != nullptr) {
            int rc = MenuAt(*from.u.childMenu, child, depth + 1);
            if (rc != 0) return rc;
          }
        } else {
          return QZ_MSG_BAD_MENU_ITEM_TYPE;
        }
      }
      return 0;
    }
    case QZ_CHAR_MENU_QUERY:
      return Query(&menu.u.menuQuery, &u.menuQuery);
    case QZ_CHAR_MENU_FILE:
      u.menuFile.fileLocation = menu.u.menuFile.fileLocation;
      u.menuFile.filename = const_cast<char *>(
          menu.u.menuFile.filename != nullptr ? menu.u.menuFile.filename : "");
      return 0;
    case QZ_CHAR_MENU_SQL: {
      const QZCharMenuSQLStruct &sql = menu.u.menuSQL;
      CopyName(u.menuSQL.server, sql.server);
      u.menuSQL.sqlCommand = const_cast<char *>(sql.sqlCommand != nullptr ? sql.sqlCommand : "");
      for (unsigned i = 0; i < kQzMenuLabelFields; ++i) u.menuSQL.labelIndex[i] = sql.labelIndex[i];
      u.menuSQL.valueIndex = sql.valueIndex;
      return 0;
    }
    case QZ_CHAR_MENU_SERVER_SIDE: {
      const QZCharMenuSSStruct &ss = menu.u.menuSS;
      CopyName(u.menuSS.menuName, ss.menuName);
      int rc = Values(ss.keywordList, &u.menuSS.keywordList);
      if (rc == 0) rc = Values(ss.parameterList, &u.menuSS.parameterList);
      if (rc != 0 || ss.externList.numItems == 0 || ss.externList.qualifierList == nullptr) return rc;
      auto *quals = static_cast<QzQualifierStruct8 *>(
          Node(ss.externList.numItems * sizeof(QzQualifierStruct8)));
      if (quals == nullptr) return QZ_MSG_ALLOCATION_FAILED;
      u.menuSS.externList.QzQualifierList8_len = ss.externList.numItems;
      u.menuSS.externList.QzQualifierList8_val = quals;
      for (QZULong32 i = 0; i < ss.externList.numItems; ++i) {
        if (!qualifiers_.Build(&ss.externList.qualifierList[i], &quals[i])) {
          return QZ_MSG_ALLOCATION_FAILED;
        }
      }
      return 0;
    }
    case QZ_CHAR_MENU_DATA_DICTIONARY: {
      const QZCharMenuDDStruct &dd = menu.u.menuDD;
      QzCharMenuDDStruct &to = u.menuDD;
      CopyName(to.server, dd.server);
      to.nameType = dd.nameType;
      to.valueFormat = dd.valueFormat;
      to.menuDDUnion.structType = dd.structType;
      auto &du = to.menuDDUnion.QzCharMenuDDUnion8_u;
      if (dd.structType == 1) {
        du.formDefn.schemaType = dd.u.formDefn.schemaType;
        du.formDefn.includeHidden = dd.u.formDefn.includeHidden;
      } else if (dd.structType == 2) {
        du.fieldDefn.fieldType = dd.u.fieldDefn.fieldType;
        CopyName(du.fieldDefn.schema, dd.u.fieldDefn.schema);
      }
      return 0;
    }
    default:
      return QZ_MSG_BAD_MENU_TYPE;
  }
}

/* ---- incoming ---- */

int CopyApiMenu(const QzCharMenuStruct10 &wire, QZCharMenuStruct *out) {
  int rc = MenuAt(wire, out, 0);
  if (rc != 0) FreeQZCharMenuStruct(out, 0), *out = QZCharMenuStruct{};
  return rc;
}

int CopyApiMenuItems(const QzCharMenuItemList10 &wire, QZCharMenuList *out) {
  int rc = ItemsAt(wire, out, 0);
  if (rc != 0) FreeQZCharMenuList(out, 0), *out = QZCharMenuList{};
  return rc;
}

int CopyApiQuery(const QzCharMenuQueryStruct10 &wire, QZCharMenuQueryStruct *out) {
  int rc = QueryAt(wire, out);
  if (rc != 0) FreeQZQualifierStruct(&out->qualifier, 0), out->qualifier = QZQualifierStruct{};
  return rc;
}

int CopyApiMenuList(const QzCharMenuList10 &wire, QZCharMenuStructList *out) {
  *out = QZCharMenuStructList{};
  uint32_t n = wire.QzCharMenuList10_len;
  if (n == 0 || wire.QzCharMenuList10_val == nullptr) return 0;
  out->charMenuStructList = static_cast<QZCharMenuStruct *>(std::calloc(n, sizeof(QZCharMenuStruct)));
  if (out->charMenuStructList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->numItems = i + 1;
    if (MenuAt(wire.QzCharMenuList10_val[i], &out->charMenuStructList[i], 0) != 0) {
      FreeQZCharMenuStructList(out, 0);
      *out = QZCharMenuStructList{};
      return kNoMemory;
    }
  }
  return 0;
}

int CopyApiQualifier(const QzQualifierStruct8 &wire, QZQualifierStruct *out) {
  int rc = QualifierAt(wire, out, 0);
  if (rc != 0) FreeQZQualifierStruct(out, 0), *out = QZQualifierStruct{};
  return rc;
}

int CopyApiPropList(const QzPropList &wire, QZPropList *out) {
  *out = QZPropList{};
  uint32_t n = wire.QzPropList_len;
  if (n == 0 || wire.QzPropList_val == nullptr) return 0;
  out->propList = static_cast<QZPropStruct *>(std::calloc(n, sizeof(QZPropStruct)));
  if (out->propList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->numItems = i + 1;
    out->propList[i].prop = wire.QzPropList_val[i].prop;
    if (!CopyValue(wire.QzPropList_val[i].value, &out->propList[i].value)) {
      FreeQZPropList(out, 0);
      *out = QZPropList{};
      return kNoMemory;
    }
  }
  return 0;
}

int CopyApiPropListList(const QzPropListList &wire, QZPropListList *out) {
  *out = QZPropListList{};
  uint32_t n = wire.QzPropListList_len;
  if (n == 0 || wire.QzPropListList_val == nullptr) return 0;
  out->propListList = static_cast<QZPropList *>(std::calloc(n, sizeof(QZPropList)));
  if (out->propListList == nullptr) return kNoMemory;
  for (uint32_t i = 0; i < n; ++i) {
    out->numItems = i + 1;
    if (CopyApiPropList(wire.QzPropListList_val[i], &out->propListList[i]) != 0) {
      FreeQZPropListList(out, 0);
      *out = QZPropListList{};
      return kNoMemory;
    }
  }
  return 0;
}

/* ---- counted reply texts ---- */

/* A counted reply text as a terminated text of its own: the block is moved
 * when it ends in its terminator (as texts travel), else it is grown by
 * one byte and terminated, so an unterminated text from the server is never
 * read past its end. Null without memory (the reply keeps the text). */
char *TerminatedText(uint32_t *length, char **text) {
  char *block = *text;
  const uint32_t n = *length;
  if (block == nullptr) return nullptr;
  if (n == 0 || block[n - 1] != '\0') {
    char *grown = static_cast<char *>(std::realloc(block, static_cast<size_t>(n) + 1));
    if (grown == nullptr) return nullptr;
    grown[n] = '\0';
    block = grown;
  }
  *text = nullptr;
  *length = 0;
  return block;
}

/* Every text of a counted-text list terminated in place (for the hand-over
 * of text lists): false without memory. */
bool TerminateTexts(QzTextStringList *list) {
  for (uint32_t i = 0; list->QzTextStringList_val != nullptr && i < list->QzTextStringList_len; ++i) {
    QzTextString &t = list->QzTextStringList_val[i];
    if (t.QzTextString_val == nullptr) continue;
    uint32_t n = t.QzTextString_len;
    char *text = TerminatedText(&n, &t.QzTextString_val);
    if (text == nullptr) return false;
    t.QzTextString_val = text;
    t.QzTextString_len = static_cast<uint32_t>(std::strlen(text)) + 1;
  }
  return true;
}

/* The get-multiple hand-over of a text list, its texts terminated first. */
void TakeTexts(QzTextStringList *wire, QZTextStringList *out, QZStatusList *status) {
  if (out == nullptr) return;
  if (!TerminateTexts(wire)) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return;
  }
  TakeTextList(wire, out, status);
}


}  // namespace qz::calls
