// The search calls that answer in chunks, end to end against the stand-in:
// the request id echoed over several replies, an error in a middle reply,
// the compressed list cut into replies of any size, a server that never
// ends its search, and texts that do not decode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/list_calls.h"
#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/session_records.h"
#include "standin.h"
#include "standin_lists.h"

namespace {

constexpr const char *kForm = "List Form";

// Fixture holding one open session with a server that runs inside the test. serving_ works both
// ways: a test sets its switches (chunk, errorInReply, neverDone, rawText, beforeReply) before a
// call and afterwards reads what the server noted there (requestIds, masks, qualifiers, pending).
// The notes pile up over the calls of one test, so a test that counts requests for a second call
// clears requestIds first.
class ListCalls : public ::testing::Test {
 protected:
  // The order matters: Port() is asked only after Start(), and the handlers are in place before
  // the session opens. The handlers keep hold of serving_, which is why a test can still change it
  // after this point.
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    standin::ServeEntryCalls(server_, store_);
    standin::ServeListCalls(server_, store_, serving_);
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    int rc = QZInitialization(&control_, &status_);
    // Removed before the result is checked, because a failing ASSERT returns from SetUp at once
    // and would leave the port of this server in the environment of later tests.
    unsetenv("QZTCPPORT");
    ASSERT_EQ(rc, 0);
    FreeQZStatusList(&status_, 0);
  }
  // Runs even when a test body stopped at an ASSERT, so the reply cap lowered by two of the tests
  // (to 6 and to 4) is put back here rather than there. The server is stopped last, so that it
  // still answers while QZTermination runs, and before the members its handlers use are destroyed.
  void TearDown() override {
    qz::calls::SetChunkReplyCap(65536);
    FreeQZStatusList(&status_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }
  /* `n` entries: field 8 "entry <i>", field 7 the integer i. */
  void Fill(int n) {
    // An ASSERT that fails in this helper returns from Fill only; the test that called it goes on.
    for (int i = 0; i < n; ++i) {
      QZFieldValueStruct values[2] = {};
      std::string desc = "entry " + std::to_string(i);
      values[0].fieldId = 8;
      values[0].value.dataType = QZ_DATA_TYPE_CHAR;
      values[0].value.u.charVal = const_cast<char *>(desc.c_str());
      values[1].fieldId = 7;
      values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
      values[1].value.u.intVal = i;
      // The list, its values and the text behind charVal are all on this stack frame and live
      // until the create call has returned, so the list must not be given to a FreeQZ function.
      QZFieldValueList list = {2, values};
      QZEntryIdType id = {};
      ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
      FreeQZStatusList(&status_, 0);
    }
  }
  // Looks at the messages of the last call only as long as they have not been released: ask before
  // FreeQZStatusList, not after it.
  QZLong32 Has(QZLong32 num) const {
    for (QZULong32 i = 0; i < status_.numItems; ++i) {
      if (status_.statusList[i].messageNum == num) return 1;
    }
    return 0;
  }

  standin::StandIn server_;
  standin::EntryStore store_;
  standin::ListServing serving_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
};

/* Fields 1, 8 and 7 asked for. */
struct Fields {
  // list points into items of the same object, so a copy of a Fields would still point at the
  // items of the original. items has to stay declared first, since members are initialized in that
  // order.
  QZEntryListFieldStruct items[3] = {{1, 15, " "}, {8, 20, " "}, {7, 5, " "}};
  QZEntryListFieldList list = {3, items};
};

TEST_F(ListCalls, ShortListEchoesTheRequestIdOverEveryReply) {
  Fill(5);
  // With 5 entries, a chunk of 2 takes 3 replies (2 + 2 + 1) and a chunk of 1 takes 5. A chunk of
  // 5 takes one reply, so a list that fits exactly is not followed by an empty one. A chunk of 0
  // means no cutting.
  const struct {
    size_t chunk;
    size_t replies;
  } cases[] = {{0, 1}, {5, 1}, {2, 3}, {1, 5}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.chunk);
    serving_.chunk = c.chunk;
    serving_.requestIds.clear();
    QZEntryListList list = {};
    QZULong32 matches = 0;
    ASSERT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list, &matches,
                             &status_), 0);
    // An ASSERT, because the lines below index requestIds by this count.
    ASSERT_EQ(serving_.requestIds.size(), c.replies);
    EXPECT_EQ(serving_.requestIds[0], 0);
    // The first request of a search carries 0, since no id is known yet. From the second on the
    // client repeats the id it was given, so entries 1 to the end must be alike and differ from 0.
    for (size_t i = 1; i < c.replies; ++i) EXPECT_EQ(serving_.requestIds[i], serving_.requestIds[1]);
    if (c.replies > 1) EXPECT_NE(serving_.requestIds[1], 0);
    // The number of matches is that of the whole search however it was cut; with a chunk of 2 the
    // last reply brings a single entry, yet 5 is expected.
    EXPECT_EQ(matches, 5u);
    ASSERT_EQ(list.numItems, 5u);
    for (QZULong32 i = 0; i < 5; ++i) {
      EXPECT_STREQ(list.entryListList[i].shortDesc, ("entry " + std::to_string(i)).c_str());
      EXPECT_EQ(list.entryListList[i].entryId.numItems, 1u);
    }
    FreeQZEntryListList(&list, 0);
    FreeQZStatusList(&status_, 0);
  }
  // Checked after the four cases together: a search that was read to its end leaves nothing
  // waiting on the server.
  EXPECT_TRUE(serving_.pending.empty());
}

// Builds the condition from the leaves up out of structs on the stack that point at one another.
// They have to outlive the call, and none of them may be released with a FreeQZ function. Only the
// form in which the tree arrives is checked, not which entries it selects.
TEST_F(ListCalls, QualifierTreeReachesTheServerWhole) {
  Fill(1);
  /* (7 > 3 AND NOT 8 IN {"a", "b"}) OR 7 = (7 + 1) */
  QZRelOpStruct gt = {QZ_REL_OP_GREATER, {}, {}};
  gt.operandLeft.tag = QZ_FVA_FIELD;
  gt.operandLeft.u.fieldId = 7;
  gt.operandRight.tag = QZ_FVA_VALUE;
  gt.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  gt.operandRight.u.value.u.intVal = 3;
  QZValueStruct set[2] = {};
  set[0].dataType = set[1].dataType = QZ_DATA_TYPE_CHAR;
  set[0].u.charVal = const_cast<char *>("a");
  set[1].u.charVal = const_cast<char *>("b");
  QZRelOpStruct in = {QZ_REL_OP_IN, {}, {}};
  in.operandLeft.tag = QZ_FVA_FIELD;
  in.operandLeft.u.fieldId = 8;
  in.operandRight.tag = QZ_FVA_VALUE_SET;
  in.operandRight.u.valueSet = {2, set};
  QZArithOpStruct plus = {QZ_ARITH_OP_ADD, {}, {}};
  plus.operandLeft.tag = QZ_FVA_FIELD;
  plus.operandLeft.u.fieldId = 7;
  plus.operandRight.tag = QZ_FVA_VALUE;
  plus.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  plus.operandRight.u.value.u.intVal = 1;
  QZRelOpStruct eq = {QZ_REL_OP_EQUAL, {}, {}};
  eq.operandLeft.tag = QZ_FVA_FIELD;
  eq.operandLeft.u.fieldId = 7;
  // The right operand is itself an operation, reached through a pointer, which makes the encoder
  // descend from a comparison into arithmetic.
  eq.operandRight.tag = QZ_FVA_ARITH;
  eq.operandRight.u.arithOp = &plus;
  QZQualifierStruct qGt = {}, qIn = {}, qNot = {}, qAnd = {}, qEq = {}, qOr = {};
  qGt.operation = QZ_COND_OP_REL_OP;
  qGt.u.relOp = &gt;
  qIn.operation = QZ_COND_OP_REL_OP;
  qIn.u.relOp = &in;
  qNot.operation = QZ_COND_OP_NOT;
  qNot.u.notQual = &qIn;
  qAnd.operation = QZ_COND_OP_AND;
  // The two branches differ in kind, a comparison and a negation, so a swap of left and right
  // would show in the text compared below.
  qAnd.u.andQual = {&qGt, &qNot};
  qEq.operation = QZ_COND_OP_REL_OP;
  qEq.u.relOp = &eq;
  qOr.operation = QZ_COND_OP_OR;
  qOr.u.orQual = {&qAnd, &qEq};

  QZEntryListList list = {};
  ASSERT_EQ(QZGetListEntry(&control_, kForm, &qOr, nullptr, nullptr, 0, 0, 0, &list, nullptr,
                           &status_), 0);
  FreeQZEntryListList(&list, 0);
  ASSERT_EQ(serving_.qualifiers.size(), 1u);
  // The server writes the tree it decoded as text: f7 is field 7, i3 the integer 3, sa the string
  // "a". Operator numbers come from the header constants, so the expected text fixes the nesting
  // and the order of operands and not the numbers themselves.
  const std::string want = "or(and(rel" + std::to_string(QZ_REL_OP_GREATER) + "(f7,i3),not(rel" +
                           std::to_string(QZ_REL_OP_IN) + "(f8,set[sa,sb]))),rel" +
                           std::to_string(QZ_REL_OP_EQUAL) + "(f7,arith" +
                           std::to_string(QZ_ARITH_OP_ADD) + "(f7,i1)))";
  EXPECT_EQ(serving_.qualifiers[0], want);
}

// 5 entries at 2 a reply make 3 replies, and the second one carries an error. The client goes on
// asking: the call returns 2, yet the list holds the entries of all three replies.
TEST_F(ListCalls, ShortListErrorInAMiddleReplyStillGathersTheRest) {
  Fill(5);
  serving_.chunk = 2;
  serving_.errorInReply = 2;
  QZEntryListList list = {};
  EXPECT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list, nullptr,
                           &status_), 2);
  // The message came with the second reply and must survive the third, which brings no error.
  EXPECT_TRUE(Has(9999));
  EXPECT_EQ(serving_.requestIds.size(), 3u);
  EXPECT_EQ(list.numItems, 5u);
  EXPECT_EQ(serving_.masks[0], 0u); /* no number of matches asked for */
  FreeQZEntryListList(&list, 0);
}

// Here chunk counts bytes of the compressed text, not entries, so a cut can fall anywhere, even
// within one record. The client has to join the pieces before it expands them, and the result must
// be the same for each size.
TEST_F(ListCalls, WithFieldsJoinsTheCompressedTextFromAnyCut) {
  Fill(7);
  Fields fields;
  for (size_t chunk : {0, 1, 3, 16, 64}) {
    SCOPED_TRACE(chunk);
    serving_.chunk = chunk;
    serving_.requestIds.clear();
    QZEntryListFieldValueList list = {};
    QZULong32 matches = 0;
    ASSERT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, &fields.list, nullptr, 0, 0, 0,
                                       &list, &matches, &status_), 0);
    // The length of the compressed text is not fixed by the test; at one byte a reply it only has
    // to take more than 20 replies, enough to show that the text really was cut.
    if (chunk == 1) EXPECT_GT(serving_.requestIds.size(), 20u);
    // Starts at 2 because entry 1 is the one compared with. When the text came in one or two
    // replies the loop does not run, and entry 1 is never read out of range.
    for (size_t i = 2; i < serving_.requestIds.size(); ++i) {
      EXPECT_EQ(serving_.requestIds[i], serving_.requestIds[1]);
    }
    EXPECT_EQ(matches, 7u);
    ASSERT_EQ(list.numItems, 7u);
    for (QZULong32 i = 0; i < 7; ++i) {
      const QZFieldValueList *v = list.entryListFieldValueList[i].entryValues;
      ASSERT_NE(v, nullptr);
      ASSERT_EQ(v->numItems, 3u);
      EXPECT_EQ(v->fieldValueList[0].fieldId, 1u);
      // Values come back in the order of Fields, which is 1, 8, 7: index 1 is the description and
      // index 2 the integer, whatever order Fill stored them in.
      EXPECT_STREQ(v->fieldValueList[1].value.u.charVal, ("entry " + std::to_string(i)).c_str());
      EXPECT_EQ(v->fieldValueList[2].value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
      EXPECT_EQ(v->fieldValueList[2].value.u.intVal, static_cast<QZLong32>(i));
    }
    FreeQZEntryListFieldValueList(&list, 0);
    FreeQZStatusList(&status_, 0);
  }
}

// Unlike the short list, where an error in the second reply did not stop the gathering, an error
// in the first reply ends this call after one request. The output must then be empty with a null
// pointer, so a caller has nothing to release.
TEST_F(ListCalls, WithFieldsStopsAtAFirstReplyError) {
  Fill(3);
  serving_.chunk = 8;
  serving_.errorInReply = 1;
  QZEntryListFieldValueList list = {};
  EXPECT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list,
                                     nullptr, &status_), 2);
  EXPECT_TRUE(Has(9999));
  EXPECT_EQ(serving_.requestIds.size(), 1u);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(list.entryListFieldValueList, nullptr);
}

TEST_F(ListCalls, WithFieldsServerAnswers) {
  // No entries are stored, as the text is served as given. An empty text is a valid empty answer.
  // The second text announces 5 records and holds none; the third announces 900 characters and
  // gives one. In the last, 4294967295 x 4294967295 wraps to 1 in 32 bits, so a product taken in
  // that width would look like a tiny request for memory.
  const struct {
    const char *name;
    std::string text;
    int rc;
    QZLong32 message;
  } cases[] = {
      {"empty buffer", "", 0, 0},
      {"count that lies", "5\n5\n1\n8\n", 2, QZ_MSG_DATA_NOT_DECODED},
      {"record past the end", "1\n1\n1\n8\nE\n4\\900\\x\n", 2, QZ_MSG_DATA_NOT_DECODED},
      {"N x F overflow", "4294967295\n1\n4294967295\n", 2, QZ_MSG_DATA_NOT_DECODED},
  };
  serving_.useRawText = true;
  // Four bytes a reply makes the longer texts arrive in pieces, so they are joined before they are
  // judged.
  serving_.chunk = 4;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    serving_.rawText = c.text;
    QZEntryListFieldValueList list = {};
    EXPECT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list,
                                       nullptr, &status_), c.rc);
    // 0 marks the case in which no message is looked for.
    if (c.message != 0) EXPECT_TRUE(Has(c.message));
    EXPECT_EQ(list.numItems, 0u);
    FreeQZEntryListFieldValueList(&list, 0);
    FreeQZStatusList(&status_, 0);
  }
}

// The cap counts replies: at 6 the client sends exactly 6 requests and gives up. The entries
// received until then are dropped, so the caller sees an error and an empty list, never a part of
// a search. The same cap holds for the call with fields.
TEST_F(ListCalls, ASearchThatNeverEndsIsCutOff) {
  Fill(2);
  serving_.neverDone = true;
  serving_.chunk = 1;
  qz::calls::SetChunkReplyCap(6);
  QZEntryListList list = {};
  EXPECT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list, nullptr,
                           &status_), 2);
  EXPECT_TRUE(Has(QZ_MSG_CALL_FAILED));
  EXPECT_EQ(serving_.requestIds.size(), 6u);
  EXPECT_EQ(list.numItems, 0u);
  FreeQZStatusList(&status_, 0);
  serving_.requestIds.clear();
  QZEntryListFieldValueList fields = {};
  EXPECT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &fields,
                                     nullptr, &status_), 2);
  EXPECT_EQ(serving_.requestIds.size(), 6u);
  EXPECT_EQ(fields.numItems, 0u);
}

/* A server that never ends a search is bounded over the whole call: by the
 * call's time-out across all its replies, and by the bytes the results
 * keep. */
TEST_F(ListCalls, ASearchIsBoundedByItsTimeOutAndTheBytesItKeeps) {
  struct Case {
    const char *what;
    size_t entries;  /* of every reply, each with a description of 255 bytes */
    QZLong32 timeoutSeconds;
    bool timesOut;
  };
  // Each case is set up so that only one bound can act. Empty replies keep no bytes, so the 1
  // second time-out must end the first. In the second, 4096 descriptions of 256 bytes make 1 MB a
  // reply, and 3600 seconds are far too long to matter.
  const Case cases[] = {
      {"empty replies past the time-out", 0, 1, true},
      {"replies of 1 MB past the bytes kept", 4096, 3600, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int replies = 0;
    // Takes the place of the handler that SetUp installed for this call. It is installed anew in
    // each round because it refers to the c and replies of that round.
    server_.Serve(5, [&c, &replies](standin::Call &call) {
      auto *out = static_cast<QzGetListEntry12Out *>(call.reply);
      ++replies;
      // An id together with done = 0 tells the client that more is to come. As no reply ever says
      // otherwise, only the client can end the search.
      out->control.requestId = 7;
      out->control.done = 0;
      if (c.entries != 0) {
        out->entryList.QzEntryListList8_val =
            static_cast<QzEntryListStruct8 *>(std::calloc(c.entries, sizeof(QzEntryListStruct8)));
        out->entryList.QzEntryListList8_len = static_cast<uint32_t>(c.entries);
        for (size_t i = 0; i < c.entries; ++i) {
          QzEntryListStruct8 &line = out->entryList.QzEntryListList8_val[i];
          auto *one = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
          std::strcpy(*one, "000000000000001");
          line.entryId = QzEntryIdList{1, one};
          // 255 characters and the terminator. The memory goes out with the reply and is not
          // released in this test.
          line.shortDesc = static_cast<char *>(std::malloc(256));
          std::memset(line.shortDesc, 'd', 255);
          line.shortDesc[255] = '\0';
        }
      }
      return true;
    });
    QZValueStruct seconds = {};
    seconds.dataType = QZ_DATA_TYPE_INTEGER;
    seconds.u.intVal = c.timeoutSeconds;
    // The variable belongs to the session, which both rounds share, so each round sets it again;
    // otherwise the 1 second of the first would also end the second.
    ASSERT_EQ(QZSetSessionVariable(&control_, QZ_SESS_TIMEOUT_LONG, &seconds, &status_), 0);
    QZEntryListList list = {};
    EXPECT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list, nullptr,
                             &status_), 2);
    EXPECT_EQ(list.numItems, 0u);
    if (c.timesOut) {
      // Which of the three time-out messages appears is left open. That the general failure
      // message is absent shows that time, and not another bound, ended the search.
      EXPECT_TRUE(Has(QZ_MSG_TIMEOUT_EXTRA_LONG) || Has(QZ_MSG_TIMEOUT_LONG) || Has(QZ_MSG_TIMEOUT_NORMAL));
      EXPECT_FALSE(Has(QZ_MSG_CALL_FAILED));
    } else {
      EXPECT_TRUE(Has(QZ_MSG_CALL_FAILED));
      // Stopped once past 32 MB: some 100 replies of 1 MB kept at most.
      EXPECT_GE(replies, 20);
      EXPECT_LE(replies, 200);
    }
    FreeQZEntryListList(&list, 0);
    FreeQZStatusList(&status_, 0);
  }
}

/* A compressed list that would expand past what the session takes is
 * refused before it is expanded. */
TEST_F(ListCalls, ACompressedListIsNotExpandedPastTheBytesASearchKeeps) {
  // 40 MB (41943040 bytes) of zeros compress to a small fraction of that. The reply itself is
  // therefore small, and only the size after expansion can be the reason for the refusal.
  std::vector<unsigned char> zeros(40u << 20, 0);
  unsigned char *block = nullptr;
  QZULong32 blockLength = 0;
  ASSERT_EQ(QZCompressMemToMem(-1, zeros.data(), static_cast<QZULong32>(zeros.size()), &block,
                               &blockLength),
            0);
  zeros = {};
  // The handler copies block into its reply, so block must stay allocated until the call below has
  // returned. done = 1 makes it a single reply, which keeps the cap on replies out of play.
  server_.Serve(73, [block, blockLength](standin::Call &call) {
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    out->control.done = 1;
    out->outputBuf_val = static_cast<char *>(std::malloc(blockLength));
    std::memcpy(out->outputBuf_val, block, blockLength);
    out->outputBuf_len = blockLength;
    return true;
  });
  QZEntryListFieldValueList list = {};
  EXPECT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list,
                                     nullptr, &status_), 2);
  EXPECT_TRUE(Has(QZ_MSG_CALL_FAILED));
  EXPECT_EQ(list.numItems, 0u);
  std::free(block);
}

// 4 entries at 1 a reply would need 4 replies. The flag is set before the first reply goes out, so
// the client finds it when it is about to ask again, and one request is all the server sees.
TEST_F(ListCalls, ConnectionsClosedBetweenRepliesEndTheSearch) {
  Fill(4);
  serving_.chunk = 1;
  /* The flag as QZCloseNetworkConnections leaves it, set while the client
   * waits for the first reply. */
  SessionControlBlock *session = qz::session::SessionBlockForTest(control_.sessionId);
  // The hook stays installed for the second call below. It holds the address of the session's
  // block, so it may be used only while the session is open.
  serving_.beforeReply = [session](int reply) {
    if (reply == 1) session->chunkConnectionsClosed = 1;
  };
  QZEntryListList list = {};
  EXPECT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list, nullptr,
                           &status_), 2);
  // The entry that came with the first reply is dropped too. The caller learns of the end from the
  // return value 2 alone, with an empty list and an empty status.
  EXPECT_EQ(serving_.requestIds.size(), 1u);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(status_.numItems, 0u); /* no message for a closed connection */
  FreeQZStatusList(&status_, 0);
  serving_.requestIds.clear();
  QZEntryListFieldValueList fields = {};
  EXPECT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &fields,
                                     nullptr, &status_), 2);
  EXPECT_EQ(serving_.requestIds.size(), 1u);
  EXPECT_EQ(fields.numItems, 0u);
  serving_.beforeReply = nullptr;
}

// The single check of requestIds at the end covers both calls: neither reached the server.
TEST_F(ListCalls, MissingOutputIsRefusedBeforeSending) {
  EXPECT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr,
                           &status_), 2);
  EXPECT_TRUE(Has(QZ_MSG_OUTPUT_MISSING));
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, nullptr,
                                     nullptr, &status_), 2);
  EXPECT_TRUE(Has(QZ_MSG_OUTPUT_MISSING));
  EXPECT_TRUE(serving_.requestIds.empty());
}

TEST_F(ListCalls, OneEntryWithFieldsTakesTheDoneReply) {
  Fill(3);
  QZEntryListFieldValueList list = {};
  QZULong32 matches = 0;
  ASSERT_EQ(QZGetOneEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, &list, &matches,
                                    &status_), 0);
  // 3 entries match although one is returned: the number of matches is counted apart from the
  // entries handed over. Asking for it is also what sets the mask to 1; the short list without it
  // sent 0.
  EXPECT_EQ(matches, 3u);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_EQ(list.entryListFieldValueList[0].entryId.numItems, 1u);
  ASSERT_NE(list.entryListFieldValueList[0].entryValues, nullptr);
  EXPECT_EQ(list.entryListFieldValueList[0].entryValues->numItems, 2u);
  EXPECT_EQ(serving_.requestIds.size(), 1u);
  EXPECT_EQ(serving_.masks[0], 1u);
  FreeQZEntryListFieldValueList(&list, 0);
  FreeQZStatusList(&status_, 0);

  /* A server that never says done is asked a bounded number of times. */
  serving_.neverDone = true;
  serving_.requestIds.clear();
  qz::calls::SetChunkReplyCap(4);
  EXPECT_EQ(QZGetOneEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, &list, nullptr,
                                    &status_), 2);
  EXPECT_EQ(serving_.requestIds.size(), 4u);
  // Unlike the list calls, which echo the id they were given, each repeated request here starts
  // again with 0.
  for (int32_t id : serving_.requestIds) EXPECT_EQ(id, 0);
  EXPECT_EQ(list.numItems, 0u);
  FreeQZStatusList(&status_, 0);

  // neverDone goes off again so that the error in the reply, and not the cap of 4 that is still in
  // force, ends the call.
  serving_.neverDone = false;
  serving_.errorInReply = 1;
  EXPECT_EQ(QZGetOneEntryWithFields(&control_, kForm, nullptr, nullptr, nullptr, 0, &list, nullptr,
                                    &status_), 2);
  EXPECT_TRUE(Has(9999));
  EXPECT_EQ(list.numItems, 0u);
}

// Statistic numbers 0 and 6 are refused by the client itself. The call counter of the server also
// includes the calls made by SetUp and Fill, so it is compared with its value from just before and
// not with a fixed number.
TEST_F(ListCalls, EntryStatistics) {
  Fill(4);
  QZStatisticsResultList results = {};
  for (QZULong32 bad : {0u, 6u}) {
    int before = server_.Calls();
    EXPECT_EQ(QZGetEntryStatistics(&control_, kForm, nullptr, nullptr, bad, nullptr, &results,
                                   &status_), 2);
    EXPECT_TRUE(Has(QZ_MSG_BAD_STATISTIC));
    EXPECT_EQ(server_.Calls(), before);
    FreeQZStatusList(&status_, 0);
  }
  EXPECT_EQ(QZGetEntryStatistics(&control_, kForm, nullptr, nullptr, 1, nullptr, nullptr, &status_), 2);
  EXPECT_TRUE(Has(QZ_MSG_OUTPUT_MISSING));
  FreeQZStatusList(&status_, 0);

  // Statistic 1 is asked for without an expression and yields one integer result, 4, the number of
  // entries Fill made.
  ASSERT_EQ(QZGetEntryStatistics(&control_, kForm, nullptr, nullptr, 1, nullptr, &results, &status_), 0);
  ASSERT_EQ(results.numItems, 1u);
  EXPECT_EQ(results.statisticsResultList[0].result.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
  EXPECT_EQ(results.statisticsResultList[0].result.u.intVal, 4);
  FreeQZStatisticsResultList(&results, 0);
}

}  // namespace
