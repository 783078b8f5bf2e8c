/*
 * The exported command-log writers: the structure writers and line
 * primitives, each writing into the calling thread's current command log.
 */
#include "session/cmdlog_structs.h"

using qz::session::CurrentCallLogHooks;

namespace {

// Asks the installed hooks for the command sink on each call and holds on to nothing, so new hooks
// or a new sink for the thread apply from the next exported writer on. With a null sink the lines
// are dropped.
cmdlog::Out CommandOut() { return cmdlog::Out(CurrentCallLogHooks().sink(CallLogChannel::Command)); }

}  // namespace

// The same .def list gives the declarations in the header, so one entry there yields both. The
// cmdlog:: qualifier picks the internal writer that takes the line writer.
#define CMDLOG_EXPORT(writer, T)  \
  void writer(const T *value) {   \
    cmdlog::Out o = CommandOut(); \
    cmdlog::writer(o, value);     \
  }
#include "session/cmdlog_exports.def"
#undef CMDLOG_EXPORT

void LogFieldLimitStruct(const QZFieldLimitStruct *limit, QZBoolean writeDataType) {
  cmdlog::Out o = CommandOut();
  cmdlog::LogFieldLimitStruct(o, limit, writeDataType != 0);
}

void LogStatusStruct(const QZStatusStruct *status) {
  // The fields are read here, before the internal writer sees them, so a missing status must end
  // the call and writes no line at all.
  if (status == nullptr) return;
  cmdlog::Out o = CommandOut();
  cmdlog::LogStatusStruct(o, status->messageType, status->messageNum, status->messageText);
}

void LogFilterStatusStruct(const QZFilterStatusStruct *status) {
  if (status == nullptr) return;
  cmdlog::Out o = CommandOut();
  cmdlog::LogStatusStruct(o, status->messageType, status->messageNum, status->messageText);
}

void LogPrintEmptyLine(void) { CommandOut().Empty(); }
void LogPrintCharLine(const char *text) { CommandOut().Text(text); }
void LogPrintNumberLine(QZULong32 number) { CommandOut().Num(number); }
void LogPrintBooleanLine(QZBoolean flag) { CommandOut().Flag(flag != 0); }
void LogPrintTrueLine(void) { CommandOut().Flag(true); }
void LogPrintFalseLine(void) { CommandOut().Flag(false); }
// A null text writes "F" alone; an empty one writes "T" and an empty line.
void LogBooleanChar(const char *text) { CommandOut().OptText(text); }
void LogBooleanNumber(const QZULong32 *number) { CommandOut().OptNum(number); }
void LogTruncateChar(const char *text) { CommandOut().Long(text); }
void LogBooleanTruncateChar(const char *text) { CommandOut().OptLong(text); }
QZBoolean suppressEncryptedValues(void) { return QZ_TRUE; }
