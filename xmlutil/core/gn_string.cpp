/*
 * QZGNString: appends into segments, joins them on demand, and writes them
 * to memory, a file (through QZFILE) or a descriptor.
 */
#include "core/gn_string.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "core/qzfile.h"
#include "core/xml_common.h"

namespace {
// Collects text in a chain of segments and hands it out as one string, to a file or to a
// descriptor. AddString writes at the end of the current segment and lets GenNewDataBuffer move on
// when a piece does not fit. Segments past the current one hold no text but may keep their memory
// for reuse after Empty. Segment 0 starts as the inline buffer, and usesInlineBuffer tells whether
// its data may be freed.
char gEmptyText[1] = "";
}

QZGNString::QZGNString(BLOCKSIZE size)
    : blockSize(size), segments{}, segmentLimit(kSegments), currentSegment(0), inlineBuffer{},
      usesInlineBuffer(true) {
  segments[0] = {kInlineSize, 0, inlineBuffer};
}

QZGNString::~QZGNString() {
  // The inline buffer is part of the object; only a block that CompactBuffers put into segment 0
  // is freed. The loop runs to segmentLimit because Empty leaves allocated segments behind the
  // current one.
  if (!usesInlineBuffer) std::free(segments[0].data);
  for (uint32_t i = 1; i < segmentLimit; ++i) std::free(segments[i].data);
}

QZGNString &QZGNString::Empty() {
  for (uint32_t i = 0; i <= currentSegment; ++i) {
    segments[i].length = 0;
    if (segments[i].data != nullptr) segments[i].data[0] = '\0';
  }
  currentSegment = 0;
  return *this;
}

void QZGNString::AddString(const char *text, int count, unsigned char replace) {
  if (text == nullptr || count <= 0) return;
  if (replace == 1) Empty();
  Segment *segment = &segments[currentSegment];
  // A piece is never split: with 250 of the 260 inline bytes used, 9 more still fit with their
  // terminator, while 10 go whole into the next segment.
  if (segment->capacity - segment->length < count + 1 || segment->data == nullptr) {
    // A piece that cannot be stored is an error, never silently dropped:
    // the object stays as it was and the caller's entry point reports 300.
    if (count == INT32_MAX) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    uint32_t before = currentSegment;
    GenNewDataBuffer(count + 1);
    segment = &segments[currentSegment];
    if (segment->data == nullptr || segment->capacity - segment->length < count + 1) {
      currentSegment = before;
      throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    }
  }
  std::memcpy(segment->data + segment->length, text, static_cast<size_t>(count));
  segment->length += count;
  segment->data[segment->length] = '\0';
}

// Makes room for count bytes, terminator included, in the next segment, or in the last one once
// all are in use. A failure is not reported: the segment keeps its old data and capacity, and
// AddString notices by testing the room again.
void QZGNString::GenNewDataBuffer(int count) {
  if (currentSegment < segmentLimit - 1) ++currentSegment;
  Segment &segment = segments[currentSegment];
  if (segment.data != nullptr && static_cast<int64_t>(count) + segment.length < segment.capacity) {
    return;
  }
  // With a block size of 80, a piece of 100 bytes arrives as 101 and gets 80 + 101 = 181. The sum
  // is 64-bit so that the INT32_MAX test sees the true size.
  int64_t capacity = blockSize >= count ? blockSize : static_cast<int64_t>(blockSize) + count;
  capacity += segment.length;
  if (capacity > INT32_MAX) return;
  void *grown = qz::Realloc(segment.data, static_cast<size_t>(capacity));
  if (grown == nullptr) return;
  segment.data = static_cast<char *>(grown);
  if (segment.length == 0) segment.data[0] = '\0';
  segment.capacity = static_cast<int32_t>(capacity);
}

QZGNString &QZGNString::operator=(const char *text) {
  AddString(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0, 1);
  return *this;
}

QZGNString &QZGNString::operator+=(const char *text) {
  AddString(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0, 0);
  return *this;
}

QZGNString &QZGNString::operator+=(int character) {
  char c = static_cast<char>(character);
  AddString(&c, 1, 0);
  return *this;
}

// The current segment is enough to look at, because AddString stays on a new segment only when it
// stores text there.
int QZGNString::IsEmpty() const { return segments[currentSegment].length == 0 ? 1 : 0; }

int QZGNString::GetLength() const {
  int64_t total = 0;
  for (uint32_t i = 0; i <= currentSegment; ++i) total += segments[i].length;
  return static_cast<int>(total);
}

QZGNString &QZGNString::CompactBuffers() {
  if (segments[1].length == 0) return *this;
  size_t total = static_cast<size_t>(GetLength());
  char *joined = static_cast<char *>(qz::Malloc(total + 1));
  if (joined == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  size_t at = 0;
  for (uint32_t i = 0; i <= currentSegment; ++i) {
    if (segments[i].length == 0) continue;
    std::memcpy(joined + at, segments[i].data, static_cast<size_t>(segments[i].length));
    at += static_cast<size_t>(segments[i].length);
  }
  joined[at] = '\0';
  if (!usesInlineBuffer) std::free(segments[0].data);
  for (uint32_t i = 1; i <= currentSegment; ++i) {
    std::free(segments[i].data);
    segments[i] = {0, 0, nullptr};
  }
  // The capacity is exactly the text and its terminator, so the next append opens segment 1.
  segments[0] = {static_cast<int32_t>(total + 1), static_cast<int32_t>(total), joined};
  usesInlineBuffer = false;
  currentSegment = 0;
  return *this;
}

char *QZGNString::Joined() {
  if (segments[currentSegment].length == 0) return gEmptyText;
  CompactBuffers();
  return segments[0].data;
}

int QZGNString::AppendToFile(const char *fileName) {
  QZFILE *file = QZfopen(fileName, "a");
  if (file == nullptr) return QZ_MSG_FILE_APPEND_OPEN;
  for (uint32_t i = 0; i <= currentSegment; ++i) {
    if (segments[i].length > 0) QZfwrite(segments[i].data, 1, static_cast<size_t>(segments[i].length), file);
  }
  // A short write or a failed close loses text: report it.
  bool failed = QZferror(file) != 0;
  if (QZfclose(file) != 0) failed = true;
  return failed ? QZ_MSG_FILE_NOT_WRITTEN : 0;
}

int QZGNString::WriteToFileHandle(int descriptor) {
  for (uint32_t i = 0; i <= currentSegment; ++i) {
    const char *data = segments[i].data;
    size_t left = static_cast<size_t>(segments[i].length);
    // A short write is continued; only a failed write ends the call.
    while (left > 0) {
      ssize_t written = QZWriteNoSignal(descriptor, data, left);
      if (written < 0 && errno == EINTR) continue;
      // A result of 0 counts as a failure too, or the loop might never end.
      if (written <= 0) return QZ_MSG_FILE_NOT_WRITTEN;
      data += written;
      left -= static_cast<size_t>(written);
    }
  }
  return 0;
}

int QZGNString::DetachStrReference(char **out) {
  *out = nullptr;
  if (segments[currentSegment].length == 0) {
    *out = static_cast<char *>(std::calloc(1, 1));
    return *out != nullptr ? 0 : QZ_MSG_ALLOCATION_FAILED;
  }
  CompactBuffers();
  // The inline buffer cannot be given away, so its text is copied; if that fails, the object keeps
  // its text.
  if (usesInlineBuffer) {
    *out = strdup(segments[0].data);
    if (*out == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  } else {
    *out = segments[0].data;
  }
  // The heap block now belongs to the caller, so segment 0 returns to the inline buffer without a
  // free.
  segments[0] = {kInlineSize, 0, inlineBuffer};
  inlineBuffer[0] = '\0';
  usesInlineBuffer = true;
  currentSegment = 0;
  return 0;
}
