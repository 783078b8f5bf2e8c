// Attachments of entry writes read into the working copy: files and
// buffers compressed into the kit's format (checked by inflating with zlib
// directly), the partial read, the empty cases and every refusal; a file
// that changes while it is read is refused and leaves the copy unchanged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/entry_calls.h"
#include "calls/entry_values.h"
#include "wire/value_bridge.h"
#include "qzapi_status.h"

using namespace qz::calls;
using namespace qz::wire;

namespace {

std::vector<unsigned char> Pattern(size_t n) {
  std::vector<unsigned char> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>("attachment "[i % 11]);
  return v;
}

/* The original bytes of a buffer in the kit's format: an 8-byte header
 * (1F 8C 02 00, length little-endian), raw deflate, CRC-32. */
std::vector<unsigned char> Inflate(const unsigned char *buf, size_t size) {
  EXPECT_GE(size, 8u);
  EXPECT_EQ(std::memcmp(buf, "\x1f\x8c\x02\x00", 4), 0);
  uint32_t length = buf[4] | buf[5] << 8 | buf[6] << 16 | static_cast<uint32_t>(buf[7]) << 24;
  std::vector<unsigned char> out(length);
  z_stream z = {};
  inflateInit2(&z, -MAX_WBITS);
  z.next_in = const_cast<unsigned char *>(buf + 8);
  z.avail_in = static_cast<uInt>(size - 8);
  z.next_out = out.data();
  z.avail_out = length;
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(z.total_out, length);
  inflateEnd(&z);
  return out;
}

class AttachLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "attach_" + std::to_string(getpid());
    mkdir(dir_.c_str(), 0700);
  }
  void TearDown() override {
    FreeQZFieldValueList(&caller_, 0);
    FreeWireFieldValueList(&copy_);
    FreeQZStatusList(&status_, 0);
    for (const std::string &f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
    SetAttachReadHookForTest(nullptr);
  }
  std::string File(const std::vector<unsigned char> &bytes) {
    std::string name = dir_ + "/f" + std::to_string(files_.size());
    FILE *f = std::fopen(name.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    files_.push_back(name);
    return name;
  }
  /* One attachment pair in the caller's list and its working copy. */
  int Load(QZULong32 locType, const char *file, const std::vector<unsigned char> &bytes,
           QZLong32 origSize = 0) {
    auto *a = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
    a->name = strdup("a.txt");
    a->origSize = origSize;
    a->loc.locType = locType;
    if (locType == QZ_LOC_FILENAME) a->loc.u.filename = strdup(file);
    if (locType == QZ_LOC_BUFFER && !bytes.empty()) {
      a->loc.u.buf.bufSize = static_cast<QZULong32>(bytes.size());
      a->loc.u.buf.buffer = static_cast<unsigned char *>(malloc(bytes.size()));
      std::memcpy(a->loc.u.buf.buffer, bytes.data(), bytes.size());
    }
    caller_.numItems = 1;
    caller_.fieldValueList = static_cast<QZFieldValueStruct *>(calloc(1, sizeof(QZFieldValueStruct)));
    caller_.fieldValueList[0].fieldId = 536880912;
    caller_.fieldValueList[0].value.dataType = QZ_DATA_TYPE_ATTACH;
    caller_.fieldValueList[0].value.u.attachVal = a;
    copy_.QzFieldValueList_len = 1;
    copy_.QzFieldValueList_val =
        static_cast<QzFieldValueStruct *>(calloc(1, sizeof(QzFieldValueStruct)));
    EXPECT_EQ(CopyQzValueStruct(&copy_.QzFieldValueList_val[0].value, &caller_.fieldValueList[0].value), 0);
    return LoadAttachIntoFieldList(&caller_, &copy_, &status_);
  }
  const QZAttachStruct &Sent() {
    return *reinterpret_cast<QZAttachStruct *>(copy_.QzFieldValueList_val[0].value.QzValueStruct_u.attachVal);
  }
  std::vector<unsigned char> SentBytes() {
    const QZAttachStruct &a = Sent();
    EXPECT_EQ(a.loc.locType, static_cast<QZULong32>(QZ_LOC_BUFFER));
    EXPECT_EQ(static_cast<QZULong32>(a.compSize), a.loc.u.buf.bufSize);
    if (a.compSize == a.origSize && (a.compSize < 8 || a.loc.u.buf.buffer[0] != 0x1f)) {
      return {a.loc.u.buf.buffer, a.loc.u.buf.buffer + a.loc.u.buf.bufSize};
    }
    return Inflate(a.loc.u.buf.buffer, a.loc.u.buf.bufSize);
  }

  std::string dir_;
  std::vector<std::string> files_;
  QZFieldValueList caller_ = {};
  QzFieldValueList copy_ = {};
  QZStatusList status_ = {};
};

TEST_F(AttachLoad, FileIsSentCompressedWithItsOriginalSize) {
  std::vector<unsigned char> bytes = Pattern(5000);
  ASSERT_EQ(Load(QZ_LOC_FILENAME, File(bytes).c_str(), {}), 0);
  EXPECT_EQ(Sent().origSize, 5000);
  EXPECT_LT(Sent().compSize, 5000);
  EXPECT_EQ(SentBytes(), bytes);
  EXPECT_STREQ(Sent().name, "a.txt");
  /* The caller's value still names its file. */
  EXPECT_EQ(caller_.fieldValueList[0].value.u.attachVal->loc.locType, static_cast<QZULong32>(QZ_LOC_FILENAME));
}

TEST_F(AttachLoad, OrigSizeBelowTheFileSizeSendsThatManyFirstBytes) {
  std::vector<unsigned char> bytes = Pattern(1000);
  ASSERT_EQ(Load(QZ_LOC_FILENAME, File(bytes).c_str(), {}, 100), 0);
  EXPECT_EQ(Sent().origSize, 100);
  EXPECT_EQ(SentBytes(), std::vector<unsigned char>(bytes.begin(), bytes.begin() + 100));
}

TEST_F(AttachLoad, IncompressibleBytesStillArriveWhole) {
  std::vector<unsigned char> bytes(3000);
  uint32_t x = 12345;
  for (auto &b : bytes) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  ASSERT_EQ(Load(QZ_LOC_FILENAME, File(bytes).c_str(), {}), 0);
  EXPECT_EQ(Sent().origSize, 3000);
  EXPECT_EQ(SentBytes(), bytes);
}

TEST_F(AttachLoad, BufferIsCompressedAndEmptyContentTravelsAsNoLocation) {
  std::vector<unsigned char> bytes = Pattern(700);
  ASSERT_EQ(Load(QZ_LOC_BUFFER, nullptr, bytes), 0);
  EXPECT_EQ(Sent().origSize, 700);
  EXPECT_EQ(SentBytes(), bytes);
}

TEST_F(AttachLoad, EmptyContentTravelsWithLocationTypeZero) {
  struct Case {
    QZULong32 locType;
    bool file;
  } cases[] = {{QZ_LOC_FILENAME, true}, {QZ_LOC_BUFFER, false}, {0, false}};
  for (const Case &c : cases) {
    ASSERT_EQ(Load(c.locType, c.file ? File({}).c_str() : nullptr, {}), 0) << c.locType;
    EXPECT_EQ(Sent().loc.locType, 0u);
    EXPECT_EQ(Sent().compSize, 0);
    EXPECT_EQ(Sent().origSize, 0);
    EXPECT_EQ(Sent().loc.u.buf.buffer, nullptr);
    TearDown();
    SetUp();
  }
}

TEST_F(AttachLoad, RefusalsNameTheirCause) {
  struct Case {
    const char *what;
    QZULong32 locType;
    std::string file;
    QZLong32 origSize;
    QZLong32 message;
    bool appendsName;
  } cases[] = {
      {"missing file", QZ_LOC_FILENAME, dir_ + "/absent", 0, QZ_MSG_FILE_NOT_OPENED, true},
      {"directory", QZ_LOC_FILENAME, dir_, 0, QZ_MSG_FILE_NOT_READ, true},
      {"FIFO without a writer", QZ_LOC_FILENAME, dir_ + "/fifo", 0, QZ_MSG_FILE_NOT_READ, true},
      {"negative size", QZ_LOC_BUFFER, "", -1, QZ_MSG_BAD_DATA_SIZE, false},
      {"bad location", 7, "", 0, QZ_MSG_BAD_LOCATION_TYPE, false},
  };
  // An open that waits for a FIFO's writer would hang the call: the alarm
  // ends the test instead.
  alarm(60);
  for (const Case &c : cases) {
    if (c.file == dir_ + "/fifo") ASSERT_EQ(mkfifo(c.file.c_str(), 0600), 0);
    EXPECT_EQ(Load(c.locType, c.file.c_str(), Pattern(10), c.origSize), 2) << c.what;
    if (c.file == dir_ + "/fifo") unlink(c.file.c_str());
    ASSERT_EQ(status_.numItems, 1u) << c.what;
    EXPECT_EQ(status_.statusList[0].messageNum, c.message) << c.what;
    if (c.appendsName) {
      EXPECT_STREQ(status_.statusList[0].appendedText, c.file.c_str());
    }
    TearDown();
    SetUp();
  }
  alarm(0);
}

std::string gChangeTo;
void GrowFile(const char *name) {
  FILE *f = std::fopen(name, "ab");
  std::fputs("more bytes arrived", f);
  std::fclose(f);
}
void ShrinkFile(const char *name) { ASSERT_EQ(truncate(name, 10), 0); }

TEST_F(AttachLoad, FileThatChangesWhileReadIsRefusedWhole) {
  for (auto hook : {GrowFile, ShrinkFile}) {
    for (QZLong32 origSize : {0, 500}) {
      std::string name = File(Pattern(1000));
      SetAttachReadHookForTest(hook);
      EXPECT_EQ(Load(QZ_LOC_FILENAME, name.c_str(), {}, origSize), 2);
      ASSERT_EQ(status_.numItems, 1u);
      EXPECT_EQ(status_.statusList[0].messageNum, QZ_MSG_FILE_NOT_READ);
      EXPECT_STREQ(status_.statusList[0].appendedText, name.c_str());
      /* Nothing half-read in the copy: it still names the file. */
      EXPECT_EQ(Sent().loc.locType, static_cast<QZULong32>(QZ_LOC_FILENAME));
      TearDown();
      SetUp();
    }
  }
}

}  // namespace

namespace {

/* A returned field list of one attachment travelling as `sent` does. */
QZFieldValueList Returned(const QZAttachStruct &sent) {
  auto *a = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
  a->name = strdup("a.txt");
  a->origSize = sent.origSize;
  a->compSize = sent.compSize;
  a->loc.locType = QZ_LOC_BUFFER;
  a->loc.u.buf.bufSize = sent.loc.u.buf.bufSize;
  a->loc.u.buf.buffer = static_cast<unsigned char *>(std::malloc(sent.loc.u.buf.bufSize));
  std::memcpy(a->loc.u.buf.buffer, sent.loc.u.buf.buffer, sent.loc.u.buf.bufSize);
  QZFieldValueList list = {1, static_cast<QZFieldValueStruct *>(std::calloc(1, sizeof(QZFieldValueStruct)))};
  list.fieldValueList[0].fieldId = 536880912;
  list.fieldValueList[0].value.dataType = QZ_DATA_TYPE_ATTACH;
  list.fieldValueList[0].value.u.attachVal = a;
  return list;
}

}  // namespace

/* What the writer sends reads back whole: compressed content is expanded,
 * and content sent raw (compression failed, no header) is kept as it came. */
TEST_F(AttachLoad, ReturnedAttachmentsReadBackWhatTheWriterSent) {
  std::vector<unsigned char> noise(3000);
  uint32_t x = 777;
  for (auto &b : noise) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  const std::vector<unsigned char> raw = {'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't', 's'};
  struct Case {
    std::vector<unsigned char> bytes;
    bool throughWriter; /* else sent raw, as after a failed compression */
  } cases[] = {{Pattern(4000), true}, {noise, true}, {raw, false}, {Pattern(4000), false}};
  for (const Case &c : cases) {
    const std::vector<unsigned char> &bytes = c.bytes;
    SCOPED_TRACE(bytes.size());
    QZFieldValueList list = {};
    if (!c.throughWriter) {
      QZAttachStruct sent = {};
      sent.origSize = sent.compSize = static_cast<QZLong32>(bytes.size());
      sent.loc.u.buf.bufSize = static_cast<QZULong32>(bytes.size());
      sent.loc.u.buf.buffer = const_cast<unsigned char *>(bytes.data());
      list = Returned(sent);
    } else {
      ASSERT_EQ(Load(QZ_LOC_BUFFER, nullptr, bytes), 0);
      list = Returned(Sent());
      FreeQZFieldValueList(&caller_, 0);
      FreeWireFieldValueList(&copy_);
      caller_ = {};
      copy_ = {};
    }
    ExpansionBudget budget(nullptr, nullptr);
    ASSERT_EQ(ExpandAttachments(&list, &budget, nullptr), 0);
    const QZAttachStruct &a = *list.fieldValueList[0].value.u.attachVal;
    EXPECT_EQ(a.origSize, static_cast<QZLong32>(bytes.size()));
    ASSERT_EQ(a.loc.u.buf.bufSize, bytes.size());
    EXPECT_EQ(std::vector<unsigned char>(a.loc.u.buf.buffer, a.loc.u.buf.buffer + a.loc.u.buf.bufSize), bytes);
    FreeQZFieldValueList(&list, 0);
  }
}

/* The attachments of one call expand to at most the bound in all (here,
 * without a session, the fixed floor of 32 MiB), counted from the sizes
 * their blocks name before anything is made: a block naming more than is
 * left fails with 160 and says why, whatever its body holds. */
TEST_F(AttachLoad, ExpansionStopsAtTheBound) {
  const std::vector<unsigned char> bytes = Pattern(4000);
  ASSERT_EQ(Load(QZ_LOC_BUFFER, nullptr, bytes), 0);
  ASSERT_GE(Sent().loc.u.buf.bufSize, 8u);
  struct Case {
    const char *what;
    uint32_t claimed;  // the expanded size the block names
    bool expands;
  } cases[] = {
      {"the real size", 4000, true},
      {"a claim past the floor", (32u << 20) + 1, false},
      {"a claim of 4 GiB", 0xFFFFFFFFu, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QZFieldValueList list = Returned(Sent());
    unsigned char *block = list.fieldValueList[0].value.u.attachVal->loc.u.buf.buffer;
    for (int i = 0; i < 4; ++i) block[4 + i] = static_cast<unsigned char>(c.claimed >> (8 * i));
    ExpansionBudget budget(nullptr, nullptr);
    const char *appended = nullptr;
    EXPECT_EQ(ExpandAttachments(&list, &budget, &appended), c.expands ? 0 : QZ_MSG_EXPAND_FAILED);
    EXPECT_STREQ(appended, c.expands ? nullptr : kExpansionTooLarge);
    FreeQZFieldValueList(&list, 0);
  }
  // One budget spans every attachment of the call.
  ExpansionBudget budget(nullptr, nullptr);
  unsigned char half[8] = {0x1F, 0x8C, 2, 0, 0, 0, 0, 1};  // 16 MiB
  EXPECT_TRUE(budget.Take(half, sizeof half));
  EXPECT_TRUE(budget.Take(half, sizeof half));
  EXPECT_FALSE(budget.Take(Sent().loc.u.buf.buffer, Sent().loc.u.buf.bufSize));
}
