/*
 * The steps between versions 11 and 10: every procedure with a version-11
 * stub taken down and its reply back up (114 converted, 5 passed with their
 * stub swapped, the entry list in blocks left alone), the losses a caller
 * can see as a warning, the caller's record never written, and the buffers
 * released before reuse, when the reply comes back and at the end of the
 * session (the leak checker sees the rest).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "apisrv/apisrv.h"
#include "apisrv/families_10.h"
#include "base/qz_alloc.h"
#include "mapping/mapping.h"
#include "mapping/mapping_internal.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using qz::stubs::StubFor;

struct Zeroed {
  explicit Zeroed(size_t size) : p(std::calloc(1, size)) {}
  ~Zeroed() { std::free(p); }
  void *p;
};

constexpr uint32_t kGetListEntryBlocks = 135;

TEST(Step10, EveryProcedureOfVersion11GoesDownAndComesBack) {
  wiretest::TestSession ts;
  std::set<uint32_t> converted, passed, left, repliesConverted, repliesPassed;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != 11) continue;
    SCOPED_TRACE(e.family);
    Zeroed request(e.requestSize);
    QzStubFn stub = e.stub;
    void *mapped = QZMapArgumentToVersion10(&stub, request.p);
    const QzStubFn old = StubFor(e.procedure, 10);
    if (old == nullptr) {
      EXPECT_EQ(mapped, request.p);
      EXPECT_EQ(stub, e.stub);
      left.insert(e.procedure);
      continue;
    }
    ASSERT_EQ(stub, old);
    (mapped == request.p ? passed : converted).insert(e.procedure);
    const QzStubInfo *row = qz::stubs::FindStub(old);
    Zeroed reply(row->replySize);
    void *lifted = QZMapResponseFromVersion10(&stub, reply.p);
    if (lifted == reply.p) {
      EXPECT_EQ(stub, old) << "passed replies keep their stub";
      repliesPassed.insert(e.procedure);
    } else {
      EXPECT_EQ(stub, e.stub);
      repliesConverted.insert(e.procedure);
    }
  }
  EXPECT_EQ(converted.size(), 114u);
  EXPECT_EQ(passed, (std::set<uint32_t>{90, 91, 92, 93, 98}));
  EXPECT_EQ(left, std::set<uint32_t>{kGetListEntryBlocks});
  EXPECT_EQ(repliesConverted, converted);
  EXPECT_EQ(repliesPassed, passed);
}

TEST(Step10, EveryFamilyHasABufferSlot) {
  size_t count = 0;
  qz::apisrv::Families10(&count);
  EXPECT_EQ(count, static_cast<size_t>(qz::mapping::kFamily10Last - qz::mapping::kFamily10First + 1));
}

/* Impersonation left out and a locale cut: the request goes, with a
 * warning for each naming the record; the caller's record is read only, so a retry
 * sends the same. */
TEST(Step10, LossesBecomeAWarningAndTheCallersRecordStays) {
  wiretest::TestSession ts;
  QzCreateActiveLink11In request = {};
  std::strcpy(request.control.user, "Demo");
  std::strcpy(request.control.impersonation, "Boss");
  request.control.localeInfo.locale = const_cast<char *>("en_US.ISO8859-15@euro");
  request.control.localeInfo.charSet = const_cast<char *>("ISO-8859-15");
  unsigned char auth[] = {9, 9};
  request.control.authString = QzByteList{1, 2, auth};
  request.name = const_cast<char *>("Lookup");
  QzCreateActiveLink11In before;
  std::memcpy(&before, &request, sizeof request);
  for (int attempt = 0; attempt < 2; ++attempt) {
    QzStubFn stub = qzcreateactivelink_11;
    qz::mapping::QZClearMappingWarning();
    auto *down = static_cast<QzCreateActiveLink10In *>(QZMapArgumentToVersion10(&stub, &request));
    ASSERT_EQ(stub, qzcreateactivelink_10);
    EXPECT_STREQ(down->control.locale, "en_US.ISO8859-1");
    EXPECT_EQ(down->name, request.name);
    EXPECT_NE(down->control.authString.bytes_val, auth);
    EXPECT_EQ(std::memcmp(&before, &request, sizeof request), 0) << "the caller's record is not written";
    QZStatusList status = {};
    qz::mapping::QZReportMappingWarning(&status);
    ASSERT_EQ(status.numItems, 2u);
    for (QZULong32 i = 0; i < status.numItems; ++i) {
      EXPECT_EQ(status.statusList[i].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_WARNING));
      EXPECT_NE(std::string(status.statusList[i].appendedText).find("CreateActiveLink request: "), std::string::npos)
          << status.statusList[i].appendedText;
    }
    EXPECT_NE(std::string(status.statusList[0].appendedText).find("control.locale cut to 15 bytes"),
              std::string::npos)
        << status.statusList[0].appendedText;
    EXPECT_NE(std::string(status.statusList[1].appendedText).find("control.impersonation left out"),
              std::string::npos)
        << status.statusList[1].appendedText;
    FreeQZStatusList(&status, 0);
  }
  /* The reply releases what the request's conversion built. */
  QzStatusOnly6Out reply = {};
  QzStubFn stub = qzcreateactivelink_10;
  EXPECT_NE(QZMapResponseFromVersion10(&stub, &reply), &reply);
  EXPECT_EQ(stub, qzcreateactivelink_11);
}

/* The structure-text request: the name cut into a buffer of the step's,
 * released when the reply comes back; a bulk entry's operations likewise.
 * Repeated, nothing is left (leak checker). */
TEST(Step10, WhatTheConvertersBuildIsReleased) {
  wiretest::TestSession ts;
  const std::string name(40, 'n');
  QzGetStructureText11In text = {};
  text.objName = const_cast<char *>(name.c_str());
  QzBulkEntryArgStruct11 ops[2] = {};
  ops[0].entryCallType = kQzBulkCreate;
  ops[0].QzBulkEntryArgStruct11_u.createEntry.control.localeInfo.locale = const_cast<char *>("de_DE");
  ops[1].entryCallType = kQzBulkXmlDelete;
  QzBulkEntry11In bulk = {};
  bulk.args_len = 2;
  bulk.args_val = ops;
  for (int i = 0; i < 50; ++i) {
    QzStubFn stub = qzgetstructuretext_11;
    auto *down = static_cast<QzGetStructureText6In *>(QZMapArgumentToVersion10(&stub, &text));
    ASSERT_EQ(stub, qzgetstructuretext_10);
    EXPECT_EQ(std::string(down->objName), name.substr(0, 31));
    if (i % 2 == 1) { /* every other time the reply comes back */
      QzStatusBuffer6Out reply = {};
      EXPECT_NE(QZMapResponseFromVersion10(&stub, &reply), &reply);
      EXPECT_EQ(down->objName, nullptr);
    }
    stub = qzbulkentry_11;
    auto *ops10 = static_cast<QzBulkEntryIn *>(QZMapArgumentToVersion10(&stub, &bulk));
    ASSERT_EQ(stub, qzbulkentry_10);
    ASSERT_EQ(ops10->args_len, 2u);
    EXPECT_STREQ(ops10->args_val[0].QzBulkEntryArgStruct_u.createEntry.control.locale, "de_DE");
  }
  /* A bulk reply: the raw reply's results leave it, the version-11 results
   * come with empty control records. */
  auto *results = static_cast<QzBulkEntryReturn *>(std::calloc(1, sizeof(QzBulkEntryReturn)));
  results[0].entryCallType = kQzBulkCreate;
  std::strcpy(results[0].QzBulkEntryReturn_u.createEntryRet.control.locale, "de_DE");
  results[0].QzBulkEntryReturn_u.createEntryRet.control.authString =
      QzByteList{1, 1, static_cast<unsigned char *>(std::calloc(1, 1))};
  QzBulkEntryOut raw = {};
  raw.results_len = 1;
  raw.results_val = results;
  QzStubFn stub = qzbulkentry_10;
  auto *up = static_cast<QzBulkEntry11Out *>(QZMapResponseFromVersion10(&stub, &raw));
  ASSERT_EQ(stub, qzbulkentry_11);
  EXPECT_EQ(raw.results_val, nullptr);
  ASSERT_EQ(up->results_len, 1u);
  EXPECT_EQ(up->results_val[0].QzBulkEntryReturn11_u.createEntryRet.control.localeInfo.locale, nullptr);
  std::free(up->results_val);
}

/* A step that cannot convert ends the call with the converter's code and
 * leaves nothing built. */
TEST(Step10, FailingConverterBecomesTheMappingError) {
  wiretest::TestSession ts;
  unsigned char auth[] = {1};
  QzGetEntry11In request = {};
  request.control.authString = QzByteList{1, 1, auth};
  QzStubFn stub = qzgetentry_11;
  qz::SetAllocFailAt(1);
  void *mapped = QZMapArgumentToVersion10(&stub, &request);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(mapped, &ts.get()->mappingError);
  EXPECT_NE(ts.get()->mappingError, 0u);
}

}  // namespace
