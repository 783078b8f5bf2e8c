/*
 * The client library's XML calls over the real XML library, called with
 * their public prototypes: a document read, objects found or refused by
 * application block, a reader error, an entry document written and read
 * back, and a document written as header, two images and footer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_status.h"
#include "qzapi_xml.h"
#include "session/session_records.h"

/* The bridge's test hooks (its header passes machine words and is not
 * included beside the public prototypes). */
int LoadQZXMLSharedLibrary();
namespace qz::session {
// Each test calls this before LoadQZXMLSharedLibrary, so that the load uses the chosen file.
void SetXMLLibraryNameForTest(const char *fileName);
}

namespace {

// The environment variable wins whenever it is set. The fallback is a bare file name without a
// directory, so finding it is left to the loader's search path.
const char *LibraryPath() {
  const char *path = std::getenv("QZXML_LIBRARY");
  return path != nullptr ? path : "libqzxmlutil_lx64.so";
}

// Gives 0 for an empty list instead of reading its null array, so a missing message shows up as a
// failed comparison.
int FirstNumber(const QZStatusList &status) {
  return status.numItems > 0 ? static_cast<int>(status.statusList[0].messageNum) : 0;
}

TEST(XmlLibrary, TheClientBridgeReadsThroughTheRealLibrary) {
  qz::session::SetXMLLibraryNameForTest(LibraryPath());
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  // The XML calls receive only the control structure. Its sessionId leads the bridge to this
  // block, which also holds the parser handle that is released at the end of the test.
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(session);
  QZStatusList status = {0, nullptr};

  // The filter lies inside application block A and the menu outside any block, so the parse must
  // report two objects but only one application name.
  const char *text =
      "<root><application name=\"A\"><filter><filterName>F</filterName></filter></application>"
      "<menu><menuName>M</menuName></menu></root>";
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text)};
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  ASSERT_EQ(QZParseXMLDocument(&control, &document, nullptr, &stream, &parsed, &applications,
                               &status),
            0);
  ASSERT_EQ(parsed.numItems, 2u);
  EXPECT_STREQ(parsed.structItemList[0].name, "F");
  EXPECT_STREQ(applications.nameList[0], "A");

  // 8945 through the bridge: the filter is not in block B.
  QZULong32 order = 99;
  // Captures by reference, so both calls work on the same stream, order and status. The null
  // arguments are parts of the filter that the test does not ask for.
  auto getFilter = [&](const char *application) {
    return QZGetFilterFromXML(&control, &stream, const_cast<char *>("F"),
                              const_cast<char *>(application), &order, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, &status);
  };
  EXPECT_EQ(getFilter("B"), 2);
  EXPECT_EQ(FirstNumber(status), 8945);
  // Releases the refusal's message before the same list is passed to the next call.
  FreeQZStatusList(&status, 0);
  // The stream is still usable after the refused lookup: the same filter is found once the right
  // block is named.
  EXPECT_EQ(getFilter("A"), 0);
  EXPECT_EQ(order, 0u);  // the document gives no execution order

  EXPECT_EQ(FreeQZXMLParsedStream(&stream, 0), 0);
  // The release also clears the caller's pointer, and the variable is then used again for the next
  // parse.
  EXPECT_EQ(stream, nullptr);
  FreeQZStructItemList(&parsed, 0);
  FreeQZNameList(&applications, 0);

  // A malformed document: the reader's error comes back.
  document.text = const_cast<char *>("<root><menu></root>");
  EXPECT_EQ(QZParseXMLDocument(&control, &document, nullptr, &stream, &parsed, &applications,
                               &status),
            2);
  EXPECT_EQ(FirstNumber(status), 8940);
  FreeQZStatusList(&status, 0);

  // An entry document written and read back through the bridge.
  QZEntryIdType parts[2] = {"E1", "E2"};
  QZEntryIdList entryId = {2, parts};
  // For memory output the text pointer starts null and the library fills it in; FreeQZXMLOutputDoc
  // releases it.
  QZXMLOutputDoc written = {QZXML_OUTPUT_MEMORY, {nullptr}};
  ASSERT_EQ(QZPushDeleteEntryToXML(&control, &written, 0, const_cast<char *>("F"), &entryId, 2,
                                   nullptr, nullptr, &status),
            0);
  // The input borrows the text that the writer produced, so written must not be freed before the
  // pull has read it.
  QZXMLInputDoc input = {QZXML_INPUT_TEXT, written.output.text};
  QZNameType form = "";
  QZEntryIdList readId = {0, nullptr};
  // The starting values tell two outcomes apart: option must keep its 7, since the reader leaves
  // it alone, while version must change from 0 to 6.
  QZULong32 option = 7, version = 0;
  EXPECT_EQ(QZPullDeleteEntryFromXML(&control, &input, form, &readId, &option, &version, &status),
            0);
  EXPECT_STREQ(form, "F");
  ASSERT_EQ(readId.numItems, 2u);
  EXPECT_STREQ(readId.entryIdList[1], "E2");
  EXPECT_EQ(option, 7u);  // the document carries no delete option
  EXPECT_EQ(version, 6u);
  FreeQZEntryIdList(&readId, 0);
  FreeQZXMLOutputDoc(&written, 0);

  FreeQZStatusList(&status, 0);
  // The handle is stored in the session block under another type, hence the cast. It has to be
  // released before the block itself goes.
  FreeQZXMLParserHandle(reinterpret_cast<QZXMLParserHandle *>(&session->xmlParserHandle), 0);
  qz::session::FreeSessionControlBlockForTest(session);
}

// One parsed stream serves three lookups by name, for a filter, an active link and an escalation.
// Each asks only for the parts it checks and passes null for the rest.
TEST(XmlLibrary, TheClientBridgeReadsWorkflowObjects) {
  qz::session::SetXMLLibraryNameForTest(LibraryPath());
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(session);
  QZStatusList status = {0, nullptr};
  // Holds one object of each kind, with the values checked below: order 7, document version 11,
  // group 3, window mode "report" and an interval of 60.
  const char *text =
      "<root><filter qzDocVersion=\"11\"><filterName>F</filterName><executionOrder>7"
      "</executionOrder><executeOn>modify submit</executeOn><ifActions><action><notify><user>u"
      "</user><cc>c</cc></notify></action><action><runProcess><command>/bin/true</command>"
      "</runProcess></action></ifActions></filter>"
      "<activeLink><activeLinkName>L</activeLinkName><accessList><groupID>3</groupID></accessList>"
      "<elseActions><action><openWindow><windowMode>report</windowMode><qualification><fieldID>1"
      "</fieldID></qualification></openWindow></action></elseActions></activeLink>"
      "<escalation><escalationName>E</escalationName><escalationTime><interval>60</interval>"
      "</escalationTime></escalation></root>";
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text)};
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  ASSERT_EQ(QZParseXMLDocument(&control, &document, nullptr, &stream, &parsed, &applications,
                               &status),
            0)
      << FirstNumber(status);
  ASSERT_EQ(parsed.numItems, 3u);

  QZULong32 order = 0, mask = 0, version = 0;
  QZFilterActionList filterActions = {0, nullptr};
  ASSERT_EQ(QZGetFilterFromXML(&control, &stream, const_cast<char *>("F"), nullptr, &order,
                               nullptr, &mask, nullptr, nullptr, &filterActions, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               &version, &status),
            0);
  EXPECT_EQ(order, 7u);
  // The two words of executeOn, "modify submit", add up to one mask: 6 is 4 + 2.
  EXPECT_EQ(mask, 6u);
  EXPECT_EQ(version, 11u);
  // Stops the test here if the count is wrong, because the next checks index both actions.
  ASSERT_EQ(filterActions.numItems, 2u);
  // The cc element of the notify action is found in the separate notifyAdvanced structure.
  EXPECT_STREQ(filterActions.filterActionList[0].u.notify.notifyAdvanced->cc, "c");
  EXPECT_STREQ(filterActions.filterActionList[1].u.process, "/bin/true");
  FreeQZFilterActionList(&filterActions, 0);

  QZInternalIdList groups = {0, nullptr};
  QZActiveLinkActionList elseActions = {0, nullptr};
  // Only the group list and the else actions are asked for. The argument just before elseActions
  // is null, and the document gives this link no other actions.
  ASSERT_EQ(QZGetActiveLinkFromXML(&control, &stream, const_cast<char *>("L"), nullptr, nullptr,
                                   nullptr, &groups, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &elseActions, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  ASSERT_EQ(groups.numItems, 1u);
  EXPECT_EQ(groups.internalIdList[0], 3u);
  ASSERT_EQ(elseActions.numItems, 1u);
  // The word "report" is turned into the number 9, and the qualification, which holds just a field
  // id, is read into query.u.fieldId.
  EXPECT_EQ(elseActions.activeLinkActionList[0].u.openDlg.windowMode, 9);
  EXPECT_EQ(elseActions.activeLinkActionList[0].u.openDlg.query.u.fieldId, 1u);
  FreeQZInternalIdList(&groups, 0);
  FreeQZActiveLinkActionList(&elseActions, 0);

  QZEscalationTmStruct time{};
  ASSERT_EQ(QZGetEscalationFromXML(&control, &stream, const_cast<char *>("E"), nullptr, &time,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  // The type says which member of u is valid; 1 goes with the interval read next.
  EXPECT_EQ(time.escalationTmType, 1u);
  EXPECT_EQ(time.u.interval, 60);

  // Released only now, because the three lookups above all read from it.
  EXPECT_EQ(FreeQZXMLParsedStream(&stream, 0), 0);
  FreeQZStructItemList(&parsed, 0);
  FreeQZNameList(&applications, 0);
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandle(reinterpret_cast<QZXMLParserHandle *>(&session->xmlParserHandle), 0);
  qz::session::FreeSessionControlBlockForTest(session);
}

// Builds one file through separate calls, in the order header, images, footer, and proves it by
// listing its objects. A second part writes a single image as a complete document in memory.
TEST(XmlLibrary, TheClientBridgeWritesADocumentPieceByPiece) {
  qz::session::SetXMLLibraryNameForTest(LibraryPath());
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(session);
  QZStatusList status = {0, nullptr};
  // The process id in the name keeps test processes that run at the same time from writing to the
  // same file.
  std::string path = "/tmp/qzxml_bridge_" + std::to_string(getpid()) + ".xml";
  // Removes a file left by an earlier process with the same id, so its content cannot mix with
  // what the calls below write.
  std::remove(path.c_str());
  QZXMLOutputDoc output = {QZXML_OUTPUT_FILE, {nullptr}};
  // For file output the text member carries the path, not the document. It points into the string
  // path, which must stay unchanged while output is in use.
  output.output.text = const_cast<char *>(path.c_str());
  unsigned char bytes[] = {1, 2, 3};
  QZImageDataStruct content = {3, bytes};
  ASSERT_EQ(QZSetDocHeaderToXML(&control, &output, &status), 0);
  for (const char *name : {"I1", "I2"}) {
    // The flag 0 writes just the image, since the header and footer calls supply what surrounds
    // it.
    ASSERT_EQ(QZSetImageToXML(&control, &output, 0, const_cast<char *>(name), nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              &content, &status),
              0);
  }
  ASSERT_EQ(QZSetDocFooterToXML(&control, &output, &status), 0);
  QZXMLInputDoc document = {QZXML_INPUT_FILE, const_cast<char *>(path.c_str())};
  QZObjectInfoList objects = {0, nullptr};
  // Reading the file back shows that the pieces form one document; the second entry being I2 shows
  // that the images kept the order in which they were written.
  ASSERT_EQ(QZGetListXMLObjects(&control, &document, &objects, &status), 0);
  ASSERT_EQ(objects.numItems, 2u);
  EXPECT_STREQ(objects.objectInfoList[1].name, "I2");
  FreeQZObjectInfoList(&objects, 0);
  std::remove(path.c_str());

  // The whole-document flag, a byte of the public prototype: one image as a
  // document of its own.
  QZXMLOutputDoc whole = {QZXML_OUTPUT_MEMORY, {nullptr}};
  // With the flag at 1 no header or footer call is needed: the declaration and the root element
  // come from this one call.
  ASSERT_EQ(QZSetImageToXML(&control, &whole, 1, const_cast<char *>("I3"), nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &content, &status),
            0);
  // Must come before the copy below, since a std::string cannot be built from a null pointer.
  ASSERT_NE(whole.output.text, nullptr);
  std::string text = whole.output.text;
  // With a start position of 0, rfind can only match at the very beginning, so the result 0 means
  // the text starts with the declaration.
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<root>"), std::string::npos);
  EXPECT_NE(text.find("</root>"), std::string::npos);
  EXPECT_EQ(FreeQZXMLOutputDoc(&whole, 0), 0);
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandle(reinterpret_cast<QZXMLParserHandle *>(&session->xmlParserHandle), 0);
  qz::session::FreeSessionControlBlockForTest(session);
}

}  // namespace
