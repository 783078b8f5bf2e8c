/*
 * Every row of the definition, administration and document families
 * (jni/runtime/variant_*.def): the rows counted against the families'
 * tables, and a round trip of every row both ways (the value's variant,
 * with its texts and flags set, read back and written again), released
 * with the structures' own release routines.
 */
#include <regex>

/* Before the round trips of variant_cases.h, which name these overloads. */
#include "variant_layouts_admin.h"
#include "variant_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::VariantTest;

/* The number of rows each family's table holds. */
constexpr int kAccessRows = 10;
constexpr int kSettingsRows = 11;
constexpr int kServerRows = 28;
constexpr int kDefinitionRows = 42;
constexpr int kDocumentRows = 23;

#define QZ_ROW_COUNT(...) +1
#define QZ_ROW_LIST QZ_ROW_COUNT
#define QZ_ROW_NUMBERS QZ_ROW_COUNT
#define QZ_ROW_MEMBERS QZ_ROW_COUNT
#define QZ_ROW_NESTED QZ_ROW_COUNT
#define QZ_ROW_SPECIAL QZ_ROW_COUNT
constexpr int kAccessCount = 0
#include "variant_access.def"
    ;
constexpr int kSettingsCount = 0
#include "variant_settings.def"
    ;
constexpr int kServerCount = 0
#include "variant_server.def"
    ;
constexpr int kDefinitionCount = 0
#include "variant_definitions.def"
    ;
constexpr int kDocumentCount = 0
#include "variant_documents.def"
    ;
#undef QZ_ROW_LIST
#undef QZ_ROW_NUMBERS
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_NESTED
#undef QZ_ROW_SPECIAL

TEST(VariantRows, EachFamilyHasTheRowsOfItsTable) {
  EXPECT_EQ(kAccessCount, kAccessRows);
  EXPECT_EQ(kSettingsCount, kSettingsRows);
  EXPECT_EQ(kServerCount, kServerRows);
  EXPECT_EQ(kDefinitionCount, kDefinitionRows);
  EXPECT_EQ(kDocumentCount, kDocumentRows);
}

/* ---- the round trip of every row ---- */

/* The release routine of a type when the structure library has one
 * (FreeQZ<Type>, found by argument-dependent lookup), else `fallback`. */
#define QZ_RELEASE_OF(Type)                                                              \
  template <class T>                                                                     \
  auto Release##Type(T &value, int) -> decltype(Free##Type(&value, QZBoolean{0}), bool()) { \
    Free##Type(&value, QZ_FALSE);                                                        \
    return true;                                                                         \
  }                                                                                      \
  template <class T>                                                                     \
  bool Release##Type(T &, long) {                                                        \
    return false;                                                                        \
  }

#define QZ_ROW_ANY(Type, ...) QZ_RELEASE_OF(Type)
#define QZ_ROW_LIST QZ_ROW_ANY
#define QZ_ROW_NUMBERS QZ_ROW_ANY
#define QZ_ROW_MEMBERS QZ_ROW_ANY
#define QZ_ROW_NESTED QZ_ROW_ANY
#define QZ_ROW_SPECIAL QZ_ROW_ANY
#include "variant_access.def"
#include "variant_settings.def"
#include "variant_server.def"
#include "variant_definitions.def"
#include "variant_documents.def"
#undef QZ_ROW_LIST
#undef QZ_ROW_NUMBERS
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_NESTED
#undef QZ_ROW_SPECIAL

/* The XML documents are released through the XML library, which this
 * program does not load: their texts are freed here. */
bool ReleaseQZXMLInputDoc(QZXMLInputDoc &value, int) {
  std::free(value.text);
  return true;
}
bool ReleaseQZXMLOutputDoc(QZXMLOutputDoc &value, int) {
  if (value.docType == 1 || value.docType == 2) std::free(value.output.text);
  return true;
}
bool ReleaseQZXMLParsedStream(QZXMLParsedStream &, int) { return true; }
bool ReleaseQZXMLParserHandle(QZXMLParserHandle &, int) { return true; }

class RowTrips : public VariantTest {
 protected:
  /* The variant of `value` with every empty text and false flag set to a
   * value of its own, read into a zero-filled T and written again: the
   * same variant, so every member sits where it is read. */
  template <class T>
  void Trip(const char *type, const T &value, void (*release)(T &)) {
    SCOPED_TRACE(type);
    std::string shown = ShowAndDrop(toVariant(nullptr, value));
    std::string marked;
    int next = 0;
    std::regex texts("\"\"|false");
    auto end = std::sregex_iterator();
    size_t last = 0;
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), texts); it != end; ++it) {
      marked += shown.substr(last, static_cast<size_t>(it->position()) - last);
      marked += it->str() == "false" ? "true" : "\"t" + std::to_string(next++) + "\"";
      last = static_cast<size_t>(it->position() + it->length());
    }
    marked += shown.substr(last);
    T back;
    Read(marked, back);
    EXPECT_EQ(ShowAndDrop(toVariant(nullptr, back)), marked);
    release(back);
  }
};

/* A list row: two zero-filled items; a structure: zero-filled. */
template <class T, class Items>
void TwoItems(T &value, Items *T::*items) {
  value.numItems = 2;
  value.*items = static_cast<Items *>(std::calloc(2, sizeof(Items)));
}
/* A list the structure library has no release routine for holds items
 * that own nothing here. */
template <class T, class Items>
void FreeItems(T &value, Items *T::*items) {
  std::free(value.*items);
  value.*items = nullptr;
}

#define QZ_ROW_STRUCT(Type, ...)                                    \
  {                                                                 \
    Type value;                                                     \
    std::memset(&value, 0, sizeof value);                           \
    Trip<Type>(#Type, value, [](Type &v) { Release##Type(v, 0); }); \
  }
#define QZ_ROW_LIST(Type, member)                                                       \
  {                                                                                     \
    Type value;                                                                         \
    std::memset(&value, 0, sizeof value);                                               \
    TwoItems(value, &Type::member);                                                     \
    auto release = [](Type &v) {                                                        \
      if (!Release##Type(v, 0)) FreeItems(v, &Type::member);                            \
    };                                                                                  \
    Trip<Type>(#Type, value, release);                                                  \
    release(value);                                                                     \
  }
#define QZ_ROW_NUMBERS QZ_ROW_LIST
#define QZ_ROW_MEMBERS QZ_ROW_STRUCT
#define QZ_ROW_NESTED QZ_ROW_STRUCT
#define QZ_ROW_SPECIAL QZ_ROW_STRUCT

TEST_F(RowTrips, EveryRowRoundTripsBothWays) {
#include "variant_access.def"
#include "variant_settings.def"
#include "variant_server.def"
#include "variant_definitions.def"
#include "variant_documents.def"
}

#undef QZ_ROW_LIST
#undef QZ_ROW_NUMBERS
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_NESTED
#undef QZ_ROW_SPECIAL

}  // namespace
