/*
 * XML library bridge: loading by file name with retries, the all-or-nothing
 * binding of the 53 functions, what each entry point forwards (checked
 * against a stand-in library that records its calls), result mapping, and
 * the per-session parser handle.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "session/session_core.h"
#include "session/xml_bridge.h"
#include "session_test_util.h"
#include "xml_forwarder_table.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;
using qz::session::SetXMLLibraryNameForTest;

namespace {

using sessiontest::Forwarder;
using sessiontest::kForwarders;
using sessiontest::Words;


/* The stand-in's recording globals, found once it is loaded. */
struct FakeLibrary {
  const char **lastName;
  QZXmlWord *lastArgs;
  int *lastCount;
  int *result;
  int *initCalls;
  int *initResult;
  int *createResult;
  int *handlesMade;
  int *handlesFreed;
};

bool FindFake(const char *path, FakeLibrary *fake) {
  void *library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return false;
  fake->lastName = static_cast<const char **>(dlsym(library, "fake_xml_last_name"));
  fake->lastArgs = static_cast<QZXmlWord *>(dlsym(library, "fake_xml_last_args"));
  fake->lastCount = static_cast<int *>(dlsym(library, "fake_xml_last_count"));
  fake->result = static_cast<int *>(dlsym(library, "fake_xml_result"));
  fake->initCalls = static_cast<int *>(dlsym(library, "fake_xml_init_calls"));
  fake->initResult = static_cast<int *>(dlsym(library, "fake_xml_init_result"));
  fake->createResult = static_cast<int *>(dlsym(library, "fake_xml_create_result"));
  fake->handlesMade = static_cast<int *>(dlsym(library, "fake_xml_handles_made"));
  fake->handlesFreed = static_cast<int *>(dlsym(library, "fake_xml_handles_freed"));
  dlclose(library);  // the bridge keeps its own reference
  return fake->lastName != nullptr && fake->handlesFreed != nullptr;
}

class XmlBridge : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetXMLLibraryNameForTest(QZ_FAKE_XML_FULL); }
  void SetUp() override {
    session_ = NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    control_.sessionId = qz::session::SessionHandleOf(session_);
    ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
    ASSERT_TRUE(FindFake(QZ_FAKE_XML_FULL, &fake_));
    *fake_.result = 0;
    *fake_.initResult = 0;
    *fake_.createResult = 0;
  }
  void TearDown() override {
    FreeQZXMLParserHandle(&session_->xmlParserHandle, 0);
    FreeQZStatusList(&status_, 0);
    FreeSessionControlBlockForTest(session_);
  }
  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_{};
  QZStatusList status_ = {0, nullptr};
  FakeLibrary fake_{};
};

TEST_F(XmlBridge, EveryEntryPointForwardsItsArgumentsToItsFunction) {
  for (const Forwarder &f : kForwarders) {
    std::vector<QZXmlWord> words = Words(f.count);
    int initBefore = *fake_.initCalls;
    ASSERT_EQ(f.call(&control_, words.data(), &status_), 0) << f.api;
    EXPECT_STREQ(*fake_.lastName, f.function) << f.api;
    std::vector<QZXmlWord> expected = words;
    switch (f.kind) {
      case XmlForward::kParser:
        expected.insert(expected.begin(), reinterpret_cast<QZXmlWord>(&session_->xmlParserHandle));
        break;
      case XmlForward::kByteFlag:
        expected[1] = 0xFF;
        break;
      case XmlForward::kRootFlag:
        expected.insert(expected.begin() + 1, 1);
        break;
      case XmlForward::kNoCallName:
        expected.insert(expected.begin() + 2, 0);
        break;
      default:
        break;
    }
    ASSERT_EQ(*fake_.lastCount, static_cast<int>(expected.size())) << f.api;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(fake_.lastArgs[i], expected[i]) << f.api << " argument " << i;
    }
    bool initFirst = f.kind != XmlForward::kPlain && f.kind != XmlForward::kParser;
    if (initFirst) {
      EXPECT_EQ(*fake_.initCalls, initBefore + 1) << f.api;
    }
    if (f.kind == XmlForward::kPlain) {
      EXPECT_EQ(*fake_.initCalls, initBefore) << f.api;
    }
  }
  EXPECT_EQ(sizeof kForwarders / sizeof kForwarders[0], 47u);
}

TEST_F(XmlBridge, WarningsBecomeZeroAndErrorsAndInitFailuresPassThrough) {
  std::vector<QZXmlWord> words = Words(24);
  *fake_.result = 1;
  EXPECT_EQ(QZGetSchemaFromXML(&control_, words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7], words[8], words[9], words[10], words[11], words[12], words[13], words[14], words[15], words[16], words[17], words[18], words[19], words[20], words[21], words[22], words[23], &status_), 0);
  *fake_.result = 2;
  EXPECT_EQ(QZSetSchemaToXML(&control_, words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7], words[8], words[9], words[10], words[11], words[12], words[13], words[14], words[15], words[16], words[17], words[18], words[19], words[20], words[21], words[22], words[23], &status_), 2);
  *fake_.result = 0;
  *fake_.initResult = 2;
  *fake_.lastName = nullptr;
  EXPECT_EQ(QZSetSchemaToXML(&control_, words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7], words[8], words[9], words[10], words[11], words[12], words[13], words[14], words[15], words[16], words[17], words[18], words[19], words[20], words[21], words[22], words[23], &status_), 2);
  EXPECT_EQ(*fake_.lastName, nullptr);  // not called after a failed start-up
  *fake_.initResult = 1;
  EXPECT_EQ(QZSetSchemaToXML(&control_, words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7], words[8], words[9], words[10], words[11], words[12], words[13], words[14], words[15], words[16], words[17], words[18], words[19], words[20], words[21], words[22], words[23], &status_), 0);
}

TEST_F(XmlBridge, EachSessionGetsItsOwnParserHandleMadeOnce) {
  SessionControlBlock *other = NewSessionControlBlockForTest();
  QZControlStruct otherControl{};
  otherControl.sessionId = qz::session::SessionHandleOf(other);
  int made = *fake_.handlesMade;
  std::vector<QZXmlWord> words = Words(5);
  EXPECT_EQ(QZParseXMLDocument(&control_, words[0], words[1], words[2], words[3], words[4], &status_), 0);
  EXPECT_EQ(QZParseXMLDocument(&control_, words[0], words[1], words[2], words[3], words[4], &status_), 0);
  EXPECT_EQ(QZGetListXMLObjects(&otherControl, words[0], words[1], &status_), 0);
  EXPECT_EQ(*fake_.handlesMade, made + 2);
  EXPECT_NE(session_->xmlParserHandle, nullptr);
  EXPECT_NE(other->xmlParserHandle, session_->xmlParserHandle);
  int freed = *fake_.handlesFreed;
  FreeQZXMLParserHandle(&other->xmlParserHandle, 0);
  EXPECT_EQ(other->xmlParserHandle, nullptr);
  EXPECT_EQ(*fake_.handlesFreed, freed + 1);
  FreeSessionControlBlockForTest(other);

  QZControlStruct none{};
  EXPECT_EQ(QZParseXMLDocument(&none, 1, 2, 3, 4, 5, &status_), 3);
  *fake_.createResult = 2;
  FreeQZXMLParserHandle(&session_->xmlParserHandle, 0);
  EXPECT_EQ(QZParseXMLDocument(&control_, 1, 2, 3, 4, 5, &status_), 2);
  EXPECT_EQ(session_->xmlParserHandle, nullptr);  // the next call tries again
}

TEST_F(XmlBridge, ReleaseFunctionsPassTheObjectAndTheFlagAsAByte) {
  int object = 0;
  EXPECT_EQ(FreeQZXMLInputDoc(&object, 1), 0);
  EXPECT_STREQ(*fake_.lastName, "FreeQZXMLInputDocInternal");
  EXPECT_EQ(fake_.lastArgs[0], reinterpret_cast<QZXmlWord>(&object));
  EXPECT_EQ(fake_.lastArgs[1], 1u);
  EXPECT_EQ(FreeQZXMLOutputDoc(&object, 0), 0);
  EXPECT_STREQ(*fake_.lastName, "FreeQZXMLOutputDocInternal");
  EXPECT_EQ(FreeQZXMLParsedStream(&object, 0), 0);
  EXPECT_STREQ(*fake_.lastName, "FreeQZXMLParsedStreamInternal");
}

}  // namespace
