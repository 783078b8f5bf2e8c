/*
 * Proxy.eval and the call wrappers in a live virtual machine, on a build of
 * the bridge whose client API calls are a recording fake (fake/): the
 * method table and the unknown-method reply, the frame on the entry and
 * session wrappers, the entry-block handles and the session written into
 * the proxy, and the bridge's own release routines.
 */
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entry_blocks.h"
#include "fake/fake_calls.h"
#include "handles.h"
#include "jvm_env.h"
#include "local_refs.h"
#include "method_table.h"
#include "session_context.h"
#include "supplementary_class.h"
#include "wrapper_release.h"

/* The eval native, called here with arguments Java could not pass. */
extern "C" jobject JNICALL Java_com_vexo_qzsys_api_Proxy_eval(JNIEnv *, jobject, jobjectArray);

namespace {

using namespace qzjni;
using qzjni_test::Checked;
using qzjni_test::JniTest;

/* The methods whose wrappers carry their call (the others answer as an
 * unknown method for now), with the length of their result array. */
const struct {
  const char *name;
  int slots;
  bool real = false; /* the call is the client library's own (no record) */
} kCarried[] = {
    {"QZGetEntry", 7},          {"QZSetEntry", 8},           {"QZCreateEntry", 6},
    {"QZDeleteEntry", 6},       {"QZCloseNetworkConnections", 3}, {"QZMergeEntry", 7},
    {"QZGetListEntry", 12},     {"QZGetListEntryWithFields", 12}, {"QZGetListEntryBlocks", 15},
    {"QZGetEntryBlock", 6},     {"QZFreeEntryBlock", 4},     {"QZGetEntryStatistics", 9},
    {"QZGetMultipleEntries", 8}, {"QZGetEntryBLOB", 7},      {"QZServiceEntry", 8},
    {"QZLoadQZQualifierStruct", 7}, {"QZInitialization", 3}, {"QZTermination", 3},
    {"QZInitializationWithLogs", 6}, {"QZBeginBulkEntryTransaction", 3}, {"QZEndBulkEntryTransaction", 5}, {"QZGetServerCharSet", 4},
    {"QZGetClientCharSet", 4},  {"QZSetImpersonatedUser", 4}, {"QZSetSessionVariable", 5},
    {"QZGetSessionVariable", 5}, {"QZGetTextForErrorMessage", 4}, {"QZInitApiSourceGuid", 4},
    {"QZGetServerInfo", 5},
    {"QZVerifyUser", 6},        {"QZGetListGroup", 6},       {"QZGetListUser", 6},
    {"QZGetListRole", 7},       {"QZCreateUser", 15},        {"QZDeleteUser", 7},
    {"QZCreateGroup", 11},      {"QZDeleteGroup", 7},
    {"QZEncodeQZAssignStruct", 5}, {"QZDecodeQZAssignStruct", 5},
    {"QZEncodeQZQualifierStruct", 5}, {"QZDecodeQZQualifierStruct", 5}, {"QZEncodeStatusHistory", 5},
    {"QZDecodeStatusHistory", 5}, {"QZEncodeDiary", 5},      {"QZDecodeDiary", 5},
    {"QZDateToJulianDate", 5},  {"QZJulianDateToDate", 5},
    {"QZCreateAlertEvent", 11}, {"QZRegisterForAlerts", 5},  {"QZDeregisterForAlerts", 4},
    {"QZGetListAlertUser", 4},  {"QZGetAlertCount", 5},      {"QZDecodeAlertMessage", 14},
    {"QZSetServerInfo", 4},     {"QZSignal", 4},             {"QZGetServerStatistics", 5},
    {"QZGetListSQL", 7},        {"QZExecuteProcess", 6},     {"QZSetServerPort", 6},
    {"QZSetLogging", 4},        {"QZValidateFormCache", 14}, {"QZGetLocalizedValue", 6},
    {"QZGetMultipleLocalizedValues", 6}, {"QZSetSessionConfiguration", 5}, {"QZGetSessionConfiguration", 5},
    {"QZGetMultipleCurrencyRatioSets", 5}, {"QZGetCurrencyRatio", 7}, {"QZGetListApplicationState", 4},
    {"QZGetApplicationState", 5}, {"QZSetApplicationState", 5}, {"QZGetApplicationMessages", 5},
    {"QZGetApplicationReports", 5},
    {"QZExport", 8},            {"QZExportToFile", 8},       {"QZImport", 6},
    {"QZUnImport", 6},          {"QZImportFromFile", 6},
    {"QZParseXMLDocument", 8},  {"QZGetListXMLObjects", 5},
    {"QZGetComplexEntryCreateFromXML", 6, true}, {"QZGetSchemaFromXML", 27, true},
    {"QZGetContainerFromXML", 20, true}, {"QZGetMenuFromXML", 15, true}, {"QZGetVUIFromXML", 10, true},
    {"QZGetDSOMappingFromXML", 30, true}, {"QZGetDSOPoolFromXML", 19, true}, {"QZGetFieldFromXML", 22, true},
    {"QZGetSchemaDataFromXML", 9, true}, {"QZGetLockBlockFromXML", 9, true},
    {"QZGetFilterFromXML", 22, true}, {"QZGetActiveLinkFromXML", 26, true}, {"QZGetEscalationFromXML", 19, true},
    {"QZSetDocHeaderToXML", 4, true}, {"QZSetDocFooterToXML", 4, true}, {"QZSetSchemaToXML", 27, true},
    {"QZSetContainerToXML", 20, true}, {"QZSetMenuToXML", 15, true}, {"QZSetVUIToXML", 10, true},
    {"QZSetDSOMappingToXML", 30, true}, {"QZSetDSOPoolToXML", 19, true}, {"QZSetFieldToXML", 22, true},
    {"QZSetFilterToXML", 22, true}, {"QZSetActiveLinkToXML", 26, true}, {"QZSetEscalationToXML", 19, true},
    {"QZXMLCreateEntry", 8},    {"QZXMLGetEntry", 8},        {"QZXMLServiceEntry", 10},
    {"QZXMLSetEntry", 10},
    /* Definitions. */
    {"QZGetSchema", 20}, {"QZSetSchema", 20}, {"QZCreateSchema", 18}, {"QZDeleteSchema", 5},
    {"QZGetListSchema", 9}, {"QZGetMultipleSchemas", 25}, {"QZGetListSchemaWithAlias", 11},
    {"QZGetListExtSchemaCandidates", 5}, {"QZGetField", 20}, {"QZSetField", 18}, {"QZCreateField", 19},
    {"QZDeleteField", 6}, {"QZDeleteMultipleFields", 6}, {"QZGetListField", 7}, {"QZGetMultipleFields", 22},
    {"QZGetMultipleExtFieldCandidates", 7}, {"QZGetListFieldName", 5}, {"QZGetCharMenu", 12},
    {"QZSetCharMenu", 11}, {"QZCreateCharMenu", 10}, {"QZDeleteCharMenu", 5}, {"QZGetListCharMenu", 8},
    {"QZGetMultipleCharMenus", 15}, {"QZExpandCharMenu", 5}, {"QZGetVUI", 14}, {"QZSetVUI", 12},
    {"QZCreateVUI", 12}, {"QZDeleteVUI", 5}, {"QZGetListVUI", 6}, {"QZGetMultipleVUIs", 17},
    {"QZGetSupportFile", 9}, {"QZSetSupportFile", 8}, {"QZCreateSupportFile", 8}, {"QZDeleteSupportFile", 7},
    {"QZGetListSupportFile", 8}, {"QZGetContainer", 18}, {"QZSetContainer", 17}, {"QZCreateContainer", 16},
    {"QZGetListContainer", 9}, {"QZGetMultipleContainers", 24}, {"QZDeleteContainer", 5},
    {"QZGetMultipleEntryPoints", 21}, {"QZDeleteFilter", 5}, {"QZGetListFilter", 7}, {"QZDeleteEscalation", 5},
    {"QZGetListEscalation", 7}, {"QZDeleteActiveLink", 5}, {"QZGetListActiveLink", 7},
    {"QZGetListSQLForActiveLink", 13}, {"QZExecuteProcessForActiveLink", 13}, {"QZGetFilter", 19},
    {"QZSetFilter", 18}, {"QZCreateFilter", 17}, {"QZGetMultipleFilters", 22}, {"QZGetEscalation", 16},
    {"QZSetEscalation", 15}, {"QZCreateEscalation", 14}, {"QZGetMultipleEscalations", 19},
    {"QZGetActiveLink", 22}, {"QZSetActiveLink", 21}, {"QZCreateActiveLink", 20}, {"QZGetMultipleActiveLinks", 25},
};

/* Rows the bridge answers itself (the parser's and the deciphering's eval
 * handlers): they reach their handler, which calls no API call here. */
const char *const kBridgeHandled[] = {"QZGetQualifier", "QZGetQualifierString", "QZGetAssignment",
                                      "QZGetAssignmentString", "QZGetApplicationRequestedInfo"};

bool BridgeHandled(const char *name) {
  for (const char *handled : kBridgeHandled) {
    if (std::strcmp(handled, name) == 0) return true;
  }
  return false;
}

std::string Unknown(const std::string &name) {
  return "{2,{{2,20000,\"ERROR: Unknown method\",\"" + name + "\"}}}";
}

class Wrappers : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    /* Room for the local references a case makes (its arguments and
     * results live until the frame of the case goes). */
    ASSERT_EQ(env->EnsureLocalCapacity(512), 0);
    qzfake::Reset();
    if (const char *library = std::getenv("QZXML_LIBRARY")) {
      qzfake::UseXMLLibrary(library);
    }
    proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
    ASSERT_NE(proxyClass, nullptr);
    evalId = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    getSessionId = env->GetMethodID(proxyClass, "getSessionId", "()J");
    ASSERT_NE(evalId, nullptr);
    proxy = NewProxy();
  }
  void TearDown() override {
    qzfake::Reset();
    JniTest::TearDown();
  }

  jobject NewProxy() {
    jmethodID ctor = env->GetMethodID(proxyClass, "<init>", "()V");
    return env->NewObject(proxyClass, ctor);
  }
  jobject Context() {
    jclass user = env->FindClass("com/vexo/qzsys/api/QZServerUser");
    jmethodID ctor = env->GetMethodID(
        user, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    jstring texts[] = {Str("Demo"), Str("pw"), Str("localhost"), Str("en_US")};
    jobject context = env->NewObject(user, ctor, texts[0], texts[1], texts[2], texts[3]);
    for (jstring text : texts) {
      env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(user);
    return context;
  }
  long long Session(jobject of) {
    long long id = env->CallLongMethod(of, getSessionId);
    EXPECT_FALSE(env->ExceptionCheck());
    return id;
  }

  /* eval on `on` in a frame of its own; the result survives the frame.
   * No Java exception may be pending afterwards. */
  jobject Eval(jobject on, std::initializer_list<jobject> elements) {
    env->PushLocalFrame(32);
    jobject result = env->CallObjectMethod(on, evalId, Arr(elements));
    EXPECT_FALSE(env->ExceptionCheck()) << "exception pending after eval";
    return env->PopLocalFrame(result);
  }
  jobject Eval(std::initializer_list<jobject> elements) { return Eval(proxy, elements); }
  /* Starts a session on the proxy. */
  void Start(jobject on) {
    env->PushLocalFrame(8);
    jobject result = Eval(on, {Str("QZInitialization"), Context()});
    int code = Code(result);
    env->PopLocalFrame(nullptr);
    ASSERT_EQ(code, 0);
    ASSERT_NE(Session(on), 0);
    qzfake::Reset();
  }
  int Code(jobject result) {
    jobject code = At(result, 0);
    int out = AsInt(code);
    Drop(code);
    return out;
  }
  /* The numbers of the status list of a result. */
  std::string Messages(jobject result) {
    std::string out;
    jobject status = At(result, 1);
    for (int i = 0; i < Length(status); ++i) {
      jobject entry = At(status, i);
      jobject number = At(entry, 1);
      jobject appended = At(entry, 3);
      out += (i ? "," : "") + std::to_string(AsInt(number)) + ":" + (appended ? AsStr(appended) : "");
      Drop(appended);
      Drop(number);
      Drop(entry);
    }
    Drop(status);
    return out;
  }
  void Drop(jobject ref) {
    if (ref != nullptr) {
      env->DeleteLocalRef(ref);
    }
  }

  jclass proxyClass = nullptr;
  jmethodID evalId = nullptr;
  jmethodID getSessionId = nullptr;
  jobject proxy = nullptr;
};

/* ---- the method table and the dispatcher ---- */

TEST(MethodTable, HasTheRowsInTheirOrder) {
  ASSERT_EQ(sizeof(gMethDescriptorTable) / sizeof(gMethDescriptorTable[0]), 175u);
  /* The names ascend byte by byte except at these rows. */
  const std::set<size_t> kOutOfOrder = {18, 37, 62, 169, 170, 171, 172, 173};
  std::set<std::string> seen;
  for (size_t i = 0; i < kMethodCount; ++i) {
    const char *name = gMethDescriptorTable[i].methodName;
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_NE(gMethDescriptorTable[i].wrapper, nullptr) << name;
    if (i > 0) {
      bool descends = std::strcmp(name, gMethDescriptorTable[i - 1].methodName) < 0;
      EXPECT_EQ(descends, kOutOfOrder.count(i) == 1) << i << " " << name;
    }
  }
  EXPECT_STREQ(gMethDescriptorTable[0].methodName, "QZBeginBulkEntryTransaction");
  EXPECT_STREQ(gMethDescriptorTable[61].methodName, "QZGetEntryBlock");
  EXPECT_STREQ(gMethDescriptorTable[62].methodName, "QZFreeEntryBlock");
  EXPECT_STREQ(gMethDescriptorTable[169].methodName, "QZGetQualifierString");
  EXPECT_STREQ(gMethDescriptorTable[174].methodName, "QZInitApiSourceGuid");
  EXPECT_EQ(findMethod("QZGetEntry"), &APIQZGetEntry);
  EXPECT_EQ(findMethod("QZFreeEntryBlock"), &APIQZFreeEntryBlock);
  EXPECT_EQ(findMethod("QZStartRecording"), nullptr);
}

TEST_F(Wrappers, UnknownNamesGetTheTwoElementReply) {
  const std::string kLong(2000, 'x');
  const struct {
    jobject name;
    std::string reply;
  } kCases[] = {
      {Str("qzgetentry"), Unknown("qzgetentry")},
      {Str(" QZGetEntry"), Unknown(" QZGetEntry")},
      {Str("QZGetEntry "), Unknown("QZGetEntry ")},
      {Str("QZStartRecording"), Unknown("QZStartRecording")},
      {Str("QZStopRecording"), Unknown("QZStopRecording")},
      {Str("QZExpandSSMenu"), Unknown("QZExpandSSMenu")},
      {Str(""), Unknown("")},
      {nullptr, Unknown("")},
      {Int(7), Unknown("")},
      {Str(kLong.c_str()), Unknown(kLong.substr(0, 1024))},
  };
  for (const auto &c : kCases) {
    EXPECT_EQ(ShowAndDrop(Eval({c.name, Context()})), c.reply);
  }
  /* No argument array at all. */
  jobject reply = env->CallObjectMethod(proxy, evalId, nullptr);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(ShowAndDrop(reply), Unknown(""));
  EXPECT_TRUE(qzfake::Calls().empty());
}

/* Every row reaches its wrapper: a carried call records its name (the
 * bridge's own QZFreeEntryBlock records none) and answers an array of its
 * length; the others answer as unknown. */
TEST_F(Wrappers, EveryRowReachesItsWrapper) {
  for (const MethDescriptor &row : gMethDescriptorTable) {
    SCOPED_TRACE(row.methodName);
    env->PushLocalFrame(32);
    jobject on = NewProxy();
    Start(on);
    jobject result = Eval(on, {Str(row.methodName), Context()});
    int slots = -1;
    bool real = false;
    for (const auto &carried : kCarried) {
      if (std::strcmp(carried.name, row.methodName) == 0) {
        slots = carried.slots;
        real = carried.real;
      }
    }
    std::vector<qzfake::Call> calls = qzfake::Calls();
    if (BridgeHandled(row.methodName)) {
      EXPECT_NE(Show(result), Unknown(row.methodName));
      EXPECT_FALSE(env->ExceptionCheck());
    } else if (slots < 0) {
      EXPECT_EQ(Show(result), Unknown(row.methodName));
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(Length(result), slots);
      if (real) {
        EXPECT_TRUE(calls.empty());
      } else if (std::strcmp(row.methodName, "QZFreeEntryBlock") == 0) {
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(Code(result), 0);
      } else {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, row.methodName);
      }
    }
    if (std::strcmp(row.methodName, "QZTermination") != 0) {
      Eval(on, {Str("QZTermination"), Context()});
    }
    env->PopLocalFrame(nullptr);
    qzfake::Reset();
  }
}

/* ---- the frame ---- */

TEST_F(Wrappers, GetEntryReturnsItsParametersForCodesZeroAndOne) {
  Start(proxy);
  for (int code : {0, 1, 2}) {
    SCOPED_TRACE(code);
    qzfake::Reset();
    qzfake::SetReturnCode(code);
    jobject context = Context();
    jobject result = Eval({Str("QZGetEntry"), context, Str("HPD"), Parse("{\"000000000000001\"}"), Parse("{1,8}"),
                           Parse("{{8,{4,\"sent by Java\"}}}")});
    ASSERT_EQ(Length(result), 7);
    EXPECT_EQ(Code(result), code);
    EXPECT_TRUE(env->IsSameObject(At(result, 2), context));
    std::vector<qzfake::Call> calls = qzfake::Calls();
    ASSERT_EQ(calls.size(), 1u);
    /* The output's incoming values never reach the call. */
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"\"HPD\"", "n=1", "n=2", "n=0"}));
    EXPECT_EQ(calls[0].user, "Demo");
    EXPECT_TRUE(calls[0].session);
    if (code <= 1) {
      EXPECT_EQ(Show(At(result, 3)), "\"HPD\"");
      EXPECT_EQ(Show(At(result, 4)), "{\"000000000000001\"}");
      EXPECT_EQ(Show(At(result, 5)), "{1,8}");
      EXPECT_EQ(Show(At(result, 6)), "{{8,{4,\"fake value\"}}}");
    } else {
      for (int slot = 3; slot < 7; ++slot) {
        EXPECT_EQ(At(result, slot), nullptr) << slot;
      }
    }
  }
}

TEST_F(Wrappers, NullContextRunsWithoutSession) {
  Start(proxy);
  long long session = Session(proxy);
  jobject result = Eval({Str("QZGetEntry"), nullptr, Str("HPD"), Parse("{\"000000000000001\"}")});
  ASSERT_EQ(Length(result), 7);
  EXPECT_EQ(Code(result), 3);
  EXPECT_EQ(Messages(result), "161:");
  for (int slot = 2; slot < 7; ++slot) {
    EXPECT_EQ(At(result, slot), nullptr) << slot;
  }
  EXPECT_EQ(Session(proxy), session);
  ASSERT_EQ(qzfake::Calls().size(), 1u);
  EXPECT_FALSE(qzfake::Calls()[0].session);
}

/* Another object in the context's place (a form name given first, a
 * number, an array, the proxy itself) is refused before anything is read
 * from it or written into it, on every row that takes a context; the four
 * rows whose element 1 is the server name take a String there. */
TEST_F(Wrappers, OtherObjectsInTheContextsPlaceAreRefused) {
  const char *const kSessionless[] = {"QZCreateUser", "QZDeleteUser", "QZCreateGroup", "QZDeleteGroup"};
  jclass supplementary = qzjni_test::SupplementaryClass(env);
  ASSERT_NE(supplementary, nullptr);
  jobject named = env->AllocObject(supplementary);
  Start(proxy);
  long long session = Session(proxy);
  struct Wrong {
    jobject object;
    const char *className;
  };
  for (const MethDescriptor &row : gMethDescriptorTable) {
    bool sessionless = false;
    for (const char *name : kSessionless) sessionless = sessionless || std::strcmp(name, row.methodName) == 0;
    env->PushLocalFrame(32);
    const Wrong wrongs[] = {{Str("Entry Form"), "java.lang.String"},
                            {Int(7), "java.lang.Integer"},
                            {Arr({Str("a")}), "[Ljava.lang.Object;"},
                            {proxy, "com.vexo.qzsys.api.Proxy"},
                            {named, "Ctx\xf0\x9d\x90\x80"}};
    for (const Wrong &wrong : wrongs) {
      SCOPED_TRACE(std::string(row.methodName) + " " + wrong.className);
      if (sessionless) continue;
      qzfake::Reset();
      jobject result = Eval({Str(row.methodName), wrong.object, Str("HPD"), Str("x")});
      ASSERT_EQ(Length(result), 2) << Show(result);
      EXPECT_EQ(Code(result), 2);
      EXPECT_EQ(Messages(result), std::string("9915:") + wrong.className);
      EXPECT_TRUE(qzfake::Calls().empty());
    }
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(Session(proxy), session) << row.methodName;
  }
  /* The session goes on with a context. */
  qzfake::Reset();
  EXPECT_EQ(Code(Eval({Str("QZGetServerInfo"), Context(), Parse("{6}")})), 0);
  ASSERT_EQ(qzfake::Calls().size(), 1u);
  EXPECT_TRUE(qzfake::Calls()[0].session);
}

/* A String holding U+0000 would reach the call cut at it (a name, a text
 * value, the user of the context, the method name itself): the call is
 * refused and never made. A surrogate without its partner crosses as '?',
 * as Java's own UTF-8 encoder writes it. */
TEST_F(Wrappers, TextsHoldingANulAreRefused) {
  Start(proxy);
  auto cut = [&](const char16_t *units, size_t count) {
    return env->NewString(reinterpret_cast<const jchar *>(units), static_cast<jsize>(count));
  };
  jstring form = cut(u"Entry\0Form", 10);
  jstring value = cut(u"nul\0inside", 10);
  jobject user = Context();
  env->SetObjectField(user, env->GetFieldID(env->GetObjectClass(user), "m_user", "Ljava/lang/String;"),
                      cut(u"Demo\0Admin", 10));
  jobject valueElement = Arr({Int(QZ_DATA_TYPE_CHAR), value});
  const struct {
    const char *what;
    jobject result;
    const char *messages;
  } cases[] = {
      {"a name", Eval({Str("QZGetEntry"), Context(), form, Parse("{\"000000000000001\"}")}), "9917:at character 5"},
      {"a text value", Eval({Str("QZSetSessionVariable"), Context(), Int(1), valueElement}), "9917:at character 3"},
      {"the user", Eval({Str("QZGetServerInfo"), user, Parse("{6}")}), "9917:at character 4"},
      {"the method", Eval({cut(u"QZGetServerInfo\0x", 17), Context(), Parse("{6}")}), "9917:at character 15"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Code(c.result), 2);
    EXPECT_EQ(Messages(c.result), c.messages);
  }
  EXPECT_TRUE(qzfake::Calls().empty());
  jstring unpaired = cut(u"a\xd800" u"b\xdc00\xd83d\xde00", 6);
  jobject loaded = Eval({Str("QZLoadQZQualifierStruct"), Context(), Str("HPD"), nullptr, unpaired});
  EXPECT_EQ(Code(loaded), 0) << Show(loaded);
  ASSERT_EQ(qzfake::Calls().size(), 1u);
  EXPECT_EQ(qzfake::Calls()[0].args[2], "\"a?b?\xf0\x9f\x98\x80\"");
}

/* A refused input is decided before any call or release: the rows without
 * a context, the hand-written wrappers and the method name itself make no
 * request, free no entry-block list and close no file by its handle. */
TEST_F(Wrappers, RefusedInputsChangeNothing) {
  Start(proxy);
  /* The units up to a NUL, the NUL and one more. */
  auto cut = [&](const char16_t *units) {
    size_t length = std::char_traits<char16_t>::length(units) + 2;
    return env->NewString(reinterpret_cast<const jchar *>(units), static_cast<jsize>(length));
  };
  jobject blocks = Eval({Str("QZGetListEntryBlocks"), Context(), Str("HPD")});
  ASSERT_EQ(Code(blocks), 0);
  jobject block = At(blocks, 11);
  std::string log = testing::TempDir() + "qz_wrappers_refused.log";
  jobject file = At(Eval({Str("QZSetLogging"), Context(), Int(1), Int(1), Str(log.c_str())}), 3);
  ASSERT_NE(AsInt(file), 0);
  qzfake::Reset();
  const struct {
    const char *what;
    jobject result;
    const char *messages;
  } cases[] = {
      {"delete user", Eval({Str("QZDeleteUser"), Str("qzhost"), Int(0), Str("1"), cut(u"bob\0x")}), "9917:at character 3"},
      {"the method name", Eval({cut(u"QZDeleteUser\0x"), Str("qzhost"), Int(0), Str("1"), Str("bob")}),
       "9917:at character 12"},
      {"create user", Eval({Str("QZCreateUser"), cut(u"qz\0h"), Int(0), Str("1"), Str("Joe")}), "9917:at character 2"},
      {"create group", Eval({Str("QZCreateGroup"), Str("qzhost"), Int(0), Str("1"), cut(u"Staff\0x")}),
       "9917:at character 5"},
      {"delete group", Eval({Str("QZDeleteGroup"), Str("qzhost"), Int(0), cut(u"1\0x"), Str("Staff")}),
       "9917:at character 1"},
      {"free entry block", Eval({cut(u"QZFreeEntryBlock\0x"), Context(), block}), "9917:at character 16"},
      {"entry block", Eval({cut(u"QZGetEntryBlock\0x"), Context(), block, Int(0)}), "9917:at character 15"},
      {"alert message", Eval({Str("QZDecodeAlertMessage"), Context(), nullptr, Int(0), nullptr, nullptr, nullptr,
                              cut(u"a\0b")}),
       "9917:at character 1"},
      {"lock block", Eval({Str("QZGetLockBlockFromXML"), Context(), nullptr, cut(u"Lock\0x")}), "9917:at character 4"},
      {"log file", Eval({Str("QZSetLogging"), Context(), Int(0), Int(0), Arr({cut(u"a\0b"), nullptr, file})}),
       "9917:at character 1"},
      {"export file", Eval({Str("QZExportToFile"), Context(), nullptr, cut(u"HPD\0x"), Int(0), nullptr,
                            Arr({Str(log.c_str()), nullptr, file})}),
       "9917:at character 3"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Code(c.result), 2);
    EXPECT_EQ(Messages(c.result), c.messages);
  }
  EXPECT_TRUE(qzfake::Calls().empty()) << qzfake::Calls()[0].name;
  /* The list and the log file are still there. */
  EXPECT_EQ(Code(Eval({Str("QZGetEntryBlock"), Context(), block, Int(0)})), 0);
  EXPECT_NE(FileHandles().Lookup(AsInt(file)), nullptr);
  Eval({Str("QZFreeEntryBlock"), Context(), block});
  Eval({Str("QZSetLogging"), Context(), Int(0), Int(0), Arr({nullptr, nullptr, file})});
  EXPECT_EQ(FileHandles().Lookup(AsInt(file)), nullptr);
  std::remove(log.c_str());
}

/* A type manager that throws while eval reads its arguments (here: a list
 * whose backing list changed, which the stand-in's GetAt reads through)
 * fails the call with the exception's class, never an empty result or the
 * reply to a name it could not read. */
TEST_F(Wrappers, ATypeManagerThatThrowsFailsEval) {
  jclass listClass = env->FindClass("java/util/ArrayList");
  jobject backing = env->NewObject(listClass, env->GetMethodID(listClass, "<init>", "()V"));
  jmethodID add = env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
  jmethodID subList = env->GetMethodID(listClass, "subList", "(II)Ljava/util/List;");
  Checked(env, env->CallBooleanMethod(backing, add, Str("QZGetServerInfo")));
  Checked(env, env->CallBooleanMethod(backing, add, Context()));
  jobject args = Checked(env, env->CallObjectMethod(backing, subList, 0, 2));
  Checked(env, env->CallBooleanMethod(backing, add, Str("changed")));
  jobject result = Java_com_vexo_qzsys_api_Proxy_eval(env, proxy, static_cast<jobjectArray>(args));
  EXPECT_FALSE(env->ExceptionCheck());
  ASSERT_EQ(Length(result), 2) << Show(result);
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(Messages(result), "9916:java.util.ConcurrentModificationException");
  EXPECT_TRUE(qzfake::Calls().empty());
}

TEST_F(Wrappers, NamesAreCutToTheirArray) {
  Start(proxy);
  const std::string kForm(300, 'f');
  jobject result = Eval({Str("QZCreateEntry"), Context(), Str(kForm.c_str()), nullptr, Str("12345678901234567890")});
  ASSERT_EQ(Code(result), 0);
  std::vector<qzfake::Call> calls = qzfake::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], "\"" + kForm.substr(0, 254) + "\"");
  /* The id element is an output: what Java put there is not passed. */
  EXPECT_EQ(calls[0].args[2], "\"\"");
  EXPECT_EQ(Show(At(result, 3)), "\"" + kForm.substr(0, 254) + "\"");
  EXPECT_EQ(Show(At(result, 5)), "\"000000000000042\"");
}

/* A name longer than its array is cut on a character's first byte: never
 * a broken UTF-8 character, whatever the character's width. */
TEST_F(Wrappers, NamesAreCutOnACharacter) {
  Start(proxy);
  const struct {
    const char *character;
    size_t formBytes;    /* of the 254 the form name's array holds */
    size_t entryIdBytes; /* of 15 */
  } cases[] = {
      {"\xc3\xa9", 253, 14},         /* é */
      {"\xe2\x82\xac", 253, 15},     /* € */
      {"\xf0\x9d\x90\x80", 253, 12}, /* U+1D400 */
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.character);
    std::string form = "a", id;
    while (form.size() < 300) form += c.character;
    while (id.size() < 20) id += c.character;
    qzfake::Reset();
    jobject result = Eval({Str("QZCreateEntry"), Context(), Str(form.c_str()), nullptr, nullptr});
    ASSERT_EQ(Code(result), 0);
    Eval({Str("QZDeleteUser"), Str("qzhost"), Int(0), Str(id.c_str()), Str("Joe")});
    std::vector<qzfake::Call> calls = qzfake::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0], "\"" + form.substr(0, c.formBytes) + "\"");
    EXPECT_EQ(Show(At(result, 3)), "\"" + form.substr(0, c.formBytes) + "\"");
    EXPECT_EQ(calls[1].args[2], "\"" + id.substr(0, c.entryIdBytes) + "\"");
  }
}

TEST_F(Wrappers, MissingElementsAreZeroedAndRequestsAlwaysMade) {
  Start(proxy);
  jobject result = Eval({Str("QZGetListEntry"), Context(), Str("HPD")});
  ASSERT_EQ(Code(result), 0);
  std::vector<qzfake::Call> calls = qzfake::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args,
            (std::vector<std::string>{"\"HPD\"", "op=0", "n=0", "n=0", "0", "0", "false", "out"}));
  EXPECT_EQ(Show(At(result, 11)), "3");
  /* A text element: an empty String is an empty text, null no text. */
  qzfake::Reset();
  Eval({Str("QZLoadQZQualifierStruct"), Context(), Str("HPD"), nullptr, Str("")});
  Eval({Str("QZLoadQZQualifierStruct"), Context(), Str("HPD"), nullptr, nullptr});
  calls = qzfake::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[2], "\"\"");
  EXPECT_EQ(calls[1].args[2], "null");
}

TEST_F(Wrappers, FrameHoldsFewLocalReferences) {
  Start(proxy);
  std::string ids = "{";
  for (int i = 0; i < 500; ++i) {
    ids += (i ? "," : "") + std::to_string(i + 1);
  }
  jobject idList = Parse(ids + "}");
  jobject context = Context();
  jobject args = Arr({Str("QZGetEntry"), context, Str("HPD"), Parse("{\"000000000000001\"}"), idList});
  long peak;
  {
    qzjni_test::LocalRefCount count(env);
    jobject result = env->CallObjectMethod(proxy, evalId, args);
    ASSERT_NE(result, nullptr);
    env->DeleteLocalRef(result);
    /* The native's own reference to the array it returned is left to the
     * virtual machine (the counter sees the caller's copy deleted). */
    EXPECT_LE(count.Live(), 1);
    peak = count.Peak();
  }
  EXPECT_LE(peak, 8);
}

/* ---- entry blocks ---- */

TEST_F(Wrappers, EntryBlockHandlesBelongToTheirSession) {
  Start(proxy);
  size_t before = gEntryBlockListMap().Count();
  jobject result = Eval({Str("QZGetListEntryBlocks"), Context(), Str("HPD")});
  ASSERT_EQ(Code(result), 0);
  ASSERT_EQ(Length(result), 15);
  EXPECT_EQ(Show(At(result, 12)), "5");
  EXPECT_EQ(Show(At(result, 13)), "6");
  EXPECT_EQ(Show(At(result, 14)), "2");
  jobject handle = At(result, 11);
  ASSERT_TRUE(IsA(handle, "java/lang/Long"));
  EXPECT_EQ(gEntryBlockListMap().Count(), before + 1);

  /* Block 1 of 2, then one past the end. */
  jobject block = Eval({Str("QZGetEntryBlock"), Context(), handle, Int(1)});
  EXPECT_EQ(Code(block), 0);
  EXPECT_EQ(Show(At(block, 3)), Show(handle));
  EXPECT_EQ(Length(At(block, 5)), 1);
  EXPECT_EQ(Messages(Eval({Str("QZGetEntryBlock"), Context(), handle, Int(2)})), "441:entryBlockList");
  /* Without a context the proxy's session still owns the handle. */
  block = Eval({Str("QZGetEntryBlock"), nullptr, handle, Int(0)});
  EXPECT_EQ(Code(block), 0);
  EXPECT_EQ(At(block, 2), nullptr);

  /* Another session's proxy, a forged number and no handle find nothing. */
  jobject other = NewProxy();
  Start(other);
  EXPECT_EQ(Messages(Eval(other, {Str("QZGetEntryBlock"), Context(), handle, Int(0)})), "442:entryBlockList");
  EXPECT_EQ(Code(Eval(other, {Str("QZFreeEntryBlock"), Context(), handle})), 0);
  EXPECT_EQ(gEntryBlockListMap().Count(), before + 1);
  EXPECT_EQ(Messages(Eval({Str("QZGetEntryBlock"), Context(), Long(AsLong(handle) + 1000), Int(0)})),
            "442:entryBlockList");
  EXPECT_EQ(Messages(Eval({Str("QZGetEntryBlock"), Context(), nullptr, Int(0)})), "442:entryBlockList");

  /* Freed twice: 0 both times; afterwards the handle finds nothing. */
  for (int i = 0; i < 2; ++i) {
    jobject freed = Eval({Str("QZFreeEntryBlock"), Context(), handle});
    EXPECT_EQ(Show(At(freed, 0)) + Show(At(freed, 1)) + Show(At(freed, 3)), "0{}" + Show(handle));
  }
  EXPECT_EQ(gEntryBlockListMap().Count(), before);
  EXPECT_EQ(Messages(Eval({Str("QZGetEntryBlock"), Context(), handle, Int(0)})), "442:entryBlockList");
  Eval(other, {Str("QZTermination"), Context()});
}

TEST_F(Wrappers, EntryBlockListsWithoutBlocksOrAfterFailure) {
  Start(proxy);
  size_t before = gEntryBlockListMap().Count();
  qzfake::SetBlockCount(0);
  jobject result = Eval({Str("QZGetListEntryBlocks"), Context(), Str("HPD")});
  EXPECT_EQ(Show(At(result, 14)), "0");
  jobject handle = At(result, 11);
  EXPECT_EQ(Messages(Eval({Str("QZGetEntryBlock"), Context(), handle, Int(0)})), "441:entryBlockList");
  Eval({Str("QZFreeEntryBlock"), Context(), handle});
  EXPECT_EQ(gEntryBlockListMap().Count(), before);

  qzfake::SetReturnCode(2);
  result = Eval({Str("QZGetListEntryBlocks"), Context(), Str("HPD")});
  EXPECT_EQ(Code(result), 2);
  for (int slot = 3; slot < 15; ++slot) {
    EXPECT_EQ(At(result, slot), nullptr) << slot;
  }
  EXPECT_EQ(gEntryBlockListMap().Count(), before);

  /* A session's end releases the lists it left. */
  qzfake::SetReturnCode(0);
  Eval({Str("QZGetListEntryBlocks"), Context(), Str("HPD")});
  EXPECT_EQ(gEntryBlockListMap().Count(), before + 1);
  Eval({Str("QZTermination"), Context()});
  EXPECT_EQ(gEntryBlockListMap().Count(), before);
}

/* Reads and frees of the same lists from two threads: every read finds its
 * list whole or finds none (the sanitizer watches for a freed list read). */
TEST_F(Wrappers, EntryBlocksFromTwoThreads) {
  Start(proxy);
  constexpr int kLists = 50;
  std::vector<jobject> handles;
  for (int i = 0; i < kLists; ++i) {
    jobject result = Eval({Str("QZGetListEntryBlocks"), Context(), Str("HPD")});
    handles.push_back(env->NewGlobalRef(At(result, 11)));
    env->DeleteLocalRef(result);
  }
  jobject shared = env->NewGlobalRef(proxy);
  JavaVM *vm = nullptr;
  env->GetJavaVM(&vm);
  int codes[kLists] = {};
  std::thread reader([&] {
    JNIEnv *own = nullptr;
    vm->AttachCurrentThread(reinterpret_cast<void **>(&own), nullptr);
    jclass object = own->FindClass("java/lang/Object");
    for (int i = 0; i < kLists; ++i) {
      own->PushLocalFrame(16);
      jobjectArray args = own->NewObjectArray(4, object, nullptr);
      own->SetObjectArrayElement(args, 0, own->NewStringUTF("QZGetEntryBlock"));
      own->SetObjectArrayElement(args, 2, handles[i]);
      jobject result = own->CallObjectMethod(shared, evalId, args);
      codes[i] = own->ExceptionCheck() ? -1 : 0;
      if (codes[i] == 0) {
        jobject code = own->GetObjectArrayElement(static_cast<jobjectArray>(result), 0);
        jclass integer = own->GetObjectClass(code);
        codes[i] = own->CallIntMethod(code, own->GetMethodID(integer, "intValue", "()I"));
        if (own->ExceptionCheck()) {
          codes[i] = -1;
        }
      }
      own->ExceptionClear();
      own->PopLocalFrame(nullptr);
    }
    own->DeleteLocalRef(object);
    vm->DetachCurrentThread();
  });
  for (int i = 0; i < kLists; ++i) {
    Eval({Str("QZFreeEntryBlock"), Context(), handles[i]});
  }
  reader.join();
  for (int i = 0; i < kLists; ++i) {
    EXPECT_TRUE(codes[i] == 0 || codes[i] == 2) << i;
    env->DeleteGlobalRef(handles[i]);
  }
  env->DeleteGlobalRef(shared);
}

/* ---- sessions ---- */

TEST_F(Wrappers, StartAndEndWriteTheSessionIntoTheProxy) {
  EXPECT_EQ(Session(proxy), 0);
  Start(proxy);
  jobject result = Eval({Str("QZGetServerCharSet"), Context()});
  EXPECT_EQ(Show(result).substr(0, 5), "{0,{}");
  EXPECT_EQ(Show(At(result, 3)), "\"UTF-8\"");
  ASSERT_TRUE(qzfake::Calls()[0].session);

  /* Without a context the end has no session to end: nothing changes. */
  long long session = Session(proxy);
  EXPECT_EQ(Code(Eval({Str("QZTermination"), nullptr})), 3);
  EXPECT_EQ(Session(proxy), session);

  EXPECT_EQ(Code(Eval({Str("QZTermination"), Context()})), 0);
  EXPECT_EQ(Session(proxy), 0);
  result = Eval({Str("QZGetServerCharSet"), Context()});
  EXPECT_EQ(Code(result), 3);
  EXPECT_EQ(Messages(result), "161:");

  /* A start that fails leaves the proxy naming no session. */
  Start(proxy);
  qzfake::SetReturnCode(2);
  EXPECT_EQ(Code(Eval({Str("QZInitialization"), Context()})), 2);
  EXPECT_EQ(Session(proxy), 0);
}

/* A second start on a proxy ends the session it named (the client library
 * does): that session's handle names nothing afterwards, for both forms of
 * the start. */
TEST_F(Wrappers, ASecondStartForgetsTheSessionItEnded) {
  Start(proxy);
  const long long first = Session(proxy);
  ASSERT_NE(qzjni::SessionOfHandle(first), nullptr);
  Start(proxy);
  const long long second = Session(proxy);
  EXPECT_NE(second, first);
  EXPECT_EQ(qzjni::SessionOfHandle(first), nullptr) << "a handle still names the ended session";
  EXPECT_NE(qzjni::SessionOfHandle(second), nullptr);
  EXPECT_EQ(Code(Eval({Str("QZInitializationWithLogs"), Context(), Str("cmd.log"), nullptr, Bool(false)})), 0);
  EXPECT_EQ(qzjni::SessionOfHandle(second), nullptr);
  EXPECT_EQ(Code(Eval({Str("QZTermination"), Context()})), 0);
}

TEST_F(Wrappers, SessionCallsWithTheirOwnShapes) {
  /* The message text needs no session; a null number looks up 0. */
  EXPECT_EQ(ShowAndDrop(Eval({Str("QZGetTextForErrorMessage"), nullptr, Int(161)})), "{0,{},null,\"Message 161\"}");
  EXPECT_EQ(ShowAndDrop(Eval({Str("QZGetTextForErrorMessage"), nullptr})), "{0,{},null,\"Message 0\"}");

  Start(proxy);
  /* A String in the GUID's element has no effect. */
  jobject result = Eval({Str("QZInitApiSourceGuid"), Context(), Str("mine")});
  EXPECT_EQ(Show(At(result, 3)), "\"FAKE-GUID-0001\"");
  EXPECT_EQ(qzfake::Calls()[0].args[0], "out");

  const std::string kUser(300, 'u');
  Eval({Str("QZSetImpersonatedUser"), Context(), Str(kUser.c_str())});
  EXPECT_EQ(qzfake::Calls()[1].args[0], "\"" + kUser.substr(0, 254) + "\"");

  result = Eval({Str("QZGetSessionVariable"), Context(), Int(5), Parse("{4,\"ignored\"}")});
  EXPECT_EQ(Show(At(result, 4)), "{2,7}");
  result = Eval({Str("QZInitializationWithLogs"), Context(), Str("cmd.log"), nullptr, Bool(true)});
  EXPECT_EQ(qzfake::Calls().back().args, (std::vector<std::string>{"\"cmd.log\"", "null", "true"}));
  EXPECT_EQ(Show(At(result, 5)), "true");

  /* Ending a bulk transaction hands back the results of its calls; a
   * cancelled one has none. */
  result = Eval({Str("QZEndBulkEntryTransaction"), Context(), Int(1), nullptr});
  ASSERT_EQ(Length(result), 5);
  EXPECT_EQ(Length(At(result, 4)), 1);
  result = Eval({Str("QZEndBulkEntryTransaction"), Context(), Int(2), nullptr});
  EXPECT_EQ(Show(At(result, 4)), "{}");
}

TEST_F(Wrappers, ServerInformationItemsBothWays) {
  Start(proxy);
  jobject result = Eval({Str("QZGetServerInfo"), Context(), Parse("{6,31}"), nullptr});
  ASSERT_EQ(Code(result), 0);
  EXPECT_EQ(qzfake::Calls()[0].args[0], "n=2");
  EXPECT_EQ(Show(At(result, 3)), "{6,31}");
  EXPECT_EQ(Show(At(result, 4)), "{{6,{2,60}},{31,{2,310}}}");
}

/* ---- users, groups and roles ---- */

TEST_F(Wrappers, PasswordsAlwaysReachTheCallAndNeverComeBack) {
  Start(proxy);
  jobject result = Eval({Str("QZGetListGroup"), Context(), Str("Demo"), nullptr});
  ASSERT_EQ(Code(result), 0);
  EXPECT_EQ(qzfake::Calls()[0].args, (std::vector<std::string>{"\"Demo\"", "\"\""}));
  EXPECT_EQ(Show(At(result, 3)), "\"Demo\"");
  EXPECT_EQ(At(result, 4), nullptr);
  EXPECT_EQ(Show(At(result, 5)), "{{3,2,\"Administrator\",0,null}}");

  result = Eval({Str("QZGetListRole"), Context(), Str("App"), Str("Demo"), Str("secret")});
  EXPECT_EQ(qzfake::Calls()[1].args, (std::vector<std::string>{"\"App\"", "\"Demo\"", "\"secret\""}));
  EXPECT_EQ(Length(result), 7);
  EXPECT_EQ(At(result, 5), nullptr);

  result = Eval({Str("QZVerifyUser"), Context()});
  EXPECT_EQ(Show(At(result, 3)) + Show(At(result, 4)) + Show(At(result, 5)), "truefalsetrue");
  result = Eval({Str("QZGetListUser"), Context(), Int(1), Int(99)});
  EXPECT_EQ(qzfake::Calls().back().args, (std::vector<std::string>{"1", "99"}));
}

/* The create and delete calls set up their own session: element 1 is the
 * server, slot 2 stays null, and a proxy without a session does not
 * matter. */
TEST_F(Wrappers, UsersAndGroupsWithoutContext) {
  jobject result = Eval({Str("QZCreateUser"), Str("qzhost"), Int(2020), Str("000000000000001"), Str("Joe"),
                         Str("pw"), Str("joe@example.com"), Parse("{1,3}"), Int(1), Int(4), Str("more"),
                         Str("alias"), Str("alias text")});
  ASSERT_EQ(Code(result), 0);
  ASSERT_EQ(Length(result), 15);
  EXPECT_EQ(At(result, 2), nullptr);
  EXPECT_EQ(qzfake::Calls()[0].args,
            (std::vector<std::string>{"\"qzhost\"", "2020", "\"000000000000001\"", "\"Joe\"", "\"pw\"",
                                      "\"joe@example.com\"", "n=2", "1", "\"alias\"", "\"alias text\""}));
  EXPECT_FALSE(qzfake::Calls()[0].session);
  std::string slots;
  for (int slot = 3; slot < 15; ++slot) {
    slots += Show(At(result, slot)) + ";";
  }
  EXPECT_EQ(slots, "\"qzhost\";2020;\"000000000000001\";\"Joe\";null;\"joe@example.com\";{1,3};1;4;\"more\";"
                   "\"alias\";\"alias text\";");

  /* An entry id of 20 characters is cut to 15. */
  result = Eval({Str("QZDeleteUser"), Str("qzhost"), Int(0), Str("00000000000000012345"), Str("Joe")});
  EXPECT_EQ(qzfake::Calls()[1].args[2], "\"000000000000000\"");
  EXPECT_EQ(Length(result), 7);

  result = Eval({Str("QZCreateGroup"), Str("qzhost"), Int(0), nullptr, Str("Staff"), Int(9), Int(1), Int(0),
                 Str("'Status' = 1")});
  EXPECT_EQ(Length(result), 11);
  EXPECT_EQ(qzfake::Calls()[2].args,
            (std::vector<std::string>{"\"qzhost\"", "0", "\"\"", "\"Staff\"", "9", "1", "0", "\"'Status' = 1\"",
                                      "0", "0"}));

  /* A failure leaves every parameter slot null. */
  for (const char *name : {"QZDeleteUser", "QZDeleteGroup"}) {
    qzfake::SetReturnCode(3);
    result = Eval({Str(name), Str("qzhost"), Int(0), Str("1"), Str("x")});
    ASSERT_EQ(Length(result), 7);
    EXPECT_EQ(Code(result), 3);
    EXPECT_EQ(Messages(result), "9003:");
    for (int slot = 2; slot < 7; ++slot) {
      EXPECT_EQ(At(result, slot), nullptr) << name << slot;
    }
  }
}

/* ---- conversions ---- */

TEST_F(Wrappers, DatesConvertWithoutSessionAndTextsNeedOne) {
  jobject result = Eval({Str("QZDateToJulianDate"), nullptr, Parse("{2026,12,18}")});
  EXPECT_EQ(Show(result), "{0,{},null,{2026,12,18},20261218}");
  result = Eval({Str("QZJulianDateToDate"), nullptr, Int(20240229)});
  EXPECT_EQ(Show(result), "{0,{},null,20240229,{2024,2,29}}");
  EXPECT_EQ(Code(Eval({Str("QZEncodeDiary"), nullptr, Parse("{{\"Joe\",5,\"note\"}}")})), 3);

  Start(proxy);
  result = Eval({Str("QZEncodeDiary"), Context(), Parse("{{\"Joe\",5,\"note\"}}"), Str("ignored")});
  EXPECT_EQ(Show(At(result, 3)) + Show(At(result, 4)), "{{\"Joe\",5,\"note\"}}\"diary text\"");
  result = Eval({Str("QZEncodeDiary"), Context(), nullptr});
  EXPECT_EQ(Show(At(result, 4)), "null");
  result = Eval({Str("QZDecodeDiary"), Context(), Str("")});
  EXPECT_EQ(Show(At(result, 3)) + Show(At(result, 4)), "\"\"{}");
}

/* An assignment reaches the call converted and comes back from its text;
 * an empty text decodes to an empty assignment. */
TEST_F(Wrappers, AssignmentsToTextAndBack) {
  EXPECT_EQ(Code(Eval({Str("QZEncodeQZAssignStruct"), nullptr, Parse("{1,{4,\"abc\"}}")})), 3);
  Start(proxy);
  jobject result = Eval({Str("QZEncodeQZAssignStruct"), Context(), Parse("{1,{4,\"abc\"}}"), Str("ignored")});
  EXPECT_EQ(Show(At(result, 3)) + Show(At(result, 4)), "{1,{4,\"abc\"}}\"assign 1\"");
  EXPECT_EQ(qzfake::Calls().back().args, (std::vector<std::string>{"assign=1"}));
  result = Eval({Str("QZEncodeQZAssignStruct"), Context(), nullptr});
  EXPECT_EQ(Show(At(result, 4)), "null");
  result = Eval({Str("QZDecodeQZAssignStruct"), Context(), Str("xyz"), Parse("{1,{4,\"old\"}}")});
  EXPECT_EQ(Show(At(result, 3)) + Show(At(result, 4)), "\"xyz\"{1,{4,\"xyz\"}}");
  result = Eval({Str("QZDecodeQZAssignStruct"), Context(), Str("")});
  EXPECT_EQ(Show(At(result, 4)), "{0,null}");
  qzfake::SetReturnCode(2);
  result = Eval({Str("QZDecodeQZAssignStruct"), Context(), Str("xyz")});
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(At(result, 4), nullptr);
}

/* ---- values that nest too deep or hold themselves ---- */

/* Runs `body` and ends the program when it has not returned within two
 * minutes: a conversion that walks a value holding itself must fail, not
 * hang the test run. */
template <class F>
void WithinTimeLimit(const char *what, F &&body) {
  std::mutex lock;
  std::condition_variable changed;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> held(lock);
    if (!changed.wait_for(held, std::chrono::minutes(2), [&] { return done; })) {
      std::fprintf(stderr, "%s: no answer within the time limit\n", what);
      std::_Exit(3);
    }
  });
  body();
  {
    std::lock_guard<std::mutex> held(lock);
    done = true;
  }
  changed.notify_one();
  watchdog.join();
}

class Nesting : public Wrappers {
 protected:
  jobjectArray Array(int n) {
    jclass object = env->FindClass("java/lang/Object");
    jobjectArray array = env->NewObjectArray(n, object, nullptr);
    env->DeleteLocalRef(object);
    return array;
  }
  void Put(jobjectArray array, int i, jobject element) { env->SetObjectArrayElement(array, i, element); }
  const std::string kTooDeep = "402:a value nests deeper than 1000 levels";
};

/* Each value holds itself along two branches; without a refusal that ends
 * the whole conversion, the walk would take 2^1000 steps. The call is not
 * made, and the failure says why. */
TEST_F(Nesting, ValuesHoldingThemselvesFailAtOnce) {
  Start(proxy);
  struct Case {
    const char *call;
    std::function<jobject()> value;
  };
  const Case kCases[] = {
      {"QZEncodeQZQualifierStruct",  /* an AND of itself and itself */
       [&] {
         jobjectArray q = Array(2), pair = Array(2);
         Put(q, 0, Int(QZ_COND_OP_AND));
         Put(q, 1, pair);
         Put(pair, 0, q);
         Put(pair, 1, q);
         return q;
       }},
      {"QZEncodeQZQualifierStruct",  /* an arithmetic operand of itself twice */
       [&] {
         jobjectArray operand = Array(2), arith = Array(3);
         Put(operand, 0, Int(QZ_FVA_ARITH));
         Put(operand, 1, arith);
         Put(arith, 0, Int(QZ_ARITH_OP_ADD));
         Put(arith, 1, operand);
         Put(arith, 2, operand);
         return Arr({Int(QZ_COND_OP_REL_OP), Arr({Int(QZ_REL_OP_EQUAL), operand, operand})});
       }},
      {"QZEncodeQZQualifierStruct",  /* a query operand whose qualifier holds it twice */
       [&] {
         jobjectArray q = Array(2), query = Array(5);
         jobject operand = Arr({Int(QZ_FVA_QUERY), query});
         Put(q, 0, Int(QZ_COND_OP_REL_OP));
         Put(q, 1, Arr({Int(QZ_REL_OP_EQUAL), operand, operand}));
         Put(query, 0, Str("HPD"));
         Put(query, 2, q);
         return q;
       }},
      {"QZEncodeQZAssignStruct",  /* arithmetic of itself and itself */
       [&] {
         jobjectArray a = Array(2), arith = Array(3);
         Put(a, 0, Int(QZ_ASSIGN_TYPE_ARITH));
         Put(a, 1, arith);
         Put(arith, 0, Int(QZ_ARITH_OP_ADD));
         Put(arith, 1, a);
         Put(arith, 2, a);
         return a;
       }},
      {"QZEncodeQZAssignStruct",  /* a function of itself twice */
       [&] {
         jobjectArray a = Array(2), parameters = Array(2);
         Put(a, 0, Int(QZ_ASSIGN_TYPE_FUNCTION));
         Put(a, 1, Arr({Int(1), parameters}));
         Put(parameters, 0, a);
         Put(parameters, 1, a);
         return a;
       }},
      {"QZExpandCharMenu",  /* a list menu whose two items hold the menu */
       [&] {
         jobjectArray menu = Array(2), items = Array(2);
         Put(menu, 0, Int(QZ_CHAR_MENU_LIST));
         Put(menu, 1, items);
         jobject item = Arr({Str("again"), Int(QZ_MENU_TYPE_MENU), menu});
         Put(items, 0, item);
         Put(items, 1, item);
         return menu;
       }},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.call);
    env->PushLocalFrame(64);
    qzfake::Reset();
    jobject value = c.value();
    jobject result = nullptr;
    WithinTimeLimit(c.call, [&] { result = Eval({Str(c.call), Context(), value}); });
    EXPECT_EQ(Code(result), 2);
    EXPECT_EQ(Messages(result), kTooDeep);
    EXPECT_EQ(Length(result), 5);
    EXPECT_EQ(At(result, 3), nullptr);
    EXPECT_TRUE(qzfake::Calls().empty());
    env->PopLocalFrame(nullptr);
  }
  /* The refusal ends with its call: the next one converts in full. */
  jobject result = Eval({Str("QZEncodeQZAssignStruct"), Context(), Parse("{1,{4,\"abc\"}}")});
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(Show(At(result, 3)), "{1,{4,\"abc\"}}");
}

/* A qualifier of 1000 levels (qualifiers and operands) is carried whole;
 * one more level fails the call instead of reaching it cut (the cut level
 * an empty qualification that would match everything), and so does one of
 * 100,000 levels. The bridge's own handlers refuse it the same way. */
TEST_F(Nesting, DepthPastTheBoundFailsTheCall) {
  Start(proxy);
  jobject result = Eval({Str("QZEncodeQZQualifierStruct"), Context(), Nots(999)});
  EXPECT_EQ(Code(result), 0);
  ASSERT_EQ(qzfake::Calls().size(), 1u);
  for (int depth : {1000, 100000}) {
    SCOPED_TRACE(depth);
    env->PushLocalFrame(16);
    qzfake::Reset();
    result = Eval({Str("QZEncodeQZQualifierStruct"), Context(), Nots(depth)});
    EXPECT_EQ(Code(result), 2);
    EXPECT_EQ(Messages(result), kTooDeep);
    EXPECT_TRUE(qzfake::Calls().empty());
    result = Eval({Str("QZGetQualifierString"), Context(), Nots(depth)});
    EXPECT_EQ(ShowAndDrop(result), "{2,{{2,402,\"a value nests deeper than 1000 levels\",null}}}");
    env->PopLocalFrame(nullptr);
  }
}

/* ---- alerts ---- */

TEST_F(Wrappers, AlertEventsAndCounts) {
  Start(proxy);
  jobject result = Eval({Str("QZCreateAlertEvent"), Context(), Str("Joe"), Str("Look"), Int(2), Str("AR"),
                         Str(std::string(80, 's').c_str()), Str("HPD"), Str("42")});
  ASSERT_EQ(Length(result), 11);
  EXPECT_EQ(Show(At(result, 10)), "\"AE0000000000001\"");
  EXPECT_EQ(qzfake::Calls()[0].args[4], "\"" + std::string(64, 's') + "\"");
  result = Eval({Str("QZGetAlertCount"), Context(), nullptr});
  EXPECT_EQ(Show(At(result, 4)), "5");
}

/* A message of exactly n bytes without terminator, with a length larger
 * than the array: the call reads a terminated copy and a clamped length
 * (the sanitizer watches the read). */
TEST_F(Wrappers, AlertMessagesAreReadWithinTheirBytes) {
  Start(proxy);
  const char kText[] = "alert message body";
  const int n = static_cast<int>(sizeof(kText) - 1);
  jbyteArray bytes = env->NewByteArray(n);
  env->SetByteArrayRegion(bytes, 0, n, reinterpret_cast<const jbyte *>(kText));
  jobject result = Eval({Str("QZDecodeAlertMessage"), Context(), bytes, Int(1000)});
  ASSERT_EQ(Code(result), 0);
  ASSERT_EQ(Length(result), 14);
  EXPECT_EQ(qzfake::Calls()[0].args, (std::vector<std::string>{"\"alert message body\"", std::to_string(n)}));
  EXPECT_EQ(Show(At(result, 3)), std::to_string(n));
  EXPECT_EQ(Show(At(result, 7)), "\"alert message body\"");
  EXPECT_EQ(Show(At(result, 12)), "\"" + std::to_string(n) + "\"");
  EXPECT_EQ(At(result, 13), nullptr);

  result = Eval({Str("QZDecodeAlertMessage"), Context(), nullptr, Int(50)});
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(Messages(result), "3317:");
  EXPECT_EQ(Length(result), 14);
  for (int slot = 3; slot < 14; ++slot) {
    EXPECT_EQ(At(result, slot), nullptr) << slot;
  }
}

/* ---- administration ---- */

TEST_F(Wrappers, AdministrationRowsWithTheirOwnRules) {
  Start(proxy);
  /* The server counts only when element 5 holds 1. */
  jobject result = Eval({Str("QZGetListSQL"), Context(), Str("select 1"), Int(10), nullptr, Int(1)});
  EXPECT_EQ(qzfake::Calls()[0].args[2], "count");
  EXPECT_EQ(Show(At(result, 6)), "42");
  result = Eval({Str("QZGetListSQL"), Context(), Str("select 1"), Int(10), nullptr, Int(7)});
  EXPECT_EQ(qzfake::Calls()[1].args[2], "null");
  EXPECT_EQ(Show(At(result, 6)), "7");

  result = Eval({Str("QZExecuteProcess"), Context(), Str("ls")});
  EXPECT_EQ(Show(At(result, 4)) + Show(At(result, 5)), "7\"process output\"");

  result = Eval({Str("QZValidateFormCache"), Context(), Str("HPD"), Int(1), Int(2), Int(3)});
  std::string slots;
  for (int slot = 3; slot < 14; ++slot) {
    slots += Show(At(result, slot)) + ";";
  }
  EXPECT_EQ(slots, "\"HPD\";1;2;3;11;12;13;{};14;15;{};");

  result = Eval({Str("QZGetApplicationState"), Context(), Str("App")});
  EXPECT_EQ(Show(At(result, 3)) + Show(At(result, 4)), "\"App\"\"Maintenance\"");
  Eval({Str("QZGetCurrencyRatio"), Context(), Str("set"), Str("EURO"), Str("US")});
  EXPECT_EQ(qzfake::Calls().back().args, (std::vector<std::string>{"\"set\"", "\"EUR\"", "\"US\""}));
}

std::string ReadFile(const std::string &path) {
  std::string text;
  if (FILE *file = std::fopen(path.c_str(), "r")) {
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      text.append(buffer, n);
    }
    std::fclose(file);
  }
  return text;
}

/* The log file is opened ("w" empties it), handed to the session and kept
 * open; replacing it closes the old one; another session's wrapper that
 * names the handle closes it only after taking it out of the session that
 * holds it (the fake writes into the file its session holds, so a file
 * closed behind the session's back shows under the sanitizer). */
TEST_F(Wrappers, LogFileOpenedSwitchedAndClosed) {
  std::string first = testing::TempDir() + "qz_wrappers_log1.txt";
  std::string second = testing::TempDir() + "qz_wrappers_log2.txt";
  {
    FILE *old = std::fopen(first.c_str(), "w");
    std::fputs("old contents\n", old);
    std::fclose(old);
  }
  /* Without a session: four slots, the last null; the file opened for the
   * failed call is closed again. */
  jobject failed = Eval({Str("QZSetLogging"), Context(), Int(1), Int(2), Str(first.c_str())});
  EXPECT_EQ(Code(failed), 3);
  EXPECT_EQ(Length(failed), 4);
  EXPECT_EQ(At(failed, 3), nullptr);
  Start(proxy);
  jobject result = Eval({Str("QZSetLogging"), Context(), Int(1), Int(2), Str(first.c_str())});
  ASSERT_EQ(Code(result), 0);
  ASSERT_EQ(Length(result), 4);
  jobject handle = At(result, 3);
  ASSERT_NE(AsInt(handle), 0);
  EXPECT_EQ(ReadFile(first), "");
  EXPECT_EQ(qzfake::Calls().back().args, (std::vector<std::string>{"1", "2", "file"}));

  /* Switched: the old handle closes the first file before the call. */
  result = Eval({Str("QZSetLogging"), Context(), Int(1), Int(2), Arr({Str(second.c_str()), nullptr, handle})});
  jobject next = At(result, 3);
  ASSERT_NE(AsInt(next), 0);
  EXPECT_NE(AsInt(next), AsInt(handle));
  std::vector<qzfake::Call> calls = qzfake::Calls();
  EXPECT_EQ(calls.size(), 3u);  /* the session's log taken out, then set anew */
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"0", "0", "null"}));
  EXPECT_EQ(ReadFile(first), "log record\n");

  /* Another session closes the second file by its handle. */
  jobject other = NewProxy();
  Start(other);
  result = Eval(other, {Str("QZSetLogging"), Context(), Int(0), Int(0), Arr({Str(""), nullptr, next})});
  EXPECT_EQ(Show(At(result, 3)), "0");
  EXPECT_EQ(ReadFile(second), "log record\n");
  /* The first session holds no file now: its next change writes nowhere. */
  Eval({Str("QZSetLogging"), Context(), Int(0), Int(0), nullptr});
  EXPECT_EQ(ReadFile(second), "log record\n");

  /* The file element of an import names the log file's handle: the file
   * leaves the session before it is closed. */
  next = At(Eval({Str("QZSetLogging"), Context(), Int(1), Int(2), Str(second.c_str())}), 3);
  ASSERT_NE(AsInt(next), 0);
  Eval({Str("QZImportFromFile"), Context(), nullptr, Arr({nullptr, nullptr, next}), Int(0)});
  EXPECT_EQ(ReadFile(second), "log record\n");
  EXPECT_EQ(FileHandles().Lookup(AsInt(next)), nullptr);
  Eval({Str("QZSetLogging"), Context(), Int(0), Int(0), nullptr});
  Eval(other, {Str("QZTermination"), Context()});
  std::remove(first.c_str());
  std::remove(second.c_str());
}

/* ---- export and import ---- */

void WriteFile(const std::string &path, const char *text) {
  FILE *file = std::fopen(path.c_str(), "w");
  std::fputs(text, file);
  std::fclose(file);
}

/* The file is opened from its element, handed to the call and closed
 * before the result reaches Java; a failing export leaves a "w" target as
 * it was. */
TEST_F(Wrappers, ExportToFileAndImportFromFile) {
  std::string path = testing::TempDir() + "qz_wrappers_export.txt";
  WriteFile(path, "earlier export\n");
  const char *kItems = "{{1,\"HPD\",null}}";
  /* Without a session the call fails: the file keeps its text. */
  jobject result = Eval({Str("QZExportToFile"), Context(), Parse(kItems), nullptr, Int(0), nullptr, Str(path.c_str())});
  EXPECT_EQ(Code(result), 3);
  EXPECT_EQ(ReadFile(path), "earlier export\n");

  Start(proxy);
  qzfake::SetReturnCode(2);
  result = Eval({Str("QZExportToFile"), Context(), Parse(kItems), nullptr, Int(0), nullptr, Str(path.c_str())});
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(ReadFile(path), "earlier export\n");
  qzfake::SetReturnCode(0);

  result = Eval({Str("QZExportToFile"), Context(), Parse(kItems), Str("Default"), Int(1),
                 Parse("{1,\"" + std::string(40, 'k') + "\"}"), Str(path.c_str())});
  ASSERT_EQ(Code(result), 0);
  ASSERT_EQ(Length(result), 8);
  EXPECT_EQ(ReadFile(path), "exported definitions\n");
  EXPECT_EQ(qzfake::Calls().back().args,
            (std::vector<std::string>{"n=1", "\"Default\"", "1", "lock=1:" + std::string(30, 'k'), "file"}));
  EXPECT_EQ(Show(At(result, 6)), "{1,\"" + std::string(30, 'k') + "\"}");
  jobject handle = At(result, 7);
  EXPECT_NE(AsInt(handle), 0);

  /* An append mode adds to the end; an empty mode opens nothing. */
  Eval({Str("QZExportToFile"), Context(), Parse(kItems), nullptr, Int(0), nullptr,
        Arr({Str(path.c_str()), Str("a"), nullptr})});
  EXPECT_EQ(ReadFile(path), "exported definitions\nexported definitions\n");
  result = Eval({Str("QZExportToFile"), Context(), Parse(kItems), nullptr, Int(0), nullptr,
                 Arr({Str(path.c_str()), Str(""), nullptr})});
  EXPECT_EQ(Messages(result), "295:");

  /* The import reads the whole file; its handle, passed back, closes
   * nothing. */
  result = Eval({Str("QZImportFromFile"), Context(), Parse(kItems), Str(path.c_str()), Int(2)});
  ASSERT_EQ(Code(result), 0);
  EXPECT_EQ(qzfake::Calls().back().args[1], "\"exported definitions\nexported definitions\n\"");
  jobject imported = At(result, 4);
  EXPECT_NE(AsInt(imported), 0);
  result = Eval({Str("QZImportFromFile"), Context(), Parse(kItems), Arr({Str(path.c_str()), nullptr, imported}),
                 Int(0)});
  EXPECT_EQ(Code(result), 0);
  WriteFile(path, "");
  EXPECT_EQ(Messages(Eval({Str("QZImportFromFile"), Context(), Parse(kItems), Str(path.c_str()), Int(0)})), "295:");
  EXPECT_EQ(Messages(Eval({Str("QZImportFromFile"), Context(), Parse(kItems), nullptr, Int(0)})), "295:");

  /* In memory: the text comes back in slot 7 and goes in as it is. */
  result = Eval({Str("QZExport"), Context(), Parse(kItems), nullptr, Int(0), nullptr});
  EXPECT_EQ(Show(At(result, 7)), "\"exported definitions\n\"");
  qzfake::SetReturnCode(2);
  result = Eval({Str("QZExport"), Context(), Parse(kItems), nullptr, Int(0), nullptr});
  EXPECT_EQ(At(result, 7), nullptr);
  qzfake::SetReturnCode(0);
  Eval({Str("QZImport"), Context(), Parse(kItems), Str("text"), Int(4)});
  EXPECT_EQ(qzfake::Calls().back().args, (std::vector<std::string>{"n=1", "\"text\"", "4"}));
  std::remove(path.c_str());
}

/* ---- XML ---- */

/* xmllint's verdict on a file: empty when it is well formed. */
std::string Lint(const std::string &path) {
  std::string command = "xmllint --noout '" + path + "' 2>&1";
  std::string out;
  if (FILE *pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      out.append(buffer, n);
    }
    if (pclose(pipe) != 0 && out.empty()) {
      out = "xmllint failed";
    }
  }
  return out;
}

class XmlWrappers : public Wrappers {
 protected:
  void SetUp() override {
    Wrappers::SetUp();
    if (std::getenv("QZXML_LIBRARY") == nullptr) {
      GTEST_SKIP() << "no XML library";
    }
  }
  /* A distributed pool written to `document` (version null: 0). */
  jobject Pool(jobject document, bool whole, jobject version) {
    return Eval({Str("QZSetDSOPoolToXML"), Context(), document, Bool(whole), Str("Pool1"), Int(1), Int(0), Int(4),
                 Str("server=db1"), Int(1), Int(30), Str("Demo"), Str("Demo"), Int(1000), Str("help"), Str("diary"),
                 nullptr, version});
  }
  /* The text of a memory document in slot 3. */
  std::string Piece(jobject result) {
    EXPECT_EQ(Code(result), 0) << Messages(result);
    jobject document = At(result, 3);
    return document != nullptr && Length(document) == 2 ? AsStr(At(document, 1)) : "";
  }
};

const char *const kHeaderTail = "\"?>                             \n<root>\n";

/* The header and footer pieces; a text that comes in with a memory
 * document is not part of what goes out. */
TEST_F(XmlWrappers, HeaderAndFooterPieces) {
  jobject result = Eval({Str("QZSetDocHeaderToXML"), Context(), Parse("{1,\"earlier text\"}")});
  ASSERT_EQ(Length(result), 4);
  std::string header = Piece(result);
  EXPECT_EQ(header.rfind("<?xml version=\"1.0\" encoding=\"", 0), 0u) << header;
  ASSERT_GT(header.size(), std::strlen(kHeaderTail));
  EXPECT_EQ(header.substr(header.size() - std::strlen(kHeaderTail)), kHeaderTail);
  EXPECT_EQ(AsInt(At(At(result, 3), 0)), 1);
  EXPECT_EQ(Piece(Eval({Str("QZSetDocFooterToXML"), Context(), Parse("{1,null}")})), "</root>\n");

  result = Eval({Str("QZSetDocHeaderToXML"), Context(), nullptr});
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(Messages(result).substr(0, 5), "8952:");
  EXPECT_EQ(At(result, 3), nullptr);
}

/* Kind 1 with the flag: one whole document; kind 2: the pieces of header,
 * two objects and footer accumulate in the file. Both are well formed. */
TEST_F(XmlWrappers, ObjectsToMemoryAndFile) {
  std::string whole = Piece(Pool(Parse("{1,null}"), true, Int(11)));
  EXPECT_EQ(whole.rfind("<?xml", 0), 0u);
  EXPECT_NE(whole.find("qzDocVersion=\"11\""), std::string::npos) << whole;
  EXPECT_EQ(whole.substr(whole.size() - 8), "</root>\n");
  std::string path = testing::TempDir() + "qz_wrappers_whole.xml";
  WriteFile(path, whole.c_str());
  EXPECT_EQ(Lint(path), "");

  path = testing::TempDir() + "qz_wrappers_pieces.xml";
  std::remove(path.c_str());
  jobject document = Parse("{2,\"" + path + "\"}");
  EXPECT_EQ(Code(Eval({Str("QZSetDocHeaderToXML"), Context(), document})), 0);
  jobject result = Pool(document, false, Int(11));
  EXPECT_EQ(Show(At(result, 3)), "{2,\"" + path + "\"}");
  EXPECT_EQ(Length(result), 19);
  EXPECT_EQ(Code(Pool(document, false, nullptr)), 0);
  EXPECT_EQ(Code(Eval({Str("QZSetDocFooterToXML"), Context(), document})), 0);
  std::string text = ReadFile(path);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("Pool1"), text.rfind("Pool1"));
  EXPECT_EQ(Lint(path), "");
  std::remove(path.c_str());
}

/* Filters, active links and escalations with their actions: one whole
 * filter document in memory, and the three objects between header and
 * footer in a file. Both are well formed. */
TEST_F(XmlWrappers, WorkflowObjectsToMemoryAndFile) {
  const char *kForms = "{1,{\"HPD\"}}";
  const char *kFilterActions = "{{2,{1,100,\"m\"}},{3,\"/var/log/f\"}}";
  auto filter = [&](jobject document, bool whole) {
    return Eval({Str("QZSetFilterToXML"), Context(), document, Bool(whole), Str("Filter1"), Int(500), Parse(kForms),
                 Int(4), Int(1), nullptr, Parse(kFilterActions), nullptr, Str("Demo"), Str("Demo"), Int(1000),
                 Str("help"), Str("diary"), nullptr, Int(0), Str("Handler1"), Int(11)});
  };
  jobject result = filter(Parse("{1,null}"), true);
  ASSERT_EQ(Length(result), 22);
  EXPECT_EQ(Show(At(result, 7)) + Show(At(result, 11)), std::string(kForms) + kFilterActions);
  std::string whole = Piece(result);
  EXPECT_NE(whole.find("Filter1"), std::string::npos) << whole;
  std::string path = testing::TempDir() + "qz_wrappers_filter.xml";
  WriteFile(path, whole.c_str());
  EXPECT_EQ(Lint(path), "");

  path = testing::TempDir() + "qz_wrappers_workflow.xml";
  std::remove(path.c_str());
  jobject document = Parse("{2,\"" + path + "\"}");
  EXPECT_EQ(Code(Eval({Str("QZSetDocHeaderToXML"), Context(), document})), 0);
  EXPECT_EQ(Code(filter(document, false)), 0);
  result = Eval({Str("QZSetActiveLinkToXML"), Context(), document, Bool(false), Str("Link1"), Int(10), Parse(kForms),
                 Parse("{1,2}"), Int(1), Int(0), Int(0), Int(1), nullptr, Parse("{{16,{\"Go on\"}}}"), nullptr,
                 nullptr, Str("Demo"), Str("Demo"), Int(1000), Str("help"), nullptr, nullptr, Int(0), Str(""), Int(11)});
  EXPECT_EQ(Code(result), 0) << Messages(result);
  ASSERT_EQ(Length(result), 26);
  EXPECT_EQ(Show(At(result, 14)), "{{16,{\"Go on\"}}}");
  result = Eval({Str("QZSetEscalationToXML"), Context(), document, Bool(false), Str("Escalation1"), Parse("{1,300}"),
                 Parse(kForms), Int(1), nullptr, Parse(kFilterActions), nullptr, Str("Demo"), Str("Demo"), Int(1000),
                 nullptr, nullptr, nullptr, Int(11)});
  EXPECT_EQ(Code(result), 0) << Messages(result);
  ASSERT_EQ(Length(result), 19);
  EXPECT_EQ(Show(At(result, 6)), "{1,300}");
  EXPECT_EQ(Code(Eval({Str("QZSetDocFooterToXML"), Context(), document})), 0);
  std::string text = ReadFile(path);
  for (const char *name : {"Filter1", "Link1", "Escalation1", "/var/log/f"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(Lint(path), "");
  std::remove(path.c_str());
}

/* Kind 4 writes only to the descriptor of a file the bridge opened and
 * holds; any other number is refused before the call. */
TEST_F(XmlWrappers, DescriptorsOnlyOfTheBridgesFiles) {
  std::string path = testing::TempDir() + "qz_wrappers_fd.xml";
  FILE *own = std::fopen(path.c_str(), "w");
  ASSERT_NE(own, nullptr);
  int raw = fileno(own);
  jobject result = Eval({Str("QZSetDocHeaderToXML"), Context(), Arr({Int(4), Int(raw)})});
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(Messages(result), "8952:file descriptor " + std::to_string(raw) + " was not opened by the bridge");
  std::fclose(own);
  EXPECT_EQ(ReadFile(path), "");

  /* A log file the bridge opened and holds. */
  Start(proxy);
  result = Eval({Str("QZSetLogging"), Context(), Int(0), Int(0), Str(path.c_str())});
  jobject handle = At(result, 3);
  FILE *held = static_cast<FILE *>(FileHandles().Lookup(AsInt(handle)));
  ASSERT_NE(held, nullptr);
  jobject document = Arr({Int(4), Int(fileno(held))});
  EXPECT_EQ(Code(Eval({Str("QZSetDocHeaderToXML"), Context(), document})), 0);
  result = Pool(document, false, Int(11));
  EXPECT_EQ(Show(At(result, 3)), "{4," + std::to_string(fileno(held)) + "}");
  EXPECT_EQ(Code(Eval({Str("QZSetDocFooterToXML"), Context(), document})), 0);
  Eval({Str("QZSetLogging"), Context(), Int(0), Int(0), Arr({Str(""), nullptr, handle})});
  EXPECT_EQ(FileHandles().Lookup(AsInt(handle)), nullptr);
  /* The session's last log record follows the document. */
  std::string text = ReadFile(path);
  const std::string kRecord = "log record\n";
  ASSERT_GT(text.size(), kRecord.size());
  EXPECT_EQ(text.substr(text.size() - kRecord.size()), kRecord);
  WriteFile(path, text.substr(0, text.size() - kRecord.size()).c_str());
  EXPECT_EQ(Lint(path), "");
  EXPECT_NE(text.find("Pool1"), std::string::npos);
  std::remove(path.c_str());
}

/* The parsed stream never crosses the bridge: every object-from-XML call
 * finds nothing and keeps its full result length. */
TEST_F(XmlWrappers, ObjectsFromXmlFindNothing) {
  const struct {
    const char *name;
    int slots;
    bool skipsElementTwo;
    const char *message;
  } kRows[] = {
      {"QZGetSchemaFromXML", 27, true, "8945:Obj"},    {"QZGetContainerFromXML", 20, false, "8945:Obj"},
      {"QZGetMenuFromXML", 15, false, "8945:Obj"},     {"QZGetVUIFromXML", 10, false, "8945:Obj"},
      {"QZGetDSOMappingFromXML", 30, false, "8945:Obj"}, {"QZGetDSOPoolFromXML", 19, false, "8945:Obj"},
      {"QZGetFieldFromXML", 22, false, "8945:Obj"},    {"QZGetSchemaDataFromXML", 9, false, "8945:Obj"},
      {"QZGetLockBlockFromXML", 9, false, "8836:"},      {"QZGetFilterFromXML", 22, false, "8945:Obj"},
      {"QZGetActiveLinkFromXML", 26, false, "8945:Obj"}, {"QZGetEscalationFromXML", 19, false, "8945:Obj"},
  };
  for (const auto &row : kRows) {
    SCOPED_TRACE(row.name);
    jobject result = row.skipsElementTwo
                         ? Eval({Str(row.name), Context(), Int(5), Parse("{null}"), Str("Obj"), Str("")})
                         : Eval({Str(row.name), Context(), Parse("{null}"), Str("Obj"), Str("")});
    EXPECT_EQ(Code(result), 2);
    EXPECT_EQ(Messages(result), row.message);
    ASSERT_EQ(Length(result), row.slots);
    for (int slot = 3; slot < row.slots; ++slot) {
      EXPECT_EQ(At(result, slot), nullptr) << slot;
    }
  }
}

/* Every element is a text; what Java puts in the output document's
 * element takes no part: the reply document comes back, or nothing. */
TEST_F(Wrappers, XmlEntryCallsCarryTexts) {
  Start(proxy);
  jobject result = Eval({Str("QZXMLGetEntry"), Context(), Str("<map/>"), nullptr, Str("<out/>"), nullptr,
                         Str("ignored")});
  ASSERT_EQ(Length(result), 8);
  EXPECT_EQ(qzfake::Calls()[0].args, (std::vector<std::string>{"\"<map/>\"", "null"}));
  std::string slots;
  for (int slot = 3; slot < 8; ++slot) {
    slots += Show(At(result, slot)) + ";";
  }
  EXPECT_EQ(slots, "\"<map/>\";null;\"<out/>\";null;\"<reply call=\"QZXMLGetEntry\"><map/></reply>\";");
  result = Eval({Str("QZXMLSetEntry"), Context(), Str("q"), nullptr, nullptr, nullptr, nullptr, Str("opt")});
  EXPECT_EQ(Length(result), 10);
  EXPECT_EQ(qzfake::Calls()[1].args, (std::vector<std::string>{"\"q\"", "\"opt\""}));
  qzfake::SetReturnCode(2);
  result = Eval({Str("QZXMLCreateEntry"), Context(), Str("m"), Str("d"), nullptr, nullptr, Str("ignored")});
  EXPECT_EQ(Code(result), 2);
  EXPECT_EQ(At(result, 7), nullptr);
}

/* ---- the bridge's own release routines ---- */

TEST(BridgeRelease, ZeroOrFreeRecordsThatOwnNothing) {
  FreeQZDateStruct(nullptr, 0);
  FreeQZDateStruct(nullptr, 1);
  QZDateStruct date;
  std::memset(&date, 0x5a, sizeof(date));
  FreeQZDateStruct(&date, 0);
  FreeQZDateStruct(&date, 0);
  const QZDateStruct zero{};
  EXPECT_EQ(std::memcmp(&date, &zero, sizeof(date)), 0);
  /* A true flag frees the record (the sanitizer sees a leak or a double
   * free otherwise). */
  FreeQZEscalationTmStruct(static_cast<QZEscalationTmStruct *>(std::calloc(1, sizeof(QZEscalationTmStruct))), 1);
  FreeQZFieldMappingStruct(static_cast<QZFieldMappingStruct *>(std::calloc(1, sizeof(QZFieldMappingStruct))), 1);
  FreeQZWorkflowLockStruct(static_cast<QZWorkflowLockStruct *>(std::calloc(1, sizeof(QZWorkflowLockStruct))), 1);
  FreeQZLocalizedRequestStruct(
      static_cast<QZLocalizedRequestStruct *>(std::calloc(1, sizeof(QZLocalizedRequestStruct))), 1);
  QZWorkflowLockStruct lock;
  std::memset(&lock, 0x33, sizeof(lock));
  FreeQZWorkflowLockStruct(&lock, 0);
  const QZWorkflowLockStruct zeroLock{};
  EXPECT_EQ(std::memcmp(&lock, &zeroLock, sizeof(lock)), 0);
}

TEST(BridgeRelease, ComplexEntryTreesAreReleasedWhole) {
  QZComplexEntryCreateList list{};
  list.numItems = 2;
  list.complexEntryCreateList = static_cast<QZComplexEntryCreate *>(std::calloc(2, sizeof(QZComplexEntryCreate)));
  QZComplexEntryCreate &parent = list.complexEntryCreateList[1];
  parent.childList.numItems = 1;
  parent.childList.complexEntryCreateList =
      static_cast<QZComplexEntryCreate *>(std::calloc(1, sizeof(QZComplexEntryCreate)));
  parent.childList.complexEntryCreateList[0].keyValue.dataType = QZ_DATA_TYPE_CHAR;
  parent.childList.complexEntryCreateList[0].keyValue.u.charVal = strdup("child");
  FreeLocal(list);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(list.complexEntryCreateList, nullptr);
}

/* ---- definitions ---- */

/* The get rows (and the changes of menus and views) read element 2 and
 * drop it: it reaches no call and has no slot, so slot 3 holds the name of
 * element 3, whatever element 2 held. */
TEST_F(Wrappers, ElementTwoOfGetRowsIsDropped) {
  Start(proxy);
  const struct {
    const char *method;
    int slots;
  } kRows[] = {{"QZGetSchema", 20},     {"QZGetField", 20},      {"QZGetMultipleFields", 22}, {"QZGetCharMenu", 12},
               {"QZGetVUI", 14},        {"QZGetContainer", 18},  {"QZSetCharMenu", 11},       {"QZSetVUI", 12},
               {"QZGetFilter", 19},     {"QZGetEscalation", 16}, {"QZGetActiveLink", 22}};
  for (const auto &row : kRows) {
    for (jobject unused : {static_cast<jobject>(nullptr), Int(0), Int(77)}) {
      SCOPED_TRACE(row.method);
      qzfake::Reset();
      jobject result = Eval({Str(row.method), Context(), unused, Str("HPD")});
      EXPECT_LE(Code(result), 1);
      EXPECT_EQ(Length(result), row.slots);
      EXPECT_EQ(Show(At(result, 3)), "\"HPD\"");
      ASSERT_EQ(qzfake::Calls().size(), 1u);
      EXPECT_EQ(qzfake::Calls()[0].args[0], "\"HPD\"");
    }
  }
}

/* A change mask's bits against what the call receives: each set bit passes
 * its member, each clear bit passes null whatever Java sent. The recorded
 * argument of element e is argument e - 3 in both calls. */
struct MaskBit {
  int element;
  uint32_t bit;
};
struct MaskedRow {
  const char *method;
  int elements;                   /* the last element */
  std::set<int> integers;         /* gated elements read as Integers */
  std::vector<MaskBit> bits;
  std::vector<std::pair<int, std::string>> fixed;  /* ungated elements: element, Show of its value */
  uint32_t outside;                                /* bits that select nothing */
};

TEST_F(Wrappers, ChangeMasksSelectTheMembersTheCallGets) {
  Start(proxy);
  const MaskedRow kRows[] = {
      {"QZSetField", 17, {7, 8, 9},
       {{5, 0x1}, {6, 0x100}, {7, 0x400}, {8, 0x800}, {9, 0x1000}, {10, 0x2000}, {11, 0x2}, {12, 0x4000},
        {13, 0x8000}, {14, 0x4}, {15, 0x8}, {16, 0x10}},
       {{3, "\"HPD\""}, {4, "8"}, {17, "0"}},
       0x20 | 0x40 | 0x10000},
      {"QZSetContainer", 16, {10},
       {{4, 0x1}, {5, 0x2}, {6, 0x100}, {7, 0x200}, {8, 0x400}, {9, 0x800}, {10, 0x1000}, {11, 0x2000},
        {13, 0x4}, {14, 0x8}, {15, 0x10}, {16, 0x80}},
       {{3, "\"Box\""}, {12, "true"}},
       0x20 | 0x40 | 0x4000},
      {"QZSetFilter", 17, {5, 7, 8, 16},
       {{4, 0x1}, {5, 0x100}, {6, 0x200}, {7, 0x400}, {8, 0x800}, {9, 0x1000}, {10, 0x2000}, {11, 0x4000},
        {12, 0x4}, {13, 0x8}, {14, 0x10}, {15, 0x80}, {16, 0x8000}, {17, 0x10000}},
       {{3, "\"Filter\""}},
       0x2 | 0x20 | 0x40 | 0x20000},
      {"QZSetEscalation", 14, {7},
       {{4, 0x1}, {5, 0x100}, {6, 0x200}, {7, 0x400}, {8, 0x800}, {9, 0x1000}, {10, 0x2000}, {11, 0x4},
        {12, 0x8}, {13, 0x10}, {14, 0x80}},
       {{3, "\"Escalation\""}},
       0x2 | 0x20 | 0x40 | 0x4000},
      {"QZSetActiveLink", 20, {5, 8, 9, 10, 11, 19},
       {{4, 0x1}, {5, 0x100}, {6, 0x200}, {7, 0x2}, {8, 0x400}, {9, 0x800}, {10, 0x1000}, {11, 0x2000},
        {12, 0x4000}, {13, 0x8000}, {14, 0x10000}, {15, 0x4}, {16, 0x8}, {17, 0x10}, {18, 0x80}, {19, 0x20000},
        {20, 0x40000}},
       {{3, "\"Link\""}},
       0x20 | 0x40 | 0x80000},
  };
  for (const MaskedRow &row : kRows) {
    SCOPED_TRACE(row.method);
    uint32_t all = 0;
    for (const MaskBit &b : row.bits) {
      all |= b.bit;
    }
    auto run = [&](uint32_t mask) {
      qzfake::Reset();
      /* The arguments go with the frame; the result survives it. */
      env->PushLocalFrame(row.elements + 8);
      std::vector<jobject> elements(row.elements + 1, nullptr);
      elements[0] = Str(row.method);
      elements[1] = Context();
      elements[2] = Int(static_cast<int>(mask));
      for (const MaskBit &b : row.bits) {
        elements[b.element] = row.integers.count(b.element) != 0 ? Int(5) : Str("v");
      }
      for (const auto &f : row.fixed) {
        elements[f.first] = Parse(f.second);
      }
      jobjectArray args = env->NewObjectArray(static_cast<jsize>(elements.size()), env->FindClass("java/lang/Object"), nullptr);
      for (size_t i = 0; i < elements.size(); ++i) {
        env->SetObjectArrayElement(args, static_cast<jsize>(i), elements[i]);
      }
      jobject result = env->PopLocalFrame(env->CallObjectMethod(proxy, evalId, args));
      EXPECT_FALSE(env->ExceptionCheck());
      EXPECT_EQ(Length(result), row.elements + 1);
      return result;
    };
    for (const MaskBit &b : row.bits) {
      SCOPED_TRACE(b.bit);
      /* The bit alone (with bits outside the table), then every bit but it. */
      for (uint32_t mask : {b.bit | row.outside, all & ~b.bit}) {
        jobject result = run(mask);
        EXPECT_EQ(Code(result), 0);
        std::vector<qzfake::Call> calls = qzfake::Calls();
        ASSERT_EQ(calls.size(), 1u);
        for (const MaskBit &other : row.bits) {
          bool passed = calls[0].args[other.element - 3] != "null";
          EXPECT_EQ(passed, ((mask & other.bit) != 0)) << "element " << other.element;
        }
        for (const auto &f : row.fixed) {
          EXPECT_EQ(calls[0].args[f.first - 3], f.second) << "element " << f.first;
        }
      }
    }
    /* Mask 0: nothing to change, warning 54, every slot there; a gated slot
     * holds the zero value, not what Java sent. */
    jobject result = run(0);
    EXPECT_EQ(Code(result), 1);
    EXPECT_EQ(Messages(result), "54:");
    for (const MaskBit &b : row.bits) {
      EXPECT_EQ(qzfake::Calls()[0].args[b.element - 3], "null");
    }
    EXPECT_EQ(Show(At(result, row.bits[0].element)), "\"\"");
    EXPECT_EQ(Show(At(result, row.fixed[0].first)), row.fixed[0].second);
  }
}

/* Changes without a mask: a member Java left null reaches the call as null
 * (unchanged), never as its zero value. */
TEST_F(Wrappers, ChangesWithoutMaskKeepWhatJavaLeftNull) {
  Start(proxy);
  /* Only the help text of a form. */
  jobject result = Eval({Str("QZSetSchema"), Context(), Str("HPD"), nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Str("new help"), nullptr, nullptr,
                         nullptr, Int(0)});
  EXPECT_EQ(Code(result), 0);
  std::vector<std::string> expected(17, "null");
  expected[0] = "\"HPD\"";
  expected[12] = "\"new help\"";
  expected[16] = "0";
  EXPECT_EQ(qzfake::Calls()[0].args, expected);
  /* A permission list and a default view given are passed. */
  qzfake::Reset();
  Eval({Str("QZSetSchema"), Context(), Str("HPD"), nullptr, nullptr, nullptr, Parse("{{3,1}}"), nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, Str("Default")});
  expected[12] = "null";
  expected[4] = "n=1";
  expected[11] = "\"Default\"";
  EXPECT_EQ(qzfake::Calls()[0].args, expected);

  /* A view and a menu named alone: nothing to change. */
  qzfake::Reset();
  result = Eval({Str("QZSetVUI"), Context(), nullptr, Str("HPD"), Int(536870912)});
  EXPECT_EQ(Messages(result), "54:");
  EXPECT_EQ(qzfake::Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "536870912", "null", "null", "null", "null",
                                                               "null", "null", "null"}));
  qzfake::Reset();
  result = Eval({Str("QZSetCharMenu"), Context(), nullptr, Str("Menu"), nullptr, Int(2), nullptr, Str("")});
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(qzfake::Calls()[0].args,
            (std::vector<std::string>{"\"Menu\"", "null", "*2", "null", "\"\"", "null", "null", "null"}));
}

TEST_F(Wrappers, CreateSchemaPassesEveryListAndSetting) {
  Start(proxy);
  jobject result = Eval({Str("QZCreateSchema"), Context(), Str("HPD"), Parse("{1,null}"), Parse("{}"),
                         Parse("{{3,1}}"), Parse("{7,8}"), Parse("{}"), Parse("{{1,1}}"),
                         Parse("{{1,{536870913},true,\"idx\",0}}"),
                         Parse("{1,1,\"Archive form\",{1,2,3,4},{0,null},\"Source\"}"), nullptr, Str("Default"),
                         Str("help"), Str("Demo"), nullptr, nullptr});
  ASSERT_EQ(Code(result), 0);
  EXPECT_EQ(Length(result), 18);
  EXPECT_EQ(qzfake::Calls()[0].args,
            (std::vector<std::string>{"\"HPD\"", "schema=1", "n=0", "n=1", "n=2", "n=0", "n=1", "n=1", "archive=1",
                                      "set", "\"Default\"", "\"help\"", "\"Demo\"", "null", "n=0"}));
  /* The sort list and the indexes come back in their slots. */
  EXPECT_EQ(Length(At(result, 9)), 1);
  EXPECT_EQ(Length(At(result, 10)), 1);
}

TEST_F(Wrappers, DefinitionRowsWithTheirOwnShapes) {
  Start(proxy);
  /* Ids the server gives come back in slot 4; an id given is kept. */
  EXPECT_EQ(Show(At(Eval({Str("QZCreateField"), Context(), Str("HPD"), Int(0)}), 4)), "536870913");
  EXPECT_EQ(Show(At(Eval({Str("QZCreateField"), Context(), Str("HPD"), Int(600)}), 4)), "600");
  EXPECT_EQ(qzfake::Calls()[1].args[2], "false");
  EXPECT_EQ(Show(At(Eval({Str("QZCreateVUI"), Context(), Str("HPD"), Int(0)}), 4)), "536870914");
  /* The field list takes its time before its type. */
  qzfake::Reset();
  Eval({Str("QZGetListField"), Context(), Str("HPD"), Int(1234), Int(7)});
  EXPECT_EQ(qzfake::Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "7", "1234"}));
  /* The view type of the entry points is always given. */
  qzfake::Reset();
  Eval({Str("QZGetMultipleEntryPoints"), Context()});
  EXPECT_EQ(qzfake::Calls()[0].args[4], "*0");
  /* Lists of numbers come back as Object[] of boxes. */
  jobject types = env->NewIntArray(2);
  const jint kTypes[] = {1, 3};
  env->SetIntArrayRegion(static_cast<jintArray>(types), 0, 2, kTypes);
  jobject result = Eval({Str("QZGetMultipleSchemas"), Context(), Int(0), types});
  EXPECT_EQ(Show(At(result, 4)), "{1,3}");
  EXPECT_TRUE(IsA(At(result, 4), "[Ljava/lang/Object;"));
}

/* The SQL and process actions of active links: an output place only on
 * request; an output not asked for comes back as Java sent it. */
TEST_F(Wrappers, ActiveLinkActionsGiveOutputPlacesOnRequest) {
  Start(proxy);
  const struct {
    int count;
    const char *place;
    const char *slot;
  } kCounts[] = {{0, "null", "0"}, {1, "set", "12"}, {5, "null", "5"}};
  for (const auto &c : kCounts) {
    qzfake::Reset();
    jobject result = Eval({Str("QZGetListSQLForActiveLink"), Context(), Str("AL"), Int(2), Int(7), Int(0), nullptr,
                           nullptr, Int(10), nullptr, Int(c.count)});
    ASSERT_EQ(Length(result), 13);
    EXPECT_EQ(qzfake::Calls()[0].args[7], c.place);
    EXPECT_EQ(qzfake::Calls()[0].args[8], "set");
    EXPECT_EQ(Show(At(result, 11)), c.slot);
    EXPECT_EQ(Show(At(result, 12)), "\"refresh\"");
  }
  const struct {
    int wait;
    const char *places;
    const char *slots;
  } kWaits[] = {{1, "set set null", "7 \"done\" \"mine\""}, {0, "null null null", "0 \"old\" \"mine\""}};
  for (const auto &c : kWaits) {
    qzfake::Reset();
    jobject result = Eval({Str("QZExecuteProcessForActiveLink"), Context(), Str("AL"), Int(1), Int(12), Int(8),
                           Int(0), nullptr, nullptr, Int(c.wait), Str("old"), Str("mine")});
    ASSERT_EQ(Length(result), 13);
    const std::vector<std::string> args = qzfake::Calls()[0].args;
    EXPECT_EQ(args[7] + " " + args[8] + " " + args[9], c.places);
    EXPECT_EQ(Show(At(result, 10)) + " " + Show(At(result, 11)) + " " + Show(At(result, 12)), c.slots);
  }
  /* A null form name lists as the empty one. */
  qzfake::Reset();
  Eval({Str("QZGetListFilter"), Context(), nullptr, Int(0)});
  EXPECT_EQ(qzfake::Calls()[0].args, (std::vector<std::string>{"\"\"", "0", "n=0"}));
}

/* ---- support files ---- */

class SupportFiles : public Wrappers {
 protected:
  void SetUp() override {
    Wrappers::SetUp();
    char dir[] = "/tmp/qzsupportXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    directory = dir;
    Start(proxy);
  }
  void TearDown() override {
    for (const std::string &path : made) {
      std::remove(path.c_str());
    }
    rmdir(directory.c_str());
    Wrappers::TearDown();
  }
  std::string PathOf(const char *name) {
    made.push_back(directory + "/" + name);
    return made.back();
  }
  static void Put(const std::string &path, const char *content) {
    FILE *file = std::fopen(path.c_str(), "w");
    std::fputs(content, file);
    std::fclose(file);
  }
  /* The content of a file, or "<none>" without one. */
  static std::string Content(const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
      return "<none>";
    }
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) {
      text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
  }
  jobject Get(jobject file) { return Eval({Str("QZGetSupportFile"), Context(), Int(1), Str("HPD"), Int(0), Int(1), file}); }
  jobject Set(jobject file) { return Eval({Str("QZSetSupportFile"), Context(), Int(1), Str("HPD"), Int(0), Int(1), file}); }

  std::string directory;
  std::vector<std::string> made;
};

TEST_F(SupportFiles, ContentWrittenIntoTheFileThatIsClosedBeforeReturn) {
  std::string path = PathOf("content");
  Put(path, "an older and longer content");
  jobject result = Get(Str(path.c_str()));
  ASSERT_EQ(Code(result), 0);
  ASSERT_EQ(Length(result), 9);
  EXPECT_EQ(Content(path), "fake content");
  EXPECT_EQ(Show(At(result, 8)), "1700000000");
  int handle = AsInt(At(result, 7));
  EXPECT_NE(handle, 0);
  EXPECT_EQ(FileHandles().Lookup(handle), nullptr);
  /* Appended with a mode of its own; the handle given back closes nothing. */
  result = Get(Arr({Str(path.c_str()), Str("a"), Int(handle)}));
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(Content(path), "fake contentfake content");
  /* No file: the call runs without one and the time still comes back. */
  result = Get(nullptr);
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(qzfake::Calls().back().args[4], "null");
  EXPECT_EQ(Show(At(result, 7)), "0");
}

TEST_F(SupportFiles, FailedReadLeavesTheFileAsItWas) {
  std::string existing = PathOf("existing");
  Put(existing, "kept");
  std::string missing = PathOf("missing");
  qzfake::SetReturnCode(2);
  EXPECT_EQ(Code(Get(Str(existing.c_str()))), 2);
  EXPECT_EQ(Content(existing), "kept");
  Get(Arr({Str(existing.c_str()), Str("wb"), nullptr}));
  EXPECT_EQ(Content(existing), "kept");
  Get(Str(missing.c_str()));
  EXPECT_EQ(Content(missing), "<none>");
  /* An empty content does empty the file. */
  qzfake::SetReturnCode(0);
  Put(existing, "");
  EXPECT_EQ(Code(Get(Str(missing.c_str()))), 0);
  EXPECT_EQ(Content(missing), "fake content");
}

TEST_F(SupportFiles, ChangesReadTheirFile) {
  std::string path = PathOf("source");
  Put(path, "");
  const struct {
    jobject file;
    const char *messages;
  } kFailures[] = {
      {Str(path.c_str()), "295:"},                       /* an empty file */
      {Arr({Str(path.c_str()), Str(""), nullptr}), "295:"}, /* an empty mode opens nothing */
      {Str(""), "295:"},
      {nullptr, "295:"},
  };
  for (const auto &c : kFailures) {
    jobject result = Set(c.file);
    EXPECT_EQ(Code(result), 2);
    EXPECT_EQ(Messages(result), c.messages);
  }
  EXPECT_EQ(Content(path), "");
  Put(path, "new content");
  /* A handle the bridge never gave out is ignored. */
  jobject result = Set(Arr({Str(path.c_str()), nullptr, Int(424242)}));
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(Length(result), 8);
  EXPECT_NE(AsInt(At(result, 7)), 0);
  result = Eval({Str("QZCreateSupportFile"), Context(), Int(1), Str("HPD"), Int(0), Int(2), Str(path.c_str())});
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(Content(path), "new content");
}

}  // namespace
