/*
 * Field definitions of every data type with the limits of every limit
 * type (golden file), the data types without a keyword, real ranges that
 * read back exactly, and view sets with the display instances of the
 * views written alongside.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "writer/definition_builders.h"
#include "writer/field_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

// With QZXML_UPDATE_GOLDEN set, the file is rewritten first, so the comparison then reads back
// what was just written and passes; only the xmllint check can still fail in that mode. Without
// it, the stored file decides.
void ExpectGolden(const std::string &printed, const std::string &file) {
  std::string path = kGoldenDir + "/" + file;
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, printed);
  EXPECT_EQ(printed, ReadFile(path)) << file;
  EXPECT_EQ(XmllintProblems(printed), "") << file;
}

// The memset leaves each pointer null and each count and limit zero, so a test sets only the
// members it is about. The limit gets the same data type as the field, and a test that wants them
// to differ has to overwrite it. The name comes from the unsigned id: 12 gives "Field 12",
// 0x80000000 gives "Field 2147483648".
QZFieldInfoStruct Field(QZInternalId id, QZULong32 type) {
  QZFieldInfoStruct info;
  std::memset(&info, 0, sizeof(info));
  info.fieldId = id;
  info.dataType = type;
  info.limit.dataType = type;
  info.timestamp = 1700000000;
  std::snprintf(info.fieldName, sizeof(info.fieldName), "Field %u", static_cast<unsigned>(id));
  return info;
}

TEST(XmlFields, EveryDataTypeWithItsLimitsMatchesTheGoldenFile) {
  std::vector<QZFieldInfoStruct> fields;
  // One variable serves all the fields. Assigning from Field() each time resets it, so no owner,
  // mapping or limit leaks into the next entry. push_back copies the struct but not what its
  // pointers refer to, so the arrays and structs declared along the way must stay alive until the
  // writing loop at the end.
  QZFieldInfoStruct f = Field(1, QZ_DATA_TYPE_CHAR);
  std::strcpy(f.owner, "Demo");
  std::strcpy(f.lastChanged, "Admin");
  f.helpText = const_cast<char *>("");
  // The literal is cut after each \x04 because a hex escape takes in every hex digit that follows:
  // joined up, the "De" of "Demo" would become part of the escape.
  f.changeDiary = const_cast<char *>("1700000000\x04" "Demo\x04" "made\x03");
  f.option = 1;
  f.createMode = 2;
  f.fieldOption = 9;
  f.defaultVal.dataType = QZ_DATA_TYPE_CHAR;
  f.defaultVal.u.charVal = const_cast<char *>("New");
  f.fieldMap.fieldType = 1;
  QZPermissionStruct permission = {3, 2};
  f.permissions = {1, &permission};
  QZPropStruct property{};
  property.prop = 20;
  property.value.dataType = QZ_DATA_TYPE_INTEGER;
  QZDisplayInstanceStruct instance = {536870912, {1, &property}};
  // The same property appears twice, once in the list's own properties and once in those of its
  // single instance, so both places are written from identical data.
  f.dInstanceList = {{1, &property}, 1, &instance};
  f.limit.u.charLimits.maxLength = 255;
  f.limit.u.charLimits.menuStyle = 1;
  f.limit.u.charLimits.qbeMatchOperation = 2;
  std::strcpy(f.limit.u.charLimits.charMenu, "Menu");
  f.limit.u.charLimits.pattern = const_cast<char *>("$DIGIT$");
  f.limit.u.charLimits.storageOptionForCLOB = 3;
  fields.push_back(f);
  f = Field(2, QZ_DATA_TYPE_INTEGER);
  f.limit.u.intLimits = {-5, 100};
  f.fieldMap.fieldType = 2;
  f.fieldMap.u.join = {1, 536870913};
  fields.push_back(f);
  f = Field(3, QZ_DATA_TYPE_REAL);
  // As doubles, 0.1 + 0.2 is 0.30000000000000004, not 0.3. It takes 17 significant digits to read
  // back exactly, whatever the precision of 2 says.
  f.limit.u.realLimits = {1.5, 0.1 + 0.2, 2};  // the high bound needs more digits
  fields.push_back(f);
  f = Field(4, QZ_DATA_TYPE_REAL);
  f.limit.u.realLimits = {-1e300, 1.5, 17};
  f.fieldMap.fieldType = 3;
  std::strcpy(f.fieldMap.u.view.fieldName, "COLUMN_A");
  fields.push_back(f);
  f = Field(5, QZ_DATA_TYPE_DIARY);
  f.limit.u.diaryLimits.fullTextOptions = 1;
  f.fieldMap.fieldType = 4;
  std::strcpy(f.fieldMap.u.vendor.fieldName, "vendorColumn");
  fields.push_back(f);
  QZNameType names[2] = {"New", "Closed"};
  f = Field(6, QZ_DATA_TYPE_ENUM);
  // The list style goes with the union member filled in: style 1 is used with regularList, which
  // holds bare names, and style 2 below with customList, where each name carries its own number.
  f.limit.u.enumLimits.listStyle = 1;
  f.limit.u.enumLimits.u.regularList = {2, names};
  f.fieldMap.fieldType = 5;  // no child
  fields.push_back(f);
  // 4294967295 is the largest unsigned 32-bit value; passed through a signed integer it would come
  // out as -1.
  QZEnumItemStruct items[2] = {{"Low", 10}, {"High", 4294967295u}};
  f = Field(7, QZ_DATA_TYPE_BITMASK);
  f.limit.u.maskLimits.listStyle = 2;
  f.limit.u.maskLimits.u.customList = {2, items};
  fields.push_back(f);
  f = Field(8, QZ_DATA_TYPE_ENUM);
  f.limit.u.enumLimits.listStyle = 3;  // a query list: "limits" stays empty
  fields.push_back(f);
  f = Field(9, QZ_DATA_TYPE_DECIMAL);
  // Only the low bound is given. The null high bound covers a range that is open on one side, as
  // does the currency field below, whose high bound stays null from the memset.
  f.limit.u.decimalLimits = {const_cast<char *>("-1.25"), nullptr, 2};
  fields.push_back(f);
  f = Field(10, QZ_DATA_TYPE_ATTACH);
  f.limit.u.attachLimits = {1024, 1, 0};
  fields.push_back(f);
  f = Field(11, QZ_DATA_TYPE_ATTACHPOOL);
  f.limit.u.attachLimits = {0, 2, 0};
  fields.push_back(f);
  QZCurrencyDetailStruct currencies[2] = {{"USD", 2}, {"JPY", 0}};
  f = Field(12, QZ_DATA_TYPE_CURRENCY);
  f.limit.u.currencyLimits.rangeLow = const_cast<char *>("0.00");
  f.limit.u.currencyLimits.precision = 2;
  f.limit.u.currencyLimits.allowableCurrencies = {2, currencies};
  fields.push_back(f);
  f = Field(13, QZ_DATA_TYPE_DATE);
  f.limit.u.dateLimits = {2440588, 2488069};
  fields.push_back(f);
  fields.push_back(Field(14, QZ_DATA_TYPE_TIME));  // "dateTime", no limits
  fields.push_back(Field(15, QZ_DATA_TYPE_TIMEOFDAY));
  // Both operands name field 7 and differ only in their tag, so the output shows whether the tag
  // is honoured or just the id.
  QZRelOpStruct relation{};
  relation.operation = QZ_REL_OP_NOT_EQUAL;
  relation.operandLeft.tag = QZ_FVA_FIELD;
  relation.operandLeft.u.fieldId = 7;
  relation.operandRight.tag = QZ_FVA_FIELD_CURRENT;
  relation.operandRight.u.fieldId = 7;
  f = Field(16, QZ_DATA_TYPE_TABLE);
  f.limit.u.tableLimits.numColumns = 2;
  f.limit.u.tableLimits.qualifier.operation = QZ_COND_OP_REL_OP;
  f.limit.u.tableLimits.qualifier.u.relOp = &relation;
  f.limit.u.tableLimits.maxRetrieve = 500;
  std::strcpy(f.limit.u.tableLimits.schema, "Lines");
  std::strcpy(f.limit.u.tableLimits.sampleSchema, "Sample");
  fields.push_back(f);
  f = Field(17, QZ_DATA_TYPE_TABLE);  // no condition, no rows limit, no samples
  fields.push_back(f);
  f = Field(18, QZ_DATA_TYPE_COLUMN);
  f.limit.u.columnLimits = {16, 1, 2, 40};
  fields.push_back(f);
  f = Field(19, QZ_DATA_TYPE_COLUMN);
  f.limit.u.columnLimits = {16, 2, 5, 0};
  fields.push_back(f);
  for (QZULong32 type : {QZ_DATA_TYPE_JOIN, QZ_DATA_TYPE_TRIM, QZ_DATA_TYPE_CONTROL,
                         QZ_DATA_TYPE_PAGE, QZ_DATA_TYPE_PAGEHOLDER}) {
    // The id is derived from the type, so each of these fields has its own, and an id reported by
    // a failing assertion leads back to the type by subtracting 20.
    fields.push_back(Field(20 + type, type));
  }
  f = Field(42, QZ_DATA_TYPE_VIEW);
  f.limit.u.viewLimits.maxLength = 0;
  fields.push_back(f);
  f = Field(43, QZ_DATA_TYPE_DISPLAY);
  f.limit.u.displayLimits.maxLength = 80;
  f.option = 5;      // no entry mode
  f.createMode = 3;  // no create mode
  f.fieldOption = 4; // a log key alone: no option
  fields.push_back(f);
  // Id 0x80000000 is the first one past the signed 32-bit range and would print as a negative
  // number if it were treated as signed.
  f = Field(0x80000000u, QZ_DATA_TYPE_INTEGER);
  f.limit.dataType = QZ_DATA_TYPE_DATE;  // the limit's own type decides
  fields.push_back(f);

  Dom dom;
  for (QZFieldInfoStruct &info : fields) {
    DOMElement *field = qz::xml::AppendElement(*dom.document, *dom.root, "field");
    // Each field is written into its own element, so one document holds them all. The assertion
    // ends the test at the first field refused and prints its id.
    ASSERT_EQ(CreateFieldNode(dom.document, field, &info), 0) << info.fieldId;
  }
  std::string printed = dom.Print();
  // "xsi:type" needs its namespace declared for xmllint.
  std::string declared = printed;
  // The first four characters, "<doc", are replaced by the same tag with the namespace declaration
  // added. This relies on the printed text starting with the root element and no XML declaration.
  declared.replace(0, 4, "<doc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
  EXPECT_EQ(XmllintProblems(declared), "");
  // The root is the test's own element, so its name is the one expected outside the tag table. Any
  // further name in this string is an element the table does not know.
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  // ExpectGolden cannot be used here, because it would hand xmllint the text without the namespace
  // declaration. The golden file is compared with the text as printed, not with the declared copy.
  std::string path = kGoldenDir + "/fields.xml";
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, printed);
  EXPECT_EQ(printed, ReadFile(path));
}

TEST(XmlFields, DataTypesWithoutAKeywordAndBadDefaults) {
  for (QZULong32 type : {0u, 1u, 9u, 15u, 29u, 38u, 40u, 41u, 44u, 0xFFFFFFFFu}) {
    QZFieldInfoStruct info = Field(1, type);
    Dom dom;
    ASSERT_EQ(CreateFieldNode(dom.document, dom.root, &info), 110) << type;
    // A refused type still leaves an empty "definition" element under the root, so after an error
    // the tree is not as it was before the call.
    EXPECT_EQ(dom.Print(), "<doc>\n\t<definition/>\n</doc>\n") << type;
  }
  // Through the writing call: the error entry and nothing delivered.
  Written written;
  char name[] = "F";
  QZInternalId id = 1;
  QZULong32 type = 9;
  // The call itself returns 2 and carries the cause, the same 110 that CreateFieldNode returns, as
  // the first number of its status list. No text may come out, although the node builder leaves a
  // partial tree behind.
  ASSERT_EQ(SetFieldToXML(&written.document, 1, name, &id, nullptr, &type, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, &written.status),
            2);
  EXPECT_EQ(FirstNumber(written.status), 110);
  EXPECT_EQ(written.Text(), "");
  // A real range that is not finite cannot be written.
  QZFieldInfoStruct real = Field(2, QZ_DATA_TYPE_REAL);
  // HUGE_VAL is infinity in IEEE arithmetic. The type itself has a keyword, so the error is 8943
  // and not the 110 of an unknown type.
  real.limit.u.realLimits = {0, HUGE_VAL, 2};
  Dom dom;
  EXPECT_EQ(CreateFieldNode(dom.document, dom.root, &real), 8943);
}

TEST(XmlFields, AFieldWrittenWholeThroughItsCall) {
  Written written;
  char name[] = "Status";
  QZInternalId id = 7;
  QZULong32 type = QZ_DATA_TYPE_ENUM, option = 1, createMode = 1, fieldOption = 0;
  QZNameType names[3] = {"New", "Open", "Closed"};
  QZFieldLimitStruct limit{};
  limit.dataType = QZ_DATA_TYPE_ENUM;
  limit.u.enumLimits.listStyle = 1;
  limit.u.enumLimits.u.regularList = {3, names};
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_ENUM;
  QZTimestamp modified = 0;
  QZULong32 version = 11;
  // The arguments passed as null are the optional parts left out. The modification time is passed
  // as a pointer to zero, which is not the same as leaving it out.
  ASSERT_EQ(SetFieldToXML(&written.document, 1, name, &id, nullptr, &type, &option, &createMode,
                          &fieldOption, &value, nullptr, &limit, nullptr, nullptr, nullptr,
                          &modified, nullptr, nullptr, &version, &written.status),
            0)
      << StatusText(written.status);
  std::string text = written.Text();
  // Everything up to and including "?>" is cut off, so the golden file holds the document without
  // its XML declaration. If "?>" were missing, npos + 2 would wrap round to 1 and only the first
  // character would be lost, which the comparison then shows.
  std::string body = text.substr(text.find("?>") + 2);
  ExpectGolden(body, "field.xml");
}

TEST(XmlFields, ViewSetsWriteTheDisplayInstancesOfTheirViews) {
  QZVuiInfoStruct views[2];
  // The second view sets neither locale nor timestamp, so it shows how an empty string and a zero
  // time are written next to the filled first view.
  std::memset(views, 0, sizeof(views));
  views[0].vuiId = 536870912;
  std::strcpy(views[0].vuiName, "Default Admin View");
  std::strcpy(views[0].locale, "en_US");
  views[0].vuiType = 1;
  views[0].timestamp = 1700000000;
  views[1].vuiId = 536870913;
  std::strcpy(views[1].vuiName, "Web");
  views[1].vuiType = 3;
  views[1].helpText = const_cast<char *>("for the web");
  QZVuiInfoList viewList = {2, views};
  QZPropStruct property{};
  property.prop = 20;
  property.value.dataType = QZ_DATA_TYPE_CHAR;
  property.value.u.charVal = const_cast<char *>("Label");
  // Instances carry the id of a view: the first and last match the two views above, one with a
  // property and one with none, while 99 matches neither.
  QZDisplayInstanceStruct instances[3] = {
      {536870912, {1, &property}}, {99, {0, nullptr}}, {536870913, {0, nullptr}}};
  // The second field has no instances at all, and its id 0x80000001 lies past the signed 32-bit
  // range.
  QZFieldInfoStruct fields[2] = {Field(1, QZ_DATA_TYPE_CHAR), Field(0x80000001u, QZ_DATA_TYPE_CHAR)};
  fields[0].dInstanceList = {{1, &property}, 3, instances};
  QZFieldInfoList fieldList = {2, fields};
  QZTimestamp modified = 1700000000;
  char form[] = "Ticket";
  Written written;
  ASSERT_EQ(SetVUIToXML(&written.document, 1, form, &viewList, &fieldList, &modified, nullptr,
                        &written.status),
            0)
      << StatusText(written.status);
  std::string text = written.Text();
  ExpectGolden(text.substr(text.find("?>") + 2), "vui.xml");
  // A view kind outside the list is refused.
  views[1].vuiType = 5;
  Written refused;
  // Fields and modification time are null this time, so the view kind is the only thing changed
  // for the worse. A fresh Written keeps the earlier document and status out of the result.
  ASSERT_EQ(SetVUIToXML(&refused.document, 1, form, &viewList, nullptr, nullptr, nullptr,
                        &refused.status),
            2);
  EXPECT_EQ(FirstNumber(refused.status), 8943);
}

}  // namespace
