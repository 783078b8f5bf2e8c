/*
 * The variant form of values, qualifiers and simple lists in a live
 * virtual machine: a round-trip table per type, golden variants of the odd
 * layouts, wrong Java classes, hostile variants and long lists.
 */
#include <climits>
#include <functional>

#include "local_refs.h"
#include "variant_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Dup;
using qzjni_test::New;
using qzjni_test::VariantTest;

// The number goes into intVal whatever the type, relying on the other 32-bit members sharing its
// place in the union: -1 stored for QZ_DATA_TYPE_ULONG is read as 4294967295. With type ATTACH the
// caller passes 0, which stands for a null pointer.
QZValueStruct Word(uint32_t type, int32_t v) {
  QZValueStruct value{};
  value.dataType = type;
  value.u.intVal = v;
  return value;
}
// The text is copied to the heap because FreeQZValueStruct later releases it. A null text stays
// null and is written as {4,null}.
QZValueStruct Text(uint32_t type, const char *text) {
  QZValueStruct value{};
  value.dataType = type;
  value.u.charVal = Dup(text);
  return value;
}

// Each case builds its value anew, as the value owns heap memory and is freed after its turn. In
// the golden text braces are an array, a plain number is an int box, L marks a long, D a double
// and b"..." a byte array.
struct ValueCase {
  const char *name;
  std::function<QZValueStruct()> make;
  const char *golden;
};

class Values : public VariantTest {};

TEST_F(Values, EveryDataTypeRoundTrips) {
  const ValueCase kCases[] = {
      {"null", [] { return Word(QZ_DATA_TYPE_NULL, 0); }, "{0,null}"},
      {"keyword", [] { return Word(QZ_DATA_TYPE_KEYWORD, 3); }, "{1,3}"},
      {"integer", [] { return Word(QZ_DATA_TYPE_INTEGER, -5); }, "{2,-5}"},
      {"real",
       [] {
         // Word cannot build this one, since it writes the integer member and a real is stored as
         // a double.
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_REAL;
         v.u.realVal = 1.5;
         return v;
       },
       "{3,1.5D}"},
      {"char", [] { return Text(QZ_DATA_TYPE_CHAR, "abc"); }, "{4,\"abc\"}"},
      {"char null", [] { return Text(QZ_DATA_TYPE_CHAR, nullptr); }, "{4,null}"},
      {"diary", [] { return Text(QZ_DATA_TYPE_DIARY, "Grüße"); }, "{5,\"Grüße\"}"},
      {"enum", [] { return Word(QZ_DATA_TYPE_ENUM, 2); }, "{6,2}"},
      {"time", [] { return Word(QZ_DATA_TYPE_TIME, 1700000000); }, "{7,1700000000}"},
      {"bitmask", [] { return Word(QZ_DATA_TYPE_BITMASK, 6); }, "{8,6}"},
      {"bytes",
       [] {
         // The count stands beside the bytes and leaves out the terminator that Dup adds: "xyz" is
         // written as {1,3,b"xyz"}, with the list's own type first.
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_BYTES;
         v.u.byteListVal = New<QZByteList>();
         v.u.byteListVal->type = 1;
         v.u.byteListVal->numItems = 3;
         v.u.byteListVal->bytes = reinterpret_cast<unsigned char *>(Dup("xyz"));
         return v;
       },
       "{9,{1,3,b\"xyz\"}}"},
      {"decimal", [] { return Text(QZ_DATA_TYPE_DECIMAL, "12.50"); }, "{10,\"12.50\"}"},
      {"attach file",
       [] {
         // The location is a pair whose first number decides the form of the second: type 1 is
         // followed by the file name as a plain text.
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_ATTACH;
         v.u.attachVal = New<QZAttachStruct>();
         v.u.attachVal->name = Dup("a.txt");
         v.u.attachVal->origSize = 10;
         v.u.attachVal->compSize = 5;
         v.u.attachVal->loc.locType = QZ_LOC_FILENAME;
         v.u.attachVal->loc.u.filename = Dup("/tmp/a.txt");
         return v;
       },
       "{11,{\"a.txt\",10,5,{1,\"/tmp/a.txt\"}}}"},
      {"attach buffer",
       [] {
         // A buffer location nests one level deeper than a file name, because size and bytes form
         // a pair of their own: {2,{3,b"abc"}}. The name and sizes left unset appear as null, 0
         // and 0.
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_ATTACH;
         v.u.attachVal = New<QZAttachStruct>();
         v.u.attachVal->loc.locType = QZ_LOC_BUFFER;
         v.u.attachVal->loc.u.buf.bufSize = 3;
         v.u.attachVal->loc.u.buf.buffer = reinterpret_cast<unsigned char *>(Dup("abc"));
         return v;
       },
       "{11,{null,0,0,{2,{3,b\"abc\"}}}}"},
      {"attach other location",
       [] {
         // A location type without a known member keeps its number and gets null as payload, since
         // nothing tells which union member would be valid.
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_ATTACH;
         v.u.attachVal = New<QZAttachStruct>();
         v.u.attachVal->loc.locType = 7;
         return v;
       },
       "{11,{null,0,0,{7,null}}}"},
      {"attach null", [] { return Word(QZ_DATA_TYPE_ATTACH, 0); }, "{11,null}"},
      {"currency",
       [] {
         // The last member is a list, hence the doubled braces: the outer pair is the list, the
         // inner one its single entry {"2.00","EUR"}.
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_CURRENCY;
         v.u.currencyVal = New<QZCurrencyStruct>();
         v.u.currencyVal->value = Dup("1.00");
         std::strcpy(v.u.currencyVal->currencyCode, "USD");
         v.u.currencyVal->conversionDate = 100;
         v.u.currencyVal->funcCurrencyList.numItems = 1;
         v.u.currencyVal->funcCurrencyList.funcCurrencyList = New<QZFuncCurrencyStruct>();
         v.u.currencyVal->funcCurrencyList.funcCurrencyList->value = Dup("2.00");
         std::strcpy(v.u.currencyVal->funcCurrencyList.funcCurrencyList->currencyCode, "EUR");
         return v;
       },
       "{12,{\"1.00\",\"USD\",100,{{\"2.00\",\"EUR\"}}}}"},
      {"date", [] { return Word(QZ_DATA_TYPE_DATE, 2460000); }, "{13,2460000}"},
      {"time of day", [] { return Word(QZ_DATA_TYPE_TIMEOFDAY, 3600); }, "{14,3600}"},
      {"trim", [] { return Word(QZ_DATA_TYPE_TRIM, 0); }, "{31,null}"},
      {"table", [] { return Word(QZ_DATA_TYPE_TABLE, 7); }, "{33,7}"},
      {"ulong", [] { return Word(QZ_DATA_TYPE_ULONG, -1); }, "{40,4294967295L}"},
      {"coords",
       [] {
         QZValueStruct v{};
         v.dataType = QZ_DATA_TYPE_COORDS;
         v.u.coordListVal = New<QZCoordList>();
         v.u.coordListVal->numItems = 2;
         v.u.coordListVal->coordList = static_cast<QZCoordStruct *>(std::calloc(2, sizeof(QZCoordStruct)));
         v.u.coordListVal->coordList[0] = {1, 2};
         v.u.coordListVal->coordList[1] = {-3, 4};
         return v;
       },
       "{41,{{1,2},{-3,4}}}"},
      {"view", [] { return Text(QZ_DATA_TYPE_VIEW, "v"); }, "{42,\"v\"}"},
      {"display", [] { return Text(QZ_DATA_TYPE_DISPLAY, "d"); }, "{43,\"d\"}"},
      {"unknown type", [] { return Word(44, 5); }, "{44,null}"},
  };
  for (const ValueCase &c : kCases) {
    SCOPED_TRACE(c.name);
    // RoundTrip receives the free function for the copy it reads back; the value passed in remains
    // the caller's and is released here.
    QZValueStruct value = c.make();
    RoundTrip(value, c.golden, FreeQZValueStruct);
    FreeQZValueStruct(&value, QZ_FALSE);
  }
}

TEST_F(Values, OddReadsOfTheValueUnion) {
  QZValueStruct v;
  // An unsigned number travels as a long box, since 4294967295 is beyond the range of a Java int.
  Read("{40,4294967295L}", v);
  EXPECT_EQ(v.u.ulongVal, 4294967295u);
  Read("{2,-1}", v);
  // The int box keeps the sign, but its 32 bits are the same as those of 4294967295.
  EXPECT_EQ(static_cast<uint32_t>(v.u.intVal), 4294967295u);
  /* A type without a member: the type only. */
  Read("{44,5}", v);
  EXPECT_EQ(v.dataType, 44u);
  EXPECT_EQ(v.u.intVal, 0);
  Read("{0,\"ignored\"}", v);
  EXPECT_EQ(v.dataType, 0u);
  EXPECT_EQ(v.u.charVal, nullptr);
  /* A byte array read as a text; an empty String as an allocated "". */
  Read("{4,b\"raw\"}", v);
  ASSERT_NE(v.u.charVal, nullptr);
  EXPECT_STREQ(v.u.charVal, "raw");
  // This and the next read each allocate a text, so v is emptied before it is filled again;
  // overwriting the pointer would lose the block.
  FreeQZValueStruct(&v, QZ_FALSE);
  Read("{4,\"\"}", v);
  ASSERT_NE(v.u.charVal, nullptr);
  EXPECT_STREQ(v.u.charVal, "");
  FreeQZValueStruct(&v, QZ_FALSE);
  /* A 64-bit value above 2^32 survives the long box. */
  long long wide = 0;
  // 0x100000005 is 4294967301; squeezed through 32 bits anywhere on the way it would come back as
  // 5.
  jobject box = toVariant(nullptr, 0x100000005LL);
  fromVariant(nullptr, wide, box);
  EXPECT_EQ(wide, 0x100000005LL);
}

TEST_F(Values, WrongJavaClassesGiveZeroEmptyOrNullWithoutACrash) {
  QZValueStruct v;
  Read("{2,\"five\"}", v);  /* int box expected */
  EXPECT_EQ(v.dataType, 2u);
  EXPECT_EQ(v.u.intVal, 0);
  Read("{4,5}", v);  /* String expected */
  EXPECT_EQ(v.dataType, 4u);
  EXPECT_EQ(v.u.charVal, nullptr);
  // A type that is no number reads as 0, the null type, for which the 5 behind it is not looked
  // at.
  Read("{\"type\",5}", v);
  EXPECT_EQ(v.dataType, 0u);
  QZCurrencyPartStruct part;
  std::memset(&part, 0, sizeof part);
  // The old code is put in first so that clearing can be seen: a non-String in the second place
  // must empty the slot, not leave "old" standing.
  std::strcpy(part.currencyCode, "old");
  jobject variant = Parse("{1,2,3}");
  fromVariant(nullptr, part, variant);
  EXPECT_STREQ(part.currencyCode, "");  /* a fixed slot from a non-String */
  QZMessageStruct message;
  // The 7 is an int box where a boolean box belongs, so the flag becomes 0 and not true. The text
  // before it was still read and is freed by hand.
  Read("{1,2,\"t\",7}", message);  /* boolean box expected */
  EXPECT_EQ(message.usePromptingPane, 0);
  free(message.messageText);
  /* Not an array at all: the target stays as it was. */
  Read("\"text\"", v);
  EXPECT_EQ(v.dataType, 0u);
}

class Lists : public VariantTest {};

TEST_F(Lists, FixedTextAndNumberListsRoundTrip) {
  QZEntryIdList ids = {2, static_cast<QZEntryIdType *>(std::calloc(2, sizeof(QZEntryIdType)))};
  std::strcpy(ids.entryIdList[0], "000000000000001");
  std::strcpy(ids.entryIdList[1], "x");
  RoundTrip(ids, "{\"000000000000001\",\"x\"}", FreeQZEntryIdList);
  FreeQZEntryIdList(&ids, QZ_FALSE);

  QZInternalIdList numbers = {3, static_cast<QZInternalId *>(std::calloc(3, sizeof(QZInternalId)))};
  // Ids are unsigned in C and ints in Java: 0xffffffff is written as -1 and must return as the
  // same 32 bits.
  numbers.internalIdList[0] = 1;
  numbers.internalIdList[1] = 0xffffffffu;
  numbers.internalIdList[2] = 536870913;
  RoundTrip(numbers, "{1,-1,536870913}", FreeQZInternalIdList);
  FreeQZInternalIdList(&numbers, QZ_FALSE);

  QZBooleanList flags = {2, static_cast<QZBoolean *>(std::calloc(2, 1))};
  // Any nonzero flag is written as true, so the 7 itself is not kept; a true read from Java is
  // stored as 1.
  flags.booleanList[0] = 7;
  RoundTrip(flags, "{true,false}", FreeQZBooleanList);
  FreeQZBooleanList(&flags, QZ_FALSE);

  // An empty list is written as an empty array, not as null.
  QZNameList empty = {0, nullptr};
  RoundTrip(empty, "{}", FreeQZNameList);
}

TEST_F(Lists, EntryIdPartsAreCutToTheirSlot) {
  QZEntryIdList ids;
  // The slot takes 15 characters and a terminator, so this id just fits and must come back whole.
  Read("{\"123456789012345\"}", ids);
  ASSERT_EQ(ids.numItems, 1u);
  EXPECT_STREQ(ids.entryIdList[0], "123456789012345");
  FreeQZEntryIdList(&ids, QZ_FALSE);
  // Of these 20 characters the first 15 are kept and terminated. The null element keeps its place
  // as an empty id, so the count is 2.
  Read("{\"12345678901234567890\",null}", ids);
  ASSERT_EQ(ids.numItems, 2u);
  EXPECT_STREQ(ids.entryIdList[0], "123456789012345");
  EXPECT_STREQ(ids.entryIdList[1], "");
  FreeQZEntryIdList(&ids, QZ_FALSE);
}

TEST_F(Lists, IntegerListsReadFromBoxesOrPrimitiveArrays) {
  QZInternalIdList ids;
  // A null box counts as 0 and keeps its position; skipping it would move the 3 to index 1.
  Read("{1,null,3}", ids);
  ASSERT_EQ(ids.numItems, 3u);
  EXPECT_EQ(ids.internalIdList[1], 0u);
  EXPECT_EQ(ids.internalIdList[2], 3u);
  FreeQZInternalIdList(&ids, QZ_FALSE);

  jintArray ints = env->NewIntArray(3);
  const jint kInts[] = {7, -1, 9};
  env->SetIntArrayRegion(ints, 0, 3, kInts);
  // fromVariant is called directly here and leaves the target alone when it cannot read the
  // variant, so the list is zeroed first to get rid of the count and pointer of the list just
  // freed.
  std::memset(&ids, 0, sizeof ids);
  fromVariant(nullptr, ids, ints);
  ASSERT_EQ(ids.numItems, 3u);
  EXPECT_EQ(ids.internalIdList[1], 0xffffffffu);
  FreeQZInternalIdList(&ids, QZ_FALSE);

  jlongArray longs = env->NewLongArray(1);
  // The number is 4294967301. Timestamps hold 32 bits, so the high part falls away and 5 remains.
  const jlong kLong = (1LL << 32) + 5;
  env->SetLongArrayRegion(longs, 0, 1, &kLong);
  QZTimestampList times;
  std::memset(&times, 0, sizeof times);
  fromVariant(nullptr, times, longs);
  ASSERT_EQ(times.numItems, 1u);
  EXPECT_EQ(times.timestampList[0], 5);
  FreeQZTimestampList(&times, QZ_FALSE);
  Read("{1,null,3}", times);
  EXPECT_EQ(times.numItems, 3u);
  FreeQZTimestampList(&times, QZ_FALSE);

  jbooleanArray bools = env->NewBooleanArray(2);
  const jboolean kBools[] = {JNI_TRUE, JNI_FALSE};
  env->SetBooleanArrayRegion(bools, 0, 2, kBools);
  QZBooleanList flags;
  std::memset(&flags, 0, sizeof flags);
  fromVariant(nullptr, flags, bools);
  ASSERT_EQ(flags.numItems, 2u);
  EXPECT_EQ(flags.booleanList[0], 1);
  FreeQZBooleanList(&flags, QZ_FALSE);

  /* A primitive array of another kind is not read. */
  std::memset(&ids, 0, sizeof ids);
  // The ids expect an int array and are given the long array from above. The count 0 and null
  // pointer checked here are the zeroes set just before, which shows that the target was not
  // touched.
  fromVariant(nullptr, ids, longs);
  EXPECT_EQ(ids.numItems, 0u);
  EXPECT_EQ(ids.internalIdList, nullptr);
  /* An empty array gives count 0 and no array. */
  Read("{}", ids);
  EXPECT_EQ(ids.internalIdList, nullptr);
}

TEST_F(Lists, AByteCountNeverExceedsTheBytesThatCameWithIt) {
  QZByteList bytes;
  // The smaller of the claimed count and the real length wins: 1000000 against 3 bytes gives 3,
  // and 5 against null gives 0. Code that later trusts numItems would otherwise read far past the
  // block.
  Read("{1,1000000,b\"abc\"}", bytes);
  EXPECT_EQ(bytes.numItems, 3u);
  ASSERT_NE(bytes.bytes, nullptr);
  FreeQZByteList(&bytes, QZ_FALSE);
  Read("{1,5,null}", bytes);
  EXPECT_EQ(bytes.numItems, 0u);
  EXPECT_EQ(bytes.bytes, nullptr);
  // The rule holds the other way too: a claim of 2 with 4 bytes present gives 2.
  Read("{1,2,b\"abcd\"}", bytes);
  EXPECT_EQ(bytes.numItems, 2u);
  FreeQZByteList(&bytes, QZ_FALSE);
  QZBufStruct buffer;
  // The same limit applies to an attachment's buffer: 99 is cut to the 2 bytes present.
  Read("{99,b\"xy\"}", buffer);
  EXPECT_EQ(buffer.bufSize, 2u);
  free(buffer.buffer);
}

TEST_F(Lists, HundredThousandElementsStayWithinTheLocalReferences) {
  const uint32_t kCount = 100000;
  QZFieldValueList values = {kCount, static_cast<QZFieldValueStruct *>(std::calloc(kCount, sizeof(QZFieldValueStruct)))};
  for (uint32_t i = 0; i < kCount; ++i) {
    // The field id is one more than the index and the value equals it, so the last entry must hold
    // 100000 and 99999; a list shifted by one place would not match.
    values.fieldValueList[i].fieldId = i + 1;
    values.fieldValueList[i].value = Word(QZ_DATA_TYPE_INTEGER, static_cast<int32_t>(i));
  }
  /* Each way holds a few references per nesting level at a time, whatever
   * the length, and leaves only the variant behind. */
  const long kFewRefs = 16;
  // The counter has to exist before the first conversion. It is not restarted in between, so the
  // second peak check covers writing and reading together.
  qzjni_test::LocalRefCount refs(env);
  jobject variant = toVariant(nullptr, values);
  EXPECT_EQ(refs.Live(), 1);
  EXPECT_LE(refs.Peak(), kFewRefs);
  QZFieldValueList back;
  std::memset(&back, 0, sizeof back);
  fromVariant(nullptr, back, variant);
  // Still the one variant: reading back must not leave a reference for any element behind.
  EXPECT_EQ(refs.Live(), 1);
  EXPECT_LE(refs.Peak(), kFewRefs);
  // Length is asked after the counts have been checked, so references it may take cannot disturb
  // them.
  ASSERT_EQ(Length(variant), static_cast<int>(kCount));
  ASSERT_EQ(back.numItems, kCount);
  EXPECT_EQ(back.fieldValueList[kCount - 1].fieldId, kCount);
  EXPECT_EQ(back.fieldValueList[kCount - 1].value.u.intVal, static_cast<int32_t>(kCount - 1));
  FreeQZFieldValueList(&back, QZ_FALSE);
  FreeQZFieldValueList(&values, QZ_FALSE);
}

// This tests the counter itself, on which the limits of the long-list tests rest. Three strings
// stay, and the int box is deleted at once.
TEST_F(Lists, LocalReferenceCountSeesWhatIsLeftBehind) {
  qzjni_test::LocalRefCount refs(env);
  for (int i = 0; i < 3; ++i) {
    Str("kept");
  }
  env->DeleteLocalRef(Int(1));
  ASSERT_EQ(env->PushLocalFrame(4), 0);
  Str("dropped with the frame");
  // The argument is built before the frame is popped, so both strings live in the frame at the
  // same time. Popping drops them and hands one new reference to the outer frame.
  jobject out = env->PopLocalFrame(Str("returned"));
  EXPECT_NE(out, nullptr);
  // Three kept strings and the one returned make 4. At the peak the three stood beside the two in
  // the frame, hence at least 5.
  EXPECT_EQ(refs.Live(), 4);
  EXPECT_GE(refs.Peak(), 5);
}

class Qualifiers : public VariantTest {
 protected:
  // Builds "field equals integer" on the heap; the tree it is hung into takes it over and frees
  // it. RelOp(7, 5) is written as {4,{1,{1,7},{2,{2,5}}}}: comparison, equal, field 7, then a
  // value of integer type 5.
  static QZQualifierStruct *RelOp(uint32_t field, int32_t value) {
    auto *q = New<QZQualifierStruct>();
    q->operation = QZ_COND_OP_REL_OP;
    q->u.relOp = New<QZRelOpStruct>();
    q->u.relOp->operation = QZ_REL_OP_EQUAL;
    q->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
    q->u.relOp->operandLeft.u.fieldId = field;
    q->u.relOp->operandRight.tag = QZ_FVA_VALUE;
    q->u.relOp->operandRight.u.value = Word(QZ_DATA_TYPE_INTEGER, value);
    return q;
  }
};

TEST_F(Qualifiers, GoldenTreesRoundTrip) {
  /* AND of a comparison and a NOT of another. */
  QZQualifierStruct tree{};
  // The root lies on the stack and its operands on the heap, so the operands go with the free call
  // at the end and the root does not.
  tree.operation = QZ_COND_OP_AND;
  tree.u.andQual.operandLeft = RelOp(7, 5);
  tree.u.andQual.operandRight = New<QZQualifierStruct>();
  tree.u.andQual.operandRight->operation = QZ_COND_OP_NOT;
  tree.u.andQual.operandRight->u.notQual = RelOp(8, 6);
  // AND puts its two operands into a pair, while NOT holds its operand directly, which is why
  // {3,...} has one brace less inside than {1,{...}}.
  RoundTrip(tree, "{1,{{4,{1,{1,7},{2,{2,5}}}},{3,{4,{1,{1,8},{2,{2,6}}}}}}}", FreeQZQualifierStruct);
  FreeQZQualifierStruct(&tree, QZ_FALSE);

  /* AND of two relational operations. */
  QZQualifierStruct both{};
  both.operation = QZ_COND_OP_AND;
  both.u.andQual.operandLeft = RelOp(1, 2);
  both.u.andQual.operandRight = RelOp(3, 4);
  RoundTrip(both, "{1,{{4,{1,{1,1},{2,{2,2}}}},{4,{1,{1,3},{2,{2,4}}}}}}", FreeQZQualifierStruct);
  FreeQZQualifierStruct(&both, QZ_FALSE);
}

/* Written as the bare field id; read from that form (so that what Java was
 * handed comes back as it was) and from a structure of one member. */
TEST_F(Qualifiers, FromFieldIsWrittenBareAndReadInEitherForm) {
  QZQualifierStruct q{};
  q.operation = QZ_COND_OP_FROM_FIELD;
  q.u.fieldId = 7;
  jobject written = toVariant(nullptr, q);
  EXPECT_EQ(Show(written), "{5,7}");
  QZQualifierStruct back{};
  fromVariant(nullptr, back, written);
  env->DeleteLocalRef(written);
  EXPECT_EQ(back.operation, 5u);
  EXPECT_EQ(back.u.fieldId, 7u);
  Read("{5,{7}}", back);
  EXPECT_EQ(back.operation, 5u);
  EXPECT_EQ(back.u.fieldId, 7u);
  // A null in the one-member form gives field id 0, so the 7 from the read before must not
  // survive.
  Read("{5,{null}}", back);
  EXPECT_EQ(back.u.fieldId, 0u);
  // An operation without a known form keeps its number and gets a null pointer. The pair {1,2} is
  // not interpreted.
  Read("{9,{1,2}}", back);
  EXPECT_EQ(back.operation, 9u);
  EXPECT_EQ(back.u.relOp, nullptr);
}

TEST_F(Qualifiers, OperandsOfEveryKindRoundTrip) {
  // The golden text is also the source: the operand is first read from it and then sent through
  // the round trip, so no C structure has to be built by hand for each tag.
  struct Case {
    const char *golden;
  } kCases[] = {
      {"{1,7}"},
      {"{2,{4,\"x\"}}"},
      {"{3,{6,{1,9},{0,null}}}"},
      {"{4,{3,1}}"},
      {"{5,{{2,1},{4,\"y\"}}}"},
      {"{6,{8,2,\"USD\"}}"},
      {"{7,null}"},
      {"{20,536870913}"},
      {"{50,1}"},
      {"{52,3}"},
      {"{53,{\"Form\",\"srv\",{4,{1,{1,1},{2,{2,2}}}},8,1}}"},
      {"{56,{8,1,\"EUR\"}}"},
      {"{99,4}"},
      {"{100,null}"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.golden);
    QZFieldValueOrArithStruct operand;
    Read(c.golden, operand);
    // The operand is freed by way of a qualifier: it is copied flat into the left side of a
    // comparison, and releasing that releases what the operand points to. The operand must not be
    // used afterwards. The plus turns the lambda into a plain function pointer, like the free
    // functions passed elsewhere.
    RoundTrip(operand, c.golden, +[](QZFieldValueOrArithStruct *o, QZBoolean) {
      QZRelOpStruct holder{};
      holder.operandLeft = *o;
      QZQualifierStruct q{};
      q.operation = QZ_COND_OP_REL_OP;
      q.u.relOp = New<QZRelOpStruct>();
      *q.u.relOp = holder;
      FreeQZQualifierStruct(&q, QZ_FALSE);
    });
    // The operand read at the top of the loop is released the same way; its right neighbour in the
    // holder stays empty.
    QZRelOpStruct holder{};
    holder.operandLeft = operand;
    QZQualifierStruct q{};
    q.operation = QZ_COND_OP_REL_OP;
    q.u.relOp = New<QZRelOpStruct>();
    *q.u.relOp = holder;
    FreeQZQualifierStruct(&q, QZ_FALSE);
  }
}

TEST_F(Qualifiers, HostileDepthEndsWithAFaultNotAStackOverflow) {
  const int kDepth = 100000;
  /* A Java NOT chain 100,000 deep. */
  jobject chain = Nots(kDepth, "{3,null}");
  // A fault stays recorded until it is cleared or reported, so one left from earlier would make
  // the next check pass by itself.
  ClearVariantFault();
  QZQualifierStruct read{};
  fromVariant(nullptr, read, chain);
  EXPECT_EQ(VariantFault(), kVariantTooDeep);
  int depth = 0;
  // Counts the NOT levels that were really built. The null check is needed because the chain may
  // end in a NOT without an operand at the place where reading stopped.
  for (QZQualifierStruct *q = &read; q != nullptr && q->operation == QZ_COND_OP_NOT; q = q->u.notQual) {
    ++depth;
  }
  EXPECT_LE(depth, kMaxVariantDepth);
  // The lower bound makes sure the chain was cut at the limit and not refused as a whole.
  EXPECT_GT(depth, 10);
  FreeQZQualifierStruct(&read, QZ_FALSE);
  QZStatusList status{};
  // Reporting turns the fault into one status entry with the fault as its message number, returns
  // the error code and clears the record, so the second half starts without a fault.
  EXPECT_EQ(ReportVariantFault(&status), QZ_RETURN_ERROR);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, kVariantTooDeep);
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(VariantFault(), 0);

  /* A C chain as deep: the variant is cut, the fault recorded. */
  QZQualifierStruct root{};
  QZQualifierStruct *q = &root;
  // The chain is built in a loop and not by recursion, so that the test itself does not use up the
  // stack at 100,000 levels.
  for (int i = 0; i < kDepth; ++i) {
    q->operation = QZ_COND_OP_NOT;
    q->u.notQual = New<QZQualifierStruct>();
    q = q->u.notQual;
  }
  jobject written = toVariant(nullptr, root);
  // Writing a tree that is too deep still yields a variant, so a non-null result does not mean it
  // is complete; the recorded fault has to be asked for.
  EXPECT_NE(written, nullptr);
  EXPECT_EQ(VariantFault(), kVariantTooDeep);
  // Clears the record so that the fault does not carry over into a later test of this process.
  ClearVariantFault();
  // The C chain was not shortened by the cut, so this release has to deal with the full 100,000
  // links.
  FreeQZQualifierStruct(&root, QZ_FALSE);
}

}  // namespace
