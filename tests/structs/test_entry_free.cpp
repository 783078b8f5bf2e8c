// Release routines of the entry, user, server and transaction types: one
// table over every type checks that a release without the block leaves the
// reset state (and that releasing it again is harmless), that a null
// argument is ignored and that a release with the block frees everything
// (LeakSanitizer would report the rest). Kinds that own nothing must not
// touch what their union holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "entry_cases.h"

namespace entry_test {
namespace {

// Builds one table row whose closure runs the whole life of a T: null arguments, release of a
// local, second release, then release of a heap block. The isReset check is supplied by the row,
// because types differ in what a release clears.
template <class T>
Case ResetRow(const char *name, T (*make)(), void (*release)(T *, QZBoolean), std::function<void(const T &)> isReset) {
  // Captures by value because the row runs long after this function has returned. The name is kept
  // as a bare pointer, so callers must pass text with static lifetime, such as a literal.
  return {name, [=] {
            release(nullptr, 0);
            release(nullptr, 1);
            T value = make();
            // A flag of 0 releases what the structure owns but not the structure, which here lives
            // on the stack and can still be inspected afterwards.
            release(&value, 0);
            isReset(value);
            release(&value, 0); /* a reset structure releases again without effect */
            isReset(value);
            // The block has to come from malloc, because a flag of 1 makes the release routine
            // free it as well.
            T *heap = static_cast<T *>(std::malloc(sizeof(T)));
            *heap = make();
            // The pointer is dangling after this call, so no state is checked; a block left behind
            // shows up only as a leak report.
            release(heap, 1);
          }};
}

// Takes the array as a pointer to member, since each list type names its array differently while
// all share numItems. Both must be reset: a stale count with a null array, or the reverse, fails
// the row.
template <class L, class E>
std::function<void(const L &)> EmptyList(E *L::*items) {
  return [items](const L &l) {
    EXPECT_EQ(l.numItems, 0u);
    EXPECT_EQ(l.*items, nullptr);
  };
}

// Compares raw bytes, so it suits only types whose release clears the entire structure, including
// plain members, padding and the unused part of a union.
template <class T>
void ExpectZeroed(const T &value) {
  T zero;
  // Uses memset rather than an initializer because the comparison also covers padding, which an
  // initializer need not set.
  std::memset(static_cast<void *>(&zero), 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&value, &zero, sizeof zero), 0);
}

/* Moves element `i` out of a sample list and releases the rest. */
template <class L, class E>
E Take(L list, E *L::*items, QZULong32 i, void (*release)(L *, QZBoolean)) {
  // A shallow copy: from here until the slot is cleared, the element and the list point at the
  // same blocks.
  E element = (list.*items)[i];
  // Clearing the slot hands ownership to the returned element. Without it the list release below
  // would free blocks the element still uses, and the row would free them a second time.
  std::memset(static_cast<void *>(&(list.*items)[i]), 0, sizeof(E));
  release(&list, 0);
  return element;
}

// The index is a template parameter so that each instance is a plain function without arguments,
// which is the form ResetRow expects for its maker.
template <QZULong32 I>
QZBulkEntryReturn BulkElement() {
  return Take(SampleBulkEntryReturnList(), &QZBulkEntryReturnList::bulkEntryReturnList, I, &FreeQZBulkEntryReturnList);
}

QZEntryListFieldValueStruct EntryWithValues() {
  // The value list block is uninitialised at this point and must be filled before the structure is
  // returned, because release reads its count and pointer.
  QZEntryListFieldValueStruct e{EntryId("000000000000042", 2), static_cast<QZFieldValueList *>(std::malloc(sizeof(QZFieldValueList)))};
  *e.entryValues = FieldValues(4);
  return e;
}

QZEntryBlockStruct Block() {
  return Take(SampleEntryBlockList(), &QZEntryBlockList::entryBlockList, 0, &FreeQZEntryBlockList);
}

QZComplexEntryCreate CreateElement() {
  return Take(SampleComplexEntryCreateList(), &QZComplexEntryCreateList::complexEntryCreateList, 0,
              &FreeQZComplexEntryCreateList);
}
QZComplexEntrySet SetElement() {
  return Take(SampleComplexEntrySetList(), &QZComplexEntrySetList::complexEntrySetList, 0, &FreeQZComplexEntrySetList);
}
QZComplexEntryService ServiceElement() {
  return Take(SampleComplexEntryServiceList(), &QZComplexEntryServiceList::complexEntryServiceList, 0,
              &FreeQZComplexEntryServiceList);
}
QZComplexEntryGetIn GetInElement() {
  return Take(SampleComplexEntryGetInList(), &QZComplexEntryGetInList::complexEntryGetInList, 0,
              &FreeQZComplexEntryGetInList);
}
QZComplexEntryGetOut GetOutElement() {
  return Take(SampleComplexEntryGetOutList(), &QZComplexEntryGetOutList::complexEntryGetOutList, 0,
              &FreeQZComplexEntryGetOutList);
}
QZComplexEntryServiceOut ServiceOutElement() {
  return Take(SampleComplexEntryServiceOutList(), &QZComplexEntryServiceOutList::complexEntryServiceOutList, 0,
              &FreeQZComplexEntryServiceOutList);
}

/* Create and set elements keep their plain members; only what they own goes. */
template <class E, class L>
std::function<void(const E &)> ComplexReset(E *L::*items, const char *schema) {
  // The child array's name differs between create and set lists, hence the member pointer; the
  // remaining members checked here have the same names in both element types.
  return [items, schema](const E &e) {
    EXPECT_EQ(e.childList.numItems, 0u);
    EXPECT_EQ(e.childList.*items, nullptr);
    EXPECT_EQ(e.fieldList.numItems, 0u);
    EXPECT_EQ(e.fieldList.fieldValueList, nullptr);
    EXPECT_EQ(e.keyValue.dataType, 0u);
    EXPECT_EQ(e.secondKeyValue.dataType, 0u);
    // The schema and key field id must survive the release, so a routine that simply zeroed the
    // element would fail here. Both expected values have to match the first element of the sample
    // list.
    EXPECT_STREQ(e.schema, schema);
    EXPECT_EQ(e.keyFieldId, 179u);
  };
}

std::vector<Case> ResetRows() {
  std::vector<Case> rows;
// Derives four names from one type name. For example, QZ_LIST_ROW(SortList, sortList) builds a row
// "SortList" from SampleSortList, FreeQZSortList and the member QZSortList::sortList, so a new
// list type must follow this naming to fit the macro.
#define QZ_LIST_ROW(Type, member) \
  rows.push_back(ResetRow<QZ##Type>(#Type, &Sample##Type, &FreeQZ##Type, EmptyList(&QZ##Type::member)))
  QZ_LIST_ROW(EntryListList, entryListList);
  QZ_LIST_ROW(EntryListFieldList, entryListFieldList);
  QZ_LIST_ROW(EntryListFieldListList, entryListFieldListList);
  QZ_LIST_ROW(EntryListFieldValueList, entryListFieldValueList);
  QZ_LIST_ROW(EntryBlockList, entryBlockList);
  QZ_LIST_ROW(SortList, sortList);
  QZ_LIST_ROW(SortListList, sortListList);
  QZ_LIST_ROW(StatusHistoryList, statusHistoryList);
  QZ_LIST_ROW(DiaryList, diaryList);
  QZ_LIST_ROW(StatisticsList, statisticsList);
  QZ_LIST_ROW(StatisticsResultList, statisticsResultList);
  QZ_LIST_ROW(UserInfoList, userInfoList);
  QZ_LIST_ROW(GroupInfoList, groupInfoList);
  QZ_LIST_ROW(RoleInfoList, roleInfoList);
  QZ_LIST_ROW(ServerInfoList, serverInfoList);
  QZ_LIST_ROW(ServerInfoRequestList, serverInfoRequestList);
  QZ_LIST_ROW(FullTextInfoList, fullTextInfoList);
  QZ_LIST_ROW(FullTextInfoRequestList, fullTextInfoRequestList);
  QZ_LIST_ROW(LocalizedRequestList, localizedRequestList);
  QZ_LIST_ROW(SignalList, signalList);
  QZ_LIST_ROW(BulkEntryReturnList, bulkEntryReturnList);
  QZ_LIST_ROW(ComplexEntryCreateList, complexEntryCreateList);
  QZ_LIST_ROW(ComplexEntrySetList, complexEntrySetList);
  QZ_LIST_ROW(ComplexEntryServiceList, complexEntryServiceList);
  QZ_LIST_ROW(ComplexEntryGetInList, complexEntryGetInList);
  QZ_LIST_ROW(ComplexEntryGetOutList, complexEntryGetOutList);
  QZ_LIST_ROW(ComplexEntryServiceOutList, complexEntryServiceOutList);
#undef QZ_LIST_ROW

  // The template argument is spelled out because T cannot be deduced from a lambda passed as a
  // std::function parameter.
  rows.push_back(ResetRow<QZEntryListFieldValueStruct>(
      "EntryListFieldValueStruct", &EntryWithValues, &FreeQZEntryListFieldValueStruct,
      [](const QZEntryListFieldValueStruct &e) {
        EXPECT_EQ(e.entryId.numItems, 0u);
        EXPECT_EQ(e.entryId.entryIdList, nullptr);
        // The value list is a separate block behind a pointer, so the release must free both its
        // contents and the block, then null the pointer.
        EXPECT_EQ(e.entryValues, nullptr);
      }));
  rows.push_back(ResetRow<QZEntryBlockStruct>("EntryBlockStruct", &Block, &FreeQZEntryBlockStruct,
                                              &ExpectZeroed<QZEntryBlockStruct>));
  // The index selects an element of the sample by position. Reordering the sample would leave
  // these rows passing under the wrong names, because the zero check is the same for all kinds.
  rows.push_back(ResetRow<QZBulkEntryReturn>("BulkCreate", &BulkElement<0>, &FreeQZBulkEntryReturn,
                                             &ExpectZeroed<QZBulkEntryReturn>));
  rows.push_back(ResetRow<QZBulkEntryReturn>("BulkSet", &BulkElement<1>, &FreeQZBulkEntryReturn,
                                             &ExpectZeroed<QZBulkEntryReturn>));
  rows.push_back(ResetRow<QZBulkEntryReturn>("BulkMerge", &BulkElement<3>, &FreeQZBulkEntryReturn,
                                             &ExpectZeroed<QZBulkEntryReturn>));
  rows.push_back(ResetRow<QZBulkEntryReturn>("BulkXmlCreate", &BulkElement<4>, &FreeQZBulkEntryReturn,
                                             &ExpectZeroed<QZBulkEntryReturn>));
  rows.push_back(ResetRow<QZBulkEntryReturn>("BulkXmlDelete", &BulkElement<6>, &FreeQZBulkEntryReturn,
                                             &ExpectZeroed<QZBulkEntryReturn>));
  rows.push_back(ResetRow<QZComplexEntryCreate>(
      "ComplexEntryCreate", &CreateElement, &FreeQZComplexEntryCreate,
      ComplexReset<QZComplexEntryCreate>(&QZComplexEntryCreateList::complexEntryCreateList, "Parent")));
  rows.push_back(ResetRow<QZComplexEntrySet>(
      "ComplexEntrySet", &SetElement, &FreeQZComplexEntrySet,
      ComplexReset<QZComplexEntrySet>(&QZComplexEntrySetList::complexEntrySetList, "Parent")));
  rows.push_back(ResetRow<QZComplexEntryService>("ComplexEntryService", &ServiceElement, &FreeQZComplexEntryService,
                                                 &ExpectZeroed<QZComplexEntryService>));
  // Checked member by member, since formName is expected to keep its text and a comparison with
  // zero bytes would fail.
  rows.push_back(ResetRow<QZComplexEntryGetIn>(
      "ComplexEntryGetIn", &GetInElement, &FreeQZComplexEntryGetIn, [](const QZComplexEntryGetIn &e) {
        EXPECT_EQ(e.qualifier.operation, 0u);
        EXPECT_EQ(e.fieldIdList.numItems, 0u);
        EXPECT_EQ(e.fieldIdList.internalIdList, nullptr);
        EXPECT_EQ(e.childList.numItems, 0u);
        EXPECT_EQ(e.childList.complexEntryGetInList, nullptr);
        EXPECT_STREQ(e.formName, "Top form");
      }));
  rows.push_back(ResetRow<QZComplexEntryGetOut>(
      "ComplexEntryGetOut", &GetOutElement, &FreeQZComplexEntryGetOut, [](const QZComplexEntryGetOut &e) {
        EXPECT_EQ(e.entryId.numItems, 0u);
        EXPECT_EQ(e.entryId.entryIdList, nullptr);
        EXPECT_EQ(e.fieldList.numItems, 0u);
        EXPECT_EQ(e.fieldList.fieldValueList, nullptr);
        EXPECT_EQ(e.numNested, 0u);
        EXPECT_EQ(e.nested, nullptr);
      }));
  rows.push_back(ResetRow<QZComplexEntryServiceOut>("ComplexEntryServiceOut", &ServiceOutElement,
                                                    &FreeQZComplexEntryServiceOut,
                                                    &ExpectZeroed<QZComplexEntryServiceOut>));
  // The sample function already returns a single structure, so nothing has to be taken out of a
  // list.
  rows.push_back(ResetRow<QZWfdCurrentLocation>("WfdCurrentLocation", &SampleWfdCurrentLocation,
                                                &FreeQZWfdCurrentLocation, &ExpectZeroed<QZWfdCurrentLocation>));
  return rows;
}

class EntryRelease : public testing::TestWithParam<Case> {};

TEST_P(EntryRelease, ResetsAndReleasesAgainHarmlessly) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(AllTypes, EntryRelease, testing::ValuesIn(ResetRows()), CaseName);

/* Kinds that own nothing leave whatever their union holds alone: freeing the
 * static text below would be reported by AddressSanitizer. */
TEST(EntryReleaseEdges, KindsThatOwnNothingTouchNothing) {
  // Static storage makes a mistaken free an invalid one that the sanitizer stops at, where a heap
  // string would be freed silently.
  static char notOwned[] = "not owned";

  // The array itself is owned by the list and is freed even with a flag of 0, so it must be a heap
  // block; calloc leaves the members not set below at zero.
  QZFullTextInfoList fullText{2, static_cast<QZFullTextInfoStruct *>(std::calloc(2, sizeof(QZFullTextInfoStruct)))};
  fullText.fullTextInfoList[0].infoType = 0;
  // The value looks like an ordinary character value that would own its text; only infoType 0
  // tells the release to leave it alone.
  fullText.fullTextInfoList[0].u.value.dataType = QZ_DATA_TYPE_CHAR;
  fullText.fullTextInfoList[0].u.value.u.charVal = notOwned;
  fullText.fullTextInfoList[1].infoType = 7;
  fullText.fullTextInfoList[1].u.valueList.numItems = 1;
  // Claims one element at an address that holds only text, so a release that walked this list
  // would misread the characters as a value structure.
  fullText.fullTextInfoList[1].u.valueList.valueList = reinterpret_cast<QZValueStruct *>(notOwned);
  FreeQZFullTextInfoList(&fullText, 0);
  EXPECT_EQ(fullText.numItems, 0u);

  for (QZULong32 kind : {0u, 8u, 1000u}) {
    QZBulkEntryReturn bulk{};
    bulk.entryCallType = kind;
    // Plants the pointer where an XML create result keeps its document, so a release that ignored
    // the kind and treated the union as that result would free static text.
    bulk.u.xmlCreateEntryRet.outputDoc = notOwned;
    FreeQZBulkEntryReturn(&bulk, 0);
    // Nothing is freed, yet the structure must still end up all zero: the foreign pointer is
    // dropped and the kind is reset.
    ExpectZeroed(bulk);
  }
}

/* A child's back reference is never released: here it points at a local. */
TEST(EntryReleaseEdges, ParentIsNeverReleasedThroughTheChild) {
  QZComplexEntrySet parent{};
  // Allocated on the heap because the release below also frees the child's block; zeroed so that
  // its child and field lists are empty.
  QZComplexEntrySet *child = static_cast<QZComplexEntrySet *>(std::calloc(1, sizeof(QZComplexEntrySet)));
  child->parent = &parent;
  child->keyValue = CharValue("k");
  // Has no expectation after it: following the back reference would free a stack object, which
  // AddressSanitizer reports.
  FreeQZComplexEntrySet(child, 1);
}

}  // namespace
}  // namespace entry_test
