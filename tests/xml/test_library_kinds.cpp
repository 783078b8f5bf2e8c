/*
 * The client library's Get<Kind>FromXML calls for forms, menus,
 * containers, distributed mappings and pools, form data and lock blocks,
 * over the real XML library loaded by name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "qzapi_status.h"
#include "qzapi_xml.h"
#include "session/session_records.h"

// Parses one document holding a definition of each kind and then reads every definition back by
// name through the client calls, checking chosen values against the text. The library is loaded
// first, then a session record is made and its handle put in the control record, and the parse
// fills the stream that each later getter takes. One status list serves the whole run and must
// still be empty at the end. Cleanup goes from the stream to the parser handle held in the
// session, and last to the session itself.
int LoadQZXMLSharedLibrary();
namespace qz::session {
// Declared by hand, so a change of its parameters shows up here as a link error, not a compile
// error.
void SetXMLLibraryNameForTest(const char *fileName);
}

namespace {

// The form and the menu sit inside application App, while the other five objects are direct
// children of the root; that decides which getters below are given an application name. The
// expected values in the test are copied from this text, so the two must change together.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
    "<application name=\"App\">"
    "<form qzDocVersion=\"11\"><formName>Requests</formName><owner>Demo</owner>"
    "<compoundForm><joinForm><primaryFormName>L</primaryFormName><secondaryFormName>R"
    "</secondaryFormName><joinOption>outer</joinOption><joinQualifier><fieldID>7</fieldID>"
    "</joinQualifier></joinForm></compoundForm><audit><enabled>true</enabled><style>2</style>"
    "<auditMask>3</auditMask><formName>Audit</formName></audit><nextFieldID>600</nextFieldID></form>"
    "<menu xsi:type=\"sqlMenu\"><menuName>Colours</menuName><menuRefresh><refreshType>every15Minutes"
    "</refreshType></menuRefresh><serverName>db</serverName><menuLabelDBColumnIndexLv1>2"
    "</menuLabelDBColumnIndexLv1><menuValueDBColIndex>1</menuValueDBColIndex><sqlCommand>SELECT 1"
    "</sqlCommand></menu>"
    "</application>"
    "<container><containerName>Desk</containerName><label>The desk</label><containerType>"
    "application</containerType><ownerObjectList><ownerObject><ownerType>form</ownerType><ownerName>"
    "Requests</ownerName></ownerObject></ownerObjectList></container>"
    "<distributedMapping><distributedMappingName>Sync</distributedMappingName><fromServer>east"
    "</fromServer><mapType>custom</mapType><retryTime>60</retryTime></distributedMapping>"
    "<distributedPool><distributedPoolName>Pool</distributedPoolName><threadCount>3</threadCount>"
    "<connection>c</connection></distributedPool>"
    "<formData><formName>Requests</formName><dataBlock><row id=\"1\">x</row></dataBlock></formData>"
    "<lockBlock qzDocVersion=\"11\"><lockBlockName>Locked</lockBlockName><objectList><object type=\"1073741825\" "
    "name=\"Requests\"/></objectList><encryptedDefinition>AGIA</encryptedDefinition></lockBlock>"
    "</root>";

TEST(XmlLibrary, TheClientBridgeReadsEveryFormMenuAndDataKind) {
  const char *path = std::getenv("QZXML_LIBRARY");
  // The name has to be set before the load on the next line, which uses it. QZXML_LIBRARY lets a
  // run point at another build of the library.
  qz::session::SetXMLLibraryNameForTest(path != nullptr ? path : "libqzxmlutil_lx64.so");
  ASSERT_EQ(LoadQZXMLSharedLibrary(), 0);
  SessionControlBlock *session = qz::session::NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(session);
  QZStatusList status = {0, nullptr};
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(kDocument)};
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  // Fatal on failure, because every getter below reads from the stream this call fills.
  ASSERT_EQ(QZParseXMLDocument(&control, &document, nullptr, &stream, &parsed, &applications,
                               &status),
            0);
  // Two objects in the application plus five under the root make 7; the application element itself
  // is not counted.
  EXPECT_EQ(parsed.numItems, 7u);

  QZCompoundSchema compound{};
  QZAuditInfoStruct audit{};
  QZULong32 nextFieldId = 0, version = 0;
  QZAccessNameType owner = "";
  // Output arguments passed as null are parts this test does not ask for, and the call must still
  // return 0 with them left out.
  EXPECT_EQ(QZGetSchemaFromXML(&control, &stream, const_cast<char *>("Requests"),
                               const_cast<char *>("App"), &compound, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, &audit, nullptr, &nextFieldId, nullptr,
                               nullptr, nullptr, nullptr, owner, nullptr, nullptr, nullptr, nullptr,
                               nullptr, &version, &status),
            0);
  EXPECT_EQ(compound.schemaType, 2u);
  EXPECT_STREQ(compound.u.join.memberB, "R");
  // The word outer in joinOption comes back as the number 1.
  EXPECT_EQ(compound.u.join.option, 1u);
  EXPECT_EQ(compound.u.join.joinQual.u.fieldId, 7u);
  // The audit element has style 2 and auditMask 3, so a 3 here shows that the mask, not the style,
  // lands in this member.
  EXPECT_EQ(audit.auditOnlyChangedFields, 3u);
  EXPECT_EQ(nextFieldId, 600u);
  // The 11 comes from the form's own qzDocVersion attribute; the root element carries none.
  EXPECT_EQ(version, 11u);
  EXPECT_STREQ(owner, "Demo");
  // The records are locals, so what has to be released is the memory the getter attached to them.
  FreeQZCompoundSchema(&compound, 0);
  FreeQZAuditInfoStruct(&audit, 0);

  QZULong32 refresh = 0;
  QZCharMenuStruct menu{};
  EXPECT_EQ(QZGetMenuFromXML(&control, &stream, const_cast<char *>("Colours"),
                             const_cast<char *>("App"), &refresh, &menu, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, &status),
            0);
  // Refresh type every15Minutes maps to 3, and on the next line the sqlMenu type maps to 4.
  EXPECT_EQ(refresh, 3u);
  EXPECT_EQ(menu.menuType, 4u);
  EXPECT_STREQ(menu.u.menuSQL.sqlCommand, "SELECT 1");
  // Label levels count from 1 in the document and from 0 in the array, so the Lv1 element with
  // text 2 fills slot 0.
  EXPECT_EQ(menu.u.menuSQL.labelIndex[0], 2);
  FreeQZCharMenuStruct(&menu, 0);

  QZContainerOwnerObjList owners{};
  char *label = nullptr;
  QZULong32 containerType = 0;
  // The container lies outside any application, so null is passed after its name where the form
  // and menu calls pass App.
  EXPECT_EQ(QZGetContainerFromXML(&control, &stream, const_cast<char *>("Desk"), nullptr, nullptr,
                                  nullptr, &owners, &label, nullptr, &containerType, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  &status),
            0);
  EXPECT_STREQ(label, "The desk");
  EXPECT_EQ(containerType, 2u);
  // Fatal, because the next line reads the first element of the list.
  ASSERT_EQ(owners.numItems, 1u);
  EXPECT_STREQ(owners.containerOwnerObjList[0].ownerName, "Requests");
  // The label is a separate heap string that the caller owns, so freeing the owner list does not
  // cover it.
  std::free(label);
  FreeQZContainerOwnerObjList(&owners, 0);

  QZServerNameType fromServer = "";
  QZULong32 mapType = 0, retryTime = 0;
  // The server name is written into the caller's own array, so unlike the label above it needs no
  // free.
  EXPECT_EQ(QZGetDSOMappingFromXML(&control, &stream, const_cast<char *>("Sync"), nullptr, nullptr,
                                   fromServer, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &mapType, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &retryTime, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  EXPECT_STREQ(fromServer, "east");
  // Map type custom is returned as 1.
  EXPECT_EQ(mapType, 1u);
  EXPECT_EQ(retryTime, 60u);

  QZULong32 threads = 0;
  char *connection = nullptr;
  EXPECT_EQ(QZGetDSOPoolFromXML(&control, &stream, const_cast<char *>("Pool"), nullptr, nullptr,
                                nullptr, &threads, &connection, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  EXPECT_EQ(threads, 3u);
  EXPECT_STREQ(connection, "c");
  std::free(connection);

  char *dataBlock = nullptr;
  EXPECT_EQ(QZGetSchemaDataFromXML(&control, &stream, const_cast<char *>("Requests"), nullptr,
                                   nullptr, &dataBlock, nullptr, &status),
            0);
  ASSERT_NE(dataBlock, nullptr);
  // The data block comes back as markup, with the row tags and attribute quotes kept. Searching
  // for the row leaves open what surrounds it.
  EXPECT_NE(std::strstr(dataBlock, "<row id=\"1\">x</row>"), nullptr);
  std::free(dataBlock);

  QZObjectInfoList objects{};
  char *definition = nullptr;
  QZULong32 lockVersion = 0, definitionSize = 0;
  EXPECT_EQ(QZGetLockBlockFromXML(&control, &stream, const_cast<char *>("Locked"), &objects,
                                  &definition, &lockVersion, nullptr, &definitionSize, &status),
            0);
  EXPECT_EQ(lockVersion, 11u);
  // The size is returned separately because the definition is binary: its first byte is zero, so
  // strlen would report 0 and not 3.
  EXPECT_EQ(definitionSize, 3u);
  ASSERT_EQ(objects.numItems, 1u);
  EXPECT_STREQ(objects.objectInfoList[0].name, "Requests");
  ASSERT_NE(definition, nullptr);
  // Four bytes are compared for a size of 3: the literal's own terminator is the fourth, so the
  // buffer must also hold a zero after the data.
  EXPECT_EQ(std::memcmp(definition, "\0b\0", 4), 0);  // the stream's own bytes
  FreeQZObjectInfoList(&objects, 0);

  // No getter above may have left an entry, not even one that returned 0.
  EXPECT_EQ(status.numItems, 0u);
  EXPECT_EQ(FreeQZXMLParsedStream(&stream, 0), 0);
  FreeQZStructItemList(&parsed, 0);
  FreeQZNameList(&applications, 0);
  FreeQZStatusList(&status, 0);
  // The parser handle is stored in the session record, so it must be released while that record
  // still exists.
  FreeQZXMLParserHandle(reinterpret_cast<QZXMLParserHandle *>(&session->xmlParserHandle), 0);
  qz::session::FreeSessionControlBlockForTest(session);
}

}  // namespace
