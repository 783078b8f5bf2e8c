/*
 * The recording fake's calls that move files or whose arguments the
 * driver's file and debugger commands build: exports (chosen by the first
 * item's name: "fail" fails after writing part of a file, "warn" warns),
 * several images (with names and types a hostile server could send), and
 * the debug mode and breakpoint that the debugger commands send. Each call
 * appends one line to the QZ_FAKE_TRACE file, like the rest of the fake.
 */
#include <qzapi.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// The attribute has the compiler check each call's arguments against its format string: the format
// is parameter 1 and the values start at parameter 2. It sits on a declaration of its own because
// GCC does not accept it in that place on a definition.
void Trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char *format, ...) {
  const char *path = getenv("QZ_FAKE_TRACE");
  if (path == nullptr || path[0] == '\0') return;
  // Opening for append and closing again on each call puts the line in the file before the call
  // returns, so the trace survives even if the driver is killed later.
  FILE *file = fopen(path, "a");
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  vfprintf(file, format, args);
  va_end(args);
  fclose(file);
}

// Fills the status list with one heap-allocated item and returns the message type as the call's
// result, so a warning and an error give different return values. Whatever the list held before is
// overwritten, not freed. The item and its text are separate allocations that pass to the caller.
int Fail(QZStatusList *status, unsigned type, int number, const char *text) {
  status->numItems = 1;
  status->statusList = static_cast<QZStatusStruct *>(calloc(1, sizeof(QZStatusStruct)));
  status->statusList[0].messageType = type;
  status->statusList[0].messageNum = number;
  status->statusList[0].messageText = strdup(text);
  return static_cast<int>(type);
}

/* The items as "<type in hex>:<name>" and the first item's name. */
std::string ItemsText(const QZStructItemList *items, std::string *first) {
  std::string out;
  // A null or empty list gives an empty text and leaves *first as the caller set it. Types 1 and 3
  // named "a" and "b" give "1:a 3:b".
  for (QZULong32 i = 0; items != nullptr && items->structItemList != nullptr && i < items->numItems; ++i) {
    char type[16];
    snprintf(type, sizeof type, "%x", static_cast<unsigned>(items->structItemList[i].type));
    if (i > 0) out += " ";
    out += std::string(type) + ":" + items->structItemList[i].name;
    if (i == 0) *first = items->structItemList[i].name;
  }
  return out;
}

// Shared by both export calls: each passes either a file or a buffer and null for the other, so
// the text goes to one place.
int Export(const char *call, const QZStructItemList *items, const char *tag, QZULong32 vui,
           const QZWorkflowLockStruct *lock, FILE *file, char **buffer, QZStatusList *status) {
  std::string first;
  // ItemsText also sets first while the arguments are evaluated, so this call must come before the
  // comparisons below. A lock of -1 means no lock struct was passed, which keeps it apart from a
  // lock type of 0.
  Trace("%s items=[%s] tag=[%s] vui=%u lock=%d\n", call, ItemsText(items, &first).c_str(), tag != nullptr ? tag : "",
        static_cast<unsigned>(vui), lock != nullptr ? static_cast<int>(lock->lockType) : -1);
  const char *text = "begin schema\nend\n";
  if (first == "fail") {
    // Only a file gets the cut-off text; on this path *buffer is not set.
    if (file != nullptr) fputs("begin sch", file);
    return Fail(status, QZ_MESSAGE_TYPE_ERROR, 9930, "Export failed");
  }
  if (file != nullptr) fputs(text, file);
  if (buffer != nullptr) *buffer = strdup(text);
  // Tested after the writes, so a warning still comes with the complete export.
  if (first == "warn") return Fail(status, QZ_MESSAGE_TYPE_WARNING, 52, "Export warning");
  return 0;
}

// The elements start zeroed, so a pointer or count that is not filled in reads as null or 0.
template <typename T>
T *Items(QZULong32 n) {
  return static_cast<T *>(calloc(n, sizeof(T)));
}

}  // namespace

extern "C" {

QZ_EXPORT int QZExport(QZControlStruct *, const QZStructItemList *structList, const char *displayTag,
                       QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, char **exportBuf,
                       QZStatusList *status) {
  return Export("QZExport", structList, displayTag, vuiType, lockInfo, nullptr, exportBuf, status);
}

// The stream stays open on return; closing it is left to the caller.
QZ_EXPORT int QZExportToFile(QZControlStruct *, const QZStructItemList *structList, const char *displayTag,
                             QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, FILE *file,
                             QZStatusList *status) {
  return Export("QZExportToFile", structList, displayTag, vuiType, lockInfo, file, nullptr, status);
}

// The mode is traced but not stored, so a later QZWfdGetDebugMode does not return it.
QZ_EXPORT int QZWfdSetDebugMode(QZControlStruct *, QZULong32 mode, QZStatusList *) {
  Trace("QZWfdSetDebugMode mode=%u\n", static_cast<unsigned>(mode));
  return 0;
}

// The mode is read from the control struct's user name, which lets a test choose it: user "64"
// gives 64, and a name that does not start with a number gives 0.
QZ_EXPORT int QZWfdGetDebugMode(QZControlStruct *control, QZULong32 *mode, QZStatusList *) {
  *mode = static_cast<QZULong32>(atoi(control->user));
  Trace("QZWfdGetDebugMode\n");
  return 0;
}

QZ_EXPORT int QZWfdSetBreakpoint(QZControlStruct *, const QZWfdBreakpoint *breakpoint, QZStatusList *) {
  Trace("QZWfdSetBreakpoint filter=[%s] form=[%s] stage=%u\n", breakpoint->filterName, breakpoint->schemaName,
        static_cast<unsigned>(breakpoint->stage));
  return 0;
}

/* Four images, every one existing: one plain, one whose name climbs out of
 * the directory, one whose name holds a directory, one whose type climbs. */
QZ_EXPORT int QZGetMultipleImages(QZControlStruct *, QZTimestamp, const QZNameList *nameList, QZBooleanList *existList,
                                  QZNameList *imageNameList, QZTextStringList *imageTypeList,
                                  QZTimestampList *timestampList, QZTextStringList *descriptionList,
                                  QZTextStringList *helpTextList, QZAccessNameList *ownerList,
                                  QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                  QZPropListList *propListList, QZTextStringList *checksumList,
                                  QZImageDataList *imageDataList, QZStatusList *) {
  // Only the number of requested names is traced; the same four images come back whatever was
  // asked for.
  Trace("QZGetMultipleImages names=%u\n", static_cast<unsigned>(nameList != nullptr ? nameList->numItems : 0));
  static const char *const kNames[] = {"logo", "../evil", "sub/x", "icon"};
  static const char *const kTypes[] = {"png", "png", "png", "../up"};
  // Must match the length of kNames and kTypes, which are read in step: index 3 pairs "icon" with
  // "../up".
  const QZULong32 n = 4;
  existList->numItems = n;
  existList->booleanList = Items<QZBoolean>(n);
  imageNameList->numItems = n;
  imageNameList->nameList = Items<QZNameType>(n);
  imageTypeList->numItems = n;
  imageTypeList->textStringList = Items<char *>(n);
  imageDataList->numItems = n;
  imageDataList->imageDataList = Items<QZImageDataStruct>(n);
  timestampList->numItems = n;
  timestampList->timestampList = Items<QZTimestamp>(n);
  for (QZULong32 i = 0; i < n; ++i) {
    existList->booleanList[i] = QZ_TRUE;
    strcpy(imageNameList->nameList[i], kNames[i]);
    // Each string is a heap copy, so the caller can free it like the arrays around it.
    imageTypeList->textStringList[i] = strdup(kTypes[i]);
    // Counts the bytes of "IMG!" without the terminating zero that strdup adds.
    imageDataList->imageDataList[i].numItems = 4;
    imageDataList->imageDataList[i].bytes = reinterpret_cast<unsigned char *>(strdup("IMG!"));
    // A fixed time keeps output that shows it the same from run to run.
    timestampList->timestampList[i] = 1700000000;
  }
  (void)descriptionList;
  (void)helpTextList;
  (void)ownerList;
  (void)lastChangedList;
  (void)changeDiaryList;
  (void)propListList;
  (void)checksumList;
  // The lists cast to void above are left as the caller passed them, so it has to initialise them
  // before the call.
  return 0;
}

}  // extern "C"
