// Decoding of the serialized entry lists: the entry-list and multi-form
// texts, every value type, code-set conversion, texts that lie about their
// counts, failing allocations, and a compressed text gathered from two
// chunks cut at every byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/serialized_list.h"
#include "qzapi_crypto.h"
#include "runtime/codeset.h"
#include "runtime/runtime_context.h"

using qz::calls::AppendSerializedListChunk;
using qz::calls::ExpandSerializedEntryList;
using qz::calls::ExpandSerializedMultiSchemaList;
using qz::calls::FreeSerializedListChunks;

namespace {

// The text in a block of exactly length + 1 bytes, so that any access past
// the byte the decoders may write is caught by the sanitizer.
struct Text {
  explicit Text(const std::string &s) : n(s.size()), p(static_cast<char *>(std::malloc(n + 1))) {
    std::memcpy(p, s.data(), n);
    p[n] = '\0';
  }
  ~Text() { std::free(p); }
  Text(const Text &) = delete;
  Text &operator=(const Text &) = delete;
  size_t n;
  char *p;
};

// One value record; `sep` is the byte after the value, which the reader
// skips without looking at it.
std::string Rec(int type, const std::string &value, char sep = '\n') {
  return std::to_string(type) + "\\" + std::to_string(value.size()) + "\\" + value + sep;
}

std::string Header(int n, int matches, const std::vector<int> &fields) {
  std::string s = std::to_string(n) + "\n" + std::to_string(matches) + "\n" +
                  std::to_string(fields.size()) + "\n";
  for (int f : fields) s += std::to_string(f) + "\n";
  return s;
}

struct Decoded {
  Decoded() { std::memset(&list, 0, sizeof list); }
  ~Decoded() { FreeQZEntryListFieldValueList(&list, 0); }
  int Run(const std::string &s, const RuntimeSessionContext *session = nullptr) {
    FreeQZEntryListFieldValueList(&list, 0);
    Text t(s);
    return BuildEntryListFromSerializedData(session, t.p, t.n, &list, &matches);
  }
  const QZValueStruct &Value(QZULong32 entry, QZULong32 field) const {
    return list.entryListFieldValueList[entry].entryValues->fieldValueList[field].value;
  }
  QZEntryListFieldValueList list;
  QZULong32 matches = 0;
};

TEST(SerializedEntryList, NoEntriesKeepsTheNumberOfMatches) {
  Decoded d;
  ASSERT_EQ(d.Run(Header(0, 42, {1, 8})), 0);
  EXPECT_EQ(d.list.numItems, 0u);
  EXPECT_EQ(d.list.entryListFieldValueList, nullptr);
  EXPECT_EQ(d.matches, 42u);
}

TEST(SerializedEntryList, NoFieldsGivesEmptyFieldListsPerEntry) {
  Decoded d;
  ASSERT_EQ(d.Run(Header(2, 2, {}) + "000000000000001\n000000000000002\n"), 0);
  ASSERT_EQ(d.list.numItems, 2u);
  for (QZULong32 e = 0; e < 2; ++e) {
    const QZEntryListFieldValueStruct &entry = d.list.entryListFieldValueList[e];
    ASSERT_NE(entry.entryValues, nullptr);
    EXPECT_EQ(entry.entryValues->numItems, 0u);
    EXPECT_EQ(entry.entryValues->fieldValueList, nullptr);
    ASSERT_EQ(entry.entryId.numItems, 1u);
  }
  EXPECT_STREQ(d.list.entryListFieldValueList[1].entryId.entryIdList[0], "000000000000002");
}

TEST(SerializedEntryList, JoinIdSplitsAtBarsAndFieldOneTakesTheWholeLine) {
  const std::string id = "000000000000001|ABCDEFGHIJKLMNOPQRST";
  Decoded d;
  ASSERT_EQ(d.Run(Header(1, 1, {8, 1, 7}) + id + "\n" + Rec(4, "x") + Rec(7, "99")), 0);
  const QZEntryIdList &ids = d.list.entryListFieldValueList[0].entryId;
  ASSERT_EQ(ids.numItems, 2u);
  EXPECT_STREQ(ids.entryIdList[0], "000000000000001");
  EXPECT_STREQ(ids.entryIdList[1], "ABCDEFGHIJKLMNO");  // 20 characters keep 15
  const QZFieldValueList &values = *d.list.entryListFieldValueList[0].entryValues;
  ASSERT_EQ(values.numItems, 3u);
  EXPECT_EQ(values.fieldValueList[0].fieldId, 8u);
  EXPECT_STREQ(values.fieldValueList[0].value.u.charVal, "x");
  // Field 1 consumes no record: the time value after it is still field 7's.
  EXPECT_EQ(values.fieldValueList[1].fieldId, 1u);
  EXPECT_EQ(values.fieldValueList[1].value.dataType, QZULong32{QZ_DATA_TYPE_CHAR});
  EXPECT_EQ(values.fieldValueList[1].value.u.charVal, id);
  EXPECT_EQ(values.fieldValueList[2].value.dataType, QZULong32{QZ_DATA_TYPE_TIME});
  EXPECT_EQ(values.fieldValueList[2].value.u.timeVal, 99);
}

TEST(SerializedEntryList, EveryValueType) {
  const std::string bytes("3\\5\\a\0|\\;", 9);  // type 3, five raw bytes, one of them zero
  const std::string currency = "5\\12.50\\3\\USD\\1000\\0\\";
  const std::string separators = "a\n\\|;b";
  std::vector<int> fields;
  for (int f = 101; f <= 117; ++f) fields.push_back(f);
  std::string s = Header(1, 1, fields) + "E\n" + Rec(0, "") + Rec(1, "7") + Rec(2, "-12") +
                  Rec(3, "P/wAAAAAAAA=") + Rec(3, "") + Rec(4, separators, '|') + Rec(5, "diary") +
                  Rec(6, "3") + Rec(7, "1700000000") + Rec(8, "4294967295") + Rec(9, bytes) +
                  Rec(10, "1.25") + Rec(11, "1000;500;a.txt") + Rec(12, currency) +
                  Rec(13, "2460000") + Rec(40, "whatever", '\\');
  // The last record may end at the text's end without a separator.
  s += "14\\4\\3600";
  Decoded d;
  ASSERT_EQ(d.Run(s), 0);
  const QZFieldValueList &v = *d.list.entryListFieldValueList[0].entryValues;
  ASSERT_EQ(v.numItems, 17u);
  auto at = [&](int i) -> const QZValueStruct & { return v.fieldValueList[i].value; };
  EXPECT_EQ(at(0).dataType, 0u);
  EXPECT_EQ(at(1).u.keyNum, 7u);
  EXPECT_EQ(at(2).u.intVal, -12);
  EXPECT_EQ(at(3).u.realVal, 1.75);
  EXPECT_EQ(at(4).dataType, QZULong32{QZ_DATA_TYPE_REAL});
  EXPECT_EQ(at(4).u.realVal, 0.0);
  EXPECT_EQ(at(5).u.charVal, separators);
  EXPECT_STREQ(at(6).u.diaryVal, "diary");
  EXPECT_EQ(at(7).u.enumVal, 3u);
  EXPECT_EQ(at(8).u.timeVal, 1700000000);
  EXPECT_EQ(at(9).u.maskVal, 4294967295u);
  ASSERT_NE(at(10).u.byteListVal, nullptr);
  EXPECT_EQ(at(10).u.byteListVal->type, 3u);
  ASSERT_EQ(at(10).u.byteListVal->numItems, 5u);
  EXPECT_EQ(std::memcmp(at(10).u.byteListVal->bytes, "a\0|\\;", 5), 0);
  EXPECT_STREQ(at(11).u.decimalVal, "1.25");
  const QZAttachStruct *attach = at(12).u.attachVal;
  ASSERT_NE(attach, nullptr);
  EXPECT_EQ(attach->origSize, 1000);
  EXPECT_EQ(attach->compSize, 500);
  EXPECT_STREQ(attach->name, "a.txt");
  EXPECT_EQ(attach->loc.locType, 0u);
  ASSERT_NE(at(13).u.currencyVal, nullptr);
  EXPECT_STREQ(at(13).u.currencyVal->value, "12.50");
  EXPECT_STREQ(at(13).u.currencyVal->currencyCode, "USD");
  EXPECT_EQ(at(14).u.dateVal, 2460000);
  EXPECT_EQ(at(15).dataType, 40u);
  EXPECT_EQ(at(15).u.ulongVal, 0u);
  EXPECT_EQ(at(16).u.timeOfDayVal, 3600);
}

// A missing semicolon or backslash inside an attachment or byte list keeps
// what was read and goes on with the next field.
TEST(SerializedEntryList, PartialAttachmentAndByteListDoNotFail) {
  Decoded d;
  ASSERT_EQ(d.Run(Header(1, 1, {2, 3, 4}) + "E\n" + Rec(11, "1000") + Rec(9, "7\\2") +
                  Rec(2, "5")),
            0);
  const QZAttachStruct *attach = d.Value(0, 0).u.attachVal;
  EXPECT_EQ(attach->origSize, 1000);
  EXPECT_EQ(attach->name, nullptr);
  EXPECT_EQ(d.Value(0, 1).u.byteListVal->type, 7u);
  EXPECT_EQ(d.Value(0, 1).u.byteListVal->numItems, 0u);
  EXPECT_EQ(d.Value(0, 2).u.intVal, 5);
}

TEST(SerializedEntryList, DifferentCodeSetsConvertTextsAndIdLines) {
  RuntimeSessionContext session{};
  session.serverCodeSet = QZ_CS_WIN1252;
  session.clientCodeSet = QZ_CS_UTF8;
  Decoded d;
  ASSERT_EQ(d.Run(Header(1, 1, {1, 8}) + "caf\xE9\n" + Rec(4, "\xE9t\xE9"), &session), 0);
  EXPECT_STREQ(d.list.entryListFieldValueList[0].entryId.entryIdList[0], "caf\xC3\xA9");
  EXPECT_STREQ(d.Value(0, 0).u.charVal, "caf\xC3\xA9");
  EXPECT_STREQ(d.Value(0, 1).u.charVal, "\xC3\xA9t\xC3\xA9");

  session.clientCodeSet = QZ_CS_WIN1252;  // equal: byte for byte
  ASSERT_EQ(d.Run(Header(1, 1, {8}) + "E\n" + Rec(4, "\xE9"), &session), 0);
  EXPECT_STREQ(d.Value(0, 0).u.charVal, "\xE9");
}

// Texts that lie about their counts or lose their terminators fail with
// the decoding error, leave the list empty and leak nothing.
TEST(SerializedEntryList, HostileTextsFailCleanly) {
  const std::string one = Header(1, 1, {8}) + "E\n";
  struct Case {
    const char *what;
    std::string text;
  } cases[] = {
      {"empty text", ""},
      {"header cut short", "1\n0\n"},
      {"header not a number", "x\n0\n0\n"},
      {"negative entry count", "-1\n0\n0\n"},
      {"count beyond 32 bits", "99999999999999999999999\n0\n0\n"},
      {"more entries than id lines", Header(5, 5, {}) + "E\n"},
      {"entry count far beyond the text", "4000000000\n0\n0\nE\n"},
      {"N x F overflow", "4294967295\n0\n2147483647\n8\n8\n"},
      {"N x F beyond the text", Header(1000, 0, std::vector<int>(10, 8)) + "E\n" + Rec(2, "1")},
      {"more field lines announced", "1\n0\n3\n8\n"},
      {"field 1 named 17 times", Header(1, 1, std::vector<int>(17, 1)) + "E\n"},
      {"id line without newline", Header(1, 1, {8}) + "E"},
      {"missing record", one},
      {"length past the end", one + "4\\100\\abc"},
      {"negative length", one + "4\\-1\\abc"},
      {"no backslash after type", one + "4"},
      {"no backslash after length", one + "4\\3abc"},
      {"byte-list count past the value", one + Rec(9, "0\\99\\abc")},
      {"real of three bytes", one + Rec(3, "AAAA")},
      {"real of nine bytes", one + Rec(3, "AAAAAAAAAAAA")},
      {"currency that does not parse", one + Rec(12, "x")},
      {"second entry cut", Header(2, 2, {8}) + "E\n" + Rec(4, "a") + "F\n4\\5\\ab"},
  };
  for (const Case &c : cases) {
    Decoded d;
    int rc = d.Run(c.text);
    EXPECT_NE(rc, 0) << c.what;
    if (std::strcmp(c.what, "currency that does not parse") != 0) {
      EXPECT_EQ(rc, QZ_MSG_DATA_NOT_DECODED) << c.what;
    }
    EXPECT_EQ(d.list.numItems, 0u) << c.what;
    EXPECT_EQ(d.list.entryListFieldValueList, nullptr) << c.what;
  }
}

TEST(SerializedEntryList, FailedAllocationsReleaseEverything) {
  RuntimeSessionContext session{};
  session.serverCodeSet = QZ_CS_WIN1252;
  session.clientCodeSet = QZ_CS_UTF8;
  const std::string s = Header(2, 2, {1, 8, 9, 11, 12, 3}) + "A|B\n" + Rec(4, "t") +
                        Rec(9, "1\\2\\xy") + Rec(11, "1;2;n") + Rec(12, "1\\5\\3\\EUR\\0\\0\\") +
                        Rec(3, "P/wAAAAAAAA=") + "C\n" + Rec(4, "u") + Rec(9, "1\\0\\") +
                        Rec(11, "3;4;m") + Rec(12, "1\\6\\3\\EUR\\0\\0\\") + Rec(3, "");
  for (const RuntimeSessionContext *sp : {static_cast<RuntimeSessionContext *>(nullptr), &session}) {
    int rc = -1;
    for (long failAt = 1; rc != 0 && failAt < 1000; ++failAt) {
      Decoded d;
      qz::SetAllocFailAt(failAt);
      rc = d.Run(s, sp);
      qz::SetAllocFailAt(0);
      if (rc != 0) {
        EXPECT_TRUE(rc == QZ_MSG_NO_MEMORY || rc == QZ_MSG_ALLOCATION_FAILED) << failAt << ": " << rc;
        EXPECT_EQ(d.list.numItems, 0u);
      } else {
        EXPECT_EQ(d.list.numItems, 2u);
      }
    }
    EXPECT_EQ(rc, 0);
  }
}

// ---- the multi-form rows ----

struct Rows {
  Rows() { std::memset(&rows, 0, sizeof rows); }
  ~Rows() { FreeQZMultiSchemaFieldValueListList(&rows, 0); }
  int Run(const std::string &s) {
    FreeQZMultiSchemaFieldValueListList(&rows, 0);
    Text t(s);
    return BuildEntryListMultiSchemaFromSerializedData(nullptr, t.p, t.n, &rows, &matches);
  }
  QZMultiSchemaFieldValueListList rows;
  QZULong32 matches = 0;
};

TEST(SerializedMultiForm, RowsCarryAliasAndFieldOfEachLine) {
  Rows r;
  ASSERT_EQ(r.Run("2\n9\n2\n1\\\n536870913\\B\n" + Rec(4, "row1") + Rec(2, "5") + Rec(4, "row2") +
                  Rec(2, "6")),
            0);
  EXPECT_EQ(r.matches, 9u);
  ASSERT_EQ(r.rows.numItems, 2u);
  const QZMultiSchemaFieldValueList &row = r.rows.multiSchemaFieldValueListList[1];
  ASSERT_EQ(row.numItems, 2u);
  // Every field has a record, field 1 included; an empty alias stays empty.
  EXPECT_STREQ(row.multiSchemaFieldValueList[0].fieldId.queryFromAlias, "");
  EXPECT_EQ(row.multiSchemaFieldValueList[0].fieldId.fieldId, 1u);
  EXPECT_STREQ(row.multiSchemaFieldValueList[0].value.u.charVal, "row2");
  EXPECT_STREQ(row.multiSchemaFieldValueList[1].fieldId.queryFromAlias, "B");
  EXPECT_EQ(row.multiSchemaFieldValueList[1].fieldId.fieldId, 536870913u);
  EXPECT_EQ(row.multiSchemaFieldValueList[1].value.u.intVal, 6);

  ASSERT_EQ(r.Run("0\n3\n1\n1\\A\n"), 0);
  EXPECT_EQ(r.rows.numItems, 0u);
  EXPECT_EQ(r.matches, 3u);
}

TEST(SerializedMultiForm, HostileTextsFailCleanly) {
  const char *cases[] = {
      "1\n0\n1\n1A\n",                    // field line without backslash
      "1\n0\n1\n1\\A",                     // alias without newline
      "1\n0\n1\n1\\A\n4\\9\\abc",          // length past the end
      "4294967295\n0\n1\n1\\A\n4\\1\\a",   // rows beyond the text
      "70000\n0\n0\n",                     // too many rows without fields
      "1\n0\n99\n1\\A\n",                  // more field lines announced
  };
  for (const char *c : cases) {
    Rows r;
    EXPECT_EQ(r.Run(c), QZ_MSG_DATA_NOT_DECODED) << c;
    EXPECT_EQ(r.rows.numItems, 0u) << c;
  }
}

// ---- a compressed text in chunks ----

// Renders a decoded list, so that two decodings can be compared whole.
std::string Render(const QZEntryListFieldValueList &list) {
  std::string out;
  for (QZULong32 e = 0; e < list.numItems; ++e) {
    const QZEntryListFieldValueStruct &entry = list.entryListFieldValueList[e];
    for (QZULong32 i = 0; i < entry.entryId.numItems; ++i) out += std::string(entry.entryId.entryIdList[i]) + "|";
    for (QZULong32 f = 0; f < entry.entryValues->numItems; ++f) {
      const QZFieldValueStruct &pair = entry.entryValues->fieldValueList[f];
      out += std::to_string(pair.fieldId) + ":" + std::to_string(pair.value.dataType) + "=";
      if (pair.value.dataType == QZ_DATA_TYPE_CHAR) out += pair.value.u.charVal;
      if (pair.value.dataType == QZ_DATA_TYPE_INTEGER) out += std::to_string(pair.value.u.intVal);
      out += ";";
    }
    out += "\n";
  }
  return out;
}

TEST(SerializedChunks, CompressedListCutAtEveryByteDecodesTheSame) {
  std::string s = Header(6, 60, {1, 8, 2});
  for (int e = 0; e < 6; ++e) {
    s += "00000000000000" + std::to_string(e) + "\n" + Rec(4, "value " + std::to_string(e)) +
         Rec(2, std::to_string(e * 7));
  }
  unsigned char *block = nullptr;
  QZULong32 blockLength = 0;
  ASSERT_EQ(QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(s.data()),
                               static_cast<QZULong32>(s.size()), &block, &blockLength),
            0);
  Decoded whole;
  ASSERT_EQ(whole.Run(s), 0);
  const std::string expected = Render(whole.list);

  for (QZULong32 cut = 0; cut <= blockLength; ++cut) {
    SerializedListChunks chunks{nullptr, 0};
    auto *first = static_cast<unsigned char *>(std::malloc(cut + 1));
    std::memcpy(first, block, cut);
    ASSERT_EQ(AppendSerializedListChunk(&chunks, first, cut, true), 0);
    ASSERT_EQ(AppendSerializedListChunk(&chunks, block + cut, blockLength - cut, false), 0);
    ASSERT_EQ(chunks.length, blockLength);
    QZEntryListFieldValueList list;
    QZULong32 matches = 0;
    ASSERT_EQ(ExpandSerializedEntryList(nullptr, chunks.bytes, chunks.length, &list, &matches), 0)
        << cut;
    EXPECT_EQ(matches, 60u);
    EXPECT_EQ(Render(list), expected) << cut;
    FreeQZEntryListFieldValueList(&list, 0);
    FreeSerializedListChunks(&chunks);
  }
  std::free(block);
}

TEST(SerializedChunks, CompressedMultiFormRows) {
  const std::string s = "1\n1\n1\n8\\A\n" + Rec(4, "only");
  unsigned char *block = nullptr;
  QZULong32 blockLength = 0;
  ASSERT_EQ(QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(s.data()),
                               static_cast<QZULong32>(s.size()), &block, &blockLength),
            0);
  QZMultiSchemaFieldValueListList rows;
  QZULong32 matches = 0;
  ASSERT_EQ(ExpandSerializedMultiSchemaList(nullptr, block, blockLength, &rows, &matches), 0);
  ASSERT_EQ(rows.numItems, 1u);
  EXPECT_STREQ(rows.multiSchemaFieldValueListList[0].multiSchemaFieldValueList[0].value.u.charVal,
               "only");
  FreeQZMultiSchemaFieldValueListList(&rows, 0);
  std::free(block);
}

TEST(SerializedChunks, EmptyAndDamagedBlocks) {
  QZEntryListFieldValueList list;
  QZULong32 matches = 0;
  EXPECT_EQ(ExpandSerializedEntryList(nullptr, nullptr, 0, &list, &matches), 0);
  EXPECT_EQ(list.numItems, 0u);
  // The compressed-data header announcing 100 bytes, then no stream.
  const unsigned char damaged[] = {0x1F, 0x8C, 0x02, 0x00, 100, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(ExpandSerializedEntryList(nullptr, damaged, sizeof damaged, &list, &matches), 160);
  EXPECT_EQ(list.numItems, 0u);
}

}  // namespace
