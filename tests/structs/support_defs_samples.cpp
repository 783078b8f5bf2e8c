/*
 * Builders and deep comparisons of sample definition-object values (see
 * defs_samples.h).
 */
#include "structs/defs_samples.h"

#include <cstdlib>
#include <cstring>

#include "structs/core_builders.h"
#include "structs/qual_samples.h"
#include "structs/sample_alloc.h"

namespace defst {

using qzt::Dup;
using qzt::New;
using qzt::SetName;
using qzt::Zeroed;

namespace {

/* field <op> value, as a heap node. */
QZQualifierStruct *Rel(QZULong32 op, QZInternalId field, QZValueStruct value) {
  return qzt::RelNode<QZQualifierStruct>(op, qzt::FieldOperand(QZ_FVA_FIELD, field),
                                         qzt::ValueOf<QZFieldValueOrArithStruct>(value));
}

/* A heap node moved into a value (its block released). */
QZQualifierStruct Take(QZQualifierStruct *node) {
  // The copy is shallow: child pointers are carried over and only the outer block is freed, so the
  // result now owns the children. `node` must be a non-null heap block and must not be used
  // afterwards.
  QZQualifierStruct q = *node;
  std::free(node);
  return q;
}

// Gives the 15 rich values under property numbers 20 to 34. Each call allocates its own set, so
// the structure that receives the list owns it.
QZPropList RichProps() {
  QZPropList props = Zeroed<QZPropList>();
  qzt::BuildRichPropList(&props);
  return props;
}

// Two properties derived from the seed: 20 gives property 20 with the text "label 20" and property
// 21 with the integer 60.
QZPropList SmallProps(QZULong32 seed) {
  QZPropList props = Zeroed<QZPropList>();
  props.numItems = 2;
  props.propList = New<QZPropStruct>(2);
  props.propList[0].prop = seed;
  // `MakeChar` copies the text, so the temporary string may die at the end of the statement.
  props.propList[0].value = qzt::MakeChar(("label " + std::to_string(seed)).c_str());
  props.propList[1].prop = seed + 1;
  props.propList[1].value = qzt::MakeInteger(static_cast<QZLong32>(seed) * 3);
  return props;
}

// Ids count up from `seed`, with text at even positions and a decimal at odd ones. `FieldValues(2,
// 100)` gives 100 as "kw100" and 101 as "12.50". For `n` of 0 the array would still be a
// one-element block, because `New` does not return null for a zero count.
QZFieldValueList FieldValues(QZULong32 n, QZULong32 seed) {
  QZFieldValueList list = Zeroed<QZFieldValueList>();
  list.numItems = n;
  list.fieldValueList = New<QZFieldValueStruct>(n);
  for (QZULong32 i = 0; i < n; ++i) {
    list.fieldValueList[i].fieldId = seed + i;
    list.fieldValueList[i].value =
        i % 2 == 0 ? qzt::MakeChar(("kw" + std::to_string(seed + i)).c_str())
                   : qzt::MakeDecimal("12.50");
  }
  return list;
}

QZNameList Names(QZULong32 n, const char *stem) {
  QZNameList list = Zeroed<QZNameList>();
  // Returning early keeps the array null for an empty list; `New` would otherwise allocate one
  // element.
  if (n == 0) return list;
  list.numItems = n;
  list.nameList = New<QZNameType>(n);
  // The array comes zeroed from `New`, so the bytes after each terminator are 0. `SameArray`
  // compares the names as whole blocks and would see leftovers there.
  for (QZULong32 i = 0; i < n; ++i) SetName(list.nameList[i], std::string(stem) + std::to_string(i));
  return list;
}

QZCurrencyDetailList Details(std::initializer_list<const char *> codes) {
  QZCurrencyDetailList list = Zeroed<QZCurrencyDetailList>();
  list.numItems = static_cast<QZULong32>(codes.size());
  list.currencyDetailList = New<QZCurrencyDetailStruct>(codes.size());
  QZULong32 i = 0;
  for (const char *code : codes) {
    SetName(list.currencyDetailList[i].currencyCode, code);
    // The precision follows the position, so entries differ in more than their code: USD, EUR, JPY
    // get 2, 3 and 4.
    list.currencyDetailList[i].precision = static_cast<QZLong32>(i) + 2;
    ++i;
  }
  return list;
}

/* ---- comparison helpers ---- */

::testing::AssertionResult Fail(const std::string &what) {
  return ::testing::AssertionFailure() << what;
}

// Returns from the function that uses it, so it fits only functions returning an
// `AssertionResult`. The `do`/`while (0)` makes it a single statement, and `what` is evaluated
// only on failure.
#define DEFST_CHECK(cond, what) \
  do {                          \
    if (!(cond)) return Fail(what); \
  } while (0)

// Evaluates `expr` once and, on failure, returns its message with `what` in front. Nested calls
// thus build a path to the difference, such as "limit: query qualifier: left: qualifier
// operation".
#define DEFST_SUB(expr, what)                                          \
  do {                                                                 \
    ::testing::AssertionResult r_ = (expr);                            \
    if (!r_) return ::testing::AssertionFailure() << what << ": " << r_.message(); \
  } while (0)

// The helper of the same name in support_core_builders.cpp sits in an unnamed namespace and cannot
// be reached from here.
bool SameText(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

// Compares raw storage, including padding and the bytes after a name's terminator. It suits flat
// structs that were zeroed before being filled; in a struct with pointers it would compare
// addresses instead of what they point to.
template <class T>
bool SameBytes(const T &a, const T &b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

/* Flat counted arrays: same count and same elements. */
template <class E>
bool SameArray(QZULong32 na, const E *a, QZULong32 nb, const E *b) {
  // The order of the tests sets the rules for empty lists: with a count of 0 on both sides the
  // pointers are ignored, so null equals an empty block. With a non-zero count a null on either
  // side is a difference, even when both are null. Elements are compared as bytes, so they must
  // hold no pointers.
  if (na != nb) return false;
  if (na == 0) return true;
  if (a == nullptr || b == nullptr) return false;
  return std::memcmp(a, b, na * sizeof(E)) == 0;
}

::testing::AssertionResult OperandsEqual(const QZFieldValueOrArithStruct &a,
                                         const QZFieldValueOrArithStruct &b) {
  // The tag selects the union member, so it is compared first. Tags other than field and value are
  // compared by the tag alone.
  DEFST_CHECK(a.tag == b.tag, "operand tag");
  switch (a.tag) {
    case QZ_FVA_FIELD:
      DEFST_CHECK(a.u.fieldId == b.u.fieldId, "operand field");
      break;
    case QZ_FVA_VALUE:
      DEFST_SUB(qzt::ValuesEqual(a.u.value, b.u.value), "operand value");
      break;
    default:
      break;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult NodesEqual(const QZQualifierStruct *a, const QZQualifierStruct *b) {
  // Handles the null cases for child nodes, then hands over to `Equal`, which calls back here for
  // its own children. The recursion ends at a null child or at a node without child qualifiers.
  if (a == nullptr || b == nullptr) {
    DEFST_CHECK(a == b, "qualifier node present on one side only");
    return ::testing::AssertionSuccess();
  }
  return Equal(*a, *b);
}

::testing::AssertionResult EnumLimitsEqual(const QZEnumLimitsStruct &a, const QZEnumLimitsStruct &b) {
  // Styles 1, 2 and 3 are the ones `MakeLimit` fills: a name list, a numbered item list and a
  // query. Another style has nothing more compared than its number.
  DEFST_CHECK(a.listStyle == b.listStyle, "list style");
  switch (a.listStyle) {
    case 1:
      DEFST_CHECK(SameArray(a.u.regularList.numItems, a.u.regularList.nameList,
                            b.u.regularList.numItems, b.u.regularList.nameList),
                  "name list");
      break;
    case 2:
      DEFST_CHECK(SameArray(a.u.customList.numItems, a.u.customList.enumItemList,
                            b.u.customList.numItems, b.u.customList.enumItemList),
                  "item list");
      break;
    case 3:
      DEFST_CHECK(std::strcmp(a.u.queryList.schema, b.u.queryList.schema) == 0, "query schema");
      DEFST_CHECK(std::strcmp(a.u.queryList.server, b.u.queryList.server) == 0, "query server");
      DEFST_CHECK(a.u.queryList.nameField == b.u.queryList.nameField &&
                      a.u.queryList.numberField == b.u.queryList.numberField,
                  "query fields");
      // The qualifier is a tree of heap nodes, so it needs the deep comparison. The members of the
      // query list are therefore checked one by one and not as a block.
      DEFST_SUB(Equal(a.u.queryList.qualifier, b.u.queryList.qualifier), "query qualifier");
      break;
    default:
      break;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CurrencyLimitsEqual(const QZCurrencyLimitsStruct &a,
                                               const QZCurrencyLimitsStruct &b) {
  DEFST_CHECK(SameText(a.rangeLow, b.rangeLow) && SameText(a.rangeHigh, b.rangeHigh), "range");
  DEFST_CHECK(a.precision == b.precision, "precision");
  // The detail entries are flat (code and precision), so the whole array can be compared as bytes.
  DEFST_CHECK(SameArray(a.functionalCurrencies.numItems, a.functionalCurrencies.currencyDetailList,
                        b.functionalCurrencies.numItems, b.functionalCurrencies.currencyDetailList),
              "functional currencies");
  DEFST_CHECK(SameArray(a.allowableCurrencies.numItems, a.allowableCurrencies.currencyDetailList,
                        b.allowableCurrencies.numItems, b.allowableCurrencies.currencyDetailList),
              "allowable currencies");
  return ::testing::AssertionSuccess();
}

}  // namespace

/* ---- builders ---- */

QZQualifierStruct MakeQualifier() {
  // The tree reads (field 1 = "alpha" AND NOT (field 7 < 5)) OR field 3 = a currency value with
  // two functional currencies. It takes in the three logical operators and values with and without
  // heap parts.
  QZValueStruct rich = qzt::MakeCurrency("10.25", "USD", 1000, {{"9.10", "EUR"}, {"7.00", "GBP"}});
  // `Take` turns the heap root into a value that can be embedded in another struct. The nodes
  // below stay on the heap and belong to the result, and each call builds a new tree.
  return Take(qzt::AndOrNode<QZQualifierStruct>(
      QZ_COND_OP_OR,
      qzt::AndOrNode<QZQualifierStruct>(QZ_COND_OP_AND, Rel(QZ_REL_OP_EQUAL, 1, qzt::MakeChar("alpha")),
                                        qzt::NotNode(Rel(QZ_REL_OP_LESS, 7, qzt::MakeInteger(5)))),
      Rel(QZ_REL_OP_EQUAL, 3, rich)));
}

// `dataType` picks the one union member that is filled; a type without a case gives a zeroed limit
// that carries just its type. `listStyle` has an effect for enum and bitmask limits only.
QZFieldLimitStruct MakeLimit(QZULong32 dataType, QZULong32 listStyle) {
  QZFieldLimitStruct l = Zeroed<QZFieldLimitStruct>();
  l.dataType = dataType;
  switch (dataType) {
    case QZ_DATA_TYPE_INTEGER:
      l.u.intLimits.rangeLow = -100;
      l.u.intLimits.rangeHigh = 100;
      break;
    case QZ_DATA_TYPE_REAL:
      l.u.realLimits.rangeLow = -1.5;
      l.u.realLimits.rangeHigh = 2.25;
      l.u.realLimits.precision = 3;
      break;
    case QZ_DATA_TYPE_CHAR:
      l.u.charLimits.maxLength = 128;
      l.u.charLimits.menuStyle = 1;
      l.u.charLimits.qbeMatchOperation = 2;
      SetName(l.u.charLimits.charMenu, "Menu-Colours");
      l.u.charLimits.pattern = Dup("$ALPHA$");
      l.u.charLimits.lengthUnits = 1;
      l.u.charLimits.storageOptionForCLOB = 2;
      break;
    case QZ_DATA_TYPE_DIARY:
      l.u.diaryLimits.fullTextOptions = 1;
      break;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK: {
      // Both types use the same limits struct under different union members, so a reference lets
      // one body fill either of them.
      QZEnumLimitsStruct &e = dataType == QZ_DATA_TYPE_ENUM ? l.u.enumLimits : l.u.maskLimits;
      e.listStyle = listStyle;
      if (listStyle == 1) {
        e.u.regularList = Names(3, "choice-");
      } else if (listStyle == 2) {
        e.u.customList.numItems = 3;
        e.u.customList.enumItemList = New<QZEnumItemStruct>(3);
        for (QZULong32 i = 0; i < 3; ++i) {
          SetName(e.u.customList.enumItemList[i].itemName, "item-" + std::to_string(i));
          // The numbers are 5, 15 and 25, so none equals its index and a mix-up of position and
          // item number shows.
          e.u.customList.enumItemList[i].itemNumber = 10 * i + 5;
        }
      } else if (listStyle == 3) {
        SetName(e.u.queryList.schema, "Choices");
        SetName(e.u.queryList.server, "srv1");
        e.u.queryList.qualifier = MakeQualifier();
        e.u.queryList.nameField = 8;
        e.u.queryList.numberField = 9;
      }
      break;
    }
    case QZ_DATA_TYPE_DECIMAL:
      l.u.decimalLimits.rangeLow = Dup("-99.99");
      l.u.decimalLimits.rangeHigh = Dup("99.99");
      l.u.decimalLimits.precision = 2;
      break;
    case QZ_DATA_TYPE_ATTACH:
      l.u.attachLimits.maxSize = 4096;
      l.u.attachLimits.attachType = 1;
      l.u.attachLimits.fullTextOptions = 2;
      break;
    case QZ_DATA_TYPE_CURRENCY:
      l.u.currencyLimits.rangeLow = Dup("0.00");
      l.u.currencyLimits.rangeHigh = Dup("1000000.00");
      l.u.currencyLimits.precision = 2;
      // The two lists have different lengths (2 and 3), so a copy that swaps or shares them fails
      // the comparison.
      l.u.currencyLimits.functionalCurrencies = Details({"USD", "EUR"});
      l.u.currencyLimits.allowableCurrencies = Details({"USD", "EUR", "JPY"});
      break;
    case QZ_DATA_TYPE_DATE:
      l.u.dateLimits.minDate = 2440588;
      l.u.dateLimits.maxDate = 2488069;
      break;
    case QZ_DATA_TYPE_TABLE:
      l.u.tableLimits.numColumns = 4;
      // A full qualifier tree inside the limit, owned by it, so releasing or copying the limit has
      // to go down into the tree.
      l.u.tableLimits.qualifier = MakeQualifier();
      l.u.tableLimits.maxRetrieve = 50;
      SetName(l.u.tableLimits.schema, "Rows");
      SetName(l.u.tableLimits.server, "srv2");
      SetName(l.u.tableLimits.sampleSchema, "SampleRows");
      SetName(l.u.tableLimits.sampleServer, "srv3");
      break;
    case QZ_DATA_TYPE_COLUMN:
      l.u.columnLimits.parent = 600;
      l.u.columnLimits.dataField = 601;
      l.u.columnLimits.dataSource = 1;
      l.u.columnLimits.colLength = 20;
      break;
    case QZ_DATA_TYPE_VIEW:
      l.u.viewLimits.maxLength = 512;
      break;
    case QZ_DATA_TYPE_DISPLAY:
      l.u.displayLimits.maxLength = 80;
      l.u.displayLimits.lengthUnits = 1;
      break;
    default:
      break;
  }
  return l;
}

// Only the list type looks at `depth`; the other types are leaves and ignore it. Zeroing first
// leaves members that a case does not set as 0 or null.
QZCharMenuStruct MakeMenu(QZULong32 menuType, int depth) {
  QZCharMenuStruct m = Zeroed<QZCharMenuStruct>();
  m.menuType = menuType;
  switch (menuType) {
    case QZ_CHAR_MENU_LIST: {
      // A list above depth 0 holds two plain values and one sub-menu of each of the six types; at
      // depth 0 it holds just the values. Only the list child nests further, so depth 2 gives
      // lists of 8, 8 and 2 items.
      const QZULong32 children = depth > 0 ? 6 : 0;
      const QZULong32 n = 2 + children;
      m.u.menuList.numItems = n;
      m.u.menuList.charMenuList = New<QZCharMenuItemStruct>(n);
      for (QZULong32 i = 0; i < 2; ++i) {
        QZCharMenuItemStruct &item = m.u.menuList.charMenuList[i];
        SetName(item.menuLabel, "value " + std::to_string(depth) + "." + std::to_string(i));
        item.menuType = QZ_MENU_TYPE_VALUE;
        // The second item has a null value, so both a present and a missing text are exercised.
        item.u.menuValue = i == 0 ? Dup(("v" + std::to_string(depth)).c_str()) : nullptr;
      }
      for (QZULong32 c = 0; c < children; ++c) {
        // The offset of 2 puts the sub-menus behind the two plain values.
        QZCharMenuItemStruct &item = m.u.menuList.charMenuList[2 + c];
        // Relies on the menu type constants running from 1 to 6 in the order named here. The
        // sub-menu is built one level shallower, which is what ends the recursion.
        const QZULong32 childType = c + 1; /* list, query, file, SQL, SS, DD */
        SetName(item.menuLabel, "sub " + std::to_string(childType));
        item.menuType = QZ_MENU_TYPE_MENU;
        // Each sub-menu gets its own heap block, and the returned struct is then copied into it.
        // Its inner pointers move along, so the parent item ends up owning the whole subtree.
        item.u.childMenu = New<QZCharMenuStruct>();
        *item.u.childMenu = MakeMenu(childType, depth - 1);
      }
      break;
    }
    case QZ_CHAR_MENU_QUERY:
      SetName(m.u.menuQuery.schema, "People");
      SetName(m.u.menuQuery.server, "srv1");
      m.u.menuQuery.qualifier = MakeQualifier();
      m.u.menuQuery.labelField[0] = 8;
      m.u.menuQuery.labelField[1] = 536870913;
      m.u.menuQuery.valueField = 1;
      m.u.menuQuery.sortOnLabel = 1;
      SetName(m.u.menuQuery.sampleSchema, "PeopleSample");
      SetName(m.u.menuQuery.sampleServer, "srv4");
      break;
    case QZ_CHAR_MENU_FILE:
      m.u.menuFile.fileLocation = QZ_MENU_FILE_CLIENT;
      m.u.menuFile.filename = Dup("/tmp/menus/colours.mnu");
      break;
    case QZ_CHAR_MENU_SQL:
      SetName(m.u.menuSQL.server, "srv5");
      m.u.menuSQL.sqlCommand = Dup("SELECT name, id FROM colours");
      m.u.menuSQL.labelIndex[0] = 1;
      m.u.menuSQL.valueIndex = 2;
      break;
    case QZ_CHAR_MENU_SERVER_SIDE:
      SetName(m.u.menuSS.menuName, "ServerMenu");
      // The keyword list has 2 entries from id 100 and the parameter list 3 from id 200, so
      // exchanging the two lists is noticed.
      m.u.menuSS.keywordList = FieldValues(2, 100);
      m.u.menuSS.parameterList = FieldValues(3, 200);
      m.u.menuSS.externList.numItems = 2;
      // The qualifiers lie by value in one array, not as pointers. That is why the single
      // relational node in the second slot goes through `Take`, which frees its separate block.
      m.u.menuSS.externList.qualifierList = New<QZQualifierStruct>(2);
      m.u.menuSS.externList.qualifierList[0] = MakeQualifier();
      m.u.menuSS.externList.qualifierList[1] = Take(Rel(QZ_REL_OP_EQUAL, 4, qzt::MakeChar("x")));
      m.u.menuSS.server = Dup("srv6");
      // Left null while `server` is set, so a null text next to a present one is covered.
      m.u.menuSS.schema = nullptr;
      break;
    case QZ_CHAR_MENU_DATA_DICTIONARY:
      // `Equal` compares the data-dictionary member as raw bytes. The unused parts of its union
      // and the name tails need to stay 0, as `Zeroed` set them at the start.
      SetName(m.u.menuDD.server, "srv7");
      m.u.menuDD.nameType = 1;
      m.u.menuDD.valueFormat = 3;
      m.u.menuDD.structType = 2;
      m.u.menuDD.u.fieldDefn.fieldType = 1 | 32;
      SetName(m.u.menuDD.u.fieldDefn.schema, "Things");
      break;
    default:
      break;
  }
  return m;
}

QZDisplayInstanceList MakeDisplayInstances(QZULong32 instances, bool commonProps) {
  QZDisplayInstanceList d = Zeroed<QZDisplayInstanceList>();
  // The common properties do not depend on the count: 0 instances with `commonProps` set gives an
  // empty instance array beside a full property list.
  if (commonProps) d.commonProps = RichProps();
  if (instances == 0) return d;
  d.numItems = instances;
  d.dInstanceList = New<QZDisplayInstanceStruct>(instances);
  for (QZULong32 i = 0; i < instances; ++i) {
    d.dInstanceList[i].vui = 536870912 + i;
    // Neighbouring instances overlap in property numbers but not in values: property 21 is the
    // integer 60 in the first instance and the text "label 21" in the second.
    d.dInstanceList[i].props = SmallProps(20 + i);
  }
  return d;
}

// Three shapes of reference: one by name with both texts, an external one with groups, a value and
// a null description, and an external one that is nearly empty.
QZReferenceList MakeReferences() {
  QZReferenceList list = Zeroed<QZReferenceList>();
  list.numItems = 3;
  list.referenceList = New<QZReferenceStruct>(3);
  QZReferenceStruct &byName = list.referenceList[0];
  byName.label = Dup("Main form");
  byName.description = Dup("the form of the application");
  byName.type = 2;
  byName.reference.dataType = QZ_REF_DATA_TYPE_NAME;
  SetName(byName.reference.u.name, "HelpDesk");
  QZReferenceStruct &external = list.referenceList[1];
  external.label = Dup("Web page");
  external.description = nullptr;
  external.type = 0;
  external.reference.dataType = QZ_REF_DATA_TYPE_EXTERNAL;
  // The group ids are 1, 2 and 3 in an array of their own, so the external reference owns two
  // separate parts: this list and the value below.
  external.reference.u.extRef.groupList.numItems = 3;
  external.reference.u.extRef.groupList.internalIdList = New<QZInternalId>(3);
  for (QZULong32 i = 0; i < 3; ++i) external.reference.u.extRef.groupList.internalIdList[i] = 1 + i;
  external.reference.u.extRef.value = qzt::MakeChar("http://127.0.0.1/help");
  // Only the type and the data type are set. Label, description and group array remain null from
  // `New`, which exercises an external reference without content.
  QZReferenceStruct &bare = list.referenceList[2];
  bare.type = 8;
  bare.reference.dataType = QZ_REF_DATA_TYPE_EXTERNAL;
  return list;
}

// `limitType` sets both the data type of the field and the type of its limit, so the two agree.
// The default value stays a text whatever the type is.
QZFieldInfoStruct MakeFieldInfo(QZULong32 limitType) {
  QZFieldInfoStruct f = Zeroed<QZFieldInfoStruct>();
  f.fieldId = 536870920;
  SetName(f.fieldName, "Short Description");
  f.timestamp = 1700000000;
  f.fieldMap.fieldType = 2;
  f.fieldMap.u.join.schemaIndex = 1;
  f.fieldMap.u.join.realId = 8;
  f.dataType = limitType;
  f.option = 1;
  f.createMode = 2;
  f.fieldOption = 4;
  f.defaultVal = qzt::MakeChar("default text");
  f.permissions.numItems = 2;
  f.permissions.permissionList = New<QZPermissionStruct>(2);
  f.permissions.permissionList[0] = {0, QZ_PERMISSION_VIEW};
  f.permissions.permissionList[1] = {3, QZ_PERMISSION_CHANGE};
  // Style 3 makes enum and bitmask fields carry the query form, which includes a qualifier tree.
  // For other types the argument is ignored.
  f.limit = MakeLimit(limitType, 3);
  f.dInstanceList = MakeDisplayInstances(2, true);
  SetName(f.owner, "Demo");
  SetName(f.lastChanged, "Admin");
  f.helpText = Dup("Describe the request in a few words.");
  f.changeDiary = Dup("created");
  return f;
}

QZVuiInfoStruct MakeVuiInfo() {
  QZVuiInfoStruct v = Zeroed<QZVuiInfoStruct>();
  v.vuiId = 536870912;
  SetName(v.vuiName, "Default Admin View");
  v.timestamp = 1700000001;
  // These properties hold heap values of many types, so the view needs a deep copy. The null
  // change diary below covers a missing text.
  v.dPropList = RichProps();
  SetName(v.owner, "Demo");
  SetName(v.locale, "en_US");
  v.vuiType = 1;
  SetName(v.lastChanged, "Admin");
  v.helpText = Dup("view help");
  v.changeDiary = nullptr;
  return v;
}

// `schemaType` selects the union member to fill. Any type other than join, view and vendor gives a
// struct with just the type set.
QZCompoundSchema MakeSchema(QZULong32 schemaType) {
  QZCompoundSchema s = Zeroed<QZCompoundSchema>();
  s.schemaType = schemaType;
  if (schemaType == QZ_SCHEMA_JOIN) {
    SetName(s.u.join.memberA, "Left");
    SetName(s.u.join.memberB, "Right");
    s.u.join.joinQual = MakeQualifier();
    s.u.join.option = 1;
  } else if (schemaType == QZ_SCHEMA_VIEW) {
    SetName(s.u.view.tableName, "EXT_TABLE");
    SetName(s.u.view.keyField, "ID");
  } else if (schemaType == QZ_SCHEMA_VENDOR) {
    SetName(s.u.vendor.vendorName, "plugin");
    SetName(s.u.vendor.tableName, "vendor_table");
  }
  return s;
}

QZArchiveInfoStruct MakeArchive(QZULong32 archiveType) {
  QZArchiveInfoStruct a = Zeroed<QZArchiveInfoStruct>();
  a.enable = 1;
  a.archiveType = archiveType;
  // The destination is a union of a heap path and a name stored in place, and the directory bits
  // of the type tell which one is valid. `Equal` makes the same test; if the two disagreed, name
  // bytes would be read as a pointer.
  if ((archiveType & QZ_ARCHIVE_DIR_MASK) != 0) {
    a.archiveDest.dirPath = Dup("/var/archive/requests");
  } else {
    SetName(a.archiveDest.formName, "Requests Archive");
  }
  // The bit expressions give 5, 2, 8 and 30, in the order in which the struct declares its
  // members.
  a.archiveTime = {1 | 4, 2, 1 << 3, 30};
  a.query = MakeQualifier();
  SetName(a.archiveFrom, "Requests");
  return a;
}

QZAuditInfoStruct MakeAudit() {
  QZAuditInfoStruct a = Zeroed<QZAuditInfoStruct>();
  a.enable = 1;
  a.style = 1;
  SetName(a.formName, "Requests Audit");
  a.query = MakeQualifier();
  a.auditOnlyChangedFields = 1;
  return a;
}

QZWorkflowConnectStruct MakeWorkflowConnect() {
  QZWorkflowConnectStruct w = Zeroed<QZWorkflowConnectStruct>();
  w.type = 1;
  // The list header has a heap block of its own and the names lie in a second one, so there are
  // two levels to release. Type 1 is the one for which `Equal` looks into this list.
  w.u.schemaList = New<QZNameList>();
  *w.u.schemaList = Names(4, "form-");
  return w;
}

QZSupportFileInfoStruct MakeSupportFile(QZULong32 size) {
  QZSupportFileInfoStruct s = Zeroed<QZSupportFileInfoStruct>();
  s.fileType = 1;
  s.fileId = 3;
  s.timestamp = 1700000002;
  s.bufSize = size;
  // A size of 0 leaves the buffer null, so the empty file has no block at all.
  if (size != 0) {
    s.buffer = static_cast<unsigned char *>(std::malloc(size));
    // The cast keeps the low 8 bits: index 36 gives 252 and index 37 gives 259, stored as 3. The
    // pattern repeats after 256 bytes.
    for (QZULong32 i = 0; i < size; ++i) s.buffer[i] = static_cast<unsigned char>(i * 7);
  }
  return s;
}

QZImageDataStruct MakeImage(QZULong32 size) {
  QZImageDataStruct img = Zeroed<QZImageDataStruct>();
  img.numItems = size;
  if (size != 0) {
    img.bytes = static_cast<unsigned char *>(std::malloc(size));
    // Counts down from 255 to 0 and starts over at index 256, where the unsigned difference wraps
    // and its low byte is 255 again.
    for (QZULong32 i = 0; i < size; ++i) img.bytes[i] = static_cast<unsigned char>(255 - i);
  }
  return img;
}

// Builds a full tree in which each node above depth 0 has `width` children. Depth 2 with width 3
// gives 1 + 3 + 9 = 13 nodes, so the size grows fast with either argument.
QZObjectInfoStruct MakeObjectTree(int depth, QZULong32 width) {
  QZObjectInfoStruct o = Zeroed<QZObjectInfoStruct>();
  o.type = static_cast<QZULong32>(depth);
  o.subType = width;
  SetName(o.name, "object-" + std::to_string(depth));
  // Puts both arguments into one number: depth 2 and width 3 give "entry-23".
  SetName(o.extraName, "entry-" + std::to_string(depth * 10 + static_cast<int>(width)));
  // Leaves keep a count of 0 and a null child array. The test also stops a tree of width 0 at its
  // root.
  if (depth <= 0 || width == 0) return o;
  o.childList.numItems = width;
  o.childList.objectInfoList = New<QZObjectInfoStruct>(width);
  for (QZULong32 i = 0; i < width; ++i) {
    o.childList.objectInfoList[i] = MakeObjectTree(depth - 1, width);
    // Replaces the width that the recursive call stored, so siblings, otherwise built alike,
    // differ by position. It has to follow the assignment above it; the root keeps the width.
    o.childList.objectInfoList[i].subType = i;
  }
  return o;
}

QZStructItemStruct MakeStructItem(QZULong32 type, QZULong32 elements) {
  QZStructItemStruct s = Zeroed<QZStructItemStruct>();
  s.type = type;
  SetName(s.name, "item-" + std::to_string(type));
  // With 0 elements `Names` returns a null array, so the item has an empty selection.
  s.selectedElements = Names(elements, "element-");
  return s;
}

QZIndexList MakeIndexList(QZULong32 n) {
  QZIndexList list = Zeroed<QZIndexList>();
  if (n == 0) return list;
  list.numItems = n;
  list.indexList = New<QZIndexStruct>(n);
  for (QZULong32 i = 0; i < n; ++i) {
    list.indexList[i].numFields = 2;
    // Index 0 covers fields 1 and 8 and is not unique, index 1 covers 2 and 8 and is. Further
    // field slots remain 0 from `New`, which matters because the comparison includes them.
    list.indexList[i].fieldIds[0] = 1 + i;
    list.indexList[i].fieldIds[1] = 8;
    list.indexList[i].unique = i % 2;
    SetName(list.indexList[i].indexName, "idx" + std::to_string(i));
  }
  return list;
}

/* ---- comparisons ---- */

::testing::AssertionResult Equal(const QZQualifierStruct &a, const QZQualifierStruct &b) {
  // The operation selects the union member, so nothing below may be read until it matches on both
  // sides.
  DEFST_CHECK(a.operation == b.operation, "qualifier operation");
  switch (a.operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      // AND and OR share the same union member, so one case serves both.
      DEFST_SUB(NodesEqual(a.u.andQual.operandLeft, b.u.andQual.operandLeft), "left");
      DEFST_SUB(NodesEqual(a.u.andQual.operandRight, b.u.andQual.operandRight), "right");
      break;
    case QZ_COND_OP_NOT:
      DEFST_SUB(NodesEqual(a.u.notQual, b.u.notQual), "not");
      break;
    case QZ_COND_OP_REL_OP:
      // True when both are null or both are set. Two null nodes are equal, and past the next test
      // both can be dereferenced.
      DEFST_CHECK((a.u.relOp == nullptr) == (b.u.relOp == nullptr), "relational node");
      if (a.u.relOp != nullptr) {
        DEFST_CHECK(a.u.relOp->operation == b.u.relOp->operation, "relational operation");
        DEFST_SUB(OperandsEqual(a.u.relOp->operandLeft, b.u.relOp->operandLeft), "left operand");
        DEFST_SUB(OperandsEqual(a.u.relOp->operandRight, b.u.relOp->operandRight), "right operand");
      }
      break;
    case QZ_COND_OP_FROM_FIELD:
      DEFST_CHECK(a.u.fieldId == b.u.fieldId, "from-field id");
      break;
    default:
      break;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZFieldLimitStruct &a, const QZFieldLimitStruct &b) {
  // As with the other unions, the type has to match before a member is read. A type without a case
  // is equal as soon as the types agree.
  DEFST_CHECK(a.dataType == b.dataType, "limit data type");
  switch (a.dataType) {
    case QZ_DATA_TYPE_CHAR: {
      const QZCharLimitsStruct &x = a.u.charLimits, &y = b.u.charLimits;
      // Compared member by member because the struct holds a pointer to the pattern. Comparing
      // bytes would tell two equal patterns in separate blocks apart.
      DEFST_CHECK(x.maxLength == y.maxLength && x.menuStyle == y.menuStyle &&
                      x.qbeMatchOperation == y.qbeMatchOperation &&
                      std::strcmp(x.charMenu, y.charMenu) == 0 &&
                      x.fullTextOptions == y.fullTextOptions && x.lengthUnits == y.lengthUnits &&
                      x.storageOptionForCLOB == y.storageOptionForCLOB,
                  "character limits");
      DEFST_CHECK(SameText(x.pattern, y.pattern), "pattern");
      break;
    }
    case QZ_DATA_TYPE_ENUM:
      // The helper returns its own result directly, so its message appears without an extra
      // prefix.
      return EnumLimitsEqual(a.u.enumLimits, b.u.enumLimits);
    case QZ_DATA_TYPE_BITMASK:
      return EnumLimitsEqual(a.u.maskLimits, b.u.maskLimits);
    case QZ_DATA_TYPE_DECIMAL:
      DEFST_CHECK(SameText(a.u.decimalLimits.rangeLow, b.u.decimalLimits.rangeLow) &&
                      SameText(a.u.decimalLimits.rangeHigh, b.u.decimalLimits.rangeHigh) &&
                      a.u.decimalLimits.precision == b.u.decimalLimits.precision,
                  "decimal limits");
      break;
    case QZ_DATA_TYPE_CURRENCY:
      return CurrencyLimitsEqual(a.u.currencyLimits, b.u.currencyLimits);
    case QZ_DATA_TYPE_TABLE: {
      const QZTableLimitsStruct &x = a.u.tableLimits, &y = b.u.tableLimits;
      DEFST_CHECK(x.numColumns == y.numColumns && x.maxRetrieve == y.maxRetrieve &&
                      std::strcmp(x.schema, y.schema) == 0 && std::strcmp(x.server, y.server) == 0 &&
                      std::strcmp(x.sampleSchema, y.sampleSchema) == 0 &&
                      std::strcmp(x.sampleServer, y.sampleServer) == 0,
                  "table limits");
      // The qualifier is kept out of the check above because it needs the deep comparison, which
      // also puts the place of the difference into the message.
      DEFST_SUB(Equal(x.qualifier, y.qualifier), "table qualifier");
      break;
    }
    case QZ_DATA_TYPE_INTEGER:
      DEFST_CHECK(SameBytes(a.u.intLimits, b.u.intLimits), "integer limits");
      break;
    case QZ_DATA_TYPE_REAL:
      // Comparing the members keeps any padding out of the result. The numbers must match exactly.
      DEFST_CHECK(a.u.realLimits.rangeLow == b.u.realLimits.rangeLow &&
                      a.u.realLimits.rangeHigh == b.u.realLimits.rangeHigh &&
                      a.u.realLimits.precision == b.u.realLimits.precision,
                  "real limits");
      break;
    case QZ_DATA_TYPE_DIARY:
      DEFST_CHECK(SameBytes(a.u.diaryLimits, b.u.diaryLimits), "diary limits");
      break;
    case QZ_DATA_TYPE_ATTACH:
      DEFST_CHECK(SameBytes(a.u.attachLimits, b.u.attachLimits), "attachment limits");
      break;
    case QZ_DATA_TYPE_DATE:
      DEFST_CHECK(SameBytes(a.u.dateLimits, b.u.dateLimits), "date limits");
      break;
    case QZ_DATA_TYPE_COLUMN:
      DEFST_CHECK(SameBytes(a.u.columnLimits, b.u.columnLimits), "column limits");
      break;
    case QZ_DATA_TYPE_VIEW:
      DEFST_CHECK(SameBytes(a.u.viewLimits, b.u.viewLimits), "view limits");
      break;
    case QZ_DATA_TYPE_DISPLAY:
      DEFST_CHECK(SameBytes(a.u.displayLimits, b.u.displayLimits), "display limits");
      break;
    default:
      break;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZCharMenuItemStruct &a, const QZCharMenuItemStruct &b) {
  DEFST_CHECK(std::strcmp(a.menuLabel, b.menuLabel) == 0, "item label");
  DEFST_CHECK(a.menuType == b.menuType, "item type");
  // The item type tells whether the union holds a text or a sub-menu. An item of another type is
  // compared by label and type only.
  if (a.menuType == QZ_MENU_TYPE_VALUE) {
    DEFST_CHECK(SameText(a.u.menuValue, b.u.menuValue), "item value");
  } else if (a.menuType == QZ_MENU_TYPE_MENU) {
    DEFST_CHECK((a.u.childMenu == nullptr) == (b.u.childMenu == nullptr), "sub-menu presence");
    if (a.u.childMenu != nullptr) {
      // Recurses through the menu overload, and the label marks the way down. A difference one
      // level below may read "item 2: sub-menu sub 1: item 0: item value".
      DEFST_SUB(Equal(*a.u.childMenu, *b.u.childMenu), std::string("sub-menu ") + a.menuLabel);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZCharMenuStruct &a, const QZCharMenuStruct &b) {
  DEFST_CHECK(a.menuType == b.menuType, "menu type");
  switch (a.menuType) {
    case QZ_CHAR_MENU_LIST:
      // The loop below indexes both arrays by the count of `a`, so this check has to come first.
      DEFST_CHECK(a.u.menuList.numItems == b.u.menuList.numItems, "item count");
      for (QZULong32 i = 0; i < a.u.menuList.numItems; ++i) {
        DEFST_SUB(Equal(a.u.menuList.charMenuList[i], b.u.menuList.charMenuList[i]),
                  "item " + std::to_string(i));
      }
      break;
    case QZ_CHAR_MENU_QUERY: {
      const QZCharMenuQueryStruct &x = a.u.menuQuery, &y = b.u.menuQuery;
      // The label fields form an array inside the struct and are compared whole, unused slots
      // included. The qualifier has heap nodes and is checked on its own below.
      DEFST_CHECK(std::strcmp(x.schema, y.schema) == 0 && std::strcmp(x.server, y.server) == 0 &&
                      std::memcmp(x.labelField, y.labelField, sizeof x.labelField) == 0 &&
                      x.valueField == y.valueField && x.sortOnLabel == y.sortOnLabel &&
                      std::strcmp(x.sampleSchema, y.sampleSchema) == 0 &&
                      std::strcmp(x.sampleServer, y.sampleServer) == 0,
                  "query menu");
      DEFST_SUB(Equal(x.qualifier, y.qualifier), "query menu qualifier");
      break;
    }
    case QZ_CHAR_MENU_FILE:
      DEFST_CHECK(a.u.menuFile.fileLocation == b.u.menuFile.fileLocation &&
                      SameText(a.u.menuFile.filename, b.u.menuFile.filename),
                  "file menu");
      break;
    case QZ_CHAR_MENU_SQL:
      DEFST_CHECK(std::strcmp(a.u.menuSQL.server, b.u.menuSQL.server) == 0 &&
                      SameText(a.u.menuSQL.sqlCommand, b.u.menuSQL.sqlCommand) &&
                      std::memcmp(a.u.menuSQL.labelIndex, b.u.menuSQL.labelIndex,
                                  sizeof a.u.menuSQL.labelIndex) == 0 &&
                      a.u.menuSQL.valueIndex == b.u.menuSQL.valueIndex,
                  "SQL menu");
      break;
    case QZ_CHAR_MENU_SERVER_SIDE: {
      const QZCharMenuSSStruct &x = a.u.menuSS, &y = b.u.menuSS;
      // The menu name is stored in place, while server and schema are pointers that may be null,
      // as `MakeMenu` leaves the schema.
      DEFST_CHECK(std::strcmp(x.menuName, y.menuName) == 0 && SameText(x.server, y.server) &&
                      SameText(x.schema, y.schema),
                  "server-side menu");
      DEFST_SUB(qzt::FieldValueListsEqual(x.keywordList, y.keywordList), "keyword list");
      DEFST_SUB(qzt::FieldValueListsEqual(x.parameterList, y.parameterList), "parameter list");
      DEFST_CHECK(x.externList.numItems == y.externList.numItems, "external list count");
      for (QZULong32 i = 0; i < x.externList.numItems; ++i) {
        DEFST_SUB(Equal(x.externList.qualifierList[i], y.externList.qualifierList[i]),
                  "external qualifier");
      }
      break;
    }
    case QZ_CHAR_MENU_DATA_DICTIONARY:
      // This member is compared as raw bytes, unused union space included, so both sides need the
      // same content there too. A pointer added to the struct would call for a comparison by
      // member.
      DEFST_CHECK(SameBytes(a.u.menuDD, b.u.menuDD), "data-dictionary menu");
      break;
    default:
      break;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZDisplayInstanceList &a, const QZDisplayInstanceList &b) {
  // Checked even when there are no instances, since common properties can exist without them.
  DEFST_SUB(qzt::PropListsEqual(a.commonProps, b.commonProps), "common properties");
  DEFST_CHECK(a.numItems == b.numItems, "instance count");
  for (QZULong32 i = 0; i < a.numItems; ++i) {
    DEFST_CHECK(a.dInstanceList[i].vui == b.dInstanceList[i].vui, "instance view");
    DEFST_SUB(qzt::PropListsEqual(a.dInstanceList[i].props, b.dInstanceList[i].props),
              "instance properties");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZReferenceList &a, const QZReferenceList &b) {
  DEFST_CHECK(a.numItems == b.numItems, "reference count");
  for (QZULong32 i = 0; i < a.numItems; ++i) {
    const QZReferenceStruct &x = a.referenceList[i], &y = b.referenceList[i];
    DEFST_CHECK(SameText(x.label, y.label) && SameText(x.description, y.description), "texts");
    // Both the type and the data type must match here, because the data type decides which union
    // member the branches below read.
    DEFST_CHECK(x.type == y.type && x.reference.dataType == y.reference.dataType, "kind");
    if (x.reference.dataType == QZ_REF_DATA_TYPE_NAME) {
      DEFST_CHECK(std::strcmp(x.reference.u.name, y.reference.u.name) == 0, "name");
    } else if (x.reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
      const QZExtReferenceStruct &p = x.reference.u.extRef, &q = y.reference.u.extRef;
      // Two references without groups compare equal whatever their pointers are, since `SameArray`
      // stops at a count of 0.
      DEFST_CHECK(SameArray(p.groupList.numItems, p.groupList.internalIdList, q.groupList.numItems,
                            q.groupList.internalIdList),
                  "group list");
      DEFST_SUB(qzt::ValuesEqual(p.value, q.value), "external value");
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZFieldInfoStruct &a, const QZFieldInfoStruct &b) {
  // The field mapping is compared as raw bytes, so the part of its union that is not in use counts
  // too.
  DEFST_CHECK(a.fieldId == b.fieldId && std::strcmp(a.fieldName, b.fieldName) == 0 &&
                  a.timestamp == b.timestamp && SameBytes(a.fieldMap, b.fieldMap) &&
                  a.dataType == b.dataType && a.option == b.option && a.createMode == b.createMode &&
                  a.fieldOption == b.fieldOption && std::strcmp(a.owner, b.owner) == 0 &&
                  std::strcmp(a.lastChanged, b.lastChanged) == 0,
              "field scalars");
  DEFST_SUB(qzt::ValuesEqual(a.defaultVal, b.defaultVal), "default value");
  // Permissions are flat entries in one block, so order matters: the same permissions in another
  // order are a difference.
  DEFST_CHECK(SameArray(a.permissions.numItems, a.permissions.permissionList, b.permissions.numItems,
                        b.permissions.permissionList),
              "permissions");
  DEFST_SUB(Equal(a.limit, b.limit), "limit");
  DEFST_SUB(Equal(a.dInstanceList, b.dInstanceList), "display instances");
  DEFST_CHECK(SameText(a.helpText, b.helpText) && SameText(a.changeDiary, b.changeDiary),
              "field texts");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZVuiInfoStruct &a, const QZVuiInfoStruct &b) {
  DEFST_CHECK(a.vuiId == b.vuiId && std::strcmp(a.vuiName, b.vuiName) == 0 &&
                  a.timestamp == b.timestamp && std::strcmp(a.owner, b.owner) == 0 &&
                  std::strcmp(a.locale, b.locale) == 0 && a.vuiType == b.vuiType &&
                  std::strcmp(a.lastChanged, b.lastChanged) == 0,
              "view scalars");
  // The property values may own heap blocks, so the list is compared in depth; its message gives
  // the position of the first difference.
  DEFST_SUB(qzt::PropListsEqual(a.dPropList, b.dPropList), "view properties");
  DEFST_CHECK(SameText(a.helpText, b.helpText) && SameText(a.changeDiary, b.changeDiary),
              "view texts");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZCompoundSchema &a, const QZCompoundSchema &b) {
  DEFST_CHECK(a.schemaType == b.schemaType, "schema type");
  switch (a.schemaType) {
    case QZ_SCHEMA_JOIN:
      // A join holds a qualifier tree, so it is compared by member. The view and vendor forms
      // below are compared as bytes, including what follows the terminators of their names.
      DEFST_CHECK(std::strcmp(a.u.join.memberA, b.u.join.memberA) == 0 &&
                      std::strcmp(a.u.join.memberB, b.u.join.memberB) == 0 &&
                      a.u.join.option == b.u.join.option,
                  "join members");
      DEFST_SUB(Equal(a.u.join.joinQual, b.u.join.joinQual), "join qualifier");
      break;
    case QZ_SCHEMA_VIEW:
      DEFST_CHECK(SameBytes(a.u.view, b.u.view), "view form");
      break;
    case QZ_SCHEMA_VENDOR:
      DEFST_CHECK(SameBytes(a.u.vendor, b.u.vendor), "vendor form");
      break;
    default:
      break;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZArchiveInfoStruct &a, const QZArchiveInfoStruct &b) {
  DEFST_CHECK(a.enable == b.enable && a.archiveType == b.archiveType &&
                  SameBytes(a.archiveTime, b.archiveTime) &&
                  std::strcmp(a.archiveFrom, b.archiveFrom) == 0,
              "archive scalars");
  // The same mask test as in `MakeArchive` picks the valid union member. Testing `a` is enough
  // because the types were found equal above.
  if ((a.archiveType & QZ_ARCHIVE_DIR_MASK) != 0) {
    DEFST_CHECK(SameText(a.archiveDest.dirPath, b.archiveDest.dirPath), "directory");
  } else {
    DEFST_CHECK(std::strcmp(a.archiveDest.formName, b.archiveDest.formName) == 0, "archive form");
  }
  DEFST_SUB(Equal(a.query, b.query), "archive query");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZAuditInfoStruct &a, const QZAuditInfoStruct &b) {
  DEFST_CHECK(a.enable == b.enable && a.style == b.style && std::strcmp(a.formName, b.formName) == 0 &&
                  a.auditOnlyChangedFields == b.auditOnlyChangedFields,
              "audit scalars");
  // The query is a tree of heap nodes and goes through the qualifier overload, apart from the
  // plain members above.
  DEFST_SUB(Equal(a.query, b.query), "audit query");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZWorkflowConnectStruct &a, const QZWorkflowConnectStruct &b) {
  DEFST_CHECK(a.type == b.type, "connect type");
  // Only type 1 is known here to carry a schema list. For other types the union is not touched,
  // and equal types are enough.
  if (a.type == 1) {
    DEFST_CHECK((a.u.schemaList == nullptr) == (b.u.schemaList == nullptr), "schema list presence");
    if (a.u.schemaList != nullptr) {
      DEFST_CHECK(SameArray(a.u.schemaList->numItems, a.u.schemaList->nameList,
                            b.u.schemaList->numItems, b.u.schemaList->nameList),
                  "schema list");
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZSupportFileInfoStruct &a, const QZSupportFileInfoStruct &b) {
  DEFST_CHECK(a.fileType == b.fileType && a.fileId == b.fileId && a.timestamp == b.timestamp,
              "support file scalars");
  // A null buffer counts as length 0 whatever `bufSize` says, so a size of 100 without a buffer
  // equals an empty file. With buffers on both sides the sizes and bytes must match.
  DEFST_CHECK(SameArray(a.buffer != nullptr ? a.bufSize : 0, a.buffer,
                        b.buffer != nullptr ? b.bufSize : 0, b.buffer),
              "support file content");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZImageDataStruct &a, const QZImageDataStruct &b) {
  // Unlike the support file above, a non-zero count with null bytes is a difference here, even
  // when both sides have it.
  DEFST_CHECK(SameArray(a.numItems, a.bytes, b.numItems, b.bytes), "image bytes");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZObjectInfoStruct &a, const QZObjectInfoStruct &b) {
  DEFST_CHECK(a.type == b.type && a.subType == b.subType && std::strcmp(a.name, b.name) == 0 &&
                  std::strcmp(a.extraName, b.extraName) == 0,
              "object scalars");
  // Guards the loop, which walks both child arrays by the count of `a`. Leaves have a count of 0,
  // which ends the recursion.
  DEFST_CHECK(a.childList.numItems == b.childList.numItems, "child count");
  for (QZULong32 i = 0; i < a.childList.numItems; ++i) {
    // Each level adds its index, so a difference deep in the tree reads like "child 1: child 0:
    // object scalars".
    DEFST_SUB(Equal(a.childList.objectInfoList[i], b.childList.objectInfoList[i]),
              "child " + std::to_string(i));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZStructItemStruct &a, const QZStructItemStruct &b) {
  DEFST_CHECK(a.type == b.type && std::strcmp(a.name, b.name) == 0, "item scalars");
  // Names are compared as whole fixed-size blocks, so the bytes after the terminators must match
  // as well. Two empty selections are equal.
  DEFST_CHECK(SameArray(a.selectedElements.numItems, a.selectedElements.nameList,
                        b.selectedElements.numItems, b.selectedElements.nameList),
              "selected elements");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Equal(const QZIndexList &a, const QZIndexList &b) {
  // Entries hold no pointers the builder fills, only numbers and a name in place, so the array is
  // compared as one block. That includes unused field slots and the tail of each name.
  DEFST_CHECK(SameArray(a.numItems, a.indexList, b.numItems, b.indexList), "indexes");
  return ::testing::AssertionSuccess();
}

}  // namespace defst
