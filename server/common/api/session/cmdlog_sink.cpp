/*
 * Sinks and hooks of call recording, the call header, and the line
 * primitives of the command log.
 *
 * A sink keeps the errno of its first failed write and stays silent after
 * it, so recording never makes an API call fail; the recorder reads the
 * error state and turns recording off. The hooks say where the calling
 * thread's logs are; the defaults use the sinks of a ScopedCallLogSinks.
 */
#include "session/call_log.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/codeset.h"
#include "session/cmdlog_structs.h"

using qz::session::CallLogLinePrintf;
using qz::session::CallLogPrintf;
using qz::session::CallLogVLinePrintf;
using qz::session::CallLogVPrintf;
using qz::session::WriteCallHeader;

namespace qz::session {

const char kCmdLogPasswordPlaceholder[] = "<password here>";
const char kCmdLogValueMask[] = "****";
const char kResLogPasswordMask[] = "********";

// LogServerInfoStruct relies on this list to decide on masking. A new password option must be
// added here, or its value is written in clear.
bool IsPasswordServerOption(QZULong32 option) {
  switch (option) {
    case 10: case 151: case 152: case 153: case 154:
    case 161: case 163: case 164: case 165: case 318:
      return true;
    default:
      return false;
  }
}

}  // namespace qz::session

/* ---- sinks ---- */

namespace {

/* A sink may be written by several threads (calls on one session): its
 * error word is read and set atomically. */
void RecordFailure(CallLogSink *sink) {
  // The exchange succeeds only while the word is still 0, so the first failure stays and later
  // ones change nothing. EIO stands in for an errno of 0, which would otherwise read as no
  // failure.
  int expected = 0;
  __atomic_compare_exchange_n(&sink->error, &expected, errno != 0 ? errno : EIO, false,
                              __ATOMIC_RELEASE, __ATOMIC_RELAXED);
  // The failure now lives in the sink's own error word, so the stream's flag can be cleared.
  clearerr(sink->file);
}

bool Failed(const CallLogSink *sink) { return __atomic_load_n(&sink->error, __ATOMIC_ACQUIRE) != 0; }

}  // namespace

namespace {

// Thread-local, so the list is walked and changed without a lock.
thread_local CallLogBatch *tBatches = nullptr; /* the thread's batches, newest first */

}  // namespace

CallLogBatch *CallLogBatch::Of(const CallLogSink *sink) {
  // Returns the thread's batch for this sink, or null when it has none. Batches of other threads
  // are not seen.
  for (CallLogBatch *b = tBatches; b != nullptr; b = b->previous_)
    if (b->sink_ == sink) return b;
  return nullptr;
}

CallLogBatch::CallLogBatch(CallLogSink *sink) : sink_(sink) {
  // A thread has at most one active batch for a sink. A second one goes inert by dropping its
  // sink, and its lines land in the outer batch, which keeps them in order.
  if (sink_ == nullptr || Of(sink_) != nullptr) {
    sink_ = nullptr;
    return;
  }
  previous_ = tBatches;
  tBatches = this;
}

CallLogBatch::~CallLogBatch() {
  if (sink_ == nullptr) return;
  // Buffered text is handed to the file before the batch disappears.
  Flush();
  /* Batches on the stack end in the reverse order of their start; the
   * result record's batch of the recorder may end out of that order. */
  for (CallLogBatch **link = &tBatches; *link != nullptr; link = &(*link)->previous_) {
    // Working on the link rather than the node lets a batch be removed from the head or the middle
    // alike.
    if (*link == this) {
      *link = previous_;
      break;
    }
  }
}

void CallLogBatch::Flush() {
  if (sink_ == nullptr || used_ == 0) return;
  size_t used = used_;
  // Emptied before the checks below, so text for a failed or missing file is dropped and the
  // buffer can be used again.
  used_ = 0;
  if (sink_->file == nullptr || Failed(sink_)) return;
  // Cleared so that RecordFailure stores the error of this write, not one left over from earlier
  // work.
  errno = 0;
  if (fwrite(buffer_, 1, used, sink_->file) != used || ferror(sink_->file)) RecordFailure(sink_);
}

int CallLogBatch::Append(const char *format, va_list args) {
  va_list again;
  // The first vsnprintf uses up args; the second try after a flush needs a copy of its own.
  va_copy(again, args);
  int n = vsnprintf(buffer_ + used_, sizeof buffer_ - used_, format, args);
  // vsnprintf returns the length without the terminator, so an equal length doesn't fit either.
  // With 10 bytes left, 9 characters fit and 10 cause a flush and a second try from the start of
  // the buffer.
  if (n >= 0 && static_cast<size_t>(n) >= sizeof buffer_ - used_) {
    Flush();
    n = vsnprintf(buffer_, sizeof buffer_, format, again);
    if (n >= 0 && static_cast<size_t>(n) >= sizeof buffer_) n = -1; /* longer than a batch */
  }
  va_end(again);
  // Counts the text but not its terminator, which the next append overwrites. A result of -1 adds
  // nothing.
  if (n > 0) used_ += static_cast<size_t>(n);
  return n;
}

namespace qz::session {

int CallLogVPrintf(CallLogSink *sink, const char *format, va_list args) {
  // Once a sink has failed, each later write returns here and the file is left alone.
  if (sink == nullptr || sink->file == nullptr || Failed(sink)) return -1;
  if (CallLogBatch *batch = tBatches != nullptr ? CallLogBatch::Of(sink) : nullptr) {
    va_list copy;
    // Append gets a copy because args may still be needed for the direct write below.
    va_copy(copy, args);
    int n = batch->Append(format, copy);
    va_end(copy);
    // The text is only buffered at this point; a failure to write it shows up at a later flush.
    if (n >= 0) return n;
    batch->Flush(); /* too long for a batch: written directly, in order */
    // The flush itself may have failed, and then the long text must not follow the lost one.
    if (Failed(sink)) return -1;
  }
  errno = 0;
  int n = vfprintf(sink->file, format, args);
  if (n < 0 || ferror(sink->file)) {
    RecordFailure(sink);
    return -1;
  }
  return n;
}

int CallLogPrintf(CallLogSink *sink, const char *format, ...) {
  va_list args;
  va_start(args, format);
  int n = CallLogVPrintf(sink, format, args);
  va_end(args);
  return n;
}

}  // namespace qz::session

namespace {

/* Appends `value`, formatted by the printf directive `directive`, to `out`. */
template <typename T>
void AppendFormatted(std::string &out, const std::string &directive, T value) {
  char small[128];
  // Measures and formats in one step for short results. A 200 character result doesn't fit 128
  // bytes, so the string grows by 201, is formatted in place, and is cut back by the one byte of
  // the terminator.
  int n = std::snprintf(small, sizeof small, directive.c_str(), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(&out[at], static_cast<size_t>(n) + 1, directive.c_str(), value);
  out.resize(at + static_cast<size_t>(n));
}

/* The format with its arguments, line breaks inside texts made blanks;
 * false for a conversion it does not know. */
bool FormatLines(std::string &out, const char *format, va_list args) {
  // Literal text, including its line breaks, is copied as it stands; only breaks inside %s
  // arguments are replaced. Each va_arg type below must match what the caller passed, so it is
  // chosen from the length letters and the conversion.
  for (const char *p = format; *p != '\0';) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const char *start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    // Counts the l letters: none, one, or two and more select int, long or long long. The h
    // letters need no count, as short arguments arrive as int.
    int longs = 0;
    bool sized = false;
    while (*p == 'h') ++p;
    while (*p == 'l') {
      ++longs;
      ++p;
    }
    if (*p == 'z') {
      sized = true;
      ++p;
    }
    const char conversion = *p;
    if (conversion == '\0') return false;
    ++p;
    // The whole directive, such as %-5u, is kept, so snprintf applies the flags, width and
    // precision itself. A width given as * is not parsed and ends in the default case.
    const std::string directive(start, p);
    switch (conversion) {
      case 'd':
      case 'i':
        if (sized) AppendFormatted(out, directive, va_arg(args, ssize_t));
        else if (longs >= 2) AppendFormatted(out, directive, va_arg(args, long long));
        else if (longs == 1) AppendFormatted(out, directive, va_arg(args, long));
        else AppendFormatted(out, directive, va_arg(args, int));
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (sized) AppendFormatted(out, directive, va_arg(args, size_t));
        else if (longs >= 2) AppendFormatted(out, directive, va_arg(args, unsigned long long));
        else if (longs == 1) AppendFormatted(out, directive, va_arg(args, unsigned long));
        else AppendFormatted(out, directive, va_arg(args, unsigned));
        break;
      case 'f':
      case 'e':
      case 'g':
      case 'E':
      case 'G':
        AppendFormatted(out, directive, va_arg(args, double));
        break;
      case 'c':
        AppendFormatted(out, directive, va_arg(args, int));
        break;
      case 's': {
        const char *text = va_arg(args, const char *);
        // A null text becomes "(null)" before any directive is applied, so it is never read.
        std::string line = text != nullptr ? text : "(null)";
        for (char &c : line) {
          // One blank for each break character keeps the length, so width and precision count as
          // they would on the original text.
          if (c == '\n' || c == '\r') c = ' ';
        }
        AppendFormatted(out, directive, line.c_str());
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

namespace qz::session {

int CallLogVLinePrintf(CallLogSink *sink, const char *format, va_list args) {
  if (sink == nullptr || sink->file == nullptr || Failed(sink)) return -1;
  std::string out;
  va_list copy;
  va_copy(copy, args);
  bool known = FormatLines(out, format, copy);
  va_end(copy);
  // A format with an unknown conversion writes nothing, so no partial line reaches the log. The
  // sink's error word stays as it was.
  if (!known) return -1;
  // The finished text goes through "%s", so a percent sign in a logged name is not taken for a
  // directive.
  return CallLogPrintf(sink, "%s", out.c_str());
}

int CallLogLinePrintf(CallLogSink *sink, const char *format, ...) {
  va_list args;
  va_start(args, format);
  int n = CallLogVLinePrintf(sink, format, args);
  va_end(args);
  return n;
}

}  // namespace qz::session

/* ---- hooks ---- */

namespace {

// Set by ScopedCallLogSinks and read by the default hooks. Being thread-local, they let threads
// record into different logs at once.
thread_local CallLogSink *tCommandSink = nullptr;
thread_local CallLogSink *tResultSink = nullptr;

CallLogSink *DefaultSink(CallLogChannel channel) {
  return channel == CallLogChannel::Command ? tCommandSink : tResultSink;
}

void DefaultHeader(const char *callName, const char *word, CallHeaderKind kind, const char *text,
                   QZULong32 number) {
  WriteCallHeader(DefaultSink(CallLogChannel::Command), callName, word, kind, text, number);
}

const CallLogHooks kDefaultHooks = {DefaultSink, DefaultHeader, nullptr};
CallLogHooks gHooks = kDefaultHooks;

}  // namespace

namespace qz::session {

void SetCallLogHooks(const CallLogHooks *hooks) {
  // The hooks are copied, so the caller's structure need not stay alive. They are shared by all
  // threads and replaced without a lock, so install them while no other thread is recording.
  gHooks = hooks != nullptr ? *hooks : kDefaultHooks;
  // Missing entries get the defaults, so sink and header can be called without a null test.
  if (gHooks.sink == nullptr) gHooks.sink = DefaultSink;
  if (gHooks.header == nullptr) gHooks.header = DefaultHeader;
}

const CallLogHooks &CurrentCallLogHooks() { return gHooks; }

}  // namespace qz::session

ScopedCallLogSinks::ScopedCallLogSinks(CallLogSink *command, CallLogSink *result)
    : savedCommand_(tCommandSink), savedResult_(tResultSink) {
  // The previous pair was saved in the initializers, so scopes may be nested. They must end in
  // reverse order on the thread that opened them, or a wrong sink is restored.
  tCommandSink = command;
  tResultSink = result;
}

ScopedCallLogSinks::~ScopedCallLogSinks() {
  tCommandSink = savedCommand_;
  tResultSink = savedResult_;
}

/* ---- the call header ---- */

namespace qz::session {

void WriteCallHeader(CallLogSink *sink, const char *callName, const char *word, CallHeaderKind kind,
                     const char *text, QZULong32 number, const char *server, const char *user,
                     QZULong32 port) {
  if (callName == nullptr) callName = "";
  // A given server selects the long header, with server, user and port as comment lines before the
  // word.
  if (server != nullptr) {
    CallLogLinePrintf(sink,
                      "#\n# %s\n# Server: \"%s\"\n# Username: \"%s\"\n# Port: \"%u\"\n#\n%s\n",
                      callName, server, user != nullptr ? user : "", port, word);
    // A null text writes no line in this form, while the short form below writes an empty one.
    if (kind == CallHeaderKind::Text && text != nullptr) CallLogLinePrintf(sink, "%s\n", text);
    if (kind == CallHeaderKind::Number) CallLogPrintf(sink, "%u\n", number);
    return;
  }
  CallLogLinePrintf(sink, "#\n# %s\n#\n%s\n", callName, word);
  if (kind == CallHeaderKind::Text) CallLogLinePrintf(sink, "%s\n", text != nullptr ? text : "");
  // A number holds no line breaks, so the plain writer is enough.
  if (kind == CallHeaderKind::Number) CallLogPrintf(sink, "%u\n", number);
}

}  // namespace qz::session

/* ---- line primitives ---- */

namespace cmdlog {

void Out::Printf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The result is ignored on purpose of the contract above: a failure stays in the sink and the
  // caller goes on.
  CallLogVLinePrintf(sink_, format, args);
  va_end(args);
}

void Out::Long(const char *text) {
  if (text == nullptr) {
    Empty();
    return;
  }
  // Room for 1023 bytes and the terminator; a longer text is cut by mbstrlcpy.
  char line[1024];
  mbstrlcpy(line, text, sizeof line);
  for (char *p = line; *p != '\0'; ++p) {
    if (*p == '\n' || *p == '\r') *p = ' ';
  }
  Text(line);
}

void Out::OptText(const char *text) {
  // The flag line lets the reader tell a null text from an empty one: "F" alone against "T" and an
  // empty line.
  Flag(text != nullptr);
  if (text != nullptr) Text(text);
}

void Out::OptLong(const char *text) {
  Flag(text != nullptr);
  if (text != nullptr) Long(text);
}

void Out::OptNum(const QZULong32 *value) {
  // A null pointer writes "F", while a pointer to 0 writes "T" and then 0.
  Flag(value != nullptr);
  if (value != nullptr) Num(*value);
}

}  // namespace cmdlog
