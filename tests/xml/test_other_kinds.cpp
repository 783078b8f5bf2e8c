/*
 * Containers, distributed mappings and pools, form data blocks and lock
 * blocks written
 * whole (golden files, xmllint, tag table), keywords outside their lists
 * and data that is no document refused with nothing delivered.
 */
#include <cstring>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "runtime/catalog_messages.h"
#include "writer/definition_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

// Gives the text after the first "?>", so golden files hold no XML declaration. A line break
// behind the declaration stays in the result, and a text without a declaration is returned whole.
std::string Body(const Written &written) {
  std::string text = written.Text();
  size_t end = text.find("?>");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// Compares the body with its golden file, then checks the complete text, declaration included,
// with xmllint and against the tag table. With the update variable set, the file is rewritten
// first, so the comparison then proves nothing while the other two checks still do.
void ExpectGoldenDocument(const Written &written, const std::string &file) {
  std::string body = Body(written);
  std::string path = kGoldenDir + "/" + file;
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, body);
  EXPECT_EQ(body, ReadFile(path)) << file;
  EXPECT_EQ(XmllintProblems(written.Text()), "") << file;
  XercesDOMParser parser;
  std::string text = written.Text();
  // The source reads the bytes of `text` in place and makes no copy, so the string has to outlive
  // the parse.
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(text.data()), text.size(), "");
  parser.parse(source);
  // Leaves the helper before the next line would follow a null document.
  ASSERT_NE(parser.getDocument(), nullptr);
  EXPECT_EQ(NamesOutsideTagTable(parser.getDocument()->getDocumentElement()), "") << file;
}

TEST(XmlOtherKinds, DistributedMappingAndPool) {
  // Names are arrays and numbers are variables because the writer takes pointers that are not
  // const, where null stands for a value not given.
  char name[] = "Ticket copy", fromForm[] = "Ticket", fromServer[] = "east", toForm[] = "Ticket",
       toServer[] = "west", mapping[] = "1=1", empty[] = "", owner[] = "Demo";
  QZULong32 on = 1, off = 0, update = 3, transfer = 2, map = 2, returnMap = 0, duplicate = 1;
  int32_t retry = -1;
  QZULong32 version = 11;
  Written written;
  ASSERT_EQ(SetDSOMappingToXML(&written.document, 1, name, fromForm, fromServer, toForm, toServer,
                               &on, &update, &transfer, &map, &returnMap, &off, &duplicate, &on,
                               &off, &retry, mapping, empty, empty, owner, nullptr, nullptr,
                               nullptr, nullptr, nullptr, &version, &written.status),
            0)
      << StatusText(written.status);
  ExpectGoldenDocument(written, "distributed_mapping.xml");

  struct Bad {
    const char *what;
    QZULong32 update, transfer, map, duplicate;
  };
  // One value is too large in each row and the other three are 0, so a refusal can only come from
  // the value named.
  for (const Bad &b : {Bad{"update 5", 5, 0, 0, 0}, Bad{"transfer 4", 0, 4, 0, 0},
                       Bad{"map type 3", 0, 0, 3, 0}, Bad{"duplicate 3", 0, 0, 0, 3}}) {
    // A fresh target for each row, so that the empty text checked below belongs to this refusal.
    Written refused;
    QZULong32 u = b.update, t = b.transfer, m = b.map, d = b.duplicate;
    EXPECT_EQ(SetDSOMappingToXML(&refused.document, 1, name, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, &u, &t, &m, nullptr, nullptr, &d, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, &refused.status),
              2)
        << b.what;
    EXPECT_EQ(FirstNumber(refused.status), 8943) << b.what;
    EXPECT_EQ(refused.Text(), "") << b.what;
  }

  char pool[] = "Pool 1", connection[] = "";
  int32_t threads = 4;
  QZULong32 interval = 60;
  // A second target, as the first one already holds the mapping document.
  Written written2;
  ASSERT_EQ(SetDSOPoolToXML(&written2.document, 1, pool, &on, &off, &threads, connection, &on,
                            &interval, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &written2.status),
            0)
      << StatusText(written2.status);
  ExpectGoldenDocument(written2, "distributed_pool.xml");
}

TEST(XmlOtherKinds, FormDataEmbedsItsDocumentsAsMarkup) {
  char form[] = "Ticket";
  // The mapping brings its own namespace and an escaped ampersand; both have to survive being
  // embedded as elements instead of as text.
  char mapping[] = "<mapping xmlns=\"urn:m\"><field id=\"1\" name=\"a &amp; b\"/></mapping>";
  // The block starts with its own XML declaration. XML allows one only at the very start of a
  // document, so it has to be dropped for the result to pass xmllint.
  char block[] = "<?xml version=\"1.0\"?><rows><row>1</row></rows>";
  QZULong32 version = 11;
  Written written;
  ASSERT_EQ(SetSchemaDataToXML(&written.document, 1, form, mapping, block, &version,
                               &written.status),
            0)
      << StatusText(written.status);
  std::string body = Body(written);
  // These are the steps of `ExpectGoldenDocument` without the tag table, since the embedded
  // documents bring element names of their own.
  std::string path = kGoldenDir + "/form_data.xml";
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, body);
  EXPECT_EQ(body, ReadFile(path));
  EXPECT_EQ(XmllintProblems(written.Text()), "");
  // Data that is no document, or one with a document type, is refused.
  char broken[] = "<rows><row></rows>";
  char doctype[] = "<!DOCTYPE rows [<!ENTITY e \"x\">]><rows>&e;</rows>";
  // The mapping is the one accepted above, so the block alone causes the refusal.
  for (char *bad : {broken, doctype}) {
    Written refused;
    EXPECT_EQ(SetSchemaDataToXML(&refused.document, 1, form, mapping, bad, nullptr,
                                 &refused.status),
              2)
        << bad;
    // Only asks for some message: the two inputs fail for different reasons, and the number is
    // left open.
    EXPECT_NE(FirstNumber(refused.status), 0) << bad;
    EXPECT_EQ(refused.Text(), "") << bad;
  }
}

// A data block is embedded only as deep as the readers read the document
// it goes into ("root", "formData" and "dataBlock" above it): the deepest
// is written and read back, one level more is refused, and so is a text
// deep enough to overflow a recursive copy of its tree.
TEST(XmlOtherKinds, FormDataBlocksNestedPastTheReadersAreRefused) {
  char form[] = "Ticket";
  // Three levels of the readers' limit go to the elements around the block, so a limit of N leaves
  // N - 3 for the block itself.
  const int fits = QZXML_MAX_ELEMENT_DEPTH - 3;
  for (int levels : {fits, fits + 1, 100000}) {
    SCOPED_TRACE(levels);
    std::string block = NestedElements(levels, "e", "x");
    Written written;
    // The writer takes a `char *`, so it gets the string's own buffer; `block` has to stay alive
    // during the call.
    int rc = SetSchemaDataToXML(&written.document, 1, form, nullptr, &block[0], nullptr,
                                &written.status);
    // Both the block that is one level too deep and the one with 100000 levels have to end in the
    // same message with nothing written.
    if (levels > fits) {
      EXPECT_EQ(rc, 2);
      EXPECT_EQ(FirstNumber(written.status), 8940);
      EXPECT_EQ(written.Text(), "");
      continue;
    }
    ASSERT_EQ(rc, 0) << StatusText(written.status);
    Parser parser;
    ASSERT_EQ(parser.ParseText(written.Text()), 0) << StatusText(parser.status);
    char *mapping = nullptr, *data = nullptr;
    QZStatusList status = {0, nullptr};
    ASSERT_EQ(GetSchemaDataFromXML(&parser.stream, form, nullptr, &mapping, &data, nullptr, &status), 0)
        << StatusText(status);
    ASSERT_NE(data, nullptr);
    // The text sits in the innermost element, so finding it there shows that the nesting was read
    // down to its end.
    EXPECT_NE(std::strstr(data, "<e>x</e>"), nullptr);
    // Both texts are the caller's to free. No mapping was written, and freeing a null pointer
    // would do nothing.
    std::free(mapping);
    std::free(data);
    FreeQZStatusList(&status, 0);
  }
}

TEST(XmlOtherKinds, LockBlockWithItsEncryptedDefinition) {
  std::string file = TempPath("lockblock.def");
  // The length is given because the content is binary: 2 bytes, the 17 characters of the text and
  // 1 more byte make 20.
  WriteFile(file, std::string("\x01\x02secret definition\xFF", 20));
  char name[] = "Block";
  QZObjectInfoStruct objects[2] = {};
  objects[0].type = XML_ITEM_FLAG | 2;
  std::strcpy(objects[0].name, "Ticket");
  objects[1].type = XML_ITEM_FLAG | 3;
  std::strcpy(objects[1].name, "Ticket: Close");
  QZObjectInfoList list = {2, objects};
  Written written;
  ASSERT_EQ(SetLockBlockToXML(&written.document, 1, name, &list,
                              const_cast<char *>(file.c_str()), nullptr, &written.status),
            0)
      << StatusText(written.status);
  std::string text = written.Text();
  EXPECT_EQ(XmllintProblems(text), "");
  EXPECT_NE(text.find("<lockBlockName>Block</lockBlockName>"), std::string::npos);
  // The file's 20 bytes in base64: six groups of three and one of two give 28 characters, the last
  // of them a single pad sign. Binary bytes could not stand in XML as they are.
  EXPECT_NE(text.find("AQJzZWNyZXQgZGVmaW5pdGlvbv8="), std::string::npos) << text;
  EXPECT_NE(text.find("encryptedEncoding=\""), std::string::npos);
  // Removed here on purpose before the next call, which uses the same path to test a definition
  // file that does not exist.
  std::remove(file.c_str());
  Written missing;
  EXPECT_EQ(SetLockBlockToXML(&missing.document, 1, name, nullptr,
                              const_cast<char *>(file.c_str()), nullptr, &missing.status),
            2);
  EXPECT_EQ(FirstNumber(missing.status), 316);
  EXPECT_EQ(missing.Text(), "");
}

TEST(XmlOtherKinds, ContainerWithInternalAndExternalReferences) {
  QZPermissionStruct permissions[1] = {{3, 1}};
  QZPermissionList permissionList = {1, permissions};
  // An empty list, as opposed to the null pointer passed for the lists in the refused cases below.
  QZInternalIdList noAdmins = {0, nullptr};
  // The second owner has another type and an empty name, so the writer is also tested with an
  // owner that names no form.
  QZContainerOwnerObj owners[2] = {{2, "Ticket"}, {1, ""}};
  QZContainerOwnerObjList ownerList = {2, owners};
  QZInternalId groups[2] = {1, 4};
  QZReferenceStruct references[3];
  std::memset(references, 0, sizeof(references));
  references[0].label = const_cast<char *>("Close");
  references[0].type = 3;
  references[0].reference.dataType = QZ_REF_DATA_TYPE_NAME;
  std::strcpy(references[0].reference.u.name, "Ticket: Close");
  references[1].type = 32793;
  // An external reference carries a group list and a typed value where the other two carry just a
  // name, so `dataType` has to be set to match the union member filled in.
  references[1].reference.dataType = QZ_REF_DATA_TYPE_EXTERNAL;
  references[1].reference.u.extRef.groupList = {2, groups};
  references[1].reference.u.extRef.value.dataType = QZ_DATA_TYPE_CHAR;
  references[1].reference.u.extRef.value.u.charVal = const_cast<char *>("http://example.org/");
  references[2].type = 8;
  references[2].reference.dataType = QZ_REF_DATA_TYPE_NAME;
  std::strcpy(references[2].reference.u.name, "Logo");
  QZReferenceList referenceList = {3, references};
  QZULong32 type = 3;
  char name[] = "Release 1", label[] = "Release", description[] = "";
  Written written;
  ASSERT_EQ(SetContainerToXML(&written.document, 1, name, &permissionList, &noAdmins, &ownerList,
                              label, description, &type, &referenceList, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, &written.status),
            0)
      << StatusText(written.status);
  ExpectGoldenDocument(written, "container.xml");

  struct Bad {
    const char *what;
    QZULong32 containerType, ownerType, referenceType, dataType;
    int message;
  };
  // Each row has one value outside its list. A bad container type is reported with its own number,
  // 8809; the owner and reference settings share 8943.
  for (const Bad &b : {Bad{"container type 0", 0, 2, 2, 0, 8809},
                       Bad{"container type 6", 6, 2, 2, 0, 8809},
                       Bad{"owner type 3", 1, 3, 2, 0, 8943},
                       Bad{"reference type 1", 1, 2, 1, 0, 8943},
                       Bad{"reference type 0", 1, 2, 0, 0, 8943},
                       Bad{"reference data type 2", 1, 2, 2, 2, 8943}}) {
    QZContainerOwnerObj owner = {b.ownerType, "x"};
    // The lists only point at the single owner and reference of this round, which live until the
    // end of the loop body and so through the call.
    QZContainerOwnerObjList oneOwner = {1, &owner};
    QZReferenceStruct reference{};
    // The label stays null from the value initialization.
    reference.type = b.referenceType;
    reference.reference.dataType = b.dataType;
    QZReferenceList oneReference = {1, &reference};
    QZULong32 kind = b.containerType;
    Written refused;
    EXPECT_EQ(SetContainerToXML(&refused.document, 1, name, nullptr, nullptr, &oneOwner, nullptr,
                                nullptr, &kind, &oneReference, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, &refused.status),
              2)
        << b.what;
    EXPECT_EQ(FirstNumber(refused.status), b.message) << b.what;
    EXPECT_EQ(refused.Text(), "") << b.what;
  }
  // The refusal's number has its text in the catalog.
  char text[512] = "";
  QZGetTextForMessage(8809, text);
  EXPECT_STREQ(text, "The container type is not known");
}

}  // namespace
