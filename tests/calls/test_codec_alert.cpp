/*
 * Alert messages: both format versions, a backslash inside a text, the
 * "2059" prefix with a compressed body (and with a body that does not
 * expand), the message's own lengths when they lie, and messages cut short
 * or missing their separators: every malformed message gives one 3317 and
 * leaves no text behind.
 */
#include <cstring>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "qzapi_crypto.h"

namespace {

using codectest::CodecTest;

/* A message body: the fields after field 1, which is its own length (the
 * length of the whole text, field 1 included). */
std::string Body(const std::string &rest) {
  for (size_t digits = 1;; ++digits) {
    std::string length = std::to_string(rest.size() + digits + 1);
    if (length.size() == digits) return length + "\\" + rest;
  }
}

std::string Field(const std::string &text) { return std::to_string(text.size()) + "\\" + text + "\\"; }

/* The fields after the version: time stamp 1700000000, source type 2,
 * priority 3 and the texts. */
std::string Fields(const std::string &alert = "Disk full") {
  return "1700000000\\2\\3\\" + Field(alert) + Field("Filter") + Field("srv1") + Field("HPD:Help") +
         Field("000000000000042");
}
std::string Version1(const std::string &alert = "Disk full") { return Body("1\\" + Fields(alert)); }
std::string Version2(const std::string &tail = "") { return Body("2\\" + Fields() + Field("10.0.0.7") + tail); }

std::string Prefixed(const std::string &body) {
  std::string message = "2059    " + body;
  uint32_t n = static_cast<uint32_t>(message.size());
  for (int i = 0; i < 4; ++i) message[4 + i] = static_cast<char>((n >> (24 - 8 * i)) & 0xff);
  return message;
}

class Alert : public CodecTest {
 protected:
  void TearDown() override {
    Release();
    CodecTest::TearDown();
  }
  void Release() {
    for (char **t : {&alert_, &tag_, &server_, &address_, &form_, &object_}) {
      free(*t);
      *t = nullptr;
    }
  }
  int Decode(const std::string &message, QZULong32 length) {
    Release();
    time_ = source_ = priority_ = -5;
    return QZDecodeAlertMessage(&control_, message.data(), length, &time_, &source_, &priority_, &alert_, &tag_,
                                &server_, &address_, &form_, &object_, Status());
  }
  /* The message passed with its terminating zero, as the server sends it. */
  int Decode(const std::string &message) { return Decode(message, static_cast<QZULong32>(message.size() + 1)); }
  bool NoTexts() const {
    return alert_ == nullptr && tag_ == nullptr && server_ == nullptr && address_ == nullptr && form_ == nullptr &&
           object_ == nullptr;
  }

  QZTimestamp time_ = 0;
  int source_ = 0, priority_ = 0;
  char *alert_ = nullptr, *tag_ = nullptr, *server_ = nullptr, *address_ = nullptr, *form_ = nullptr,
       *object_ = nullptr;
};

TEST_F(Alert, BothVersions) {
  ASSERT_EQ(Decode(Version1()), 0) << Entries();
  EXPECT_EQ(time_, 1700000000);
  EXPECT_EQ(source_, 2);
  EXPECT_EQ(priority_, 3);
  EXPECT_STREQ(alert_, "Disk full");
  EXPECT_STREQ(tag_, "Filter");
  EXPECT_STREQ(server_, "srv1");
  EXPECT_STREQ(form_, "HPD:Help");
  EXPECT_STREQ(object_, "000000000000042");
  EXPECT_EQ(address_, nullptr);

  ASSERT_EQ(Decode(Version2()), 0) << Entries();
  EXPECT_STREQ(address_, "10.0.0.7");
  EXPECT_STREQ(object_, "000000000000042");

  /* Without the terminating zero, and with nothing asked for. */
  std::string v2 = Version2();
  EXPECT_EQ(Decode(v2, static_cast<QZULong32>(v2.size())), 0);
  EXPECT_EQ(QZDecodeAlertMessage(&control_, v2.c_str(), static_cast<QZULong32>(v2.size()), nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Status()),
            0);
}

TEST_F(Alert, TextsMayHoldBackslashes) {
  ASSERT_EQ(Decode(Version1("C:\\temp\\ is full\\")), 0) << Entries();
  EXPECT_STREQ(alert_, "C:\\temp\\ is full\\");
  EXPECT_STREQ(tag_, "Filter");
}

TEST_F(Alert, PrefixedMessages) {
  std::string body = Version2(std::string(200, ' ')); /* room for the compression to gain */
  std::vector<unsigned char> text(body.begin(), body.end());
  text.push_back('\0');
  unsigned char *packed = nullptr;
  QZULong32 packedLength = 0;
  ASSERT_EQ(QZCompressMemToMem(6, text.data(), static_cast<QZULong32>(text.size()), &packed, &packedLength), 0);
  std::string compressed = Prefixed(std::string(reinterpret_cast<char *>(packed), packedLength));
  free(packed);
  ASSERT_EQ(Decode(compressed, static_cast<QZULong32>(compressed.size())), 0) << Entries();
  EXPECT_STREQ(address_, "10.0.0.7");

  /* A body that does not expand is read as it stands. */
  std::string plain = Prefixed(Version1());
  ASSERT_EQ(Decode(plain, static_cast<QZULong32>(plain.size())), 0) << Entries();
  EXPECT_STREQ(alert_, "Disk full");

  /* A stated length that differs from the passed one: nothing is read. */
  EXPECT_EQ(Decode(plain, static_cast<QZULong32>(plain.size() + 1)), 2);
  EXPECT_EQ(Entries(), "2:3317");
  EXPECT_EQ(time_, 0);
  EXPECT_TRUE(NoTexts());
}

TEST_F(Alert, MalformedMessagesLeaveNoTexts) {
  const std::string good = Version1();
  const std::string rest = good.substr(good.find('\\') + 1);
  struct Case {
    const char *what;
    std::string message;
  } cases[] = {
      {"field 1 is not the length", "999\\" + rest},
      {"field 1 not a number", "x\\" + rest},
      {"unknown version", Body("3" + rest.substr(1))},
      {"no separator at all", "12345678"},
      {"too few separators", Body("1\\5\\6\\7\\")},
      {"text length beyond the body", Body("1\\5\\6\\7\\" + std::string("900\\Disk full\\") + rest.substr(rest.find("6\\Filter")))},
      {"negative text length", Body("1\\5\\6\\7\\-1\\Disk full\\" + rest.substr(rest.find("6\\Filter")))},
      {"text not followed by a separator", Body("1\\5\\6\\7\\4\\Disk full\\" + rest.substr(rest.find("6\\Filter")))},
      {"last text cut short", good.substr(0, good.size() - 3)},
      {"version 2 without the server address", Body("2" + rest.substr(1))},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Decode(c.message), 2) << c.what;
    EXPECT_EQ(Entries(), "2:3317") << c.what;
    EXPECT_TRUE(NoTexts()) << c.what;
  }
  /* Numbers read before the failure stay. */
  std::string late = Body("1\\77\\6\\7\\" + Field("Disk full") + "-4\\x\\" + std::string(8, '\\'));
  EXPECT_EQ(Decode(late), 2);
  EXPECT_EQ(time_, 77);
  EXPECT_TRUE(NoTexts());

  EXPECT_EQ(Decode(good, 7), 2);
  EXPECT_EQ(Entries(), "2:3317");
  EXPECT_EQ(QZDecodeAlertMessage(&control_, nullptr, 100, &time_, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, Status()),
            2);
  EXPECT_EQ(time_, 0);
  EXPECT_EQ(QZDecodeAlertMessage(&control_, good.c_str(), 100, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
            4);
}

TEST_F(Alert, RecordedDecoding) {
  Record();
  ASSERT_EQ(Decode(Version1()), 0);
  EXPECT_NE(CommandLog().find("dcam"), std::string::npos);
  std::string results = ResultLog();
  EXPECT_NE(results.find("Alert Text: Disk full"), std::string::npos) << results;
  EXPECT_NE(results.find("Object Id: 000000000000042"), std::string::npos) << results;
}

}  // namespace
