/*
 * The shared library as the client library sees it: all 53 names found by
 * dlsym, initialisation twice, the calls of later parts answering with a
 * status entry, and the client's bridge reading a document through the
 * real library.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_status.h"
#include "qzxml.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "session/xml_bridge.h"
#include "xml_test_util.h"

namespace {

const char *LibraryPath() {
  const char *path = std::getenv("QZXML_LIBRARY");
  return path != nullptr ? path : QZ_XML_LIBRARY_NAME;
}

TEST(XmlLibrary, EveryNameTheClientLooksUpResolves) {
  void *library = dlopen(LibraryPath(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char *names[] = {
#define QZ_XML_NAME(name) #name,
      QZ_XML_LIBRARY_FUNCTIONS(QZ_XML_NAME)
#undef QZ_XML_NAME
  };
  ASSERT_EQ(sizeof(names) / sizeof(names[0]), 53u);
  for (const char *name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  // Nothing of the shared client code leaks out of the library.
  EXPECT_EQ(dlsym(library, "FreeQZStatusList"), nullptr);
  EXPECT_EQ(dlsym(library, "QZAddErrorMessage"), nullptr);

  auto init = reinterpret_cast<int (*)(QZStatusList *)>(dlsym(library, "InitXMLParser"));
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(init(&status), 0);
  EXPECT_EQ(init(&status), 0);
  EXPECT_EQ(status.numItems, 0u);
  using Pending = int (*)(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, QZStatusList *);
  auto pull = reinterpret_cast<Pending>(dlsym(library, "PullCreateEntryFromXML"));
  EXPECT_EQ(pull(0, 0, 0, 0, 0, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8955);
  EXPECT_EQ(xmltest::FirstText(status), "PullCreateEntryFromXML");
  // The library's own copy of the status routines filled the list; the
  // caller releases it with its own.
  FreeQZStatusList(&status, 0);
  // Kept loaded, as the client library keeps it.
}

using W = QZXmlWord;
template <typename T>
W Word(T *pointer) {
  return reinterpret_cast<W>(pointer);
}

TEST(XmlLibrary, TheClientBridgeReadsThroughTheRealLibrary) {
  qz::session::SetXMLLibraryNameForTest(LibraryPath());
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control{};
  control.sessionId = session;
  QZStatusList status = {0, nullptr};

  const char *text =
      "<root><application name=\"A\"><filter><name>F</name></filter></application>"
      "<menu><name>M</name></menu></root>";
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text)};
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  ASSERT_EQ(QZParseXMLDocument(&control, Word(&document), 0, Word(&stream), Word(&parsed),
                               Word(&applications), &status),
            0)
      << xmltest::StatusText(status);
  ASSERT_EQ(parsed.numItems, 2u);
  EXPECT_STREQ(parsed.structItemList[0].name, "F");
  EXPECT_STREQ(applications.nameList[0], "A");

  // 8945 through the bridge: the filter is not in block B.
  W words[19] = {Word(&stream), Word("F"), Word("B")};
  EXPECT_EQ(QZGetFilterFromXML(&control, words[0], words[1], words[2], words[3], words[4],
                               words[5], words[6], words[7], words[8], words[9], words[10],
                               words[11], words[12], words[13], words[14], words[15], words[16],
                               words[17], words[18], &status),
            2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8945);
  FreeQZStatusList(&status, 0);
  words[2] = Word("A");
  EXPECT_EQ(QZGetFilterFromXML(&control, words[0], words[1], words[2], words[3], words[4],
                               words[5], words[6], words[7], words[8], words[9], words[10],
                               words[11], words[12], words[13], words[14], words[15], words[16],
                               words[17], words[18], &status),
            0);

  // A malformed document: the reader's error comes back.
  EXPECT_EQ(FreeQZXMLParsedStream(&stream, 0), 0);
  EXPECT_EQ(stream, nullptr);
  FreeQZStructItemList(&parsed, 0);
  FreeQZNameList(&applications, 0);
  document.text = const_cast<char *>("<root><menu></root>");
  EXPECT_EQ(QZParseXMLDocument(&control, Word(&document), 0, Word(&stream), Word(&parsed),
                               Word(&applications), &status),
            2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8940);
  FreeQZStatusList(&status, 0);

  // Entry documents answer with a clear status until they are built.
  EXPECT_EQ(QZPullDeleteEntryFromXML(&control, 0, 0, 0, 0, 0, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8955);

  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandle(&session->xmlParserHandle, 0);
  qz::session::FreeSessionControlBlockForTest(session);
}

}  // namespace
