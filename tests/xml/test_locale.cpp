/*
 * The program's locale is its own: the XML calls read the environment's
 * code set without setting the process locale, and the encoding a written
 * document declares does not depend on which call came first. A program of
 * its own, run with LC_ALL=C.UTF-8 in its environment and never calling
 * setlocale itself.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qzapi_status.h"
#include "qzapi_xml.h"
#include "session/session_records.h"

int LoadQZXMLSharedLibrary();
namespace qz::session {
void SetXMLLibraryNameForTest(const char *fileName);
}

namespace {

std::string Header(QZControlStruct &control) {
  QZStatusList status = {0, nullptr};
  QZXMLOutputDoc header = {QZXML_OUTPUT_MEMORY, {nullptr}};
  EXPECT_EQ(QZSetDocHeaderToXML(&control, &header, &status), 0);
  std::string text = header.output.text != nullptr ? header.output.text : "";
  std::free(header.output.text);
  FreeQZStatusList(&status, 0);
  return text.substr(0, text.find("?>") + 2);
}

TEST(XmlLocale, CallsLeaveTheProgramsLocaleAndTheDeclarationAlone) {
  ASSERT_STREQ(std::getenv("LC_ALL"), "C.UTF-8");
  const char *library = std::getenv("QZXML_LIBRARY");
  qz::session::SetXMLLibraryNameForTest(library != nullptr ? library : "libqzxmlutil_lx64.so");
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(session);

  std::string before = Header(control);
  EXPECT_EQ(before, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");

  QZStatusList status = {0, nullptr};
  char text[] = "<root><menu><menuName>M</menuName></menu></root>";
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, text};
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  ASSERT_EQ(QZParseXMLDocument(&control, &document, nullptr, &stream, &parsed, nullptr, &status), 0);
  FreeQZXMLParsedStream(&stream, 0);
  FreeQZStructItemList(&parsed, 0);
  FreeQZStatusList(&status, 0);

  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 1.5);
  EXPECT_STREQ(number, "1.5");
  EXPECT_EQ(Header(control), before);
  FreeQZXMLParserHandle(reinterpret_cast<QZXMLParserHandle *>(&session->xmlParserHandle), 0);
  qz::session::FreeSessionControlBlockForTest(session);
}

}  // namespace
