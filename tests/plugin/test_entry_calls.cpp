/*
 * The entry, server-information and keyword calls against the fake host:
 * the slot sequence of each call, the replies moved to the caller, the
 * failed routine, and the one-buffer replies of attachments.
 */
#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "plugin/plugin_fixture.h"
#include "qzapi_crypto.h"
#include "wire/wire_call_entry.h"

namespace {

QZFieldValueStruct CharField(QZInternalId id, char *text) {
  QZFieldValueStruct f = {};
  f.fieldId = id;
  f.value.dataType = QZ_DATA_TYPE_CHAR;
  f.value.u.charVal = text;
  return f;
}

TEST_F(PluginTest, EachCallRunsItsSlotsInOrder) {
  static char text[] = "x";
  static QZFieldValueStruct field = CharField(8, text);
  static QZFieldValueList fields = {1, &field};
  static QZEntryIdType id = "000000000000001";
  static QZEntryIdList ids = {1, &id};
  static QZEntryIdListList idLists = {1, &ids};
  RunSequences({
      {"QZIGetServerInfo",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZULong32 items[] = {4};
         QZServerInfoRequestList request = {1, items};
         QZServerInfoList info = {};
         int rc = QZIGetServerInfo(c, &request, &info, s);
         FreeQZServerInfoList(&info, QZ_FALSE);
         return rc;
       },
       {"322(1,36)", "373", "323(1)"}, 373, true},
      {"QZIGetEntry",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZFieldValueList out = {};
         int rc = QZIGetEntry(c, "Form", &ids, nullptr, &out, s);
         FreeQZFieldValueList(&out, QZ_FALSE);
         return rc;
       },
       {"322(1,1)", "324", "323(1)"}, 324, true},
      {"QZISetEntry", [](QZIControlStruct *c, QZStatusList *s) { return QZISetEntry(c, "Form", &ids, &fields, 0, 0, s); },
       {"322(1,2)", "327", "323(1)"}, 327, true},
      {"QZICreateEntry",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEntryIdType out;
         return QZICreateEntry(c, "Form", &fields, out, s);
       },
       {"322(1,3)", "328", "323(1)"}, 328, true},
      {"QZIDeleteEntry", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteEntry(c, "Form", &ids, 0, s); },
       {"322(1,4)", "329", "323(1)"}, 329, true},
      {"QZIMergeEntry",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIMergeEntry(c, "Form", &fields, 1, nullptr, s); },
       {"322(1,37)", "330", "323(1)"}, 330, true},
      {"QZIGetListEntry",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEntryListList out = {};
         int rc = QZIGetListEntry(c, "Form", nullptr, nullptr, nullptr, 0, 10, 0, &out, nullptr, s);
         FreeQZEntryListList(&out, QZ_FALSE);
         return rc;
       },
       {"322(1,5)", "331", "323(1)"}, 331, true},
      {"QZIGetListEntryEithFields",
       [](QZIControlStruct *c, QZStatusList *s) {
         return QZIGetListEntryWithFields(c, "Form", nullptr, nullptr, nullptr, 0, 10, 0, nullptr, nullptr, s);
       },
       {"322(1,73)", "399", "323(1)"}, 399, true},
      {"QZIGetMultipleEntries",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZBooleanList exist = {};
         QZFieldValueListList values = {};
         int rc = QZIGetMultipleEntries(c, "Form", &idLists, nullptr, &exist, &values, s);
         FreeQZBooleanList(&exist, QZ_FALSE);
         FreeQZFieldValueListList(&values, QZ_FALSE);
         return rc;
       },
       {"322(1,67)", "326", "323(1)"}, 326, true},
      {"QZIServiceEntry",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZFieldValueList out = {};
         int rc = QZIServiceEntry(c, "Form", &ids, &fields, nullptr, &out, s);
         FreeQZFieldValueList(&out, QZ_FALSE);
         return rc;
       },
       {"322(1,136)", "333", "323(1)"}, 333, true},
      {"QZIGetServerProps",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZULong32 numbers[] = {20, 21};
         QZUnsignedIntList props = {2, numbers};
         QZPropList out = {};
         int rc = QZIGetServerProps(c, &props, &out, s);
         FreeQZPropList(&out, QZ_FALSE);
         return rc;
       },
       {"477"}, 477, false},
      {"QZIConvertKeyWordToValue",
       [](QZIControlStruct *, QZStatusList *s) {
         QZValueStruct value = {};
         int rc = QZIConvertKeyWordToValue(3, &value, s);
         FreeQZValueStruct(&value, QZ_FALSE);
         return rc;
       },
       {"487"}, 487, false},
      {"QZICheckStringForKeyword",
       [](QZIControlStruct *, QZStatusList *s) {
         void *result = nullptr;
         return QZICheckStringForKeyword("$USER$", nullptr, &result, s);
       },
       {"488"}, 488, false},
      {"QZIQzFlushSQL", [](QZIControlStruct *, QZStatusList *s) { return QZIQzFlushSQL(s); }, {"489"}, 489, false},
  });
}

TEST_F(PluginTest, GetEntryMovesTheValuesAndTheCacheId) {
  host_->replyStatus = {{1, 52}};
  QZEntryIdType id = "000000000000001";
  QZEntryIdList ids = {1, &id};
  QZFieldValueList values = {};
  EXPECT_EQ(QZIGetEntry(&control_, "Form", &ids, nullptr, &values, Fresh()), 1);
  ASSERT_EQ(values.numItems, 2u);
  EXPECT_EQ(values.fieldValueList[0].fieldId, 536870913u);
  EXPECT_STREQ(values.fieldValueList[1].value.u.charVal, "value 2");
  EXPECT_EQ(control_.cacheId, 4242);
  EXPECT_EQ(control_.operationTime, 1700000000);
  EXPECT_EQ(Status(), (Log{"1:52:from the host"}));
  EXPECT_EQ(host_->seen, (Log{"get Form 000000000000001 mask 1"}));
  FreeQZFieldValueList(&values, QZ_FALSE);
}

/* A host whose get reply holds what no caller asked for: texts in its
 * control record and values without a place for them. */
int GetEntryWithExtras(void *, void *reply, void *) {
  auto *out = static_cast<QzGetEntry12Out *>(reply);
  out->control.user = strdup("host user");
  out->control.localeInfo.timeZone = strdup("UTC");
  out->fieldList.QzFieldValueList_len = 1;
  out->fieldList.QzFieldValueList_val = static_cast<QzFieldValueStruct *>(calloc(1, sizeof(QzFieldValueStruct)));
  out->fieldList.QzFieldValueList_val[0].value.dataType = QZ_DATA_TYPE_CHAR;
  out->fieldList.QzFieldValueList_val[0].value.QzValueStruct_u.charVal = strdup("not asked for");
  return 1;
}

TEST_F(PluginTest, GetEntryReleasesWhatTheReplyStillHolds) {
  // What stays in the reply after the hand-over is released, whatever it is
  // (the sanitizer build fails on a leak).
  fakehost::detail::Put(324, reinterpret_cast<void *>(&GetEntryWithExtras));
  ASSERT_EQ(QZIInitialization(host_->table, Fresh()), 0);
  QZEntryIdType id = "000000000000001";
  QZEntryIdList ids = {1, &id};
  EXPECT_EQ(QZIGetEntry(&control_, "Form", &ids, nullptr, nullptr, Fresh()), 0);
  QZFieldValueList values = {};
  EXPECT_EQ(QZIGetEntry(&control_, "Form", &ids, nullptr, &values, Fresh()), 0);
  ASSERT_EQ(values.numItems, 1u);
  EXPECT_STREQ(values.fieldValueList[0].value.u.charVal, "not asked for");
  FreeQZFieldValueList(&values, QZ_FALSE);
}

TEST_F(PluginTest, GetEntryKeepsEarlierEntriesAndMergesTheHostsOnFailure) {
  QZAddErrorMessage(&status_, 1, 52, "earlier");
  host_->replyStatus = {{2, 302}};
  host_->results[324] = 0;
  EXPECT_EQ(QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, &status_), 2);
  EXPECT_EQ(Status(), (Log{"2:9905:QZIGetEntry", "2:302:from the host", "1:52:earlier"}));
}

TEST_F(PluginTest, CreateEntryGivesTheNewIdAndShowsTheHostTheValues) {
  char text[] = "Hello";
  QZFieldValueStruct field = CharField(8, text);
  QZFieldValueList fields = {1, &field};
  QZEntryIdType id;
  std::memset(id, 'z', sizeof id);
  EXPECT_EQ(QZICreateEntry(&control_, "Form", &fields, id, Fresh()), 0);
  EXPECT_STREQ(id, "000000000000042");
  EXPECT_EQ(host_->seen, (Log{"create Form with 8=\"Hello\""}));
  EXPECT_EQ(control_.cacheId, 4242);
}

TEST_F(PluginTest, SetEntryWithoutValuesAsksNothing) {
  QZAddErrorMessage(&status_, 1, 52, "earlier");
  QZStatusList earlier = status_;  // the reset empties the list, the entries stay the caller's
  QZFieldValueList empty = {};
  EXPECT_EQ(QZISetEntry(&control_, "Form", nullptr, &empty, 0, 0, &status_), 0);
  EXPECT_EQ(status_.numItems, 0u);
  EXPECT_TRUE(host_->log.empty());
  FreeQZStatusList(&earlier, QZ_FALSE);
}

TEST_F(PluginTest, GetServerInfoAndPropsMoveTheirLists) {
  QZULong32 items[] = {4, 55};
  QZServerInfoRequestList request = {2, items};
  QZServerInfoList info = {};
  EXPECT_EQ(QZIGetServerInfo(&control_, &request, &info, Fresh()), 0);
  ASSERT_EQ(info.numItems, 2u);
  EXPECT_EQ(info.serverInfoList[0].value.u.intVal, 40);
  EXPECT_STREQ(info.serverInfoList[1].value.u.charVal, "UTF-8");
  FreeQZServerInfoList(&info, QZ_FALSE);

  // Server properties leave the cache id as it was.
  control_.cacheId = 9;
  QZULong32 numbers[] = {20};
  QZUnsignedIntList props = {1, numbers};
  QZPropList out = {};
  EXPECT_EQ(QZIGetServerProps(&control_, &props, &out, Fresh()), 0);
  ASSERT_EQ(out.numItems, 1u);
  EXPECT_STREQ(out.propList[0].value.u.charVal, "prop 20");
  EXPECT_EQ(control_.cacheId, 9);
  FreeQZPropList(&out, QZ_FALSE);
}

TEST_F(PluginTest, SearchesRebuildTheQualifierAndTakeTheHostsLists) {
  QZRelOpStruct rel = {};
  rel.operation = QZ_REL_OP_EQUAL;
  rel.operandLeft.tag = QZ_FVA_FIELD;
  rel.operandLeft.u.fieldId = 1;
  rel.operandRight.tag = QZ_FVA_VALUE;
  rel.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  QZQualifierStruct qualifier = {};
  qualifier.operation = QZ_COND_OP_REL_OP;
  qualifier.u.relOp = &rel;
  QZEntryListList list = {};
  QZULong32 matches = 0;
  EXPECT_EQ(QZIGetListEntry(&control_, "Form", &qualifier, nullptr, nullptr, 0, 10, 0, &list, &matches, Fresh()), 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.entryListList[0].shortDesc, "first match");
  EXPECT_EQ(matches, 1u);
  FreeQZEntryListList(&list, QZ_FALSE);
  EXPECT_EQ(host_->seen, (Log{"search op 4 fields 0"}));
  EXPECT_EQ(QZIGetListEntry(&control_, "Form", nullptr, nullptr, nullptr, 0, 10, 0, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:105:"}));

  QZEntryListFieldValueList withFields = {};
  EXPECT_EQ(QZIGetListEntryWithFields(&control_, "Form", nullptr, nullptr, nullptr, 0, 10, 0, &withFields, &matches,
                                      Fresh()),
            0);
  ASSERT_EQ(withFields.numItems, 1u);
  EXPECT_STREQ(withFields.entryListFieldValueList[0].entryValues->fieldValueList[0].value.u.charVal, "listed");
  EXPECT_EQ(matches, 7u);
  FreeQZEntryListFieldValueList(&withFields, QZ_FALSE);
}

TEST_F(PluginTest, KeywordValueIsTheCallersAfterwards) {
  QZValueStruct value = {};
  EXPECT_EQ(QZIConvertKeyWordToValue(7, &value, Fresh()), 0);
  EXPECT_STREQ(value.u.charVal, "keyword 7");
  FreeQZValueStruct(&value, QZ_FALSE);
}

std::string Header(uint32_t flag, uint32_t length) {
  uint32_t words[2] = {htonl(flag), htonl(length)};
  return std::string(reinterpret_cast<const char *>(words), sizeof words);
}

TEST_F(PluginTest, BlobRunsItsSlotsInOrder) {
  host_->buffer = Header(0, 5) + "hello";
  host_->bufferSet = true;
  RunSequences({
      {"QZIGetEntryBLOB",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZLocStruct loc = {};
         loc.locType = QZ_LOC_BUFFER;
         int rc = QZIGetEntryBLOB(c, "Form", nullptr, 9, &loc, s);
         std::free(loc.u.buf.buffer);
         return rc;
       },
       {"322(1,80)", "325", "323(1)"}, 325, true},
  });
}

TEST_F(PluginTest, BlobHeadersAreCheckedAgainstTheReply) {
  struct Case {
    std::string buffer;
    int rc;
    const char *appended;
    std::string data;
  } cases[] = {
      {Header(0, 0), 0, nullptr, ""},
      {std::string(7, '\0'), 2, "QZIGetEntryBLOB -- output buffer header", ""},
      {Header(0, 5) + "hello", 0, nullptr, "hello"},
      {Header(0, 6) + "hello", 2, "QZIGetEntryBLOB -- output buffer header", ""},
      {Header(0, 0xFFFFFFFFu) + "hello", 2, "QZIGetEntryBLOB -- output buffer header", ""},
      {"", 2, "QZIGetEntryBLOB -- output buffer NULL", ""},
  };
  for (const Case &c : cases) {
    FreeQZStatusList(&status_, QZ_FALSE);
    host_->buffer = c.buffer;
    host_->bufferSet = !c.buffer.empty();
    QZLocStruct loc = {};
    loc.locType = QZ_LOC_BUFFER;
    EXPECT_EQ(QZIGetEntryBLOB(&control_, "Form", nullptr, 9, &loc, Fresh()), c.rc) << c.buffer.size();
    if (c.appended != nullptr) {
      EXPECT_EQ(Status(), (Log{std::string("2:9905:") + c.appended}));
      EXPECT_EQ(loc.u.buf.buffer, nullptr);
      continue;
    }
    ASSERT_NE(loc.u.buf.buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(loc.u.buf.buffer), loc.u.buf.bufSize), c.data);
    std::free(loc.u.buf.buffer);
  }
}

TEST_F(PluginTest, BlobExpandsACompressedReply) {
  const std::string plain(1000, 'q');
  unsigned char *packed = nullptr;
  QZULong32 packedLength = 0;
  ASSERT_EQ(QZCompressMemToMem(6, reinterpret_cast<const unsigned char *>(plain.data()),
                               static_cast<QZULong32>(plain.size()), &packed, &packedLength),
            0);
  host_->buffer = Header(1, packedLength) + std::string(reinterpret_cast<char *>(packed), packedLength);
  host_->bufferSet = true;
  std::free(packed);
  QZLocStruct loc = {};
  loc.locType = QZ_LOC_BUFFER;
  EXPECT_EQ(QZIGetEntryBLOB(&control_, "Form", nullptr, 9, &loc, Fresh()), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(loc.u.buf.buffer), loc.u.buf.bufSize), plain);
  EXPECT_EQ(control_.cacheId, 4242);
  std::free(loc.u.buf.buffer);

  // A file location is refused before the host is asked.
  host_->log.clear();
  loc = {};
  loc.locType = QZ_LOC_FILENAME;
  EXPECT_EQ(QZIGetEntryBLOB(&control_, "Form", nullptr, 9, &loc, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:8700:Must be QZ_LOC_BUFFER"}));
  EXPECT_TRUE(host_->log.empty());
}

TEST(PluginTextList, MovesTheTextsAndLeavesTheSourceReleasable) {
  QZTextStringList source = {3, static_cast<char **>(std::calloc(3, sizeof(char *)))};
  const char *texts[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) source.textStringList[i] = strdup(texts[i]);
  char *second = source.textStringList[1];
  QZTextStringList target = {};
  EXPECT_EQ(QzTSLToQZTSL(&target, &source), 0);
  ASSERT_EQ(target.numItems, 3u);
  EXPECT_EQ(target.textStringList[1], second);
  EXPECT_EQ(source.textStringList, nullptr);
  FreeQZTextStringList(&source, QZ_FALSE);  // nothing left to release twice
  FreeQZTextStringList(&target, QZ_FALSE);
}

}  // namespace
