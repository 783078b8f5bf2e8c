/*
 * QZGNString: the growable text buffer of the XML library.
 *
 * Text lives in up to 80 segments filled one after the other, so appending
 * never moves stored text; the first 259 bytes use an inline buffer. The
 * text is joined into one string only when a caller asks for it; files and
 * descriptors receive the segments one by one.
 */
#ifndef QZXML_CORE_GN_STRING_H
#define QZXML_CORE_GN_STRING_H

#include <cstdint>
#include <cstring>

enum BLOCKSIZE { QZGN_BLOCK_SMALL = 80, QZGN_BLOCK_LARGE = 8192 };

class QZGNString {
 public:
  struct Segment {
    int32_t capacity;
    int32_t length;
    char *data;
  };
  static constexpr uint32_t kSegments = 80;
  static constexpr int32_t kInlineSize = 260;

  explicit QZGNString(BLOCKSIZE size);
  virtual ~QZGNString();
  QZGNString(const QZGNString &) = delete;
  QZGNString &operator=(const QZGNString &) = delete;

  QZGNString &Empty();
  /* Appends `count` bytes (replace 1: empties first). When the buffer
   * cannot grow, throws QZXMLException 300 and stays as it was. */
  void AddString(const char *text, int count, unsigned char replace);
  void GenNewDataBuffer(int count);
  QZGNString &operator=(const char *text);
  QZGNString &operator+=(const char *text);
  QZGNString &operator+=(int character);
  int IsEmpty() const;
  int GetLength() const;
  /* Joins the segments into one heap buffer; throws QZXMLException 300. */
  QZGNString &CompactBuffers();
  /* The whole text, owned by the object; throws QZXMLException 300. */
  operator char *() {
    // Text in the first segment only (most texts): nothing to join.
    if (currentSegment == 0 && segments[0].length != 0) return segments[0].data;
    return Joined();
  }
  int AppendChars(const char *text, int count) {
    // A piece that fits the current segment (most pieces) is copied here.
    Segment &segment = segments[currentSegment];
    if (text != nullptr && count > 0 && segment.data != nullptr &&
        segment.capacity - segment.length > count) {
      std::memcpy(segment.data + segment.length, text, static_cast<size_t>(count));
      segment.length += count;
      segment.data[segment.length] = '\0';
      return 0;
    }
    AddString(text, count, 0);
    return 0;
  }
  /* 0, or 8954 when the file cannot be opened. */
  int AppendToFile(const char *fileName);
  /* 0, or 301 when a write fails. */
  int WriteToFileHandle(int descriptor);
  /* Hands the text over as a heap string and empties the object: 0 or 300. */
  int DetachStrReference(char **out);

  /* Test hooks. */
  uint32_t CurrentSegment() const { return currentSegment; }
  const Segment &SegmentAt(uint32_t index) const { return segments[index]; }

 private:
  char *Joined();

  int32_t blockSize;
  Segment segments[kSegments];
  uint32_t segmentLimit;
  uint32_t currentSegment;
  char inlineBuffer[kInlineSize];
  bool usesInlineBuffer;
};

#endif
