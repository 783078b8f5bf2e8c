// Reads that come in chunks, end to end against the stand-in: several
// entries by id (a text value cut between chunks joined, never two
// entries' values; chunks checked against what they announce), attachment
// contents to a file and to memory (announced length checked, replies
// capped), and the service workflow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "calls/list_calls.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "session/session_test_util.h"
#include "standin_reads.h"

namespace {

using standin::MultipleChunk;
using standin::ScriptValue;

constexpr const char *kForm = "Read Form";

// The second member is the value's type: 4 comes back to the caller as text, 2 as an integer, and
// 0, used in the scripts below, as a null value.
ScriptValue Text(uint32_t id, const std::string &text) { return ScriptValue{id, 4, text}; }
ScriptValue Int(uint32_t id, int32_t n) { return ScriptValue{id, 2, "", n}; }

class Chunks : public standintest::ApiSession {
 protected:
  // SetUp only picks the version, so a derived fixture can override it and still share all the
  // handlers registered in Open.
  void SetUp() override { Open(14); }
  void Open(uint32_t version) {
    StartAndOpen(version);
    standin::ServeMultipleCalls(server(), serving_);
    standin::ServeServiceCalls(server(), serving_);
    standin::ServeBlobCalls(server(), serving_);
  }
  void TearDown() override {
    // The cap belongs to no session, so a test that lowers it to 4 or 50 would cut off long
    // transfers in the tests after it. TearDown also runs after a failed assertion, which a reset
    // at the end of a test body would not.
    qz::calls::SetChunkReplyCap(65536);
    ApiSession::TearDown();
  }

  /* Entry ids "1".."n", one part each. */
  struct Ids {
    // `all` points into `lists`, and each list points into `parts`. Both vectors get their full
    // size here and are never resized, so the pointers hold as long as the object does. A copy
    // would still point into the original.
    explicit Ids(int n) : parts(n), lists(n) {
      for (int i = 0; i < n; ++i) {
        std::snprintf(parts[i], sizeof parts[i], "%d", i + 1);
        lists[i] = QZEntryIdList{1, &parts[i]};
      }
      all = QZEntryIdListList{static_cast<QZULong32>(n), lists.data()};
    }
    std::vector<QZEntryIdType> parts;
    std::vector<QZEntryIdList> lists;
    QZEntryIdListList all;
  };

  /* The values of the output as "id=text" / "id=#n" per entry, "|" between entries. */
  static std::string Render(const QZFieldValueListList &lists) {
    std::string s;
    for (QZULong32 e = 0; e < lists.numItems; ++e) {
      if (e) s += "|";
      const QZFieldValueList &l = lists.fieldValueListList[e];
      for (QZULong32 k = 0; k < l.numItems; ++k) {
        const QZFieldValueStruct &v = l.fieldValueList[k];
        if (k) s += ",";
        s += std::to_string(v.fieldId) + "=";
        // The data type decides which member of the value is read. The "#" keeps the integer 1
        // apart from the text "1", and a type that is neither text nor integer shows as "null".
        if (v.value.dataType == QZ_DATA_TYPE_CHAR) s += v.value.u.charVal;
        else if (v.value.dataType == QZ_DATA_TYPE_INTEGER) s += "#" + std::to_string(v.value.u.intVal);
        else s += "null";
      }
    }
    return s;
  }

  /* Runs QZGetMultipleEntries over `n` ids; returns the rendered values. */
  int Multiple(int n, std::string *rendered, QZBooleanList *exists = nullptr,
               const QZInternalIdList *idList = nullptr) {
    // The values are rendered and freed here, so the caller keeps only a string. The flags go to
    // the caller to free when `exists` is given, and are freed here when it is not. The status
    // list is left as it is, for the test to read the message.
    Ids ids(n);
    QZBooleanList flags = {};
    QZFieldValueListList lists = {};
    int rc = QZGetMultipleEntries(control(), kForm, &ids.all, idList, &flags, &lists, status());
    *rendered = Render(lists);
    if (exists != nullptr) *exists = flags;
    else FreeQZBooleanList(&flags, 0);
    FreeQZFieldValueListList(&lists, 0);
    return rc;
  }

  standin::ReadServing serving_;
};

TEST_F(Chunks, MultipleEntriesThreeAskedTwoExist) {
  MultipleChunk c;
  c.exists = {true, false, true};
  c.fieldPerEntry = 2;
  // The entry that does not exist still has its two null values in the script and keeps its place
  // in the output, so entry and flag have the same position. The null second value of the first
  // entry comes without an id and gets 7 from the second place of the caller's list.
  c.lists = {{Text(8, "one"), ScriptValue{0, 0, ""}}, {ScriptValue{0, 0, ""}, ScriptValue{0, 0, ""}},
             {Text(8, "three"), Int(7, 3)}};
  serving_.multiple = {c};
  QZInternalId wanted[] = {8, 7};
  QZInternalIdList idList = {2, wanted};
  std::string values;
  QZBooleanList exists = {};
  ASSERT_EQ(Multiple(3, &values, &exists, &idList), 0);
  ASSERT_EQ(exists.numItems, 3u);
  EXPECT_EQ(exists.booleanList[0], 1);
  EXPECT_EQ(exists.booleanList[1], 0);
  EXPECT_EQ(exists.booleanList[2], 1);
  FreeQZBooleanList(&exists, 0);
  /* Field id 0 takes the caller's id at its position. */
  EXPECT_EQ(values, "8=one,7=null|8=null,7=null|8=three,7=#3");
  EXPECT_EQ(serving_.masks.back(), 1u);
  EXPECT_EQ(serving_.maxResponses.back(), 500000u);
}

TEST_F(Chunks, MultipleEntriesWithoutValuesMakesOneCall) {
  MultipleChunk c;
  c.exists = {true, true};
  c.fieldPerEntry = 1;
  c.lists = {{Text(8, "a")}};
  c.done = false; /* even a search that is not done is not followed */
  serving_.multiple = {c};
  Ids ids(2);
  QZBooleanList flags = {};
  ASSERT_EQ(QZGetMultipleEntries(control(), kForm, &ids.all, nullptr, &flags, nullptr, status()), 0);
  EXPECT_EQ(flags.numItems, 2u);
  EXPECT_EQ(serving_.requestIds.size(), 1u);
  EXPECT_EQ(serving_.masks.back(), 0u);
  FreeQZBooleanList(&flags, 0);

  // With neither flags nor values to fill, the call has nothing to answer and is refused with 292.
  EXPECT_EQ(QZGetMultipleEntries(control(), kForm, &ids.all, nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 292);
  ClearStatus();
}

/* The chunks as the server cut them, and what the caller must get. */
struct JoinCase {
  const char *name;
  int entries;
  std::vector<MultipleChunk> chunks;
  int rc;
  std::string values; /* or the first message when rc is 2 */
  QZLong32 message;
};

// Leaves `exists` empty, so each test assigns the flags itself. With the default of -1 for
// totalSent the chunk makes no false claim; one case passes 5 for a chunk of two values to make
// the announced count wrong.
MultipleChunk Chunk(int32_t perEntry, std::vector<std::vector<ScriptValue>> lists, bool done,
                    int32_t totalSent = -1) {
  MultipleChunk c;
  c.fieldPerEntry = perEntry;
  c.lists = std::move(lists);
  c.done = done;
  c.totalSent = totalSent;
  return c;
}

class CutValues : public Chunks, public ::testing::WithParamInterface<JoinCase> {};

// Entries times fields gives the number of values that must come out. Pieces beyond that number
// can only come from text cut at a border between chunks, and are joined only when it is certain
// which border that is. A case that fails hands out no values at all.
TEST_P(CutValues, JoinOnlyWhatTheCountsProve) {
  const JoinCase &c = GetParam();
  serving_.multiple = c.chunks;
  for (auto &chunk : serving_.multiple) chunk.exists.assign(c.entries, true);
  std::string values;
  EXPECT_EQ(Multiple(c.entries, &values), c.rc);
  if (c.rc == 0) {
    EXPECT_EQ(values, c.values);
  } else {
    EXPECT_EQ(FirstMessage(), c.message);
    EXPECT_EQ(values, "");
  }
  // A successful case makes one request for each chunk. For a failed case the size is compared
  // with itself, so no number is fixed. The loop below starts at the second request: each one that
  // continues a transfer must carry 900.
  EXPECT_EQ(serving_.requestIds.size(), c.rc == 0 ? c.chunks.size() : serving_.requestIds.size());
  for (size_t i = 1; i < serving_.requestIds.size(); ++i) EXPECT_EQ(serving_.requestIds[i], 900);
}

// The first case wants 2 x 2 = 4 values and gets 3 + 2 = 5 pieces, so one value was cut: "hel" and
// "lo" meet at the only border, both text of field 8, and become "hello". Three entries of one
// field in three pieces leave nothing over, so none are joined. The ambiguous case has four pieces
// for three values and two borders where the cut could be, so it fails. One piece too many among
// integers fails as well, since an integer is not cut.
INSTANTIATE_TEST_SUITE_P(
    MultipleEntries, CutValues,
    ::testing::Values(
        JoinCase{"TextCutBetweenTwoFieldsEntries", 2,
                 {Chunk(2, {{Text(8, "ab"), Int(7, 1)}, {Text(8, "hel")}}, false),
                  Chunk(2, {{Text(8, "lo"), Int(7, 2)}}, true)},
                 0, "8=ab,7=#1|8=hello,7=#2", 0},
        JoinCase{"OneFieldEntriesAreNeverJoined", 3,
                 {Chunk(1, {{Text(8, "a")}}, false), Chunk(1, {{Text(8, "b")}}, false),
                  Chunk(1, {{Text(8, "c")}}, true)},
                 0, "8=a|8=b|8=c", 0},
        JoinCase{"OneFieldCutJoinsTheOneCutValue", 2,
                 {Chunk(1, {{Text(8, "a")}, {Text(8, "he")}}, false), Chunk(1, {{Text(8, "llo")}}, true)},
                 0, "8=a|8=hello", 0},
        JoinCase{"RepeatedIdsAreNotJoined", 2,
                 {Chunk(2, {{Text(8, "x"), Text(8, "y")}}, false),
                  Chunk(2, {{Text(8, "z"), Text(8, "w")}}, true)},
                 0, "8=x,8=y|8=z,8=w", 0},
        JoinCase{"IntegersAreNeverJoined", 2,
                 {Chunk(1, {{Int(7, 1)}}, false), Chunk(1, {{Int(7, 2)}}, true)}, 0, "7=#1|7=#2", 0},
        JoinCase{"AnAmbiguousCutFails", 3,
                 {Chunk(1, {{Text(8, "a")}}, false), Chunk(1, {{Text(8, "b")}}, false),
                  Chunk(1, {{Text(8, "c")}, {Text(8, "d")}}, true)},
                 2, "", 9009},
        JoinCase{"IntegersBeyondTheEntriesFail", 2,
                 {Chunk(1, {{Int(7, 1)}}, false), Chunk(1, {{Int(7, 2)}, {Int(7, 3)}}, true)}, 2, "",
                 9009},
        JoinCase{"AChunkThatLiesAboutItsValuesFails", 2,
                 {Chunk(1, {{Text(8, "a")}, {Text(8, "b")}}, true, 5)}, 2, "", 9009},
        JoinCase{"TooFewValuesFail", 3, {Chunk(1, {{Text(8, "a")}, {Text(8, "b")}}, true)}, 2, "",
                 9009}),
    [](const ::testing::TestParamInfo<JoinCase> &info) { return std::string(info.param.name); });

TEST_F(Chunks, MultipleEntriesErrorInAMiddleReplyIsReported) {
  MultipleChunk bad = Chunk(1, {{Text(8, "b")}}, false);
  bad.errorNum = 9999;
  serving_.multiple = {Chunk(1, {{Text(8, "a")}}, false), bad, Chunk(1, {{Text(8, "c")}}, true)};
  for (auto &chunk : serving_.multiple) chunk.exists.assign(3, true);
  std::string values;
  QZBooleanList exists = {};
  // The value "a" of the first reply arrived whole but is not handed out, so values come complete
  // or not at all. The flags are kept even though the call failed, and the caller has to free
  // them.
  EXPECT_EQ(Multiple(3, &values, &exists), 2);
  EXPECT_EQ(FirstMessage(), 9999);
  EXPECT_EQ(values, "");
  EXPECT_EQ(exists.numItems, 3u); /* the flags of the first reply are kept */
  FreeQZBooleanList(&exists, 0);
}

TEST_F(Chunks, MultipleEntriesThatNeverEndAreCutOff) {
  qz::calls::SetChunkReplyCap(4);
  // The only chunk in the script never says it is done, so the call keeps asking. At the cap of 4
  // it gives up with message 91, after exactly four requests.
  serving_.multiple = {Chunk(1, {{Text(8, "a")}}, false)};
  serving_.multiple[0].exists = {true};
  std::string values;
  EXPECT_EQ(Multiple(1, &values), 2);
  EXPECT_EQ(FirstMessage(), 91);
  EXPECT_EQ(serving_.requestIds.size(), 4u);
}

TEST_F(Chunks, ServiceEntrySendsAnEmptyIdForABadOne) {
  QZEntryIdType part;
  std::memset(part, 'a', sizeof part); /* 16 characters: not a valid id */
  QZEntryIdList bad = {1, &part};
  QZFieldValueStruct in[2] = {};
  in[0].fieldId = 7;
  in[0].value.dataType = QZ_DATA_TYPE_INTEGER;
  in[0].value.u.intVal = 21;
  in[1].fieldId = 8;
  in[1].value.dataType = QZ_DATA_TYPE_CHAR;
  in[1].value.u.charVal = const_cast<char *>("text");
  QZFieldValueList input = {2, in};
  QZFieldValueList out = {};
  // The bad id is no error to the caller: the call succeeds without a message and sends an id of
  // zero parts, where the good id below sends one.
  ASSERT_EQ(QZServiceEntry(control(), kForm, &bad, &input, nullptr, &out, status()), 0);
  EXPECT_EQ(status()->numItems, 0u);
  EXPECT_EQ(serving_.serviceEntryIds.back(), 0u);
  EXPECT_EQ(serving_.masks.back(), 1u);
  ASSERT_EQ(out.numItems, 2u);
  EXPECT_EQ(out.fieldValueList[0].value.u.intVal, 42);
  EXPECT_STREQ(out.fieldValueList[1].value.u.charVal, "text");
  FreeQZFieldValueList(&out, 0);

  QZEntryIdType good = "7";
  QZEntryIdList id = {1, &good};
  ASSERT_EQ(QZServiceEntry(control(), kForm, &id, nullptr, nullptr, nullptr, status()), 0);
  EXPECT_EQ(serving_.serviceEntryIds.back(), 1u);
  EXPECT_EQ(serving_.masks.back(), 0u);
}

/* ---- attachment contents ---- */

std::string Content(size_t n) {
  // The start value is fixed and unsigned arithmetic wraps around, so the same length gives the
  // same bytes in every run. The bytes vary, zeros included, so a piece lost or put in the wrong
  // place changes the result.
  std::string s(n, '\0');
  unsigned v = 12345;
  for (auto &c : s) {
    v = v * 1103515245u + 12345u;
    c = static_cast<char>(v >> 16);
  }
  return s;
}

// Opened as binary so that no byte is translated. A file that cannot be opened reads as an empty
// string, so a test that cares whether the file exists has to ask separately.
std::string ReadAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Blob : public Chunks {
 protected:
  // Copies the bytes out and frees the buffer whatever the return code, since a failed transfer
  // can still hand over data. The string is built with its length because the contents may hold
  // zero bytes. A null buffer must come with size 0.
  int ToMemory(std::string *bytes) {
    QZLocStruct loc = {};
    loc.locType = QZ_LOC_BUFFER;
    int rc = QZGetEntryBLOB(control(), kForm, &id_, 9, &loc, status());
    *bytes = loc.u.buf.buffer != nullptr
                 ? std::string(reinterpret_cast<char *>(loc.u.buf.buffer), loc.u.buf.bufSize)
                 : std::string();
    if (loc.u.buf.buffer == nullptr) {
      EXPECT_EQ(loc.u.buf.bufSize, 0u);
    }
    std::free(loc.u.buf.buffer);
    return rc;
  }
  int ToFile(const std::string &path) {
    QZLocStruct loc = {};
    loc.locType = QZ_LOC_FILENAME;
    loc.u.filename = const_cast<char *>(path.c_str());
    return QZGetEntryBLOB(control(), kForm, &id_, 9, &loc, status());
  }
  QZEntryIdType part_ = "5";
  QZEntryIdList id_ = {1, &part_};
};

TEST_F(Blob, ToMemoryPlainAndCompressed) {
  serving_.blob = "0123456789";
  serving_.blobChunk = 3;
  std::string got;
  ASSERT_EQ(ToMemory(&got), 0);
  EXPECT_EQ(got, "0123456789");
  /* 10 data bytes and the header over four replies; the id echoed. */
  ASSERT_EQ(serving_.requestIds.size(), 4u);
  // The first request carries 0, as no transfer is under way yet; the later ones repeat the 800 of
  // this transfer.
  EXPECT_EQ(serving_.requestIds[0], 0);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(serving_.requestIds[i], 800);

  std::string content = Content(200000);
  serving_.blob = standin::CompressForWire(content);
  serving_.blobCompressed = true;
  // The 7000 bytes are counted on the compressed form, so the cuts fall anywhere in it, and the
  // pieces have to be put together in order to expand to the original.
  serving_.blobChunk = 7000;
  ASSERT_EQ(ToMemory(&got), 0);
  EXPECT_EQ(got, content);
}

TEST_F(Blob, ToFilePlainAndCompressed) {
  sessiontest::TempDir dir;
  std::string content = Content(100000);
  for (bool compressed : {false, true}) {
    serving_.blob = compressed ? standin::CompressForWire(content) : content;
    serving_.blobCompressed = compressed;
    serving_.blobChunk = 4096;
    std::string path = dir.File(compressed ? "c.bin" : "p.bin");
    ASSERT_EQ(ToFile(path), 0) << compressed;
    EXPECT_EQ(ReadAll(path), content) << compressed;
  }
  // A folder that does not exist makes the file impossible to create, which is reported as 342.
  EXPECT_EQ(ToFile(dir.File("no/such/dir/x")), 2);
  EXPECT_EQ(FirstMessage(), 342);
  ClearStatus();
}

TEST_F(Blob, TransfersThatDoNotAddUp) {
  struct Case {
    const char *name;
    int32_t lengthDelta;
    int emptyReply;
    bool neverDone;
    size_t chunk;
    QZLong32 message;
  } cases[] = {
      {"fewer data than announced", 5, 0, false, 30, 9009},
      {"more data than announced", -5, 0, false, 30, 9009},
      {"a reply without data", 0, 2, false, 30, 9009},
      {"never done", 0, 0, true, 1, 91}, /* data still coming at the cap */
  };
  // 100 bytes in chunks of 30 take four replies (30, 30, 30 and 10), far below 50, so only the
  // case that never ends meets the cap. That case sends one byte at a time, so half of the data is
  // still to come when it does.
  qz::calls::SetChunkReplyCap(50);
  for (const Case &c : cases) {
    // Every setting is written anew in each round, so no fault is carried over into the next case.
    serving_.blob = Content(100);
    serving_.blobChunk = c.chunk;
    serving_.blobLengthDelta = c.lengthDelta;
    serving_.blobEmptyReply = c.emptyReply;
    serving_.blobNeverDone = c.neverDone;
    std::string got = "untouched";
    EXPECT_EQ(ToMemory(&got), 2) << c.name;
    EXPECT_EQ(got, "") << c.name;
    EXPECT_EQ(FirstMessage(), c.message) << c.name;
    ClearStatus();
  }
  // The requests of all four cases add up in one list: at most four for each of the first three
  // and 50 for the last, 62 in all. It is an upper bound, as a case may stop before its last
  // reply.
  EXPECT_LE(serving_.requestIds.size(), 4u * 3 + 50u);
}

TEST_F(Blob, AnErrorInAMiddleReplyStillGathersTheRest) {
  serving_.blob = Content(90);
  serving_.blobChunk = 30;
  serving_.blobErrorInReply = 2;
  std::string got;
  EXPECT_EQ(ToMemory(&got), 2);
  EXPECT_EQ(FirstMessage(), 9999);
  // 90 bytes in chunks of 30 make three replies. The error is in the second, yet the third is
  // still fetched and all the bytes are handed over together with the return code 2. This differs
  // from the call for several entries, which drops its values after such an error.
  EXPECT_EQ(serving_.requestIds.size(), 3u);
  EXPECT_EQ(got, serving_.blob);
}

/* A compressed attachment that names an expanded size past the largest
 * reply the session takes (32 MiB and the 1 MiB attachment maximum
 * announced here) is refused before anything is made, in memory and to a
 * file (no file is written). */
TEST_F(Blob, ExpansionPastTheSessionsBoundIsRefused) {
  server().SetServerInfo(333, 1 << 20);
  // 34 MiB is just past the sum of the two limits, 33 MiB. A run of one letter compresses very
  // well, so little is sent and it is the expanded size that is refused, not the transfer.
  serving_.blob = standin::CompressForWire(std::string(34u << 20, 'x'));
  serving_.blobCompressed = true;
  serving_.blobChunk = 1u << 16;
  std::string got = "untouched";
  EXPECT_EQ(ToMemory(&got), 2);
  EXPECT_EQ(got, "");
  EXPECT_EQ(FirstMessage(), QZ_MSG_EXPAND_FAILED);
  ClearStatus();
  sessiontest::TempDir dir;
  const std::string path = dir.File("big.bin");
  EXPECT_EQ(ToFile(path), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_EXPAND_FAILED);
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
  ClearStatus();
}

TEST_F(Blob, BadLocationIsRefusedBeforeSending) {
  QZLocStruct loc = {};
  loc.locType = 3;
  EXPECT_EQ(QZGetEntryBLOB(control(), kForm, &id_, 9, &loc, status()), 2);
  EXPECT_EQ(FirstMessage(), 8700);
  // The trace of call 80 holds the attachment requests, as the version 12 test below finds one
  // there. Empty here, it shows that the location was refused before a request went out.
  EXPECT_TRUE(TraceOf(80).empty());
}

class ChunksAt12 : public Chunks {
 protected:
  void SetUp() override { Open(12); }
};

TEST_F(ChunksAt12, MultipleEntriesAndBlobThroughVersion12) {
  // The same cut as in the case OneFieldCutJoinsTheOneCutValue: three pieces for two values with a
  // single border, so "he" and "llo" are joined. It shows that the joining does not depend on
  // version 14.
  serving_.multiple = {Chunk(1, {{Text(8, "a")}, {Text(8, "he")}}, false), Chunk(1, {{Text(8, "llo")}}, true)};
  for (auto &chunk : serving_.multiple) chunk.exists.assign(2, true);
  std::string values;
  ASSERT_EQ(Multiple(2, &values), 0);
  EXPECT_EQ(values, "8=a|8=hello");

  serving_.blob = "0123456789";
  serving_.blobChunk = 4;
  QZEntryIdType part = "5";
  QZEntryIdList id = {1, &part};
  QZLocStruct loc = {};
  loc.locType = QZ_LOC_BUFFER;
  ASSERT_EQ(QZGetEntryBLOB(control(), kForm, &id, 9, &loc, status()), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(loc.u.buf.buffer), loc.u.buf.bufSize), "0123456789");
  std::free(loc.u.buf.buffer);
  ASSERT_FALSE(TraceOf(80).empty());
  // Checks the version in the request itself, so the test cannot pass by talking version 14.
  EXPECT_EQ(TraceOf(80).back().version, 12u);
}

}  // namespace
