// Deep copies of the core types: independence from the source, the shape of
// copied lists (capacity, empty lists, null arguments), the behaviour under
// every possible allocation failure, and ResizeArray.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qzapi_types.h"
#include "structs/core_builders.h"
#include "base/qz_alloc.h"

#if defined(__SANITIZE_ADDRESS__)
// Exported by the AddressSanitizer runtime: the size asked for a live block.
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void *p);
// This size is exact, so tests under AddressSanitizer can compare it for equality. The fallback
// below may report more than was asked, so outside the sanitizer a test can set a lower bound and
// no more.
#define QZT_ALLOCATED_SIZE(p) __sanitizer_get_allocated_size(p)
#else
#include <malloc.h>
#define QZT_ALLOCATED_SIZE(p) malloc_usable_size(p) /* at least the size asked */
#endif

namespace {

using qzt::ValuesEqual;

// A row holds a factory and not a finished value, because a value can own heap blocks. Calling
// make twice gives two values that share nothing and are released separately.
struct ValueCase {
  const char *name;
  std::function<QZValueStruct()> make;
};

// The zero byte comes first and two bytes lie above 0x7F, so a copy that treated the data as text
// and stopped at a terminator would lose all of it.
const unsigned char kSomeBytes[] = {0x00, 0x7F, 0x80, 0xFF};

// Values of every kind. Each case is built twice: one copy is the source,
// released right after the copy; the other is the expectation.
const std::vector<ValueCase> &ValueCases() {
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid for the caller's loop.
  static const std::vector<ValueCase> cases = {
      {"null", [] { return qzt::MakeNull(); }},
      {"integer", [] { return qzt::MakeInteger(-2147483647 - 1); }},
      {"real", [] { return qzt::MakeReal(-1.5e300); }},
      {"enum", [] { return qzt::MakeEnum(3); }},
      {"time", [] { return qzt::MakeTime(1700000000); }},
      {"date", [] { return qzt::MakeDate(2451545); }},
      {"char", [] { return qzt::MakeChar("some text"); }},
      {"char-null", [] { return qzt::MakeChar(nullptr); }},
      {"char-empty", [] { return qzt::MakeChar(""); }},
      {"diary", [] { return qzt::MakeDiary("diary"); }},
      {"decimal", [] { return qzt::MakeDecimal("-0.000001"); }},
      {"view", [] { return qzt::MakeView("<p>view</p>"); }},
      {"display", [] { return qzt::MakeDisplay("display"); }},
      {"bytes", [] { return qzt::MakeBytes(42, kSomeBytes, sizeof kSomeBytes); }},
      {"bytes-empty", [] { return qzt::MakeBytes(3, nullptr, 0); }},
      {"attach-file", [] { return qzt::MakeAttachFile("a.txt", "/var/tmp/a.txt", 10); }},
      {"attach-buffer", [] { return qzt::MakeAttachBuffer("b.bin", kSomeBytes, sizeof kSomeBytes); }},
      {"currency", [] { return qzt::MakeCurrency("1.50", "USD", 1600000000, {{"1.38", "EUR"}, {"1.19", "GBP"}}); }},
      {"currency-no-func", [] { return qzt::MakeCurrency("7", "JPY", 0, {}); }},
      {"coords", [] { return qzt::MakeCoords({{0, 0}, {-1, 1}, {100000, -100000}}); }},
      {"coords-empty", [] { return qzt::MakeCoords({}); }},
  };
  return cases;
}

TEST(CoreCopy, ValueOfEveryKindSurvivesReleaseOfItsSource) {
  for (const ValueCase &c : ValueCases()) {
    SCOPED_TRACE(c.name);
    QZValueStruct src = c.make();
    QZValueStruct expected = c.make();
    QZValueStruct dst;
    std::memset(&dst, 0xA5, sizeof dst);  // garbage, as the caller may pass
    ASSERT_EQ(CopyQZValueStruct(&dst, &src), 0);
    // The source goes before the comparison on purpose. If the copy shared a block with it,
    // ValuesEqual would read freed memory, and the release of dst would free that block a second
    // time.
    FreeQZValueStruct(&src, 0);
    EXPECT_TRUE(ValuesEqual(dst, expected));
    FreeQZValueStruct(&dst, 0);
    FreeQZValueStruct(&expected, 0);
  }
}

TEST(CoreCopy, RichListsSurviveReleaseOfTheirSources) {
  QZFieldValueList fvSrc{}, fvExp{}, fvDst{};
  qzt::BuildRichFieldValueList(&fvSrc);
  qzt::BuildRichFieldValueList(&fvExp);
  ASSERT_EQ(CopyQZFieldValueList(&fvDst, &fvSrc), 0);
  FreeQZFieldValueList(&fvSrc, 0);
  // The expectation comes from a second run of the same builder, since the source no longer exists
  // at this point.
  EXPECT_TRUE(qzt::FieldValueListsEqual(fvDst, fvExp));
  FreeQZFieldValueList(&fvDst, 0);
  FreeQZFieldValueList(&fvExp, 0);

  QZPropList pSrc{}, pExp{}, pDst{};
  qzt::BuildRichPropList(&pSrc);
  qzt::BuildRichPropList(&pExp);
  ASSERT_EQ(CopyQZPropList(&pDst, &pSrc), 0);
  FreeQZPropList(&pSrc, 0);
  EXPECT_TRUE(qzt::PropListsEqual(pDst, pExp));
  FreeQZPropList(&pDst, 0);
  FreeQZPropList(&pExp, 0);

  QZTextStringList tSrc{}, tDst{};
  tSrc.numItems = 3;
  // calloc leaves the three pointers null, so slot 1 needs no assignment. A null string inside the
  // list must arrive as null and not as an empty string.
  tSrc.textStringList = static_cast<char **>(std::calloc(3, sizeof(char *)));
  tSrc.textStringList[0] = strdup("first");
  tSrc.textStringList[2] = strdup("third");  // [1] stays null
  ASSERT_EQ(CopyQZTextStringList(&tDst, &tSrc), 0);
  FreeQZTextStringList(&tSrc, 0);
  ASSERT_EQ(tDst.numItems, 3u);
  EXPECT_STREQ(tDst.textStringList[0], "first");
  EXPECT_EQ(tDst.textStringList[1], nullptr);
  EXPECT_STREQ(tDst.textStringList[2], "third");
  FreeQZTextStringList(&tDst, 0);
}

// Content-free attachment locations carry nothing into the copy.
TEST(CoreCopy, AttachmentLocationWithoutContentBecomesEmpty) {
  // The withPointer flag and bufSize take effect for buffer locations alone; the other two rows
  // leave the location zeroed apart from its type.
  struct Case {
    const char *name;
    QZULong32 locType;
    bool withPointer;
    QZULong32 bufSize;
  } cases[] = {
      {"buffer of size 0", QZ_LOC_BUFFER, true, 0},
      {"buffer without bytes", QZ_LOC_BUFFER, false, 8},
      {"file without name", QZ_LOC_FILENAME, false, 0},
      {"unknown location", 9, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from a complete attachment keeps the name and the outer block valid, so that the
    // location is the one part that lacks content.
    QZValueStruct src = qzt::MakeAttachBuffer("x", "abc", 3);
    QZLocStruct &loc = src.u.attachVal->loc;
    // The old buffer has to be freed before the memset, which wipes the last pointer to it.
    std::free(loc.u.buf.buffer);
    std::memset(&loc, 0, sizeof loc);
    loc.locType = c.locType;
    if (c.locType == QZ_LOC_BUFFER) {
      loc.u.buf.bufSize = c.bufSize;
      // A real one-byte block is used because the release of src below frees whatever buffer the
      // location holds. The row with size 8 and no pointer covers the opposite mismatch, a size
      // that promises bytes which are not there.
      loc.u.buf.buffer = c.withPointer ? static_cast<unsigned char *>(std::malloc(1)) : nullptr;
    }
    QZValueStruct dst;
    ASSERT_EQ(CopyQZValueStruct(&dst, &src), 0);
    ASSERT_NE(dst.u.attachVal, nullptr);
    // The type is reset along with the content. A source with location type 9 gives a copy with
    // type 0, so a later release of the copy finds no location to free.
    EXPECT_EQ(dst.u.attachVal->loc.locType, 0u);
    EXPECT_EQ(dst.u.attachVal->loc.u.buf.buffer, nullptr);
    EXPECT_EQ(dst.u.attachVal->loc.u.buf.bufSize, 0u);
    EXPECT_STREQ(dst.u.attachVal->name, "x");
    FreeQZValueStruct(&src, 0);
    FreeQZValueStruct(&dst, 0);
  }
}

// Name lists are copied with room up to the next ten, id lists up to the
// next hundred, the spare elements zeroed.
TEST(CoreCopy, NameAndIdListsGetRoundedZeroedCapacity) {
  // The counts surround the boundary: 9 is just below a multiple of ten, 10 is on it and 11 is
  // just above.
  for (QZULong32 count : {1u, 3u, 9u, 10u, 11u}) {
    SCOPED_TRACE(count);
    QZNameList src{count, static_cast<QZNameType *>(std::malloc(count * sizeof(QZNameType)))};
    // Whole elements are filled, not just the text, because the memcmp below compares the full
    // size of each name and malloc leaves its bytes undefined.
    std::memset(src.nameList, 'n', count * sizeof(QZNameType));
    for (QZULong32 i = 0; i < count; ++i) src.nameList[i][QZ_MAX_NAME_SIZE] = '\0';
    QZNameList dst;
    ASSERT_EQ(CopyQZNameList(&dst, &src), 0);
    // Integer division drops the remainder: 9 gives 0 * 10 + 10 = 10, while 10 and 11 both give 1
    // * 10 + 10 = 20. An exact multiple thus gains another ten, and at least one spare element
    // exists for every count.
    const QZULong32 room = count / 10 * 10 + 10;
    EXPECT_EQ(dst.numItems, count);
    EXPECT_EQ(QZT_ALLOCATED_SIZE(dst.nameList) >= room * sizeof(QZNameType), true);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(QZT_ALLOCATED_SIZE(dst.nameList), room * sizeof(QZNameType));
#endif
    EXPECT_EQ(std::memcmp(dst.nameList, src.nameList, count * sizeof(QZNameType)), 0);
    // A zero first byte makes the spare name an empty string, which is as much as this check asks
    // of it.
    for (QZULong32 i = count; i < room; ++i) EXPECT_EQ(dst.nameList[i][0], '\0');
    FreeQZNameList(&src, 0);
    FreeQZNameList(&dst, 0);
  }
  for (QZULong32 count : {1u, 99u, 100u, 250u}) {
    SCOPED_TRACE(count);
    QZInternalIdList src{count, static_cast<QZInternalId *>(std::malloc(count * sizeof(QZInternalId)))};
    // Ids start at 1, so a copied id can't be mistaken for a zeroed spare element.
    for (QZULong32 i = 0; i < count; ++i) src.internalIdList[i] = i + 1;
    QZInternalIdList dst;
    ASSERT_EQ(CopyQZInternalIdList(&dst, &src), 0);
    // The same rule with steps of a hundred: 99 gives 100, 100 gives 200 and 250 gives 300.
    const QZULong32 room = count / 100 * 100 + 100;
    EXPECT_EQ(dst.numItems, count);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(QZT_ALLOCATED_SIZE(dst.internalIdList), room * sizeof(QZInternalId));
#endif
    for (QZULong32 i = 0; i < count; ++i) EXPECT_EQ(dst.internalIdList[i], i + 1);
    for (QZULong32 i = count; i < room; ++i) EXPECT_EQ(dst.internalIdList[i], 0u);
    FreeQZInternalIdList(&src, 0);
    FreeQZInternalIdList(&dst, 0);
  }
}

// An empty source (count 0, whatever its pointer) and a null source give the
// empty list; a null destination is left alone. Every list type shares the
// layout {count, pointer}, which the check reads through AnyList.
struct AnyList {
  QZULong32 numItems;
  void *items;
};
// This block is static and not from the heap. A copy that kept its address would fail the null
// check.
char gDummyItems[512];

template <class L>
void CheckEmptyCopies(const char *name, int (*copy)(L *, const L *)) {
  // The bytes of AnyList are copied into and out of L with memcpy, so the two sizes have to agree.
  // Copying the bytes also avoids reading one structure type through a pointer to another.
  static_assert(sizeof(L) == sizeof(AnyList), "list layout");
  SCOPED_TRACE(name);
  const AnyList empty{0, gDummyItems}, garbage{77, gDummyItems};
  L src, dst;
  std::memcpy(&src, &empty, sizeof src);
  for (bool nullSource : {false, true}) {
    // The destination is filled with garbage again for each round. Without this, the empty list
    // left by the first call would let the second pass even if the copy wrote nothing.
    std::memcpy(&dst, &garbage, sizeof dst);
    EXPECT_EQ(copy(&dst, nullSource ? nullptr : &src), 0);
    AnyList got;
    std::memcpy(&got, &dst, sizeof got);
    EXPECT_EQ(got.numItems, 0u);
    EXPECT_EQ(got.items, nullptr);
  }
  // A null destination counts as success, so callers get 0 and not an error code.
  EXPECT_EQ(copy(nullptr, &src), 0);
}

TEST(CoreCopy, EmptyAndNullSourcesGiveEmptyLists) {
// The macro builds the type name and the copy routine's name from one word: NameList becomes
// QZNameList and CopyQZNameList, and the word itself labels a failure.
#define QZT_CHECK(T) CheckEmptyCopies<QZ##T>(#T, CopyQZ##T)
  QZT_CHECK(NameList);
  QZT_CHECK(AccessNameList);
  QZT_CHECK(EntryIdList);
  QZT_CHECK(InternalIdList);
  QZT_CHECK(UnsignedIntList);
  QZT_CHECK(BooleanList);
  QZT_CHECK(PermissionList);
  QZT_CHECK(TextStringList);
  QZT_CHECK(FuncCurrencyList);
  QZT_CHECK(ValueList);
  QZT_CHECK(FieldValueList);
  QZT_CHECK(PropList);
  QZT_CHECK(StatusList);
#undef QZT_CHECK
}

// Flat lists copy their elements byte for byte into a block of their own.
template <class L, class E>
void CheckFlatCopy(const char *name, int (*copy)(L *, const L *), void (*release)(L *, QZBoolean),
                   E *L::*member) {
  SCOPED_TRACE(name);
  const QZULong32 n = 7;
  L src;
  src.numItems = n;
  src.*member = static_cast<E *>(std::malloc(n * sizeof(E)));
  unsigned char *raw = reinterpret_cast<unsigned char *>(src.*member);
  // The pattern runs 1, 8, 15 and so on, wrapping at 256. As 7 shares no factor with 256, no value
  // repeats within 256 bytes, so shifted or swapped elements show up.
  for (std::size_t i = 0; i < n * sizeof(E); ++i) raw[i] = static_cast<unsigned char>(i * 7 + 1);
  // The expected bytes are saved now because src is released before the comparison.
  std::vector<unsigned char> expected(raw, raw + n * sizeof(E));
  L dst;
  ASSERT_EQ(copy(&dst, &src), 0);
  release(&src, 0);
  ASSERT_EQ(dst.numItems, n);
  EXPECT_EQ(std::memcmp(dst.*member, expected.data(), expected.size()), 0);
  release(&dst, 0);
}

TEST(CoreCopy, FlatListsCopyTheirElements) {
// The array member has a different name in each list type, so it is passed as a pointer to member,
// from which the compiler also deduces the element type.
#define QZT_FLAT(T, m) CheckFlatCopy(#T, CopyQZ##T, FreeQZ##T, &QZ##T::m)
  QZT_FLAT(NameList, nameList);
  QZT_FLAT(AccessNameList, accessNameList);
  QZT_FLAT(EntryIdList, entryIdList);
  QZT_FLAT(InternalIdList, internalIdList);
  QZT_FLAT(UnsignedIntList, unsignedIntList);
  QZT_FLAT(BooleanList, booleanList);
  QZT_FLAT(PermissionList, permissionList);
#undef QZT_FLAT
}

TEST(CoreCopy, NullArgumentsOfStructureCopies) {
  // The destination starts as a real integer value. Finding the null type afterwards proves that a
  // null source resets the destination and doesn't leave it as it was.
  QZValueStruct v = qzt::MakeInteger(5);
  EXPECT_EQ(CopyQZValueStruct(&v, nullptr), 0);
  EXPECT_EQ(v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
  EXPECT_EQ(CopyQZValueStruct(nullptr, &v), 0);
  QZCurrencyStruct c;
  // With 0x5A in each byte, the pointers hold garbage until the copy writes them, so the null
  // checks below can't pass by chance.
  std::memset(&c, 0x5A, sizeof c);
  EXPECT_EQ(CopyQZCurrencyStruct(&c, nullptr), 0);
  EXPECT_EQ(c.value, nullptr);
  EXPECT_EQ(c.funcCurrencyList.funcCurrencyList, nullptr);
  QZStatusStruct s;
  std::memset(&s, 0x5A, sizeof s);
  EXPECT_EQ(CopyQZStatusStruct(&s, nullptr), 0);
  EXPECT_EQ(s.messageText, nullptr);
  EXPECT_EQ(s.appendedText, nullptr);
  // The count of 3 goes with a null pointer here, a state that the reset must replace with a count
  // of 0.
  QZByteList b{9, 3, nullptr};
  EXPECT_EQ(CopyQZByteList(&b, nullptr), 0);
  EXPECT_EQ(b.numItems, 0u);
}

// A byte list copy owns a block even for no bytes; its release frees it.
TEST(CoreCopy, ByteListCopyOwnsItsBlockEvenWhenEmpty) {
  QZByteList src{5, 0, nullptr};
  QZByteList dst;
  ASSERT_EQ(CopyQZByteList(&dst, &src), 0);
  EXPECT_EQ(dst.type, 5u);
  EXPECT_EQ(dst.numItems, 0u);
  EXPECT_NE(dst.bytes, nullptr);
  FreeQZByteList(&dst, 0);  // LeakSanitizer fails the test if the block stays
  EXPECT_EQ(dst.bytes, nullptr);
  // Release clears the count and the block but keeps the type, which owns nothing.
  EXPECT_EQ(dst.type, 5u);

  // dst can be reused as a copy target because its block was freed above; a copy overwrites the
  // pointer without releasing what it held.
  QZByteList full{6, sizeof kSomeBytes, static_cast<unsigned char *>(std::malloc(sizeof kSomeBytes))};
  std::memcpy(full.bytes, kSomeBytes, sizeof kSomeBytes);
  ASSERT_EQ(CopyQZByteList(&dst, &full), 0);
  FreeQZByteList(&full, 0);
  EXPECT_EQ(dst.type, 6u);
  ASSERT_EQ(dst.numItems, sizeof kSomeBytes);
  EXPECT_EQ(std::memcmp(dst.bytes, kSomeBytes, sizeof kSomeBytes), 0);
  FreeQZByteList(&dst, 0);
}

// A workflow-trace note gets a block of whole 8 KiB pages; other entries a
// block of exactly their length.
TEST(CoreCopy, WorkflowTraceNoteTextIsPageRounded) {
  // The terminator counts towards the size: 8191 + 1 fits one page of 8192, while 8192 + 1 needs
  // two, which makes 16384. Rounding needs both the note type and number 8914. Changing either one
  // gives 10000 + 1 = 10001.
  struct Case {
    QZULong32 type;
    QZLong32 num;
    std::size_t len;
    std::size_t expectedSize;
  } cases[] = {
      {QZ_MESSAGE_TYPE_NOTE, 8914, 10000, 16384},
      {QZ_MESSAGE_TYPE_NOTE, 8914, 8191, 8192},
      {QZ_MESSAGE_TYPE_NOTE, 8914, 8192, 16384},
      {QZ_MESSAGE_TYPE_ERROR, 8914, 10000, 10001},
      {QZ_MESSAGE_TYPE_NOTE, 8913, 10000, 10001},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.len);
    std::string text(c.len, 't');
    // The source borrows the string's own storage, so it must not be passed to a release routine.
    QZStatusStruct src{c.type, c.num, &text[0], nullptr};
    QZStatusStruct dst;
    ASSERT_EQ(CopyQZStatusStruct(&dst, &src), 0);
    EXPECT_EQ(std::strlen(dst.messageText), c.len);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(QZT_ALLOCATED_SIZE(dst.messageText), c.expectedSize);
#else
    EXPECT_GE(QZT_ALLOCATED_SIZE(dst.messageText), c.expectedSize);
#endif
    EXPECT_EQ(dst.appendedText, nullptr);
    // The message text is the one block this copy owns, since appendedText is null, so a plain
    // free is enough.
    std::free(dst.messageText);
  }
}

// The functional-currency list copy takes its count from the source, whatever
// the destination held before.
TEST(CoreCopy, FuncCurrencyListCopyIgnoresDestinationGarbage) {
  QZValueStruct cur = qzt::MakeCurrency("1", "USD", 0, {{"2", "EUR"}, {"3", "GBP"}});
  QZFuncCurrencyList dst;
  // The count now reads as the largest 32-bit value. A copy that looped by the destination's count
  // would run far past the two source entries.
  std::memset(&dst, 0xFF, sizeof dst);
  ASSERT_EQ(CopyQZFuncCurrencyList(&dst, &cur.u.currencyVal->funcCurrencyList), 0);
  ASSERT_EQ(dst.numItems, 2u);
  EXPECT_STREQ(dst.funcCurrencyList[1].value, "3");
  EXPECT_STREQ(dst.funcCurrencyList[1].currencyCode, "GBP");
  FreeQZFuncCurrencyList(&dst, 0);
  FreeQZValueStruct(&cur, 0);
}

// Walks every allocation of a copy: the nth allocation fails for n = 1, 2, ...
// until the copy succeeds. Each failed copy must report 300 and leave a
// destination that its release routine frees completely (LeakSanitizer and
// AddressSanitizer see leaks and double frees); the final copy must be equal.
template <class L>
void WalkAllocationFailures(const char *name, void (*build)(L *), int (*copy)(L *, const L *),
                            void (*release)(L *, QZBoolean),
                            ::testing::AssertionResult (*equal)(const L &, const L &)) {
  SCOPED_TRACE(name);
  L src{};
  build(&src);
  // Starting at -1 makes the final comparison fail if the loop ends without a successful copy,
  // because failures can't be negative.
  long failures = 0, allocations = -1;
  for (long n = 1; n < 10000; ++n) {
    L dst;
    // A new destination full of 0xCC is used in each round. If a failed copy left a pointer
    // unwritten, the release below would try to free a garbage address.
    std::memset(&dst, 0xCC, sizeof dst);
    qz::SetAllocFailAt(n);
    int rc = copy(&dst, &src);
    // The count is read before the hook is set again, and the hook is off before the comparison
    // and the release, so that injection affects the copy alone.
    long made = qz::AllocCallCount();
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      allocations = made;
      // The source is still alive here, so the comparison also shows that the failed attempts
      // before this one left it unchanged.
      EXPECT_TRUE(equal(dst, src));
      release(&dst, 0);
      break;
    }
    ++failures;
    EXPECT_EQ(rc, QZ_COPY_NO_MEMORY) << "failing allocation " << n;
    release(&dst, 0);
  }
  // Every allocation of the successful copy, when failed, was reported.
  EXPECT_GT(failures, 0);
  // With 5 allocations, n = 1 to 5 fail and n = 6 succeeds, giving 5 and 5. Had the copy ignored a
  // failure at n = 3, it would have returned 0 with 2 failures counted but at least 3 allocations
  // made.
  EXPECT_EQ(failures, allocations);
  release(&src, 0);
}

// The assignment hands the new blocks to *v, which must own nothing beforehand. Three functional
// currencies let a failure strike in the middle of the list, with earlier entries already copied.
void BuildCurrencyValue(QZValueStruct *v) {
  *v = qzt::MakeCurrency("12.5", "CHF", 7, {{"13", "EUR"}, {"14", "USD"}, {"15", "GBP"}});
}

TEST(CoreCopy, EveryAllocationFailureLeavesAReleasableDestination) {
  WalkAllocationFailures<QZFieldValueList>("field values", qzt::BuildRichFieldValueList,
                                           CopyQZFieldValueList, FreeQZFieldValueList,
                                           qzt::FieldValueListsEqual);
  WalkAllocationFailures<QZPropList>("props", qzt::BuildRichPropList, CopyQZPropList,
                                     FreeQZPropList, qzt::PropListsEqual);
  WalkAllocationFailures<QZStatusList>("status", qzt::BuildStatusList, CopyQZStatusList,
                                       FreeQZStatusList, qzt::StatusListsEqual);
  WalkAllocationFailures<QZValueList>("values", qzt::BuildRichValueList, CopyQZValueList,
                                      FreeQZValueList, qzt::ValueListsEqual);
}

// Failed copies of single structures: 300 and a releasable destination.
TEST(CoreCopy, FailedStructureCopiesReportNoMemory) {
  QZValueStruct cur;
  BuildCurrencyValue(&cur);
  for (long n = 1;; ++n) {
    QZCurrencyStruct dst;
    qz::SetAllocFailAt(n);
    int rc = CopyQZCurrencyStruct(&dst, cur.u.currencyVal);
    qz::SetAllocFailAt(0);
    // The release runs before the result is checked, so it covers failed and successful copies
    // alike. As dst starts uninitialised, the copy must have put its pointers in order even when
    // its first allocation fails.
    FreeQZCurrencyStruct(&dst, 0);
    if (rc == 0) break;
    ASSERT_EQ(rc, QZ_COPY_NO_MEMORY);
  }
  // A functional currency whose text cannot be copied reports the failure.
  QZFuncCurrencyStruct fdst;
  qz::SetAllocFailAt(1);
  EXPECT_EQ(CopyQZFuncCurrencyStruct(&fdst, &cur.u.currencyVal->funcCurrencyList.funcCurrencyList[0]),
            QZ_COPY_NO_MEMORY);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(fdst.value, nullptr);
  FreeQZValueStruct(&cur, 0);

  // The ids live in a local array, so idSrc owns nothing and is not released. The cast serves the
  // non-const member; the copy takes its source as const.
  const QZULong32 ids[] = {1, 2, 3};
  QZInternalIdList idSrc{3, const_cast<QZULong32 *>(ids)};
  QZInternalIdList idDst;
  qz::SetAllocFailAt(1);
  EXPECT_EQ(CopyQZInternalIdList(&idDst, &idSrc), QZ_COPY_NO_MEMORY);
  qz::SetAllocFailAt(0);
  // The count must drop to 0 together with the pointer. A count of 3 beside a null array would
  // send a later loop over the list through a null pointer.
  EXPECT_EQ(idDst.numItems, 0u);
  EXPECT_EQ(idDst.internalIdList, nullptr);
}

// ---- ResizeArray ----

TEST(CoreResize, GrowsShrinksAndReleases) {
  void *array = nullptr;
  // The return convention is the reverse of the copy routines: here 1 means success and 0 means
  // failure.
  ASSERT_EQ(ResizeArray(&array, sizeof(QZStatusStruct), 2), 1);  // null array: allocated
  ASSERT_NE(array, nullptr);
  auto *entries = static_cast<QZStatusStruct *>(array);
  entries[0].messageNum = 11;
  entries[1].messageNum = 22;
  ASSERT_EQ(ResizeArray(&array, sizeof(QZStatusStruct), 50), 1);  // contents kept
  // Growing can move the block, so the typed pointer has to be taken again from array; the old one
  // may dangle.
  entries = static_cast<QZStatusStruct *>(array);
  EXPECT_EQ(entries[0].messageNum, 11);
  EXPECT_EQ(entries[1].messageNum, 22);
  entries[49].messageNum = 49;  // ASan: the block really holds 50

  // The address is kept to show that a refused resize leaves the caller's pointer alone, so the
  // old block is neither lost nor freed.
  void *before = array;
  EXPECT_EQ(ResizeArray(&array, sizeof(QZStatusStruct), 268435456u), 0);  // 2^28
  EXPECT_EQ(array, before);
  // The product is about 1000 times SIZE_MAX. Multiplied without a check it would wrap round to a
  // smaller size, and the block would be too small for the count.
  EXPECT_EQ(ResizeArray(&array, SIZE_MAX / 1000, 1000000), 0);  // count x size overflows
  EXPECT_EQ(array, before);
  qz::SetAllocFailAt(1);
  EXPECT_EQ(ResizeArray(&array, sizeof(QZStatusStruct), 100), 0);  // no memory
  qz::SetAllocFailAt(0);
  EXPECT_EQ(array, before);
  // After three refusals the old contents are still readable, not just the address unchanged.
  EXPECT_EQ(static_cast<QZStatusStruct *>(array)[1].messageNum, 22);

  // A count of 0 frees the block and also sets the caller's pointer to null, which is what makes
  // the repeated call below harmless.
  EXPECT_EQ(ResizeArray(&array, sizeof(QZStatusStruct), 0), 1);  // released
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(ResizeArray(&array, sizeof(QZStatusStruct), 0), 1);  // nothing to do
  EXPECT_EQ(array, nullptr);
  // Without a place to store the new pointer the call fails, although the size and count are
  // valid.
  EXPECT_EQ(ResizeArray(nullptr, 8, 1), 0);
}

}  // namespace
