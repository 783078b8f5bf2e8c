/*
 * Parsed streams built by hand: finding objects by kind, name and
 * application block, the Get<Kind>FromXML copies and their failures, the
 * listing of a stream, and releasing streams and records.
 */
#include <cstdlib>
#include <cstring>

#include "xml_test_util.h"

namespace {

using xmltest::FirstNumber;
using xmltest::FirstText;

// Makes an unlinked node whose record is all zero, so fields a test does not set are null or 0. It
// comes from `calloc` because the library's release functions free it later. `application` has to
// fit into `applicationName`, as the copy is not bounded.
QZXMLObjectList *NewNode(QZULong32 type, const char *application) {
  auto *node = static_cast<QZXMLObjectList *>(calloc(1, sizeof(QZXMLObjectList)));
  node->type = type;
  std::strcpy(node->applicationName, application);
  return node;
}

/* filter FLT in block A, filter FLT outside, a field, an image, a view set
 * and a lock block. */
class Stream : public ::testing::Test {
 protected:
  // Builds the chain without parsing any XML. Every text and buffer the records own comes from
  // `strdup`, `malloc` or `calloc`, since TearDown hands the stream to the library to release; a
  // literal in their place would be freed as well.
  void SetUp() override {
    QZXMLObjectList *filterA = NewNode(QZXML_KIND_FILTER, "A");
    std::strcpy(filterA->record.filter.head.name, "FLT");
    filterA->record.filter.head.changeDiary = strdup("diary A");
    // The two filters share a name, so their different order values (7 and 9) tell which one a
    // lookup returned.
    filterA->record.filter.order = 7;
    filterA->record.filter.head.docVersion = 11;
    QZXMLObjectList *filter = NewNode(QZXML_KIND_FILTER, "");
    std::strcpy(filter->record.filter.head.name, "FLT");
    filter->record.filter.order = 9;
    filter->record.filter.head.helpText = strdup("help");
    // A node of kind 0 in the middle of the chain: lookups have to pass over it, while the listing
    // counts it.
    QZXMLObjectList *unused = NewNode(0, "");
    QZXMLObjectList *field = NewNode(QZXML_KIND_FIELD, "");
    field->record.field.field.fieldId = 536870913;
    std::strcpy(field->record.field.field.fieldName, "Status");
    field->record.field.field.helpText = strdup("field help");
    QZXMLObjectList *image = NewNode(QZXML_KIND_IMAGE, "");
    std::strcpy(image->record.image.name, "logo");
    image->record.image.imageType = strdup("png");
    image->record.image.imageSize = 3;
    image->record.image.content.numItems = 3;
    image->record.image.content.bytes = static_cast<unsigned char *>(malloc(3));
    // Three bytes without a terminator, so the image is known by its length only.
    std::memcpy(image->record.image.content.bytes, "\x89PN", 3);
    QZXMLObjectList *views = NewNode(QZXML_KIND_VUI, "");
    std::strcpy(views->record.vui.formName, "Form1");
    views->record.vui.vuiList.numItems = 3;
    views->record.vui.vuiList.vuiInfoList =
        static_cast<QZVuiInfoStruct *>(calloc(3, sizeof(QZVuiInfoStruct)));
    for (int i = 0; i < 3; ++i) {
      std::snprintf(views->record.vui.vuiList.vuiInfoList[i].vuiName, sizeof(QZNameType), "View %d", i);
    }
    QZXMLObjectList *lock = NewNode(QZXML_KIND_LOCK_BLOCK, "");
    lock->record.lockBlock.name = strdup("LB");
    lock->record.lockBlock.definition = strdup("<def/>");
    lock->record.lockBlock.encoding = -1;
    QZXMLObjectList *chain[] = {filterA, filter, unused, field, image, views, lock};
    // Links 7 nodes with 6 steps. The last node keeps the null `next` it got from `calloc`, which
    // ends the chain.
    for (size_t i = 0; i + 1 < sizeof(chain) / sizeof(chain[0]); ++i) chain[i]->next = chain[i + 1];
    stream = filterA;
  }
  void TearDown() override {
    FreeQZXMLParsedStreamInternal(&stream, 0);
    FreeQZStatusList(&status, 0);
  }
  // Shortens the long call to the three values the tests look at: a number, a text that may be
  // missing and a text that is there. All other places are null, which the reader takes as not
  // wanted. A null `name` or `application` is passed on as it is.
  int GetFilter(const char *name, const char *application, QZULong32 *order, char **help,
                char **diary) {
    return GetFilterFromXML(&stream, const_cast<char *>(name), const_cast<char *>(application),
                            order, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, help, diary, nullptr, nullptr, nullptr, nullptr,
                            &status);
  }
  QZXMLParsedStream stream = nullptr;
  QZStatusList status = {0, nullptr};
};

TEST_F(Stream, ObjectsAreFoundByKindNameAndBlock) {
  // A third FLT, in block B, after every other object.
  QZXMLObjectList *last = stream;
  while (last->next != nullptr) last = last->next;
  last->next = NewNode(QZXML_KIND_FILTER, "B");
  std::strcpy(last->next->record.filter.head.name, "FLT");
  last->next->record.filter.order = 13;
  // The same answers walking the chain and through the table of a parse.
  for (bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "indexed" : "walked");
    if (indexed) IndexQZXMLObjectList(stream);
    EXPECT_EQ(stream->index != nullptr, indexed);
    QZULong32 order = 0;
    // Starts as a value that is not null, so the check below proves that the call stored NULL and
    // did not merely leave the variable alone.
    char *help = reinterpret_cast<char *>(1), *diary = nullptr;
    ASSERT_EQ(GetFilter("FLT", "A", &order, &help, &diary), 0);
    EXPECT_EQ(order, 7u);
    EXPECT_EQ(help, nullptr);  // not given: NULL, not ""
    EXPECT_STREQ(diary, "diary A");
    // The caller gets its own copy of a text and frees it; the stream keeps the original.
    free(diary);
    for (const char *any : {static_cast<const char *>(nullptr), ""}) {
      ASSERT_EQ(GetFilter("FLT", any, &order, nullptr, nullptr), 0);
      EXPECT_EQ(order, 7u);  // the first one, whatever its block
    }
    // B is the last of three filters with this name, so 13 shows that the search goes on past
    // matches in other blocks.
    ASSERT_EQ(GetFilter("FLT", "B", &order, nullptr, nullptr), 0);
    EXPECT_EQ(order, 13u);
    // The name exists but not in block C. That counts as not found, and the message carries the
    // name asked for.
    EXPECT_EQ(GetFilter("FLT", "C", &order, nullptr, nullptr), 2);
    EXPECT_EQ(FirstNumber(status), 8945);
    EXPECT_EQ(FirstText(status), "FLT");
    FreeQZStatusList(&status, 0);
    // Names are compared with regard to case.
    EXPECT_EQ(GetFilter("flt", nullptr, &order, nullptr, nullptr), 2);
    FreeQZStatusList(&status, 0);
    // Every out-parameter NULL: only the existence is checked.
    EXPECT_EQ(GetFilter("FLT", nullptr, nullptr, nullptr, nullptr), 0);
    // The kind is part of the key: the same name is found as a field and not as a filter.
    EXPECT_EQ(GetXMLObject(stream, const_cast<char *>("Status"), QZXML_KIND_FIELD, nullptr)->type,
              QZXML_KIND_FIELD);
    EXPECT_EQ(GetXMLObject(stream, const_cast<char *>("Status"), QZXML_KIND_FILTER, nullptr), nullptr);
    EXPECT_EQ(GetXMLObject(stream, nullptr, QZXML_KIND_FILTER, nullptr), nullptr);
    EXPECT_EQ(GetXMLObject(stream, const_cast<char *>(""), 0, nullptr), nullptr);  // unused nodes
  }
  // Records released with the nodes kept: the table goes with them.
  FreeQZXMLObjectList(stream, 0);
  EXPECT_EQ(stream->index, nullptr);
}

TEST_F(Stream, FieldsImagesAndLockBlocks) {
  QZInternalId id = 0;
  char *help = nullptr;
  ASSERT_EQ(GetFieldFromXML(&stream, const_cast<char *>("Status"), nullptr, &id, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, &help, nullptr, nullptr, &status),
            0);
  EXPECT_EQ(id, 536870913u);
  EXPECT_STREQ(help, "field help");
  // Texts delivered by the field reader belong to the caller too.
  free(help);

  char *type = nullptr, *checksum = nullptr, *description = nullptr;
  QZULong32 size = 0;
  QZTimestamp timestamp = 0;
  void *content = nullptr;
  ASSERT_EQ(GetImageFromXML(&stream, const_cast<char *>("logo"), nullptr, &type, &size, &checksum,
                            &timestamp, &description, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &content, &status),
            0);
  EXPECT_STREQ(type, "png");
  EXPECT_EQ(checksum, nullptr);
  // Compared as raw bytes, because the content has no terminator.
  EXPECT_EQ(std::memcmp(content, "\x89PN", 3), 0);
  free(type);
  free(content);
  // The place for the content is required: without it the call fails with 105 although the image
  // exists, while a filter can be asked for with every place null.
  EXPECT_EQ(GetImageFromXML(&stream, const_cast<char *>("logo"), nullptr, &type, &size, &checksum,
                            &timestamp, &description, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &status),
            2);
  EXPECT_EQ(FirstNumber(status), 105);
  FreeQZStatusList(&status, 0);

  char *first = nullptr, *second = nullptr;
  int encoding = 0;
  ASSERT_EQ(GetLockBlockFromXML(&stream, const_cast<char *>("LB"), nullptr, &first, nullptr,
                                &encoding, nullptr, &status),
            0);
  ASSERT_EQ(GetLockBlockFromXML(&stream, const_cast<char *>("LB"), nullptr, &second, nullptr,
                                nullptr, nullptr, &status),
            0);
  // Unlike the other readers, this one hands out a pointer into the stream instead of a copy. Both
  // calls give the same address, and the test must not free it, since TearDown releases it with
  // the stream.
  EXPECT_EQ(first, second);  // the stream's own text
  EXPECT_EQ(encoding, -1);
  EXPECT_EQ(GetLockBlockFromXML(&stream, const_cast<char *>("none"), nullptr, &first, nullptr,
                                nullptr, nullptr, &status),
            2);
  // A missing lock block has its own number, 8836, where a missing filter gives 8945.
  EXPECT_EQ(FirstNumber(status), 8836);
  // With every place null and no status list either, the result is 4 and not 2, although the lock
  // block exists. Nothing can be reported here but the return code.
  EXPECT_EQ(GetLockBlockFromXML(&stream, const_cast<char *>("LB"), nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr),
            4);
}

TEST_F(Stream, ListingIncludesUnusedNodesAndViewNames) {
  QZStructItemList items = {0, nullptr};
  QZNameList names = {0, nullptr};
  ASSERT_EQ(GetNamesFromObjectList(stream, &items, &names, &status), 0);
  // The list has one entry for each node in chain order, so index 2 is the unused node, 3 the
  // field and 5 the view set.
  ASSERT_EQ(items.numItems, 7u);
  EXPECT_EQ(items.structItemList[2].type, 0u);
  EXPECT_STREQ(items.structItemList[3].name, "Status");
  // The block names are a second list with the same indexes as the items.
  EXPECT_STREQ(names.nameList[0], "A");
  const QZStructItemStruct &views = items.structItemList[5];
  EXPECT_STREQ(views.name, "Form1");
  // A view set is listed under its form's name, and its view names go into `selectedElements`.
  ASSERT_EQ(views.selectedElements.numItems, 3u);
  EXPECT_STREQ(views.selectedElements.nameList[2], "View 2");
  FreeQZStructItemList(&items, 0);
  FreeQZNameList(&names, 0);
}

TEST_F(Stream, ReleasingRecordsKeepsTheNodesWhenAsked) {
  FreeQZXMLObjectList(stream, 0);
  int nodes = 0;
  for (QZXMLObjectList *node = stream; node != nullptr; node = node->next) {
    ++nodes;
    // Only filter nodes have their diary looked at; for the other kinds the expression is null
    // without reading the record.
    EXPECT_EQ(node->type == QZXML_KIND_FILTER ? node->record.filter.head.changeDiary : nullptr, nullptr);
    node->type = 0;  // nothing left to release
  }
  // The walk itself shows that the links survived the release: all 7 nodes can still be reached.
  EXPECT_EQ(nodes, 7);
}

}  // namespace
