/*
 * Loading of the XML library by the bridge: a missing library gives 8953 and
 * is looked for again by the next call, a library lacking one function fails
 * every call, and releasing a parser handle never loads the library. Each
 * case runs in a child process of a parent that never loads the library, so
 * every case starts in a process without it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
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
using qz::session::XMLLibraryIsLoaded;

namespace {

using sessiontest::Forwarder;
using sessiontest::kForwarders;
using sessiontest::RunInChild;
using sessiontest::TempDir;
using sessiontest::Words;

TEST(XmlBridgeLoading, AbsentLibraryGives8953UntilItAppears) {
  EXPECT_TRUE(RunInChild([] {
    TempDir dir;
    std::string path = dir.File("libqzxmlutil_lx64.so");
    SetXMLLibraryNameForTest(path.c_str());
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    bool ok = QZSetDocHeaderToXML(&control, 7, &status) == 2 && status.numItems == 1 &&
              status.statusList[0].messageNum == 8953 &&
              status.statusList[0].messageType == 2 &&
              std::strcmp(status.statusList[0].appendedText != nullptr
                              ? status.statusList[0].appendedText
                              : "",
                          "") == 0;
    FreeQZStatusList(&status, 0);
    ok = ok && FreeQZXMLInputDoc(nullptr, 0) == 8953;
    std::string copy = "cp '" QZ_FAKE_XML_FULL "' '" + path + "'";
    ok = ok && std::system(copy.c_str()) == 0;
    ok = ok && QZSetDocHeaderToXML(&control, 7, &status) == 0 && status.numItems == 0;
    FreeQZStatusList(&status, 0);
    return ok;
  }));
}

TEST(XmlBridgeLoading, OneMissingFunctionFailsEveryCall) {
  EXPECT_TRUE(RunInChild([] {
    SetXMLLibraryNameForTest(QZ_FAKE_XML_MISSING);
    SessionControlBlock *session = NewSessionControlBlockForTest();
    QZControlStruct control{};
    control.sessionId = qz::session::SessionHandleOf(session);
    bool ok = true;
    for (const Forwarder &f : kForwarders) {
      QZStatusList status = {0, nullptr};
      std::vector<QZXmlWord> words = Words(f.count);
      ok = ok && f.call(&control, words.data(), &status) == 2 && status.numItems == 1 &&
           status.statusList[0].messageNum == 8953;
      FreeQZStatusList(&status, 0);
    }
    ok = ok && LoadQZXMLSharedLibrary() == 8953 && FreeQZXMLParsedStream(nullptr, 0) == 8953;
    void *handle = nullptr;
    ok = ok && FreeQZXMLParserHandle(&handle, 0) == 0;
    FreeSessionControlBlockForTest(session);
    return ok;
  }));
}

TEST(XmlBridgeLoading, ParserHandleReleaseNeverLoadsButDocumentReleaseDoes) {
  EXPECT_TRUE(RunInChild([] {
    SetXMLLibraryNameForTest(QZ_FAKE_XML_FULL);
    int marker = 0;
    void *handle = &marker;
    FreeQZXMLParserHandle(&handle, 0);
    if (XMLLibraryIsLoaded() || handle != &marker) return false;
    if (FreeQZXMLInputDoc(nullptr, 0) != 0) return false;
    return XMLLibraryIsLoaded();
  }));
}

}  // namespace
