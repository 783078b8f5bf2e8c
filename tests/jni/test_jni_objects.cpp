/*
 * The object peers of values, operands and their components in a live
 * virtual machine (-Xcheck:jni): every class resolves, the value table both
 * ways for every data type, operands of every kind, the widening rules, the
 * currency lists and a thousand-element array within one local frame.
 */
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "local_refs.h"
#include "object_cases.h"
#include "qualifier_peer.h"

namespace {

using namespace qzjni;
using qzjni_test::Calloc;
using qzjni_test::Dup;
using qzjni_test::JniTest;
using qzjni_test::Mid;
using qzjni_test::TextOf;

class Objects : public JniTest {};

TEST_F(Objects, EveryClassResolvesOnce) {
  ASSERT_TRUE(ResolveObjectPeers());
  size_t count = 0;
  JPeerClass *classes = ObjectPeerClasses(&count);
  // The number is exact, so adding a class to the table or removing one means changing it here
  // too.
  ASSERT_EQ(count, 145u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(classes[i].peer);
    EXPECT_TRUE(ObjectPeerReady(static_cast<int>(i)));
    // Each row of a class names a field or a method; the sum equals the row count just when each
    // id was found.
    EXPECT_EQ(classes[i].numFields + classes[i].numMethods, classes[i].count);
  }
  /* A second walk resolves nothing anew (the counts only ever grow). */
  int before = classes[0].numMethods;
  ASSERT_TRUE(ResolveObjectPeers());
  EXPECT_EQ(classes[0].numMethods, before);
}

/* After an unload, threads that race to the first use resolve the classes
 * once between them, and each converts with complete ids. */
TEST_F(Objects, ThreadsRacingToTheFirstUseResolveOnce) {
  // Throws away what earlier tests resolved, so the threads below meet unresolved classes; the
  // assertion on JValue confirms this before the race starts.
  CleanObjectPeers();
  size_t count = 0;
  JPeerClass *classes = ObjectPeerClasses(&count);
  ASSERT_EQ(classes[objc::JValue].classRef, nullptr);
  std::atomic<int> ready{0};
  std::atomic<int> converted{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&ready, &converted] {
      ++ready;
      // A spin barrier: no thread passes until the fourth has arrived, so all four reach the first
      // conversion at nearly the same time.
      while (ready.load() < 4) {
      }
      QZValueStruct value{};
      value.dataType = QZ_DATA_TYPE_INTEGER;
      value.u.intVal = 42;
      jobject object = JValue::NewObject(&value);
      QZValueStruct back{};
      // The null test comes first so that a failed NewObject is not read back; a failing thread
      // simply stays uncounted, and the final 4 then does not come up.
      if (object != nullptr && JValue::GetQZStruct(object, &back) != nullptr && back.u.intVal == 42) {
        ++converted;
      }
      // A JNIEnv belongs to one thread, so the fixture's env cannot be used here.
      JNIEnv *threadEnv = GetJNIEnv();
      threadEnv->DeleteLocalRef(object);
      // An attached thread has to detach before it ends; its reference is deleted first, while the
      // thread still has an environment.
      gJVM->DetachCurrentThread();
    });
  }
  for (std::thread &t : threads) {
    t.join();
  }
  EXPECT_EQ(converted.load(), 4);
  /* Each class was walked once: its counts equal its rows, not a multiple. */
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(classes[i].numFields + classes[i].numMethods, classes[i].count) << classes[i].peer;
  }
}

// Stores a 32-bit word through the unsigned member whatever the type. Signed values rely on the
// shared storage: -7 goes in as 4294967289 and reads as -7 through intVal.
QZValueStruct Word(uint32_t type, uint32_t v) {
  QZValueStruct value{};
  value.dataType = type;
  value.u.ulongVal = v;
  return value;
}
// Puts an owned copy of the text into charVal for each text type, so the value is released with
// FreeQZValueStruct. A null text is passed on to Dup as it is.
QZValueStruct Text(uint32_t type, const char *text) {
  QZValueStruct value{};
  value.dataType = type;
  value.u.charVal = Dup(text);
  return value;
}

// Builds a value with nested ownership: a heap block with its own amount text and a list of two
// functional currencies, each with an owned amount. That leaves five heap blocks to release: the
// currency, its amount, the list and the two amounts in it.
QZValueStruct Currency() {
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_CURRENCY;
  auto *c = Calloc<QZCurrencyStruct>();
  c->value = Dup("12.50");
  strcpy(c->currencyCode, "EUR");
  c->conversionDate = 1700000000;
  c->funcCurrencyList.numItems = 2;
  c->funcCurrencyList.funcCurrencyList = static_cast<QZFuncCurrencyStruct *>(calloc(2, sizeof(QZFuncCurrencyStruct)));
  c->funcCurrencyList.funcCurrencyList[0].value = Dup("13.75");
  strcpy(c->funcCurrencyList.funcCurrencyList[0].currencyCode, "USD");
  c->funcCurrencyList.funcCurrencyList[1].value = Dup("1999");
  strcpy(c->funcCurrencyList.funcCurrencyList[1].currencyCode, "JPY");
  value.u.currencyVal = c;
  return value;
}

// Holds a maker and not a finished value, so the memory of a case is allocated in its own loop
// round and freed there.
struct ValueCase {
  const char *name;
  std::function<QZValueStruct()> make;
};

TEST_F(Objects, EveryDataTypeRoundTripsThroughValue) {
  const ValueCase kCases[] = {
      {"null", [] { return Word(QZ_DATA_TYPE_NULL, 0); }},
      {"keyword", [] { return Word(QZ_DATA_TYPE_KEYWORD, 5); }},
      {"integer", [] { return Word(QZ_DATA_TYPE_INTEGER, static_cast<uint32_t>(-7)); }},
      {"real",
       [] {
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_REAL;
         v.u.realVal = -2.5e10;
         return v;
       }},
      {"char", [] { return Text(QZ_DATA_TYPE_CHAR, "Grüße"); }},
      {"char empty", [] { return Text(QZ_DATA_TYPE_CHAR, ""); }},
      {"char null", [] { return Text(QZ_DATA_TYPE_CHAR, nullptr); }},
      {"diary", [] { return Text(QZ_DATA_TYPE_DIARY, "first entry"); }},
      {"enum", [] { return Word(QZ_DATA_TYPE_ENUM, 4294967295u); }},
      {"time", [] { return Word(QZ_DATA_TYPE_TIME, static_cast<uint32_t>(-100)); }},
      {"bitmask", [] { return Word(QZ_DATA_TYPE_BITMASK, 0x80000001u); }},
      {"bytes",
       [] {
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_BYTES;
         v.u.byteListVal = Calloc<QZByteList>();
         v.u.byteListVal->type = 3;
         v.u.byteListVal->numItems = 4;
         v.u.byteListVal->bytes = static_cast<unsigned char *>(malloc(4));
         // Starts with a zero byte and contains 0xff, so treating the data as text would cut it
         // and a sign extension would show. memcpy is used because a string copy would stop at the
         // first byte.
         memcpy(v.u.byteListVal->bytes, "\x00\xff\x10\x7f", 4);
         return v;
       }},
      {"decimal", [] { return Text(QZ_DATA_TYPE_DECIMAL, "12.50"); }},
      {"attachment",
       [] {
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_ATTACH;
         v.u.attachVal = Calloc<QZAttachStruct>();
         v.u.attachVal->name = Dup("report.pdf");
         v.u.attachVal->origSize = 123456;
         // A negative size shows that the member stays signed.
         v.u.attachVal->compSize = -1;
         return v;
       }},
      {"currency", Currency},
      {"date", [] { return Word(QZ_DATA_TYPE_DATE, 2460000); }},
      {"time of day", [] { return Word(QZ_DATA_TYPE_TIMEOFDAY, 86399); }},
      {"ulong", [] { return Word(QZ_DATA_TYPE_ULONG, 3000000000u); }},
      {"view", [] { return Text(QZ_DATA_TYPE_VIEW, "<b>x</b>"); }},
      {"display", [] { return Text(QZ_DATA_TYPE_DISPLAY, "shown"); }},
  };
  for (const ValueCase &c : kCases) {
    SCOPED_TRACE(c.name);
    QZValueStruct in = c.make();
    jobject object = JValue::NewObject(&in);
    ASSERT_NE(object, nullptr);
    // Left uninitialized: GetQZStruct has to set the type and the matching member itself.
    QZValueStruct back;
    ASSERT_EQ(JValue::GetQZStruct(object, &back), &back);
    /* VIEW and DISPLAY go through the String constructor like CHAR, and
     * Java answers with a CHAR value of the same text. */
    bool asChar = in.dataType == QZ_DATA_TYPE_VIEW || in.dataType == QZ_DATA_TYPE_DISPLAY;
    // A shallow copy that shares its pointers with in; just the type is changed, and it must not
    // be freed on its own.
    QZValueStruct expected = in;
    if (asChar) {
      expected.dataType = QZ_DATA_TYPE_CHAR;
    }
    // TextOf renders a value as text, so one comparison serves the different union members and
    // failures print readable values.
    EXPECT_EQ(TextOf(back), TextOf(expected));
    env->DeleteLocalRef(object);
    FreeQZValueStruct(&in, 0);
    FreeQZValueStruct(&back, 0);
  }
}

TEST_F(Objects, ComponentsCarryTheirParts) {
  /* Currency with its functional currencies, in order, as a List. */
  QZValueStruct in = Currency();
  jobject object = JValue::NewObject(&in);
  QZValueStruct back;
  JValue::GetQZStruct(object, &back);
  // Fatal, because the next line binds a reference through this pointer.
  ASSERT_NE(back.u.currencyVal, nullptr);
  const QZCurrencyStruct &c = *back.u.currencyVal;
  EXPECT_STREQ(c.value, "12.50");
  EXPECT_STREQ(c.currencyCode, "EUR");
  EXPECT_EQ(c.conversionDate, 1700000000);
  ASSERT_EQ(c.funcCurrencyList.numItems, 2u);
  EXPECT_STREQ(c.funcCurrencyList.funcCurrencyList[1].value, "1999");
  EXPECT_STREQ(c.funcCurrencyList.funcCurrencyList[1].currencyCode, "JPY");
  FreeQZValueStruct(&in, 0);
  FreeQZValueStruct(&back, 0);

  /* Bytes keep their type and every byte, a zero among them. */
  QZByteList bytes{7, 3, reinterpret_cast<unsigned char *>(const_cast<char *>("a\0b"))};
  jobject list = JByteListInfo::NewObject(bytes);
  QZByteList read{};
  JByteListInfo::GetValue(list, read);
  EXPECT_EQ(read.type, 7u);
  ASSERT_EQ(read.numItems, 3u);
  // memcmp and not a string comparison, which would stop after the a and miss the b behind the
  // zero.
  EXPECT_EQ(memcmp(read.bytes, "a\0b", 3), 0);
  FreeQZByteList(&read, 0);

  /* Diary entries and status history with their times, signed. */
  QZDiaryStruct diary{"Demo", -5, Dup("note")};
  QZDiaryList diaries{1, &diary};
  jobjectArray entries = JDiaryInfo::NewObjects(&diaries);
  QZDiaryList readDiaries{};
  ASSERT_EQ(JDiaryInfo::GetQZList(entries, &readDiaries), &readDiaries);
  ASSERT_EQ(readDiaries.numItems, 1u);
  EXPECT_STREQ(readDiaries.diaryList[0].user, "Demo");
  EXPECT_EQ(readDiaries.diaryList[0].timeVal, -5);
  EXPECT_STREQ(readDiaries.diaryList[0].value, "note");
  // diary sits on the stack and its user name in a fixed array, so the note is the one part to
  // free; the list that was read back owns its own entries.
  free(diary.value);
  FreeQZDiaryList(&readDiaries, 0);

  /* Coordinates, signed both ways. */
  QZCoordStruct points[] = {{-1, 2}, {2147483647, -2147483647 - 1}};
  QZCoordList coords{2, points};
  jobjectArray coordObjects = JCoordinateInfo::NewObjects(coords);
  QZCoordList readCoords{};
  JCoordinateInfo::GetValues(coordObjects, readCoords);
  ASSERT_EQ(readCoords.numItems, 2u);
  EXPECT_EQ(readCoords.coordList[0].x, -1);
  // Written as -2147483647 - 1 because 2147483648 does not fit an int before the minus sign is
  // applied.
  EXPECT_EQ(readCoords.coordList[1].y, -2147483647 - 1);
  // Points hold no pointers, so freeing the array is enough.
  free(readCoords.coordList);

  /* Attachment content by location. */
  QZAttachStruct attach{Dup("a.txt"), 3, 3, {}};
  // attach describes name and sizes but has no content location; the three bytes are given to the
  // Java object afterwards by SetValue.
  jobject attachment = JAttachmentInfo::NewObject(&attach);
  QZLocStruct loc{};
  loc.locType = QZ_LOC_BUFFER;
  loc.u.buf.bufSize = 3;
  loc.u.buf.buffer = reinterpret_cast<unsigned char *>(const_cast<char *>("xyz"));
  JAttachmentInfo::SetValue(attachment, &loc);
  QZAttachStruct readAttach{};
  JAttachmentInfo::GetValue(attachment, readAttach);
  EXPECT_STREQ(readAttach.name, "a.txt");
  ASSERT_EQ(readAttach.loc.locType, static_cast<QZULong32>(QZ_LOC_BUFFER));
  ASSERT_EQ(readAttach.loc.u.buf.bufSize, 3u);
  EXPECT_EQ(memcmp(readAttach.loc.u.buf.buffer, "xyz", 3), 0);
  // Just the name was allocated for attach; the bytes in loc point to a literal. readAttach has
  // its own copies and takes the full release.
  free(attach.name);
  FreeQZAttachStruct(&readAttach, 0);
}

TEST_F(Objects, WideningFollowsTheSignOfEachMember) {
  /* ENUM 4294967295 reaches Java as the long 4294967295, not -1. */
  QZValueStruct e = Word(QZ_DATA_TYPE_ENUM, 4294967295u);
  jobject object = JValue::NewObject(&e);
  EXPECT_EQ(env->CallLongMethod(object, Mid(objc::JValue, objm::JValue::mIDgetLongValue)), 4294967295LL);
  ASSERT_FALSE(env->ExceptionCheck());
  /* A KEYWORD value is built empty and then given its keyword. */
  QZValueStruct k = Word(QZ_DATA_TYPE_KEYWORD, 5);
  jobject keyword = JValue::NewObject(&k);
  EXPECT_EQ(env->CallIntMethod(keyword, Mid(objc::JValue, objm::JValue::mIDgetKeywordValue)), 5);
  ASSERT_FALSE(env->ExceptionCheck());
  /* A TIME of 2^32 + 5 from Java keeps its low 32 bits. */
  jobject time = env->NewObject(qzjni_test::ClassOf(objc::JValue), Mid(objc::JValue, objm::JValue::mIDLongCon),
                                static_cast<jint>(QZ_DATA_TYPE_TIME), static_cast<jlong>((1LL << 32) + 5));
  ASSERT_FALSE(env->ExceptionCheck());
  QZValueStruct back;
  JValue::GetQZStruct(time, &back);
  EXPECT_EQ(back.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_TIME));
  EXPECT_EQ(back.u.timeVal, 5);
  /* A table field has no Java form; from Java it keeps the type alone. */
  QZValueStruct table = Word(QZ_DATA_TYPE_TABLE, 9);
  EXPECT_EQ(JValue::NewObject(&table), nullptr);
  /* Coordinates without a list travel as a COORDS value holding none. */
  QZValueStruct coords = Word(QZ_DATA_TYPE_COORDS, 0);
  // The type starts as 0, so the COORDS found afterwards must have come from the Java object.
  QZValueStruct noPoints = Word(0, 0);
  JValue::GetValue(JValue::NewObject(&coords), &noPoints);
  EXPECT_EQ(noPoints.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_COORDS));
  EXPECT_EQ(noPoints.u.coordListVal, nullptr);
  jobject java33 = env->NewObject(qzjni_test::ClassOf(objc::JValue), Mid(objc::JValue, objm::JValue::mIDLongCon),
                                  static_cast<jint>(33), static_cast<jlong>(1));
  ASSERT_FALSE(env->ExceptionCheck());
  // 0xabcdef marks the union beforehand; it is still there afterwards, which shows that GetValue
  // wrote the type alone.
  QZValueStruct untouched = Word(0, 0xabcdef);
  JValue::GetValue(java33, &untouched);
  EXPECT_EQ(untouched.dataType, 33u);
  EXPECT_EQ(untouched.u.ulongVal, 0xabcdefu);
  /* A null object leaves a zeroed NULL value and gives null. */
  QZValueStruct zero = Word(QZ_DATA_TYPE_INTEGER, 3);
  // The earlier INTEGER 3 must not survive: on a null object the output is cleared, so a caller
  // that ignores the null result reads type 0 and not stale data.
  EXPECT_EQ(JValue::GetQZStruct(nullptr, &zero), nullptr);
  EXPECT_EQ(zero.dataType, 0u);
}

/* An operand of each tag, owned parts included. */
QZFieldValueOrArithStruct Operand(uint32_t tag) {
  QZFieldValueOrArithStruct o{};
  o.tag = tag;
  switch (tag) {
    case QZ_FVA_VALUE:
      o.u.value = Text(QZ_DATA_TYPE_CHAR, "abc");
      break;
    case QZ_FVA_ARITH:
      o.u.arithOp = Calloc<QZArithOpStruct>();
      o.u.arithOp->operation = QZ_ARITH_OP_ADD;
      // The call goes one level deep, since a field tag ends in the default branch. Left and right
      // together stand for field 536870920 plus 2.
      o.u.arithOp->operandLeft = Operand(QZ_FVA_FIELD);
      o.u.arithOp->operandRight.tag = QZ_FVA_VALUE;
      o.u.arithOp->operandRight.u.value = Word(QZ_DATA_TYPE_INTEGER, 2);
      break;
    case QZ_FVA_STAT_HISTORY:
      o.u.statHistory = {3, QZ_STAT_HISTORY_TIME};
      break;
    case QZ_FVA_VALUE_SET:
      o.u.valueSet.numItems = 2;
      o.u.valueSet.valueList = static_cast<QZValueStruct *>(calloc(2, sizeof(QZValueStruct)));
      o.u.valueSet.valueList[0] = Word(QZ_DATA_TYPE_INTEGER, 1);
      // Two values of different types, one with owned text, so a list reader that assumed one type
      // would fail.
      o.u.valueSet.valueList[1] = Text(QZ_DATA_TYPE_CHAR, "two");
      break;
    // Four tags share one member and one structure, so the tag alone tells these operands apart.
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      o.u.currencyField = Calloc<QZCurrencyPartStruct>();
      o.u.currencyField->fieldId = 536870913;
      o.u.currencyField->partTag = 2;
      strcpy(o.u.currencyField->currencyCode, "EUR");
      break;
    case QZ_FVA_QUERY:
      // calloc leaves the qualifier null: the query operand goes without a condition of its own.
      o.u.queryValue = Calloc<QZQueryValueStruct>();
      strcpy(o.u.queryValue->schema, "Orders");
      strcpy(o.u.queryValue->server, "srv");
      o.u.queryValue->valueField = 7;
      o.u.queryValue->multiMatchCode = 2;
      break;
    // Tags whose operand is a bare id land here: the field tags and the local variable.
    default:
      o.u.fieldId = 536870920;
      break;
  }
  return o;
}

TEST_F(Objects, OperandsOfEveryKindRoundTripInARelationalNode) {
  // A new operand tag needs an entry here and, unless its operand is a bare id, a case in Operand.
  const uint32_t kTags[] = {QZ_FVA_FIELD, QZ_FVA_VALUE, QZ_FVA_ARITH, QZ_FVA_STAT_HISTORY, QZ_FVA_VALUE_SET,
                            QZ_FVA_CURRENCY_FIELD, QZ_FVA_FIELD_TRAN, QZ_FVA_FIELD_DB, QZ_FVA_LOCAL_VARIABLE,
                            QZ_FVA_QUERY, QZ_FVA_CURRENCY_FIELD_TRAN, QZ_FVA_CURRENCY_FIELD_DB,
                            QZ_FVA_CURRENCY_FIELD_CURRENT, QZ_FVA_FIELD_CURRENT};
  for (uint32_t tag : kTags) {
    SCOPED_TRACE(tag);
    QZRelOpStruct in{};
    in.operation = QZ_REL_OP_EQUAL;
    // The tag under test sits on the left; the right side stays the text "abc", so a failure
    // points to the tag.
    in.operandLeft = Operand(tag);
    in.operandRight = Operand(QZ_FVA_VALUE);
    jobject object = JRelationalOperationInfo::NewObject(&in);
    ASSERT_NE(object, nullptr);
    QZRelOpStruct back{};
    JRelationalOperationInfo::GetValue(object, back);
    EXPECT_EQ(back.operation, in.operation);
    EXPECT_EQ(TextOf(back.operandLeft), TextOf(in.operandLeft));
    EXPECT_EQ(TextOf(back.operandRight), TextOf(in.operandRight));
    if (tag == QZ_FVA_QUERY) {
      EXPECT_STREQ(back.operandLeft.u.queryValue->schema, "Orders");
      EXPECT_EQ(back.operandLeft.u.queryValue->valueField, 7u);
      EXPECT_EQ(back.operandLeft.u.queryValue->multiMatchCode, 2u);
    }
    if (tag == QZ_FVA_STAT_HISTORY) {
      EXPECT_EQ(back.operandLeft.u.statHistory.enumVal, 3u);
      EXPECT_EQ(back.operandLeft.u.statHistory.userOrTime, static_cast<QZULong32>(QZ_STAT_HISTORY_TIME));
    }
    env->DeleteLocalRef(object);
    FreeQZRelOpStruct(&in, 0);
    FreeQZRelOpStruct(&back, 0);
  }
  /* A value-set query (multi-form only) has no Java form. */
  QZFieldValueOrArithStruct query{};
  query.tag = QZ_FVA_VALUE_SET_QUERY;
  EXPECT_EQ(JArithmeticOrRelationalOperand::NewObject(&query), nullptr);
  /* A qualification from a field carries its id. */
  jobject from = JQualifierFromFieldInfo::NewObject(536870999);
  EXPECT_EQ(JQualifierFromFieldInfo::GetValue(from), 536870999u);
}

/* Two qualifiers are equal when their trees match node for node and their
 * relational operands read the same as text. */
void ExpectSameTree(const QZQualifierStruct *a, const QZQualifierStruct *b) {
  // ASSERT leaves just the current call. A mismatch in the left branch is recorded, and the parent
  // goes on to compare the right one.
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Compared before the switch, as the operation decides which union member both sides are read
  // through.
  ASSERT_EQ(a->operation, b->operation);
  switch (a->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      // AND and OR keep their children in the same andQual member.
      ExpectSameTree(a->u.andQual.operandLeft, b->u.andQual.operandLeft);
      ExpectSameTree(a->u.andQual.operandRight, b->u.andQual.operandRight);
      break;
    case QZ_COND_OP_NOT:
      ExpectSameTree(a->u.notQual, b->u.notQual);
      break;
    case QZ_COND_OP_REL_OP:
      // Checked on b alone: a was built by Compare, which fills relOp.
      ASSERT_NE(b->u.relOp, nullptr);
      EXPECT_EQ(a->u.relOp->operation, b->u.relOp->operation);
      EXPECT_EQ(TextOf(a->u.relOp->operandLeft), TextOf(b->u.relOp->operandLeft));
      EXPECT_EQ(TextOf(a->u.relOp->operandRight), TextOf(b->u.relOp->operandRight));
      break;
    default:
      // Reached by from-field nodes, which carry an id and no children.
      EXPECT_EQ(a->u.fieldId, b->u.fieldId);
      break;
  }
}

// Joins nodes into a tree. The new node takes over its children, so freeing the root releases
// them. For NOT the left node is the operand and right is ignored; callers pass null there.
QZQualifierStruct *Node(uint32_t operation, QZQualifierStruct *left, QZQualifierStruct *right) {
  auto *q = Calloc<QZQualifierStruct>();
  q->operation = operation;
  if (operation == QZ_COND_OP_NOT) {
    q->u.notQual = left;
  } else {
    q->u.andQual = {left, right};
  }
  return q;
}
// Takes the operands by value but does not copy their memory: the copies share the owned pointers,
// which then belong to the tree. An operand can therefore serve in one place, and callers build a
// new one with Operand for each side.
QZQualifierStruct *Compare(uint32_t operation, QZFieldValueOrArithStruct left, QZFieldValueOrArithStruct right) {
  auto *q = Calloc<QZQualifierStruct>();
  q->operation = QZ_COND_OP_REL_OP;
  q->u.relOp = Calloc<QZRelOpStruct>();
  *q->u.relOp = {operation, left, right};
  return q;
}
QZQualifierStruct *FromField(uint32_t fieldId) {
  auto *q = Calloc<QZQualifierStruct>();
  q->operation = QZ_COND_OP_FROM_FIELD;
  q->u.fieldId = fieldId;
  return q;
}

/* Reading a Java tree back through the qualification peer gives the tree
 * that built it, for every node kind and for relational nodes over operands
 * of every kind the peers carry both ways. */
TEST_F(Objects, QualifierTreesReadBackThroughThePeer) {
  // Query and currency operands are not in this list; the next test covers QZ_FVA_QUERY and
  // QZ_FVA_CURRENCY_FIELD inside trees.
  const uint32_t kTags[] = {QZ_FVA_FIELD, QZ_FVA_VALUE, QZ_FVA_ARITH, QZ_FVA_STAT_HISTORY, QZ_FVA_VALUE_SET,
                            QZ_FVA_FIELD_TRAN, QZ_FVA_FIELD_DB, QZ_FVA_LOCAL_VARIABLE, QZ_FVA_FIELD_CURRENT};
  for (uint32_t tag : kTags) {
    SCOPED_TRACE(tag);
    /* (rel AND NOT from-field) OR rel */
    QZQualifierStruct *tree =
        Node(QZ_COND_OP_OR,
             Node(QZ_COND_OP_AND, Compare(QZ_REL_OP_EQUAL, Operand(tag), Operand(QZ_FVA_VALUE)),
                  Node(QZ_COND_OP_NOT, FromField(536870950), nullptr)),
             Compare(QZ_REL_OP_LESS, Operand(QZ_FVA_FIELD), Operand(tag)));
    jobject object = JQualifierInfo::NewObject(tree);
    ASSERT_NE(object, nullptr);
    QZQualifierStruct back;
    ASSERT_EQ(JQualifierInfo::GetQZStruct(object, &back), &back);
    ExpectSameTree(tree, &back);
    env->DeleteLocalRef(object);
    // 1 frees the root block too, since Node allocated it; back lives on the stack and gets 0.
    // Swapping the two would leak the root and free stack memory.
    FreeQZQualifierStruct(tree, 1);
    FreeQZQualifierStruct(&back, 0);
  }
}

/* The hook the load wires for the object natives builds the same trees;
 * NOT over AND of a relational node (one per operand kind) and a
 * from-field node reads back whole. */
TEST_F(Objects, QualifierTreesCarryEveryOperandKind) {
  const uint32_t kTags[] = {QZ_FVA_FIELD, QZ_FVA_VALUE, QZ_FVA_ARITH, QZ_FVA_STAT_HISTORY, QZ_FVA_VALUE_SET,
                            QZ_FVA_CURRENCY_FIELD, QZ_FVA_FIELD_TRAN, QZ_FVA_FIELD_DB, QZ_FVA_LOCAL_VARIABLE,
                            QZ_FVA_QUERY, QZ_FVA_FIELD_CURRENT};
  // Fatal, because the loop calls through this pointer.
  ASSERT_NE(GetObjectPeerHooks().qualifierToJava, nullptr);
  for (uint32_t tag : kTags) {
    SCOPED_TRACE(tag);
    QZQualifierStruct *tree =
        Node(QZ_COND_OP_NOT,
             Node(QZ_COND_OP_AND, Compare(QZ_REL_OP_EQUAL, Operand(tag), Operand(QZ_FVA_VALUE)),
                  FromField(536870950)),
             nullptr);
    // Builds through the hook but reads back with JQualifierInfo, so the two must agree on the
    // Java classes.
    jobject object = GetObjectPeerHooks().qualifierToJava(tree);
    ASSERT_NE(object, nullptr);
    QZQualifierStruct back{};
    JQualifierInfo::GetValue(object, back);
    ExpectSameTree(tree, &back);
    env->DeleteLocalRef(object);
    FreeQZQualifierStruct(tree, 1);
    FreeQZQualifierStruct(&back, 0);
  }
}

TEST_F(Objects, QueryServerNamesAndCurrencyCodesAreCut) {
  QZQueryValueStruct in{};
  jobject object = JQueryInfo::NewObject(&in);
  /* A 70-character server keeps its first 64. */
  std::string server(70, 's');
  jobject longServer = env->NewStringUTF(server.c_str());
  jobject schema = env->NewStringUTF("S");
  // The arguments are schema, server, qualifier and two ints; the last, 3, reads back as the
  // multi-match code, and the null qualifier as a null pointer.
  jobject query = env->NewObject(qzjni_test::ClassOf(objc::JQueryInfo),
                                 Mid(objc::JQueryInfo, objm::JQueryInfo::mIDconstructor), schema, longServer,
                                 nullptr, static_cast<jint>(1), static_cast<jint>(3));
  ASSERT_FALSE(env->ExceptionCheck());
  QZQueryValueStruct back{};
  JQueryInfo::GetQZStruct(query, back);
  EXPECT_EQ(std::string(back.server), server.substr(0, 64));
  EXPECT_EQ(back.qualifier, nullptr);
  EXPECT_EQ(back.multiMatchCode, 3u);
  env->DeleteLocalRef(object);
  /* A four-character code keeps its first three. */
  jobject code = env->NewStringUTF("EURO");
  jobject part = env->NewObject(qzjni_test::ClassOf(objc::JCurrencyPartInfo),
                                Mid(objc::JCurrencyPartInfo, objm::JCurrencyPartInfo::init_4), static_cast<jint>(1),
                                static_cast<jint>(2), code);
  ASSERT_FALSE(env->ExceptionCheck());
  QZCurrencyPartStruct readPart{};
  JCurrencyPartInfo::GetQZCurrencyPart(part, readPart);
  EXPECT_STREQ(readPart.currencyCode, "EUR");
}

TEST_F(Objects, CurrencyListsFromJavaWithANullElement) {
  QZCurrencyDetailStruct details[] = {{"EUR", 2}, {"JPY", 0}};
  QZCurrencyDetailList list{2, details};
  jobjectArray array = JCurrencyDetail::NewObjects(&list);
  QZCurrencyDetailList back{};
  JCurrencyDetail::GetQZCurrencyDetailList(array, back);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_STREQ(back.currencyDetailList[1].currencyCode, "JPY");
  // Released before back is used again; the second read overwrites its count and pointer.
  FreeQZCurrencyDetailList(&back, 0);
  /* A null second element empties the detail list (all or nothing). */
  env->SetObjectArrayElement(array, 1, nullptr);
  ASSERT_FALSE(env->ExceptionCheck());
  // The first element was still valid, yet nothing of it is kept, so a caller must not expect a
  // partial list.
  JCurrencyDetail::GetQZCurrencyDetailList(array, back);
  EXPECT_EQ(back.numItems, 0u);
  EXPECT_EQ(back.currencyDetailList, nullptr);

  /* Functional currencies keep the full count, later entries zeroed. */
  QZFuncCurrencyStruct funcs[] = {{Dup("1.5"), "USD"}, {Dup("2"), "GBP"}};
  QZFuncCurrencyList funcList{2, funcs};
  jobjectArray funcArray = JFuncCurrencyInfo::NewObjects(&funcList);
  env->SetObjectArrayElement(funcArray, 1, nullptr);
  ASSERT_FALSE(env->ExceptionCheck());
  QZFuncCurrencyList readFuncs{};
  JFuncCurrencyInfo::GetQZList(funcArray, &readFuncs);
  // The opposite of the detail list above: the count stays 2, so code that walks this list has to
  // accept a null value in an entry.
  ASSERT_EQ(readFuncs.numItems, 2u);
  EXPECT_STREQ(readFuncs.funcCurrencyList[0].value, "1.5");
  EXPECT_EQ(readFuncs.funcCurrencyList[1].value, nullptr);
  free(funcs[0].value);
  free(funcs[1].value);
  FreeQZFuncCurrencyList(&readFuncs, 0);
}

TEST_F(Objects, ListsFromJavaFollowTheListRules) {
  QZStatusHistoryStruct entries[3] = {{"a", 1}, {"b", 2}, {"c", 3}};
  QZStatusHistoryList list{3, entries};
  jobjectArray array = JStatusHistoryInfo::NewObjects(&list);
  ASSERT_NE(array, nullptr);
  /* A null third element: the first two filled, the count kept, the third
   * entry zeroed. */
  env->SetObjectArrayElement(array, 2, nullptr);
  ASSERT_FALSE(env->ExceptionCheck());
  QZStatusHistoryList back{};
  ASSERT_EQ(JStatusHistoryInfo::GetQZList(array, &back), &back);
  ASSERT_EQ(back.numItems, 3u);
  EXPECT_STREQ(back.statusHistoryList[1].user, "b");
  EXPECT_EQ(back.statusHistoryList[1].timeVal, 2);
  EXPECT_STREQ(back.statusHistoryList[2].user, "");
  EXPECT_EQ(back.statusHistoryList[2].timeVal, 0);
  // The entries keep the user name in place, so freeing the array releases the whole list.
  free(back.statusHistoryList);
  /* A null array gives the empty list and the list; an empty one null. */
  QZStatusHistoryList none{};
  // A null array and an empty one differ in the result, the first returning the list and the
  // second null, though neither yields entries.
  EXPECT_EQ(JStatusHistoryInfo::GetQZList(nullptr, &none), &none);
  EXPECT_EQ(none.numItems, 0u);
  jobjectArray empty = env->NewObjectArray(0, qzjni_test::ClassOf(objc::JStatusHistoryInfo), nullptr);
  EXPECT_EQ(JStatusHistoryInfo::GetQZList(empty, &none), nullptr);
  EXPECT_EQ(none.statusHistoryList, nullptr);
  /* An empty API list gives no array. */
  QZStatusHistoryList emptyList{};
  EXPECT_EQ(JStatusHistoryInfo::NewObjects(&emptyList), nullptr);

  /* A 300-byte name keeps its first 254 bytes and a terminator. */
  std::string longName(300, 'n');
  jobject name = env->NewStringUTF(longName.c_str());
  // The number is 4294967305, whose low 32 bits are 9; the name is cut on its way into a fixed
  // array.
  jobject item = env->NewObject(qzjni_test::ClassOf(objc::JEnumItem), Mid(objc::JEnumItem, objm::JEnumItem::init_3),
                                name, static_cast<jlong>(4294967296LL + 9));
  ASSERT_FALSE(env->ExceptionCheck());
  QZEnumItemStruct read{};
  JEnumItem::GetQZStruct(item, &read);
  EXPECT_EQ(std::string(read.itemName), longName.substr(0, 254));
  EXPECT_EQ(read.itemNumber, 9u);
}

TEST_F(Objects, AThousandValuesUseOneLocalFrame) {
  QZValueList list{1000, static_cast<QZValueStruct *>(calloc(1000, sizeof(QZValueStruct)))};
  for (int i = 0; i < 1000; ++i) {
    // Odd positions hold integers equal to their index, even ones an owned "x". That is why
    // position 999 is checked as 999 and 998 as text.
    list.valueList[i] = i % 2 ? Word(QZ_DATA_TYPE_INTEGER, static_cast<uint32_t>(i)) : Text(QZ_DATA_TYPE_CHAR, "x");
  }
  jobjectArray array;
  {
    // Counts from its construction, so it is placed right before the conversion in a scope of its
    // own. array is declared outside because it is read again later.
    qzjni_test::LocalRefCount refs(env);
    array = JValue::NewObjects(&list);
    ASSERT_NE(array, nullptr);
    /* Only the array itself stays: every element's reference went with
     * the frame. */
    EXPECT_EQ(refs.Live(), 1);
  }
  // EnsureLocalCapacity answers 0 on success, so room for 60 more references is still there after
  // a thousand elements.
  EXPECT_EQ(env->EnsureLocalCapacity(60), 0);
  QZValueList back{};
  {
    qzjni_test::LocalRefCount refs(env);
    JValue::GetValues(array, back);
    // Reading gives nothing back to Java, so here not even one reference may stay.
    EXPECT_EQ(refs.Live(), 0);
  }
  ASSERT_EQ(back.numItems, 1000u);
  EXPECT_EQ(back.valueList[999].u.intVal, 999);
  EXPECT_STREQ(back.valueList[998].u.charVal, "x");
  FreeQZValueList(&list, 0);
  FreeQZValueList(&back, 0);
}

}  // namespace
