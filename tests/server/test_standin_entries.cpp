/*
 * The entry calls through their version-14 stubs against the stand-in's
 * in-memory store: create, get (selected fields), set, search (paging and
 * match count), statistics, merge, search with fields (compressed block),
 * first match with fields, delete, and the reserved header properties in
 * the trace.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "qzapi_crypto.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin_client.h"

using namespace standintest;
using standin::StandIn;

namespace {

// Exercises the entry stubs directly over one connection: a test fills a request on the stack,
// sends it, checks the unpacked reply and releases that reply with the matching xdr routine. The
// fixture gives each test its own server and client, so the store and the trace start empty. The
// field helpers borrow the caller's strings, which must therefore outlive the call. The life-cycle
// test is one ordered chain: later counts, ids and pages depend on the entries that earlier steps
// created, changed or merged.
QzFieldValueStruct CharField(uint32_t id, const char *text) {
  QzFieldValueStruct f = {};
  f.fieldId = id;
  f.value.dataType = 4;
  f.value.QzValueStruct_u.charVal = const_cast<char *>(text);
  return f;
}
// Data type 2 goes with intVal as type 4 goes with charVal; the tag and the filled union member
// must agree.
QzFieldValueStruct IntField(uint32_t id, int32_t v) {
  QzFieldValueStruct f = {};
  f.fieldId = id;
  f.value.dataType = 2;
  f.value.QzValueStruct_u.intVal = v;
  return f;
}

// The result points into the list itself, so it is valid just until the reply is freed. The first
// match wins, and an absent id gives null.
const QzValueStruct *Find(const QzFieldValueList &l, uint32_t id) {
  for (uint32_t i = 0; i < l.QzFieldValueList_len; ++i) {
    if (l.QzFieldValueList_val[i].fieldId == id) return &l.QzFieldValueList_val[i].value;
  }
  return nullptr;
}

class StandInEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but googletest still runs TearDown, which copes
    // with a client that was not created yet.
    ASSERT_TRUE(server.Start());
    client = std::make_unique<Client>(server.Port());
    ASSERT_NE(client->Connect(), nullptr);
  }
  void TearDown() override {
    // The client goes first, so that its connection closes while the server is still running.
    client.reset();
    server.Stop();
  }
  // The user name is a literal that the request borrows, so a filled request must not be released
  // with the xdr routines. The cache id 77 is looked for again in the trace test.
  void Header(QzControlStruct12 *c) {
    c->user = const_cast<char *>("Demo");
    c->cacheId = 77;
  }
  // Stores an entry with two fields and returns its id, or an empty string when no reply came. The
  // check is an EXPECT because googletest's ASSERT macros cannot be used in a function that
  // returns a value.
  std::string Create(const char *desc, int32_t n) {
    QzFieldValueStruct f[] = {CharField(8, desc), IntField(536870913, n)};
    QzCreateEntry12In in = {};
    Header(&in.control);
    in.schema = const_cast<char *>("Form");
    in.fieldList = QzFieldValueList{2, f};
    auto *r = static_cast<QzCreateEntry12Out *>(qzcreateentry_14(&in, client->handle));
    EXPECT_NE(r, nullptr);
    if (r == nullptr) return "";
    // The id is copied before the reply that holds it is freed.
    std::string id(r->entryId);
    wiretest::Free(P(xdr_QzCreateEntry12Out), r);
    return id;
  }

  StandIn server;
  std::unique_ptr<Client> client;
};

TEST_F(StandInEntries, EntryLifeCycle) {
  std::string a = Create("first", 10);
  std::string b = Create("second", 20);
  ASSERT_EQ(a.size(), 15u);
  EXPECT_NE(a, b);
  EXPECT_EQ(server.StoredEntries("Form"), 2u);

  QzEntryIdType idA = {};
  // The array starts zeroed and its last byte is left alone, so the 15-character id stays
  // terminated.
  std::strncpy(idA, a.c_str(), sizeof idA - 1);
  uint32_t want[] = {536870913};
  QzGetEntry12In get = {};
  Header(&get.control);
  get.schema = const_cast<char *>("Form");
  get.entryId = QzEntryIdList{1, &idA};
  // Naming one field narrows the reply to it, although the entry also holds field 8.
  get.idList = QzInternalIdList{1, want};
  get.mask = 1;
  auto *g = static_cast<QzGetEntry12Out *>(qzgetentry_14(&get, client->handle));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->fieldList.QzFieldValueList_len, 1u);
  EXPECT_EQ(Find(g->fieldList, 536870913)->QzValueStruct_u.intVal, 10);
  wiretest::Free(P(xdr_QzGetEntry12Out), g);

  // One known field and one new one: 11 replaces 10, "new" is added and field 8 is not mentioned.
  // The next get must therefore show three fields, with "first" still in field 8.
  QzFieldValueStruct change[] = {IntField(536870913, 11), CharField(536870914, "new")};
  QzSetEntry12In set = {};
  Header(&set.control);
  set.schema = const_cast<char *>("Form");
  set.entryId = QzEntryIdList{1, &idA};
  set.fieldList = QzFieldValueList{2, change};
  auto *s = static_cast<QzStatusOnly12Out *>(qzsetentry_14(&set, client->handle));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->status.QzStatusList6_len, 0u);
  wiretest::Free(P(xdr_QzStatusOnly12Out), s);
  // An empty id list asks for all stored fields. The same request is sent again after the delete.
  get.idList = QzInternalIdList{0, nullptr};
  g = static_cast<QzGetEntry12Out *>(qzgetentry_14(&get, client->handle));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->fieldList.QzFieldValueList_len, 3u);
  EXPECT_EQ(Find(g->fieldList, 536870913)->QzValueStruct_u.intVal, 11);
  EXPECT_STREQ(Find(g->fieldList, 536870914)->QzValueStruct_u.charVal, "new");
  EXPECT_STREQ(Find(g->fieldList, 8)->QzValueStruct_u.charVal, "first");
  wiretest::Free(P(xdr_QzGetEntry12Out), g);

  QzGetListEntry12In list = {};
  Header(&list.control);
  list.schema = const_cast<char *>("Form");
  // The offset counts from zero, so 1 skips the first entry. The match count ignores paging: two
  // entries match, one is listed.
  list.firstRetrieve = 1;
  list.mask = 1;
  auto *l = static_cast<QzGetListEntry12Out *>(qzgetlistentry_14(&list, client->handle));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->numMatches, 2u);
  ASSERT_EQ(l->entryList.QzEntryListList8_len, 1u);
  EXPECT_STREQ(l->entryList.QzEntryListList8_val[0].shortDesc, "second");
  wiretest::Free(P(xdr_QzGetListEntry12Out), l);

  QzGetEntryStatistics12In stats = {};
  Header(&stats.control);
  stats.schema = const_cast<char *>("Form");
  stats.statistic = 1;
  auto *st = static_cast<QzGetEntryStatistics12Out *>(qzgetentrystatistics_14(&stats, client->handle));
  ASSERT_NE(st, nullptr);
  ASSERT_EQ(st->results.QzStatisticsResultList_len, 1u);
  EXPECT_EQ(st->results.QzStatisticsResultList_val[0].result.QzValueStruct_u.intVal, 2);
  wiretest::Free(P(xdr_QzGetEntryStatistics12Out), st);

  // Field 1 carries the entry id. No entry has this id yet, so the merge adds a third one under
  // it.
  QzFieldValueStruct merged[] = {CharField(1, "000000000000099"), CharField(8, "merged")};
  QzMergeEntry12In merge = {};
  Header(&merge.control);
  merge.schema = const_cast<char *>("Form");
  merge.fieldList = QzFieldValueList{2, merged};
  merge.mergeType = 3;
  auto *m = static_cast<QzCreateEntry12Out *>(qzmergeentry_14(&merge, client->handle));
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->entryId, "000000000000099");
  wiretest::Free(P(xdr_QzCreateEntry12Out), m);

  // The search request is reused with its offset of 1, so the page holds two of the three matches
  // and the text starts with 2, then 3.
  auto *w = static_cast<QzStatusBuffer12Out *>(qzgetlistentrywithfields_14(&list, client->handle));
  ASSERT_NE(w, nullptr);
  // The list text: the entries of the page (from the second, as asked),
  // the matches, then the fields.
  unsigned char *text = nullptr;
  QZULong32 textLength = 0;
  ASSERT_EQ(QZDecompressMemToMem(reinterpret_cast<unsigned char *>(w->outputBuf_val), w->outputBuf_len, &text,
                                 &textLength),
            0);
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // prefix test.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(text), textLength).rfind("2\n3\n", 0), 0u);
  std::free(text);
  EXPECT_EQ(w->control.done, 1);
  wiretest::Free(P(xdr_QzStatusBuffer12Out), w);

  QzGetOneEntryWithFields14In one = {};
  Header(&one.control);
  one.schema = const_cast<char *>("Form");
  one.mask = 1;
  auto *o = static_cast<QzGetOneEntryWithFields14Out *>(qzgetoneentrywithfields_14(&one, client->handle));
  ASSERT_NE(o, nullptr);
  // No offset is set this time: all three entries match, but one is returned.
  EXPECT_EQ(o->numMatches, 3u);
  ASSERT_EQ(o->entryList.QzEntryListFieldValueList6_len, 1u);
  wiretest::Free(P(xdr_QzGetOneEntryWithFields14Out), o);

  QzDeleteEntry12In del = {};
  Header(&del.control);
  del.schema = const_cast<char *>("Form");
  del.entryId = QzEntryIdList{1, &idA};
  auto *d = static_cast<QzStatusOnly12Out *>(qzdeleteentry_14(&del, client->handle));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->status.QzStatusList6_len, 0u);
  wiretest::Free(P(xdr_QzStatusOnly12Out), d);
  // Reading a deleted entry still yields a reply; the failure is reported in its status list.
  g = static_cast<QzGetEntry12Out *>(qzgetentry_14(&get, client->handle));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->status.QzStatusList6_len, 1u);
  EXPECT_EQ(g->status.QzStatusList6_val[0].messageNum, 302);
  wiretest::Free(P(xdr_QzGetEntry12Out), g);
  // Two created plus one merged less one deleted leaves two.
  EXPECT_EQ(server.StoredEntries("Form"), 2u);
}

TEST_F(StandInEntries, ReservedHeaderPropertiesAreTraced) {
  QzPropStruct props[4] = {};
  uint32_t ids[] = {0, 1, 2, 60037};
  for (int i = 0; i < 4; ++i) {
    props[i].prop = ids[i];
    props[i].value.dataType = 2;
    // Each value is 100 plus the index, so a traced value tells which property it came from: 60037
    // has index 3 and shows as "2:103", the data type before the colon.
    props[i].value.QzValueStruct_u.intVal = 100 + i;
  }
  QzDeleteEntry12In del = {};
  Header(&del.control);
  del.control.reservedPropList = QzPropList{4, props};
  del.schema = const_cast<char *>("Form");
  // No entry id is given and the status is not checked, since the request header is what matters
  // here.
  void *d = qzdeleteentry_14(&del, client->handle);
  ASSERT_NE(d, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), d);
  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].cacheId, 77);
  EXPECT_EQ(trace[0].props.at(0), "2:100");
  EXPECT_EQ(trace[0].props.at(60037), "2:103");
}

}  // namespace
