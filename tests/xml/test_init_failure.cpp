/*
 * A failed initialisation stays failed: every later call of the process
 * hears of it, and no handle is made on a half-initialised library.
 */
#include "xml_test_util.h"

namespace qz::xml {
void ForceInitFailureForTest(bool fail);
}

namespace {

TEST(XmlInitFailure, IsStickyForEveryLaterCall) {
  qz::xml::ForceInitFailureForTest(true);
  for (int round = 0; round < 3; ++round) {
    QZStatusList status = {0, nullptr};
    EXPECT_EQ(InitXMLParser(&status), 2);
    EXPECT_EQ(xmltest::FirstNumber(status), 8938);
    FreeQZStatusList(&status, 0);
  }
  // Even once the cause is gone: the attempt is not repeated.
  qz::xml::ForceInitFailureForTest(false);
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(InitXMLParser(&status), 2);
  FreeQZStatusList(&status, 0);
  QZXMLParserHandle handle = nullptr;
  EXPECT_EQ(CreateXMLParserHandle(&handle, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8938);
  EXPECT_EQ(handle, nullptr);
  FreeQZStatusList(&status, 0);
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>("<root/>")};
  QZObjectInfoList objects = {0, nullptr};
  EXPECT_EQ(GetListXMLObjects(&handle, &document, &objects, &status), 2);
  FreeQZStatusList(&status, 0);
}

}  // namespace
