/*
 * A recording fake of the client library's entry points that the driver
 * calls, for the driver's tests: each call appends one line to the file
 * named by QZ_FAKE_TRACE (when set) with the control record's members as the
 * call sees them (the password only by its length) or the structures it
 * receives, in a compact text of this file's own (qualifiers in the kit's
 * text form). A server named "fail" makes QZInitialization fail with an
 * error entry. The entry calls answer fixed results chosen by the form
 * name; the structure services (release routines, text form) are the real
 * library's, linked behind this one.
 */
#include <qzapi.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// The attribute makes the compiler check each call's arguments against its format. It sits on a
// separate declaration because GCC does not accept it in this place on a definition.
void Trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char *format, ...) {
  // The variable is looked up at each call, so no setup step is needed and a changed name takes
  // effect with the next line.
  const char *path = getenv("QZ_FAKE_TRACE");
  if (path == nullptr || path[0] == '\0') return;
  // Opening in append mode and closing again for each line keeps the lines of earlier calls and
  // puts each one on disk before the fake returns, even if the driver ends abruptly later. If the
  // file cannot be opened, the line is dropped and the call still answers.
  FILE *file = fopen(path, "a");
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  vfprintf(file, format, args);
  va_end(args);
  fclose(file);
}

// Writes the session data that the initialization and termination calls see. The password goes in
// as a length, so a test can tell that it arrived without the text landing in the file.
void TraceControl(const char *call, const QZControlStruct *c) {
  Trace("%s auth=[%s] user=[%s] password=%zu locale=[%s] charSet=[%s] timeZone=[%s] server=[%s]\n", call,
        c->authString, c->user, strlen(c->password), c->localeInfo.locale, c->localeInfo.charSet,
        c->localeInfo.timeZone, c->server);
}

// Replaces whatever the list held, without releasing it, so callers pass a list that owns nothing.
// The entry and its texts are separate heap blocks that FreeQZStatusList below takes apart. The
// message type is returned so that a fake can hand it on as its own result code in one statement.
int AddStatus(QZStatusList *status, unsigned type, int number, const char *text, const char *appended) {
  status->numItems = 1;
  status->statusList = static_cast<QZStatusStruct *>(calloc(1, sizeof(QZStatusStruct)));
  status->statusList[0].messageType = type;
  status->statusList[0].messageNum = number;
  status->statusList[0].messageText = strdup(text);
  status->statusList[0].appendedText = appended != nullptr ? strdup(appended) : nullptr;
  return static_cast<int>(type);
}

}  // namespace

extern "C" {

// The server name decides the outcome. With "fail" the session id is left as it was and the
// server's name becomes the appended text of the error; any other name opens a session.
QZ_EXPORT int QZInitialization(QZControlStruct *control, QZStatusList *status) {
  TraceControl("QZInitialization", control);
  if (strcmp(control->server, "fail") == 0) {
    return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 90, "Cannot establish a network connection to the server",
                     control->server);
  }
  // The session id just has to be non-null, as the termination and port calls test for that alone;
  // the address of the control record serves.
  control->sessionId = control;
  return 0;
}

QZ_EXPORT int QZTermination(QZControlStruct *control, QZStatusList *status) {
  TraceControl("QZTermination", control);
  // Without a session the call is refused, which also happens on a second termination, because the
  // first one clears the id.
  if (control->sessionId == nullptr) return AddStatus(status, 3, 0, "No session", nullptr);
  control->sessionId = nullptr;
  return 0;
}

QZ_EXPORT int QZSetServerPort(QZControlStruct *control, const char *server, int port, int program,
                              QZStatusList *status) {
  // The line is written before the session is checked, so a refused call shows up in the trace as
  // well.
  Trace("QZSetServerPort server=[%s] port=%d program=%d\n", server, port, program);
  if (control->sessionId == nullptr) return AddStatus(status, 3, 0, "No session", nullptr);
  return 0;
}

/* Julian day numbers of the proleptic Gregorian calendar. */
QZ_EXPORT int QZDateToJulianDate(QZControlStruct *, const QZDateStruct *date, int *julianDate,
                                 QZStatusList *status) {
  // The year is counted from March so that the leap day falls at its end: `a` is 1 for January and
  // February and 0 otherwise, and `m` runs from 0 for March to 11 for February. For 1 January
  // 2000, a = 1, y = 6799 and m = 10; the sum 1 + 306 + 2481635 + 1699 - 67 + 16 - 32045 gives
  // 2451545.
  long a = (14 - date->month) / 12;
  long y = date->year + 4800 - a;
  long m = date->month + 12 * a - 3;
  // The bounds are the same for each month. On a refusal the output number is not written.
  if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31) {
    return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 8957, "Invalid date", nullptr);
  }
  *julianDate = static_cast<int>(date->day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
  return 0;
}

// The inverse of the conversion above. `b` counts centuries, `d` the years within the century, `e`
// the days since 1 March and `m` the months since March. For 2451545: a = 2483589, b = 67, c =
// 36465, d = 99, e = 306 and m = 10, which leads back to day 1, month 1, year 2000.
QZ_EXPORT int QZJulianDateToDate(QZControlStruct *, int julianDate, QZDateStruct *date, QZStatusList *) {
  long a = julianDate + 32044;
  long b = (4 * a + 3) / 146097;
  long c = a - 146097 * b / 4;
  long d = (4 * c + 3) / 1461;
  long e = c - 1461 * d / 4;
  long m = (5 * e + 2) / 153;
  date->day = static_cast<QZLong32>(e - (153 * m + 2) / 5 + 1);
  // The term m / 10 is 1 for January and February alone: they wrap round to months 1 and 2 here
  // and add the missing year in the next statement.
  date->month = static_cast<QZLong32>(m + 3 - 12 * (m / 10));
  date->year = static_cast<QZLong32>(100 * b + d - 4800 + m / 10);
  return 0;
}

// Releases what AddStatus builds. The list is emptied afterwards, so a second call on it finds
// nothing to free. freeItself may be set only when the list structure is itself a heap block,
// since it is then freed too.
QZ_EXPORT void FreeQZStatusList(QZStatusList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  for (QZULong32 i = 0; i < value->numItems && value->statusList != nullptr; ++i) {
    free(value->statusList[i].messageText);
    free(value->statusList[i].appendedText);
  }
  free(value->statusList);
  value->numItems = 0;
  value->statusList = nullptr;
  if (freeItself) free(value);
}

}  // extern "C"

/* ---- the entry calls ---- */

namespace {

// The quotes keep a null pointer, written as null, apart from a text that reads "null" and from an
// empty text.
std::string Text(const char *text) { return text != nullptr ? std::string("\"") + text + "\"" : "null"; }

// Writes the data type number, a colon and the content. The type selects the union member to read,
// so a wrong type in a driver's request shows up as a different prefix and not just as odd
// content.
std::string ValueText(const QZValueStruct &v) {
  char buffer[64];
  std::string out = std::to_string(v.dataType) + ":";
  switch (v.dataType) {
    case QZ_DATA_TYPE_KEYWORD:
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
    // Keywords, enums, bit masks and unsigned numbers are all printed from the one unsigned
    // member; the type number in front tells them apart.
    case QZ_DATA_TYPE_ULONG: return out + std::to_string(v.u.ulongVal);
    case QZ_DATA_TYPE_INTEGER: return out + std::to_string(v.u.intVal);
    case QZ_DATA_TYPE_REAL:
      snprintf(buffer, sizeof buffer, "%g", v.u.realVal);
      return out + buffer;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: return out + Text(v.u.charVal);
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_TIMEOFDAY: return out + std::to_string(v.u.timeVal);
    case QZ_DATA_TYPE_BYTES: {
      const QZByteList *b = v.u.byteListVal;
      if (b == nullptr) return out + "null";
      out += "type=" + std::to_string(b->type) + "[";
      for (QZULong32 i = 0; i < b->numItems && b->bytes != nullptr; ++i) {
        // Two digits for each byte keep the joined text unambiguous: the bytes 0 and 7 with list
        // type 3 give type=3[0007].
        snprintf(buffer, sizeof buffer, "%02x", b->bytes[i]);
        out += buffer;
      }
      return out + "]";
    }
    case QZ_DATA_TYPE_ATTACH: {
      const QZAttachStruct *a = v.u.attachVal;
      if (a == nullptr) return out + "null";
      out += "name=" + Text(a->name) + ",orig=" + std::to_string(a->origSize) + ",comp=" +
             std::to_string(a->compSize) + ",loc=" + std::to_string(a->loc.locType);
      // The file name and the buffer share a union, so each is read only when the location type
      // says that it is the one stored.
      if (a->loc.locType == QZ_LOC_FILENAME) out += ",file=" + Text(a->loc.u.filename);
      if (a->loc.locType == QZ_LOC_BUFFER) {
        out += ",size=" + std::to_string(a->loc.u.buf.bufSize) + ",buf=" +
               Text(reinterpret_cast<const char *>(a->loc.u.buf.buffer));
      }
      return out;
    }
    case QZ_DATA_TYPE_CURRENCY: {
      const QZCurrencyStruct *c = v.u.currencyVal;
      if (c == nullptr) return out + "null";
      // Amount, currency code and conversion date are followed by just the number of functional
      // currencies, as in "10.00"/"EUR"/1700000000/1.
      return out + Text(c->value) + "/" + Text(c->currencyCode) + "/" + std::to_string(c->conversionDate) + "/" +
             std::to_string(c->funcCurrencyList.numItems);
    }
    case QZ_DATA_TYPE_COORDS: {
      const QZCoordList *c = v.u.coordListVal;
      if (c == nullptr) return out + "null";
      for (QZULong32 i = 0; i < c->numItems && c->coordList != nullptr; ++i) {
        // Points follow each other without a separator, for example (1,2)(-3,4); a list without
        // points leaves nothing after the colon.
        out += "(" + std::to_string(c->coordList[i].x) + "," + std::to_string(c->coordList[i].y) + ")";
      }
      return out;
    }
    // A type without a printed form, such as an empty value, still shows its number, followed by a
    // dash.
    default: return out + "-";
  }
}

// Gives {id=type:content ...} in the order of the list, so a test also sees the order in which the
// driver sent the fields. A null list reads null and an empty one {}.
std::string FieldValuesText(const QZFieldValueList *list) {
  if (list == nullptr) return "null";
  std::string out = "{";
  for (QZULong32 i = 0; i < list->numItems && list->fieldValueList != nullptr; ++i) {
    if (i > 0) out += " ";
    out += std::to_string(list->fieldValueList[i].fieldId) + "=" + ValueText(list->fieldValueList[i].value);
  }
  return out + "}";
}

// The parts of a join entry's id are joined by a bar, as in [A00000000000002|B00000000000007]; a
// plain entry has one part and no bar.
std::string EntryIdText(const QZEntryIdList *id) {
  if (id == nullptr) return "null";
  std::string out = "[";
  for (QZULong32 i = 0; i < id->numItems && id->entryIdList != nullptr; ++i) {
    if (i > 0) out += "|";
    out += id->entryIdList[i];
  }
  return out + "]";
}

// Null and () stay distinct in the trace, so a test can tell a list that was not passed from one
// that was passed empty.
std::string IdsText(const QZInternalIdList *ids) {
  if (ids == nullptr) return "null";
  std::string out = "(";
  for (QZULong32 i = 0; i < ids->numItems && ids->internalIdList != nullptr; ++i) {
    if (i > 0) out += ",";
    out += std::to_string(ids->internalIdList[i]);
  }
  return out + ")";
}

/* The qualifier in the kit's own text form. */
std::string QualifierText(const QZQualifierStruct *qualifier) {
  if (qualifier == nullptr) return "null";
  char *text = nullptr;
  // The text comes back as a heap block that this function owns and frees once it is copied. A
  // failure is written as a question mark with its code, so a qualifier that cannot be put into
  // text still leaves a trace line.
  int code = BuildQualifierStructText(qualifier, &text);
  if (code != 0) return "?" + std::to_string(code);
  if (text == nullptr) return "-";
  std::string out = text;
  free(text);
  return out;
}

// Puts the requested columns (id, width, separator) and the sort order (id, direction) into one
// piece for the list calls. Unlike the other helpers it shows a null list and an empty one alike,
// as <>.
std::string ShapeText(const QZEntryListFieldList *fields, const QZSortList *sort) {
  std::string out = "fields=<";
  for (QZULong32 i = 0; fields != nullptr && i < fields->numItems && fields->entryListFieldList != nullptr; ++i) {
    const QZEntryListFieldStruct &f = fields->entryListFieldList[i];
    if (i > 0) out += " ";
    // The separator is a fixed array that may be filled to its end without a terminator, so its
    // length is bounded by the size of the array.
    out += std::to_string(f.fieldId) + "/" + std::to_string(f.columnWidth) + "/\"" +
           std::string(f.separator, strnlen(f.separator, sizeof f.separator)) + "\"";
  }
  out += "> sort=<";
  for (QZULong32 i = 0; sort != nullptr && i < sort->numItems && sort->sortList != nullptr; ++i) {
    if (i > 0) out += " ";
    out += std::to_string(sort->sortList[i].fieldId) + "/" + std::to_string(sort->sortList[i].sortOrder);
  }
  return out + ">";
}

// Zeroes the whole value first so that no part of the union is left undefined. The text is a heap
// copy that belongs to whoever receives the structure; copying the structure copies the pointer,
// and just one of the copies may be released.
QZValueStruct CharValue(const char *text) {
  QZValueStruct v;
  memset(&v, 0, sizeof v);
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = strdup(text);
  return v;
}

/* One value of every printed data type, for the printers' golden runs. */
void AllTypes(QZFieldValueList *out) {
  // The types 5, 9 and 11 stand twice: the first occurrence gets ordinary content, the second a
  // malformed or empty one. The field ids follow the positions in this table, so a new entry in
  // the middle shifts the ids of those after it and changes the printed output.
  static const QZULong32 kTypes[] = {0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 9, 10, 11, 11, 12, 13, 14, 30, 31, 32, 33,
                                     35, 36, 37, 40, 41, 42, 43};
  const QZULong32 count = sizeof kTypes / sizeof kTypes[0];
  // One slot more than the table has entries; the last is for the status history filled in after
  // the loop.
  out->numItems = count + 1;
  out->fieldValueList = static_cast<QZFieldValueStruct *>(calloc(count + 1, sizeof(QZFieldValueStruct)));
  // Indexed by the data type, so a type added to the table must be below 64; the largest at
  // present is 43.
  bool seen[64] = {false};
  for (QZULong32 i = 0; i < count; ++i) {
    QZFieldValueStruct &f = out->fieldValueList[i];
    QZValueStruct &v = f.value;
    QZULong32 type = kTypes[i];
    // Read before the flag is set, so it is false the first time a type comes up and true the next
    // time.
    bool second = seen[type];
    seen[type] = true;
    // Ids run from 1000 on; the two diaries, at positions 5 and 6, become fields 1005 and 1006.
    f.fieldId = 1000 + i;
    v.dataType = type;
    switch (type) {
      case 1: v.u.keyNum = 7; break;
      case 2: v.u.intVal = -5; break;
      case 3: v.u.realVal = 2.5; break;
      case 4: v.u.charVal = strdup("abc"); break;
      // The second text starts with "bad", which QZDecodeDiary below refuses, so a printer that
      // decodes diaries meets its error path in the same run.
      case 5: v.u.diaryVal = strdup(second ? "bad diary" : "first note"); break;
      case 6: v.u.enumVal = 2; break;
      case 7: v.u.timeVal = 1700000000; break;
      case 8: v.u.maskVal = 5; break;
      case 9: {
        // The second list has type 3 but no bytes and a null pointer. The first has 70 bytes in
        // steps of 7 that wrap at 256: index 36 holds 252 and index 37 holds 3, so values above
        // 127 are covered too.
        QZByteList *b = static_cast<QZByteList *>(calloc(1, sizeof(QZByteList)));
        b->type = 3;
        if (!second) {
          b->numItems = 70;
          b->bytes = static_cast<unsigned char *>(malloc(70));
          for (int k = 0; k < 70; ++k) b->bytes[k] = static_cast<unsigned char>(k * 7);
        }
        v.u.byteListVal = b;
        break;
      }
      case 10: v.u.decimalVal = strdup("12.50"); break;
      case 11: {
        // The second attachment stays zeroed throughout, with a null name and no location, which a
        // printer has to cope with.
        QZAttachStruct *a = static_cast<QZAttachStruct *>(calloc(1, sizeof(QZAttachStruct)));
        if (!second) {
          a->name = strdup("notes.txt");
          a->origSize = 120;
          a->compSize = 80;
          a->loc.locType = QZ_LOC_FILENAME;
          a->loc.u.filename = strdup("/tmp/notes.txt");
        }
        v.u.attachVal = a;
        break;
      }
      case 12: {
        QZCurrencyStruct *c = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
        c->value = strdup("10.00");
        strcpy(c->currencyCode, "EUR");
        c->conversionDate = 1700000000;
        // One functional currency is included so that the nested list has something to print as
        // well.
        c->funcCurrencyList.numItems = 1;
        c->funcCurrencyList.funcCurrencyList =
            static_cast<QZFuncCurrencyStruct *>(calloc(1, sizeof(QZFuncCurrencyStruct)));
        strcpy(c->funcCurrencyList.funcCurrencyList[0].currencyCode, "USD");
        v.u.currencyVal = c;
        break;
      }
      case 13: v.u.dateVal = 2460000; break;
      case 14: v.u.timeOfDayVal = 45296; break;
      // Larger than a signed 32-bit integer can hold, so printing it as signed would show in the
      // output.
      case 40: v.u.ulongVal = 4000000000u; break;
      case 41: {
        QZCoordList *c = static_cast<QZCoordList *>(calloc(1, sizeof(QZCoordList)));
        c->numItems = 2;
        c->coordList = static_cast<QZCoordStruct *>(calloc(2, sizeof(QZCoordStruct)));
        c->coordList[0] = {1, 2};
        // A negative coordinate checks that the sign is kept.
        c->coordList[1] = {-3, 4};
        v.u.coordListVal = c;
        break;
      }
      case 42: v.u.charVal = strdup("view text"); break;
      case 43: v.u.charVal = strdup("display text"); break;
      // The remaining types in the table carry no content here; their values stay zero from
      // calloc.
      default: break;
    }
  }
  /* Field 15: the status history. */
  out->fieldValueList[count].fieldId = 15;
  out->fieldValueList[count].value = CharValue("history");
}

// Builds an id of one part and overwrites what the list held. A text too long for the id type is
// cut and still terminated.
void EntryId(QZEntryIdList *id, const char *text) {
  id->numItems = 1;
  id->entryIdList = static_cast<QZEntryIdType *>(calloc(1, sizeof(QZEntryIdType)));
  snprintf(id->entryIdList[0], sizeof(QZEntryIdType), "%s", text);
}

// Makes a list of a single character value; like the other builders here it replaces the list
// without freeing it, so the caller passes one that owns nothing.
void OneValue(QZFieldValueList *list, QZInternalId fieldId, const char *text) {
  list->numItems = 1;
  list->fieldValueList = static_cast<QZFieldValueStruct *>(calloc(1, sizeof(QZFieldValueStruct)));
  list->fieldValueList[0].fieldId = fieldId;
  list->fieldValueList[0].value = CharValue(text);
}

// Builds rows whose ids are the stem and a number from 1 up, and repeats the id as the value of
// field 8. The stem "W" with a count of 2 gives W1 and W2, so printed rows reveal which call
// produced them.
void EntriesWithFields(QZEntryListFieldValueList *out, QZULong32 count, const char *stem) {
  out->numItems = count;
  out->entryListFieldValueList =
      static_cast<QZEntryListFieldValueStruct *>(calloc(count, sizeof(QZEntryListFieldValueStruct)));
  for (QZULong32 i = 0; i < count; ++i) {
    char id[32];
    snprintf(id, sizeof id, "%s%u", stem, static_cast<unsigned>(i + 1));
    EntryId(&out->entryListFieldValueList[i].entryId, id);
    // The values of a row hang on a separately allocated list structure, so a release has to free
    // that structure as well as its contents.
    out->entryListFieldValueList[i].entryValues = static_cast<QZFieldValueList *>(calloc(1, sizeof(QZFieldValueList)));
    OneValue(out->entryListFieldValueList[i].entryValues, 8, id);
  }
}

}  // namespace

extern "C" {

QZ_EXPORT int QZGetEntry(QZControlStruct *, const char *schema, const QZEntryIdList *entryId,
                         const QZInternalIdList *idList, QZFieldValueList *fieldList, QZStatusList *status) {
  // The strings made by the helpers are temporaries that live until the end of the whole
  // statement, which keeps their c_str() pointers valid during the call. The same holds for the
  // other trace lines.
  Trace("QZGetEntry schema=[%s] id=%s fields=%s\n", schema, EntryIdText(entryId).c_str(), IdsText(idList).c_str());
  // The output is emptied before the form name is looked at, so the error return leaves a list
  // that can be released.
  fieldList->numItems = 0;
  fieldList->fieldValueList = nullptr;
  // The form name picks the answer: "missing" fails, "AllTypes" gives one value of each printed
  // type, and any other name gives a single field.
  if (strcmp(schema, "missing") == 0) {
    return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 302, "Entry does not exist in database", nullptr);
  }
  if (strcmp(schema, "AllTypes") == 0) {
    AllTypes(fieldList);
  } else {
    // Field 8 echoes the first part of the id that was asked for, or an empty text when the id has
    // no parts, so the printed entry can be matched to its request.
    OneValue(fieldList, 8, entryId->numItems > 0 ? entryId->entryIdList[0] : "");
  }
  return 0;
}

QZ_EXPORT int QZCreateEntry(QZControlStruct *, const char *schema, QZFieldValueList *fieldList,
                            QZEntryIdType entryId, QZStatusList *) {
  Trace("QZCreateEntry schema=[%s] values=%s\n", schema, FieldValuesText(fieldList).c_str());
  // The size is that of the type, because an array parameter is really a pointer and its own
  // sizeof would be the size of a pointer.
  snprintf(entryId, sizeof(QZEntryIdType), "%s", "000000000000001");
  return 0;
}

QZ_EXPORT int QZSetEntry(QZControlStruct *, const char *schema, const QZEntryIdList *entryId,
                         QZFieldValueList *fieldList, QZTimestamp getTime, QZULong32 setOption, QZStatusList *) {
  // The timestamp and the option are traced as given and play no part in the answer, which is
  // success for any input.
  Trace("QZSetEntry schema=[%s] id=%s values=%s getTime=%d option=%u\n", schema, EntryIdText(entryId).c_str(),
        FieldValuesText(fieldList).c_str(), static_cast<int>(getTime), static_cast<unsigned>(setOption));
  return 0;
}

QZ_EXPORT int QZDeleteEntry(QZControlStruct *, const char *schema, const QZEntryIdList *entryId,
                            QZULong32 deleteOption, QZStatusList *) {
  Trace("QZDeleteEntry schema=[%s] id=%s option=%u\n", schema, EntryIdText(entryId).c_str(),
        static_cast<unsigned>(deleteOption));
  return 0;
}

QZ_EXPORT int QZMergeEntry(QZControlStruct *, const char *schema, QZFieldValueList *fieldList, QZULong32 mergeType,
                           QZEntryIdType entryId, QZStatusList *status) {
  Trace("QZMergeEntry schema=[%s] values=%s mergeType=%u\n", schema, FieldValuesText(fieldList).c_str(),
        static_cast<unsigned>(mergeType));
  // The id is cleared first, so a refused merge hands back an empty id and not the caller's old
  // bytes.
  entryId[0] = '\0';
  // Merge type 1 is the one that is refused; the others succeed with a fixed id, different from
  // the one that QZCreateEntry gives.
  if (mergeType == 1) return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 382, "The value(s) for this entry violate a unique index", nullptr);
  snprintf(entryId, sizeof(QZEntryIdType), "%s", "000000000000002");
  return 0;
}

QZ_EXPORT int QZGetListEntry(QZControlStruct *, const char *schema, const QZQualifierStruct *qualifier,
                             const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                             QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                             QZEntryListList *entryList, QZULong32 *numMatches, QZStatusList *) {
  Trace("QZGetListEntry schema=[%s] qual=%s %s first=%u max=%u locale=%d matches=%s\n", schema,
        QualifierText(qualifier).c_str(), ShapeText(getListFields, sortList).c_str(),
        static_cast<unsigned>(firstRetrieve), static_cast<unsigned>(maxRetrieve), useLocale,
        numMatches != nullptr ? "asked" : "none");
  // The answer is the same two entries whatever the qualifier, the first row or the maximum say;
  // the trace line is what shows those arguments.
  entryList->numItems = 2;
  entryList->entryListList = static_cast<QZEntryListStruct *>(calloc(2, sizeof(QZEntryListStruct)));
  EntryId(&entryList->entryListList[0].entryId, "000000000000001");
  entryList->entryListList[0].shortDesc = strdup("first entry");
  /* A join entry: two id parts. */
  entryList->entryListList[1].entryId.numItems = 2;
  // The two-part id makes a printer go through the branch that joins the parts, which the first
  // entry does not reach.
  entryList->entryListList[1].entryId.entryIdList = static_cast<QZEntryIdType *>(calloc(2, sizeof(QZEntryIdType)));
  strcpy(entryList->entryListList[1].entryId.entryIdList[0], "A00000000000002");
  strcpy(entryList->entryListList[1].entryId.entryIdList[1], "B00000000000007");
  entryList->entryListList[1].shortDesc = strdup("joined");
  // The number of matches is optional: it is written only if the caller passed a place for it, and
  // the trace says "asked" or "none" accordingly.
  if (numMatches != nullptr) *numMatches = 2;
  return 0;
}

QZ_EXPORT int QZGetListEntryWithFields(QZControlStruct *, const char *schema, const QZQualifierStruct *qualifier,
                                       const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                                       QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                                       QZEntryListFieldValueList *entryList, QZULong32 *numMatches, QZStatusList *) {
  Trace("QZGetListEntryWithFields schema=[%s] qual=%s %s first=%u max=%u locale=%d matches=%s\n", schema,
        QualifierText(qualifier).c_str(), ShapeText(getListFields, sortList).c_str(),
        static_cast<unsigned>(firstRetrieve), static_cast<unsigned>(maxRetrieve), useLocale,
        numMatches != nullptr ? "asked" : "none");
  // Two rows, W1 and W2, each with field 8 holding its own id.
  EntriesWithFields(entryList, 2, "W");
  if (numMatches != nullptr) *numMatches = 2;
  return 0;
}

QZ_EXPORT int QZGetOneEntryWithFields(QZControlStruct *, const char *schema, const QZQualifierStruct *qualifier,
                                      const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                                      QZBoolean useLocale, QZEntryListFieldValueList *entryList,
                                      QZULong32 *numMatches, QZStatusList *) {
  Trace("QZGetOneEntryWithFields schema=[%s] qual=%s %s locale=%d matches=%s\n", schema,
        QualifierText(qualifier).c_str(), ShapeText(getListFields, sortList).c_str(), useLocale,
        numMatches != nullptr ? "asked" : "none");
  // The stem "O" and a single row set this call's output apart from that of the list call above.
  EntriesWithFields(entryList, 1, "O");
  if (numMatches != nullptr) *numMatches = 1;
  return 0;
}

QZ_EXPORT int QZGetListEntryBlocks(QZControlStruct *, const char *schema, const QZQualifierStruct *qualifier,
                                   const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                                   QZULong32 rowsPerBlock, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                   QZBoolean useLocale, QZEntryBlockList *entryBlockList, QZULong32 *numReturnedRows,
                                   QZULong32 *numMatches, QZStatusList *status) {
  Trace("QZGetListEntryBlocks schema=[%s] qual=%s %s rows=%u first=%u max=%u locale=%d returned=%s matches=%s\n",
        schema, QualifierText(qualifier).c_str(), ShapeText(getListFields, sortList).c_str(),
        static_cast<unsigned>(rowsPerBlock), static_cast<unsigned>(firstRetrieve),
        static_cast<unsigned>(maxRetrieve), useLocale, numReturnedRows != nullptr ? "asked" : "none",
        numMatches != nullptr ? "asked" : "none");
  // Three blocks of 10, 20 and 30 zero bytes. QZGetEntryBlock below makes up its rows from the
  // block number and does not read them, so just their count and sizes carry meaning.
  entryBlockList->numItems = 3;
  entryBlockList->entryBlockList = static_cast<QZEntryBlockStruct *>(calloc(3, sizeof(QZEntryBlockStruct)));
  for (QZULong32 i = 0; i < 3; ++i) {
    entryBlockList->entryBlockList[i].numItems = 10 * (i + 1);
    entryBlockList->entryBlockList[i].entryBlock = static_cast<unsigned char *>(calloc(10 * (i + 1), 1));
  }
  if (numReturnedRows != nullptr) *numReturnedRows = 3;
  if (numMatches != nullptr) *numMatches = 3;
  // The call succeeds and yet returns a note, so the driver has to handle a result that comes with
  // both data and a message.
  return AddStatus(status, QZ_MESSAGE_TYPE_NOTE, 1, "The call's own note", nullptr);
}

// Turns a block number into one row. Block 0 gives the stem "B0." and so the entry B0.1, and its
// own note "Block 0 read", which lets a test follow the order in which the driver fetches blocks
// and prints messages.
QZ_EXPORT int QZGetEntryBlock(const QZEntryBlockList *, QZULong32 blockNumber, QZEntryListFieldValueList *entryList,
                              QZStatusList *status) {
  Trace("QZGetEntryBlock block=%u\n", static_cast<unsigned>(blockNumber));
  char stem[16];
  snprintf(stem, sizeof stem, "B%u.", static_cast<unsigned>(blockNumber));
  EntriesWithFields(entryList, 1, stem);
  char note[64];
  snprintf(note, sizeof note, "Block %u read", static_cast<unsigned>(blockNumber));
  return AddStatus(status, QZ_MESSAGE_TYPE_NOTE, 2, note, nullptr);
}

QZ_EXPORT int QZGetMultipleEntries(QZControlStruct *, const char *schema, const QZEntryIdListList *entryIds,
                                   const QZInternalIdList *idList, QZBooleanList *existList,
                                   QZFieldValueListList *fieldLists, QZStatusList *) {
  std::string ids;
  for (QZULong32 i = 0; entryIds != nullptr && i < entryIds->numItems && entryIds->entryIdListList != nullptr; ++i) {
    // Each id brings its own brackets, so two ids join to a text such as [a][b] without a
    // separator.
    ids += EntryIdText(&entryIds->entryIdListList[i]);
  }
  Trace("QZGetMultipleEntries schema=[%s] ids=%s fields=%s\n", schema, ids.c_str(), IdsText(idList).c_str());
  QZULong32 count = entryIds != nullptr ? entryIds->numItems : 0;
  existList->numItems = count;
  // With nothing asked for, both outputs are null lists with a count of 0 instead of allocations
  // of size zero.
  existList->booleanList = count > 0 ? static_cast<QZBoolean *>(calloc(count, sizeof(QZBoolean))) : nullptr;
  fieldLists->numItems = count;
  fieldLists->fieldValueListList =
      count > 0 ? static_cast<QZFieldValueList *>(calloc(count, sizeof(QZFieldValueList))) : nullptr;
  for (QZULong32 i = 0; i < count; ++i) {
    const QZEntryIdList &id = entryIds->entryIdListList[i];
    // An id counts as found unless it has no parts or its first part is "missing". One call can
    // thus mix entries that exist with entries that do not.
    bool found = id.numItems > 0 && strcmp(id.entryIdList[0], "missing") != 0;
    // The flags and the field lists stay parallel to the ids: an entry that is not found keeps its
    // place, with a false flag and an empty field list from calloc.
    existList->booleanList[i] = found ? QZ_TRUE : QZ_FALSE;
    if (found) OneValue(&fieldLists->fieldValueListList[i], 8, id.entryIdList[0]);
  }
  return 0;
}

QZ_EXPORT int QZGetEntryStatistics(QZControlStruct *, const char *schema, const QZQualifierStruct *qualifier,
                                   const QZFieldValueOrArithStruct *target, QZULong32 statistic,
                                   const QZInternalIdList *groupByList, QZStatisticsResultList *results,
                                   QZStatusList *) {
  char buffer[4096] = "";
  // The converter writes at this position and moves it on. It is offered one byte less than the
  // buffer holds, which leaves room for the terminator put in afterwards.
  QZULong32 position = 0;
  if (QZFieldValueOrArithStructToText(target, &position, sizeof buffer - 1, buffer) != 0) strcpy(buffer, "?");
  buffer[position < sizeof buffer ? position : sizeof buffer - 1] = '\0';
  Trace("QZGetEntryStatistics schema=[%s] qual=%s target=%s statistic=%u groupBy=%s\n", schema,
        QualifierText(qualifier).c_str(), buffer, static_cast<unsigned>(statistic), IdsText(groupByList).c_str());
  results->numItems = 1;
  results->statisticsResultList = static_cast<QZStatisticsResultStruct *>(calloc(1, sizeof(QZStatisticsResultStruct)));
  QZStatisticsResultStruct &r = results->statisticsResultList[0];
  // One result row whatever was asked: the group values "Open" and 3, one text and one number,
  // with the statistic 42. A printer therefore has to deal with group values of different types in
  // one row.
  r.groupByValues.numItems = 2;
  r.groupByValues.valueList = static_cast<QZValueStruct *>(calloc(2, sizeof(QZValueStruct)));
  r.groupByValues.valueList[0] = CharValue("Open");
  r.groupByValues.valueList[1].dataType = QZ_DATA_TYPE_INTEGER;
  r.groupByValues.valueList[1].u.intVal = 3;
  r.result.dataType = QZ_DATA_TYPE_INTEGER;
  r.result.u.intVal = 42;
  return 0;
}

QZ_EXPORT int QZGetEntryBLOB(QZControlStruct *, const char *schema, const QZEntryIdList *entryId,
                             QZInternalId fieldId, QZLocStruct *loc, QZStatusList *) {
  // The file name is taken from the location only when its type says that a file name is stored;
  // for a buffer the trace shows null. Nothing is written to the file, so a test sees the request
  // and no content.
  Trace("QZGetEntryBLOB schema=[%s] id=%s field=%u loc=%u file=%s\n", schema, EntryIdText(entryId).c_str(),
        static_cast<unsigned>(fieldId), static_cast<unsigned>(loc->locType),
        Text(loc->locType == QZ_LOC_FILENAME ? loc->u.filename : nullptr).c_str());
  return 0;
}

QZ_EXPORT int QZServiceEntry(QZControlStruct *, const char *schema, const QZEntryIdList *entryId,
                             const QZFieldValueList *fieldList, const QZInternalIdList *idList,
                             QZFieldValueList *fieldListOut, QZStatusList *) {
  Trace("QZServiceEntry schema=[%s] id=%s values=%s fields=%s\n", schema, EntryIdText(entryId).c_str(),
        FieldValuesText(fieldList).c_str(), IdsText(idList).c_str());
  // The returned field holds a diary text that starts with "bad", so decoding it through
  // QZDecodeDiary gives error 340.
  fieldListOut->numItems = 1;
  fieldListOut->fieldValueList = static_cast<QZFieldValueStruct *>(calloc(1, sizeof(QZFieldValueStruct)));
  fieldListOut->fieldValueList[0].fieldId = 500;
  fieldListOut->fieldValueList[0].value.dataType = QZ_DATA_TYPE_DIARY;
  fieldListOut->fieldValueList[0].value.u.diaryVal = strdup("bad diary");
  return 0;
}

QZ_EXPORT int QZLoadQZQualifierStruct(QZControlStruct *, const char *schema, const char *displayTag,
                                      const char *qualText, QZQualifierStruct *qualifier, QZStatusList *status) {
  Trace("QZLoadQZQualifierStruct schema=[%s] tag=[%s] text=[%s]\n", schema, displayTag, qualText);
  // Zeroed before the text is examined, so a refused text leaves an empty qualifier behind and not
  // undefined pointers.
  memset(qualifier, 0, sizeof *qualifier);
  if (qualText[0] == '\0') return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 1587, "Empty qualification", nullptr);
  /* 'Status' = 1 OR NOT 'Short Description' LIKE "a%" */
  auto relOp = [](QZULong32 operation, QZInternalId field, QZValueStruct value) {
    QZQualifierStruct *node = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
    node->operation = QZ_COND_OP_REL_OP;
    node->u.relOp = static_cast<QZRelOpStruct *>(calloc(1, sizeof(QZRelOpStruct)));
    node->u.relOp->operation = operation;
    node->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
    node->u.relOp->operandLeft.u.fieldId = field;
    node->u.relOp->operandRight.tag = QZ_FVA_VALUE;
    node->u.relOp->operandRight.u.value = value;
    return node;
  };
  QZValueStruct one;
  memset(&one, 0, sizeof one);
  one.dataType = QZ_DATA_TYPE_INTEGER;
  one.u.intVal = 1;
  // The text is traced but not parsed: any text that is not empty gives this same tree. The top
  // node is the caller's own structure; the nodes under it are heap blocks.
  qualifier->operation = QZ_COND_OP_OR;
  qualifier->u.orQual.operandLeft = relOp(QZ_REL_OP_EQUAL, 7, one);
  // The negation needs a node of its own between the OR and the comparison, so the tree is three
  // levels deep and exercises nested printing.
  QZQualifierStruct *negation = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
  negation->operation = QZ_COND_OP_NOT;
  negation->u.notQual = relOp(QZ_REL_OP_LIKE, 8, CharValue("a%"));
  qualifier->u.orQual.operandRight = negation;
  return 0;
}

/* Decoders standing in for the library's (which need a session): a text
 * starting with "bad" is malformed, "raw" gives message 339, anything else
 * one entry by "Demo" at time 1000 with the text itself. */
QZ_EXPORT int QZDecodeDiary(QZControlStruct *, const char *diaryText, QZDiaryList *diaryList, QZStatusList *status) {
  // The list is emptied before the checks; a null or empty text then counts as success with no
  // entries, and the refusals leave nothing to free.
  diaryList->numItems = 0;
  diaryList->diaryList = nullptr;
  if (diaryText == nullptr || diaryText[0] == '\0') return 0;
  // The two refusals differ in their message number, 340 against 339, so a caller that treats them
  // differently can be tested on both.
  if (strncmp(diaryText, "bad", 3) == 0) return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 340, "Malformed diary text", nullptr);
  if (strncmp(diaryText, "raw", 3) == 0) return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 339, "Not a diary", nullptr);
  diaryList->numItems = 1;
  diaryList->diaryList = static_cast<QZDiaryStruct *>(calloc(1, sizeof(QZDiaryStruct)));
  strcpy(diaryList->diaryList[0].user, "Demo");
  diaryList->diaryList[0].timeVal = 1000;
  // The text is copied, so the entry stays valid after the caller releases the diary text it
  // passed in.
  diaryList->diaryList[0].value = strdup(diaryText);
  return 0;
}

QZ_EXPORT int QZDecodeStatusHistory(QZControlStruct *, const char *text, QZStatusHistoryList *list,
                                    QZStatusList *status) {
  // The same order as in the diary decoder: empty list first, then success for an empty text, then
  // the refusal of a text starting with "bad".
  list->numItems = 0;
  list->statusHistoryList = nullptr;
  if (text == nullptr || text[0] == '\0') return 0;
  if (strncmp(text, "bad", 3) == 0) return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 340, "Malformed history", nullptr);
  // Two entries, of which just the first is filled; the second keeps an empty user and time 0, as
  // a state that was never entered would look to a printer.
  list->numItems = 2;
  list->statusHistoryList = static_cast<QZStatusHistoryStruct *>(calloc(2, sizeof(QZStatusHistoryStruct)));
  strcpy(list->statusHistoryList[0].user, "Demo");
  list->statusHistoryList[0].timeVal = 2000;
  return 0;
}

}  // extern "C"

/* ---- server information ---- */

extern "C" QZ_EXPORT int QZGetServerInfo(QZControlStruct *, const QZServerInfoRequestList *requestList,
                                         QZServerInfoList *serverInfo, QZStatusList *) {
  std::string codes;
  // A missing request list, or one without an array, counts as no requests. Both loops below rely
  // on this count and so do not touch a null array.
  QZULong32 count = requestList != nullptr && requestList->serverInfoRequestList != nullptr ? requestList->numItems : 0;
  for (QZULong32 i = 0; i < count; ++i) codes += (i > 0 ? "," : "") + std::to_string(requestList->serverInfoRequestList[i]);
  Trace("QZGetServerInfo options=(%s)\n", codes.c_str());
  // One answer for each request, in the same order, with the request's code copied into it; code 4
  // gets the text "value of 4".
  serverInfo->numItems = count;
  serverInfo->serverInfoList = count > 0 ? static_cast<QZServerInfoStruct *>(calloc(count, sizeof(QZServerInfoStruct))) : nullptr;
  for (QZULong32 i = 0; i < count; ++i) {
    serverInfo->serverInfoList[i].operation = requestList->serverInfoRequestList[i];
    char text[32];
    snprintf(text, sizeof text, "value of %u", static_cast<unsigned>(requestList->serverInfoRequestList[i]));
    serverInfo->serverInfoList[i].value = CharValue(text);
  }
  return 0;
}

/* ---- the multi-form search ---- */

namespace {

// Gives alias.field, such as A.8. The alias is a fixed array, so its length is bounded in case it
// has no terminator.
std::string MultiFieldText(const QZMultiSchemaFieldIdStruct &f) {
  return std::string(f.queryFromAlias, strnlen(f.queryFromAlias, sizeof f.queryFromAlias)) + "." +
         std::to_string(f.fieldId);
}

// Declared ahead because the two functions call each other: a source can carry a join qualifier or
// a nested query, and a qualifier can contain a query with sources of its own.
std::string MultiQualifierText(const QZMultiSchemaQualifierStruct *q);

// Writes the sources of a search with their aliases and joins. A form Demo with alias A, join type
// 0 and no join qualifier reads [0:Demo as A join 0 null].
std::string FromText(const QZMultiSchemaQueryFromList *list) {
  std::string out = "[";
  for (QZULong32 i = 0; list != nullptr && i < list->numItems && list->multiSchemaQueryFromList != nullptr; ++i) {
    const QZMultiSchemaQueryFromStruct &s = list->multiSchemaQueryFromList[i];
    if (i > 0) out += " ";
    out += std::to_string(s.type) + ":";
    // The type says which union member is stored: 0 a form name, 1 a nested query, 2 a recursive
    // one. Another type, or a null query, leaves just the number and the colon.
    if (s.type == 0) out += s.u.schemaName;
    if (s.type == 1 && s.u.nestedQuery != nullptr) {
      out += "nested" + FromText(&s.u.nestedQuery->queryFromList) + MultiQualifierText(s.u.nestedQuery->qualifier);
    }
    if (s.type == 2 && s.u.recursiveQuery != nullptr) {
      const QZMultiSchemaRecursiveQueryStruct &r = *s.u.recursiveQuery;
      // Slashes divide the recursive parts in a fixed order: sources, alias, start qualifier,
      // recursion qualifier, number of levels.
      out += "recursive" + FromText(&r.queryFromList) + "/" + r.recursiveSchemaAlias + "/" +
             MultiQualifierText(r.startQual) + "/" + MultiQualifierText(r.recursionQual) + "/" +
             std::to_string(r.levelsToRetrieve);
    }
    out += " as " + std::string(s.queryFromAlias) + " join " + std::to_string(s.joinType) + " " +
           MultiQualifierText(s.joinQual);
  }
  return out + "]";
}

std::string MultiOperandText(const QZMultiSchemaFieldValueOrArithStruct &o) {
  switch (o.tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    // The four kinds of field reference print alike except for the tag number after the f, which
    // keeps a reference to the current value, say, apart from one to the stored value.
    case QZ_FVA_FIELD_CURRENT: return "f" + std::to_string(o.tag) + ":" + MultiFieldText(o.u.fieldId);
    case QZ_FVA_VALUE: return "v:" + ValueText(o.u.value);
    case QZ_FVA_VALUE_SET_QUERY:
      if (o.u.valueSetQuery == nullptr) return "q:null";
      // A query used as an operand shows its sources, the selected field and its qualifier
      // directly after one another, through the same helpers as the outer search.
      return "q:" + FromText(&o.u.valueSetQuery->queryFromList) + MultiFieldText(o.u.valueSetQuery->fieldId) +
             MultiQualifierText(o.u.valueSetQuery->qualifier);
    default: return "t" + std::to_string(o.tag);
  }
}

// Writes the tree in prefix form, so that brackets and not precedence show the nesting, as in
// and(not(x),y). It calls itself for each operand, and so its depth follows the depth of the tree.
std::string MultiQualifierText(const QZMultiSchemaQualifierStruct *q) {
  if (q == nullptr) return "null";
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      // AND and OR are both read through the andQual member; the operation only selects the word
      // in front.
      return std::string(q->operation == QZ_COND_OP_AND ? "and(" : "or(") + MultiQualifierText(q->u.andQual.operandLeft) +
             "," + MultiQualifierText(q->u.andQual.operandRight) + ")";
    case QZ_COND_OP_NOT: return "not(" + MultiQualifierText(q->u.notQual) + ")";
    case QZ_COND_OP_REL_OP:
      if (q->u.relOp == nullptr) return "rel(null)";
      return "rel" + std::to_string(q->u.relOp->operation) + "(" + MultiOperandText(q->u.relOp->operandLeft) + "," +
             MultiOperandText(q->u.relOp->operandRight) + ")";
    case QZ_COND_OP_FROM_FIELD: return "from(" + MultiFieldText(q->u.fieldId) + ")";
    // A qualifier without a condition reads none, which keeps it apart from a null pointer,
    // written as null above.
    default: return "none";
  }
}

}  // namespace

extern "C" QZ_EXPORT int QZGetListEntryWithMultiSchemaFields(
    QZControlStruct *, const QZMultiSchemaQueryFromList *queryFromList, const QZMultiSchemaFieldIdList *getListFields,
    const QZMultiSchemaQualifierStruct *qualifier, const QZMultiSchemaSortList *sortList, QZULong32 firstRetrieve,
    QZULong32 maxRetrieve, QZBoolean useLocale, QZMultiSchemaFieldValueListList *entryList, QZULong32 *numMatches,
    QZStatusList *) {
  // Fields and sort keys are collected into strings before the trace call, so the whole request
  // still goes out as one line.
  std::string fields;
  for (QZULong32 i = 0; getListFields != nullptr && i < getListFields->numItems; ++i) {
    fields += (i > 0 ? " " : "") + MultiFieldText(getListFields->multiSchemaFieldIdList[i]);
  }
  std::string sort;
  for (QZULong32 i = 0; sortList != nullptr && i < sortList->numItems; ++i) {
    sort += (i > 0 ? " " : "") + MultiFieldText(sortList->multiSchemaSortList[i].fieldId) + "/" +
            std::to_string(sortList->multiSchemaSortList[i].sortOrder);
  }
  Trace("QZGetListEntryWithMultiSchemaFields from=%s fields=<%s> qual=%s sort=<%s> first=%u max=%u locale=%d "
        "matches=%s\n",
        FromText(queryFromList).c_str(), fields.c_str(), MultiQualifierText(qualifier).c_str(), sort.c_str(),
        static_cast<unsigned>(firstRetrieve), static_cast<unsigned>(maxRetrieve), useLocale,
        numMatches != nullptr ? "asked" : "none");
  entryList->numItems = 1;
  entryList->multiSchemaFieldValueListList =
      static_cast<QZMultiSchemaFieldValueList *>(calloc(1, sizeof(QZMultiSchemaFieldValueList)));
  QZMultiSchemaFieldValueList &row = entryList->multiSchemaFieldValueListList[0];
  // The row has two columns, but just the first is filled: A.8 with "from A". The second stays
  // zeroed, with an empty alias, field 0 and data type 0, so a printer meets a value without
  // content.
  row.numItems = 2;
  row.multiSchemaFieldValueList = static_cast<QZMultiSchemaFieldValueStruct *>(calloc(2, sizeof(QZMultiSchemaFieldValueStruct)));
  strcpy(row.multiSchemaFieldValueList[0].fieldId.queryFromAlias, "A");
  row.multiSchemaFieldValueList[0].fieldId.fieldId = 8;
  row.multiSchemaFieldValueList[0].value = CharValue("from A");
  if (numMatches != nullptr) *numMatches = 1;
  return 0;
}

/* ---- forms and fields ---- */

namespace {

// Gives (group:permission,...), for example (1:2,3:1). A dash means that no list was passed, while
// () means a list without entries, and a caller may intend quite different things by the two.
std::string PermissionText(const QZPermissionList *list) {
  if (list == nullptr) return "-";
  std::string text;
  for (QZULong32 i = 0; list->permissionList != nullptr && i < list->numItems; ++i) {
    text += (i > 0 ? "," : "") + std::to_string(list->permissionList[i].groupId) + ":" +
            std::to_string(list->permissionList[i].permissions);
  }
  return "(" + text + ")";
}

}  // namespace

/* Names the form "empty" lists none, "greek" the three names Alpha, Beta
 * and Gamma; any other request lists two. */
extern "C" QZ_EXPORT int QZGetListSchema(QZControlStruct *, QZTimestamp changedSince, QZULong32 type,
                                         const char *name, const QZInternalIdList *fieldIdList,
                                         const QZPropList *objPropList, QZNameList *nameList, QZStatusList *) {
  Trace("QZGetListSchema since=%ld type=%u name=[%s] fields=%u props=%u\n", static_cast<long>(changedSince),
        static_cast<unsigned>(type), name != nullptr ? name : "(null)",
        static_cast<unsigned>(fieldIdList != nullptr ? fieldIdList->numItems : 0),
        static_cast<unsigned>(objPropList != nullptr ? objPropList->numItems : 0));
  // Emptied first, so the "empty" answer can return at once with a list that holds nothing.
  nameList->numItems = 0;
  nameList->nameList = nullptr;
  if (name != nullptr && strcmp(name, "empty") == 0) return 0;
  if (name != nullptr && strcmp(name, "greek") == 0) {
    nameList->numItems = 3;
    nameList->nameList = static_cast<QZNameType *>(calloc(3, sizeof(QZNameType)));
    strcpy(nameList->nameList[0], "Alpha");
    strcpy(nameList->nameList[1], "Beta");
    strcpy(nameList->nameList[2], "Gamma");
    return 0;
  }
  nameList->numItems = 2;
  nameList->nameList = static_cast<QZNameType *>(calloc(2, sizeof(QZNameType)));
  // The type number is built into the first name (type 1 gives Listed1), so the driver's printed
  // output shows which type reached the library.
  snprintf(nameList->nameList[0], sizeof(QZNameType), "Listed%u", static_cast<unsigned>(type));
  snprintf(nameList->nameList[1], sizeof(QZNameType), "Second");
  return 0;
}

extern "C" QZ_EXPORT int QZCreateField(QZControlStruct *, const char *schema, QZInternalId *fieldId,
                                       QZBoolean reservedIdOK, const char *fieldName,
                                       const QZFieldMappingStruct *fieldMap, QZULong32 dataType, QZULong32 option,
                                       QZULong32 createMode, QZULong32 fieldOption, QZValueStruct *defaultVal,
                                       const QZPermissionList *permissions, QZFieldLimitStruct *limit,
                                       QZDisplayInstanceList *dInstanceList, const char *helpText,
                                       const char *owner, const char *changeDiary, QZStatusList *) {
  // The mapping, default, limit and display structures are read without a null test, so a caller
  // must pass all four; the help text, owner and diary may be null and are then written as (null).
  Trace("QZCreateField schema=[%s] id=%u reserved=%u name=[%s] mapping=%u type=%u option=%u mode=%u fieldOption=%u "
        "default=%u permissions=%s limit=%u displays=%u help=[%s] owner=[%s] diary=[%s]\n",
        schema, static_cast<unsigned>(*fieldId), static_cast<unsigned>(reservedIdOK), fieldName,
        static_cast<unsigned>(fieldMap->fieldType), static_cast<unsigned>(dataType), static_cast<unsigned>(option),
        static_cast<unsigned>(createMode), static_cast<unsigned>(fieldOption),
        static_cast<unsigned>(defaultVal->dataType), PermissionText(permissions).c_str(),
        static_cast<unsigned>(limit->dataType), static_cast<unsigned>(dInstanceList->numItems),
        helpText != nullptr ? helpText : "(null)", owner != nullptr ? owner : "(null)",
        changeDiary != nullptr ? changeDiary : "(null)");
  // An id of 0 asks for one to be assigned and gets this fixed number, while any other id is kept.
  // As the trace line comes first, it shows the 0 that was asked for and not the number given.
  if (*fieldId == 0) *fieldId = 536870999;
  return 0;
}

/* Which attributes a set carries: each given one by name. */
extern "C" QZ_EXPORT int QZSetField(QZControlStruct *, const char *schema, QZInternalId fieldId, const char *fieldName,
                                    const QZFieldMappingStruct *fieldMap, const QZULong32 *option,
                                    const QZULong32 *createMode, const QZULong32 *fieldOption,
                                    QZValueStruct *defaultVal, const QZPermissionList *permissions,
                                    QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList,
                                    const char *helpText, const char *owner, const char *changeDiary,
                                    QZULong32 setFieldOptions, QZStatusList *) {
  // Collects the attributes whose pointers are not null, each with a leading space. A call that
  // sets just the name X on field 8 of form F, with options 0, reads schema=[F] id=8 name=[X]
  // options=0, so an attribute the driver should not have sent stands out.
  std::string given;
  if (fieldName != nullptr) given += std::string(" name=[") + fieldName + "]";
  if (fieldMap != nullptr) given += " mapping=" + std::to_string(fieldMap->fieldType);
  if (option != nullptr) given += " option=" + std::to_string(*option);
  if (createMode != nullptr) given += " mode=" + std::to_string(*createMode);
  if (fieldOption != nullptr) given += " fieldOption=" + std::to_string(*fieldOption);
  if (defaultVal != nullptr) given += " default=" + std::to_string(defaultVal->dataType);
  if (permissions != nullptr) given += " permissions=" + PermissionText(permissions);
  if (limit != nullptr) given += " limit=" + std::to_string(limit->dataType);
  if (dInstanceList != nullptr) given += " displays=" + std::to_string(dInstanceList->numItems);
  if (helpText != nullptr) given += std::string(" help=[") + helpText + "]";
  if (owner != nullptr) given += std::string(" owner=[") + owner + "]";
  if (changeDiary != nullptr) given += std::string(" diary=[") + changeDiary + "]";
  Trace("QZSetField schema=[%s] id=%u%s options=%u\n", schema, static_cast<unsigned>(fieldId), given.c_str(),
        static_cast<unsigned>(setFieldOptions));
  return 0;
}

/* ---- filters ---- */

namespace {

// Shows how a filter is attached to forms, for example type=1 forms=2(A,B). A null pointer reads
// absent.
std::string ConnectText(const QZWorkflowConnectStruct *connect) {
  if (connect == nullptr) return "absent";
  std::string text = "type=" + std::to_string(connect->type);
  // The form list is a union member that counts only for type 1; for another type the number alone
  // is written and the union is not read.
  if (connect->type != 1) return text;
  const QZNameList *forms = connect->u.schemaList;
  if (forms == nullptr) return text + " forms=null";
  text += " forms=" + std::to_string(forms->numItems) + "(";
  for (QZULong32 i = 0; forms->nameList != nullptr && i < forms->numItems; ++i) {
    text += (i > 0 ? "," : "") + std::string(forms->nameList[i]);
  }
  return text + ")";
}

// Lists just the action numbers in order, such as (1,4); the contents of the actions are not
// traced. A filter without actions gives () and a null list gives absent.
std::string ActionKinds(const QZFilterActionList *list) {
  if (list == nullptr) return "absent";
  std::string text = "(";
  for (QZULong32 i = 0; list->filterActionList != nullptr && i < list->numItems; ++i) {
    text += (i > 0 ? "," : "") + std::to_string(list->filterActionList[i].action);
  }
  return text + ")";
}

}  // namespace

extern "C" QZ_EXPORT int QZCreateFilter(QZControlStruct *, const char *name, QZULong32 order,
                                        QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet, QZULong32 enable,
                                        QZQualifierStruct *query, QZFilterActionList *actionList,
                                        QZFilterActionList *elseList, const char *helpText, const char *owner,
                                        const char *changeDiary, QZPropList *objPropList,
                                        QZULong32 errorFilterOptions, const char *errorFilterName,
                                        QZStatusList *) {
  // The property list is read without a null test and must be passed even if it is empty. The
  // qualifier, both action lists and the texts may be null, as their helpers have a word for that.
  Trace("QZCreateFilter name=[%s] order=%u connect=%s opSet=%u enable=%u query=%s actions=%s elses=%s help=%s "
        "owner=%s diary=%s props=%u errorOptions=%u errorName=%s\n",
        name, static_cast<unsigned>(order), ConnectText(workflowConnect).c_str(), static_cast<unsigned>(opSet),
        static_cast<unsigned>(enable), QualifierText(query).c_str(), ActionKinds(actionList).c_str(),
        ActionKinds(elseList).c_str(), Text(helpText).c_str(), Text(owner).c_str(), Text(changeDiary).c_str(),
        static_cast<unsigned>(objPropList->numItems), static_cast<unsigned>(errorFilterOptions),
        Text(errorFilterName).c_str());
  return 0;
}

/* Which attributes a set carries: each given one by name. */
extern "C" QZ_EXPORT int QZSetFilter(QZControlStruct *, const char *name, const char *newName, QZULong32 *order,
                                     QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                                     QZQualifierStruct *query, QZFilterActionList *actionList,
                                     QZFilterActionList *elseList, const char *helpText, const char *owner,
                                     const char *changeDiary, QZPropList *objPropList, QZULong32 *errorFilterOptions,
                                     const char *errorFilterName, QZStatusList *) {
  // Works like the attribute text of QZSetField: a null pointer leaves the attribute out
  // altogether, while an empty list that was passed still appears, for example as actions=().
  std::string given;
  if (newName != nullptr) given += std::string(" newName=[") + newName + "]";
  if (order != nullptr) given += " order=" + std::to_string(*order);
  if (workflowConnect != nullptr) given += " connect=" + ConnectText(workflowConnect);
  if (opSet != nullptr) given += " opSet=" + std::to_string(*opSet);
  if (enable != nullptr) given += " enable=" + std::to_string(*enable);
  if (query != nullptr) given += " query=" + QualifierText(query);
  if (actionList != nullptr) given += " actions=" + ActionKinds(actionList);
  if (elseList != nullptr) given += " elses=" + ActionKinds(elseList);
  if (helpText != nullptr) given += " help=" + Text(helpText);
  if (owner != nullptr) given += " owner=" + Text(owner);
  if (changeDiary != nullptr) given += " diary=" + Text(changeDiary);
  if (objPropList != nullptr) given += " props=" + std::to_string(objPropList->numItems);
  if (errorFilterOptions != nullptr) given += " errorOptions=" + std::to_string(*errorFilterOptions);
  if (errorFilterName != nullptr) given += " errorName=" + Text(errorFilterName);
  Trace("QZSetFilter name=[%s]%s\n", name, given.c_str());
  return 0;
}

/* Answers one filter whatever was asked: an exists list of one flag, the
 * name and order lists of one item and every other list empty, as a
 * server may answer that knows fewer names than were asked. */
extern "C" QZ_EXPORT int QZGetMultipleFilters(
    QZControlStruct *, QZTimestamp changedSince, QZNameList *nameList, QZBooleanList *existList,
    QZNameList *filterNameList, QZUnsignedIntList *orderList, QZWorkflowConnectList *workflowConnectList,
    QZUnsignedIntList *opSetList, QZUnsignedIntList *enableList, QZQualifierList *queryList,
    QZFilterActionListList *actionListList, QZFilterActionListList *elseListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZUnsignedIntList *errorFilterOptionsList,
    QZNameList *errorFilterNameList, QZStatusList *) {
  // The names asked for are traced by their number alone; the answer below does not depend on them
  // or on the time.
  Trace("QZGetMultipleFilters since=%ld names=%u\n", static_cast<long>(changedSince),
        static_cast<unsigned>(nameList != nullptr ? nameList->numItems : 0));
  *opSetList = {0, nullptr};
  *workflowConnectList = {0, nullptr};
  *enableList = {0, nullptr};
  *queryList = {0, nullptr};
  *actionListList = {0, nullptr};
  *elseListList = {0, nullptr};
  *helpTextList = {0, nullptr};
  *timestampList = {0, nullptr};
  *ownerList = {0, nullptr};
  *lastChangedList = {0, nullptr};
  *changeDiaryList = {0, nullptr};
  *objPropListList = {0, nullptr};
  *errorFilterOptionsList = {0, nullptr};
  *errorFilterNameList = {0, nullptr};
  *existList = {1, static_cast<QZBoolean *>(calloc(1, sizeof(QZBoolean)))};
  // The output lists differ in length: one flag, one name and one order number, and 0 items
  // elsewhere. A caller must check each list against its own count; an index taken from the names
  // it asked for would run past the end.
  existList->booleanList[0] = QZ_TRUE;
  *filterNameList = {1, static_cast<QZNameType *>(calloc(1, sizeof(QZNameType)))};
  strcpy(filterNameList->nameList[0], "Only");
  *orderList = {1, static_cast<QZULong32 *>(calloc(1, sizeof(QZULong32)))};
  // The order number and the flag are the only attributes given for the filter "Only"; the rest of
  // what a caller prints for it has to come from its handling of empty lists.
  orderList->unsignedIntList[0] = 7;
  return 0;
}

/* ---- alerts ---- */

/* A user named "fail" is refused, with no entry id. */
extern "C" QZ_EXPORT int QZCreateAlertEvent(QZControlStruct *, const char *user, const char *alertText, int priority,
                                            const char *alertSource, const char *serverName, const char *formName,
                                            const char *objectId, QZEntryIdType entryId, QZStatusList *status) {
  Trace("QZCreateAlertEvent user=%s text=%s priority=%d source=%s server=%s form=%s object=%s\n", Text(user).c_str(),
        Text(alertText).c_str(), priority, Text(alertSource).c_str(), Text(serverName).c_str(),
        Text(formName).c_str(), Text(objectId).c_str());
  // On the refusal the entry id is not written, so the caller must look at the result code before
  // it uses the id. The user's name is returned as the appended text of the message.
  if (user != nullptr && strcmp(user, "fail") == 0) {
    return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 9999, "No such user", user);
  }
  strcpy(entryId, "ALERT0000000007");
  return 0;
}

extern "C" QZ_EXPORT int QZRegisterForAlerts(QZControlStruct *, QZULong32 clientPort, QZULong32 registrationFlags,
                                             QZStatusList *) {
  // Nothing is registered and no alert is ever sent from here; the line lets a test compare the
  // port and flags with those the driver was given.
  Trace("QZRegisterForAlerts port=%u flags=%u\n", static_cast<unsigned>(clientPort),
        static_cast<unsigned>(registrationFlags));
  return 0;
}

extern "C" QZ_EXPORT int QZDeregisterForAlerts(QZControlStruct *, QZULong32 clientPort, QZStatusList *) {
  // Succeeds for any port, including one that was not registered before, because the fake keeps no
  // record of registrations.
  Trace("QZDeregisterForAlerts port=%u\n", static_cast<unsigned>(clientPort));
  return 0;
}

extern "C" QZ_EXPORT int QZGetListAlertUser(QZControlStruct *, QZAccessNameList *userList, QZStatusList *) {
  Trace("QZGetListAlertUser\n");
  *userList = {2, static_cast<QZAccessNameType *>(calloc(2, sizeof(QZAccessNameType)))};
  // Two users, so that a printer shows more than one item and the order of the names can be
  // checked.
  strcpy(userList->accessNameList[0], "Demo");
  strcpy(userList->accessNameList[1], "Joe");
  return 0;
}

extern "C" QZ_EXPORT int QZGetAlertCount(QZControlStruct *, QZQualifierStruct *qualifier, QZULong32 *count,
                                         QZStatusList *) {
  Trace("QZGetAlertCount query=%s\n", QualifierText(qualifier).c_str());
  // The place for the count may be null; the call then just traces its qualifier and succeeds.
  if (count != nullptr) *count = 4;
  return 0;
}

/* Answers fixed parts for any message; an empty one is refused. */
extern "C" QZ_EXPORT int QZDecodeAlertMessage(QZControlStruct *, const char *message, QZULong32 messageLength,
                                              QZTimestamp *timestamp, int *sourceType, int *priority,
                                              char **alertText, char **sourceTag, char **serverName,
                                              char **serverAddress, char **formName, char **objectId,
                                              QZStatusList *status) {
  // The message text and its stated length are traced side by side, so a test can see whether the
  // driver passed a length that fits the text.
  Trace("QZDecodeAlertMessage message=%s length=%u\n", Text(message).c_str(), static_cast<unsigned>(messageLength));
  // The limit is 8 bytes, so a message of 1 to 7 bytes is refused like an empty one. None of the
  // outputs is written in that case, and a caller that frees the texts must have set them to null
  // beforehand.
  if (messageLength < 8) return AddStatus(status, QZ_MESSAGE_TYPE_ERROR, 9998, "Not an alert message", nullptr);
  *timestamp = 1700000000;
  *sourceType = 1;
  *priority = 2;
  *alertText = strdup("text");
  *sourceTag = strdup("tag");
  *serverName = strdup("srv");
  *serverAddress = strdup("127.0.0.1");
  *formName = strdup("Form");
  *objectId = strdup("000000000000001");
  // The six texts set above are separate heap copies, so the caller has to free each of them; the
  // message itself does not influence their content.
  return 0;
}
