// Compressed-data format: blocks made by the kit read back independently with
// Python's zlib (raw inflate and crc32), blocks made by Python read by the
// kit, memory and file variants, and damaged, short and oversized headers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "crypto/compress.h"
#include "crypto_test_util.h"
#include "qzapi_crypto.h"
#include "base/qz_alloc.h"

using cryptotest::Bytes;
using cryptotest::ScratchDir;

namespace {

// Reads a block in the format with Python's zlib; prints "OK <length>" and
// writes the expanded bytes next to it, or prints what is wrong.
const char kPyRead[] = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
if data[:4] != b'\x1f\x8c\x02\x00': print('BAD HEADER'); sys.exit(0)
n = struct.unpack('<I', data[4:8])[0]
d = zlib.decompressobj(-15)
out = d.decompress(data[8:])
if not d.eof: print('NO END'); sys.exit(0)
tail = d.unused_data
if len(tail) != 4: print('TRAILER %d' % len(tail)); sys.exit(0)
if struct.unpack('<I', tail)[0] != zlib.crc32(out): print('CRC'); sys.exit(0)
if len(out) != n: print('LENGTH'); sys.exit(0)
open(sys.argv[2], 'wb').write(out)
print('OK %d' % n)
)";

// Writes a block in the format made by Python: raw deflate at the level given.
const char kPyWrite[] = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
c = zlib.compressobj(int(sys.argv[3]), zlib.DEFLATED, -15, 8)
body = c.compress(data) + c.flush()
open(sys.argv[2], 'wb').write(b'\x1f\x8c\x02\x00' + struct.pack('<I', len(data)) + body + struct.pack('<I', zlib.crc32(data)))
)";

// Copies the result so that callers need not release the kit's buffer. Level 0 asks for the
// default, which is 6, and not for zlib's uncompressed level 0.
Bytes Compress(const Bytes &in, int level = 0) {
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  EXPECT_EQ(QZCompressMemToMem(level, in.data(), static_cast<QZULong32>(in.size()), &out, &len), 0);
  Bytes result(out, out + len);
  std::free(out);
  return result;
}

// Expands; returns the result code and fills `out`.
int Expand(const Bytes &in, Bytes *out, bool *gotBuffer = nullptr) {
  // The start values are deliberately wrong, so the checks below hold only if the call sets both
  // outputs itself. A null buffer with result 0 means the input was not in the format, which is
  // why gotBuffer is reported separately from the code.
  unsigned char *buf = reinterpret_cast<unsigned char *>(1);
  QZULong32 len = 12345;
  int rc = QZDecompressMemToMem(in.data(), static_cast<QZULong32>(in.size()), &buf, &len);
  if (gotBuffer != nullptr) *gotBuffer = buf != nullptr;
  // With a null buffer the range is empty, so out is cleared and never keeps an earlier result.
  out->assign(buf, buf + (buf != nullptr ? len : 0));
  if (buf != nullptr) {
    // The zero lies one past the reported length and is not counted in it, so even an empty result
    // has a readable byte.
    EXPECT_EQ(buf[len], 0) << "expanded data carries a terminating zero";
  } else {
    EXPECT_EQ(len, 0u);
  }
  std::free(buf);
  return rc;
}

struct Sample {
  const char *name;
  Bytes data;
};

// The set covers empty and tiny input, data that packs well, and data that does not. The 70000
// random bytes exceed the 65535 one stored deflate block can hold, so they cannot fit in a single
// such block.
std::vector<Sample> Samples() {
  return {{"empty", {}},
          {"three", {'a', 'b', 'c'}},
          {"text", cryptotest::TextData(200000)},
          {"xdr", cryptotest::XdrLikeData(100000)},
          {"random", cryptotest::RandomData(70000)},
          {"zeros", Bytes(1 << 20, 0)}};
}

TEST(CompressFormat, KitBlocksReadByPythonZlib) {
  ScratchDir dir;
  for (const Sample &s : Samples()) {
    for (int level : {0, 1, 9}) {
      Bytes block = Compress(s.data, level);
      cryptotest::WriteFile(dir.File("block"), block);
      std::string script = dir.File("read.py");
      // sizeof counts the literal's terminating zero; the -1 keeps it out of the script file.
      cryptotest::WriteFile(script, Bytes(kPyRead, kPyRead + sizeof kPyRead - 1));
      std::string verdict =
          cryptotest::Run("python3 " + script + " " + dir.File("block") + " " + dir.File("plain"));
      EXPECT_EQ(verdict, "OK " + std::to_string(s.data.size())) << s.name << " level " << level;
      EXPECT_EQ(cryptotest::ReadFile(dir.File("plain")), s.data) << s.name;
    }
  }
}

TEST(CompressFormat, PythonBlocksReadByKitAndIdenticalAtLevelSix) {
  ScratchDir dir;
  std::string script = dir.File("write.py");
  cryptotest::WriteFile(script, Bytes(kPyWrite, kPyWrite + sizeof kPyWrite - 1));
  for (const Sample &s : Samples()) {
    // Identical bytes are expected at all three levels, not just six, and rely on Python and the
    // kit using the same deflate implementation. Level 0 is left out because Python would store
    // the data while the kit would use level 6.
    for (int level : {1, 6, 9}) {
      cryptotest::WriteFile(dir.File("plain"), s.data);
      cryptotest::Run("python3 " + script + " " + dir.File("plain") + " " + dir.File("block") + " " +
                      std::to_string(level));
      Bytes block = cryptotest::ReadFile(dir.File("block"));
      // 12 is the smallest possible size: 8 bytes of header and 4 of CRC.
      ASSERT_GE(block.size(), 12u);
      Bytes out;
      EXPECT_EQ(Expand(block, &out), 0) << s.name;
      EXPECT_EQ(out, s.data) << s.name;
      // Same zlib parameters, so the same bytes as the kit's own block.
      EXPECT_EQ(Compress(s.data, level), block) << s.name << " level " << level;
    }
  }
}

TEST(CompressFormat, ThreeBytesAndEmptyLayout) {
  Bytes block = Compress({'a', 'b', 'c'});
  ASSERT_GE(block.size(), 12u);
  // Four fixed bytes come first, then the expanded length, least significant byte first: 3 is
  // written 03 00 00 00.
  EXPECT_EQ(cryptotest::Hex(block.data(), 8), "1f8c020003000000");
  // CRC-32("abc") = 0x352441c2, least significant byte first.
  EXPECT_EQ(cryptotest::Hex(block.data() + block.size() - 4, 4), "c2412435");

  Bytes empty = Compress({});
  EXPECT_EQ(cryptotest::Hex(empty.data(), 8), "1f8c020000000000");
  // The CRC-32 of no data is 0.
  EXPECT_EQ(cryptotest::Hex(empty.data() + empty.size() - 4, 4), "00000000");
  // Both start values are the opposite of what is expected, so the checks fail if Expand leaves
  // them alone.
  Bytes out = {1};
  bool got = false;
  EXPECT_EQ(Expand(empty, &out, &got), 0);
  // A valid empty block hands back a buffer of length 0; this tells it apart from input that is
  // not in the format, which gives none.
  EXPECT_TRUE(got);
  EXPECT_TRUE(out.empty());
}

TEST(CompressFormat, OutOfRangeLevelsMeanSix) {
  Bytes data = cryptotest::TextData(50000);
  Bytes six = Compress(data, 6);
  EXPECT_EQ(Compress(data, 0), six);
  EXPECT_EQ(Compress(data, 10), six);
  EXPECT_EQ(Compress(data, -3), six);
  // Guards the comparisons above: if the level were ignored altogether, they would still pass.
  EXPECT_NE(Compress(data, 1), six);
}

TEST(CompressFormat, NotInTheFormatGivesNothing) {
  // The first input stops one byte short of the 8-byte header, the second has gzip's second byte
  // 0x8b in place of 0x8c, and the third is plain text. The result is 0 each time, so a caller has
  // to look at the pointer and not only at the code.
  for (const Bytes &in : {Bytes{0x1f, 0x8c, 2, 0, 1, 0, 0}, Bytes{0x1f, 0x8b, 2, 0, 1, 0, 0, 0, 0, 0},
                          Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}}) {
    Bytes out;
    bool got = true;
    EXPECT_EQ(Expand(in, &out, &got), 0);
    EXPECT_FALSE(got);
  }
}

TEST(CompressFormat, FormatAndFlagBytesIgnored) {
  Bytes data = cryptotest::TextData(3000);
  Bytes block = Compress(data);
  // Only the first two bytes identify the format; the next two may hold anything when reading,
  // although the kit writes 2 and 0.
  block[2] = 0x07;
  block[3] = 0xff;
  Bytes out;
  EXPECT_EQ(Expand(block, &out), 0);
  EXPECT_EQ(out, data);
}

// Damaged blocks: each case changes a good block and names the result.
TEST(CompressFormat, DamagedBlocks) {
  const Bytes data = cryptotest::TextData(20000);
  const Bytes good = Compress(data);
  // Returns a copy of the good block with a false length in bytes 4 to 7, low byte first: 20001 is
  // 0x4E21 and becomes 21 4E 00 00.
  auto withLength = [&](uint32_t n) {
    Bytes b = good;
    for (int k = 0; k < 4; ++k) b[4 + k] = static_cast<unsigned char>(n >> (8 * k));
    return b;
  };
  struct Case {
    const char *name;
    Bytes block;
    int expected;
  };
  Bytes badCrc = good;
  // Flips one bit in the last CRC byte and leaves the compressed body whole.
  badCrc[badCrc.size() - 1] ^= 0x40;
  Bytes noTrailer(good.begin(), good.end() - 4);
  Bytes halfTrailer(good.begin(), good.end() - 2);
  Bytes truncated(good.begin(), good.begin() + good.size() / 2);
  Bytes corrupt = good;
  // The body starts at offset 8, so this damages compressed data and leaves the header valid.
  for (size_t i = 10; i < 40; ++i) corrupt[i] ^= 0xa5;
  Bytes headerOnly(good.begin(), good.begin() + 8);
  // The code tells what went wrong: SHORT when the body cannot supply the announced number of
  // bytes, DATA when it holds more than announced, does not decode, or its CRC is wrong or
  // incomplete. A missing trailer is therefore DATA, while a body cut in half is SHORT.
  const Case cases[] = {
      {"announces more than the body holds", withLength(20001), QZ_COMPRESS_ERR_SHORT},
      {"announces fewer", withLength(19999), QZ_COMPRESS_ERR_DATA},
      {"announces zero", withLength(0), QZ_COMPRESS_ERR_DATA},
      {"bomb header", withLength(0xffffffffu), QZ_COMPRESS_ERR_SHORT},
      {"crc mismatch", badCrc, QZ_COMPRESS_ERR_DATA},
      {"no trailer", noTrailer, QZ_COMPRESS_ERR_DATA},
      {"half trailer", halfTrailer, QZ_COMPRESS_ERR_DATA},
      {"truncated body", truncated, QZ_COMPRESS_ERR_SHORT},
      {"corrupt body", corrupt, QZ_COMPRESS_ERR_DATA},
      {"header only", headerOnly, QZ_COMPRESS_ERR_SHORT},
  };
  for (const Case &c : cases) {
    Bytes out;
    // Starts as true so that the check below sees the call report no buffer.
    bool got = true;
    EXPECT_EQ(Expand(c.block, &out, &got), c.expected) << c.name;
    EXPECT_FALSE(got) << c.name << ": a failed call hands no buffer back";
  }
}

TEST(CompressFormat, BombHeaderAllocatesNothingLarge) {
  // 12 bytes announcing 4 GiB: refused from the header, before any allocation.
  Bytes block = {0x1f, 0x8c, 2, 0, 0xff, 0xff, 0xff, 0xff, 3, 0, 0, 0, 0, 0};
  // 0 switches injected failures off, so the refusal below comes from the header and not from a
  // failing allocator.
  qz::SetAllocFailAt(0);
  Bytes out;
  EXPECT_EQ(Expand(block, &out), QZ_COMPRESS_ERR_SHORT);
  // The code alone would not show whether 4 GiB had been requested first; the count of allocator
  // calls limits that to one call at most.
  EXPECT_LE(qz::AllocCallCount(), 1);
}

TEST(CompressFormat, ArgumentsAndMemoryFailures) {
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  const unsigned char abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(QZCompressMemToMem(0, abc, 3, nullptr, &len), QZ_COMPRESS_ERR_ARGUMENT);
  EXPECT_EQ(QZCompressMemToMem(0, abc, 3, &out, nullptr), QZ_COMPRESS_ERR_ARGUMENT);
  EXPECT_EQ(QZDecompressMemToMem(nullptr, 0, &out, &len), QZ_COMPRESS_ERR_ARGUMENT);
  // A null input is refused here because the length says there are 5 bytes to read.
  EXPECT_EQ(QZCompressMemToMem(0, nullptr, 5, &out, &len), QZ_COMPRESS_ERR_ARGUMENT);
  // Descriptor 0 is "no file": no output at all.
  EXPECT_EQ(QZCompressMemToFile(0, abc, 3, 0), QZ_COMPRESS_ERR_ARGUMENT);

  // Has to be built before failures are switched on, or this helper call would be the one to fail.
  Bytes block = Compress(cryptotest::TextData(5000));
  // Fails the first, second and third allocation in turn, so each step of compressing must release
  // what the earlier ones obtained and still leave out null.
  for (long n = 1; n <= 3; ++n) {
    qz::SetAllocFailAt(n);
    int rc = QZCompressMemToMem(0, abc, 3, &out, &len);
    // Switched off before the checks, so that nothing after the call under test meets a failing
    // allocator.
    qz::SetAllocFailAt(0);
    EXPECT_EQ(rc, QZ_COMPRESS_ERR_NO_MEMORY) << n;
    EXPECT_EQ(out, nullptr);
  }
  // Expanding is tested the same way for its first two allocations.
  for (long n = 1; n <= 2; ++n) {
    qz::SetAllocFailAt(n);
    int rc = QZDecompressMemToMem(block.data(), static_cast<QZULong32>(block.size()), &out, &len);
    qz::SetAllocFailAt(0);
    EXPECT_EQ(rc, QZ_COMPRESS_ERR_NO_MEMORY) << n;
    EXPECT_EQ(out, nullptr);
  }
}

// Keeps every descriptor a test opens and closes them in TearDown, which also runs after a failed
// ASSERT. The directory member outlives that step, so the files are closed before it is destroyed.
class CompressFiles : public ::testing::Test {
 protected:
  int Open(const std::string &name, int flags = O_RDWR | O_CREAT) {
    int fd = open(dir_.File(name).c_str(), flags, 0600);
    // Requires more than 0 and not just a valid descriptor, because the kit takes 0 as "no file".
    EXPECT_GT(fd, 0);
    fds_.push_back(fd);
    return fd;
  }
  void TearDown() override {
    for (int fd : fds_) close(fd);
  }
  ScratchDir dir_;
  std::vector<int> fds_;
};

TEST_F(CompressFiles, FileToMemFromCurrentOffsetAndBack) {
  Bytes data = cryptotest::TextData(100000);
  cryptotest::WriteFile(dir_.File("in"), data);
  int in = Open("in", O_RDONLY);
  // Compressing a file reads from wherever the descriptor stands: of 100000 bytes, only the last
  // 99000 go into the block.
  ASSERT_EQ(lseek(in, 1000, SEEK_SET), 1000);
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  ASSERT_EQ(QZCompressFileToMem(0, in, &out, &len), 0);
  Bytes block(out, out + len);
  std::free(out);
  Bytes tail(data.begin() + 1000, data.end());
  EXPECT_EQ(block, Compress(tail));

  // Expanding a file always starts at offset 0.
  cryptotest::WriteFile(dir_.File("block"), block);
  int bf = Open("block", O_RDONLY);
  // The wrong position is set on purpose; if expanding began at 77 it would miss the header and
  // return no data.
  ASSERT_EQ(lseek(bf, 77, SEEK_SET), 77);
  ASSERT_EQ(QZDecompressFileToMem(bf, &out, &len), 0);
  EXPECT_EQ(Bytes(out, out + len), tail);
  std::free(out);
}

TEST_F(CompressFiles, MemToFileStartsAtZeroWithoutTruncating) {
  Bytes data = cryptotest::TextData(40000);
  Bytes block = Compress(data);
  // The file is 100 bytes longer than the block about to be written, so leftover Zs show whether
  // the file was cut.
  Bytes filler(block.size() + 100, 'Z');
  cryptotest::WriteFile(dir_.File("out"), filler);
  int fd = Open("out", O_RDWR);
  ASSERT_EQ(lseek(fd, 50, SEEK_SET), 50);
  ASSERT_EQ(QZCompressMemToFile(0, data.data(), static_cast<QZULong32>(data.size()), fd), 0);
  Bytes written = cryptotest::ReadFile(dir_.File("out"));
  // The size is unchanged, so old content stays behind the block. A caller reusing a longer file
  // has to truncate it to be rid of that.
  ASSERT_EQ(written.size(), filler.size());
  EXPECT_EQ(Bytes(written.begin(), written.begin() + block.size()), block);
  EXPECT_EQ(written.back(), 'Z');
}

TEST_F(CompressFiles, MemToFileExpandsAtCurrentOffset) {
  Bytes data = cryptotest::XdrLikeData(30000);
  Bytes block = Compress(data);
  int fd = Open("out");
  // Leaves the position at 4. Expanding to a file writes from there and keeps the four bytes,
  // whereas compressing to a file starts at 0.
  ASSERT_EQ(write(fd, "HEAD", 4), 4);
  ASSERT_EQ(QZDecompressMemToFile(block.data(), static_cast<QZULong32>(block.size()), fd), 0);
  Bytes written = cryptotest::ReadFile(dir_.File("out"));
  ASSERT_EQ(written.size(), data.size() + 4);
  EXPECT_EQ(Bytes(written.begin() + 4, written.end()), data);
}

TEST_F(CompressFiles, FileToFileRoundTripAndNoGainRefused) {
  Bytes data = cryptotest::TextData(300000);
  cryptotest::WriteFile(dir_.File("in"), data);
  int in = Open("in", O_RDONLY);
  int packed = Open("packed");
  ASSERT_EQ(QZCompressFileToFile(0, in, packed), 0);
  EXPECT_EQ(cryptotest::ReadFile(dir_.File("packed")), Compress(data));
  int plain = Open("plain");
  // packed still stands where writing left it; no lseek is needed because expanding starts at
  // offset 0.
  ASSERT_EQ(QZDecompressFileToFile(packed, plain), 0);
  EXPECT_EQ(cryptotest::ReadFile(dir_.File("plain")), data);

  // Random data does not shrink, and the file-to-file call refuses a block that brings no gain.
  // The memory variant accepts such data, as the "random" sample shows.
  cryptotest::WriteFile(dir_.File("random"), cryptotest::RandomData(50000));
  int rnd = Open("random", O_RDONLY);
  int out = Open("out2");
  EXPECT_EQ(QZCompressFileToFile(0, rnd, out), QZ_COMPRESS_ERR_DATA);
}

TEST_F(CompressFiles, DamagedFileAndBadDescriptors) {
  Bytes block = Compress(cryptotest::TextData(10000));
  // Lands in the 4-byte CRC at the end, so the body expands in full and only the final check
  // fails.
  block[block.size() - 2] ^= 1;
  cryptotest::WriteFile(dir_.File("bad"), block);
  int bad = Open("bad", O_RDONLY);
  unsigned char *out = nullptr;
  QZULong32 len = 0;
  EXPECT_EQ(QZDecompressFileToMem(bad, &out, &len), QZ_COMPRESS_ERR_DATA);
  EXPECT_EQ(out, nullptr);
  // Not in the format: nothing written, result 0.
  cryptotest::WriteFile(dir_.File("text"), cryptotest::TextData(100));
  int text = Open("text", O_RDONLY);
  int dest = Open("dest");
  // Result 0 does not mean that output was written; the empty destination is the only sign that
  // the input was not in the format.
  EXPECT_EQ(QZDecompressFileToFile(text, dest), 0);
  EXPECT_TRUE(cryptotest::ReadFile(dir_.File("dest")).empty());
  // A descriptor that is not open.
  EXPECT_EQ(QZDecompressFileToMem(9999, &out, &len), QZ_COMPRESS_ERR_FILE);
  EXPECT_EQ(QZCompressFileToMem(0, 9999, &out, &len), QZ_COMPRESS_ERR_FILE);
}

}  // namespace
