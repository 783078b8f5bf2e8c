/*
 * Every exported call that takes a control record, on one session shared
 * by many threads: each call holds a use of its session while it reads it
 * (so an end waits for it), and a session ended while 32 threads run every
 * call on it leaves each call with the answer it has on a live session, or
 * with 161 (no session); never a freed block, a hang or a failure without
 * a status entry. A copy of a control record kept past the session's end
 * never reaches the next session, even one made at the same address.
 *
 * The calls run with their control record and status list and every other
 * argument zero or null, so most end in their own checks; what matters is
 * the road to the session, which every call takes first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "qzapi.h"
#include "qzapi_xml.h"
#include "session/session_uses.h"
#include "standin.h"

/* The bridge's test hooks (its header passes machine words). */
int LoadQZXMLSharedLibrary();
namespace qz::session {
void SetXMLLibraryNameForTest(const char *fileName);
}

namespace {

template <class T>
T ArgFor(QZControlStruct *control, QZStatusList *status) {
  using Bare = std::remove_cv_t<std::remove_pointer_t<T>>;
  if constexpr (std::is_pointer_v<T> && std::is_same_v<Bare, QZControlStruct>) {
    return control;
  } else if constexpr (std::is_pointer_v<T> && std::is_same_v<Bare, QZStatusList>) {
    return status;
  } else {
    return T{};
  }
}

template <class R, class... A>
int Invoke(R (*fn)(A...), QZControlStruct *control, QZStatusList *status) {
  return static_cast<int>(fn(ArgFor<A>(control, status)...));
}

/* The two keyword routines answer in a buffer of the caller's (256
 * bytes) and have no status list: 0 when they gave an answer, else 2. */
int ConvertKeyword(QZControlStruct *control, QZStatusList *) {
  char buffer[256] = {};
  int error = 0;
  return QZConvertKeywordToText(control, 1, "", nullptr, "", &error, buffer) != nullptr && error == 0 ? 0 : 2;
}

int CheckKeyword(QZControlStruct *control, QZStatusList *) {
  char buffer[256] = {};
  char text[] = "$USER$";
  QZULong32 type = 0;
  char *made = nullptr;
  int error = 0;
  const char *out = QZCheckStringForKeyword(control, buffer, text, &type, nullptr, "", 1, &made, &error);
  std::free(made);
  return out != nullptr && error == 0 ? 0 : 2;
}

/* Recording goes to files of a folder of the test's own, removed at its
 * end. */
std::string &LogFolder() {
  static std::string folder;
  return folder;
}

int StartRecording(QZControlStruct *control, QZStatusList *status) {
  const std::string cmd = LogFolder() + "/cmd.log", res = LogFolder() + "/res.log";
  return QZStartRecording(control, cmd.c_str(), res.c_str(), status);
}

struct ExportedCall {
  const char *name;
  int (*run)(QZControlStruct *, QZStatusList *);
};

/* The session's own start and end are the other side of the walk. */
#define QZ_WALK(X)                                                                                      \
  X(QZGetListEntry) X(QZGetListEntryWithFields) X(QZGetOneEntryWithFields) X(QZGetEntryStatistics)      \
  X(QZGetEntry) X(QZCreateEntry) X(QZSetEntry) X(QZDeleteEntry) X(QZMergeEntry) X(QZGetListEntryBlocks) \
  X(QZGetMultipleEntries) X(QZServiceEntry) X(QZGetEntryBLOB) X(QZGetListEntryWithMultiSchemaFields)    \
  X(QZLoadQZQualifierStruct) X(QZSetSessionVariable) X(QZGetSessionVariable)                            \
  X(QZSetSessionConfiguration) X(QZGetSessionConfiguration) X(QZSetLogging) X(QZCancel) X(QZSignal)     \
  X(QZValidateFormCache) X(QZBeginBulkEntryTransaction) X(QZEndBulkEntryTransaction) X(QZGetListGroup)  \
  X(QZGetListUser) X(QZVerifyUser) X(XQZReleaseCurrentUser) X(QZGetServerInfo) X(QZGetListSQL)          \
  X(QZExpandSSMenu) X(QZExpandDDMenu) X(QZGetListServer) X(QZExecuteProcess) X(QZGetLocalizedValue)     \
  X(QZGetMultipleLocalizedValues) X(QZGetFullTextInfo) X(QZSetFullTextInfo) X(QZSetServerInfo)          \
  X(QZGetServerStatistics) X(XQZGetStructureText) X(QZDateToJulianDate) X(QZJulianDateToDate)           \
  X(QZBeginClientManagedTransaction) X(QZEndClientManagedTransaction)                                  \
  X(QZSetClientManagedTransaction) X(QZRemoveClientManagedTransaction) X(XQZExportFile)                 \
  X(XQZExpandQueryMenu) X(QZSetSupportFile) X(QZDeleteSupportFile) X(QZExport) X(QZExportToFile)        \
  X(QZImport) X(QZImportFromFile) X(QZUnImport) X(QZGetSupportFile) X(QZCreateSupportFile)              \
  X(QZGetListSupportFile) X(QZGetCharMenu) X(QZSetCharMenu) X(QZCreateCharMenu) X(QZDeleteCharMenu)     \
  X(QZGetListCharMenu) X(QZGetMultipleCharMenus) X(QZExpandCharMenu) X(QZGetMultipleVUIs) X(QZSetVUI)   \
  X(QZCreateVUI) X(QZDeleteVUI) X(QZGetContainer) X(QZGetMultipleContainers) X(QZSetContainer)          \
  X(QZCreateContainer) X(QZDeleteContainer) X(QZGetListContainer) X(QZGetSchema) X(QZSetSchema)         \
  X(QZCreateSchema) X(QZDeleteSchema) X(QZGetListSchema) X(QZGetListSchemaWithAlias)                    \
  X(QZGetMultipleSchemas) X(QZGetListImage) X(QZGetImage) X(QZGetMultipleImages) X(QZSetImage)          \
  X(QZCreateImage) X(QZDeleteImage) X(QZGetListField) X(QZGetListVUI) X(QZGetVUI) X(QZGetField)         \
  X(QZGetMultipleFields) X(QZSetField) X(QZCreateField) X(QZDeleteField) X(QZDeleteMultipleFields)      \
  X(QZGetListFieldName) X(QZCreateMultipleFields) X(QZSetMultipleFields)                                \
  X(QZGetListExtSchemaCandidates) X(QZGetMultipleExtFieldCandidates) X(QZGetMultipleEntryPoints)        \
  X(QZDecodeDiary) X(QZDecodeStatusHistory) X(QZEncodeDiary) X(QZEncodeStatusHistory)                   \
  X(QZDecodeQZQualifierStruct) X(QZDecodeQZQualifierStructC) X(QZEncodeQZQualifierStruct)               \
  X(QZEncodeQZQualifierStructC) X(QZDecodeQZAssignStruct) X(QZDecodeQZAssignStructC)                    \
  X(QZEncodeQZAssignStruct) X(QZEncodeQZAssignStructC) X(QZCreateAlertEvent) X(QZRegisterForAlerts)     \
  X(QZDeregisterForAlerts) X(QZGetListAlertUser) X(QZGetAlertCount) X(QZDecodeAlertMessage)             \
  X(QZGetFilter) X(QZGetMultipleFilters) X(QZSetFilter) X(QZCreateFilter) X(QZDeleteFilter)             \
  X(QZGetListFilter) X(QZGetEscalation) X(QZGetMultipleEscalations) X(QZSetEscalation)                  \
  X(QZCreateEscalation) X(QZDeleteEscalation) X(QZGetListEscalation) X(QZGetActiveLink)                 \
  X(QZGetMultipleActiveLinks) X(QZSetActiveLink) X(QZCreateActiveLink) X(QZDeleteActiveLink)            \
  X(QZGetListActiveLink) X(QZGetListRole) X(QZGetListApplicationState) X(QZGetApplicationState)         \
  X(QZSetApplicationState) X(QZGetApplicationMessages) X(QZGetApplicationReports)                       \
  X(QZGetObjectChangeTimes) X(QZGetCacheEvent) X(QZWfdExecute) X(QZWfdGetCurrentLocation)               \
  X(QZWfdGetFieldValues) X(QZWfdSetFieldValues) X(QZWfdGetDebugMode) X(QZWfdSetDebugMode)               \
  X(QZWfdGetFilterQual) X(QZWfdSetQualifierResult) X(QZWfdTerminateAPI) X(QZWfdGetKeywordValue)         \
  X(QZWfdGetUserContext) X(QZWfdSetBreakpoint) X(QZWfdClearBreakpoint) X(QZWfdListBreakpoints)          \
  X(QZWfdClearAllBreakpoints) X(QZRunEscalation) X(QZGetListSQLForActiveLink)                           \
  X(QZExecuteProcessForActiveLink) X(QZGetMultipleCurrencyRatioSets) X(QZGetCurrencyRatio)              \
  X(GetTwoDigitYearCutoff) X(QZXMLCreateEntry) X(QZXMLSetEntry) X(QZXMLGetEntry) X(QZXMLServiceEntry)   \
  X(QZXMLDeleteEntry) X(QZLoadConstructedQueryQualifier) X(QZGetNextToken)                              \
  X(QZTranslateFieldsInQualString)                                                                      \
  X(QZLoadFieldListForParse) X(QZSetUserNameSource) X(QZSetAuthStringSource)                            \
  X(QZSetNativeAuthenticationSource) X(QZGetServerCharSet) X(QZGetClientCharSet)                        \
  X(QZSetImpersonatedUser) X(QZStopRecording) X(QZInitApiSourceGuid)                                   \
  X(QZSetServerPort) X(QZCloseNetworkConnections) X(ValidateQZControlStruct)                            \
  X(ValidateQZControlAndName) X(ValidateQZControlAndAccessName) X(ValidateQZControlSetNames)            \
  X(ValidateQZControlNameGetList) X(ValidateQZControlAccessNameGetList) X(QZParseXMLDocument)           \
  X(QZGetListXMLObjects) X(QZGetSchemaFromXML) X(QZGetFilterFromXML) X(QZGetActiveLinkFromXML)          \
  X(QZGetEscalationFromXML) X(QZGetContainerFromXML) X(QZGetMenuFromXML) X(QZGetVUIFromXML)             \
  X(QZGetDSOMappingFromXML) X(QZGetDSOPoolFromXML) X(QZGetFieldFromXML) X(QZGetSchemaDataFromXML)       \
  X(QZGetImageFromXML) X(QZGetLockBlockFromXML) X(QZSetDocHeaderToXML) X(QZSetDocFooterToXML)           \
  X(QZSetImageToXML) X(QZSetSchemaToXML) X(QZSetFilterToXML) X(QZSetActiveLinkToXML)                    \
  X(QZSetEscalationToXML) X(QZSetContainerToXML) X(QZSetMenuToXML) X(QZSetVUIToXML)                     \
  X(QZSetDSOMappingToXML) X(QZSetDSOPoolToXML) X(QZSetFieldToXML) X(QZGetComplexEntryCreateFromXML)     \
  X(QZPushGetEntryToXML) X(QZPullGetEntryFromXML) X(QZPushCreateEntryToXML)                             \
  X(QZPullCreateEntryFromXML) X(QZPushSetEntryToXML) X(QZPullSetEntryFromXML)                           \
  X(QZPushDeleteEntryToXML) X(QZPullDeleteEntryFromXML) X(QZPushMergeEntryToXML)                        \
  X(QZPullMergeEntryFromXML) X(QZPushGetEntryBlobToXML) X(QZPullGetEntryBlobFromXML)                    \
  X(QZPushGetListEntryWithFieldsToXML) X(QZPullGetListEntryWithFieldsFromXML)                           \
  X(QZPushGetMultipleEntriesToXML) X(QZPullGetMultipleEntriesFromXML) X(QZPushGetListEntryToXML)        \
  X(QZPullGetListEntryFromXML)

#define QZ_WALK_ROW(fn) {#fn, [](QZControlStruct *c, QZStatusList *s) { return Invoke(&fn, c, s); }},
const ExportedCall kCalls[] = {QZ_WALK(QZ_WALK_ROW) {"QZConvertKeywordToText", ConvertKeyword},
                               {"QZCheckStringForKeyword", CheckKeyword},
                               {"QZStartRecording", StartRecording}};
#undef QZ_WALK_ROW
constexpr size_t kCallCount = sizeof kCalls / sizeof kCalls[0];

struct Outcome {
  int rc = 0;
  bool noSession = false; /* 161 among the entries */
  QZLong32 first = 0;     /* the first entry's message */
  bool listEmpty = true;
};

Outcome RunCall(const ExportedCall &call, QZControlStruct control) {
  QZStatusList status{};
  Outcome out;
  out.rc = call.run(&control, &status);
  out.listEmpty = status.numItems == 0;
  if (status.numItems != 0) out.first = status.statusList[0].messageNum;
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    if (status.statusList[i].messageNum == 161) out.noSession = true;
  }
  FreeQZStatusList(&status, 0);
  return out;
}


/* Calls whose answer depends on what the session's other calls left
 * (the client-managed transaction of a server, the current user, an open
 * bulk-entry transaction). */
bool SharesState(const char *name) {
  /* The bulk-entry transaction another thread opened queues the entry
   * writes (0, nothing sent) until it ends; calls are served in turn, so it
   * may stay open for a round of the other threads' calls. */
  for (const char *shared : {"QZBeginClientManagedTransaction", "QZEndClientManagedTransaction",
                             "QZSetClientManagedTransaction", "QZRemoveClientManagedTransaction",
                             "XQZReleaseCurrentUser", "QZBeginBulkEntryTransaction",
                             "QZEndBulkEntryTransaction", "QZCreateEntry", "QZSetEntry",
                             "QZMergeEntry", "QZDeleteEntry", "QZXMLCreateEntry", "QZXMLSetEntry",
                             "QZXMLDeleteEntry"}) {
    if (std::strcmp(name, shared) == 0) return true;
  }
  return false;
}

class SessionUsesWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    char folder[] = "/tmp/qz_walk_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    LogFolder() = folder;
  }
  void TearDown() override {
    End(&control_);
    server_.Stop();
    std::remove((LogFolder() + "/cmd.log").c_str());
    std::remove((LogFolder() + "/res.log").c_str());
    rmdir(LogFolder().c_str());
  }
  bool Start(QZControlStruct *control) {
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    QZStatusList status{};
    int rc = QZInitialization(control, &status);
    unsetenv("QZTCPPORT");
    FreeQZStatusList(&status, 0);
    return rc <= 1 && control->sessionId != nullptr;
  }
  static void End(QZControlStruct *control) {
    QZStatusList status{};
    if (control->sessionId != nullptr) QZTermination(control, &status);
    FreeQZStatusList(&status, 0);
  }

  standin::StandIn server_;
  QZControlStruct control_ = {};
};

/* One thread, a live session: no call reads the session's block without
 * holding a use of it. */
TEST_F(SessionUsesWalk, EveryCallReadsItsSessionUnderAUse) {
  ASSERT_TRUE(Start(&control_));
  std::vector<std::string> without;
  for (const ExportedCall &call : kCalls) {
    const unsigned long before = qz::session::SessionReadsWithoutUseForTest();
    Outcome out = RunCall(call, control_);
    if (qz::session::SessionReadsWithoutUseForTest() != before) without.push_back(call.name);
    EXPECT_FALSE(out.noSession) << call.name << " lost the live session";
  }
  std::string names;
  for (const std::string &name : without) names += " " + name;
  EXPECT_TRUE(without.empty()) << without.size() << " calls:" << names;
}

/* 32 threads walk every call on copies of one control record while the
 * main thread ends the session; once the end is over each thread walks
 * every call once more. Recording is switched on and off among them, while
 * the other threads' calls write their records. */
TEST_F(SessionUsesWalk, EndingWhileThirtyTwoThreadsRunEveryCall) {
  constexpr int kThreads = 32;
  constexpr int kRounds = 3;
  ASSERT_TRUE(Start(&control_));
  std::vector<int> alone(kCallCount);
  for (size_t i = 0; i < kCallCount; ++i) {
    alone[i] = RunCall(kCalls[i], control_).rc;
  }
  End(&control_);

  for (int round = 0; round < kRounds; ++round) {
    QZControlStruct control = control_;
    ASSERT_TRUE(Start(&control)) << round;
    const QZControlStruct copy = control;
    std::atomic<long> calls{0};
    std::atomic<bool> ended{false};
    std::vector<std::vector<std::string>> odd(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        size_t after = 0; /* calls made since the end was over */
        for (size_t k = 0; after < kCallCount; ++k) {
          const bool over = ended.load();
          const size_t i = (k + static_cast<size_t>(t) * 7) % kCallCount;
          Outcome out = RunCall(kCalls[i], copy);
          calls.fetch_add(1);
          if (over) ++after;
          /* The calls that keep state of their own in the session answer
           * after what other threads did there, but never without a word. */
          const bool expected = out.rc == alone[i] || out.noSession ||
                                (SharesState(kCalls[i].name) && !(out.rc > 1 && out.listEmpty));
          if (!expected) {
            odd[t].push_back(std::string(kCalls[i].name) + " " + std::to_string(out.rc) + " " +
                               std::to_string(out.first));
          }
        }
      });
    }
    while (calls.load() < kThreads * 4) std::this_thread::yield();
    End(&control);
    ended = true;
    for (auto &thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_TRUE(odd[t].empty()) << "round " << round << " thread " << t << ": " << odd[t].front();
    }
  }
}

/* A copy kept past the end, then a new session (often at the same
 * address): every call on the copy finds no session. */
TEST_F(SessionUsesWalk, KeptCopyNeverReachesTheNextSession) {
  for (int round = 0; round < 20; ++round) {
    QZControlStruct control = control_;
    ASSERT_TRUE(Start(&control));
    const QZControlStruct kept = control;
    End(&control);
    QZControlStruct next = control_;
    std::strcpy(next.user, "Other");
    ASSERT_TRUE(Start(&next));
    for (const char *name : {"QZGetServerInfo", "QZSignal", "QZGetSessionConfiguration", "QZGetEntry"}) {
      for (const ExportedCall &call : kCalls) {
        if (std::strcmp(call.name, name) != 0) continue;
        Outcome out = RunCall(call, kept);
        EXPECT_TRUE(out.noSession && out.rc >= 2) << round << " " << name << " " << out.rc;
      }
    }
    End(&next);
  }
}

/* The session's one XML parser on 16 threads at once, then while the
 * session ends: each parse and list is whole (its objects all there) or
 * finds no session. Needs the XML library (QZXML_LIBRARY). */
TEST_F(SessionUsesWalk, SixteenThreadsShareTheSessionsXmlParser) {
  const char *library = std::getenv("QZXML_LIBRARY");
  if (library == nullptr) GTEST_SKIP() << "QZXML_LIBRARY not set";
  qz::session::SetXMLLibraryNameForTest(library);
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  ASSERT_TRUE(Start(&control_));
  const QZControlStruct copy = control_;
  constexpr int kThreads = 16;
  constexpr int kRounds = 200;
  std::atomic<int> done{0};
  std::vector<std::vector<std::string>> odd(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string text = "<root>";
      for (int i = 0; i <= t % 4; ++i) {
        text += "<menu><menuName>M" + std::to_string(i) + "</menuName></menu>";
      }
      text += "</root>";
      const QZULong32 expected = static_cast<QZULong32>(t % 4 + 1);
      QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
      for (int round = 0; round < kRounds; ++round) {
        QZControlStruct control = copy;
        QZStatusList status{};
        QZULong32 found = 0;
        int rc;
        if (round % 2 == 0) {
          QZXMLParsedStream stream = nullptr;
          QZStructItemList parsed = {0, nullptr};
          QZNameList applications = {0, nullptr};
          rc = QZParseXMLDocument(&control, &document, nullptr, &stream, &parsed, &applications, &status);
          found = parsed.numItems;
          FreeQZStructItemList(&parsed, 0);
          FreeQZNameList(&applications, 0);
          FreeQZXMLParsedStream(&stream, 0);
        } else {
          QZObjectInfoList objects = {0, nullptr};
          rc = QZGetListXMLObjects(&control, &document, &objects, &status);
          found = objects.numItems;
          FreeQZObjectInfoList(&objects, 0);
        }
        const bool noSession = status.numItems != 0 && status.statusList[0].messageNum == 161;
        if (!(rc == 0 && found == expected) && !(rc >= 2 && noSession)) {
          odd[t].push_back(std::to_string(round) + ": " + std::to_string(rc) + " " + std::to_string(found) +
                           " " + std::to_string(status.numItems != 0 ? status.statusList[0].messageNum : 0));
        }
        FreeQZStatusList(&status, 0);
        done.fetch_add(1);
      }
    });
  }
  while (done.load() < kThreads * kRounds / 2) std::this_thread::yield();
  End(&control_);
  for (auto &thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(odd[t].empty()) << "thread " << t << " round " << odd[t].front();
  }
}

}  // namespace
