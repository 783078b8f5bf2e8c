/*
 * Per-session state of the runtime and structure services.
 *
 * The code sets, the parse control record and error text of the text form
 * and the qualifier parser, the lookup buffers of the catalog and version
 * services, the client log settings and the result buffers of the client
 * stubs belong to one session, but the services that use them sit below the
 * session. They therefore live in this record of their own: the session
 * record embeds it (as its first base, so a session's address is also the
 * address of its context) and makes it current for the calling thread
 * (runtime/current_context.h). Code below the session reads only this
 * record, never the session's.
 */
#ifndef QZ_RUNTIME_RUNTIME_CONTEXT_H
#define QZ_RUNTIME_RUNTIME_CONTEXT_H

#include <cstdio>

#include "qzapi_types.h"
#include "runtime/codec_context.h"

/* Sizes of the per-session text buffers. */
constexpr int kQZCatalogTextSize = 256;
constexpr int kQZFileSystemErrorTextSize = 256;
constexpr int kQZVersionKeywordTextSize = 256;
constexpr int kQZParseErrorTextSize = 512;

/* Writes a user name (at most 254 bytes and a terminator) into the buffer. */
typedef void (*RuntimeUserNameSource)(char *userName);

/* One session's runtime state. Made zeroed with the session, except
 * lengthCodeSet, which starts at -1 (none). */
struct RuntimeSessionContext {
  /* Code sets: the client's, the server's, and the one the server counts
   * text lengths in (-1: none). */
  QZLong32 clientCodeSet;
  QZLong32 serverCodeSet;
  QZLong32 lengthCodeSet;

  /* Text-codec buffers: work space of the text form, the qualifier parser
   * and the client-side lookups. */
  char parseErrorText[kQZParseErrorTextSize]; /* why a text-form read failed */
  QZControlStruct parseControl; /* control record copied before a parse */

  /* What the last calls learned, for the keywords of qualifications. */
  char lastEntryId[QZ_MAX_ENTRYID_SIZE + 1];
  QZULong32 lastMatchCount;
  QZBoolean bulkEntryQueue; /* a bulk-entry transaction is open */

  /* Lookup buffers: texts that the status and version services hand back,
   * overwritten by each call of their kind. */
  char catalogMessageText[kQZCatalogTextSize];
  char fileSystemErrorText[kQZFileSystemErrorTextSize];
  char versionKeywordText[kQZVersionKeywordTextSize];

  /* Client log settings of QZSetLogging: log types, destinations and the
   * caller's open log file. */
  QZULong32 logMask;
  QZULong32 logOptions;
  FILE *logTarget;

  /* Result buffers of the client stubs: one slot per stub, made on first
   * use, released with the session. */
  void **replyBuffers;
  QZULong32 numReplyBuffers;

  /* Caller callback that supplies a user name when the control record has
   * none. */
  RuntimeUserNameSource userNameSource;

  /* What the threads that made this context current hold of it
   * (current_context.cpp): made on first use, emptied when the session
   * ends. */
  struct RuntimeContextTicket *threadTicket;

  /* Guard counters and protocol version of the wire codecs. */
  CodecContext codec;
};

#endif
