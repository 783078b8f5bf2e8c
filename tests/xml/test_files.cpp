/*
 * The buffered file layer (queue, direct writes, the 2^31 limit, reads,
 * pushback, modes, permissions) and the segmented text buffer (segments,
 * joining, detaching, output to files and descriptors).
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "core/qzfile.h"
#include "core/gn_string.h"
#include "xml_test_util.h"

namespace {

// Owns a path in the temporary directory, not an open file. The process id and the test's own name
// keep parallel runs apart. The constructor removes any leftover but creates nothing, so a test
// can check creation, modes or mkfifo on a free name; the destructor removes whatever is there at
// the end.
class TempFile {
 public:
  explicit TempFile(const char *name) {
    const char *dir = std::getenv("TMPDIR");
    path = std::string(dir != nullptr ? dir : "/tmp") + "/qzxmlfile_" + std::to_string(getpid()) + "_" + name;
    unlink(path.c_str());
  }
  ~TempFile() { unlink(path.c_str()); }
  // Asks the file system, so bytes still waiting in a QZFILE queue are not counted. A missing file
  // gives -1, which keeps it distinct from an empty one.
  off_t Size() const {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
  }
  // Uses plain system calls, so the content is on file before the layer under test opens it.
  // ASSERT_EQ returns from this method only; the calling test carries on.
  void Write(const std::string &text) const {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  std::string path;
};

TEST(QZFile, SmallWritesWaitInTheQueue) {
  TempFile file("queue");
  QZFILE *out = QZfopen(file.path.c_str(), "w");
  ASSERT_NE(out, nullptr);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(QZfwrite("abcde", 1, 5, out), 5u);
    // Nine writes of five bytes stay in memory and the tenth sends all 50 bytes at once, so the
    // number of queued writes alone can empty the queue.
    EXPECT_EQ(file.Size(), i < 10 ? 0 : 50) << "write " << i;
  }
  // The other trigger is size: 16383 bytes still wait, and the single character after them makes
  // 16384 and sends everything.
  std::string big(16383, 'x');
  EXPECT_EQ(QZfwrite(big.data(), 1, big.size(), out), big.size());
  EXPECT_EQ(file.Size(), 50);
  EXPECT_EQ(QZfputc('y', out), 'y');
  EXPECT_EQ(file.Size(), 50 + 16384);
  std::string direct(16384, 'z');
  // The one queued byte must reach the file along with the large block that follows, or the size
  // below would be one short.
  EXPECT_EQ(QZfputs("q", out), 1);
  EXPECT_EQ(QZfwrite(direct.data(), 1, direct.size(), out), direct.size());
  EXPECT_EQ(file.Size(), 50 + 16384 + 1 + 16384);
  EXPECT_EQ(QZfprintf(out, "%d-%s", 42, "end"), 6);
  // The position counts queued bytes too: 50 + 16384 + 1 + 16384 + 6 = 32825, although the last
  // six are not in the file until the close.
  EXPECT_EQ(QZftell(out), 50 + 16384 + 1 + 16384 + 6);
  EXPECT_EQ(QZfclose(out), 0);
  EXPECT_EQ(file.Size(), 50 + 16384 + 1 + 16384 + 6);
}

TEST(QZFile, FilesNeverPassTheLimit) {
  TempFile file("limit");
  QZFILE *out = QZfopen(file.path.c_str(), "w+");
  ASSERT_NE(out, nullptr);
  // 0x7FFFFFF0 plus the 15 bytes written next is 0x7FFFFFFF, exactly 2^31 - 1, so that flush still
  // succeeds. Seeking there avoids writing two gigabytes.
  ASSERT_EQ(QZfseek(out, 0x7FFFFFF0L, SEEK_SET), 0);
  EXPECT_EQ(QZfwrite("0123456789abcdef", 1, 15, out), 15u);  // queued
  EXPECT_EQ(QZfflush(out), 0);
  // The write reports both bytes because it only queues them; the failure can show no earlier than
  // the flush.
  EXPECT_EQ(QZfwrite("xy", 1, 2, out), 2u);  // ends past 2^31 - 1 at the flush
  EXPECT_EQ(QZfflush(out), -1);
  // 27 is EFBIG on Linux. The size in the next check stays at the limit, so neither byte got past
  // it.
  EXPECT_EQ(QZferror(out), 27);
  EXPECT_EQ(file.Size(), 0x7FFFFFFFL);
  EXPECT_EQ(QZfputc('a', out), -1);  // sticky
  // Clearing resets the error state but does not discard what is queued, which is why the close
  // below fails again.
  QZclearerr(out);
  EXPECT_EQ(QZferror(out), 0);
  // The queued byte still cannot be written: close reports the loss.
  EXPECT_EQ(QZfclose(out), -1);
  EXPECT_EQ(file.Size(), 0x7FFFFFFFL);
}

TEST(QZFile, ReadingWithPushbackAndLines) {
  TempFile file("read");
  file.Write("ab\ncd");
  QZFILE *in = QZfopen(file.path.c_str(), "rb+");
  ASSERT_NE(in, nullptr);
  // Pushback works before anything has been read, and with a character that is not in the file;
  // the real first byte follows it.
  EXPECT_EQ(QZungetc('Z', in), 'Z');
  EXPECT_EQ(QZfgetc(in), 'Z');
  EXPECT_EQ(QZfgetc(in), 'a');
  char line[16];
  // A size of 1 has room for the terminator only. The call returns null and consumes nothing,
  // since the next call still gets the "b".
  EXPECT_EQ(QZfgets(line, 1, in), nullptr);
  EXPECT_STREQ(QZfgets(line, sizeof(line), in), "b\n");
  EXPECT_STREQ(QZfgets(line, sizeof(line), in), "cd");
  EXPECT_EQ(QZfgets(line, sizeof(line), in), nullptr);
  EXPECT_NE(QZfeof(in), 0);
  // The seek comes after end of file was reached, and the position must be the true length of 5
  // bytes.
  EXPECT_EQ(QZfseek(in, 0, SEEK_END), 0);
  EXPECT_EQ(QZftell(in), 5);
  QZrewind(in);
  char all[8] = {};
  // Eight bytes are asked for and five exist, so the count is 5 / 2 = 2 whole items. The odd fifth
  // byte is still stored, as the next check shows; the zeroed array terminates the string.
  EXPECT_EQ(QZfread(all, 2, 4, in), 2u);  // two whole items of two bytes
  EXPECT_STREQ(all, "ab\ncd");
  EXPECT_EQ(QZfread(all, 0, 4, in), 0u);
  EXPECT_EQ(QZfclose(in), 0);
}

TEST(QZFile, ModesPermissionsAndInvalidHandles) {
  TempFile file("modes");
  // The permissions depend on the process umask, so it is fixed for the one open and put back at
  // once: 0666 without 022 is 0644.
  mode_t old = umask(022);
  QZFILE *created = QZfopen(file.path.c_str(), "a");
  umask(old);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(QZfputs("12", created), 2);
  EXPECT_EQ(QZfclose(created), 0);
  struct stat info = {};
  ASSERT_EQ(stat(file.path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  QZFILE *appended = QZfopen(file.path.c_str(), "a+");
  EXPECT_EQ(QZfputs("34", appended), 2);
  EXPECT_EQ(QZfclose(appended), 0);
  EXPECT_EQ(file.Size(), 4);
  // Here "x" opens the existing file for reading, unlike the exclusive creation it stands for in
  // standard C modes.
  QZFILE *readOnly = QZfopen(file.path.c_str(), "x");
  ASSERT_NE(readOnly, nullptr);
  EXPECT_EQ(QZfputs("5", readOnly), 1);  // queued; the descriptor is read-only
  EXPECT_EQ(QZfclose(readOnly), -1);       // so the text is lost, and close says so
  // Cleared first, so that EBADF can only come from the call below.
  errno = 0;
  EXPECT_EQ(QZfclose(nullptr), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(QZfileno(nullptr), -1);
  EXPECT_EQ(QZferror(nullptr), -1);
  // The path treats a regular file as a directory, so no open can succeed.
  EXPECT_EQ(QZfopen((file.path + "/none").c_str(), "r"), nullptr);
}

TEST(QZFile, ALostWriteIsReportedByClose) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);  // nobody reads: the write fails with EPIPE
  // With the signal ignored, the write returns an error instead of ending the process. The setting
  // outlasts this test, so a test that needs the default action must set it itself.
  signal(SIGPIPE, SIG_IGN);
  QZFILE *out = QZfdopen(fds[1], "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(QZfputs("lost", out), 4);  // queued
  EXPECT_EQ(QZfclose(out), -1);
}

TEST(QZGNString, InlineBufferSegmentsAndJoining) {
  QZGNString text(QZGN_BLOCK_SMALL);
  EXPECT_EQ(text.IsEmpty(), 1);
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_STREQ(static_cast<char *>(text), "");
  std::string a259(259, 'a');
  text.AppendChars(a259.data(), 259);
  // 259 characters fit in the inline segment 0, while 260 move on to segment 1.
  EXPECT_EQ(text.CurrentSegment(), 0u);
  QZGNString other(QZGN_BLOCK_SMALL);
  std::string b260(260, 'b');
  other.AppendChars(b260.data(), 260);
  EXPECT_EQ(other.CurrentSegment(), 1u);
  EXPECT_EQ(other.SegmentAt(1).capacity, 341);
  // Text that does not fit goes whole into the new segment and is not split, so segment 0 stays
  // empty.
  EXPECT_EQ(other.SegmentAt(0).length, 0);
  QZGNString large(QZGN_BLOCK_LARGE);
  large.AppendChars(b260.data(), 260);
  EXPECT_EQ(large.SegmentAt(1).capacity, 8192);
  text += "xyz";  // does not fit the inline rest: a new segment
  EXPECT_EQ(text.CurrentSegment(), 1u);
  EXPECT_EQ(std::string(static_cast<char *>(text)), a259 + "xyz");
  // Assigning null or an empty string does not clear the text, and appending null or zero
  // characters adds nothing: the length stays 259 + 3 = 262. Empty() is what resets it.
  text = nullptr;
  text = "";
  text += static_cast<const char *>(nullptr);
  text.AppendChars("zz", 0);
  EXPECT_EQ(text.GetLength(), 262);
  text.Empty();
  text += "new";
  EXPECT_STREQ(static_cast<char *>(text), "new");
  // The literal 0 is not taken as a null pointer here: the text grows from 3 characters to 4.
  text += 0;
  EXPECT_EQ(text.GetLength(), 4);
}

TEST(QZGNString, PastTheEightiethSegmentTheLastOneGrows) {
  QZGNString text(QZGN_BLOCK_SMALL);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    std::string piece(75, static_cast<char>('A' + i % 26));
    text += piece.c_str();
    expected += piece;
  }
  // Segments count from 0, so index 79 is the eightieth. All 200 * 75 = 15000 characters must
  // still come back in order.
  EXPECT_EQ(text.CurrentSegment(), 79u);
  EXPECT_EQ(text.GetLength(), static_cast<int>(expected.size()));
  char *detached = nullptr;
  // Detaching hands the joined buffer to the caller, who releases it with free(). The object is
  // left empty and can be filled again.
  ASSERT_EQ(text.DetachStrReference(&detached), 0);
  EXPECT_EQ(std::string(detached), expected);
  free(detached);
  EXPECT_EQ(text.IsEmpty(), 1);
  text += "again";
  EXPECT_STREQ(static_cast<char *>(text), "again");
  ASSERT_EQ(text.DetachStrReference(&detached), 0);
  EXPECT_STREQ(detached, "again");
  free(detached);
  // Detaching an empty text gives an allocated empty string, not null, so it has to be freed as
  // well.
  ASSERT_EQ(text.DetachStrReference(&detached), 0);
  EXPECT_STREQ(detached, "");
  free(detached);
}

TEST(QZGNString, FilesAndDescriptors) {
  TempFile file("gn");
  file.Write("old;");
  QZGNString text(QZGN_BLOCK_SMALL);
  text += std::string(259, 'a').c_str();
  text += "tail";
  EXPECT_EQ(text.AppendToFile(file.path.c_str()), 0);
  EXPECT_EQ(file.Size(), 4 + 263);
  EXPECT_EQ(text.AppendToFile((file.path + "/none").c_str()), 8954);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Writing does not use up the text: the same 259 + 4 = 263 characters go out again after the
  // append. They fit in the pipe's buffer, so the write does not block although nobody has read
  // yet.
  EXPECT_EQ(text.WriteToFileHandle(fds[1]), 0);
  std::vector<char> got(300);
  EXPECT_EQ(read(fds[0], got.data(), got.size()), 263);
  close(fds[0]);
  signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(text.WriteToFileHandle(fds[1]), 301);
  close(fds[1]);
}

TEST(QZFile, AReaderThatHasGoneIsAnErrorNeverASignal) {
  // The default action of SIGPIPE ends the process: the test would die.
  void (*previous)(int) = signal(SIGPIPE, SIG_DFL);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  QZGNString text(QZGN_BLOCK_SMALL);
  text += "lost";
  EXPECT_EQ(text.WriteToFileHandle(fds[1]), 301);
  // The failed write above left the descriptor open, so the file layer can be tested on the same
  // broken pipe.
  QZFILE *file = QZfdopen(fds[1], "w");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(QZfwrite("x", 1, 1, file), 1u);
  EXPECT_EQ(QZfclose(file), -1);  // the queued byte could not be written
  // Nothing is left pending to strike later.
  sigset_t pending;
  sigemptyset(&pending);
  // A blocked signal is held, not dropped, and would end the process once unblocked; sigpending
  // lists those held for the thread or the process.
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  signal(SIGPIPE, previous);
}

TEST(QZFile, AFifoIsRefusedWithoutWaitingForItsOtherEnd) {
  TempFile fifo("fifo");
  ASSERT_EQ(mkfifo(fifo.path.c_str(), 0600), 0);
  // Holding both ends keeps an open of either kind from waiting, so a
  // library that accepted the FIFO shows it here instead of hanging.
  int held = open(fifo.path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  EXPECT_EQ(QZfopen(fifo.path.c_str(), "r"), nullptr);
  EXPECT_EQ(QZfopen(fifo.path.c_str(), "w"), nullptr);
  QZGNString text(QZGN_BLOCK_SMALL);
  text += "doc";
  EXPECT_EQ(text.AppendToFile(fifo.path.c_str()), 8954);
  char byte;
  // The held descriptor is itself a writer, so reading an empty FIFO fails with -1 instead of
  // returning 0 for end of file, and O_NONBLOCK keeps it from waiting.
  EXPECT_EQ(read(held, &byte, 1), -1);  // nothing reached the FIFO
  close(held);
}

}  // namespace
