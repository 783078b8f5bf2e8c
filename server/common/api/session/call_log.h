/*
 * Output of call recording: the sinks that the command-log writers and the
 * result-log printers write into, and the hooks through which the session's
 * recording switch tells them where the current thread's logs are.
 *
 * A sink wraps one open stream and remembers the first write that failed; a
 * failed sink writes nothing more, so a full disk never fails an API call and
 * the recorder can turn recording off with one warning after checking
 * CallLogSinkFailed. The writers and printers take no session: they ask the
 * installed hooks for the current command or result sink (by default the
 * sinks a ScopedCallLogSinks set up for this thread).
 */
#ifndef QZ_SESSION_CALL_LOG_H
#define QZ_SESSION_CALL_LOG_H

#include <cstdarg>
#include <cstdio>

#include "qzapi_types.h"

class CallLogBatch;

struct CallLogSink {
  FILE *file;
  int error; /* errno of the first failed write; 0 while every write worked */
};

/* Gathers what the calling thread writes into a sink while it lives and
 * writes it with one write when it ends (or fills), so that one call's
 * record costs one system call on an unbuffered log instead of one per
 * line. A batch belongs to its thread: other threads recording on the same
 * session write directly, as without batches. Batches do not nest: a batch
 * on a sink that the thread already batches gathers nothing itself. */
class CallLogBatch {
 public:
  explicit CallLogBatch(CallLogSink *sink);
  ~CallLogBatch();
  CallLogBatch(const CallLogBatch &) = delete;
  CallLogBatch &operator=(const CallLogBatch &) = delete;
  /* The calling thread's active batch of that sink, or null. */
  static CallLogBatch *Of(const CallLogSink *sink);
  /* Formats into the batch; -1 when it does not fit even an empty batch. */
  int Append(const char *format, va_list args);
  void Flush();

 private:
  CallLogSink *sink_;
  CallLogBatch *previous_ = nullptr; /* the thread's batches, newest first */
  size_t used_ = 0;
  char buffer_[8192];
};

/* The two logs of a recorded session. With log flag 0x10 the recorder
 * answers the result sink for both. */
enum class CallLogChannel { Command, Result };

/* What follows the command word in a call header. */
enum class CallHeaderKind { Plain, Text, Number };

struct CallLogHooks {
  /* The current thread's sink of that log, or null to write nothing. */
  CallLogSink *(*sink)(CallLogChannel channel);
  /* Writes a call header (call name, command word and the text or number of
   * its kind), after recording the call name and starting its timing. */
  void (*header)(const char *callName, const char *word, CallHeaderKind kind, const char *text,
                 QZULong32 number);
  /* A call that records its result only: sets the call name and starts the
   * timing without a pause record; writes nothing. May be null. */
  void (*resultOnly)(const char *callName);
};

/* Points this thread's default sinks at the given ones while it lives. */
class ScopedCallLogSinks {
 public:
  ScopedCallLogSinks(CallLogSink *command, CallLogSink *result);
  ~ScopedCallLogSinks();
  ScopedCallLogSinks(const ScopedCallLogSinks &) = delete;
  ScopedCallLogSinks &operator=(const ScopedCallLogSinks &) = delete;

 private:
  CallLogSink *savedCommand_;
  CallLogSink *savedResult_;
};

namespace qz::session {

/* Installs the recorder's hooks (copied); null restores the defaults, which
 * write into the sinks of the thread's ScopedCallLogSinks, short headers. */
void SetCallLogHooks(const CallLogHooks *hooks);
const CallLogHooks &CurrentCallLogHooks();

/* printf into a sink; returns what vfprintf returns, or -1 without writing
 * when the sink is missing, has no stream or failed before. */
int CallLogPrintf(CallLogSink *sink, const char *format, ...) __attribute__((format(printf, 2, 3)));
int CallLogVPrintf(CallLogSink *sink, const char *format, va_list args);
/* The same for the command log, whose lines a replay reads back one answer
 * each: line feeds and carriage returns inside a text argument (%s) are
 * written as blanks, so no text can start a line of its own. The format
 * takes flags, width, precision and the length modifiers h, l, ll, z. */
int CallLogLinePrintf(CallLogSink *sink, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
int CallLogVLinePrintf(CallLogSink *sink, const char *format, va_list args);
inline bool CallLogSinkFailed(const CallLogSink *sink) {
  return sink != nullptr && __atomic_load_n(&sink->error, __ATOMIC_ACQUIRE) != 0;
}

/* The header in its short form ("#", "# <call>", "#", the word, then the
 * kind's text or number line) or, with `server` given, its long form with
 * the server, user and port comment lines. A missing text is an empty line
 * in the short form and nothing in the long form. */
void WriteCallHeader(CallLogSink *sink, const char *callName, const char *word, CallHeaderKind kind,
                     const char *text, QZULong32 number, const char *server = nullptr,
                     const char *user = nullptr, QZULong32 port = 0);

/* Masks: the text that stands for a password argument or key in the command
 * log, the value text of fields 102 and 123 and of password server options
 * in the command log, and the result log's mask of passwords. */
extern const char kCmdLogPasswordPlaceholder[]; /* "<password here>" */
extern const char kCmdLogValueMask[];           /* "****" */
extern const char kResLogPasswordMask[];        /* "********" */

/* Fields whose values are passwords (the user's password and field 123). */
inline bool IsPasswordField(QZInternalId fieldId) { return fieldId == 102 || fieldId == 123; }
/* Server options whose values are passwords or name lists with passwords. */
bool IsPasswordServerOption(QZULong32 option);

}  // namespace qz::session

#endif
