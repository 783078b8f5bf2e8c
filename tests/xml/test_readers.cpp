/*
 * The element readers on documents written by hand: the cases the
 * round trips do not reach (absent and repeated elements, wrong elements,
 * attributes, keywords, numbers and dates), read through image documents,
 * whose reader carries a property list (values) and a change history.
 */
#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "core/object_records.h"
#include "readers/reader_base.h"
#include "locale_support.h"
#include "xml_test_util.h"

namespace xmltest {
namespace {

std::string Image(const std::string &body, const std::string &attributes = "") {
  return "<root><image" + attributes + ">\n  <imageName>logo</imageName>\n" + body +
         "\n</image></root>";
}

std::string Props(const std::string &properties) {
  return "<objectProperties>" + properties + "</objectProperties>";
}

// Writes the value before the tag. The opposite order, and properties lacking one of the two, are
// spelled out by hand in the property list test.
std::string Prop(const std::string &value, int tag = 1) {
  return "<property><value>" + value + "</value><tag>" + std::to_string(tag) + "</tag></property>";
}

// Falls back to a static zeroed image when the parse left no node or a node of another kind, so a
// check on the result fails as an ordinary mismatch instead of reading through a null stream. The
// type is looked at before record.image for the same reason. A returned record belongs to the
// parser and must not be used after that parser is gone or parses again.
const QZXMLImage &FirstImage(const Parser &parser) {
  static const QZXMLImage kNone{};
  if (parser.stream == nullptr || parser.stream->type != QZXML_KIND_IMAGE) return kNone;
  return parser.stream->record.image;
}

// Chains on FirstImage, so a failed parse ends in an empty list and then in kNull. The count has
// to be tested first because an empty property list has a null propList. A zeroed value has
// dataType 0, so a caller should check the type, or assert that the parse succeeded, before it
// follows a pointer in u.
const QZValueStruct &FirstValue(const Parser &parser) {
  static const QZValueStruct kNull{};
  const QZXMLImage &image = FirstImage(parser);
  return image.objPropList.numItems > 0 ? image.objPropList.propList[0].value : kNull;
}

TEST(ImageReader, TextsAbsentEmptyAndCut) {
  Parser p;
  std::string longOwner;
  for (int i = 0; i < 150; ++i) longOwner += "\xC3\xA9";  // 300 bytes of two-byte characters
  ASSERT_EQ(p.ParseText(Image("<imageType/>\n  <owner>" + longOwner + "</owner>")), 0)
      << StatusText(p.status);
  const QZXMLImage &image = FirstImage(p);
  EXPECT_STREQ(image.name, "logo");
  // An element that is present but empty gives an empty string, while an absent one, such as
  // description here, leaves a null pointer. Code that uses these texts has to handle both.
  ASSERT_NE(image.imageType, nullptr);
  EXPECT_STREQ(image.imageType, "");
  EXPECT_EQ(image.description, nullptr);
  // 254 bytes hold 127 of the 150 two-byte characters. An odd length would mean that the last
  // character was split in half.
  EXPECT_EQ(std::strlen(image.owner), 254u) << "whole characters only";
  EXPECT_EQ(image.content.bytes, nullptr);
  EXPECT_EQ(image.imageSize, 0u);
}

TEST(ImageReader, SizeAlwaysMatchesTheContent) {
  // "AQID" is three bytes; a size before or after it, or with no content,
  // never claims bytes the record does not hold.
  const struct {
    const char *body;
    // The size expected after the read, not the one written in the document. In the second case
    // the document says 900 after three bytes were decoded and the record still says 3; with no
    // content a stated 900 or 5 becomes 0.
    QZULong32 size;
    bool content;
  } cases[] = {
      {"<imageSize>3</imageSize><imageContent>AQID</imageContent>", 3, true},
      {"<imageContent>AQID</imageContent><imageSize>900</imageSize>", 3, true},
      {"<imageSize>900</imageSize>", 0, false},
      {"<imageSize>5</imageSize><imageContent></imageContent>", 0, false},
  };
  for (const auto &c : cases) {
    Parser p;
    ASSERT_EQ(p.ParseText(Image(c.body)), 0) << c.body << StatusText(p.status);
    const QZXMLImage &image = FirstImage(p);
    EXPECT_EQ(image.imageSize, c.size) << c.body;
    EXPECT_EQ(image.content.bytes != nullptr, c.content) << c.body;
    // The invariant that matters to users of the record: reading imageSize bytes from
    // content.bytes stays inside the buffer, whichever of the two elements came first.
    EXPECT_LE(image.imageSize, image.content.numItems) << c.body;
  }
}

// The image is given a text value and a change history so that dropping it has nested allocations
// to release, not just a bare record.
TEST(ImageReader, UnrequestedImageIsDroppedAfterItsChildrenRead) {
  Parser p;
  QZStructItemStruct item{};
  item.type = QZXML_KIND_IMAGE;
  std::strcpy(item.name, "other");
  // The list points at the item on the stack, so `item` has to outlive both parses, and this list
  // is not handed to FreeQZStructItemList.
  QZStructItemList requested = {1, &item};
  std::string text = Image(Props(Prop("<characterValue>x</characterValue>")) +
                           "<changeHistory><changeEntry modifiedDate=\"2000-01-01T00:00:00Z\" "
                           "userName=\"u\"><entry>e</entry></changeEntry></changeHistory>");
  // The image is called logo and the request names other. Inside a root such an object leaves no
  // node at all, whereas a lone object that was not requested keeps an unused node of type 0, as
  // test_parse.cpp shows.
  ASSERT_EQ(p.ParseText(text, &requested), 0) << StatusText(p.status);
  EXPECT_EQ(p.stream, nullptr) << "the unused node is dropped at the end of root";
  Parser unnamed;
  ASSERT_EQ(unnamed.ParseText("<root><image><imageType>x</imageType></image></root>", &requested),
            0);
  ASSERT_NE(unnamed.stream, nullptr) << "an image without a name is kept";
  // The same request that dropped logo keeps this image, so a missing name does not count as a
  // name that failed to match.
  EXPECT_STREQ(FirstImage(unnamed).name, "");
}

/* The items of a list reader: each a zeroed item that stays where it was
 * made while the list grows (child readers fill it in place), handed out
 * in order; the store is used again for the next list, however long the
 * last one was. */
TEST(ReaderMachinery, ListItemsStayInPlaceAndMoveOutInOrder) {
  // One chain serves all the rounds, because using the store again after Move is part of what is
  // tested.
  NodeChain<int> chain;
  // The sizes go from small to large and back to small: 3000 makes the chain grow while earlier
  // items are still referred to, and 5 follows a round that used far more room.
  for (size_t count : {37u, 3000u, 5u}) {
    std::vector<int *> places;
    for (size_t i = 0; i < count; ++i) {
      int *item = chain.Append();
      // In the later rounds the store may still hold the numbers of the round before. If Append
      // did not clear it, item 1 of the second round could read 1 instead of 0.
      EXPECT_EQ(*item, 0) << i;
      *item = static_cast<int>(i);
      places.push_back(item);
    }
    // Every pointer is read again after the last Append. A store that moved its items while
    // growing, as a plain vector does, would leave the early pointers dangling.
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(*places[i], static_cast<int>(i));
    QZULong32 n = 0;
    // The array that Move returns belongs to the caller and is released with std::free, so it has
    // to come from the C allocator.
    int *array = chain.Move(&n);
    ASSERT_EQ(n, count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(array[i], static_cast<int>(i));
    std::free(array);
    EXPECT_EQ(chain.Count(), 0u);
  }
  // Starts at 7 so that the 0 below shows that Move writes the count for an empty chain too, where
  // it returns null and there is nothing to free.
  QZULong32 n = 7;
  EXPECT_EQ(chain.Move(&n), nullptr);
  EXPECT_EQ(n, 0u);
  // Static storage lets the lambda below name the vector without capturing it, and a lambda with
  // no capture can still convert to a plain function pointer.
  static std::vector<int> released;
  for (int i = 0; i < 10; ++i) *chain.Append() = i;
  // Clear hands over each item in the order of appending, which gives the callback the chance to
  // release what an item owns before the chain is emptied.
  chain.Clear([](int *item) { released.push_back(*item); });
  EXPECT_EQ(released, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(chain.Count(), 0u);
}

TEST(ImageReader, Refusals) {
  // Several values sit right at a limit. 2038-01-19T03:14:07Z is second 2147483647 and passes, and
  // one second later does not. 4294967296 is one past 32 unsigned bits, 2147483648 one past a
  // signed int, and 1e309 exceeds the largest double while -1.5e308 does not.
  const struct {
    std::string text;
    // Zero marks a text that must be accepted. Among the others, 8941 goes with an element out of
    // place, 8942 with an attribute, 8943 with a missing keyword, 8944 with a number and 8957 with
    // a missing or unusable date.
    int number;
    // Part of the first status text, which carries a position for most errors and the offending
    // text for a refused date. It is not looked at when number is 0.
    const char *message;
  } cases[] = {
      {Image("", " qzDocVersion=\"12\" xmlns=\"x\" extra=\"1\""), 8942, "extra, line: 1, column"},
      {Image("<imageName a=\"1\">x</imageName>"), 0, ""},  // attributes of a text element: not looked at
      {Image("<color>red</color>"), 8941, "color, line: 3"},
      {Image("<modifiedDate>yesterday</modifiedDate>"), 8957, "yesterday"},
      // Date-times a 32-bit second count cannot hold are refused, never
      // read as another time.
      {Image("<modifiedDate>2040-01-01T00:00:00Z</modifiedDate>"), 8957, "2040-01-01T00:00:00Z"},
      {Image("<modifiedDate>2038-01-19T03:14:08Z</modifiedDate>"), 8957, "2038-01-19T03:14:08Z"},
      {Image("<modifiedDate>1901-01-01T00:00:00Z</modifiedDate>"), 8957, "1901-01-01T00:00:00Z"},
      {Image("<modifiedDate>2040-01-01T00:00:00</modifiedDate>"), 8957, "2040-01-01T00:00:00"},
      {Image("<modifiedDate>2038-01-19T03:14:07Z</modifiedDate>"), 0, ""},
      // Reals are decimal and finite, as the writers write them.
      {Image(Props(Prop("<realValue>inf</realValue>"))), 8944, "line: 3"},
      {Image(Props(Prop("<realValue>nan</realValue>"))), 8944, "line: 3"},
      {Image(Props(Prop("<realValue>1e309</realValue>"))), 8944, "line: 3"},
      {Image(Props(Prop("<realValue>0x1p3</realValue>"))), 8944, "line: 3"},
      {Image(Props(Prop("<realValue>-1.5e308</realValue>"))), 0, ""},
      {Image("<imageSize>4294967296</imageSize>"), 8944, "line: 3"},
      {Image("<imageSize>-1</imageSize>"), 8944, "line: 3"},
      {Image("<imageSize>12abc</imageSize>"), 8944, "line: 3"},
      {Image("", " qzDocVersion=\"99999999999\""), 8944, "line: 1"},
      {Image(Props("<property><bogus/></property>")), 8941, "bogus"},
      {Image(Props(Prop("<integerValue>2147483648</integerValue>"))), 8944, "line: 3"},
      {Image(Props(Prop("<byteList><bytes>AA==</bytes></byteList>"))), 8943, "line: 3"},
      {Image(Props(Prop("<byteList type=\"PNG\" size=\"2\"/>"))), 8942, "size"},
      {Image(Props(Prop("<attachmentValue originalSize=\"1\" bad=\"2\"/>"))), 8942, "bad"},
      {Image(Props(Prop("<wrong/>"))), 8941, "wrong"},
      {Image("<changeHistory><changeEntry userName=\"u\"><entry>e</entry></changeEntry>"
             "</changeHistory>"),
       8957, ""},
      {Image("<changeHistory><changeEntry modifiedDate=\"2000-01-01T00:00:00Z\" who=\"u\"/>"
             "</changeHistory>"),
       8942, "who"},
  };
  for (const auto &c : cases) {
    Parser p;
    // The return code is left aside on purpose: the table mixes accepted and refused texts, and
    // the status number tells them apart.
    p.ParseText(c.text);
    EXPECT_EQ(FirstNumber(p.status), c.number) << c.text << StatusText(p.status);
    if (c.number != 0) {
      EXPECT_NE(FirstText(p.status).find(c.message), std::string::npos)
          << c.text << " " << FirstText(p.status);
    }
  }
}

TEST(ValueReader, EveryElementForm) {
  const struct {
    const char *value;
    QZULong32 type;
    // May be empty, for types where there is no content to look at. The third case shows what
    // happens with two elements in one value: the integer 5 is replaced and the last element
    // decides both type and content.
    std::function<void(const QZValueStruct &)> check;
  } cases[] = {
      {"", QZ_DATA_TYPE_NULL, nullptr},
      {"<nullValue/>", QZ_DATA_TYPE_NULL, nullptr},
      {"<integerValue>5</integerValue><characterValue>last</characterValue>", QZ_DATA_TYPE_CHAR,
       [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, "last"); }},
      {"<l10nCharacterValue>loc</l10nCharacterValue>", QZ_DATA_TYPE_CHAR,
       [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, "loc"); }},
      {"<characterValue/>", QZ_DATA_TYPE_CHAR,
       [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, ""); }},
      {"<attachmentValue><attachmentName>a</attachmentName></attachmentValue>",
       QZ_DATA_TYPE_ATTACH,
       [](const QZValueStruct &v) {
         EXPECT_EQ(v.u.attachVal->loc.locType, 0u);
         EXPECT_EQ(v.u.attachVal->loc.u.buf.buffer, nullptr) << "no location owns no bytes";
       }},
      {"<byteList type=\"PNG\"/>", QZ_DATA_TYPE_BYTES,
       [](const QZValueStruct &v) {
         // The type attribute is a keyword that is stored as a number. An element without content
         // gives a list that exists but has no bytes.
         EXPECT_EQ(v.u.byteListVal->type, 10u);
         EXPECT_EQ(v.u.byteListVal->numItems, 0u);
       }},
      {"<coordinateList/>", QZ_DATA_TYPE_COORDS,
       [](const QZValueStruct &v) {
         // As with an empty property list, no array is allocated for zero items, so the count has
         // to be tested before coordList is indexed.
         EXPECT_EQ(v.u.coordListVal->numItems, 0u);
         EXPECT_EQ(v.u.coordListVal->coordList, nullptr);
       }},
      {"<coordinateList><coordinate><X>1</X><Y>2</Y></coordinate><coordinate><X>-3</X><Y>4</Y>"
       "</coordinate><coordinate><Y>6</Y></coordinate></coordinateList>",
       QZ_DATA_TYPE_COORDS,
       [](const QZValueStruct &v) {
         ASSERT_EQ(v.u.coordListVal->numItems, 3u);
         EXPECT_EQ(v.u.coordListVal->coordList[1].x, -3);
         // The coordinate before it set X to -3. A reader that kept its X buffer from one
         // coordinate to the next would report -3 here instead of 0.
         EXPECT_EQ(v.u.coordListVal->coordList[2].x, 0) << "X is emptied per coordinate";
         EXPECT_EQ(v.u.coordListVal->coordList[2].y, 6);
       }},
      {"<currency><currencyValue/><code>EURO</code><conversionDate>5</conversionDate></currency>",
       QZ_DATA_TYPE_CURRENCY,
       [](const QZValueStruct &v) {
         EXPECT_STREQ(v.u.currencyVal->value, "");
         // The code keeps three characters, so EURO is cut to EUR without an error.
         EXPECT_STREQ(v.u.currencyVal->currencyCode, "EUR");
         // conversionDate is a plain number in the document, unlike modifiedDate, which takes a
         // date-time text.
         EXPECT_EQ(v.u.currencyVal->conversionDate, 5);
       }},
      {"<realValue>2.5e-3</realValue>", QZ_DATA_TYPE_REAL,
       [](const QZValueStruct &v) { EXPECT_DOUBLE_EQ(v.u.realVal, 0.0025); }},
      {"<unsignedLongValue>4294967295</unsignedLongValue>", QZ_DATA_TYPE_ULONG,
       [](const QZValueStruct &v) { EXPECT_EQ(v.u.ulongVal, 4294967295u); }},
  };
  for (const auto &c : cases) {
    Parser p;
    // A failed assertion leaves the whole test, so the cases after the first refused document are
    // not run.
    ASSERT_EQ(p.ParseText(Image(Props(Prop(c.value)))), 0) << c.value << StatusText(p.status);
    const QZValueStruct &v = FirstValue(p);
    EXPECT_EQ(v.dataType, c.type) << c.value;
    // The checks follow the member of u that belongs to the expected type, and some go straight
    // through a pointer such as attachVal. With another type in the value that member would not be
    // the one that was set, so the check is skipped and the mismatch above is reported alone.
    if (c.check && v.dataType == c.type) c.check(v);
  }
}

// The C library's strtod follows the current locale. Under a German one it would stop at the point
// in 1.5 and give 1, and it would take 1,5 as a whole number text. The two parses check both
// directions.
TEST(ValueReader, RealsInCNotationWhateverTheLocale) {
  if (!qztest::HaveLocale("de_DE.UTF-8")) QZ_SKIP_LOCALE("no de_DE locale");
  // A named object, so that it lives until the test ends and both parses run under the German
  // locale.
  qztest::ScopedLocale german("de_DE.UTF-8");
  Parser p;
  ASSERT_EQ(p.ParseText(Image(Props(Prop("<realValue>1.5</realValue>")))), 0)
      << StatusText(p.status);
  EXPECT_DOUBLE_EQ(FirstValue(p).u.realVal, 1.5);
  Parser comma;
  comma.ParseText(Image(Props(Prop("<realValue>1,5</realValue>"))));
  EXPECT_EQ(FirstNumber(comma.status), 8944) << "a native decimal comma is no document number";
}

// The five properties are, in order: tag first, value first, no tag, no value, and two values.
// Each result below belongs to the property at the same index, so a new case goes at the end.
TEST(PropertyListReader, OrderAbsenceAndRepeats) {
  Parser p;
  std::string props =
      "<property><tag>3</tag><value><integerValue>1</integerValue></value></property>"
      "<property><value><integerValue>2</integerValue></value><tag>4</tag></property>"
      "<property><value/></property>"
      "<property><tag>6</tag></property>"
      // A second value of one property replaces the first (nothing leaks).
      "<property><tag>7</tag><value><characterValue>a</characterValue></value>"
      "<value><characterValue>b</characterValue></value></property>";
  ASSERT_EQ(p.ParseText(Image(Props(props))), 0) << StatusText(p.status);
  const QZPropList &list = FirstImage(p).objPropList;
  ASSERT_EQ(list.numItems, 5u);
  EXPECT_EQ(list.propList[0].prop, 3u);
  EXPECT_EQ(list.propList[0].value.u.intVal, 1);
  EXPECT_EQ(list.propList[1].prop, 4u);
  EXPECT_EQ(list.propList[1].value.u.intVal, 2);
  // The property before it had tag 4. Reading 0 here shows that a tag is not carried over to a
  // property that has none.
  EXPECT_EQ(list.propList[2].prop, 0u);
  // A property with a tag but no value element stays in the list with a value of type 0, the same
  // as an empty value element gives.
  EXPECT_EQ(list.propList[3].value.dataType, 0u);
  EXPECT_STREQ(list.propList[4].value.u.charVal, "b");

  Parser empty;
  ASSERT_EQ(empty.ParseText(Image(Props(""))), 0);
  EXPECT_EQ(FirstImage(empty).objPropList.numItems, 0u);
  EXPECT_EQ(FirstImage(empty).objPropList.propList, nullptr);
}

// The diary is one string: for each entry the time in seconds, \x04, the user, \x04, the text and
// \x03. The second entry has its attributes in the other order and its text in two parts, which
// are joined to "second". The third has no text, so \x03 follows directly after \x04.
TEST(ChangeHistoryReader, EntriesJoinedInTheHistoryForm) {
  Parser p;
  std::string user(300, 'u');
  std::string history =
      "<changeHistory>\n"
      "<changeEntry modifiedDate=\"2000-01-01T00:00:00Z\" userName=\"user1\"><entry>first</entry>"
      "</changeEntry>\n"
      "<changeEntry userName=\"user1\" modifiedDate=\"2000-01-01T00:00:00Z\"><entry>sec</entry>"
      "<entry>ond</entry></changeEntry>\n"
      "<changeEntry modifiedDate=\"2000-01-01T00:00:00Z\" userName=\"" + user + "\"/>\n"
      "</changeHistory>";
  ASSERT_EQ(p.ParseText(Image(history)), 0) << StatusText(p.status);
  // The literals are split after the escapes because a hex escape takes every hex digit that
  // follows it: written in one piece, \x04 and the f of "first" would become the single character
  // \x4f.
  std::string expected = "946684800\x04user1\x04" "first\x03" "946684800\x04user1\x04" "second\x03"
                         "946684800\x04" + std::string(254, 'u') + "\x04\x03";
  // Has to come before the next line, since building a std::string from a null pointer is
  // undefined.
  ASSERT_NE(FirstImage(p).changeDiary, nullptr);
  EXPECT_EQ(std::string(FirstImage(p).changeDiary), expected);

  Parser empty;
  ASSERT_EQ(empty.ParseText(Image("<changeHistory/>")), 0);
  // An empty history is an empty string and not null, so it can be told from an image that has no
  // changeHistory element.
  ASSERT_NE(FirstImage(empty).changeDiary, nullptr);
  EXPECT_STREQ(FirstImage(empty).changeDiary, "");
}

TEST(ReaderErrors, PartlyReadRecordsAreReleased) {
  // Errors deep inside lists leave chains and half-built values behind;
  // LeakSanitizer checks that the stream release and the next parse free them.
  Parser p;
  for (const char *tail : {"<bad/>", "<coordinate><X>1</X></coordinate><bad/>"}) {
    // The property, value and coordinateList are left open, so the parse fails while one property
    // is finished and another is half built, with one coordinate complete in the first round and
    // two in the second.
    std::string text = Image(Props(Prop("<characterValue>a</characterValue>") +
                                   "<property><value><coordinateList>" +
                                   "<coordinate><X>1</X><Y>2</Y></coordinate>" + tail));
    EXPECT_NE(p.ParseText(text), 0);
  }
  // Uses the same parser after both failures. The good result shows that nothing of the broken
  // lists runs into the next document.
  EXPECT_EQ(p.ParseText(Image(Props(Prop("<characterValue>ok</characterValue>")))), 0);
  EXPECT_STREQ(FirstValue(p).u.charVal, "ok");
}

}  // namespace
}  // namespace xmltest

#include "fragment_parser.h"
#include "readers/qualifier_readers.h"

namespace xmltest {
namespace {

using QualFragment = Fragment<QZXMLQualHandler, QZQualifierStruct>;

// `operation` is a whole element, normally from Op(), so that a case can pass an unusual one. An
// empty `left` or `right` still writes the side's element, which is read as an operand with tag 0.
std::string Rel(const std::string &operation, const std::string &left, const std::string &right) {
  return "<relationalOperation>" + operation + "<left>" + left + "</left><right>" + right +
         "</right></relationalOperation>";
}

// The keyword goes in exactly as given. The refusal cases depend on that to get a leading blank or
// an empty keyword through to the reader.
std::string Op(const char *keyword) { return std::string("<operation>") + keyword + "</operation>"; }

/* Reads `inside` as a qualification; the tree stays valid for the release
 * whatever the outcome. */
struct QualRead {
  // Reads through a reader of its own unless the caller passes one to use again. The reader may be
  // gone when the constructor returns, so the message is copied out, while the tree stays because
  // it hangs from q.
  explicit QualRead(const std::string &inside, QualFragment *reuse = nullptr) {
    QualFragment own;
    QualFragment &f = reuse != nullptr ? *reuse : own;
    rc = f.Read("<runIfQualification>" + inside + "</runIfQualification>", &q);
    message = f.message;
  }
  // Runs after failed reads too, so a partly built tree must be in a state that the release can
  // walk. Each object owns one tree, so it is used in place rather than copied.
  ~QualRead() { FreeQZQualifierStruct(&q, 0); }
  // Zeroed before the constructor body runs. Parts that are absent from the text keep these zeros,
  // which is where the expected tag 0 and the null operands come from.
  QZQualifierStruct q{};
  // The error number itself, such as 8941, or 0. This differs from Parser, whose parse call
  // returns 2 and leaves the number in the status.
  int rc;
  std::string message;
};

TEST(QualifierReader, NodeShapes) {
  {
    QualRead r("");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.q.operation, 0u);
    EXPECT_EQ(r.q.u.andQual.operandLeft, nullptr);
  }
  {
    // Text directly inside an operator is skipped, and a missing right side is not an error:
    // operandRight simply stays null, so code that walks a tree has to allow for it.
    QualRead r("<and>text is ignored<left><fieldID>4</fieldID></left></and>");
    ASSERT_EQ(r.rc, 0) << r.message;
    EXPECT_EQ(r.q.operation, QZ_COND_OP_AND);
    ASSERT_NE(r.q.u.andQual.operandLeft, nullptr);
    EXPECT_EQ(r.q.u.andQual.operandLeft->u.fieldId, 4u);
    EXPECT_EQ(r.q.u.andQual.operandRight, nullptr);
  }
  {
    QualRead r("<not><or><left>" + Rel(Op("equal"), "<fieldID>1</fieldID>", "") +
               "</left><right>" + Rel(Op("less"), "", "<fieldID>2</fieldID>") + "</right></or></not>");
    ASSERT_EQ(r.rc, 0) << r.message;
    ASSERT_EQ(r.q.operation, QZ_COND_OP_NOT);
    // A not node has one child, reached through notQual, and takes its operand directly without a
    // left or right element around it.
    const QZQualifierStruct *orNode = r.q.u.notQual;
    ASSERT_EQ(orNode->operation, QZ_COND_OP_OR);
    EXPECT_EQ(orNode->u.orQual.operandLeft->operation, QZ_COND_OP_REL_OP);
    const QZRelOpStruct *right = orNode->u.orQual.operandRight->u.relOp;
    EXPECT_EQ(right->operation, QZ_REL_OP_LESS);
    EXPECT_EQ(right->operandLeft.tag, 0u) << "an empty left side stays all zero";
    EXPECT_EQ(right->operandRight.u.fieldId, 2u);
  }
  {
    QualRead r("<relationalOperation><right><fieldID>3</fieldID></right></relationalOperation>");
    ASSERT_EQ(r.rc, 0);
    // Leaving the operation out differs from leaving it empty: an operation element without text
    // is refused with 8943 in the keyword test below.
    EXPECT_EQ(r.q.u.relOp->operation, 0u) << "no operation element: 0, no error here";
  }
}

TEST(QualifierReader, FortyLevelsAndReuse) {
  std::string deep = Rel(Op("equal"), "<fieldID>1</fieldID>", "<value><integerValue>40</integerValue></value>");
  // Each turn puts the tree so far into the left side of a new and, so the relation ends up forty
  // left links below the root. The loop further down follows exactly those links.
  for (int i = 0; i < 40; ++i) deep = "<and><left>" + deep + "</left></and>";
  // Declared apart from the reads because both go through it. The first tree is still alive during
  // the second read, so the readers may not keep or reuse nodes they have already handed out.
  QualFragment reader;
  QualRead first(deep, &reader);
  ASSERT_EQ(first.rc, 0) << first.message;
  const QZQualifierStruct *node = &first.q;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(node->operation, QZ_COND_OP_AND) << i;
    node = node->u.andQual.operandLeft;
  }
  EXPECT_EQ(node->u.relOp->operandRight.u.value.u.intVal, 40);
  // The same readers read the next qualification from a zeroed root.
  QualRead second("<fieldID>9</fieldID>", &reader);
  ASSERT_EQ(second.rc, 0);
  EXPECT_EQ(second.q.operation, QZ_COND_OP_FROM_FIELD);
  EXPECT_EQ(second.q.u.fieldId, 9u);
}

TEST(QualifierReader, NestingBeyondTheHandlerStackIsRefused) {
  std::string deep = "<fieldID>1</fieldID>";
  // 200 levels are more than the 128 handlers that the stack takes, whereas the forty levels above
  // fit. The error is 8941, the same number as for an element out of place, and the part already
  // built is released by QualRead.
  for (int i = 0; i < 200; ++i) deep = "<not>" + deep + "</not>";
  QualRead r(deep);
  EXPECT_EQ(r.rc, 8941);
}

TEST(QualifierReader, KeywordsNumbersAndRefusals) {
  // Two number cases differ on purpose: abc as a fieldID is accepted, while 4294967297 is refused
  // because its low 32 bits would make it field 1. The keyword add is taken in a relation as well
  // and reads as 1, but a keyword with a blank in front is not recognised.
  const struct {
    std::string inside;
    int rc;
    QZULong32 relation;  // for rc 0: the relational operation read
  } cases[] = {
      {Rel(Op("notEqual"), "", ""), 0, QZ_REL_OP_NOT_EQUAL},
      {Rel(Op("in"), "", ""), 0, QZ_REL_OP_IN},
      {Rel(Op("add"), "", ""), 0, 1},
      {Rel(Op(" equal"), "", ""), 8943, 0},
      {Rel(Op(""), "", ""), 8943, 0},
      {"<fieldID>abc</fieldID>", 0, 0},
      {"<fieldID>4294967297</fieldID>", 8944, 0},  // never folded to its low 32 bits
      {"<and><bogus/></and>", 8941, 0},
      // A second operator element in one node, or a second side, is refused
      // and leaves nothing the release could mistake.
      {"<fieldID>5</fieldID><and/>", 8941, 0},
      {Rel(Op("equal"), "", "") + "<or/>", 8941, 0},
      {"<and><left><fieldID>1</fieldID></left><left><fieldID>2</fieldID></left></and>", 8941, 0},
      {"<left><fieldID>1</fieldID></left>", 8941, 0},
      {Rel(Op("equal"), "<fieldID>1</fieldID><value><characterValue>x</characterValue></value>", ""),
       8941, 0},
      {Rel(Op("equal"), "<value><characterValue>x</characterValue></value><fieldID>1</fieldID>", ""),
       8941, 0},
  };
  for (const auto &c : cases) {
    QualRead r(c.inside);
    EXPECT_EQ(r.rc, c.rc) << c.inside << " " << r.message;
    // The cases that hold a bare fieldID are accepted too, but their node has a field number in u
    // and no relOp to follow, so the relation is compared for relational nodes alone.
    if (c.rc == 0 && r.q.operation == QZ_COND_OP_REL_OP) {
      EXPECT_EQ(r.q.u.relOp->operation, c.relation) << c.inside;
    }
  }
}

/* One operand read as the left side of a relational operation. */
struct OperandRead : QualRead {
  // The operand is read as part of a complete relation, so the base class does the reading and
  // later releases the operand with the rest of the tree.
  explicit OperandRead(const std::string &operand)
      : QualRead(Rel(Op("equal"), operand, "")) {}
  // Follows relOp without a check, so it may be used only after rc was found to be 0. The refusal
  // cases look at rc and do not call it.
  const QZFieldValueOrArithStruct &Left() const { return q.u.relOp->operandLeft; }
};

TEST(OperandReader, EveryForm) {
  {
    OperandRead r("<arithmeticOperation>" + Op("negate") +
                  "<right><fieldID>7</fieldID></right></arithmeticOperation>");
    ASSERT_EQ(r.rc, 0) << r.message;
    ASSERT_EQ(r.Left().tag, QZ_FVA_ARITH);
    EXPECT_EQ(r.Left().u.arithOp->operation, 6u);
    // negate has a single operand and it is the right one; the left side is absent and keeps tag
    // 0.
    EXPECT_EQ(r.Left().u.arithOp->operandLeft.tag, 0u);
    EXPECT_EQ(r.Left().u.arithOp->operandRight.u.fieldId, 7u);
  }
  {
    OperandRead r("<arithmeticOperation>" + Op("add") + "<left><arithmeticOperation>" +
                  Op("multiply") + "<left><fieldID>1</fieldID></left><right><fieldID>2</fieldID>"
                  "</right></arithmeticOperation></left><right><variable>-3</variable></right>"
                  "</arithmeticOperation>");
    ASSERT_EQ(r.rc, 0) << r.message;
    const QZArithOpStruct *add = r.Left().u.arithOp;
    ASSERT_EQ(add->operandLeft.tag, QZ_FVA_ARITH);
    EXPECT_EQ(add->operandLeft.u.arithOp->operation, 3u);
    // The inner operation hangs from the left side of the outer one with its own two operands,
    // which shows that an operand reader can be entered again before the outer operation is
    // complete.
    EXPECT_EQ(add->operandLeft.u.arithOp->operandRight.u.fieldId, 2u);
    // The cast compares the stored 32 bits as a signed number, so the negative variable in the
    // document is met as -3.
    EXPECT_EQ(static_cast<int32_t>(add->operandRight.u.variable), -3);
  }
  {
    OperandRead r("<currencyPartTransaction><fieldID>8</fieldID><partType>value</partType>"
                  "<currencyCode>EURO</currencyCode></currencyPartTransaction>");
    ASSERT_EQ(r.rc, 0) << r.message;
    ASSERT_EQ(r.Left().tag, 54u);
    EXPECT_EQ(r.Left().u.currencyField->fieldId, 8u);
    // partType is a keyword stored as a number: value gives 1 here, and date gives 3 in the
    // assignment test further down.
    EXPECT_EQ(r.Left().u.currencyField->partTag, 1u);
    EXPECT_STREQ(r.Left().u.currencyField->currencyCode, "EUR");
  }
  {
    OperandRead r("<statusHistoryValue><statusState>3</statusState><statusInfo>time</statusInfo>"
                  "</statusHistoryValue>");
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.Left().u.statHistory.enumVal, 3u);
    EXPECT_EQ(r.Left().u.statHistory.userOrTime, 2u);
  }
  {
    std::string form(300, 'f'), server(70, 's');
    OperandRead r("<queryValue><formName>" + form + "</formName><serverName>" + server +
                  "</serverName><valueFieldID>4</valueFieldID><multipleMatchOption>first"
                  "</multipleMatchOption></queryValue>");
    ASSERT_EQ(r.rc, 0) << r.message;
    const QZQueryValueStruct *query = r.Left().u.queryValue;
    // Over-long names are cut, not refused: 300 bytes become 254 for the form and 70 become 64 for
    // the server.
    EXPECT_EQ(std::strlen(query->schema), 254u);
    EXPECT_EQ(std::strlen(query->server), 64u);
    EXPECT_EQ(query->multiMatchCode, 2u);
    EXPECT_EQ(query->qualifier, nullptr);
  }
  {
    OperandRead r("<queryValue><formName>A</formName><formName>B</formName>"
                  "<multipleMatchOption>set</multipleMatchOption></queryValue>");
    ASSERT_EQ(r.rc, 0);
    // A repeated formName adds its text to the first, giving AB. In a workflowConnect the same
    // element makes a separate name each time.
    EXPECT_STREQ(r.Left().u.queryValue->schema, "AB");
  }
  {
    OperandRead r("<valueList><value><integerValue>1</integerValue></value><value/>"
                  "<value><characterValue>c</characterValue></value></valueList>");
    ASSERT_EQ(r.rc, 0);
    ASSERT_EQ(r.Left().u.valueSet.numItems, 3u);
    // The empty value in the middle keeps its place as a value of type 0, so the positions in the
    // list match the document.
    EXPECT_EQ(r.Left().u.valueSet.valueList[1].dataType, 0u);
    EXPECT_STREQ(r.Left().u.valueSet.valueList[2].u.charVal, "c");
  }
}

// The first case leaves out partType and gets 8943, the number that an unknown keyword gets, so
// this keyword is required; a relation without an operation was accepted above. The left and
// queryQualification cases show that a second element of a kind that can be held once is refused.
TEST(OperandReader, Refusals) {
  const struct {
    std::string operand;
    int rc;
  } cases[] = {
      {"<currencyPart><fieldID>1</fieldID></currencyPart>", 8943},
      {"<statusHistoryValue><statusInfo>when</statusInfo></statusHistoryValue>", 8943},
      {"<valueList><value/><bogus/></valueList>", 8941},
      {"<queryValue><multipleMatchOption>all</multipleMatchOption></queryValue>", 8943},
      {"<queryValue><queryQualification/><queryQualification/></queryValue>", 8941},
      {"<arithmeticOperation>" + Op("add") + "<left><fieldID>1</fieldID></left>"
       "<left><fieldID>2</fieldID></left></arithmeticOperation>", 8941},
      {"<partType>value</partType>", 8941},
  };
  for (const auto &c : cases) {
    OperandRead r(c.operand);
    EXPECT_EQ(r.rc, c.rc) << c.operand << " " << r.message;
  }
}

}  // namespace
}  // namespace xmltest

#include "readers/field_readers.h"
#include "readers/list_kinds.h"

namespace xmltest {
namespace {

TEST(ItemListReaders, ResultSortAndIndexLists) {
  {
    Fragment<QZXMLResultListFieldsHandler, QZEntryListFieldList> f;
    QZEntryListFieldList list{};
    ASSERT_EQ(f.Read("<resultListFields>\n<resultListField><fieldID>8</fieldID><fieldWidth>20"
                     "</fieldWidth><fieldSeparator>0123456789ab</fieldSeparator></resultListField>"
                     "<resultListField><fieldID>1</fieldID></resultListField></resultListFields>",
                     &list),
              0)
        << f.message;
    ASSERT_EQ(list.numItems, 2u);
    EXPECT_EQ(list.entryListFieldList[0].columnWidth, 20u);
    EXPECT_STREQ(list.entryListFieldList[0].separator, "012345678") << "nine bytes and the NUL";
    EXPECT_EQ(list.entryListFieldList[1].fieldId, 1u);
    // Fragment fills the caller's list and does not own it, so every block here releases what it
    // read.
    FreeQZEntryListFieldList(&list, 0);
  }
  {
    Fragment<QZXMLSortListHandler, QZSortList> f;
    QZSortList list{};
    ASSERT_EQ(f.Read("<sortList><sort><fieldID>3</fieldID><sortOrder>descending</sortOrder></sort>"
                     "</sortList>", &list), 0);
    ASSERT_EQ(list.numItems, 1u);
    EXPECT_EQ(list.sortList[0].sortOrder, 2u);
    FreeQZSortList(&list, 0);
    // A sort without sortOrder is refused. The same list is read into again afterwards, so it is
    // released after each read, the failed ones included.
    EXPECT_EQ(f.Read("<sortList><sort><fieldID>3</fieldID></sort></sortList>", &list), 8943);
    FreeQZSortList(&list, 0);
    EXPECT_EQ(f.Read("<sortList><order/></sortList>", &list), 8941);
    FreeQZSortList(&list, 0);
  }
  {
    Fragment<QZXMLIndexListHandler, QZIndexList> f;
    QZIndexList list{};
    std::string ids;
    // Sixteen ids are the most an index takes. The same string is used again below with a 17
    // added, which gives 8944.
    for (int i = 1; i <= 16; ++i) ids += "<fieldID>" + std::to_string(i) + "</fieldID>";
    ASSERT_EQ(f.Read("<formIndexList><formIndex><fieldIDList>" + ids + "</fieldIDList>"
                     "<indexName>by all</indexName><uniqueIndex>true</uniqueIndex></formIndex>"
                     "<formIndex><fieldIDList><fieldID>9</fieldID></fieldIDList><fieldIDList>"
                     "<fieldID>10</fieldID></fieldIDList><uniqueIndex>false</uniqueIndex>"
                     "</formIndex></formIndexList>", &list), 0) << f.message;
    ASSERT_EQ(list.numItems, 2u);
    EXPECT_EQ(list.indexList[0].numFields, 16u);
    EXPECT_EQ(list.indexList[0].fieldIds[15], 16u);
    EXPECT_EQ(list.indexList[0].unique, 1);
    EXPECT_STREQ(list.indexList[0].indexName, "by all");
    EXPECT_EQ(list.indexList[1].numFields, 2u) << "the ids of every fieldIDList add up";
    // Field 10 comes from the second fieldIDList of the same index and is placed behind field 9
    // from the first, so the limit of sixteen counts over all the lists of one index.
    EXPECT_EQ(list.indexList[1].fieldIds[1], 10u);
    FreeQZIndexList(&list, 0);
    EXPECT_EQ(f.Read("<formIndexList><formIndex><fieldIDList>" + ids + "<fieldID>17</fieldID>"
                     "</fieldIDList><uniqueIndex>true</uniqueIndex></formIndex></formIndexList>",
                     &list), 8944) << "a seventeenth field";
    FreeQZIndexList(&list, 0);
  }
}

TEST(ItemListReaders, SupportFilesAndWorkflowConnect) {
  {
    Fragment<QZXMLSupportFileListHandler, QZSupportFileInfoList> f;
    QZSupportFileInfoList list{};
    ASSERT_EQ(f.Read("<supportFileList><supportFile><fileType>externalReport</fileType><fileID>4"
                     "</fileID><modifiedDate>2000-01-01T00:00:00Z</modifiedDate><content>AQID"
                     "</content></supportFile><supportFile/></supportFileList>", &list), 0)
        << f.message;
    ASSERT_EQ(list.numItems, 2u);
    EXPECT_EQ(list.supportFileInfoList[0].fileType, 1u);
    // 2000-01-01T00:00:00Z in seconds since 1970. The three bytes in bufSize on the next line come
    // from decoding AQID, not from a size in the document.
    EXPECT_EQ(list.supportFileInfoList[0].timestamp, 946684800);
    EXPECT_EQ(list.supportFileInfoList[0].bufSize, 3u);
    EXPECT_EQ(list.supportFileInfoList[1].buffer, nullptr);
    FreeQZSupportFileInfoList(&list, 0);
    // An unknown fileType is refused, though the empty supportFile above, which has none at all,
    // was accepted.
    EXPECT_EQ(f.Read("<supportFileList><supportFile><fileType>report</fileType></supportFile>"
                     "</supportFileList>", &list), 8943);
    FreeQZSupportFileInfoList(&list, 0);
  }
  {
    Fragment<QZXMLWorkflowConnectHandler, QZWorkflowConnectStruct> f;
    QZWorkflowConnectStruct connect{};
    std::string longName(300, 'n');
    ASSERT_EQ(f.Read("<workflowConnect><formNameList><formName>A</formName><formName>" + longName +
                     "</formName></formNameList><formName/></workflowConnect>", &connect), 0);
    ASSERT_EQ(connect.type, 1u);
    // Two names come from the formNameList and the third from the empty formName beside it. All go
    // into one list in document order, and the empty one counts as a name.
    ASSERT_EQ(connect.u.schemaList->numItems, 3u);
    EXPECT_EQ(std::strlen(connect.u.schemaList->nameList[1]), 254u);
    EXPECT_STREQ(connect.u.schemaList->nameList[2], "");
    FreeQZWorkflowConnectStruct(&connect, 0);
    // Without any form name the type stays 0 and no list is made, so there is nothing to release
    // here.
    QZWorkflowConnectStruct none{};
    ASSERT_EQ(f.Read("<workflowConnect/>", &none), 0);
    EXPECT_EQ(none.type, 0u);
    EXPECT_EQ(none.u.schemaList, nullptr);
  }
}

}  // namespace
}  // namespace xmltest

namespace xmltest {
namespace {

// The attributes go on the field element; the data type is on the definition inside it, and that
// type decides which limits are accepted.
std::string Field(const std::string &type, const std::string &body, const std::string &attributes = "") {
  return "<root><field" + attributes + "><definition xsi:type=\"" + type +
         "\"><fieldName>f</fieldName>" + body + "</definition></field></root>";
}

// Returns null instead of a zeroed record, unlike FirstImage. A test that follows the pointer
// directly has to assert first that the parse succeeded.
const QZXMLField *FirstField(const Parser &p) {
  return p.stream != nullptr && p.stream->type == QZXML_KIND_FIELD ? &p.stream->record.field : nullptr;
}

TEST(FieldReader, GeneralElementsAndLimits) {
  {
    Parser p;
    ASSERT_EQ(p.ParseText(Field("character",
                                "<entryMode>displayOnly</entryMode><createMode>protected</createMode>"
                                "<fieldOption>fieldauditcopylogkey2</fieldOption><helpText/>"
                                "<limits><maximumLength>128</maximumLength></limits>",
                                " qzDocVersion=\"11\"")),
              0)
        << StatusText(p.status);
    const QZXMLField *f = FirstField(p);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->docVersion, 11u);
    // The data type, the modes and the field option are keywords in the document and numbers in
    // the record; for example displayOnly reads as 4, protected as 2 and fieldauditcopylogkey2 as
    // 11.
    EXPECT_EQ(f->field.dataType, 4u);
    EXPECT_EQ(f->field.option, 4u);
    EXPECT_EQ(f->field.createMode, 2u);
    EXPECT_EQ(f->field.fieldOption, 11u);
    ASSERT_NE(f->field.helpText, nullptr);
    EXPECT_EQ(f->field.limit.u.charLimits.maxLength, 128u);
    EXPECT_EQ(f->field.limit.u.charLimits.pattern, nullptr);
    // The limits named only a maximum length. The members not mentioned stay null or 0 instead of
    // being refused as missing.
    EXPECT_EQ(f->field.limit.u.charLimits.menuStyle, 0u);
  }
  {
    Parser p;
    ASSERT_EQ(p.ParseText(Field("enumeration",
                                "<limits><regular><valueList><value>a</value><value>b</value>"
                                "<value>c</value></valueList></regular></limits>")),
              0);
    const QZEnumLimitsStruct &e = FirstField(p)->field.limit.u.enumLimits;
    // listStyle tells which list of u was filled: 1 goes with regularList and 2 with customList.
    // It has to be checked before either list is read.
    EXPECT_EQ(e.listStyle, 1u);
    ASSERT_EQ(e.u.regularList.numItems, 3u);
    EXPECT_STREQ(e.u.regularList.nameList[2], "c");
  }
  {
    Parser p;
    ASSERT_EQ(p.ParseText(Field("bitmask", "<limits><custom><itemList><item><itemName>x</itemName>"
                                           "<itemNumber>4</itemNumber></item></itemList></custom>"
                                           "</limits>")),
              0);
    // A bitmask has the same structure of limits as an enumeration but is reached through
    // maskLimits.
    const QZEnumLimitsStruct &e = FirstField(p)->field.limit.u.maskLimits;
    EXPECT_EQ(e.listStyle, 2u);
    ASSERT_EQ(e.u.customList.numItems, 1u);
    EXPECT_EQ(e.u.customList.enumItemList[0].itemNumber, 4u);
  }
  {
    Parser p;
    std::string server(100, 's');
    ASSERT_EQ(p.ParseText(Field("table", "<limits><serverName>" + server + "</serverName>"
                                         "<dataQualification><fieldID>3</fieldID></dataQualification>"
                                         "<numberOfColumns>2</numberOfColumns></limits>")),
              0)
        << StatusText(p.status);
    const QZTableLimitsStruct &t = FirstField(p)->field.limit.u.tableLimits;
    EXPECT_EQ(std::strlen(t.server), 64u);
    EXPECT_EQ(t.maxRetrieve, 0u);
    // The qualification is part of the limits structure itself and not behind a pointer, and a
    // bare fieldID is enough to form one.
    EXPECT_EQ(t.qualifier.operation, QZ_COND_OP_FROM_FIELD);
  }
}

TEST(FieldReader, Refusals) {
  // The limits depend on the type: the dateTime case refuses a limits element outright, while
  // attachment and column take the element and then refuse what it lacks. A second limits element
  // is refused even when both are empty.
  const struct {
    std::string text;
    int number;
  } cases[] = {
      {Field("character", "", " color=\"red\""), 8942},
      {"<root><field><definition xsi:type=\"character\" other=\"1\"/></field></root>", 8942},
      {Field("dateTime", "<limits/>"), 8941},
      {Field("attachment", "<limits><maximumLength>5</maximumLength></limits>"), 8943},
      {Field("column", "<limits><parentID>5</parentID></limits>"), 8943},
      {Field("integer", "<limits/><limits/>"), 8941},
      // A qualification lies in a table's limits only: elsewhere it would
      // overlay the members of another limit.
      {Field("character", "<dataQualification><fieldID>1</fieldID></dataQualification>"
                          "<limits><pattern>p</pattern></limits>"),
       8941},
      {Field("table", "<limits><dataQualification/><dataQualification/></limits>"), 8941},
      {Field("character", "<entryMode>sometimes</entryMode>"), 8943},
      {Field("character", "<modifiedDate>now</modifiedDate>"), 8957},
  };
  for (const auto &c : cases) {
    Parser p;
    p.ParseText(c.text);
    EXPECT_EQ(FirstNumber(p.status), c.number) << c.text << StatusText(p.status);
  }
}

TEST(FieldReader, UnrequestedFieldIsDroppedButListedFieldsStay) {
  QZStructItemStruct item{};
  item.type = QZXML_KIND_FIELD;
  std::strcpy(item.name, "other");
  // The list refers to `item` without copying it here, so the changes made to `item` below turn
  // the same request into one for a view set.
  QZStructItemList requested = {1, &item};
  Parser p;
  ASSERT_EQ(p.ParseText(Field("character", "<defaultValue><characterValue>d</characterValue>"
                                           "</defaultValue><limits><pattern>x</pattern></limits>"),
                        &requested),
            0);
  EXPECT_EQ(p.stream, nullptr);
  // The same name check does not apply to the fields of a view set.
  item.type = QZXML_KIND_VUI;
  std::strcpy(item.name, "F");
  Parser v;
  ASSERT_EQ(v.ParseText("<root><vui><formName>F</formName><fields>\n<field><fieldID>1</fieldID>"
                        "</field>\n<field><fieldID>2</fieldID></field>\n</fields></vui></root>",
                        &requested),
            0)
      << StatusText(v.status);
  ASSERT_NE(v.stream, nullptr);
  // Neither field is named in the request. Once the view set F matches, its listed fields stay
  // with it.
  EXPECT_EQ(v.stream->record.vui.fieldList.numItems, 2u);
}

TEST(ViewSetReader, SelectionKeepsTheNamedViewsAndTheFieldsShownInThem) {
  std::string views =
      "<views><view><viewName>A</viewName><viewID>10</viewID><vuiType>web</vuiType></view>"
      "<view><viewName>B</viewName><viewID>20</viewID><vuiType>windows</vuiType></view></views>";
  // Each letter in `vuis` adds one display instance: A refers to view 10 and any other letter to
  // view 20. An empty string gives a field that is shown in no view.
  auto field = [](int id, const std::string &vuis) {
    std::string text = "<field><fieldID>" + std::to_string(id) + "</fieldID><displayInstanceList>";
    for (char c : vuis) {
      text += std::string("<displayInstance><viewID>") + (c == 'A' ? "10" : "20") +
              "</viewID><displayProperties/></displayInstance>";
    }
    return text + "</displayInstanceList></field>";
  };
  // Field 1 is shown in both views, field 2 in A, field 3 in B and field 4 in none. Selecting B
  // should therefore leave fields 1 and 3.
  std::string text = "<root><vui><formName>F</formName>" + views + "<fields>" + field(1, "AB") +
                     field(2, "A") + field(3, "B") + field(4, "") + "</fields></vui></root>";
  QZNameType selected[1];
  std::strcpy(selected[0], "B");
  QZStructItemStruct item{};
  item.type = QZXML_KIND_VUI;
  std::strcpy(item.name, "F");
  // Points at the local array, which has to stay alive until the parse is done.
  item.selectedElements = {1, selected};
  QZStructItemList requested = {1, &item};
  Parser p;
  ASSERT_EQ(p.ParseText(text, &requested), 0) << StatusText(p.status);
  const QZXMLVUI &vui = p.stream->record.vui;
  ASSERT_EQ(vui.vuiList.numItems, 1u);
  EXPECT_STREQ(vui.vuiList.vuiInfoList[0].vuiName, "B");
  ASSERT_EQ(vui.fieldList.numItems, 2u);
  EXPECT_EQ(vui.fieldList.fieldInfoList[0].fieldId, 1u);
  // Field 1 had an instance in each view. The one for view 10 went away with that view, so no
  // instance is left that refers to a view missing from the result.
  EXPECT_EQ(vui.fieldList.fieldInfoList[0].dInstanceList.numItems, 1u);
  // Field 3 moves up to index 1, so the kept fields lie next to each other without gaps.
  EXPECT_EQ(vui.fieldList.fieldInfoList[1].fieldId, 3u);

  Parser all;
  ASSERT_EQ(all.ParseText(text), 0);
  // Field 4 is among the four: without a selection a field need not be shown anywhere to stay.
  EXPECT_EQ(all.stream->record.vui.fieldList.numItems, 4u) << "no selection: everything stays";
  Parser bad;
  bad.ParseText("<root><vui><views><properties/></views></vui></root>");
  EXPECT_EQ(FirstNumber(bad.status), 8941) << "properties outside a view";
}

}  // namespace
}  // namespace xmltest

#include "readers/assignment_readers.h"

namespace xmltest {
namespace {

// The counterpart of QualRead for one assigned value: the reader lives only in the constructor,
// the message is copied out of it, and the tree in `a` is released by the destructor after good
// and failed reads alike.
struct AssignRead {
  explicit AssignRead(const std::string &inside) {
    Fragment<QZXMLFieldAssignValueHandler, QZAssignStruct> f;
    rc = f.Read("<fieldValue>" + inside + "</fieldValue>", &a);
    message = f.message;
  }
  ~AssignRead() { FreeQZAssignStruct(&a, 0); }
  QZAssignStruct a{};
  int rc;
  std::string message;
};

TEST(AssignmentReaders, SourcesAndRefusals) {
  {
    AssignRead r("<process><command>$PROCESS$ date</command></process>");
    ASSERT_EQ(r.rc, 0) << r.message;
    EXPECT_EQ(r.a.assignType, QZ_ASSIGN_TYPE_PROCESS);
    EXPECT_STREQ(r.a.u.process, "$PROCESS$ date");
  }
  {
    AssignRead r("<field><serverName>s</serverName><formName>F</formName><currencyPart><fieldID>7"
                 "</fieldID><partType>date</partType></currencyPart><noMatchOption>setNull"
                 "</noMatchOption><multipleMatchOption>useLocale</multipleMatchOption></field>");
    ASSERT_EQ(r.rc, 0) << r.message;
    // Asserted before the next line because u.currencyField may be followed only when the tag says
    // that a currency part was read.
    ASSERT_EQ(r.a.u.field->tag, 6u);
    EXPECT_EQ(r.a.u.field->u.currencyField->fieldId, 7u);
    EXPECT_EQ(r.a.u.field->u.currencyField->partTag, 3u);
    EXPECT_EQ(r.a.u.field->noMatchOption, 2u);
    EXPECT_EQ(r.a.u.field->multiMatchOption, 7u);
  }
  {
    AssignRead r("<function><functionType>template</functionType><functionParameterList>"
                 "<functionParameter><value><integerValue>1</integerValue></value></functionParameter>"
                 "<functionParameter/></functionParameterList></function>");
    ASSERT_EQ(r.rc, 0) << r.message;
    EXPECT_EQ(r.a.u.function->functionCode, 50u);
    ASSERT_EQ(r.a.u.function->parameterList.numItems, 2u);
    // A parameter without content is kept as an assignment of type 0, so the later parameters of a
    // function keep their positions.
    EXPECT_EQ(r.a.u.function->parameterList.assignList[1].assignType, 0u);
  }
  // An assigned value has one source, and a second is refused in either order, even when it is an
  // empty value element. A missing operation or an unknown function name gives 8943, and
  // 4294967296 is refused as one past 32 bits.
  const struct {
    const char *inside;
    int rc;
  } refused[] = {
      {"<value/><process><command>x</command></process>", 8941},  // a second source
      {"<process><command>x</command></process><value/>", 8941},
      {"<arithmetic><right><value/></right></arithmetic>", 8943},  // no operation
      {"<arithmetic><operation>add</operation><left><value/></left><left><value/></left>"
       "</arithmetic>", 8941},
      {"<function><functionType>sum</functionType></function>", 8943},
      {"<dde><action>open</action></dde>", 8943},
      {"<dde><sqlCommand>x</sqlCommand></dde>", 8941},
      {"<field><currencyPartTransaction/></field>", 8941},
      {"<field><fieldID>1</fieldID><statusHistoryValue/></field>", 8941},
      {"<field><qualification/><qualification/></field>", 8941},
      {"<sql><valueIndex>4294967296</valueIndex></sql>", 8944},
      {"<command>x</command>", 8941},
      {"<keyword/>", 8941},
  };
  for (const auto &c : refused) {
    AssignRead r(c.inside);
    EXPECT_EQ(r.rc, c.rc) << c.inside << " " << r.message;
  }
}

TEST(AssignmentReaders, SetAndPushFieldsStructure) {
  // The same reader and the same action structure serve all three reads, so the structure is
  // released after each one, and the good read comes last to show that the two failures left
  // nothing behind.
  Fragment<QZXMLActionPushFieldListHandler, QZPushFieldsActionStruct> push;
  QZPushFieldsActionStruct action{};
  // Parts of an item outside any item would be written through no node.
  EXPECT_EQ(push.Read("<pushFields><pushFieldList><targetField/></pushFieldList></pushFields>", &action),
            8941);
  FreeQZPushFieldsActionStruct(&action, 0);
  EXPECT_EQ(push.Read("<pushFields><pushFieldList><pushField><targetField/><targetField/></pushField>"
                      "</pushFieldList></pushFields>", &action),
            8941);
  FreeQZPushFieldsActionStruct(&action, 0);
  ASSERT_EQ(push.Read("<pushFields><pushFieldList><pushField><targetField><fieldID>4</fieldID>"
                      "</targetField><targetFieldValue><value><integerValue>9</integerValue></value>"
                      "</targetFieldValue></pushField></pushFieldList><sampleServer>" +
                      std::string(70, 's') + "</sampleServer></pushFields>", &action),
            0)
      << push.message;
  ASSERT_EQ(action.pushFieldsList.numItems, 1u);
  EXPECT_EQ(action.pushFieldsList.pushFieldsList[0].field.u.fieldId, 4u);
  EXPECT_EQ(action.pushFieldsList.pushFieldsList[0].assign.u.value.u.intVal, 9);
  // The sampleServer element is stored in serverName and cut there from 70 to 64 bytes.
  EXPECT_EQ(std::strlen(action.serverName), 64u);
  FreeQZPushFieldsActionStruct(&action, 0);

  Fragment<QZXMLActionSetFieldListHandler, QZSetFieldsActionStruct> set;
  QZSetFieldsActionStruct fields{};
  // A setField has to lie in a setFieldList; directly under setFields it is refused.
  EXPECT_EQ(set.Read("<setFields><setField/></setFields>", &fields), 8941);
  FreeQZSetFieldsActionStruct(&fields, 0);
  // An error inside the third item leaves the first two for the release.
  EXPECT_EQ(set.Read("<setFields><setFieldList><setField><fieldID>1</fieldID><fieldValue><value>"
                     "<characterValue>a</characterValue></value></fieldValue></setField><setField>"
                     "<fieldValue><function><functionType>upper</functionType></function></fieldValue>"
                     "</setField><setField><bogus/></setField></setFieldList></setFields>", &fields),
            8941);
  // Two complete items, a text value and a function without parameters, are in the list when the
  // third fails. All of it has to be reachable from `fields`, since this call is what releases it.
  FreeQZSetFieldsActionStruct(&fields, 0);
}

}  // namespace
}  // namespace xmltest
