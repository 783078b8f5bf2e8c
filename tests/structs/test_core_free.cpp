// Release routines of the core types: the reset state that freeItself false
// leaves (and that a second release of it is harmless), release of whole
// heap blocks, null arguments, and tags that own nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "structs/core_builders.h"

namespace {

// The zero fill matters as much as the memory: elements that a test leaves untouched hold null
// pointers and zero counts, so a release routine finds nothing to free in them.
template <class T>
T *Array(std::size_t n) {
  return static_cast<T *>(std::calloc(n, sizeof(T)));
}

// The result is a heap copy that belongs to the structure it is stored in. A string literal in its
// place would make the release routine free static memory.
char *Text(const char *t) { return strdup(t); }

// One row: fill a structure, release it with freeItself false, check the
// reset state, release it again (must be harmless), check again; then fill a
// heap block and release it whole (LeakSanitizer checks that all went).
struct ResetCase {
  // The name is held as a std::string because some rows pass the characters of a temporary string,
  // which is gone once the row has been built.
  std::string name;
  std::function<void()> run;
};

template <class T>
ResetCase Row(const char *name, std::function<void(T *)> fill, void (*release)(T *, QZBoolean),
              std::function<bool(const T &)> isReset) {
  // The lambda captures by value, since it runs long after Row has returned and its parameters
  // have gone.
  return {name, [=] {
            T local;
            // Some fill functions set just a few members, so the rest has to start at zero. It
            // also gives the byte-wise zero checks a known start.
            std::memset(&local, 0, sizeof local);
            fill(&local);
            release(&local, 0);
            EXPECT_TRUE(isReset(local)) << "after the first release";
            // This call gets the state left by the first one. A pointer that was freed but not set
            // to null would be freed twice here.
            release(&local, 0);
            EXPECT_TRUE(isReset(local)) << "after the second release";
            T *heap = static_cast<T *>(std::calloc(1, sizeof(T)));
            fill(heap);
            // With freeItself 1 the block goes too, so there is no reset state to check and heap
            // must not be read afterwards.
            release(heap, 1);
          }};
}

// The reset state of every counted list: no items, no array.
template <class L, class M>
std::function<bool(const L &)> EmptyList(M L::*member) {
  // The member pointer is captured by value, so the returned check stays usable after EmptyList
  // has returned. Both conditions are needed: a count without an array, or an array without a
  // count, is not the reset state.
  return [member](const L &l) { return l.numItems == 0 && l.*member == nullptr; };
}

// Bytes are compared, not members, so unions and padding count as well. A structure passes only if
// the release cleared its full size.
bool IsZero(const void *p, std::size_t n) {
  const unsigned char *b = static_cast<const unsigned char *>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

template <class E>
void FillFlat(QZULong32 &n, E *&items, QZULong32 count) {
  // The count and the array are set through references, so one call fills any list whose count is
  // a QZULong32. With count 3, the list holds three zero-filled elements that own nothing yet.
  n = count;
  items = Array<E>(count);
}

std::vector<ResetCase> ResetCases() {
  std::vector<ResetCase> rows;
  // Values of every kind: the whole structure zeroed.
  const std::vector<std::pair<const char *, std::function<QZValueStruct()>>> values = {
      {"char", [] { return qzt::MakeChar("t"); }},
      {"diary", [] { return qzt::MakeDiary("d"); }},
      {"decimal", [] { return qzt::MakeDecimal("1.5"); }},
      {"view", [] { return qzt::MakeView("v"); }},
      {"display", [] { return qzt::MakeDisplay("d"); }},
      {"bytes", [] { return qzt::MakeBytes(1, "ab", 2); }},
      {"attach-file", [] { return qzt::MakeAttachFile("n", "/f", 1); }},
      {"attach-buffer", [] { return qzt::MakeAttachBuffer("n", "xyz", 3); }},
      {"currency", [] { return qzt::MakeCurrency("1", "USD", 5, {{"2", "EUR"}}); }},
      {"coords", [] { return qzt::MakeCoords({{1, 2}}); }},
      {"integer", [] { return qzt::MakeInteger(9); }},
  };
  for (const auto &v : values) {
    // The factory is copied into a local that the lambda then captures by value. The vector it
    // comes from is destroyed when this function returns, before the rows run.
    auto make = v.second;
    // The structure type is named explicitly because the compiler can't deduce it from lambdas
    // passed as std::function.
    rows.push_back(Row<QZValueStruct>(
        (std::string("QZValueStruct ") + v.first).c_str(), [make](QZValueStruct *p) { *p = make(); },
        FreeQZValueStruct, [](const QZValueStruct &x) { return IsZero(&x, sizeof x); }));
  }
  // The type is expected to survive as 7, while the count and the pointer are cleared.
  rows.push_back(Row<QZByteList>(
      "QZByteList",
      [](QZByteList *p) {
        p->type = 7;
        p->numItems = 3;
        p->bytes = static_cast<unsigned char *>(std::malloc(3));
      },
      FreeQZByteList, [](const QZByteList &x) { return x.type == 7 && x.numItems == 0 && x.bytes == nullptr; }));
  rows.push_back(Row<QZBufStruct>(
      "QZBufStruct",
      [](QZBufStruct *p) {
        p->bufSize = 4;
        p->buffer = static_cast<unsigned char *>(std::malloc(4));
      },
      FreeQZBufStruct, [](const QZBufStruct &x) { return x.bufSize == 0 && x.buffer == nullptr; }));
  rows.push_back(Row<QZLocStruct>(
      "QZLocStruct file",
      [](QZLocStruct *p) {
        // The location type says which union member is in use. It must match the pointer set next,
        // because the release chooses by it what to free.
        p->locType = QZ_LOC_FILENAME;
        p->u.filename = Text("/tmp/f");
      },
      FreeQZLocStruct, [](const QZLocStruct &x) { return x.locType == 0 && x.u.filename == nullptr; }));
  rows.push_back(Row<QZLocStruct>(
      "QZLocStruct buffer",
      [](QZLocStruct *p) {
        p->locType = QZ_LOC_BUFFER;
        p->u.buf.bufSize = 2;
        p->u.buf.buffer = static_cast<unsigned char *>(std::malloc(2));
      },
      FreeQZLocStruct,
      [](const QZLocStruct &x) { return x.locType == 0 && x.u.buf.buffer == nullptr && x.u.buf.bufSize == 0; }));
  rows.push_back(Row<QZAttachStruct>(
      "QZAttachStruct",
      [](QZAttachStruct *p) {
        // A complete attachment is built inside a value, and its structure is then copied out
        // member by member. From then on *p owns the name and the buffer.
        QZValueStruct v = qzt::MakeAttachBuffer("a", "bytes", 5);
        *p = *v.u.attachVal;
        // The empty shell alone is freed. Releasing the whole value would also free the name and
        // the buffer that *p now points to.
        std::free(v.u.attachVal);
      },
      FreeQZAttachStruct,
      [](const QZAttachStruct &x) {
        // The two sizes are reset along with the pointers.
        return x.name == nullptr && x.origSize == 0 && x.compSize == 0 && x.loc.locType == 0 &&
               x.loc.u.buf.buffer == nullptr;
      }));
  rows.push_back(Row<QZFuncCurrencyStruct>(
      "QZFuncCurrencyStruct",
      [](QZFuncCurrencyStruct *p) {
        p->value = Text("3.5");
        // The code is stored inside the structure and not in a block of its own, so the release
        // has no need to touch it, and the check expects it to be still there.
        std::strcpy(p->currencyCode, "EUR");
      },
      FreeQZFuncCurrencyStruct,
      [](const QZFuncCurrencyStruct &x) { return x.value == nullptr && std::strcmp(x.currencyCode, "EUR") == 0; }));
  rows.push_back(Row<QZCurrencyStruct>(
      "QZCurrencyStruct",
      [](QZCurrencyStruct *p) {
        QZValueStruct v = qzt::MakeCurrency("1", "USD", 99, {{"2", "EUR"}, {"3", "GBP"}});
        *p = *v.u.currencyVal;
        // As with the attachment, just the outer block is freed, since *p has taken over the value
        // text and the list of two functional currencies.
        std::free(v.u.currencyVal);
      },
      FreeQZCurrencyStruct,
      [](const QZCurrencyStruct &x) {
        // Members that own memory are reset, but the currency code and the conversion date of 99
        // stay. A caller can't take this structure for zeroed after its release.
        return x.value == nullptr && std::strcmp(x.currencyCode, "USD") == 0 && x.conversionDate == 99 &&
               x.funcCurrencyList.numItems == 0 && x.funcCurrencyList.funcCurrencyList == nullptr;
      }));
  rows.push_back(Row<QZFieldValueStruct>(
      "QZFieldValueStruct",
      [](QZFieldValueStruct *p) {
        // The field id is plain data and outlives the release, while the value beside it is zeroed
        // in full.
        p->fieldId = 536870999;
        p->value = qzt::MakeChar("x");
      },
      FreeQZFieldValueStruct,
      [](const QZFieldValueStruct &x) { return x.fieldId == 536870999 && IsZero(&x.value, sizeof x.value); }));
  rows.push_back(Row<QZPropStruct>(
      "QZPropStruct",
      [](QZPropStruct *p) {
        // Unlike the field id above, the property number is expected to be cleared: the check
        // covers the whole structure.
        p->prop = 20;
        p->value = qzt::MakeDecimal("2");
      },
      FreeQZPropStruct, [](const QZPropStruct &x) { return IsZero(&x, sizeof x); }));

  // Plain lists: the array only.
#define QZT_FLAT(T, m)                                                                     \
  rows.push_back(Row<QZ##T>(#T, [](QZ##T *p) { FillFlat(p->numItems, p->m, 3); }, \
                            FreeQZ##T, EmptyList(&QZ##T::m)))
  // The elements of these lists hold no pointers to release, so zero-filled ones are enough. What
  // is tested is that the array is freed once and the count and pointer are cleared.
  QZT_FLAT(NameList, nameList);
  QZT_FLAT(AccessNameList, accessNameList);
  QZT_FLAT(ServerNameList, serverNameList);
  QZT_FLAT(PasswordList, passwordList);
  QZT_FLAT(LocaleList, localeList);
  QZT_FLAT(FileNameList, fileNameList);
  QZT_FLAT(EntryIdList, entryIdList);
  QZT_FLAT(InternalIdList, internalIdList);
  QZT_FLAT(UnsignedIntList, unsignedIntList);
  QZT_FLAT(TimestampList, timestampList);
  QZT_FLAT(BooleanList, booleanList);
  QZT_FLAT(CoordList, coordList);
  QZT_FLAT(PermissionList, permissionList);
#undef QZT_FLAT

  // Lists whose elements own something.
  rows.push_back(Row<QZTextStringList>(
      "TextStringList",
      [](QZTextStringList *p) {
        FillFlat(p->numItems, p->textStringList, 3);
        p->textStringList[0] = Text("a");
        // The null string lies between two set ones, so a release that stopped at the first null
        // would leak the text in slot 2.
        p->textStringList[2] = Text("c");  // [1] null
      },
      FreeQZTextStringList, EmptyList(&QZTextStringList::textStringList)));
  rows.push_back(Row<QZFuncCurrencyList>(
      "FuncCurrencyList",
      [](QZFuncCurrencyList *p) {
        FillFlat(p->numItems, p->funcCurrencyList, 2);
        p->funcCurrencyList[0].value = Text("1");
        p->funcCurrencyList[1].value = Text("2");
      },
      FreeQZFuncCurrencyList, EmptyList(&QZFuncCurrencyList::funcCurrencyList)));
  rows.push_back(Row<QZCurrencyList>(
      "CurrencyList",
      [](QZCurrencyList *p) {
        FillFlat(p->numItems, p->currencyList, 2);
        // The entries are built separately so that they don't share blocks. Copying one value into
        // both slots would make the release free the same text twice.
        for (int i = 0; i < 2; ++i) {
          QZValueStruct v = qzt::MakeCurrency("5", "CAD", 1, {{"4", "USD"}});
          p->currencyList[i] = *v.u.currencyVal;
          std::free(v.u.currencyVal);
        }
      },
      FreeQZCurrencyList, EmptyList(&QZCurrencyList::currencyList)));
  // The shared builders already have the signature of a fill function, so they are passed directly
  // without a lambda.
  rows.push_back(Row<QZStatusList>("StatusList", qzt::BuildStatusList, FreeQZStatusList,
                                   EmptyList(&QZStatusList::statusList)));
  rows.push_back(Row<QZValueList>("ValueList", qzt::BuildRichValueList, FreeQZValueList,
                                  EmptyList(&QZValueList::valueList)));
  rows.push_back(Row<QZFieldValueList>("FieldValueList", qzt::BuildRichFieldValueList,
                                       FreeQZFieldValueList, EmptyList(&QZFieldValueList::fieldValueList)));
  rows.push_back(Row<QZPropList>("PropList", qzt::BuildRichPropList, FreeQZPropList,
                                 EmptyList(&QZPropList::propList)));

  // Lists of lists: each inner list filled by `inner`, the middle one left empty.
#define QZT_LISTLIST(T, m, Inner, inner)                                       \
  rows.push_back(Row<QZ##T>(                                                    \
      #T,                                                                       \
      [](QZ##T *p) {                                                            \
        FillFlat(p->numItems, p->m, 3);                       \
        inner(&p->m[0]);                                                        \
        inner(&p->m[2]);                                                        \
      },                                                                        \
      FreeQZ##T, EmptyList(&QZ##T::m)))
  // The commas of the lambda lie inside parentheses, so the preprocessor still sees four macro
  // arguments.
  QZT_LISTLIST(EntryIdListList, entryIdListList, EntryIdList,
               [](QZEntryIdList *l) { FillFlat(l->numItems, l->entryIdList, 2); });
  QZT_LISTLIST(InternalIdListList, internalIdListList, InternalIdList,
               [](QZInternalIdList *l) { FillFlat(l->numItems, l->internalIdList, 2); });
  QZT_LISTLIST(BooleanListList, booleanListList, BooleanList,
               [](QZBooleanList *l) { FillFlat(l->numItems, l->booleanList, 2); });
  QZT_LISTLIST(PermissionListList, permissionListList, PermissionList, [](QZPermissionList *l) {
    FillFlat(l->numItems, l->permissionList, 2);
  });
  // Three levels have to go here: the blocks owned by the values, the inner arrays and the outer
  // array. The empty inner list in the middle must not end the walk.
  QZT_LISTLIST(ValueListList, valueListList, ValueList, qzt::BuildRichValueList);
  QZT_LISTLIST(FieldValueListList, fieldValueListList, FieldValueList, qzt::BuildRichFieldValueList);
  QZT_LISTLIST(PropListList, propListList, PropList, qzt::BuildRichPropList);
  QZT_LISTLIST(StatusListList, statusListList, StatusList, qzt::BuildStatusList);
#undef QZT_LISTLIST

  // Pointer lists: the middle element null.
  rows.push_back(Row<QZNamePtrList>(
      "NamePtrList",
      [](QZNamePtrList *p) {
        // The array holds pointers, and each set pointer is a heap block of its own, so the
        // release has to free the elements before the array.
        FillFlat(p->numItems, p->namePtrList, 3);
        p->namePtrList[0] = Text("form");
        p->namePtrList[2] = Text("other");
      },
      FreeQZNamePtrList, EmptyList(&QZNamePtrList::namePtrList)));
  rows.push_back(Row<QZAccessNamePtrList>(
      "AccessNamePtrList",
      [](QZAccessNamePtrList *p) {
        FillFlat(p->numItems, p->accessNamePtrList, 3);
        p->accessNamePtrList[0] = Text("Demo");
      },
      FreeQZAccessNamePtrList, EmptyList(&QZAccessNamePtrList::accessNamePtrList)));
  rows.push_back(Row<QZUnsignedIntPtrList>(
      "UnsignedIntPtrList",
      [](QZUnsignedIntPtrList *p) {
        FillFlat(p->numItems, p->unsignedIntPtrList, 3);
        // The one set element comes last, after two nulls, so the release must walk the full count
        // to reach it.
        p->unsignedIntPtrList[2] = Array<QZULong32>(1);
      },
      FreeQZUnsignedIntPtrList, EmptyList(&QZUnsignedIntPtrList::unsignedIntPtrList)));
  rows.push_back(Row<QZFieldMappingPtrList>(
      "FieldMappingPtrList",
      [](QZFieldMappingPtrList *p) {
        FillFlat(p->numItems, p->fieldMappingPtrList, 3);
        p->fieldMappingPtrList[0] = static_cast<QZFieldMappingStruct *>(std::calloc(1, 64));
      },
      FreeQZFieldMappingPtrList, EmptyList(&QZFieldMappingPtrList::fieldMappingPtrList)));
  rows.push_back(Row<QZValuePtrList>(
      "ValuePtrList",
      [](QZValuePtrList *p) {
        FillFlat(p->numItems, p->valuePtrList, 3);
        // An element here is a heap block that holds a value with blocks of its own. The release
        // must free the contents first, then the element, and finally the array of pointers.
        p->valuePtrList[0] = Array<QZValueStruct>(1);
        *p->valuePtrList[0] = qzt::MakeCurrency("1", "USD", 0, {{"1", "EUR"}});
        p->valuePtrList[2] = Array<QZValueStruct>(1);
        *p->valuePtrList[2] = qzt::MakeChar("z");
      },
      FreeQZValuePtrList, EmptyList(&QZValuePtrList::valuePtrList)));
  rows.push_back(Row<QZPermissionListPtrList>(
      "PermissionListPtrList",
      [](QZPermissionListPtrList *p) {
        FillFlat(p->numItems, p->permissionListPtrList, 3);
        // The set element is itself a list, so its array of four permissions, its own block and
        // the pointer array are three separate blocks to free.
        p->permissionListPtrList[1] = Array<QZPermissionList>(1);
        FillFlat(p->permissionListPtrList[1]->numItems,
                                                       p->permissionListPtrList[1]->permissionList, 4);
      },
      FreeQZPermissionListPtrList, EmptyList(&QZPermissionListPtrList::permissionListPtrList)));
  return rows;
}

TEST(CoreFree, ReleaseLeavesResetStateAndCanBeRepeated) {
  for (const ResetCase &c : ResetCases()) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

// A list whose count is 0 but whose array is set still owns the array.
TEST(CoreFree, EmptyListWithArrayFreesTheArray) {
  // The element is left uninitialised, which is harmless because a count of 0 means that no
  // element is looked at. A release that returned early on a count of 0 would leak the array.
  QZValueList l{0, static_cast<QZValueStruct *>(std::malloc(sizeof(QZValueStruct)))};
  FreeQZValueList(&l, 0);
  EXPECT_EQ(l.valueList, nullptr);
  QZByteList b{1, 0, static_cast<unsigned char *>(std::malloc(1))};
  FreeQZByteList(&b, 0);
  EXPECT_EQ(b.bytes, nullptr);
}

// Kinds without a value (0, 30 to 37) and unknown kinds own nothing: the
// union may hold anything, also a pointer the value does not own.
TEST(CoreFree, TagsThatOwnNothingFreeNothing) {
  // The text is static, so passing it to free is an error that AddressSanitizer reports, which
  // turns a wrong release into a visible failure.
  static char notOwned[] = "static";
  // The list mixes kinds that keep their data in the value itself or have none with numbers
  // outside the known range, up to the largest 32-bit value.
  for (QZULong32 type : {0u, 1u, 2u, 7u, 30u, 31u, 33u, 37u, 40u, 99u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(type);
    QZValueStruct v;
    v.dataType = type;
    v.u.charVal = notOwned;
    FreeQZValueStruct(&v, 0);  // ASan fails on a free of the static block
    // An unknown type is reset to 0 as well, so the value reads as null after its release although
    // nothing was freed.
    EXPECT_EQ(v.dataType, 0u);
    QZValueStruct *heap = static_cast<QZValueStruct *>(std::malloc(sizeof(QZValueStruct)));
    heap->dataType = type;
    heap->u.charVal = notOwned;
    // Here the structure's own block must be freed but still not the text it points to, which
    // keeps the two duties of the release apart.
    FreeQZValueStruct(heap, 1);
  }
  QZLocStruct loc;
  // With this type the release must leave the pointer in the union alone, although the type itself
  // is still reset to 0.
  loc.locType = 3;
  loc.u.filename = notOwned;
  FreeQZLocStruct(&loc, 0);
  EXPECT_EQ(loc.locType, 0u);
}

// Pointer lists of definition objects release each element with its own
// routine, block included; null elements are skipped.
TEST(CoreFree, DefinitionPointerListsReleaseTheirElementsWhole) {
  QZFieldLimitPtrList limits{3, Array<QZFieldLimitStruct *>(3)};
  limits.fieldLimitPtrList[0] = Array<QZFieldLimitStruct>(1);
  // The data type selects the union member that holds the limits. Without it the zeroed element
  // would not be recognised as owning its pattern, and the text would leak.
  limits.fieldLimitPtrList[0]->dataType = QZ_DATA_TYPE_CHAR;
  limits.fieldLimitPtrList[0]->u.charLimits.pattern = Text("[0-9]*");
  // This element stays zeroed, so it owns nothing beyond its block, which must still be freed.
  // Slot 1 is null and has to be skipped on the way.
  limits.fieldLimitPtrList[2] = Array<QZFieldLimitStruct>(1);
  FreeQZFieldLimitPtrList(&limits, 0);
  EXPECT_EQ(limits.numItems, 0u);
  EXPECT_EQ(limits.fieldLimitPtrList, nullptr);

  QZDisplayInstanceListPtrList displays{2, Array<QZDisplayInstanceList *>(2)};
  QZDisplayInstanceList *d = Array<QZDisplayInstanceList>(1);
  // The display list owns properties in two places, its common ones here and those of its instance
  // below. Both must be released before the blocks that hold them.
  qzt::BuildRichPropList(&d->commonProps);
  d->numItems = 1;
  d->dInstanceList = Array<QZDisplayInstanceStruct>(1);
  qzt::BuildRichPropList(&d->dInstanceList[0].props);
  displays.displayInstanceListPtrList[1] = d;
  // The list structure moves to the heap so that it can be released with freeItself 1. After the
  // assignment, displays still holds the same array pointer, so just one of the two may be
  // released.
  QZDisplayInstanceListPtrList *heap = Array<QZDisplayInstanceListPtrList>(1);
  *heap = displays;
  FreeQZDisplayInstanceListPtrList(heap, 1);
}

// A null argument is ignored with either freeItself; a fresh (zero-filled)
// structure released with freeItself false is left in its reset state, which
// for these types is all zero.
template <class T, class B>
void NullAndFresh(void (*release)(T *, B), const char *name) {
  SCOPED_TRACE(name);
  release(nullptr, 1);
  release(nullptr, 0);
  T fresh;
  // A memset is used so that padding bytes are zero too, because IsZero looks at each byte of the
  // structure.
  std::memset(&fresh, 0, sizeof fresh);
  release(&fresh, 0);
  EXPECT_TRUE(IsZero(&fresh, sizeof fresh));
}

TEST(CoreFree, NullArgumentDoesNothing) {
// The routine's name serves as the trace label, and the structure and flag types are deduced from
// its signature, so adding a routine takes one line.
#define QZ_NULL_AND_FRESH(routine) NullAndFresh(routine, #routine)
  QZ_NULL_AND_FRESH(FreeQZValueStruct);
  QZ_NULL_AND_FRESH(FreeQZByteList);
  QZ_NULL_AND_FRESH(FreeQZBufStruct);
  QZ_NULL_AND_FRESH(FreeQZLocStruct);
  QZ_NULL_AND_FRESH(FreeQZAttachStruct);
  QZ_NULL_AND_FRESH(FreeQZFuncCurrencyStruct);
  QZ_NULL_AND_FRESH(FreeQZCurrencyStruct);
  QZ_NULL_AND_FRESH(FreeQZFieldValueStruct);
  QZ_NULL_AND_FRESH(FreeQZPropStruct);
  QZ_NULL_AND_FRESH(FreeQZNameList);
  QZ_NULL_AND_FRESH(FreeQZTextStringList);
  QZ_NULL_AND_FRESH(FreeQZStatusList);
  QZ_NULL_AND_FRESH(FreeQZValueList);
  QZ_NULL_AND_FRESH(FreeQZFieldValueList);
  QZ_NULL_AND_FRESH(FreeQZPropList);
  QZ_NULL_AND_FRESH(FreeQZCurrencyList);
  QZ_NULL_AND_FRESH(FreeQZValueListList);
  QZ_NULL_AND_FRESH(FreeQZStatusListList);
  QZ_NULL_AND_FRESH(FreeQZNamePtrList);
  QZ_NULL_AND_FRESH(FreeQZValuePtrList);
  QZ_NULL_AND_FRESH(FreeQZPermissionListPtrList);
  QZ_NULL_AND_FRESH(FreeQZFieldLimitPtrList);
  QZ_NULL_AND_FRESH(FreeQZDisplayInstanceListPtrList);
#undef QZ_NULL_AND_FRESH
}

}  // namespace
