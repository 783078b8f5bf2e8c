/*
 * The prompt readers of scalar values and simple lists: each prints its
 * prompt with the default, reads one answer line and converts it. Text
 * answers that are a whole substitution token take a value the thread saved
 * from an earlier result or its control record. Also the "log" command and
 * the date and time-of-day conversions of prompts and printers.
 */
#include <ctype.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

const char *const kPositions[3] = {"FIRST", "SECOND", "LAST"};

/* The saved value a "$..._ID...$" token names, or null when the line is no
 * such token. */
const char *IdentifierToken(const ThreadControlBlock *tcb, const char *line) {
  if (strcmp(line, "$CREATE_ENTRY_ID$") == 0) return tcb->createdEntryId;
  struct Group {
    const char *infix;
    const SavedListIds *ids;
  } const groups[] = {{"LIST", &tcb->listIds}, {"GLE_LIST", &tcb->gleIds}};
  for (const Group &group : groups) {
    for (int position = 0; position < 3; ++position) {
      char token[64];
      snprintf(token, sizeof token, "$%s_%s_ID$", kPositions[position], group.infix);
      if (strcmp(line, token) == 0) return group.ids->ids[position][0];
      for (int part = 0; part < kIdParts; ++part) {
        snprintf(token, sizeof token, "$%s_%s_ID_%d$", kPositions[position], group.infix, part + 1);
        if (strcmp(line, token) == 0) return group.ids->ids[position][part];
      }
    }
  }
  return nullptr;
}

/* Replaces a line that is a whole token by its value. */
void Substitute(ThreadControlBlock *tcb) {
  char *line = tcb->lineBuffer;
  /* Every token starts with "$". */
  if (line[0] != '$') return;
  const char *value = nullptr;
  if (strstr(line, "_ID") != nullptr) {
    value = IdentifierToken(tcb, line);
  } else if (strcmp(line, "$USER$") == 0) {
    value = tcb->control.user;
  } else if (strcmp(line, "$PASSWORD$") == 0) {
    value = tcb->control.password;
  } else if (strcmp(line, "$SERVER$") == 0) {
    value = tcb->control.server;
  } else if (strcmp(line, "$SCHEMA$") == 0) {
    value = tcb->firstSchemaName;
  }
  if (value != nullptr) {
    char copy[kLineSize];
    CopyField(copy, sizeof copy, value);
    CopyField(line, kLineSize, copy);
  }
}

const char *ReadAnswer(const char *prompt, const char *dflt, bool secret) {
  DriverPutPrompt(prompt);
  GetInputLine(secret);
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb->lineBuffer[0] == '\0') return dflt;
  Substitute(tcb);
  return tcb->lineBuffer;
}

/* The answer line as typed, or null when it is empty. */
const char *ReadNumber(const char *prompt) {
  DriverPutPrompt(prompt);
  GetInputLine();
  const char *line = GetThreadControlBlockPtr()->lineBuffer;
  return line[0] == '\0' ? nullptr : line;
}

/* Reads an answer as atoll does, refusing what does not fit from `lowest`
 * to `highest`: true with the value, or false after the refusal's message
 * (the caller asks again at standard input). In a script the refusal
 * marks the command and gives `dflt`. */
bool ReadWhole(const char *line, long long lowest, long long highest, long long dflt, long long shownLowest,
               long long *value) {
  errno = 0;
  long long read = strtoll(line, nullptr, 10);
  if (errno != ERANGE && read >= lowest && read <= highest) {
    *value = read;
    return true;
  }
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (CurrentInputIsStandard()) {
    DriverPrintWarning(" **** %s does not fit %lld to %lld; enter another\n", line, shownLowest, highest);
    return false;
  }
  DriverPrintError(" **** %s does not fit %lld to %lld; the command fails\n", line, shownLowest, highest);
  tcb->answerRefused = true;
  *value = dflt;
  return true;
}

/* A whole number from `lowest` to `highest`, asked until one fits; the
 * refusal names the range from `shownLowest`. */
long long GetWhole(const char *prompt, long long lowest, long long highest, long long dflt, long long shownLowest) {
  for (;;) {
    const char *line = ReadNumber(prompt);
    if (line == nullptr) return dflt;
    long long value;
    if (ReadWhole(line, lowest, highest, dflt, shownLowest, &value)) return value;
  }
}
long long GetWhole(const char *prompt, long long lowest, long long highest, long long dflt) {
  return GetWhole(prompt, lowest, highest, dflt, lowest);
}

/* The refusal of a list whose array cannot be allocated; true when the
 * count is to be asked again. */
bool RefuseAllocation(QZULong32 count, size_t itemSize) {
  if (CurrentInputIsStandard()) {
    DriverPrintWarning(" **** No memory for %u items of %zu bytes; enter another count\n", count, itemSize);
    return true;
  }
  DriverPrintError(" **** No memory for %u items of %zu bytes; the command fails\n", count, itemSize);
  GetThreadControlBlockPtr()->answerRefused = true;
  return false;
}

void SaveIds(SavedListIds *saved, uint32_t count, const QZEntryIdList *(*entry)(const void *, uint32_t),
             const void *list) {
  memset(saved, 0, sizeof *saved);
  if (count == 0) return;
  const uint32_t picks[3] = {0, count > 1 ? 1u : 0u, count - 1};
  for (int position = 0; position < 3; ++position) {
    const QZEntryIdList *id = entry(list, picks[position]);
    for (uint32_t part = 0; id != nullptr && part < id->numItems && part < kIdParts; ++part) {
      if (id->entryIdList != nullptr) CopyField(saved->ids[position][part], kIdPartSize, id->entryIdList[part]);
    }
  }
}

}  // namespace

void CopyField(char *field, size_t size, const char *text) {
  if (size == 0) return;
  if (text == nullptr) text = "";
  size_t length = strnlen(text, size - 1);
  memmove(field, text, length);
  field[length] = '\0';
}

QZBoolean GetQZBoolean(const char *prompt, QZBoolean dflt) {
  const char *line = ReadNumber(prompt);
  if (line == nullptr) return dflt;
  return (strcmp(line, "T") == 0 || strcmp(line, "t") == 0) ? QZ_TRUE : QZ_FALSE;
}

bool Ask(const char *question, QZBoolean dflt) { return GetQZBoolean(question, dflt) != 0; }

void ReadSchemaName(char *name) { GetCharInto("Schema name: ", "", name, sizeof(QZNameType)); }

TextChanges AskTextChanges(char **helpText, char *owner, size_t ownerSize, char **changeDiary, const char *ownerPrompt,
                           const char *diaryPrompt) {
  TextChanges changes;
  changes.helpText = AskFor("Change help text? (F): ", [&] {
    GetMallocChar("   Help Text (): ", "", helpText);
    return *helpText;
  });
  changes.owner = AskFor("Change owner? (F): ", [&] {
    GetCharInto(ownerPrompt, "", owner, ownerSize);
    return owner;
  });
  changes.changeDiary = AskFor("Add to change diary? (F): ", [&] {
    GetMallocChar(diaryPrompt, "", changeDiary);
    return *changeDiary;
  });
  return changes;
}

int32_t GetInt(const char *prompt, int32_t dflt) {
  return static_cast<int32_t>(GetWhole(prompt, INT32_MIN, INT32_MAX, dflt));
}

/* A negative answer is refused as any other that does not fit, with the
 * range the prompt takes (0 included). */
uint32_t GetUnsignedInt(const char *prompt, uint32_t dflt) {
  return static_cast<uint32_t>(GetWhole(prompt, 0, UINT32_MAX, dflt));
}

int64_t GetLong(const char *prompt, int64_t dflt) { return GetWhole(prompt, INT64_MIN, INT64_MAX, dflt); }

int32_t GetLong32(const char *prompt, int32_t dflt) {
  return static_cast<int32_t>(GetWhole(prompt, INT32_MIN, INT32_MAX, dflt));
}

uint32_t GetULong32(const char *prompt, uint32_t dflt) {
  return static_cast<uint32_t>(GetWhole(prompt, 0, UINT32_MAX, dflt));
}

double GetReal(const char *prompt, double dflt) {
  const char *line = ReadNumber(prompt);
  return line == nullptr ? dflt : atof(line);
}

QZTimestamp GetQZTimestamp(const char *prompt, QZTimestamp dflt) {
  return static_cast<QZTimestamp>(static_cast<uint32_t>(GetWhole(prompt, INT32_MIN, UINT32_MAX, dflt)));
}

void *ReadAnswerCount(const char *prompt, QZULong32 *count, size_t itemSize, QZULong32 dflt) {
  for (;;) {
    *count = GetUnsignedInt(prompt, dflt);
    if (*count == 0) return nullptr;
    void *array = calloc(*count, itemSize);
    if (array != nullptr) return array;
    QZULong32 refused = *count;
    *count = 0;
    if (!RefuseAllocation(refused, itemSize)) return nullptr;
  }
}

void *AnswerCalloc(size_t count, size_t itemSize) {
  if (count == 0) return nullptr;
  void *array = calloc(count, itemSize);
  if (array == nullptr) {
    DriverPrintError(" **** No memory for %zu items of %zu bytes; the command fails\n", count, itemSize);
    GetThreadControlBlockPtr()->answerRefused = true;
  }
  return array;
}

bool AnswerRefused() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb == nullptr || !tcb->answerRefused) return false;
  tcb->answerRefused = false;
  return true;
}

bool RefuseAnswer(const char *answer, const char *takes) {
  if (CurrentInputIsStandard()) {
    DriverPrintWarning(" **** %s is not one of %s; enter another\n", answer, takes);
    return true;
  }
  DriverPrintError(" **** %s is not one of %s; the command fails\n", answer, takes);
  GetThreadControlBlockPtr()->answerRefused = true;
  return false;
}

const char *GetChar(const char *prompt, const char *dflt) { return ReadAnswer(prompt, dflt, false); }

const char *GetSecretChar(const char *prompt, const char *dflt) { return ReadAnswer(prompt, dflt, true); }

void GetMallocChar(const char *prompt, const char *dflt, char **out) {
  const char *answer = GetChar(prompt, dflt);
  *out = answer != nullptr ? strdup(answer) : nullptr;
}

void CopyAnswer(char *field, size_t size, const char *answer) {
  size_t length = strlen(answer);
  if (length >= size) {
    DriverPrintWarning(" **** Answer longer than %u characters cut to fit\n", static_cast<unsigned>(size - 1));
    if (size == 0) return;
    length = size - 1;
  }
  memmove(field, answer, length);
  field[length] = '\0';
}

void GetCharInto(const char *prompt, const char *dflt, char *field, size_t size, bool secret) {
  /* The default is kept apart from the line the answer is read into (an
   * empty one, the usual, needs no copy). */
  char keep[kLineSize];
  if (dflt == nullptr || dflt[0] == '\0') {
    dflt = "";
  } else {
    CopyField(keep, sizeof keep, dflt);
    dflt = keep;
  }
  CopyAnswer(field, size, ReadAnswer(prompt, dflt, secret));
}

QZDate GetDate(const char *prompt, QZDate dflt) {
  const char *answer = GetChar(prompt, "");
  QZDate julianDay = dflt;
  if (answer[0] == '\0' || GetJDValue(answer, &julianDay) != 0) return dflt;
  return julianDay;
}

/* ---- list readers ---- */

void GetQZEntryIdList(QZEntryIdList *list) {
  list->entryIdList = ReadCounted<QZEntryIdType>("   Number of entry ids (0): ", &list->numItems);
  if (list->numItems == 0) return;
  if (list->entryIdList == nullptr) return;
  for (uint32_t i = 0; i < list->numItems; ++i) {
    CopyField(list->entryIdList[i], sizeof(QZEntryIdType), GetChar("   Entry Id (): ", ""));
  }
}

void GetQZInternalIdList(QZInternalIdList *list) {
  list->internalIdList = ReadCounted<QZInternalId>("   Number of ids (0): ", &list->numItems);
  if (list->numItems == 0) return;
  if (list->internalIdList == nullptr) return;
  for (uint32_t i = 0; i < list->numItems; ++i) {
    list->internalIdList[i] = GetULong32("   Id (1): ", 1);
  }
}

void GetQZTimestampList(QZTimestampList *list) {
  list->timestampList = ReadCounted<QZTimestamp>("Number of timestamps (0): ", &list->numItems);
  if (list->numItems == 0) return;
  if (list->timestampList == nullptr) return;
  for (uint32_t i = 0; i < list->numItems; ++i) {
    list->timestampList[i] = GetQZTimestamp("   Timestamp (0): ", 0);
  }
}

void GetQZSchemaTypeList(QZUnsignedIntList *list) {
  list->unsignedIntList = ReadCounted<QZULong32>("   Number of values (0): ", &list->numItems);
  if (list->numItems == 0) return;
  if (list->unsignedIntList == nullptr) return;
  for (uint32_t i = 0; i < list->numItems; ++i) {
    uint32_t type = GetULong32("Type of schema (all,regular,join,view,uplink,downlink,dialog,vendor) (0-6,8) (0): ", 0);
    if (GetQZBoolean("Include hidden schemas (T): ", QZ_TRUE)) type += 1024;
    list->unsignedIntList[i] = type;
  }
}

void GetQZNameList(QZNameList *list, const char *indent) {
  if (indent == nullptr) indent = "";
  char prompt[512];
  snprintf(prompt, sizeof prompt, "%s   Number of names (0): ", indent);
  list->numItems = GetUnsignedInt(prompt, 0);
  list->nameList = nullptr;
  if (list->numItems == 0) return;
  list->nameList = static_cast<QZNameType *>(AnswerCalloc(list->numItems, sizeof(QZNameType)));
  if (list->nameList == nullptr) return;
  snprintf(prompt, sizeof prompt, "%s      Name (): ", indent);
  for (uint32_t i = 0; i < list->numItems; ++i) CopyField(list->nameList[i], sizeof(QZNameType), GetChar(prompt, ""));
}

/* ---- "log": the thread's control record ---- */

int GetQZControlStruct() {
  QZControlStruct *control = GetControlStructPtr();
  char prompt[2 * kLineSize + 64];
  DriverPutPrompt("Control record:\n");
  snprintf(prompt, sizeof prompt, "   Authentication string (%s) : ", control->authString);
  GetCharInto(prompt, control->authString, control->authString, sizeof control->authString);
  snprintf(prompt, sizeof prompt, "   User name (%s) : ", control->user);
  GetCharInto(prompt, control->user, control->user, sizeof control->user);
  control->password[0] = '\0';
  GetCharInto("   Password () : ", "", control->password, sizeof control->password, true);

  QZLocalizationInfo *locale = &control->localeInfo;
  char current[sizeof locale->locale + sizeof locale->charSet + 1];
  if (locale->charSet[0] != '\0') {
    snprintf(current, sizeof current, "%s.%s", locale->locale, locale->charSet);
  } else {
    snprintf(current, sizeof current, "%s", locale->locale);
  }
  snprintf(prompt, sizeof prompt, "   Locale[.charSet] (%s) : ", current);
  char answer[kLineSize];
  CopyField(answer, sizeof answer, GetChar(prompt, current));
  char *separator = strpbrk(answer, ".;");
  if (separator != nullptr) *separator = '\0';
  CopyAnswer(locale->locale, sizeof locale->locale, answer);
  if (separator != nullptr) {
    CopyAnswer(locale->charSet, sizeof locale->charSet, separator + 1);
  } else {
    locale->charSet[0] = '\0';
  }
  snprintf(prompt, sizeof prompt, "   Time zone (%s) : ", locale->timeZone);
  GetCharInto(prompt, locale->timeZone, locale->timeZone, sizeof locale->timeZone);
  snprintf(prompt, sizeof prompt, "   Server (%s) : ", control->server);
  GetCharInto(prompt, control->server, control->server, sizeof control->server);
  return 0;
}

int LogCommand() { return GetQZControlStruct(); }

/* ---- saved identifiers ---- */

void SaveEntryListEntryIds(const QZEntryListList *entryList) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  uint32_t count = entryList != nullptr && entryList->entryListList != nullptr ? entryList->numItems : 0;
  SaveIds(&tcb->gleIds, count,
          [](const void *list, uint32_t i) -> const QZEntryIdList * {
            return &static_cast<const QZEntryListList *>(list)->entryListList[i].entryId;
          },
          entryList);
}

void SaveEntryListFieldValueEntryIds(const QZEntryListFieldValueList *entryList) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  uint32_t count = entryList != nullptr && entryList->entryListFieldValueList != nullptr ? entryList->numItems : 0;
  SaveIds(&tcb->listIds, count,
          [](const void *list, uint32_t i) -> const QZEntryIdList * {
            return &static_cast<const QZEntryListFieldValueList *>(list)->entryListFieldValueList[i].entryId;
          },
          entryList);
}

void SaveCreateEntryId(const char *entryId) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  CopyField(tcb->createdEntryId, sizeof tcb->createdEntryId, entryId);
}

void SaveFirstSchemaListName(const QZNameList *nameList) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  tcb->firstSchemaName[0] = '\0';
  if (nameList != nullptr && nameList->numItems > 0 && nameList->nameList != nullptr) {
    CopyField(tcb->firstSchemaName, sizeof tcb->firstSchemaName, nameList->nameList[0]);
  }
}

/* ---- dates and times of day ---- */

int GetJDValue(const char *text, QZDate *julianDay) {
  const char *p = text;
  bool negative = *p == '-';
  if (negative) ++p;
  static const char kShape[] = "dddd-dd-dd";
  for (size_t i = 0; i < sizeof kShape - 1; ++i) {
    bool digit = isdigit(static_cast<unsigned char>(p[i])) != 0;
    if (kShape[i] == 'd' ? !digit : p[i] != '-') return 8957;
  }
  QZDateStruct date;
  date.year = (p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
  if (negative) date.year = -date.year;
  date.month = (p[5] - '0') * 10 + (p[6] - '0');
  date.day = (p[8] - '0') * 10 + (p[9] - '0');
  QZStatusList status = {0, nullptr};
  int day = 0;
  QZDateToJulianDate(nullptr, &date, &day, &status);
  int result = 0;
  if (status.numItems > 0 && status.statusList != nullptr && status.statusList[0].messageType > 1) {
    result = status.statusList[0].messageNum;
  } else {
    *julianDay = day;
  }
  FreeQZStatusList(&status, QZ_FALSE);
  return result;
}

int GetDateString(QZDate julianDay, char *buffer, size_t size) {
  QZStatusList status = {0, nullptr};
  QZDateStruct date = {0, 0, 0};
  QZJulianDateToDate(nullptr, julianDay, &date, &status);
  int result = 0;
  if (status.numItems > 0 && status.statusList != nullptr && status.statusList[0].messageType > 1) {
    result = status.statusList[0].messageNum;
  }
  FreeQZStatusList(&status, QZ_FALSE);
  snprintf(buffer, size, "%.4d-%.2d-%.2d", static_cast<int>(date.year), static_cast<int>(date.month),
           static_cast<int>(date.day));
  return result;
}

void GetTODString(QZTime seconds, char *buffer, size_t size) {
  int32_t inDay = ((seconds % 86400) + 86400) % 86400;
  int hours = inDay / 3600;
  const char *half = hours <= 12 ? "AM" : "PM";
  if (hours > 12) hours -= 12;
  snprintf(buffer, size, "%.2d:%.2d:%.2d %s", hours, (inDay / 60) % 60, inDay % 60, half);
}
