/*
 * The frame of the version mapping: every step without a session, the
 * mapping error with its substitute stub, the stubs a step does not list,
 * the session's mapping buffers (reused, zeroed, grown, released with the
 * session), the data-type checks of the old steps and the error replies of
 * the version-8 entry stubs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/qz_alloc.h"
#include "mapping/mapping.h"
#include "mapping/mapping_internal.h"
#include "stubs/fake_client.h"
#include "wire/wire_records.h"

namespace {

using Step = void *(*)(QzStubFn *, void *);
const Step kSteps[] = {
    QZMapArgumentToVersion13,  QZMapArgumentToVersion12,  QZMapArgumentToVersion11,  QZMapArgumentToVersion10,
    QZMapArgumentToVersion9,   QZMapArgumentToVersion8,   QZMapArgumentToVersion7,   QZMapResponseFromVersion7,
    QZMapResponseFromVersion8, QZMapResponseFromVersion9, QZMapResponseFromVersion10, QZMapResponseFromVersion11,
    QZMapResponseFromVersion12, QZMapResponseFromVersion13,
};

/* The stubs of every version a step may meet. */
const QzStubFn kSomeStubs[] = {qzgetserverinfo_14, qzgetserverinfo_13, qzgetserverinfo_12,
                               qzgetserverinfo_11, qzgetserverinfo_10, qzgetserverinfo_7,
                               qzgetimage_14,      qzcreatemultiplefields_14};

TEST(MappingFrame, WithoutSessionEveryStepAnswersNullAndChangesNothing) {
  wiretest::ClearCurrentSession();
  int record = 0;
  for (Step step : kSteps) {
    for (QzStubFn s : kSomeStubs) {
      QzStubFn stub = s;
      EXPECT_EQ(step(&stub, &record), nullptr);
      EXPECT_EQ(stub, s);
    }
  }
  QzStubFn stub = qzgetserverinfo_14;
  EXPECT_EQ(ReturnMappingError(&stub, 288), nullptr);
  EXPECT_EQ(stub, qzgetserverinfo_14);
  EXPECT_EQ(dummystatusonly_5(&record, nullptr), nullptr);
}

TEST(MappingFrame, StubsAStepDoesNotListPassUnchanged) {
  wiretest::TestSession ts;
  int record = 0;
  /* The substitute stub, a function that is no stub, stubs of versions a
   * step does not start from, and the envelope's version-11 stub (whose
   * records no step converts). */
  const QzStubFn foreign[] = {dummystatusonly_5, reinterpret_cast<QzStubFn>(&ReturnMappingError),
                              qzgetserverinfo_7, qzencryptrpc_11, qzcreateuser_10};
  for (Step step : kSteps) {
    for (QzStubFn s : foreign) {
      /* The step to version 10 passes the envelope with its stub swapped
       * (its own tests cover that). */
      if (step == QZMapArgumentToVersion10 && s == qzencryptrpc_11) continue;
      /* The reply step from version 7 lifts a version-7 reply to version 8
       * (its own tests cover that). */
      if (step == QZMapResponseFromVersion7 && s == qzgetserverinfo_7) continue;
      /* The step to version 9 sends the user creation with its version-9
       * stub (the leading part of the version-10 record). */
      if (step == QZMapArgumentToVersion9 && s == qzcreateuser_10) continue;
      QzStubFn stub = s;
      EXPECT_EQ(step(&stub, &record), &record);
      EXPECT_EQ(stub, s);
    }
  }
  /* A stub of a version a step does not start from passes, and nothing is
   * allocated for it. */
  const Step old[] = {QZMapArgumentToVersion10, QZMapArgumentToVersion7, QZMapResponseFromVersion7,
                      QZMapResponseFromVersion10};
  for (Step step : old) {
    QzStubFn stub = qzgetserverinfo_12;
    EXPECT_EQ(step(&stub, &record), &record);
    EXPECT_EQ(stub, qzgetserverinfo_12);
  }
  EXPECT_EQ(ts.get()->apiMappingStructures13, nullptr) << "passing allocates nothing";
}

TEST(MappingFrame, MappingErrorMakesTheSubstituteAnswerWithOneError) {
  wiretest::TestSession ts;
  QzStubFn stub = qzgetimage_14;
  void *record = ReturnMappingError(&stub, 310);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(record, &ts.get()->mappingError);
  EXPECT_EQ(ts.get()->mappingError, 310u);

  stubtest::FakeClient fc;
  for (int round = 0; round < 2; ++round) { /* rewritten, not appended */
    auto *reply = static_cast<SessionStatusOnlyReply *>(stub(record, fc.get()));
    ASSERT_EQ(reply, &ts.get()->dummyReply);
    ASSERT_EQ(reply->status.numItems, 1u);
    EXPECT_EQ(reply->status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
    EXPECT_EQ(reply->status.statusList[0].messageNum, 310);
  }
  EXPECT_EQ(fc.calls, 0);
  QZULong32 zero = 0;
  auto *empty = static_cast<SessionStatusOnlyReply *>(dummystatusonly_5(&zero, fc.get()));
  EXPECT_EQ(empty->status.numItems, 0u);
}

TEST(MappingFrame, BufferIsReusedZeroedGrownAndReleasedWithTheSession) {
  wiretest::TestSession ts;
  SessionControlBlock *s = ts.get();
  auto *a = static_cast<unsigned char *>(qz::mapping::MappingBuffer(s, qz::mapping::kArg13SetField, 64));
  ASSERT_NE(a, nullptr);
  std::memset(a, 0xAB, 64);
  auto *b = static_cast<unsigned char *>(qz::mapping::MappingBuffer(s, qz::mapping::kArg13SetField, 32));
  EXPECT_EQ(b, a) << "a smaller record reuses the buffer";
  for (int i = 0; i < 64; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;
  auto *c = static_cast<unsigned char *>(qz::mapping::MappingBuffer(s, qz::mapping::kArg13SetField, 4096));
  ASSERT_NE(c, nullptr);
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(c[i], 0);
  EXPECT_NE(qz::mapping::MappingBuffer(s, qz::mapping::kReply13GetField, 8), c) << "one buffer per slot";
  EXPECT_EQ(qz::mapping::MappingBuffer(s, qz::mapping::kBufferSlotCount, 8), nullptr);

  qz::SetAllocFailAt(1);
  EXPECT_EQ(qz::mapping::MappingBuffer(s, qz::mapping::kArg12SetFilter, 8), nullptr);
  qz::SetAllocFailAt(0);
  /* The session's release frees every buffer; the sanitizer checks it. */
}

TEST(MappingFrame, FieldValueTypesOfOldServers) {
  struct Case {
    std::vector<uint32_t> types;
    bool pre8, pre9;
  } cases[] = {
      {{}, true, true},
      {{2, 4, 6, 9, 11, 34}, true, true},
      {{2, 12}, false, false},  /* currency */
      {{13}, false, false},     /* date */
      {{14, 2}, false, false},  /* time of day */
      {{37}, false, true},      /* attachment pool */
      {{4, 42}, false, true},   /* view */
      {{43}, false, true},      /* display */
  };
  for (const Case &c : cases) {
    std::vector<QzFieldValueStruct> values(c.types.size());
    for (size_t i = 0; i < c.types.size(); ++i) values[i].value.dataType = c.types[i];
    QzFieldValueList list = {static_cast<uint32_t>(values.size()), values.data()};
    EXPECT_EQ(AreFieldValuesSupportedInPreV8(&list) != 0, c.pre8) << c.types.size();
    EXPECT_EQ(AreFieldValuesSupportedInPreV9(&list) != 0, c.pre9) << c.types.size();
  }
  EXPECT_TRUE(AreFieldValuesSupportedInPreV8(nullptr));
  EXPECT_TRUE(AreFieldValuesSupportedInPreV9(nullptr));
}

TEST(MappingFrame, ErrorRepliesOfTheVersion8EntryStubs) {
  wiretest::TestSession ts;
  QzCntErrorArg arg = {};
  arg.control.cacheId = 77;
  std::strcpy(arg.control.user, "Demo");
  arg.messageNumber = 283;

  arg.stub = qzsetentry_8;
  auto *status = static_cast<QzStatusOnly6Out *>(qzCntErrorProc(&arg));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->control.cacheId, 77);
  EXPECT_STREQ(status->control.user, "Demo");
  ASSERT_EQ(status->status.QzStatusList6_len, 1u);
  EXPECT_EQ(status->status.QzStatusList6_val[0].messageType, static_cast<uint32_t>(QZ_MESSAGE_TYPE_ERROR));
  EXPECT_EQ(status->status.QzStatusList6_val[0].messageNum, 283);
  EXPECT_STREQ(status->status.QzStatusList6_val[0].appendedText, "");

  for (QzStubFn stub : {qzcreateentry_8, qzmergeentry_8}) {
    arg.stub = stub;
    auto *created = static_cast<QzCreateEntry6Out *>(qzCntErrorProc(&arg));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->control.cacheId, 77);
    EXPECT_EQ(created->entryId[0], '\0') << "the block is zeroed before each use";
    ASSERT_EQ(created->status.QzStatusList6_len, 1u);
    EXPECT_EQ(created->status.QzStatusList6_val[0].messageNum, 283);
  }
  for (QzStubFn stub : {qzsetentry_9, qzcreateentry_14, qzgetentry_8, dummystatusonly_5}) {
    arg.stub = stub;
    EXPECT_EQ(qzCntErrorProc(&arg), nullptr);
  }
  wiretest::ClearCurrentSession();
  arg.stub = qzsetentry_8;
  EXPECT_EQ(qzCntErrorProc(&arg), nullptr);
  ts.MakeCurrent();
}

}  // namespace
