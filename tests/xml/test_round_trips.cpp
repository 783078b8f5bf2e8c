/*
 * Round trips of whole objects through the writer and the readers: every
 * fixture is written to memory, a file and a descriptor, parsed back from
 * memory and from the files, read with Get<Kind>FromXML and compared with
 * the normalized original, and written again byte for byte.
 */
#include "reader_fixtures.h"
#include "round_trip_util.h"

namespace xmltest {
namespace {

/* An image and its content, released at scope end. */
struct ImageFixture {
  ImageFixture(bool full) {
    for (size_t i = 0; i < sizeof(bytes); ++i) bytes[i] = static_cast<unsigned char>(i * 37);
    content = {sizeof(bytes), bytes};
    if (full) BuildEveryValueProps(&properties);
    this->full = full;
  }
  ~ImageFixture() { FreeQZPropList(&properties, 0); }

  int Write(QZXMLOutputDoc *document, QZStatusList *status) {
    if (!full) {
      return SetImageToXML(document, 1, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, status);
    }
    return SetImageToXML(document, 1, name, type, description, owner, lastChanged, help, diary,
                         &properties, checksum, &modified, &content, status);
  }

  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *document, QZStatusList *status) {
    char *gotType = nullptr, *gotChecksum = nullptr, *gotDescription = nullptr;
    char *gotHelp = nullptr, *gotDiary = nullptr;
    QZULong32 gotSize = 0;
    QZTimestamp gotModified = 0;
    QZAccessNameType gotOwner = "", gotLast = "";
    QZPropList gotProps = {0, nullptr};
    void *gotContent = nullptr;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetImageFromXML(stream, name, nullptr, &gotType, &gotSize, &gotChecksum,
                              &gotModified, &gotDescription, gotOwner, gotLast, &gotHelp, &gotDiary,
                              &gotProps, &gotContent, &own),
              0)
        << StatusText(own);
    if (full) {
      QZPropList expected = {0, nullptr};
      CopyQZPropList(&expected, &properties);
      NormalizeProps(&expected);
      EXPECT_TRUE(qzt::PropListsEqual(gotProps, expected));
      FreeQZPropList(&expected, 0);
      EXPECT_STREQ(gotType, type);
      EXPECT_STREQ(gotChecksum, checksum);
      EXPECT_STREQ(gotDescription, description);
      EXPECT_STREQ(gotHelp, help);
      EXPECT_STREQ(gotDiary, diary);
      EXPECT_STREQ(gotOwner, owner);
      EXPECT_STREQ(gotLast, lastChanged);
      EXPECT_EQ(gotModified, modified);
      ASSERT_EQ(gotSize, sizeof(bytes));
      ASSERT_NE(gotContent, nullptr);
      EXPECT_EQ(std::memcmp(gotContent, bytes, sizeof(bytes)), 0);
    } else {
      EXPECT_EQ(gotType, nullptr);
      EXPECT_EQ(gotDiary, nullptr);
      EXPECT_EQ(gotContent, nullptr);
      EXPECT_EQ(gotSize, 0u);
      EXPECT_EQ(gotProps.numItems, 0u);
    }
    QZImageDataStruct again = {gotSize, static_cast<unsigned char *>(gotContent)};
    if (full) {
      EXPECT_EQ(SetImageToXML(document, 1, name, gotType, gotDescription, gotOwner, gotLast,
                              gotHelp, gotDiary, &gotProps, gotChecksum, &gotModified, &again,
                              status),
                0);
    } else {
      EXPECT_EQ(SetImageToXML(document, 1, name, gotType, gotDescription, gotOwner, gotLast,
                              gotHelp, gotDiary, &gotProps, gotChecksum, nullptr, nullptr, status),
                0);
    }
    for (char *text : {gotType, gotChecksum, gotDescription, gotHelp, gotDiary}) std::free(text);
    std::free(gotContent);
    FreeQZPropList(&gotProps, 0);
    FreeQZStatusList(&own, 0);
  }

  bool full;
  char name[16] = "Logo 1";
  char type[8] = "PNG";
  char description[32] = "the <company> logo";
  char owner[8] = "Demo";
  char lastChanged[8] = "Allen";
  char help[16] = "help\ntext";
  char diary[64] = "946684800\x04user1\x04" "first\x03" "946684800\x04user1\x04" "second\x03";
  char checksum[8] = "abc123";
  QZTimestamp modified = 1234567890;
  unsigned char bytes[300];
  QZImageDataStruct content;
  QZPropList properties = {0, nullptr};
};

TEST(RoundTrips, EveryFixture) {
  ImageFixture fullImage(true), bareImage(false);
  const RoundTripCase cases[] = {
      {"image_with_every_value",
       [&](QZXMLOutputDoc *d, QZStatusList *s) { return fullImage.Write(d, s); },
       [&](QZXMLParsedStream *st, QZXMLOutputDoc *d, QZStatusList *s) {
         fullImage.ReadBack(st, d, s);
       }},
      {"bare_image", [&](QZXMLOutputDoc *d, QZStatusList *s) { return bareImage.Write(d, s); },
       [&](QZXMLParsedStream *st, QZXMLOutputDoc *d, QZStatusList *s) {
         bareImage.ReadBack(st, d, s);
       }},
  };
  for (const RoundTripCase &c : cases) RunRoundTrip(c);
}

}  // namespace
}  // namespace xmltest

#include "readers/qualifier_readers.h"
#include "structs/qual_samples.h"
#include "writer/value_builders.h"

namespace xmltest {
namespace {

PartRoundTrip<QZXMLQualHandler, QZQualifierStruct> QualifierTrip() {
  return {"runIfQualification",
          [](DOMDocument &d, DOMElement &e, const QZQualifierStruct *q) {
            return CreateQualifierNode(&d, &e, q);
          },
          qzt::QualifiersEqual, NormalizeQualifier, CopyQZQualifierStruct,
          [](QZQualifierStruct *q) { FreeQZQualifierStruct(q, 0); }};
}

TEST(RoundTrips, QualifiersOfEveryShape) {
  auto trip = QualifierTrip();
  QZQualifierStruct none{};
  trip.Run("empty", none);
  QZQualifierStruct deep{};
  qzt::BuildDeepQualifier(&deep);
  trip.Run("every node and operand", deep);
  for (int depth : {2, 40}) {
    QZQualifierStruct chain{};
    qzt::BuildChainQualifier(&chain, depth);
    trip.Run(depth == 40 ? "chain of 40" : "chain of 2", chain);
    FreeQZQualifierStruct(&chain, 0);
  }
  FreeQZQualifierStruct(&deep, 0);
}

}  // namespace
}  // namespace xmltest
