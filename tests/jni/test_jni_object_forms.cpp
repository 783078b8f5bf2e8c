/*
 * Field limits of every data type, display instances, field
 * characteristics, mappings, compound schemas, indexes, archive and audit
 * settings through the object peers, both ways.
 */
#include <string>

#include "limit_peers.h"
#include "object_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Dup;
using qzjni_test::JniTest;

/* Property lists and qualifiers go through the runtime's peers, which the
 * load wires in. */
class ObjectForms : public JniTest {};

// Builds one filled limit per data type for the round-trip test. The structure starts zeroed, so
// members a case leaves out read as 0 or null. Pointer members get heap memory of their own,
// because the tests hand the result to FreeQZFieldLimitStruct; names held in fixed arrays are
// copied in place with strcpy.
QZFieldLimitStruct Limit(uint32_t type) {
  QZFieldLimitStruct l{};
  l.dataType = type;
  auto &u = l.u;
  switch (type) {
    case QZ_DATA_TYPE_INTEGER: u.intLimits = {-5, 2147483647}; break;
    // 1e300 does not fit a float, so the bound survives just when it travels as a double the whole
    // way.
    case QZ_DATA_TYPE_REAL: u.realLimits = {-1.5, 1e300, 4}; break;
    case QZ_DATA_TYPE_CHAR:
      u.charLimits.maxLength = 80;
      u.charLimits.menuStyle = 2;
      u.charLimits.qbeMatchOperation = 1;
      strcpy(u.charLimits.charMenu, "Menu");
      // The pattern is a pointer, unlike the charMenu array above it, so it needs its own copy for
      // the release routine to free.
      u.charLimits.pattern = Dup("$DIGIT$");
      u.charLimits.fullTextOptions = 1;
      break;
    case QZ_DATA_TYPE_DIARY: u.diaryLimits.fullTextOptions = 1; break;
    case QZ_DATA_TYPE_DECIMAL:
      u.decimalLimits = {Dup("-99.99"), Dup("99.99"), 2};
      break;
    // 4000000000 lies above the signed 32-bit maximum of 2147483647; read as signed it would
    // become -294967296, so the case shows that the size stays unsigned.
    case QZ_DATA_TYPE_ATTACH: u.attachLimits = {4000000000u, 1, 0}; break;
    case QZ_DATA_TYPE_CURRENCY: {
      u.currencyLimits.rangeLow = Dup("0.00");
      u.currencyLimits.rangeHigh = Dup("1000.00");
      u.currencyLimits.precision = 2;
      // calloc leaves both entries zeroed. The second one sets just its code, so JPY keeps
      // precision 0 while EUR has 2.
      auto *details = static_cast<QZCurrencyDetailStruct *>(calloc(2, sizeof(QZCurrencyDetailStruct)));
      strcpy(details[0].currencyCode, "EUR");
      details[0].precision = 2;
      strcpy(details[1].currencyCode, "JPY");
      u.currencyLimits.allowableCurrencies = {2, details};
      auto *functional = static_cast<QZCurrencyDetailStruct *>(calloc(1, sizeof(QZCurrencyDetailStruct)));
      strcpy(functional[0].currencyCode, "USD");
      functional[0].precision = 2;
      // One entry here against two in the allowable list: if the two lists changed places on the
      // way, the counts alone would give it away.
      u.currencyLimits.functionalCurrencies = {1, functional};
      break;
    }
    case QZ_DATA_TYPE_TABLE:
      // Schema, server and their sample counterparts get four different texts, so a swap between
      // two of them cannot pass unnoticed.
      u.tableLimits.numColumns = 3;
      u.tableLimits.maxRetrieve = 10;
      strcpy(u.tableLimits.schema, "Orders");
      strcpy(u.tableLimits.server, "srv");
      strcpy(u.tableLimits.sampleSchema, "Sample");
      strcpy(u.tableLimits.sampleServer, "srv2");
      break;
    case QZ_DATA_TYPE_COLUMN: u.columnLimits = {536870913, 7, 1, 20}; break;
    case QZ_DATA_TYPE_VIEW: u.viewLimits.maxLength = 1000; break;
    case QZ_DATA_TYPE_DISPLAY: u.displayLimits.maxLength = 60; break;
    // Types without a case, such as the bit mask in LimitEdges, come back with the data type set
    // and zeroed limits.
    default: break;
  }
  return l;
}

// Enumerations need their own builder because the list style, not the data type, picks the member
// of the inner union. Regular goes to the name list; the other branch fills the custom list,
// whatever style was passed, so callers should pass regular or custom.
QZFieldLimitStruct EnumLimit(uint32_t style) {
  QZFieldLimitStruct l{};
  l.dataType = QZ_DATA_TYPE_ENUM;
  l.u.enumLimits.listStyle = style;
  if (style == QZ_ENUM_STYLE_REGULAR) {
    auto *names = static_cast<QZNameType *>(calloc(2, sizeof(QZNameType)));
    strcpy(names[0], "New");
    strcpy(names[1], "Closed");
    l.u.enumLimits.u.regularList = {2, names};
  } else {
    auto *items = static_cast<QZEnumItemStruct *>(calloc(2, sizeof(QZEnumItemStruct)));
    strcpy(items[0].itemName, "Low");
    items[0].itemNumber = 10;
    strcpy(items[1].itemName, "High");
    // The largest unsigned 32-bit number; passing through a signed int on its way to a Java long
    // would turn it into -1.
    items[1].itemNumber = 4294967295u;
    l.u.enumLimits.u.customList = {2, items};
  }
  return l;
}

/* The limits compared member by member through a copy's byte image of the
 * plain members and the owned texts. */
void ExpectSameLimits(const QZFieldLimitStruct &a, const QZFieldLimitStruct &b) {
  // A fatal failure leaves just this helper, not the calling test. It comes first because the type
  // decides which union member is read below; with unequal types the comparison would read the
  // wrong member of b.
  ASSERT_EQ(a.dataType, b.dataType);
  const auto &x = a.u;
  const auto &y = b.u;
  switch (a.dataType) {
    case QZ_DATA_TYPE_INTEGER:
      EXPECT_EQ(x.intLimits.rangeLow, y.intLimits.rangeLow);
      EXPECT_EQ(x.intLimits.rangeHigh, y.intLimits.rangeHigh);
      break;
    case QZ_DATA_TYPE_REAL:
      EXPECT_EQ(x.realLimits.rangeLow, y.realLimits.rangeLow);
      EXPECT_EQ(x.realLimits.rangeHigh, y.realLimits.rangeHigh);
      EXPECT_EQ(x.realLimits.precision, y.realLimits.precision);
      break;
    case QZ_DATA_TYPE_CHAR:
      EXPECT_EQ(x.charLimits.maxLength, y.charLimits.maxLength);
      EXPECT_EQ(x.charLimits.menuStyle, y.charLimits.menuStyle);
      EXPECT_EQ(x.charLimits.qbeMatchOperation, y.charLimits.qbeMatchOperation);
      EXPECT_STREQ(x.charLimits.charMenu, y.charLimits.charMenu);
      EXPECT_STREQ(x.charLimits.pattern, y.charLimits.pattern);
      EXPECT_EQ(x.charLimits.fullTextOptions, y.charLimits.fullTextOptions);
      break;
    case QZ_DATA_TYPE_DIARY:
      EXPECT_EQ(x.diaryLimits.fullTextOptions, y.diaryLimits.fullTextOptions);
      break;
    case QZ_DATA_TYPE_ENUM:
      EXPECT_EQ(x.enumLimits.listStyle, y.enumLimits.listStyle);
      if (x.enumLimits.listStyle == QZ_ENUM_STYLE_REGULAR) {
        // Fatal, because the loop indexes both lists by the count of the first, so a shorter
        // second list would be read past its end.
        ASSERT_EQ(x.enumLimits.u.regularList.numItems, y.enumLimits.u.regularList.numItems);
        for (QZULong32 i = 0; i < x.enumLimits.u.regularList.numItems; ++i) {
          EXPECT_STREQ(x.enumLimits.u.regularList.nameList[i], y.enumLimits.u.regularList.nameList[i]);
        }
      } else {
        ASSERT_EQ(x.enumLimits.u.customList.numItems, y.enumLimits.u.customList.numItems);
        for (QZULong32 i = 0; i < x.enumLimits.u.customList.numItems; ++i) {
          EXPECT_STREQ(x.enumLimits.u.customList.enumItemList[i].itemName,
                       y.enumLimits.u.customList.enumItemList[i].itemName);
          EXPECT_EQ(x.enumLimits.u.customList.enumItemList[i].itemNumber,
                    y.enumLimits.u.customList.enumItemList[i].itemNumber);
        }
      }
      break;
    case QZ_DATA_TYPE_DECIMAL:
      EXPECT_STREQ(x.decimalLimits.rangeLow, y.decimalLimits.rangeLow);
      EXPECT_STREQ(x.decimalLimits.rangeHigh, y.decimalLimits.rangeHigh);
      EXPECT_EQ(x.decimalLimits.precision, y.decimalLimits.precision);
      break;
    case QZ_DATA_TYPE_ATTACH:
      EXPECT_EQ(x.attachLimits.maxSize, y.attachLimits.maxSize);
      // The full-text options are left out here; LimitEdges shows that they come back as 0.
      EXPECT_EQ(x.attachLimits.attachType, y.attachLimits.attachType);
      break;
    case QZ_DATA_TYPE_CURRENCY: {
      EXPECT_STREQ(x.currencyLimits.rangeLow, y.currencyLimits.rangeLow);
      EXPECT_STREQ(x.currencyLimits.rangeHigh, y.currencyLimits.rangeHigh);
      EXPECT_EQ(x.currencyLimits.precision, y.currencyLimits.precision);
      // Walks the two currency lists with one body: each pointer to member selects a list, and .*
      // applies it to both sides. A failed count leaves the helper, so the second list is then not
      // looked at.
      for (auto member : {&QZCurrencyLimitsStruct::functionalCurrencies, &QZCurrencyLimitsStruct::allowableCurrencies}) {
        const QZCurrencyDetailList &l = x.currencyLimits.*member;
        const QZCurrencyDetailList &r = y.currencyLimits.*member;
        ASSERT_EQ(l.numItems, r.numItems);
        for (QZULong32 i = 0; i < l.numItems; ++i) {
          EXPECT_STREQ(l.currencyDetailList[i].currencyCode, r.currencyDetailList[i].currencyCode);
          EXPECT_EQ(l.currencyDetailList[i].precision, r.currencyDetailList[i].precision);
        }
      }
      break;
    }
    case QZ_DATA_TYPE_TABLE:
      EXPECT_EQ(x.tableLimits.numColumns, y.tableLimits.numColumns);
      EXPECT_EQ(x.tableLimits.maxRetrieve, y.tableLimits.maxRetrieve);
      EXPECT_STREQ(x.tableLimits.schema, y.tableLimits.schema);
      EXPECT_STREQ(x.tableLimits.server, y.tableLimits.server);
      EXPECT_STREQ(x.tableLimits.sampleSchema, y.tableLimits.sampleSchema);
      EXPECT_STREQ(x.tableLimits.sampleServer, y.tableLimits.sampleServer);
      break;
    case QZ_DATA_TYPE_COLUMN:
      // Compares the whole structure as bytes, which covers members added later without a change
      // here. Padding, if there were some, would take part as well.
      EXPECT_EQ(memcmp(&x.columnLimits, &y.columnLimits, sizeof x.columnLimits), 0);
      break;
    case QZ_DATA_TYPE_VIEW:
      EXPECT_EQ(x.viewLimits.maxLength, y.viewLimits.maxLength);
      break;
    case QZ_DATA_TYPE_DISPLAY:
      EXPECT_EQ(x.displayLimits.maxLength, y.displayLimits.maxLength);
      break;
    default:
      break;
  }
}

// Sends a limit of each kind to Java and back: NewObject makes the peer object, GetValue fills an
// empty structure from it, and ExpectSameLimits compares the two.
TEST_F(ObjectForms, FieldLimitsOfEveryDataTypeRoundTrip) {
  std::vector<QZFieldLimitStruct> cases;
  for (uint32_t type : {QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_REAL, QZ_DATA_TYPE_CHAR, QZ_DATA_TYPE_DIARY,
                        QZ_DATA_TYPE_DECIMAL, QZ_DATA_TYPE_ATTACH, QZ_DATA_TYPE_CURRENCY, QZ_DATA_TYPE_TABLE,
                        QZ_DATA_TYPE_COLUMN, QZ_DATA_TYPE_VIEW, QZ_DATA_TYPE_DISPLAY}) {
    cases.push_back(Limit(type));
  }
  cases.push_back(EnumLimit(QZ_ENUM_STYLE_REGULAR));
  cases.push_back(EnumLimit(QZ_ENUM_STYLE_CUSTOM));
  for (QZFieldLimitStruct &in : cases) {
    SCOPED_TRACE(in.dataType);
    jobject object = JFieldLimitInfo::NewObject(&in);
    ASSERT_NE(object, nullptr);
    QZFieldLimitStruct back{};
    JFieldLimitInfo::GetValue(object, &back);
    ExpectSameLimits(in, back);
    // Dropping the local reference in each round keeps references from piling up over the thirteen
    // cases until the test returns.
    env->DeleteLocalRef(object);
    // The 0 asks for the parts to be freed and not the structure, which lives in the vector or on
    // the stack here. Both sides are released, as back owns copies of its own.
    FreeQZFieldLimitStruct(&in, 0);
    FreeQZFieldLimitStruct(&back, 0);
  }
}

TEST_F(ObjectForms, LimitEdges) {
  /* Bit masks, dates and the query style have no limit class. */
  QZFieldLimitStruct mask = Limit(QZ_DATA_TYPE_BITMASK);
  EXPECT_EQ(JFieldLimitInfo::NewObject(&mask), nullptr);
  QZFieldLimitStruct query = EnumLimit(QZ_ENUM_STYLE_REGULAR);
  // Releases the names while the style still says regular and the union still holds their list;
  // the style changes afterwards.
  FreeQZFieldLimitStruct(&query, 0);
  query.dataType = QZ_DATA_TYPE_ENUM;
  query.u.enumLimits.listStyle = QZ_ENUM_STYLE_QUERY;
  EXPECT_EQ(JFieldLimitInfo::NewObject(&query), nullptr);
  /* An integer bound of 2^32 + 7 reads back as 7; -5 reaches Java as -5. */
  jobject integer = env->NewObject(qzjni_test::ClassOf(objc::JIntegerLimitInfo),
                                   qzjni_test::Mid(objc::JIntegerLimitInfo, objm::JIntegerLimitInfo::mIDconstructor),
                                   static_cast<jlong>(-5), static_cast<jlong>((1LL << 32) + 7));
  // JNI permits few calls while an exception is pending, so a failed constructor must end the test
  // before GetValue runs.
  ASSERT_FALSE(env->ExceptionCheck());
  QZFieldLimitStruct back{};
  JFieldLimitInfo::GetValue(integer, &back);
  EXPECT_EQ(back.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
  EXPECT_EQ(back.u.intLimits.rangeLow, -5);
  EXPECT_EQ(back.u.intLimits.rangeHigh, 7);
  /* Attachment limits lose their full-text options on the way to Java. */
  QZFieldLimitStruct attach = Limit(QZ_DATA_TYPE_ATTACH);
  // A nonzero value is needed, as a 0 read back would otherwise prove nothing.
  attach.u.attachLimits.fullTextOptions = 1;
  jobject attachObject = JFieldLimitInfo::NewObject(&attach);
  QZFieldLimitStruct attachBack{};
  JFieldLimitInfo::GetValue(attachObject, &attachBack);
  EXPECT_EQ(attachBack.u.attachLimits.fullTextOptions, 0u);
  EXPECT_EQ(attachBack.u.attachLimits.maxSize, 4000000000u);
}

// Makes a property list from pairs of property id and integer value. The entries come from calloc,
// so the list is released with FreeQZPropList, or together with the structure that takes it over.
// Integer values own no memory.
QZPropList Props(std::initializer_list<std::pair<uint32_t, int>> items) {
  QZPropList list{static_cast<QZULong32>(items.size()),
                  static_cast<QZPropStruct *>(calloc(items.size(), sizeof(QZPropStruct)))};
  int i = 0;
  for (auto [prop, value] : items) {
    list.propList[i].prop = prop;
    list.propList[i].value.dataType = QZ_DATA_TYPE_INTEGER;
    list.propList[i].value.u.intVal = value;
    ++i;
  }
  return list;
}

TEST_F(ObjectForms, DisplayInstancesRoundTrip) {
  QZDisplayInstanceList in{};
  // Given in the order 5, 20; the checks below expect 20 first, so a test must not rely on the
  // order of insertion.
  in.commonProps = Props({{5, 1}, {20, 2}});
  in.numItems = 2;
  in.dInstanceList = static_cast<QZDisplayInstanceStruct *>(calloc(2, sizeof(QZDisplayInstanceStruct)));
  in.dInstanceList[0].vui = 536870912;
  in.dInstanceList[0].props = Props({{7, 70}});
  // No properties are set for this instance: its list stays at count 0 with a null pointer, and
  // must come back with count 0.
  in.dInstanceList[1].vui = 536870913;
  jobject object = JDisplayInstanceList::NewObject(&in);
  ASSERT_NE(object, nullptr);
  QZDisplayInstanceList back{};
  JDisplayInstanceList::GetCommonProperties(object, back);
  JDisplayInstanceList::GetDisplayInstances(object, back);
  /* Property 20 comes first. */
  ASSERT_EQ(back.commonProps.numItems, 2u);
  EXPECT_EQ(back.commonProps.propList[0].prop, 20u);
  // Index 1 now holds property 5, whose value was 1; property 20 with value 2 moved to the front.
  EXPECT_EQ(back.commonProps.propList[1].value.u.intVal, 1);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_EQ(back.dInstanceList[0].vui, 536870912u);
  ASSERT_EQ(back.dInstanceList[0].props.numItems, 1u);
  EXPECT_EQ(back.dInstanceList[0].props.propList[0].value.u.intVal, 70);
  EXPECT_EQ(back.dInstanceList[1].props.numItems, 0u);
  FreeQZDisplayInstanceList(&back, 0);
  FreeQZPropList(&back.commonProps, 0);

  /* Common properties without instances: a null instance array, which
   * reads back as no instances. */
  QZDisplayInstanceList common{};
  common.commonProps = Props({{1, 9}});
  jobject onlyCommon = JDisplayInstanceList::NewObject(&common);
  QZDisplayInstanceList commonBack{};
  JDisplayInstanceList::GetDisplayInstances(onlyCommon, commonBack);
  EXPECT_EQ(commonBack.numItems, 0u);
  EXPECT_EQ(commonBack.dInstanceList, nullptr);
  FreeQZDisplayInstanceList(&in, 0);
  FreeQZPropList(&in.commonProps, 0);
  FreeQZPropList(&common.commonProps, 0);
}

TEST_F(ObjectForms, FieldCharacteristicsRoundTrip) {
  QZFieldCharacteristics in{};
  in.option = 1;
  in.fieldId = 536870920;
  in.charMenu = Dup("Menu");
  in.props = Props({{3, 4}});
  in.focus = 1;
  in.accessOption = 3;
  jobject object = JFieldCharacteristicsInfo::NewObject(&in);
  QZFieldCharacteristics back;
  // The getter returns its output pointer on success, which lets one assertion check the result
  // and stop before unset memory is read.
  ASSERT_EQ(JFieldCharacteristicsInfo::GetQZStruct(object, &back), &back);
  EXPECT_EQ(back.option, 1u);
  EXPECT_EQ(back.fieldId, 536870920u);
  EXPECT_STREQ(back.charMenu, "Menu");
  ASSERT_EQ(back.props.numItems, 1u);
  EXPECT_EQ(back.focus, 1u);
  EXPECT_EQ(back.accessOption, 3u);
  /* The instance accessors of the wrapped object. */
  JFieldCharacteristicsInfo peer(object);
  peer.setOption(2);
  EXPECT_EQ(peer.getOption(), 2);
  EXPECT_EQ(JFieldCharacteristicsInfo(nullptr).getOption(), 0);
  FreeQZFieldCharacteristics(&in, 0);
  FreeQZFieldCharacteristics(&back, 0);
}

TEST_F(ObjectForms, FieldMappingsDispatchOnTheFieldType) {
  for (uint32_t type : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(type);
    // The zeroed start matters for the memcmp below: bytes the chosen member does not cover are 0
    // on both sides.
    QZFieldMappingStruct in{};
    in.fieldType = type;
    // Type 2 fills the join member; types 3 and 4 share the view member; type 1 carries nothing
    // beyond its type.
    if (type == 2) {
      in.u.join = {1, 536870999};
    } else if (type == 3 || type == 4) {
      strcpy(in.u.view.fieldName, "COLUMN_A");
    }
    jobject object = JFieldMappingInfo::NewObject(&in);
    ASSERT_NE(object, nullptr);
    QZFieldMappingStruct back{};
    JFieldMappingInfo::GetValue(object, &back);
    EXPECT_EQ(memcmp(&back, &in, sizeof in), 0);
  }
  /* A type no class stands for reads back as 0. */
  jobject odd = env->NewObject(qzjni_test::ClassOf(objc::JFieldMappingInfo),
                               qzjni_test::Mid(objc::JFieldMappingInfo, objm::JFieldMappingInfo::init_2),
                               static_cast<jint>(9));
  ASSERT_FALSE(env->ExceptionCheck());
  QZFieldMappingStruct back{};
  JFieldMappingInfo::GetValue(odd, &back);
  EXPECT_EQ(back.fieldType, 0u);
}

TEST_F(ObjectForms, CompoundSchemasDispatchOnTheSchemaType) {
  std::string longTable(3000, 't');
  // Type 7 rides along as a type with no member of its own: it still gets a Java object, but reads
  // back as 0.
  for (uint32_t type : {1u, 2u, 3u, 4u, 5u, 7u}) {
    SCOPED_TRACE(type);
    QZCompoundSchema in{};
    in.schemaType = type;
    if (type == QZ_SCHEMA_JOIN) {
      strcpy(in.u.join.memberA, "A");
      strcpy(in.u.join.memberB, "B");
      in.u.join.option = 1;
    } else if (type == QZ_SCHEMA_VIEW) {
      strcpy(in.u.view.tableName, "T_ORDERS");
      strcpy(in.u.view.keyField, "ID");
    } else if (type == QZ_SCHEMA_VENDOR) {
      strcpy(in.u.vendor.vendorName, "V");
      strcpy(in.u.vendor.tableName, "VT");
    }
    jobject object = JCompoundSchemaInfo::NewObject(&in);
    ASSERT_NE(object, nullptr);
    QZCompoundSchema back{};
    JCompoundSchemaInfo::GetValue(object, &back);
    if (type == 7) {
      EXPECT_EQ(back.schemaType, 0u); /* no row names type 7 */
    } else {
      EXPECT_EQ(memcmp(&back, &in, sizeof in), 0);
    }
    FreeQZCompoundSchema(&back, 0);
  }
  /* A view table name of 3000 characters reads back cut to 2047. */
  jobject table = env->NewStringUTF(longTable.c_str());
  jobject key = env->NewStringUTF("K");
  jobject view = env->NewObject(qzjni_test::ClassOf(objc::JViewSchemaInfo),
                                qzjni_test::Mid(objc::JViewSchemaInfo, objm::JViewSchemaInfo::mIDconstructor), table,
                                key);
  ASSERT_FALSE(env->ExceptionCheck());
  QZCompoundSchema back{};
  JCompoundSchemaInfo::GetValue(view, &back);
  // std::string stops at the first zero byte, so equality shows both the cut and a terminator
  // right after the 2047 characters.
  EXPECT_EQ(std::string(back.u.view.tableName), longTable.substr(0, 2047));
}

TEST_F(ObjectForms, IndexesOfMoreThanSixteenFieldsAreRefused) {
  QZIndexStruct in{};
  // Sixteen fills the id array to its last slot, with ids 536870913 to 536870928: the largest
  // index that still travels.
  in.numFields = 16;
  for (int i = 0; i < 16; ++i) {
    in.fieldIds[i] = 536870913 + i;
  }
  in.unique = 1;
  strcpy(in.indexName, "ix");
  jobject object = JIndexInfo::NewObject(&in);
  ASSERT_NE(object, nullptr);
  QZIndexStruct back{};
  ASSERT_EQ(JIndexInfo::GetQZStruct(object, &back), &back);
  EXPECT_EQ(memcmp(&back, &in, sizeof in), 0);

  /* Seventeen ids from Java: refused, nothing written past the 16 slots
   * (the guard after the structure stays intact). */
  jintArray ids = env->NewIntArray(17);
  jint values[17];
  for (int i = 0; i < 17; ++i) {
    values[i] = 100 + i;
  }
  env->SetIntArrayRegion(ids, 0, 17, values);
  jobject name = env->NewStringUTF("wide");
  jobject wide = env->NewObject(qzjni_test::ClassOf(objc::JIndexInfo),
                                qzjni_test::Mid(objc::JIndexInfo, objm::JIndexInfo::mIDconstructor), ids,
                                static_cast<jboolean>(0), name);
  ASSERT_FALSE(env->ExceptionCheck());
  struct {
    QZIndexStruct index;
    uint32_t guard;
  } guarded{};
  guarded.guard = 0xdeadbeef;
  // The refusal shows in two ways: a null result and a count of 0, so code that ignores the result
  // sees an index without fields.
  EXPECT_EQ(JIndexInfo::GetQZStruct(wide, &guarded.index), nullptr);
  EXPECT_EQ(guarded.index.numFields, 0u);
  EXPECT_EQ(guarded.guard, 0xdeadbeefu);
  /* In a list the refused index stays without fields and the list says so. */
  jobjectArray array = env->NewObjectArray(2, qzjni_test::ClassOf(objc::JIndexInfo), object);
  env->SetObjectArrayElement(array, 1, wide);
  ASSERT_FALSE(env->ExceptionCheck());
  QZIndexList list{};
  // False does not mean an empty list: both entries are there and need releasing, and the first
  // one is complete.
  EXPECT_FALSE(JIndexInfo::GetQZList(array, list));
  ASSERT_EQ(list.numItems, 2u);
  EXPECT_EQ(list.indexList[0].numFields, 16u);
  EXPECT_EQ(list.indexList[1].numFields, 0u);
  FreeQZIndexList(&list, 0);
  /* And an API index claiming 17 fields makes no Java object. */
  in.numFields = 17;
  // Just the count was raised, the array still has 16 slots; the refusal has to come from the
  // count before a seventeenth id is read.
  EXPECT_EQ(JIndexInfo::NewObject(&in), nullptr);
}

TEST_F(ObjectForms, ArchiveAndAuditSettingsRoundTrip) {
  /* Bits 1 and 4: the directory path travels and comes back as the owned
   * path that the release routine frees. */
  QZArchiveInfoStruct in{};
  in.enable = 1;
  in.archiveType = 1 | 4;
  in.archiveDest.dirPath = Dup("/var/archive");
  // The third number is the hour mask and the fourth the minute, as the checks below read them
  // back: 3 and 30.
  in.archiveTime = {1, 2, 3, 30};
  strcpy(in.archiveFrom, "Orders");
  jobject object = JArchiveInfo::NewObject(&in);
  ASSERT_NE(object, nullptr);
  QZArchiveInfoStruct back{};
  ASSERT_EQ(JArchiveInfo::GetQZStruct(object, &back), &back);
  EXPECT_EQ(back.archiveType, 5u);
  EXPECT_STREQ(back.archiveDest.dirPath, "/var/archive");
  EXPECT_EQ(back.archiveTime.minute, 30u);
  EXPECT_EQ(back.archiveTime.hourmask, 3);
  EXPECT_STREQ(back.archiveFrom, "Orders");
  FreeQZArchiveInfoStruct(&in, 0);
  FreeQZArchiveInfoStruct(&back, 0);

  /* Type 1 with a null destination leaves time and source untouched. */
  jobject noDest = env->NewObject(qzjni_test::ClassOf(objc::JArchiveInfo),
                                  qzjni_test::Mid(objc::JArchiveInfo, objm::JArchiveInfo::init_9),
                                  static_cast<jlong>(1), static_cast<jlong>(1), nullptr, nullptr, nullptr, nullptr);
  ASSERT_FALSE(env->ExceptionCheck());
  QZArchiveInfoStruct kept{};
  // Marks placed beforehand: 77 and "kept" survive just when GetQZStruct does not touch these
  // members.
  kept.archiveTime.minute = 77;
  strcpy(kept.archiveFrom, "kept");
  JArchiveInfo::GetQZStruct(noDest, &kept);
  EXPECT_EQ(kept.archiveTime.minute, 77u);
  EXPECT_STREQ(kept.archiveFrom, "kept");

  QZAuditInfoStruct audit{};
  audit.enable = 1;
  audit.style = 2;
  strcpy(audit.formName, "Audit");
  jobject auditObject = JAuditInfo::NewObject(&audit);
  // Each of these peers is a temporary around the same Java object, so the value set by one is
  // seen by the next. The round ends with 1, as the structure read below expects it.
  JAuditInfo(auditObject).setEnable(0);
  EXPECT_EQ(JAuditInfo(auditObject).getEnable(), 0);
  JAuditInfo(auditObject).setEnable(1);
  QZAuditInfoStruct auditBack{};
  JAuditInfo::GetQZStruct(auditObject, &auditBack);
  EXPECT_EQ(auditBack.enable, 1u);
  EXPECT_EQ(auditBack.style, 2u);
  EXPECT_STREQ(auditBack.formName, "Audit");
}

}  // namespace
