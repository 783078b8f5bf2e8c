/*
 * The stand-in's entry reads beyond the plain get: the search answered in
 * compressed blocks (135), several entries by id in chunks (67), a form's
 * service workflow (136), one attachment's contents in chunks (80) and the
 * multi-form search (171). Each family's handlers are in a file of its own
 * (standin_blocks.cpp, standin_multiple.cpp, standin_blob.cpp,
 * standin_multiform_list.cpp); what they send is set in ReadServing, and
 * what they saw is kept there for the tests.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_READS_H
#define QZ_TESTS_SERVER_STANDIN_READS_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "standin_store.h"

namespace standin {

class StandIn;

/* One value of a scripted reply of procedure 67: data type 4 (char) or 2
 * (integer) or 0 (null). */
struct ScriptValue {
  uint32_t fieldId;
  uint32_t dataType;
  std::string text;
  int32_t number = 0;
};

/* One scripted reply of procedure 67. */
struct MultipleChunk {
  std::vector<bool> exists;                     /* sent in every reply */
  std::vector<std::vector<ScriptValue>> lists;  /* the chunk's value lists */
  int32_t totalSent = -1;                       /* -1: the values in the lists */
  int32_t fieldPerEntry = 0;
  bool done = true;
  int32_t errorNum = 0; /* an error status entry when non-zero */
};

struct ReadServing {
  std::mutex lock;
  /* What the requests carried, in order (procedures 67, 80, 135, 136, 171). */
  std::vector<int32_t> requestIds;
  std::vector<uint32_t> masks;
  std::vector<uint32_t> maxResponses;

  /* 135: the form's entries, rowsPerBlock to a block (0: one block); the
   * matches reported are the rows plus blockExtraMatches. */
  uint32_t blockExtraMatches = 100;

  /* 67: replies sent in this order, one per request (the last repeats). */
  std::vector<MultipleChunk> multiple;

  /* 136: the values sent back are the input list's, each integer value
   * doubled; the entry ids each request carried are kept. */
  std::vector<uint32_t> serviceEntryIds;

  /* 80: the attachment's bytes (as they travel after the header), the
   * header's flag and length (lengthDelta is added to the true length),
   * bytes per reply (0: all in one), an error in reply `blobErrorInReply`,
   * a reply without data at `blobEmptyReply`, replies never done. */
  std::string blob;
  bool blobCompressed = false;
  int32_t blobLengthDelta = 0;
  size_t blobChunk = 0;
  int blobErrorInReply = 0;
  int blobEmptyReply = 0;
  bool blobNeverDone = false;

  /* 171: the serialized text (compressed before it is sent), bytes per
   * reply, an error (or a warning) in the given reply. */
  std::string multiText;
  size_t multiChunk = 0;
  int multiErrorInReply = 0;
  int multiWarningInReply = 0;
  std::string multiPacked;  /* the compressed text being sent */
  std::string multiRequest; /* the first request's FROM list and condition */

  /* Replies sent so far in the running transfer (80, 67, 171). */
  int replies = 0;
  size_t at = 0;
};

void ServeBlockCalls(StandIn &server, EntryStore &store, ReadServing &serving);
void ServeMultipleCalls(StandIn &server, ReadServing &serving);
void ServeServiceCalls(StandIn &server, ReadServing &serving);
void ServeBlobCalls(StandIn &server, ReadServing &serving);
void ServeMultiFormListCalls(StandIn &server, ReadServing &serving);

/* Compressed-data form of `text` (the library's own compressor). */
std::string CompressForWire(const std::string &text);

}  // namespace standin

#endif
