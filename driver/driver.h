/*
 * The test driver's shared declarations: the process-wide settings, the
 * per-thread control block, the output channels, the input routines, the
 * prompt readers and the printers. Every source of the driver includes this
 * one header; the driver sees the client library only through the public
 * <qzapi.h>, like any other program.
 */
#ifndef QZ_DRIVER_H
#define QZ_DRIVER_H

#include <pthread.h>
#include <qzapi.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>

#include <atomic>
#include <charconv>
#include <string>
#include <utility>

/* ---- process-wide settings (written by the main thread at start-up) ---- */

extern std::atomic<int> gSavedExitCode; /* any thread may set it */
extern bool gExitOnError;
extern uint64_t gQuietMode;
extern char gResultDir[256];
extern uint32_t gRandomNumberSeed;
extern uint32_t gPortNumber;
extern uint32_t gSocketNumber;
extern bool gSetServerPort;

/* Quiet-mode bits. */
enum : uint64_t {
  kQuietResults = 1,
  kQuietHeaders = 2,
  kQuietPrompts = 4,
  kQuietMenu = 8,
  kQuietErrors = 16,
  kQuietWarnings = 32,
  kQuietTimes = 64,
  kQuietDates = 128,
  kQuietDebugHeaders = 256,
};

/* The version stamp printed by "dver" and "-version". */
extern const char kDriverVersionStamp[];

/* Ends the process at once with `status`: flushes every stream and leaves
 * without running the destructors or exit handlers that other threads may
 * still be using. */
[[noreturn]] void DriverEndProcess(int status);

/* ---- events, locks, sleeps ---- */

/* An event with a predicate: type 1 counts the sets not yet taken by a
 * waiter (one waiter takes one), type 2 counts generations (a set releases
 * everyone waiting for a generation after the one they saw), so a set that
 * comes before the wait is never lost. */
struct DriverEvent {
  int type;
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  uint64_t pending;    /* type 1 */
  uint64_t generation; /* type 2 */
};

void DriverSleep(uint32_t seconds);
void DriverSleepMsec(uint32_t milliseconds);
void DriverInitializeCriticalSection(pthread_mutex_t *mutex);
void DriverEnterCriticalSection(pthread_mutex_t *mutex);
void DriverLeaveCriticalSection(pthread_mutex_t *mutex);
void DriverDeleteCriticalSection(pthread_mutex_t *mutex);
bool DriverTLSAlloc(pthread_key_t *key);
void *DriverTLSGetValue(pthread_key_t key);
void DriverTLSSetValue(pthread_key_t key, void *value);
void DriverTLSFree(pthread_key_t key);
void DriverCreateEvent(DriverEvent *event, int type);
void DriverLockEvent(DriverEvent *event);
void DriverUnlockEvent(DriverEvent *event);
void DriverSetEvent(DriverEvent *event);
/* The caller holds the event's lock. Type 1: waits for a set and takes it.
 * Type 2: waits until the generation differs from `seen` (pass the value of
 * DriverEventGeneration taken when the wait became due). */
void DriverWaitForEvent(DriverEvent *event, uint64_t seen = 0);
uint64_t DriverEventGeneration(DriverEvent *event);
void DriverDeleteEvent(DriverEvent *event);

/* ---- the per-thread control block ---- */

enum { kInputLevels = 10, kLoopLevels = 10, kLineSize = 1024, kArgumentSize = 256, kResultBufferSize = 4096 };
enum { kIdParts = 5, kIdPartSize = 16 };

/* Saved entry ids of one list result: first, second and last entry. */
struct SavedListIds {
  char ids[3][kIdParts][kIdPartSize];
};

struct ThreadControlBlock {
  QZControlStruct control; /* first: the block's address is the record's */
  uint32_t inputDepth;
  FILE *input[kInputLevels];
  FILE *outputFile; /* who changes it hands on the gathered lines first */
  FILE *recordFile;
  FILE *resultFile;
  FILE *loggingFile;
  char lineBuffer[kLineSize];
  char argumentBuffer[kArgumentSize];
  int interactive;
  char *outputPath;
  SavedListIds listIds; /* glewf, goewf */
  SavedListIds gleIds;  /* gle */
  char createdEntryId[kIdPartSize];
  char firstSchemaName[QZ_MAX_NAME_SIZE + 1];
  uint32_t launchedCount;
  uint32_t launchedCapacity;
  int32_t failedBeginCount;
  int32_t loopDepth;
  int32_t loopCount[kLoopLevels];
  off_t loopStart[kLoopLevels];
  /* Where each loop starts in its input's buffer, while the buffer still
   * holds it: repeating then needs no seek (see EndLoop). */
  FILE *loopInput[kLoopLevels];
  const char *loopResume[kLoopLevels];
  uint32_t loopRefills[kLoopLevels];
  uint32_t inputRefills; /* counts the reads that may refill a buffer */
  pthread_t *threads;
  DriverEvent startedEvent;
  DriverEvent releaseEvent;
  /* Result lines gathered for the output file (see DriverFlushResults). */
  uint32_t resultUsed;
  char resultBuffer[kResultBufferSize];
  /* An answer of the running command was refused (see GetInt). */
  bool answerRefused;
};

bool EstablishThreadEnvironment();
void CleanupThreadEnvironment();
ThreadControlBlock *CreateThreadControlBlock();
/* The calling thread's block (null before CreateThreadControlBlock and
 * after DestroyThreadControlBlock): looked up on every line read or
 * printed, so kept in a thread-local variable beside the TLS key. */
extern __thread ThreadControlBlock *tThreadControlBlock;
inline ThreadControlBlock *GetThreadControlBlockPtr() { return tThreadControlBlock; }
QZControlStruct *GetControlStructPtr();
void DestroyThreadControlBlock();

/* The random-number service. */
void LaunchRandomNumberThread();
/* The next number of the service (0 to 2147483647); false when the service
 * is not running. */
bool TakeRandomNumber(uint32_t *value);

/* ---- hooks ---- */

void InitCommandProcessing();
void TermCommandProcessing();
bool ExtCommandProcessing(const char *word);
bool ProcessCommentLine(const char *line);
void ProcessResultFile();
void BeginAPICall();
void EndAPICall(QZStatusList *status);

/* ---- start-up and the command loop ---- */

bool ProcessCommandLine(int argc, char **argv);
struct OptionRow {
  char letter;
  size_t longest; /* 0: the option takes no value */
};
extern const OptionRow kOptions[];
extern const int kOptionCount;
void PrintMainMenu();
void PrintDriverVersion();
void ProcessCommands();
int GetNextCommand(char **argument);

/* A command handler: returns the command's result (0 for the commands that
 * have none). */
typedef int (*CommandHandler)();
struct CommandRow {
  char word[6];
  const char *family;
  CommandHandler handler; /* null: not available in this driver */
};
extern const CommandRow kCommands[];
extern const int kCommandCount;

/* The menu as data: its columns, each with its entries. */
struct MenuColumn {
  int group;
  const char *heading;
  int width;      /* of the column, heading and entries */
  int labelWidth; /* of an entry's label in front of its "(word)" */
  const char *entries; /* "label|word" items separated by ";" */
};
extern const MenuColumn kMenuColumns[];
extern const int kMenuColumnCount;

/* ---- output channels ---- */

void DriverPrintResult(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* The same for a line made of texts written as they are, one after the
 * other (null texts are left out): the printers' hot lines need no format,
 * and the lengths of literal texts are known where the line is written. */
struct ResultText {
  const char *text;
  size_t length;
};
/* The pieces of a line that does not fit after the gathered lines (or of
 * a thread without a control block), written piece by piece. */
void DriverPutResultTexts(const ResultText *texts, size_t count);
inline size_t ResultTextLength(const char *text) { return text != nullptr ? __builtin_strlen(text) : 0; }
/* A piece of a result line: a text (its length taken here, where a literal's
 * is known) or a text with its length. */
inline ResultText ResultPiece(const char *text) { return {text, ResultTextLength(text)}; }
inline ResultText ResultPiece(const ResultText &text) { return text; }
/* Puts the pieces of a line: the usual line fits after the lines gathered
 * and is copied here, unrolled, where each literal's copy has its length
 * known and is a few moves. */
template <size_t... I>
inline void PutResultPieces(const char *const *texts, const size_t *lengths, std::index_sequence<I...>) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  const size_t total = (lengths[I] + ... + 0);
  if ((gQuietMode & kQuietResults) == 0 && tcb != nullptr && total <= kResultBufferSize - tcb->resultUsed) {
    char *at = tcb->resultBuffer + tcb->resultUsed;
    ((lengths[I] != 0 ? (void)memcpy(at, texts[I], lengths[I]) : (void)0, at += lengths[I]), ...);
    tcb->resultUsed = static_cast<uint32_t>(at - tcb->resultBuffer);
    return;
  }
  const ResultText pieces[] = {{texts[I], lengths[I]}...};
  DriverPutResultTexts(pieces, sizeof...(I));
}
template <typename... Texts>
inline void DriverPutResult(const Texts &...texts) {
  const char *const starts[] = {ResultPiece(texts).text...};
  const size_t lengths[] = {ResultPiece(texts).length...};
  PutResultPieces(starts, lengths, std::index_sequence_for<Texts...>());
}
/* The decimal digits of `value` in `digits`, as a piece of a line. */
enum { kResultDigits = 21 };
inline ResultText ResultDigits(long long value, char (&digits)[kResultDigits]) {
  return {digits, static_cast<size_t>(std::to_chars(digits, digits + kResultDigits, value).ptr - digits)};
}
/* "<label> <value><tail>" of a decimal number, as "%s %lld%s" prints it. */
inline void DriverPutResultNumber(const char *label, long long value, const char *tail = "\n") {
  char digits[kResultDigits];
  DriverPutResult(label, " ", ResultDigits(value, digits), tail);
}
void DriverPrintResultHeader(const char *callName);
/* The result lines of a thread with a control block are gathered and handed
 * to its output file in one write (headers and prompts join them when that
 * file is standard output): before anything else is written to standard
 * output or the output file, before a line is read from standard input,
 * before a sleep, a wait or an API call, at the end of each command and when
 * the output file changes. This hands them on now (nothing to do without
 * gathered lines or a control block). */
void DriverFlushGathered(ThreadControlBlock *tcb);
inline void DriverFlushResults() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb != nullptr && tcb->resultUsed != 0) DriverFlushGathered(tcb);
}
/* Headers and prompts are written for an interactive thread only; these
 * write `length` bytes of one, as they are. */
void DriverWriteHeader(const char *text, size_t length);
void DriverWritePromptText(const char *text, size_t length);
/* The usual header or prompt joins the lines gathered for standard output
 * here; true when it did. */
inline bool GatherForStdout(ThreadControlBlock *tcb, const char *text, size_t length, const char *tail = "") {
  size_t tailLength = ResultTextLength(tail);
  if (tcb->outputFile != stdout || length + tailLength > kResultBufferSize - tcb->resultUsed) return false;
  char *at = tcb->resultBuffer + tcb->resultUsed;
  if (length != 0) memcpy(at, text, length);
  if (tailLength != 0) memcpy(at + length, tail, tailLength);
  tcb->resultUsed += static_cast<uint32_t>(length + tailLength);
  return true;
}
inline void DriverPrintHeader(const char *text) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if ((gQuietMode & kQuietHeaders) != 0 || tcb == nullptr || tcb->interactive == 0) return;
  size_t length = ResultTextLength(text);
  if (!GatherForStdout(tcb, text, length, "\n")) DriverWriteHeader(text, length);
}
void DriverPrintPrompt(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* The same for a prompt written as it is. */
inline void DriverPutPrompt(const char *text) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if ((gQuietMode & kQuietPrompts) != 0 || tcb == nullptr || tcb->interactive == 0) return;
  size_t length = ResultTextLength(text);
  if (!GatherForStdout(tcb, text, length)) DriverWritePromptText(text, length);
}
void DriverPrintMenu(const char *text);
void DriverPrintError(const char *format, ...) __attribute__((format(printf, 1, 2)));
void DriverPrintWarning(const char *format, ...) __attribute__((format(printf, 1, 2)));
void DriverPrintMallocCallError(const char *callName);
void PrintAuxillaryStatus();
int OpenOutputFile();
int CloseOutputFile();
/* The path of an output file: the name under gResultDir, cut to 254
 * characters. */
void BuildOutputPath(const char *name, char *path, size_t size);
/* Creates (or truncates) a file for writing that only its owner may read:
 * output and record files can hold what was typed, export, image and
 * support files what the server returned. As the client library
 * opens its logs: never through a symbolic link, and an existing file only
 * when it is a regular file of the user's own, with one link and no group
 * or other permissions (anything else may have been planted). Null on
 * failure. */
FILE *CreatePrivateFile(const char *path);

/* ---- input, recording, loops ---- */

/* Reads the next line of the thread's input into its line buffer. A
 * `secret` answer is recorded as a placeholder, never as typed. */
void GetInputLine(bool secret = false);
int OpenInputFile(const char *name, bool exitOnFailure);
/* Whether the thread reads standard input now (not a script). */
bool CurrentInputIsStandard();
int StartRecording();
void StopRecording();
/* Ends the thread's record file, if one is open, with a comment and the
 * exit word, and closes it. */
void EndRecordFile(ThreadControlBlock *tcb);
int BeginLoop();
int EndLoop();
extern const char kRecordedSecret[];

/* ---- prompt readers ---- */

/* The whole-number readers read an answer as atoi and atol do (leading
 * blanks, a sign, the digits; what follows is ignored) and refuse one that
 * does not fit the number they return: an answer typed at standard input is
 * asked again; one from a script is refused for the whole command, which
 * reads its remaining answers and then fails without making its call
 * (AnswerRefused). A list whose array cannot be allocated is refused the
 * same way (ReadAnswerCount, AnswerCalloc). */
QZBoolean GetQZBoolean(const char *prompt, QZBoolean dflt);
int32_t GetInt(const char *prompt, int32_t dflt);
uint32_t GetUnsignedInt(const char *prompt, uint32_t dflt);
int64_t GetLong(const char *prompt, int64_t dflt);
/* GetLong for a signed or an unsigned 32-bit number (an id, a mask, a
 * 32-bit value). */
int32_t GetLong32(const char *prompt, int32_t dflt);
uint32_t GetULong32(const char *prompt, uint32_t dflt);
double GetReal(const char *prompt, double dflt);
/* 32 bits of seconds, read signed or unsigned. */
QZTimestamp GetQZTimestamp(const char *prompt, QZTimestamp dflt);
/* A list's count through GetUnsignedInt and its zeroed array of `count`
 * items of `itemSize` bytes: null with a count of 0 when the count is 0 or
 * the array cannot be allocated (then refused as above). */
void *ReadAnswerCount(const char *prompt, QZULong32 *count, size_t itemSize, QZULong32 dflt = 0);
/* calloc of the array of a list whose count was answered: a failure
 * refuses the command's answers. */
void *AnswerCalloc(size_t count, size_t itemSize);
/* True once when an answer of the running command was refused: the caller
 * then does not make its call and the command fails. */
bool AnswerRefused();
/* Refuses `answer`, which is none of what the prompt takes (`takes`, as
 * the prompt shows it): at standard input a warning and true (the caller
 * asks again); in a script an error, the command's answers refused as
 * above, and false (the caller asks nothing more). */
bool RefuseAnswer(const char *answer, const char *takes);
/* The two for arrays of T. */
template <typename T>
T *ReadCounted(const char *prompt, QZULong32 *count, QZULong32 dflt = 0) {
  return static_cast<T *>(ReadAnswerCount(prompt, count, sizeof(T), dflt));
}
template <typename T>
T *AnswerItems(size_t count) {
  return static_cast<T *>(AnswerCalloc(count, sizeof(T)));
}
const char *GetChar(const char *prompt, const char *dflt);
/* As GetChar for an answer that must never be shown or recorded. */
const char *GetSecretChar(const char *prompt, const char *dflt);
void GetMallocChar(const char *prompt, const char *dflt, char **out);
/* GetChar into a fixed field of `size` bytes; a longer answer is refused
 * with a warning and the field keeps `dflt`. */
void GetCharInto(const char *prompt, const char *dflt, char *field, size_t size, bool secret = false);
QZDate GetDate(const char *prompt, QZDate dflt);
/* A yes-or-no question: GetQZBoolean as a bool. */
bool Ask(const char *question, QZBoolean dflt = QZ_FALSE);
/* "Schema name: " into a name field. */
void ReadSchemaName(char *name);
/* The help text, owner and change diary a set command may change, each
 * null when not asked for: "Change help text? (F): " then
 * "   Help Text (): " into an owned `*helpText`; "Change owner? (F): "
 * then `ownerPrompt` into `owner` (`ownerSize` bytes); "Add to change
 * diary? (F): " then `diaryPrompt` into an owned `*changeDiary`. */
struct TextChanges {
  char *helpText;
  char *owner;
  char *changeDiary;
};
TextChanges AskTextChanges(char **helpText, char *owner, size_t ownerSize, char **changeDiary, const char *ownerPrompt,
                           const char *diaryPrompt);
/* The optional attribute of a set or create command: asks `question`; on
 * yes `read` asks the attribute's prompts and returns what the call is to
 * be given, on no the call is given null ("leave it as it is"). */
template <typename Read>
auto AskFor(const char *question, Read read, QZBoolean dflt = QZ_FALSE) -> decltype(read()) {
  if (!Ask(question, dflt)) return nullptr;
  return read();
}
void GetQZEntryIdList(QZEntryIdList *list);
void GetQZInternalIdList(QZInternalIdList *list);
void GetQZTimestampList(QZTimestampList *list);
void GetQZSchemaTypeList(QZUnsignedIntList *list);
void GetQZNameList(QZNameList *list, const char *indent);
int GetQZControlStruct();
void SaveEntryListEntryIds(const QZEntryListList *entryList);
void SaveEntryListFieldValueEntryIds(const QZEntryListFieldValueList *entryList);
void SaveCreateEntryId(const char *entryId);
void SaveFirstSchemaListName(const QZNameList *nameList);
int GetJDValue(const char *text, QZDate *julianDay);
int GetDateString(QZDate julianDay, char *buffer, size_t size);
void GetTODString(QZTime seconds, char *buffer, size_t size);
/* Copies `text` (null: empty) into a field of `size` bytes, cut to fit. */
void CopyField(char *field, size_t size, const char *text);
/* The same for an answer typed by the user: a cut is reported. */
void CopyAnswer(char *field, size_t size, const char *answer);

/* Values and entry data (every reader fills a structure the caller
 * releases with its FreeQZ routine). A true `offerFile` lets a byte list
 * take its bytes from a file. */
void GetQZValueStruct(QZValueStruct *value, bool offerFile, bool secret = false);
/* The contents of a value whose data type is set already; a `secret` text
 * is never shown or recorded. */
void GetValue(QZValueStruct *value, bool offerFile, const char *prefix, bool secret = false);
/* The fields whose values are secrets (a user's password, a sealed text):
 * their answers are recorded as kRecordedSecret. */
enum : QZInternalId { kPasswordField = 102, kSealedTextField = 123 };
bool IsSecretField(QZInternalId fieldId);
void GetQZValueList(QZValueList *list);
void GetQZByteList(QZValueStruct *value, bool offerFile);
void GetQZImageData(uint32_t *count, unsigned char **bytes);
void GetQZAttach(QZValueStruct *value);
void GetQZCurrency(QZValueStruct *value);
void GetQZCoordList(QZValueStruct *value);
void GetQZFieldValueStruct(QZFieldValueStruct *pair);
void GetQZFieldValueList(QZFieldValueList *list);
void GetQZEntryListFieldStruct(QZEntryListFieldStruct *field);
void GetQZEntryListFieldList(QZEntryListFieldList *list);
void GetQZLocStructForGet(QZLocStruct *location);

/* Qualifications, sort lists and indexes. A qualification nests as deep
 * as its answers do. */
void GetQZQualifierStruct(QZQualifierStruct *qualifier);
void GetQZRelOpStruct(QZRelOpStruct *node);
void GetQZArithOpStruct(QZArithOpStruct *node);
void GetQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *operand);
void GetQZQualifierList(QZQualifierList *list, const char *prefix);
void GetQZSortStruct(QZSortStruct *entry);
void GetQZSortList(QZSortList *list);
void GetQZIndexStruct(QZIndexStruct *index);
void GetQZIndexList(QZIndexList *list);

/* Assignments and workflow actions. An assignment nests as deep as its
 * answers do. The action-list readers take true for the action list and
 * false for the else list. */
QZCurrencyPartStruct *GetQZCurrencyPart();
void GetQZAssignStruct(QZAssignStruct *assignment);
void GetQZAssignFieldStruct(QZAssignFieldStruct *field);
void GetQZDDEStruct(QZDDEStruct *dde);
void GetQZFieldAssignStruct(QZFieldAssignStruct *pair);
void GetQZFieldAssignList(QZFieldAssignList *list);
void GetQZPushFieldsAssignList(QZPushFieldsList *list);
void GetQZFilterStatusStruct(QZFilterStatusStruct *status);
void GetQZMessageStruct(QZMessageStruct *message);
void GetQZFilterActionStruct(QZFilterActionStruct *action);
void GetQZActiveLinkActionStruct(QZActiveLinkActionStruct *action);
/* The tags of a goto action (1 field, 2 value, 3 forward, 4 backup): the
 * label of the tag's number, asked and printed alike, and its default. */
struct GotoTagRow {
  uint32_t tag;
  const char *label;
  int64_t dflt;
};
enum { kGotoTagCount = 4 };
extern const GotoTagRow kGotoTagRows[kGotoTagCount];
void GetQZFilterActionList(bool ifActions, QZFilterActionList *list);
void GetQZActiveLinkActionList(bool ifActions, QZActiveLinkActionList *list);

/* Form-structure parts. The archive and audit readers take a cleared
 * structure. */
void GetQZCompoundSchema(QZCompoundSchema *schema);
void GetQZFieldMapping(QZFieldMappingStruct *mapping);
void GetQZPropList(QZPropList *list, bool offerFile);
void GetQZDisplayInstanceList(QZDisplayInstanceList *list, bool offerFile);
void GetQZArchiveInfoStruct(QZArchiveInfoStruct *archive);
void GetQZAuditInfoStruct(QZAuditInfoStruct *audit);

/* Permissions (`fieldPermission`: none/view/change, else
 * none/visible/hidden) and the limits of a field of `dataType`. */
void GetQZPermissionStruct(bool fieldPermission, QZPermissionStruct *entry);
void GetQZPermissionList(bool fieldPermission, QZPermissionList *list);
void GetQZFieldLimitStruct(uint32_t dataType, QZFieldLimitStruct *limit);

/* Character menus. Sub-menus nest as deep as the answers do. The label
 * ids of a query or SQL menu: up to five numbers of `text`, the first
 * `dflt` when the text is empty. */
void GetQZCharMenuStruct(QZCharMenuStruct *menu);
void GetQZCharMenuSSStruct(QZCharMenuSSStruct *menu);
void GetListOfMenuLabelIds(const char *text, long dflt, long ids[QZ_MAX_MENU_LABEL_FIELDS]);

/* Structure items of the export and import commands; the list reader
 * sets gExportFormat (1 definition text, 2 XML) for the rest of the
 * command. */
extern std::atomic<int> gExportFormat;
void GetQZStructItemStruct(QZStructItemStruct *item);
void GetQZStructItemList(QZStructItemList *list);

/* References, container owners and types, localized-text requests, status
 * histories, diaries and workflow locks (a lock key is read like a
 * password). */
void GetQZExtReferenceStruct(QZExtReferenceStruct *reference);
void GetQZReferenceStruct(QZReferenceStruct *reference);
void GetQZReferenceList(QZReferenceList *list);
void GetQZReferenceTypeList(QZReferenceTypeList *list, const char *prefix);
void GetQZContainerOwnerObj(QZContainerOwnerObj *owner, const char *prefix);
void GetQZContainerOwnerObjList(QZContainerOwnerObjList *list, const char *prefix);
void GetQZContainerTypeList(QZContainerTypeList *list, const char *prefix);
void GetQZLocalizedRequestStruct(QZLocalizedRequestStruct *request);
void GetQZLocalizedRequestList(QZLocalizedRequestList *list);
void GetQZStatusHistoryList(QZStatusHistoryList *list);
void GetQZDiaryList(QZDiaryList *list);
void GetQZWorkflowLockStruct(QZWorkflowLockStruct *lock);

/* The per-item lists of the multiple-field commands; a pointer list's
 * items answered false stay null. The limits of a pointer list take their
 * data types from `dataTypes`, or ask each when it is null. */
uint32_t GetQZDataType();
void GetQZBooleanList(QZBooleanList *list);
void GetQZFieldMappingList(QZFieldMappingList *list);
void GetQZUnsignedIntList(QZUnsignedIntList *list);
void GetQZNamePtrList(QZNamePtrList *list, const char *prefix);
void GetQZAccessNamePtrList(QZAccessNamePtrList *list, const char *prefix);
void GetQZTextStringList(QZTextStringList *list);
void GetQZValuePtrList(QZValuePtrList *list);
void GetQZUnsignedIntPtrList(QZUnsignedIntPtrList *list);
void GetQZFieldMappingPtrList(QZFieldMappingPtrList *list);
void GetQZPermissionListPtrList(bool fieldPermission, QZPermissionListPtrList *list);
void GetQZFieldLimitPtrList(const QZUnsignedIntList *dataTypes, QZFieldLimitPtrList *list);
void GetQZDisplayInstanceListPtrList(QZDisplayInstanceListPtrList *list);

/* The multi-form query: FROM list, selected fields, condition and sort. */
void GetQZValueStructIndent(QZValueStruct *value, bool offerFile, const char *prefix);
void GetQZMultiSchemaFieldIdStruct(QZMultiSchemaFieldIdStruct *field, const char *dflt, const char *prefix);
void GetQZMultiSchemaFieldIdList(QZMultiSchemaFieldIdList *list, const char *prefix);
void GetQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *source, bool plainForms, bool first,
                                     const char *prefix);
void GetQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *list, bool plainForms, const char *prefix);
void GetQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *node, const char *title, bool parent,
                                     const char *prefix);
void GetQZMultiSchemaSortList(QZMultiSchemaSortList *list);

/* A debugger breakpoint; false when its stage is invalid (the names it
 * read are released then). */
bool WFDFillBreakPt(QZWfdBreakpoint *breakpoint, bool idGiven);

/* ---- worker threads and sleeps ---- */

int LaunchThread(bool wait);
int LaunchNoWaitThread();
int LaunchWaitThread();
int ReleaseWaitingThreads();
int SleepTimer();
int MillisecondSleepTimer();
int RandomSleepTimer();
void RandomSleep(uint32_t lower, uint32_t upper);

/* ---- printers ---- */

void PrintQZBoolean(const char *label, QZBoolean value);
inline void PrintInt(const char *label, int32_t value) { DriverPutResultNumber(label, value); }
inline void PrintUInt(const char *label, uint32_t value) { DriverPutResultNumber(label, value); }
inline void PrintLong(const char *label, int32_t value) { DriverPutResultNumber(label, value); }
inline void PrintULong(const char *label, uint32_t value) { DriverPutResultNumber(label, value); }
void PrintPtr(const char *label, const void *value);
void PrintReal(const char *label, double value);
inline void PrintChar(const char *label, const char *value) {
  if (value == nullptr) {
    DriverPutResult(label, "\n");
  } else {
    DriverPutResult(label, " ", value, "\n");
  }
}
void PrintQZTime(const char *label, QZTime value);
void PrintQZTimestamp(const char *label, QZTimestamp value);
void PrintQZDate(const char *label, QZDate value);
inline void PrintQZInternalId(const char *label, QZInternalId value) { DriverPutResultNumber(label, value); }
void PrintQZTimestampList(const char *label, const char *more, const QZTimestampList *list);
void PrintQZUnsignedIntList(const char *label, const char *more, const QZUnsignedIntList *list);
void PrintQZEntryIdList(const char *label, const char *more, const QZEntryIdList *list);
void PrintQZInternalIdList(const char *label, const char *more, const QZInternalIdList *list);
void PrintQZLocaleList(const char *label, const char *more, const QZLocaleList *list);
void PrintQZNameList(const char *label, const char *more, const QZNameList *list);
void PrintQZAccessNameList(const char *label, const char *more, const QZAccessNameList *list);
void PrintQZServerNameList(const char *label, const char *more, const QZServerNameList *list);
void PrintQZTextStringList(const char *label, const char *itemLabel, const QZTextStringList *list);
void PrintQZStatusStruct(const QZStatusStruct *status);
void PrintQZStatusList(const QZStatusList *list);
void PrintQZStatusStructIndent(const char *indent, const QZStatusStruct *status);
void PrintQZStatusListIndent(const char *indent, const QZStatusList *list);
void PrintQZStatusListList(const QZStatusListList *list);
void PrintReturnCode(int code);
/* The word of a return code with its line end, as PrintReturnCode prints it. */
ResultText ReturnCodeWord(int code);
void PrintQZControlStruct(const QZControlStruct *control);

/* The prefix of a nested level: three blanks more, or none once the
 * prefix has 40 characters. */
std::string NestedPrefix(const char *prefix);

/* Values and entry data. */
extern thread_local bool bSvcEntryCall;
void PrintQZValueStruct(const char *prefix, const QZValueStruct *value);
void PrintQZValueList(const char *prefix, const QZValueList *list);
void PrintQZValueListList(const QZValueListList *list);
void PrintQZByteList(const char *label, const char *indent, const QZByteList *list);
void PrintQZCoordList(const char *label, const char *indent, const QZCoordList *list);
void PrintQZAttachProps(const char *label, const QZAttachStruct *attach);
void PrintQZAttachLocStruct(const char *label, const QZLocStruct *location);
void PrintQZCurrency(const char *label, const QZCurrencyStruct *currency);
void PrintQZBooleanList(const char *title, const QZBooleanList *list);
void PrintQZEntryListFieldStruct(const QZEntryListFieldStruct *item);
void PrintQZEntryListFieldList(const QZEntryListFieldList *list);
void PrintQZSortList(const QZSortList *list);
void PrintQZEntryListStruct(const QZEntryListStruct *item);
void PrintQZEntryListList(const QZEntryListList *list);
void PrintQZFieldValueStruct(const QZFieldValueStruct *item);
void PrintQZFieldValueList(const QZFieldValueList *list);
void PrintQZFieldValueListList(const QZFieldValueListList *list);
void PrintQZEntryListFieldValueStruct(const QZEntryListFieldValueStruct *item);
void PrintQZEntryListFieldValueList(const QZEntryListFieldValueList *list);
void PrintQZEntryBlockStruct(const QZEntryBlockStruct *block);
void PrintQZEntryBlockList(const QZEntryBlockList *list);
void PrintQZStatusHistoryList(const char *label, const QZStatusHistoryList *list);
void PrintQZDiaryList(const char *label, const QZDiaryList *list);
/* Decode through the client library and print; the decoder's code. */
int APIPrintDiary(const char *label, const char *text);
int APIPrintStatusHistory(const char *label, const char *text);
void APIPrintDiaryList(const char *label, const char *itemLabel, const QZTextStringList *list);

/* Qualifications, statistics results and indexes. */
void PrintQZQualifierStruct(const char *prefix, const QZQualifierStruct *qualifier);
void PrintQZRelOpStruct(const char *prefix, const QZRelOpStruct *node);
void PrintQZArithOpStruct(const char *prefix, const QZArithOpStruct *node);
void PrintQZFieldValueOrArithStruct(const char *prefix, const QZFieldValueOrArithStruct *operand);
void PrintQZStatisticsResultStruct(const char *prefix, const QZStatisticsResultStruct *result);
void PrintQZStatisticsResultList(const char *prefix, const QZStatisticsResultList *list);
void PrintQZIndexStruct(const QZIndexStruct *index);
void PrintQZIndexList(const QZIndexList *list);

/* Assignments. */
void PrintArithOperationLines(const char *prefix, uint32_t operation);
void PrintQZDDEStruct(const char *prefix, const QZDDEStruct *record);
void PrintQZAssignStruct(const char *prefix, const QZAssignStruct *assignment);
void PrintQZAssignFieldStruct(const char *prefix, const QZAssignFieldStruct *field);
void PrintQZAssignSQLStruct(const char *prefix, const QZAssignSQLStruct *sql);
void PrintQZAssignFilterApiStruct(const char *prefix, const QZAssignFilterApiStruct *api);
void PrintQZArithOpAssignStruct(const char *prefix, const QZArithOpAssignStruct *op);
void PrintQZFunctionAssignStruct(const char *prefix, const QZFunctionAssignStruct *function);
void PrintQZFieldAssignStruct(const QZFieldAssignStruct *item);
void PrintQZFieldAssignList(const QZFieldAssignList *list);
void PrintQZSetFieldsAction(const QZSetFieldsActionStruct *action);

/* Workflow actions: the lists take true for the action list and false for
 * the else list. */
void PrintQZMessageStruct(const QZMessageStruct *message);
void PrintQZFilterActionStruct(const QZFilterActionStruct *action);
void PrintQZActiveLinkActionStruct(const QZActiveLinkActionStruct *action);
void PrintQZFilterActionList(const QZFilterActionList *list, bool ifList);
void PrintQZActiveLinkActionList(const QZActiveLinkActionList *list, bool ifList);

/* Form-structure parts and properties (names from object_props.def and
 * display_props.def). */
extern const int kObjectPropNameCount;
extern const int kDisplayPropNameCount;
void PrintQZArchiveInfo(const QZArchiveInfoStruct *archive);
void PrintQZAuditInfo(const QZAuditInfoStruct *audit);
void PrintQZCompoundSchema(const QZCompoundSchema *schema);
void PrintQZCompoundSchemaList(const QZCompoundSchemaList *list);
void PrintQZObjectPropList(const char *prefix, const char *title, const QZPropList *list);
void PrintQZDisplayPropList(const char *prefix, const char *title, const QZPropList *list);
void PrintQZDisplayPropListList(const char *title, const char *itemLabel, const QZPropListList *list);
void PrintQZDisplayInstanceList(const QZDisplayInstanceList *list);
void PrintQZDisplayInstanceListList(const char *title, const QZDisplayInstanceListList *list);

/* Permissions and field limits. */
void PrintQZPermissionStruct(const QZPermissionStruct *permission, bool fieldPermission);
void PrintQZPermissionList(const QZPermissionList *list, bool fieldPermission);
void PrintQZPermissionListList(const char *title, const QZPermissionListList *list);
void PrintQZEnumItemList(const char *label, const char *more, const QZEnumItemList *list);
void PrintQZEnumQueryStruct(const char *label, const char *prefix, const QZEnumQueryStruct *query);
void PrintQZFieldLimitStruct(const QZFieldLimitStruct *limit);
void PrintQZFieldLimitList(const char *title, const QZFieldLimitList *list);

/* Character menus and qualifier lists. */
void PrintQZQualifierList(const char *prefix, const QZQualifierList *list);
void PrintQZCharMenuStruct(const char *prefix, const QZCharMenuStruct *menu);
void PrintQZCharMenuItemStruct(const char *prefix, const QZCharMenuItemStruct *item);

/* Groups, roles, users, the debugger's user context and structure items. */
void PrintQZGroupInfoStruct(const QZGroupInfoStruct *group);
void PrintQZGroupInfoList(const QZGroupInfoList *list);
void PrintQZRoleInfoList(const QZRoleInfoList *list);
void PrintQZUserInfoStruct(const QZUserInfoStruct *user);
void PrintQZUserInfoList(const QZUserInfoList *list);
void PrintQZWfdUserContext(const QZWfdUserContext *context);
void PrintQZStructItemStruct(const QZStructItemStruct *item);
void PrintQZStructItemList(const QZStructItemList *list);

/* Mappings, containers, references, bulk results, object change times and
 * the workflow debugger. */
void PrintQZFieldMapping(const char *label, const QZFieldMappingStruct *mapping);
void PrintQZFieldMappingList(const char *title, const QZFieldMappingList *list);
void PrintQZContainerOwnerObj(const char *prefix, const QZContainerOwnerObj *owner);
void PrintQZContainerOwnerObjList(const QZContainerOwnerObjList *list);
void PrintQZContainerInfo(const char *prefix, const QZContainerInfo *container);
void PrintQZContainerInfoList(const char *title, const char *itemPrefix, const QZContainerInfoList *list);
void PrintQZExtReferenceStruct(const char *prefix, const QZExtReferenceStruct *reference);
void PrintQZReferenceStruct(const char *prefix, const QZReferenceStruct *reference);
void PrintQZReferenceList(const QZReferenceList *list);
void PrintQZBulkEntryReturnList(const QZBulkEntryReturnList *list);
void PrintQZObjectChangeTimestamps(const char *prefix, const QZObjectChangeTimestamps *entry);
void PrintQZObjectChangeTimestampList(const QZObjectChangeTimestampList *list);
const char *WfdGetStageText(uint32_t stage);
void PrintWFDLocationStruct(const char *label, const QZWfdCurrentLocation *location);
void PrintWFDBreakpoint(const QZWfdBreakpoint *breakpoint, bool local);

/* ---- entry commands ---- */

/* The pieces of every handler: the result header with the return code;
 * whether a code lets the results be printed (0 or 1); the status list
 * printed and released, passing the code on. */
void PrintCallResult(const char *callName, int code);
bool Succeeded(int code);
int FinishStatus(QZStatusList *status, int code);

/* The middle of a handler in one: `call` (given the status list, it
 * returns the code) runs between the call hooks; then the result header
 * with the return code, `printResults` when the code lets results be
 * printed, and the status list printed and released. The call's code. */
template <typename Call, typename PrintResults>
int RunAPICall(const char *callName, Call call, PrintResults printResults) {
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : call(&status);
  EndAPICall(&status);
  PrintCallResult(callName, code);
  if (Succeeded(code)) printResults();
  return FinishStatus(&status, code);
}
/* As above for a call without results. */
template <typename Call>
int RunAPICall(const char *callName, Call call) {
  return RunAPICall(callName, call, [] {});
}

int APIQZGetEntry();
int APIQZGetMultipleEntries();
int APIQZSetEntry();
int APIQZCreateEntry();
int APIQZDeleteEntry();
int APIQZMergeEntry();
int APIQZGetListEntry();
int APIQZGetListEntryWithFields();
int APIQZGetOneEntryWithFields();
int APIQZGetListEntryBlocks();
int APIQZGetEntryStatistics();
int APIQZGetEntryBLOB();
int APIQZServiceEntry();
int APIQZLoadQZQualifierStruct();
int APIQZGetListEntryWithMultiSchemaFields();
void PrintQZMultiSchemaFieldValueStructIndent(const char *indent, const QZMultiSchemaFieldValueStruct *item);
void PrintQZMultiSchemaFieldValueListIndent(const char *indent, const QZMultiSchemaFieldValueList *row);
void PrintQZMultiSchemaFieldValueListList(const QZMultiSchemaFieldValueListList *rows);

/* ---- form, field and view commands ---- */

int APIQZGetSchema();
int APIQZSetSchema();
int APIQZCreateSchema();
int APIQZDeleteSchema();
int APIQZGetListSchema();
int APIQZGetField();
/* `choice` 1 lets byte-list values come from a file ("ssfwi", "csfwi"). */
int APIQZSetField(int choice);
int APIQZCreateField(int choice);
int SetFieldCommand();
int SetFieldWithChoiceCommand();
int CreateFieldCommand();
int CreateFieldWithChoiceCommand();
int APIQZDeleteField();
int APIQZDeleteMultipleFields();
int APIQZGetListField();
int APIQZGetMultipleFields();
int APIQZSetMultipleFields();
int APIQZCreateMultipleFields();
int APIQZGetVUI();
int APIQZSetVUI();
int APIQZCreateVUI();
int APIQZDeleteVUI();
int APIQZGetListVUI();
int APIQZGetMultipleSchemas();
int APIQZGetListSchemaWithAlias();
int APIQZGetMultipleVUIs();
int APIQZGetListExtSchemaCandidates();
int APIQZGetMultipleExtFieldCandidates();

/* ---- character-menu commands ---- */

int APIQZGetCharMenu();
int APIQZSetCharMenu();
int APIQZCreateCharMenu();
int APIQZDeleteCharMenu();
int APIQZGetListCharMenu();
int APIQZGetMultipleCharMenus();
int APIQZExpandCharMenu();
int APIQZExpandSSMenu();

/* ---- filter, active-link and escalation commands ---- */

/* The escalation-time reader (interval, or day, weekday and hour marks
 * with the minute) and the one-line time of the get-several command. */
void GetQZEscalationTmStruct(QZEscalationTmStruct *time);
void PrintQZEscalationTmLine(const QZEscalationTmStruct *time);
int APIQZGetFilter();
int APIQZSetFilter();
int APIQZCreateFilter();
int APIQZDeleteFilter();
int APIQZGetListFilter();
int APIQZGetMultipleFilters();
int APIQZGetActiveLink();
int APIQZSetActiveLink();
int APIQZCreateActiveLink();
int APIQZDeleteActiveLink();
int APIQZGetListActiveLink();
int APIQZGetMultipleActiveLinks();
int APIQZGetEscalation();
int APIQZSetEscalation();
int APIQZCreateEscalation();
int APIQZDeleteEscalation();
int APIQZGetListEscalation();
int APIQZGetMultipleEscalations();

/* ---- alert, encoding and localized-text commands ---- */

int APIQZGetLocalizedValue();
int APIQZGetMultipleLocalizedValues();
int APIQZCreateAlertEvent();
int APIQZRegisterForAlerts();
int APIQZDeregisterForAlerts();
int APIQZGetListAlertUser();
int APIQZGetAlertCount();
int APIQZDecodeAlertMessage();
int APIQZEncodeQZQualifierStruct();
int APIQZDecodeQZQualifierStruct();
int APIQZEncodeQZAssignStruct();
int APIQZDecodeQZAssignStruct();
int APIQZEncodeStatusHistory();
int APIQZEncodeDiary();

/* ---- server information ---- */

struct ServerOptionName {
  uint32_t code;
  const char *name;
};
extern const ServerOptionName kServerOptionNames[];
extern const int kServerOptionNameCount;
void GetQZServerInfoRequestList(uint32_t highest, QZServerInfoRequestList *list);
void PrintQZServerInfoStruct(const QZServerInfoStruct *item);
/* A request's option codes as one wrapped list (for tests and tools: no
 * command prints its request). */
void PrintQZServerInfoRequestList(const char *more, const QZServerInfoRequestList *list);
void PrintQZServerInfoList(const QZServerInfoList *list);
int APIQZGetServerInfo();

/* Statistics names (server_statistics.def), statistics printers, the
 * settings reader (a password option's value is never recorded) and the
 * other administration commands. */
extern const ServerOptionName kServerStatisticNames[];
extern const int kServerStatisticNameCount;
void PrintQZServerInfoStruct2(const QZServerInfoStruct *item);
void PrintQZServerInfoList2(const QZServerInfoList *list);
void GetQZServerInfoStruct(QZServerInfoStruct *entry);
void GetQZServerInfoList(QZServerInfoList *list);
int APIQZSetServerInfo();
int APIQZGetServerStatistics();
int APIQZGetListServer();
int APIQZGetTextForErrorMessage();
int APIQZGetListSQL();
int APIQZExecuteProcess();
int APIQZCloseNetworkConnections();
int APIQZSetLogging();
int APIQZSignal();
int APIQZValidateFormCache();

/* ---- XML document commands ---- */

/* Reads a file whole into an owned text ending with a NUL byte: 0, or 1
 * when it does not open, 2 when its text cannot be held. */
int ReadWholeFile(const char *path, char **text, size_t *size);
int APIQZXMLCreateEntry();
int APIQZXMLGetEntry();
int APIQZXMLSetEntry();
int APIQZXMLServiceEntry();
int APIQZParseXMLDocument();

/* ---- transaction, session-configuration and other entry-side commands ---- */

int APIQZGetListSQLForActiveLink();
int APIQZExecuteProcessForActiveLink();
int APIQZGetSessionConfiguration();
int APIQZSetSessionConfiguration();
int APIQZDateToJulianDate();
int APIQZJulianDateToDate();
int APIQZGetMultipleCurrencyRatioSets();
int APIQZGetCurrencyRatio();
int APIQZGetMultipleEntryPoints();
int APIQZBeginBulkEntryTransaction();
int APIQZEndBulkEntryTransaction();
int APIQZSetImpersonatedUser();
int APIQZGetClientCharSet();
int APIQZGetServerCharSet();
int APIQZBeginClientManagedTransaction();
int APIQZEndClientManagedTransaction();
int APIQZSetClientManagedTransaction();
int APIQZRemoveClientManagedTransaction();
int APIQZGetCacheEvent();

/* ---- container and support-file commands ---- */

int APIQZGetContainer();
int APIQZSetContainer();
int APIQZCreateContainer();
int APIQZDeleteContainer();
int APIQZGetListContainer();
int APIQZGetMultipleContainers();
int APIQZGetSupportFile();
int APIQZSetSupportFile();
int APIQZCreateSupportFile();
int APIQZDeleteSupportFile();
int APIQZGetListSupportFile();

/* ---- export and import commands ---- */

/* An export file name: 255 characters, the ending and the terminator. */
enum { kExportNameSize = 255 + 4 + 1 };
/* The ending rule of an export file name (`name` in a field of `size`
 * bytes): a name without ".def" or ".xml" (any case, after at least one
 * character) takes the ending of `format` (1 ".def", otherwise ".xml");
 * ".def" with format 2 flips the XML bit of every item, ".xml" with format
 * 1 sets it. False when the ending does not fit. */
bool ApplyExportEnding(char *name, size_t size, int format, QZStructItemList *items);
int APIQZExport();
int APIQZExportToFile();
int APIQZImport();
int APIQZUnImport();

/* ---- user, group, role and application-state commands ---- */

int APIQZGetListGroup();
int APIQZGetListRole();
int APIQZGetListApplicationState();
int APIQZGetApplicationState();
int APIQZSetApplicationState();
int APIQZGetListUser();
int APIQZVerifyUser();

/* ---- workflow-debugger commands ---- */

int APIQZGetObjectChangeTimes();
int APIWFDExecute();
int APIWFDGetStackLocation();
int APIWFDGetFieldValues();
int APIWFDSetFieldValues();
int APIWFDGetDebugMode();
int APIWFDSetDebugMode();
int APIWFDDoSetDebugMode(QZULong32 mode);
int APIWFDGetFilterQual();
int APIWFDSetQualifierResult();
int APIQZRunEscalation();
int APIWFDTerminateAPI();
int APIWFDGetKeyword();
int APIWFDGetUserContext();
int APIWFDRmtSetBreakPt();
int APIWFDRmtClrBreakPt();
int APIWFDRmtListBreakPt();
int APIWFDRmtClearBpList();

/* ---- image commands ---- */

/* A name the server returned is safe for a file name when it is not
 * empty and holds neither "/" nor "..". */
bool SafeServerName(const char *name);
/* "<directory>/<name>.<type>" into `path`; false when the name or a
 * non-empty type is not safe or the path does not fit. */
bool BuildImagePath(const char *directory, const char *name, const char *type, char *path, size_t size);
int APIQZGetListImage();
int APIQZGetImage();
int APIQZGetMultipleImages();
int APIQZSetImage();
int APIQZCreateImage();
int APIQZDeleteImage();

/* ---- built-in and session commands ---- */

int APIQZInitialization();
int APIQZTermination();
int APIQZSetServerPortCommand();
int APIQZSetServerPort(bool interactive);
int DriverVersionCommand();
int ExecuteCommand();
int OpenOutputCommand();
int CloseOutputCommand();
int RecordCommand();
int StopRecordCommand();
int BeginLoopCommand();
int EndLoopCommand();
int LogCommand();

#endif
