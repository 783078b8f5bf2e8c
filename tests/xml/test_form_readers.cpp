/*
 * Edge cases of the form, menu, container, distributed, form data and lock
 * block readers, on small documents: refusals by message number, texts
 * that must not carry over from one object to the next, kept blocks of
 * form data, and the bytes of a lock block.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "xml_writer_util.h"
#include "core/object_records.h"
#include "crypto/password_protect.h"
#include "writer/object_head.h"

#if defined(__SANITIZE_ADDRESS__)
// A single switch for the address sanitizer parts further down: the hook declarations, the heap
// counters and the body of the large definition test. The second check looks only at this name, so
// a build whose compiler does not set the macro above can define it on the command line.
#define QZ_TEST_ASAN 1
#endif
#if defined(QZ_TEST_ASAN)
// Declared by hand, so both signatures have to match the sanitizer runtime's own, with C linkage.
// The install call returns 0 when the hooks could not be put in place, which the heap test checks
// before it measures.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void *, size_t), void (*freeHook)(const volatile void *));
// The free hook is given only the pointer, so the size of the block has to be asked of the
// allocator.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void *p);
#endif

namespace xmltest {
namespace {

// The declaration matters to the form data tests: a kept block begins with a declaration when the
// document had one and without it otherwise, so tests that use this wrapper expect
// LocalDeclaration() in front of each block.
std::string Root(const std::string &objects) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + objects + "</root>";
}

/* The record of the first object of the last parse, or null. */
QZXMLObjectRecord *First(Parser &parser, QZULong32 kind) {
  // The pointer returned lies inside a node of the parser's stream and is not the caller's to
  // free. Another ParseText replaces the stream, so the record has to be looked up again after
  // each parse.
  for (QZXMLObjectList *node = parser.stream; node != nullptr; node = node->next) {
    if (node->type == kind) return &node->record;
  }
  return nullptr;
}

// Each row is a small document that must make the parse return 2 with the given number first in
// the status list. In these rows 8942 goes with attributes that are not accepted, 8941 with
// elements that do not fit where they stand, 8943 with missing or unusable values and 8944 with a
// number out of range.
TEST(FormReaders, RefusalsCarryTheirNumbers) {
  const struct {
    // Shown through SCOPED_TRACE when a row fails, as the numbers alone repeat across many rows.
    const char *what;
    // Only the part inside the root element; Root() adds the rest.
    const char *objects;
    // Compared with the first message only, so further messages behind it do not matter.
    int number;
  } cases[] = {
      {"form attribute", "<form bogus=\"1\"><formName>F</formName></form>", 8942},
      {"compound form without a kind",
       "<form><formName>F</formName><compoundForm><primaryFormName>A</primaryFormName>"
       "</compoundForm></form>",
       8941},
      {"two form kinds",
       "<form><formName>F</formName><compoundForm><regularForm/><dialogForm/></compoundForm></form>",
       8941},
      {"join without option",
       "<form><formName>F</formName><compoundForm><joinForm><primaryFormName>A</primaryFormName>"
       "</joinForm></compoundForm></form>",
       8943},
      {"join qualification of a view form",
       "<form><formName>F</formName><compoundForm><viewForm><joinQualifier><fieldID>1</fieldID>"
       "</joinQualifier></viewForm></compoundForm></form>",
       8941},
      {"archive to a form and a directory",
       "<form><formName>F</formName><archive><enabled>true</enabled><type>5</type>"
       "<formName>A</formName></archive></form>",
       8943},
      {"archive without enabled", "<form><formName>F</formName><archive><type>1</type></archive></form>",
       8943},
      {"audit without enabled", "<form><formName>F</formName><audit><style>1</style></audit></form>",
       8943},
      {"kind element in a menu of no kind", "<menu><menuName>M</menuName><serverName>s</serverName></menu>",
       8941},
      {"element of another kind",
       "<menu xsi:type=\"fileMenu\"><menuName>M</menuName><sqlCommand>x</sqlCommand></menu>", 8941},
      {"two blanks in a field type",
       "<menu xsi:type=\"dataDictionaryMenu\"><fieldItem><fieldType>data  table</fieldType>"
       "</fieldItem></menu>",
       8943},
      {"sort flag that is no keyword",
       "<menu xsi:type=\"queryMenu\"><serverName>s</serverName><sortOnLabel>yes</sortOnLabel></menu>",
       8943},
      {"file name attribute", "<menu xsi:type=\"fileMenu\"><fileName where=\"x\">f</fileName></menu>", 8942},
      {"qualification of a list menu",
       "<menu xsi:type=\"characterMenu\"><qualifier><fieldID>1</fieldID></qualifier></menu>", 8941},
      {"item label before any item",
       "<menu><characterMenu><itemLabel>x</itemLabel></characterMenu></menu>", 8941},
      {"item after the top-level list ended",
       "<menu><characterMenu><menuItems><menuItem><itemLabel>a</itemLabel></menuItem></menuItems>"
       "<menuItem><itemLabel>b</itemLabel></menuItem></characterMenu></menu>",
       8941},
      {"value of a submenu item",
       "<menu><characterMenu><menuItem><menuItems><menuItem><itemValue>1</itemValue></menuItem>"
       "</menuItems><itemValue>2</itemValue></menuItem></characterMenu></menu>",
       8941},
      // The items read before the refusal are released (LeakSanitizer).
      {"second menu inside a menu",
       "<menu><menuName>M</menuName><characterMenu><menuItem><itemLabel>a</itemLabel>"
       "<itemValue>1</itemValue></menuItem><menuItem><itemLabel>b</itemLabel><menuItems>"
       "<menuItem><itemValue>2</itemValue></menuItem></menuItems></menuItem></characterMenu>"
       "<menu xsi:type=\"fileMenu\"/></menu>",
       8941},
      {"second menu of another kind inside a menu",
       "<menu><characterMenu><menuItem><itemLabel>a</itemLabel><itemValue>1</itemValue>"
       "</menuItem></characterMenu><menu xsi:type=\"queryMenu\"/><fileName>f</fileName></menu>",
       8941},
      {"list of a value item",
       "<menu><characterMenu><menuItem><itemValue>1</itemValue><menuItems/></menuItem>"
       "</characterMenu></menu>",
       8941},
      {"owner without type",
       "<container><containerName>C</containerName><ownerObjectList><ownerObject><ownerName>F"
       "</ownerName></ownerObject></ownerObjectList></container>",
       8943},
      {"group list of an internal reference",
       "<container><referenceList><reference><internalReference><accessList><groupID>1</groupID>"
       "</accessList></internalReference></reference></referenceList></container>",
       8941},
      {"name of an external reference",
       "<container><referenceList><reference><externalReference><referenceName>x</referenceName>"
       "</externalReference></reference></referenceList></container>",
       8941},
      {"reference part outside a reference",
       "<container><referenceList><label>x</label></referenceList></container>", 8941},
      {"internal reference type none",
       "<container><referenceList><reference><internalReference><referenceType>none</referenceType>"
       "</internalReference></reference></referenceList></container>",
       8943},
      {"container type", "<container><containerType>box</containerType></container>", 8943},
      // The writer has no form for a container of no kind.
      {"container without a type", "<container><containerName>C</containerName></container>", 8943},
      {"mapping flag", "<distributedMapping><enabled>yes</enabled></distributedMapping>", 8943},
      {"pool flag", "<distributedPool><polling>1</polling></distributedPool>", 8943},
      {"pool thread count past 32 bits",
       "<distributedPool><threadCount>4294967296</threadCount></distributedPool>", 8944},
      {"form data attribute", "<formData bogus=\"1\"><formName>F</formName></formData>", 8942},
      {"form data element", "<formData><formName>F</formName><other/></formData>", 8941},
      {"object attribute", "<lockBlock><objectList><object kind=\"1\"/></objectList></lockBlock>", 8942},
      {"definition attribute", "<lockBlock><encryptedDefinition x=\"1\"/></lockBlock>", 8942},
      {"lock block element", "<lockBlock><other/></lockBlock>", 8941},
  };
  // One handle serves all the rows, so a refusal in the middle of an object must also leave it fit
  // to read the next document.
  Parser parser;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    EXPECT_EQ(parser.ParseText(Root(c.objects)), 2);
    EXPECT_EQ(FirstNumber(parser.status), c.number) << StatusText(parser.status);
  }
}

// The first form has neither archive nor audit and the second has both, so the test covers the
// null pointers of absent parts as well as the values of present ones.
TEST(FormReaders, ArchiveAuditAndCompoundDetails) {
  Parser parser;
  // Longer than the view's table name can hold. The reader is expected to cut it to 2047 bytes
  // without refusing the document.
  std::string table(3000, 't');
  ASSERT_EQ(parser.ParseText(Root(
                "<form><owner>Early</owner><formName>F</formName><compoundForm><viewForm><tableName>" +
                table + "</tableName><keyFieldName>K</keyFieldName></viewForm></compoundForm>"
                "<nextFieldID>600</nextFieldID><coreVersion>2</coreVersion></form>"
                "<form><formName>G</formName><archive><enabled>false</enabled><type>2</type>"
                "<formName>ignored</formName></archive><audit><enabled>true</enabled><style>2</style>"
                "<formName>Audit</formName><auditMask>3</auditMask></audit></form>")),
            0)
      << StatusText(parser.status);
  // Looked up by name and kind. The cast is there because the function takes a plain char pointer.
  QZXMLObjectList *f = GetXMLObject(parser.stream, const_cast<char *>("F"), QZXML_KIND_FORM, nullptr);
  ASSERT_NE(f, nullptr);
  const QZXMLSchema &form = f->record.schema;
  EXPECT_STREQ(form.head.owner, "Early");  // before the name, stored all the same
  EXPECT_EQ(form.compoundSchema.schemaType, 3u);
  EXPECT_EQ(std::strlen(form.compoundSchema.u.view.tableName), 2047u);
  EXPECT_EQ(form.nextFieldId, 600u);
  EXPECT_EQ(form.coreVersion, 2u);
  // Parts the form does not mention stay null, so code that uses the record must test these
  // pointers before following them.
  EXPECT_EQ(form.archiveInfo, nullptr);
  EXPECT_EQ(form.auditInfo, nullptr);
  QZXMLObjectList *g = GetXMLObject(parser.stream, const_cast<char *>("G"), QZXML_KIND_FORM, nullptr);
  ASSERT_NE(g, nullptr);
  // An archive that is switched off still gets its record: enabled is false here, yet the type is
  // kept.
  ASSERT_NE(g->record.schema.archiveInfo, nullptr);
  EXPECT_EQ(g->record.schema.archiveInfo->archiveType, 2u);
  // With archive type 2 the form name in the document is accepted but not stored, so the
  // destination stays empty. Compare the row with type 5 in the refusal table, where a form name
  // is an error.
  EXPECT_STREQ(g->record.schema.archiveInfo->archiveDest.formName, "");
  EXPECT_EQ(g->record.schema.archiveInfo->archiveTime.minute, 0u);
  ASSERT_NE(g->record.schema.auditInfo, nullptr);
  // The auditMask element ends up in this member, with its number unchanged.
  EXPECT_EQ(g->record.schema.auditInfo->auditOnlyChangedFields, 3u);
  EXPECT_EQ(g->record.schema.auditInfo->style, 2u);
  EXPECT_EQ(g->record.schema.auditInfo->enable, 1u);
}

// Field ids are written signed in view field lists, sort, index and result
// lists, unsigned in field definitions: every list reads either form, so
// ids of 2^31 and above come back from what the writer wrote.
TEST(FormReaders, FieldIdsOfEitherSignednessAreRead) {
  Parser parser;
  // Each list gets ids in the upper half of the 32-bit range, mostly one text with a minus sign
  // and one without. A negative text stands for the same 32 bits read as unsigned: -2147483647 is
  // 4294967296 - 2147483647 = 2147483649, or 0x80000001.
  ASSERT_EQ(parser.ParseText(Root(
                "<form><formName>F</formName><compoundForm><regularForm/></compoundForm>"
                "<resultListFields><resultListField><fieldID>-2147483647</fieldID></resultListField>"
                "<resultListField><fieldID>4294967295</fieldID></resultListField></resultListFields>"
                "<sortList><sort><fieldID>-2147483648</fieldID><sortOrder>ascending</sortOrder></sort>"
                "<sort><fieldID>2147483649</fieldID><sortOrder>ascending</sortOrder></sort></sortList>"
                "<formIndexList><formIndex><indexName>i</indexName><uniqueIndex>false</uniqueIndex>"
                "<fieldIDList><fieldID>-1</fieldID><fieldID>2147483648</fieldID></fieldIDList>"
                "</formIndex></formIndexList></form>"
                "<vui><formName>F</formName><fields><field><fieldID>-2147483647</fieldID></field>"
                "<field><fieldID>2147483650</fieldID></field></fields></vui>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectRecord *form = First(parser, QZXML_KIND_FORM);
  ASSERT_NE(form, nullptr);
  const QZXMLSchema &schema = form->schema;
  // ASSERT on the counts, because the lines after them index the arrays.
  ASSERT_EQ(schema.listFields.numItems, 2u);
  EXPECT_EQ(schema.listFields.entryListFieldList[0].fieldId, 0x80000001u);
  EXPECT_EQ(schema.listFields.entryListFieldList[1].fieldId, 0xffffffffu);
  ASSERT_EQ(schema.sortList.numItems, 2u);
  // The lowest signed value, -2147483648, maps to 0x80000000; the entry after it is written
  // unsigned as 2147483649 and gives 0x80000001. The order of the document is kept.
  EXPECT_EQ(schema.sortList.sortList[0].fieldId, 0x80000000u);
  EXPECT_EQ(schema.sortList.sortList[1].fieldId, 0x80000001u);
  ASSERT_EQ(schema.indexList.numItems, 1u);
  ASSERT_EQ(schema.indexList.indexList[0].numFields, 2u);
  EXPECT_EQ(schema.indexList.indexList[0].fieldIds[0], 0xffffffffu);
  EXPECT_EQ(schema.indexList.indexList[0].fieldIds[1], 0x80000000u);
  QZXMLObjectRecord *vui = First(parser, QZXML_KIND_VUI);
  ASSERT_NE(vui, nullptr);
  ASSERT_EQ(vui->vui.fieldList.numItems, 2u);
  EXPECT_EQ(vui->vui.fieldList.fieldInfoList[0].fieldId, 0x80000001u);
  EXPECT_EQ(vui->vui.fieldList.fieldInfoList[1].fieldId, 0x80000002u);
  // Past 32 bits either way is still refused.
  EXPECT_EQ(parser.ParseText(Root("<vui><formName>F</formName><fields><field><fieldID>4294967296"
                                  "</fieldID></field></fields></vui>")),
            2);
  // 4294967296 is one more than the largest unsigned 32-bit value. It has to be refused, since
  // cutting it to 32 bits would turn it into id 0.
  EXPECT_EQ(FirstNumber(parser.status), 8944);
}

// Field lists of changing lengths read by one handle, in one document and
// from one document to the next: each holds its own fields only, whatever
// the room the list before left.
TEST(FormReaders, FieldListsOfChangingLengthsKeepTheirFields) {
  // Builds one view whose field ids count up from firstId, so a field's id tells both its list and
  // its position.
  auto vui = [](const std::string &name, int count, int firstId) {
    std::string text = "<vui><formName>" + name + "</formName><fields>";
    for (int i = 0; i < count; ++i) {
      text += "<field><fieldID>" + std::to_string(firstId + i) + "</fieldID></field>";
    }
    return text + "</fields></vui>";
  };
  // Each row is one document and each number the length of one list. The rows cover growing,
  // shrinking and equal lengths, and a list of no fields between two that have some.
  const int lengths[][3] = {{3, 40, 2}, {40, 40, 1}, {1, 70, 17}, {17, 0, 33}};
  Parser parser;
  for (const auto &row : lengths) {
    std::string objects;
    // The ids start at 1000, 2000 and 3000. No list is longer than 70, so the ranges within a
    // document never overlap and a field left over from a neighbouring list shows at once.
    for (int k = 0; k < 3; ++k) objects += vui("F" + std::to_string(k), row[k], 1000 * (k + 1));
    ASSERT_EQ(parser.ParseText(Root(objects)), 0) << StatusText(parser.status);
    int k = 0;
    // Relies on the stream holding the objects in document order, as k picks the expected length.
    for (QZXMLObjectList *node = parser.stream; node != nullptr; node = node->next, ++k) {
      // Keeps row[k] within its three entries should the stream hold more nodes than the document
      // has objects.
      ASSERT_LT(k, 3);
      SCOPED_TRACE(std::to_string(row[0]) + " " + std::to_string(row[1]) + " field list " +
                   std::to_string(k));
      const QZFieldInfoList &fields = node->record.vui.fieldList;
      ASSERT_EQ(fields.numItems, static_cast<QZULong32>(row[k]));
      for (int i = 0; i < row[k]; ++i) {
        EXPECT_EQ(fields.fieldInfoList[i].fieldId, static_cast<QZInternalId>(1000 * (k + 1) + i));
      }
    }
    // The loop also ends without complaint when objects are missing, so the count is checked after
    // it.
    EXPECT_EQ(k, 3);
  }
}

// Form data without a data mapping or a data block reads as a block
// without markup, which the writer writes as the empty element: what was
// read is written, and that reads and writes back the same.
TEST(FormReaders, FormDataWithoutBlocksWritesBack) {
  // Neither block, only one of them, and both present but empty. In each case the missing or empty
  // block has to survive a write and a second read.
  for (const char *body : {"", "<dataMapping><m/></dataMapping>", "<dataBlock><b/></dataBlock>",
                           "<dataMapping/><dataBlock></dataBlock>"}) {
    SCOPED_TRACE(body);
    Parser parser;
    ASSERT_EQ(parser.ParseText(Root(std::string("<formData><formName>FD</formName>") + body +
                                    "</formData>")),
              0)
        << StatusText(parser.status);
    char name[] = "FD";
    // Filled by the read below with blocks that belong to the caller, which releases them with
    // free.
    char *mapping = nullptr, *block = nullptr;
    QZULong32 version = 0;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetSchemaDataFromXML(&parser.stream, name, nullptr, &mapping, &block, &version, &own), 0)
        << StatusText(own);
    Written first, again;
    EXPECT_EQ(SetSchemaDataToXML(&first.document, 1, name, mapping, block, nullptr, &first.status), 0)
        << StatusText(first.status);
    Parser reread;
    // The written text is itself the input of the second read, so the writer's output must be a
    // document the reader accepts.
    ASSERT_EQ(reread.ParseText(first.Text()), 0) << StatusText(reread.status);
    char *mapping2 = nullptr, *block2 = nullptr;
    ASSERT_EQ(GetSchemaDataFromXML(&reread.stream, name, nullptr, &mapping2, &block2, &version, &own), 0);
    EXPECT_EQ(SetSchemaDataToXML(&again.document, 1, name, mapping2, block2, nullptr, &again.status), 0);
    // Compares the two written texts, not the first one with the input: the input may spell an
    // absent block differently, but from the first writing on nothing may change.
    EXPECT_EQ(again.Text(), first.Text());
    std::free(mapping), std::free(block), std::free(mapping2), std::free(block2);
    FreeQZStatusList(&own, 0);
  }
}

/* A second query menu without the optional elements, and items without a
 * label, take nothing from what was read before them. */
TEST(FormReaders, MenusAndItemsNeverKeepEarlierTexts) {
  Parser parser;
  // Q1 sets the optional elements that Q2 leaves out, and Q2 follows it directly, so a value kept
  // from Q1 would appear in Q2. The list menu does the same with labels: item A has one, the next
  // item has none.
  ASSERT_EQ(parser.ParseText(Root(
                "<menu xsi:type=\"queryMenu\"><menuName>Q1</menuName><serverName>s1</serverName>"
                "<formName>F1</formName><menuLabelFieldIDLv2>8</menuLabelFieldIDLv2>"
                "<sampleServer>x</sampleServer><sampleForm>y</sampleForm></menu>"
                "<menu xsi:type=\"queryMenu\"><menuName>Q2</menuName><formName>F2</formName></menu>"
                "<menu><menuName>L</menuName><characterMenu><menuItem><itemLabel>A</itemLabel>"
                "<itemValue>a</itemValue></menuItem><menuItem><itemValue>b</itemValue></menuItem>"
                "<menuItem><itemLabel>B</itemLabel><menuItems><menuItem><itemValue>b1</itemValue>"
                "</menuItem></menuItems></menuItem></characterMenu></menu>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectList *q2 = GetXMLObject(parser.stream, const_cast<char *>("Q2"), QZXML_KIND_MENU, nullptr);
  ASSERT_NE(q2, nullptr);
  const QZCharMenuQueryStruct &query = q2->record.menu.menu.u.menuQuery;
  EXPECT_STREQ(query.server, "");
  EXPECT_STREQ(query.schema, "F2");
  // The second-level label field has index 1, as the array counts from 0. Q1 set it to 8, and Q2
  // must have 0.
  EXPECT_EQ(query.labelField[1], 0u);
  EXPECT_STREQ(query.sampleServer, "");
  EXPECT_STREQ(query.sampleSchema, "");
  QZXMLObjectList *l = GetXMLObject(parser.stream, const_cast<char *>("L"), QZXML_KIND_MENU, nullptr);
  ASSERT_NE(l, nullptr);
  const QZCharMenuList &items = l->record.menu.menu.u.menuList;
  // The kind decides which member of the union is valid, so it is checked before any entry of the
  // list is read.
  ASSERT_EQ(l->record.menu.menu.menuType, 1u);
  ASSERT_EQ(items.numItems, 3u);
  EXPECT_STREQ(items.charMenuList[1].menuLabel, "");
  EXPECT_STREQ(items.charMenuList[1].u.menuValue, "b");
  // Kind 2 marks an item that holds a submenu in place of a value, so only then may childMenu be
  // followed.
  ASSERT_EQ(items.charMenuList[2].menuType, 2u);
  const QZCharMenuList &nested = items.charMenuList[2].u.childMenu->u.menuList;
  ASSERT_EQ(nested.numItems, 1u);
  // The item inside the submenu must not take the label B of the item that contains it.
  EXPECT_STREQ(nested.charMenuList[0].menuLabel, "");
}

TEST(FormReaders, MenuKindsAndWordLists) {
  Parser parser;
  // The three words of the field type are separated by single blanks, as the reader requires; the
  // refusal table has the same kind of list with two blanks.
  ASSERT_EQ(parser.ParseText(Root(
                "<menu xsi:type=\"dataDictionaryMenu\"><menuName>D</menuName><serverName>s</serverName>"
                "<fieldItem><fieldType>data table column</fieldType><formName>F</formName></fieldItem>"
                "</menu><menu xsi:type=\"client\"><menuName>C</menuName></menu>"
                "<menu><menuName>E</menuName><characterMenu/></menu>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectList *d = GetXMLObject(parser.stream, const_cast<char *>("D"), QZXML_KIND_MENU, nullptr);
  ASSERT_NE(d, nullptr);
  // A fieldItem selects structure type 2, and with it the fieldDefn member of the inner union that
  // the next line reads. The three words come back combined in the one number 97.
  EXPECT_EQ(d->record.menu.menu.u.menuDD.structType, 2u);
  EXPECT_EQ(d->record.menu.menu.u.menuDD.u.fieldDefn.fieldType, 97u);
  QZXMLObjectList *c = GetXMLObject(parser.stream, const_cast<char *>("C"), QZXML_KIND_MENU, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->record.menu.menu.menuType, 2u);  // kind 1 is one table: "client" is 2
  QZXMLObjectList *e = GetXMLObject(parser.stream, const_cast<char *>("E"), QZXML_KIND_MENU, nullptr);
  ASSERT_NE(e, nullptr);
  // An empty characterMenu still makes this a list menu, with no items and no array. Code that
  // walks the list has to go by the count.
  EXPECT_EQ(e->record.menu.menu.menuType, 1u);
  EXPECT_EQ(e->record.menu.menu.u.menuList.numItems, 0u);
  EXPECT_EQ(e->record.menu.menu.u.menuList.charMenuList, nullptr);
}

TEST(FormReaders, ReferencesThatChangeTheirKindDropTheOtherKindsParts) {
  Parser parser;
  // One reference is first described as external, with a type, a group list and a value, and then
  // again as internal. The later description wins, and nothing of the earlier one may show
  // through.
  ASSERT_EQ(parser.ParseText(Root(
                "<container><containerName>C</containerName><containerType>packingList</containerType>"
                "<referenceList><reference><externalReference><referenceType>9</referenceType>"
                "<accessList><groupID>1</groupID></accessList><referenceValue><characterValue>v"
                "</characterValue></referenceValue></externalReference><internalReference>"
                "<referenceType>menu</referenceType><referenceName>M</referenceName>"
                "</internalReference></reference></referenceList></container>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectRecord *r = First(parser, QZXML_KIND_CONTAINER);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->container.containerType, 3u);
  ASSERT_EQ(r->container.references.numItems, 1u);
  const QZReferenceStruct &reference = r->container.references.referenceList[0];
  // Data type 0 marks the internal kind. It is checked along with the name, since it tells which
  // member of the inner union holds the data.
  EXPECT_EQ(reference.reference.dataType, 0u);
  EXPECT_EQ(reference.type, 7u);
  EXPECT_STREQ(reference.reference.u.name, "M");
}

TEST(FormReaders, DistributedNamesAreCutByWholeCharacters) {
  std::string server;
  // Each character takes two bytes, so a cut in the middle of one would leave broken text at the
  // end of the name.
  for (int i = 0; i < 35; ++i) server += "\xC3\xA9";  // 70 bytes of two-byte characters
  Parser parser;
  ASSERT_EQ(parser.ParseText(Root("<distributedMapping><distributedMappingName>M</distributedMappingName>"
                                  "<fromServer>" + server + "</fromServer><transferMode>copyDelete"
                                  "</transferMode><updateCode>onReturn</updateCode></distributedMapping>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectRecord *r = First(parser, QZXML_KIND_DSO_MAPPING);
  ASSERT_NE(r, nullptr);
  // Of the 35 characters 32 are kept, which makes 64 bytes.
  EXPECT_EQ(std::strlen(r->dsoMapping.fromServer), 64u);
  EXPECT_EQ(r->dsoMapping.transferMode, 3u);
  EXPECT_EQ(r->dsoMapping.updateCode, 3u);
}

TEST(FormReaders, UnrequestedObjectsOfEveryKindAreDropped) {
  // The request list names a single form, so each other object in the document below is read past
  // and left out of the result.
  QZStructItemStruct wanted = {};
  wanted.type = QZXML_KIND_FORM;
  std::strcpy(wanted.name, "keep");
  QZStructItemList requested = {1, &wanted};
  Parser parser;
  // Every unrequested object gives its name first and has an unknown element after it. That
  // element would be refused with 8941 in an object that is kept; here it is skipped along with
  // the rest. The data block also holds an element named formData, which must not be taken for the
  // start or end of the object.
  ASSERT_EQ(parser.ParseText(
                Root("<form><formName>other</formName><bogus/><compoundForm><regularForm/></compoundForm>"
                     "</form><menu><menuName>M</menuName><characterMenu><menuItem><itemValue>1"
                     "</itemValue></menuItem></characterMenu><bogus/></menu>"
                     "<container><containerName>C</containerName><bogus/></container>"
                     "<distributedMapping><distributedMappingName>D</distributedMappingName><bogus/>"
                     "</distributedMapping><distributedPool><distributedPoolName>P</distributedPoolName>"
                     "<bogus/></distributedPool><formData><formName>FD</formName><bogus/><dataBlock>"
                     "<formData/></dataBlock></formData><form><formName>keep</formName></form>"),
                &requested),
            0)
      << StatusText(parser.status);
  // The list of parsed objects may name only what was asked for, so a caller can rely on its
  // count.
  ASSERT_EQ(parser.parsed.numItems, 1u);
  EXPECT_STREQ(parser.parsed.structItemList[0].name, "keep");
  // A malformed part after the name still raises its reader's error.
  EXPECT_EQ(parser.ParseText(Root("<form><formName>other</formName><compoundForm/></form>"), &requested), 2);
  // Not being requested does not excuse everything: the compound form part is still read by its
  // own reader, which refuses it for having no kind.
  EXPECT_EQ(FirstNumber(parser.status), 8941);
}

// ---- form data ----

/* The declaration of a kept block names the code set its text is in (the
 * reader's), not the one the document was written in. */
std::string LocalDeclaration() {
  return "<?xml version=\"1.0\" encoding=\"" + qz::xml::DeclaredEncoding() + "\"?>";
}

TEST(FormDataReader, BlocksAreWrittenBackEscapedWithTheLocalDeclaration) {
  Parser parser;
  // The document is in ISO-8859-1, with one character given as the single byte E9. The blocks mix
  // white space between elements, text before and after elements, entities, quotes and an empty
  // element, each of which the writer of kept blocks treats in its own way.
  ASSERT_EQ(parser.ParseText(
                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><formData><formName>F</formName>"
                "<dataMapping>\n\t<m a=\"x &quot;y&quot;\">&lt; &amp; ''</m>\n\t<formName>inner"
                "</formName><dataMapping>nested</dataMapping><n/></dataMapping><dataBlock>lead<b k=\"1\">t"
                "</b>tail<c>\xE9</c></dataBlock></formData></root>"),
            0)
      << StatusText(parser.status);
  QZXMLObjectRecord *r = First(parser, QZXML_KIND_FORM_DATA);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->schemaData.formName, "F");
  // The checks below mean something only if the local code set differs from the document's, so
  // that is established first.
  EXPECT_EQ(LocalDeclaration().find("ISO-8859-1"), std::string::npos);
  // Text after an end tag is dropped; a nested element of the block's own
  // name is kept whole.
  EXPECT_EQ(std::string(r->schemaData.dataMapping),
            LocalDeclaration() + "<m a=\"x &quot;y&quot;\">&lt; &amp; &apos;&apos;</m>"
            "<formName>inner</formName><dataMapping>nested</dataMapping><n></n>");
  std::string block = r->schemaData.dataBlock;
  // A search from position 0 that finds its text at 0 is a test for a prefix. The text lead comes
  // before the first element and is kept, while tail follows the end tag of b and is gone.
  ASSERT_EQ(block.rfind(LocalDeclaration() + "lead<b k=\"1\">t</b><c>", 0), 0u) << block;
  // The bytes of the converted character are known only when the local code set is UTF-8, where E9
  // becomes C3 A9. With another set this part is left unchecked.
  if (qz::xml::DeclaredEncoding() == "UTF-8") {
    EXPECT_NE(block.find("\xC3\xA9"), std::string::npos);
  }
}

// A block of more distinct element names than the parser keeps the text
// of (over a megabyte of names): every name is still written as given, and
// the names met before the block are still known after it.
TEST(FormDataReader, BlockOfManyElementNamesKeepsEachName) {
  // Each name has 42 characters, 37 fixed ones and 5 digits, so 30000 of them come to 1,260,000
  // bytes.
  const int kNames = 30000;
  auto name = [](int i) {
    char text[64];
    // The number is padded to five digits, so all names have the same length and fit the buffer
    // with room to spare.
    std::snprintf(text, sizeof(text), "an_element_name_long_enough_to_count_%05d", i);
    return std::string(text);
  };
  std::string block, kept;
  // Builds the input and the expected result side by side. They differ because an empty element is
  // written back as a start tag and an end tag.
  for (int i = 0; i < kNames; ++i) {
    block += "<" + name(i) + "/>";
    kept += "<" + name(i) + "></" + name(i) + ">";
  }
  // A name met before the block, again at its end.
  block += "<formName>inner</formName>";
  kept += "<formName>inner</formName>";
  Parser parser;
  // A form stands on either side of the form data. The one after it can only be read correctly if
  // formName is still recognised once the block's many names have passed through.
  ASSERT_EQ(parser.ParseText(Root("<form><formName>before</formName></form><formData><formName>FD"
                                  "</formName><dataBlock>" + block + "</dataBlock></formData>"
                                  "<form><formName>after</formName></form>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectRecord *r = First(parser, QZXML_KIND_FORM_DATA);
  ASSERT_NE(r, nullptr);
  // Compared as a plain condition, because EXPECT_EQ would print both texts on failure, and each
  // is more than two megabytes long.
  EXPECT_TRUE(std::string(r->schemaData.dataBlock) == LocalDeclaration() + kept);
  std::vector<std::string> forms;
  for (QZXMLObjectList *node = parser.stream; node != nullptr; node = node->next) {
    if (node->type == QZXML_KIND_FORM) forms.push_back(QZXMLObjectName(node));
  }
  EXPECT_EQ(forms, (std::vector<std::string>{"before", "after"}));
}

TEST(FormDataReader, WithoutDeclarationOrBlocks) {
  Parser parser;
  // There is no declaration in this document, so the kept block has none either. The character
  // reference must come back as a reference.
  ASSERT_EQ(parser.ParseText("<root><formData><formName>F</formName><dataMapping><x>&#xF8E0;</x>"
                             "</dataMapping></formData></root>"),
            0)
      << StatusText(parser.status);
  QZXMLObjectRecord *r = First(parser, QZXML_KIND_FORM_DATA);
  ASSERT_NE(r, nullptr);
  // An absent block reads as an empty string, not as null.
  EXPECT_STREQ(r->schemaData.dataBlock, "");
  EXPECT_STREQ(r->schemaData.dataMapping, "<x>&#xF8E0;</x>");
  ASSERT_EQ(parser.ParseText(Root("<formData><formName>F</formName></formData>")), 0);
  r = First(parser, QZXML_KIND_FORM_DATA);
  ASSERT_NE(r, nullptr);
  // The same absent block in a document with a declaration: the block is now the declaration with
  // nothing after it.
  EXPECT_EQ(std::string(r->schemaData.dataBlock), LocalDeclaration());
}

// ---- lock blocks ----

TEST(LockBlockReader, ObjectsDefinitionAndEncoding) {
  Parser parser;
  // L lies inside an application element and has objects with and without a name, and a definition
  // broken into lines by both kinds of line end. M has an empty definition and N has none, which
  // the reader keeps apart.
  ASSERT_EQ(parser.ParseText(Root(
                "<application name=\"App\"><lockBlock><lockBlockName>L</lockBlockName><objectList>"
                "<object type=\"1073741825\" subType=\"3\" name=\"one\"/><object type=\"5\"/>"
                "<object type=\"12\" name=\"three\"/></objectList>"
                "<encryptedDefinition encryptedEncoding=\"UTF-8\">AAEC\nAwAA\r\nBQ==</encryptedDefinition>"
                "</lockBlock></application>"
                "<lockBlock><lockBlockName>M</lockBlockName><encryptedDefinition></encryptedDefinition>"
                "</lockBlock><lockBlock><lockBlockName>N</lockBlockName></lockBlock>")),
            0)
      << StatusText(parser.status);
  QZXMLObjectList *l = GetXMLObject(parser.stream, const_cast<char *>("L"), QZXML_KIND_LOCK_BLOCK, nullptr);
  ASSERT_NE(l, nullptr);
  const QZXMLLockBlock &lock = l->record.lockBlock;
  ASSERT_EQ(lock.objects.numItems, 3u);
  EXPECT_EQ(lock.objects.objectInfoList[0].type, 1073741825u);
  EXPECT_EQ(lock.objects.objectInfoList[0].subType, 3u);
  // The name of the enclosing application is carried into the lock block's objects.
  EXPECT_STREQ(lock.objects.objectInfoList[0].extraName, "App");
  // The entry without a name still takes up its place, with its type cleared although the document
  // gave 5, so the third object stays at index 2 and the count stays 3.
  EXPECT_EQ(lock.objects.objectInfoList[1].type, 0u);  // no name: an empty entry in its place
  EXPECT_STREQ(lock.objects.objectInfoList[2].name, "three");
  EXPECT_EQ(lock.objects.objectInfoList[2].subType, 0u);
  // Three base64 groups give 3 + 3 + 1 bytes, the last group being padded. The size has to be used
  // to find the end, as a string function would stop at the first zero byte.
  ASSERT_EQ(lock.definitionSize, 7u);  // zeros inside are kept
  // Eight bytes are compared for a size of seven: the eighth is the end of the literal and checks
  // that a zero follows the definition.
  EXPECT_EQ(std::memcmp(lock.definition, "\0\1\2\3\0\0\5", 8), 0);
  EXPECT_GT(lock.encoding, 0);
  QZXMLObjectList *m = GetXMLObject(parser.stream, const_cast<char *>("M"), QZXML_KIND_LOCK_BLOCK, nullptr);
  ASSERT_NE(m, nullptr);
  // An empty element gives an allocated definition of size 0 and encoding -1, whereas the absent
  // one in N gives a null pointer and encoding 0.
  ASSERT_NE(m->record.lockBlock.definition, nullptr);
  EXPECT_EQ(m->record.lockBlock.definition[0], '\0');
  EXPECT_EQ(m->record.lockBlock.definitionSize, 0u);
  EXPECT_EQ(m->record.lockBlock.encoding, -1);
  QZXMLObjectList *n = GetXMLObject(parser.stream, const_cast<char *>("N"), QZXML_KIND_LOCK_BLOCK, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->record.lockBlock.definition, nullptr);
  EXPECT_EQ(n->record.lockBlock.encoding, 0);
}

TEST(LockBlockReader, ChunksAreJoinedIntoOneDefinition) {
  // A definition written in chunks: each chunk padded on its own, a group
  // split between two chunks, and zero bytes among the bytes.
  struct Case {
    // The encryptedDefinition elements as they follow one another in the lock block.
    const char *chunks;
    // Built with explicit lengths below, since a string made from the bare literal would end at
    // its first zero byte.
    std::string bytes;
  };
  const Case cases[] = {
      {"<encryptedDefinition>AAE=</encryptedDefinition><encryptedDefinition>AgA=</encryptedDefinition>",
       std::string("\0\1\2\0", 4)},
      {"<encryptedDefinition>AA</encryptedDefinition><encryptedDefinition>EC</encryptedDefinition>",
       std::string("\0\1\2", 3)},
      {"<encryptedDefinition>AAEC\n</encryptedDefinition><encryptedDefinition>AAA=\n</encryptedDefinition>"
       "<encryptedDefinition>BQ==</encryptedDefinition>",
       std::string("\0\1\2\0\0\5", 6)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chunks);
    Parser parser;
    // In the first case padding ends a chunk but not the definition, and 2 + 2 bytes are joined.
    // In the second neither half is a whole group, so decoding must carry characters over: AA and
    // EC together give 3 bytes. The third has line ends and gives 3 + 2 + 1.
    ASSERT_EQ(parser.ParseText(Root(std::string("<lockBlock><lockBlockName>L</lockBlockName>") +
                                    c.chunks + "</lockBlock>")),
              0)
        << StatusText(parser.status);
    char *definition = nullptr;
    QZULong32 size = 0;
    ASSERT_EQ(GetLockBlockFromXML(&parser.stream, const_cast<char *>("L"), nullptr, &definition, nullptr,
                                  nullptr, &size, &parser.status),
              0);
    // Has to hold before the next line builds a string of that many bytes from the pointer.
    ASSERT_EQ(size, c.bytes.size());
    EXPECT_EQ(std::string(definition, size), c.bytes);
    // A zero byte stands just past the size and is not counted in it.
    EXPECT_EQ(definition[size], '\0');
  }
}

#if defined(QZ_TEST_ASAN)
/* The most heap in use at once while watching, counted from the start. */
bool gWatching = false;
// Bytes allocated and not yet freed since watching began. Memory that was in use before is not
// part of it.
size_t gInUse = 0;
size_t gPeak = 0;
// Called for every allocation in the process once installed. It must not allocate anything itself,
// since that would call it again.
void OnMalloc(const volatile void *, size_t size) {
  if (!gWatching) return;
  gInUse += size;
  if (gInUse > gPeak) gPeak = gInUse;
}
// Called while the block still exists, which is why its size can still be asked for.
void OnFree(const volatile void *p) {
  if (!gWatching || p == nullptr) return;
  size_t size = __sanitizer_get_allocated_size(p);
  // A block allocated before watching began may be freed during it, though its size was never
  // added. With 100 bytes counted and an older block of 400 freed, a plain subtraction would wrap
  // round to a huge number, so the count stops at 0.
  gInUse = size < gInUse ? gInUse - size : 0;
}
#endif

TEST(LockBlockReader, ALargeDefinitionIsReadInAboutTwiceItsSize) {
#if !defined(QZ_TEST_ASAN)
  GTEST_SKIP() << "the heap is measured through the address sanitizer's hooks";
#else
  // 16 MiB of definition, 21 MiB of base64 in lines of 76: the document is
  // read from its file and the definition taken out, all in less heap
  // than twice the file's size (the reader's own buffers, a few MiB, are
  // small beside it).
  std::string bytes(16u << 20, '\0');
  // Varied but repeatable bytes, so a line lost, doubled or moved while reading makes the
  // comparison at the end fail.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  char *encoded = nullptr;
  ASSERT_EQ(EncodeBase64(reinterpret_cast<const unsigned char *>(bytes.data()),
                         static_cast<QZULong32>(bytes.size()), &encoded),
            0);
  std::string path = TempPath("large_lock_block.xml");
  size_t fileSize = 0;
  {
    // Kept in a block of its own so that the text is released before watching starts. Otherwise
    // its memory would be freed later, and if that happened during the watch it would lower the
    // count.
    std::string document = Root("<lockBlock><lockBlockName>L</lockBlockName><encryptedDefinition>" +
                                std::string(encoded) + "</encryptedDefinition></lockBlock>");
    std::free(encoded);
    WriteFile(path, document);
    fileSize = document.size();
  }
  // Created before the hooks go in, so what its construction allocates is not counted.
  Parser parser;
  // The hooks remain installed for the rest of the run. Outside this test gWatching is false, and
  // they return at once.
  ASSERT_NE(__sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree), 0);
  gInUse = gPeak = 0;
  gWatching = true;
  // The results are only stored here and checked after watching stops, so that the test
  // framework's own allocations stay out of the measurement.
  int rc = parser.Parse(QZXML_INPUT_FILE, path.c_str());
  char *definition = nullptr;
  QZULong32 size = 0;
  // Runs even when the parse failed. That is harmless to the outcome, because rc is asserted
  // before got.
  int got = GetLockBlockFromXML(&parser.stream, const_cast<char *>("L"), nullptr, &definition, nullptr,
                                nullptr, &size, &parser.status);
  gWatching = false;
  // Before the assertions, since a failed one leaves the function and the file would stay behind.
  std::remove(path.c_str());
  ASSERT_EQ(rc, 0) << StatusText(parser.status);
  ASSERT_EQ(got, 0);
  ASSERT_EQ(size, bytes.size());
  EXPECT_EQ(std::memcmp(definition, bytes.data(), size), 0);
  RecordProperty("peak_heap", std::to_string(gPeak));
  RecordProperty("file_size", std::to_string(fileSize));
  // The limit leaves room for the text and the definition together, about 22 + 16 = 38 MiB against
  // a limit of about 43. One further full copy of either would go past it.
  EXPECT_LE(gPeak, 2 * fileSize) << "peak heap " << gPeak << " for a file of " << fileSize;
#endif
}

/* A form of `count` fields whose names, ids, types and help texts tell
 * the form (`form`) and the field apart. */
std::string LargeForm(int form, int count) {
  QZStatusList status = {0, nullptr};
  // Allocated zeroed, so members that are not set below, the help text pointer among them, start
  // out as 0 or null.
  QZFieldInfoList fields = {static_cast<QZULong32>(count), static_cast<QZFieldInfoStruct *>(
                                                               std::calloc(count, sizeof(QZFieldInfoStruct)))};
  for (int i = 0; i < count; ++i) {
    QZFieldInfoStruct &f = fields.fieldInfoList[i];
    // The same formula is repeated in the test that reads the form back, as are those for the
    // name, the limits and the help text. A change to one has to be made in both.
    f.fieldId = static_cast<QZInternalId>(536870913 + i);
    std::snprintf(f.fieldName, sizeof(f.fieldName), "F%d field %d", form, i);
    f.fieldMap.fieldType = 1;
    // Even fields are character and odd ones integer fields, so neighbours use different members
    // of the limit union.
    f.dataType = i % 2 == 0 ? QZ_DATA_TYPE_CHAR : QZ_DATA_TYPE_INTEGER;
    f.option = 2;
    f.createMode = 1;
    // Tells which member of the union is set, so it must agree with the field's data type.
    f.limit.dataType = f.dataType;
    if (f.dataType == QZ_DATA_TYPE_CHAR) f.limit.u.charLimits.maxLength = 100 + form;
    // The low limit names the form and the high one the field: field 5 of form 3 has the range 3
    // to 1005.
    if (f.dataType == QZ_DATA_TYPE_INTEGER) f.limit.u.intLimits = {form, 1000 + i};
    // Every other field of a form has no help text: a text left from the
    // field read before in the same place would show.
    if (i % 2 == form % 2) f.helpText = strdup(("help " + std::to_string(form) + "." + std::to_string(i)).c_str());
  }
  QZCompoundSchema compound{};
  compound.schemaType = QZ_SCHEMA_REGULAR;
  char name[] = "Large";
  QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
  // Only the name, the compound form and the field list are given. The return value is not looked
  // at, as errors are collected in status and checked below.
  SetSchemaToXML(&out, 1, name, &compound, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr, nullptr, nullptr, nullptr, &fields, nullptr, nullptr, nullptr,
                 nullptr, nullptr, nullptr, nullptr, nullptr, &status);
  // The text is copied before the output document that owns it is freed.
  std::string doc = out.output.text != nullptr ? out.output.text : "";
  FreeQZXMLOutputDocInternal(&out, 0);
  FreeQZFieldInfoList(&fields, 0);
  // EXPECT, because ASSERT cannot be used in a function that returns a value, and because the list
  // still has to be freed.
  EXPECT_EQ(status.numItems, 0u) << StatusText(status);
  FreeQZStatusList(&status, 0);
  return doc;
}

/* Large field lists read one after another, of other lengths, from two
 * parser handles, with a stream freed after its handle: each list arrives
 * whole and holds only its own form's fields, whatever array earlier reads
 * left to start in. */
TEST(FormReaders, LargeFieldListsOneAfterAnotherEachReadWhole) {
  // The first handle reads 2000, 150, 2400 and 700 fields, the second 1200, 2000 and 2400, with
  // the two taking turns, so each handle meets both short and long lists after others.
  const struct {
    int form, count;
    bool second;  // through the second handle
  } reads[] = {{1, 2000, false}, {2, 150, false}, {3, 1200, true}, {4, 2400, false},
               {5, 2000, true},  {6, 700, false}, {7, 2400, true}};
  // Held by pointers so that the second handle can be destroyed and replaced in the middle of the
  // test.
  auto first = std::make_unique<Parser>();
  auto second = std::make_unique<Parser>();
  for (const auto &read : reads) {
    SCOPED_TRACE("form " + std::to_string(read.form));
    Parser &parser = read.second ? *second : *first;
    std::string doc = LargeForm(read.form, read.count);
    ASSERT_EQ(parser.ParseText(doc), 0) << StatusText(parser.status);
    QZFieldInfoList got{};
    char name[] = "Large";
    // The field list is the only part asked for, and it is filled into a structure of the
    // caller's, freed separately at the end of each round.
    ASSERT_EQ(GetSchemaFromXML(&parser.stream, name, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, &got, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, &parser.status),
              0)
        << StatusText(parser.status);
    // The loop below indexes up to read.count, so a shorter list has to end the test here.
    ASSERT_EQ(got.numItems, static_cast<QZULong32>(read.count));
    int wrong = 0;
    for (int i = 0; i < read.count; ++i) {
      const QZFieldInfoStruct &f = got.fieldInfoList[i];
      // The parity rule of LargeForm: a field without a text must come back without one, either as
      // null or as an empty string.
      std::string help = i % 2 == read.form % 2
                             ? "help " + std::to_string(read.form) + "." + std::to_string(i)
                             : "";
      bool right = f.fieldId == static_cast<QZInternalId>(536870913 + i) &&
                   std::string(f.fieldName) ==
                       "F" + std::to_string(read.form) + " field " + std::to_string(i) &&
                   std::string(f.helpText != nullptr ? f.helpText : "") == help &&
                   (f.dataType == QZ_DATA_TYPE_CHAR
                        ? f.limit.u.charLimits.maxLength == static_cast<QZULong32>(100 + read.form)
                        : f.limit.u.intLimits.rangeLow == read.form &&
                              f.limit.u.intLimits.rangeHigh == 1000 + i);
      // Reports the first three wrong fields only, while wrong goes on counting them all. With
      // thousands of fields, one mistake could otherwise fill the log.
      if (!right && wrong++ < 3) ADD_FAILURE() << "field " << i << " of form " << read.form;
    }
    EXPECT_EQ(wrong, 0);
    FreeQZFieldInfoList(&got, 0);
    // Form 5 is the second handle's last read before form 7, which then goes through a newly made
    // handle.
    if (read.form == 5) {
      // The second handle goes first; its last stream is freed after it.
      QZXMLParsedStream kept = second->stream;
      // Takes the stream away from the handle, so that destroying the handle leaves it alone and
      // it is freed just once, through kept.
      second->stream = nullptr;
      second.reset();
      // The stream must not depend on its handle any more: its nodes and their field lists are
      // released here after the handle is gone.
      FreeQZXMLParsedStreamInternal(&kept, 0);
      second = std::make_unique<Parser>();
    }
  }
}

}  // namespace
}  // namespace xmltest
