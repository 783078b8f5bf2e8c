/*
 * The in-server value routine: attachments travel under the code of the
 * layout they are in, and a decoded attachment, type 11 in memory, is
 * encoded again and released in the layout that was built (the sanitizer
 * build fails on a release that reads another layout).
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzi_frame.h"
#include "inserver_wire.h"
#include "qzapi_types.h"

namespace {

/* The bytes `value` encodes to through `routine` (empty on failure). */
std::string Encode(XdrBool (*routine)(XdrStream *, QzValueStruct *), QzValueStruct *value) {
  char buffer[512];
  XdrStream xdrs;
  slxdrmem_create(nullptr, &xdrs, buffer, sizeof buffer, XDR_ENCODE);
  if (!routine(&xdrs, value)) return std::string();
  return std::string(buffer, sizeof buffer - static_cast<size_t>(xdrs.remaining));
}

bool Decode(const std::string &bytes, QzValueStruct *value) {
  std::string copy = bytes;
  XdrStream xdrs;
  slxdrmem_create(nullptr, &xdrs, copy.data(), static_cast<uint32_t>(copy.size()), XDR_DECODE);
  return qzi::inserver::xdr_QzValueStruct(&xdrs, value) != 0;
}

uint32_t FirstWord(const std::string &bytes) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data(), sizeof word);
  return ntohl(word);
}

void Release(QzValueStruct *value) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(qzi::inserver::xdr_QzValueStruct), value);
}

/* Every decoded attachment is type 11 in the API's form: a file stays a
 * file name, a buffer a buffer, and either goes out again in the first
 * layout (a file's name as the buffer). */
TEST(InServerValue, AttachmentsOfEveryLayoutDecodeIntoTheApiForm) {
  qzi::ThreadContext();
  QzAttachStruct8 file = {};
  file.name = const_cast<char *>("a.txt");
  file.origSize = 3;
  file.loc.locType = 1;
  file.loc.QzLocStruct8_u.filename = const_cast<char *>("/tmp/a.txt");
  QzAttachStruct11 buffer = {};
  buffer.name = const_cast<char *>("b.bin");
  buffer.loc.locType = 2;
  buffer.loc.buf.buffer_len = 2;
  buffer.loc.buf.buffer_val = const_cast<char *>("xy");
  struct Case {
    uint32_t type;
    void *attachment;
  } cases[] = {{49, &file}, {50, &buffer}};
  for (const Case &c : cases) {
    QzValueStruct value = {};
    value.dataType = c.type;
    value.QzValueStruct_u.attachVal = static_cast<QzAttachStruct6 *>(c.attachment);
    const std::string bytes = Encode(qzi::inserver::xdr_QzValueStruct, &value);
    ASSERT_FALSE(bytes.empty()) << c.type;
    EXPECT_EQ(FirstWord(bytes), c.type);
    QzValueStruct decoded = {};
    ASSERT_TRUE(Decode(bytes, &decoded)) << c.type;
    EXPECT_EQ(decoded.dataType, 11u);
    const QzLocStruct8 &loc = decoded.QzValueStruct_u.attachVal8->loc;
    if (c.type == 49) {
      EXPECT_STREQ(loc.QzLocStruct8_u.filename, "/tmp/a.txt");
    } else {
      EXPECT_EQ(std::string(loc.QzLocStruct8_u.buf.buffer_val, loc.QzLocStruct8_u.buf.buffer_len), "xy");
    }
    const std::string again = Encode(qzi::inserver::xdr_QzValueStruct, &decoded);
    EXPECT_EQ(FirstWord(again), 11u);
    QzValueStruct third = {};
    ASSERT_TRUE(Decode(again, &third));
    EXPECT_EQ(Encode(qzi::inserver::xdr_QzValueStruct, &third), again) << c.type;
    Release(&decoded);
    Release(&third);
    EXPECT_EQ(decoded.QzValueStruct_u.attachVal, nullptr);
  }
}

TEST(InServerValue, ACallersAttachmentGoesInTheFirstLayoutAndUnknownTypesFail) {
  qzi::ThreadContext();
  QzAttachStruct6 first = {};
  first.name = const_cast<char *>("c.txt");
  QzValueStruct value = {};
  value.dataType = 11;
  value.QzValueStruct_u.attachVal = &first;
  const std::string bytes = Encode(qzi::inserver::xdr_QzValueStruct, &value);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(FirstWord(bytes), 11u);
  EXPECT_EQ(FirstWord(Encode(xdr_QzValueStruct, &value)), 49u);
  QzValueStruct decoded = {};
  ASSERT_TRUE(Decode(bytes, &decoded));
  EXPECT_STREQ(decoded.QzValueStruct_u.attachVal->name, "c.txt");
  Release(&decoded);

  QzValueStruct text = {};
  text.dataType = QZ_DATA_TYPE_CHAR;
  text.QzValueStruct_u.charVal = const_cast<char *>("plain");
  EXPECT_EQ(Encode(qzi::inserver::xdr_QzValueStruct, &text), Encode(xdr_QzValueStruct, &text));
  QzValueStruct unknown = {};
  unknown.dataType = 77;
  EXPECT_TRUE(Encode(qzi::inserver::xdr_QzValueStruct, &unknown).empty());
}

}  // namespace
