/*
 * The prompt readers of typed values and entry data: a value of any data
 * type (with its byte list, attachment, currency or coordinates), value
 * lists, field/value pairs, the fields that shape an entry list and the
 * file location of a blob. Their prompts and their order are the script
 * format: a script answers them one line per prompt in exactly this order.
 * Everything a reader allocates belongs to the caller's structure and goes
 * with its release routine.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "driver.h"

namespace {

/* Allocates `count` zeroed elements of `T` for a list of `count` items;
 * null for a count of 0 or when memory runs out. */
template <typename T>
T *AllocateItems(uint32_t count) {
  return AnswerItems<T>(count);
}

/* The choice of source of a byte list, image data or attachment. */
uint32_t GetSourceChoice() {
  uint32_t choice = GetUnsignedInt(
      "Choose:\n   1 - prompt for filename,\n   2 - prompt for string\n   default (1): ", 1);
  if (choice == 0 || choice > 2) {
    DriverPrintWarning("   WARNING: choice outside range 1-2; defaulting to prompt for filename(1)\n");
    choice = 1;
  }
  return choice;
}

/* One typed byte: a decimal number of 0 to 255 is that byte, any other
 * text its first character; an empty answer is 0. */
unsigned char ByteOfAnswer(const char *answer) {
  if (answer[0] == '\0') return 0;
  char *end = nullptr;
  long number = strtol(answer, &end, 10);
  if (*end == '\0' && number >= 0 && number <= 255) return static_cast<unsigned char>(number);
  return static_cast<unsigned char>(answer[0]);
}

/* Reads the whole of the file named by the next answer into `count` and
 * `bytes`; leaves them empty when the file cannot be read. */
void ReadBytesFromFile(uint32_t *count, unsigned char **bytes) {
  *count = 0;
  *bytes = nullptr;
  std::string name = GetChar("Enter filename: ", "");
  if (name.size() > QZ_MAX_FILENAME_SIZE) {
    DriverPrintWarning(" **** File name longer than %u characters\n", static_cast<unsigned>(QZ_MAX_FILENAME_SIZE));
  }
  FILE *file = name.empty() || name.size() > QZ_MAX_FILENAME_SIZE ? nullptr : fopen(name.c_str(), "rb");
  if (file == nullptr) {
    DriverPrintPrompt("Error: Can not open file \"%s\"\n", name.c_str());
    return;
  }
  long length = -1;
  if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  if (length < 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul) {
    fclose(file);
    return;
  }
  rewind(file);
  unsigned char *buffer = static_cast<unsigned char *>(malloc(length > 0 ? static_cast<size_t>(length) : 1));
  if (buffer == nullptr) {
    fclose(file);
    return;
  }
  size_t have = 0;
  while (have < static_cast<size_t>(length)) {
    size_t got = fread(buffer + have, 1, static_cast<size_t>(length) - have, file);
    if (got == 0) break;
    have += got;
  }
  fclose(file);
  *count = static_cast<uint32_t>(have);
  *bytes = buffer;
}

void ReadTypedBytes(uint32_t *count, unsigned char **bytes) {
  *bytes = ReadCounted<unsigned char>("Number of Items in the List (0): ", count);
  if (*bytes == nullptr) {
    *count = 0;
    return;
  }
  for (uint32_t i = 0; i < *count; ++i) (*bytes)[i] = ByteOfAnswer(GetChar("Byte (0): ", ""));
}

}  // namespace

void GetQZByteList(QZValueStruct *value, bool offerFile) {
  QZByteList *list = static_cast<QZByteList *>(calloc(1, sizeof(QZByteList)));
  value->u.byteListVal = list;
  if (list == nullptr) return;
  list->type = GetULong32("Byte List Type (0): ", 0);
  uint32_t choice = offerFile ? GetSourceChoice() : 2;
  if (choice == 1) {
    ReadBytesFromFile(&list->numItems, &list->bytes);
    if (list->bytes == nullptr) list->type = 0;
  } else {
    ReadTypedBytes(&list->numItems, &list->bytes);
  }
}

void GetQZImageData(uint32_t *count, unsigned char **bytes) {
  if (GetSourceChoice() == 1) {
    ReadBytesFromFile(count, bytes);
  } else {
    ReadTypedBytes(count, bytes);
  }
}

void GetQZAttach(QZValueStruct *value) {
  QZAttachStruct *attach = static_cast<QZAttachStruct *>(calloc(1, sizeof(QZAttachStruct)));
  value->u.attachVal = attach;
  if (attach == nullptr) return;
  GetMallocChar("Attachment Name: ", "", &attach->name);
  if (GetSourceChoice() == 1) {
    attach->loc.locType = QZ_LOC_FILENAME;
    /* At standard input asks again until the file opens; in a script a
     * file that does not open fails the command, and the script's next
     * line is read by the next prompt, never as another file name. */
    for (;;) {
      GetMallocChar("Enter filename: ", "", &attach->loc.u.filename);
      const char *name = attach->loc.u.filename != nullptr ? attach->loc.u.filename : "";
      struct stat info;
      errno = 0;
      FILE *file = name[0] != '\0' ? fopen(name, "rb") : nullptr;
      if (file != nullptr && fstat(fileno(file), &info) == 0) {
        fclose(file);
        attach->origSize = static_cast<QZLong32>(info.st_size);
        attach->compSize = static_cast<QZLong32>(info.st_size);
        return;
      }
      const char *reason = name[0] == '\0' ? "no file name" : strerror(errno != 0 ? errno : EIO);
      if (file != nullptr) fclose(file);
      const bool script = !CurrentInputIsStandard();
      DriverPrintError("  ERROR: failed to open file: %s (%s)%s\n", name, reason, script ? "; the command fails" : "");
      free(attach->loc.u.filename);
      attach->loc.u.filename = nullptr;
      if (script) {
        GetThreadControlBlockPtr()->answerRefused = true;
        return;
      }
    }
  }
  attach->loc.locType = QZ_LOC_BUFFER;
  char *text = nullptr;
  GetMallocChar("Enter string: ", "", &text);
  if (text == nullptr) return;
  QZLong32 size = static_cast<QZLong32>(strlen(text) + 1);
  attach->loc.u.buf.buffer = reinterpret_cast<unsigned char *>(text);
  attach->loc.u.buf.bufSize = static_cast<QZULong32>(size);
  attach->origSize = size;
  attach->compSize = size;
}

void GetQZCurrency(QZValueStruct *value) {
  QZCurrencyStruct *currency = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
  value->u.currencyVal = currency;
  if (currency == nullptr) return;
  GetMallocChar("Currency Value: ", "", &currency->value);
  CopyField(currency->currencyCode, sizeof currency->currencyCode, GetChar("Currency Code : ", ""));
  currency->conversionDate = GetQZTimestamp("Conversion Date (0): ", 0);
}

void GetQZCoordList(QZValueStruct *value) {
  QZCoordList *list = static_cast<QZCoordList *>(calloc(1, sizeof(QZCoordList)));
  value->u.coordListVal = list;
  if (list == nullptr) return;
  list->coordList = ReadCounted<QZCoordStruct>("Number of Items in the List (0): ", &list->numItems);
  if (list->coordList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    list->coordList[i].x = GetLong32("x (0): ", 0);
    list->coordList[i].y = GetLong32("y (0): ", 0);
  }
}

namespace {

/* The readers of a value's shapes (data_types.def): each reads the value
 * of a type whose data type is set; `prompt` is the type's one prompt
 * after the caller's prefix (empty for the readers that ask their own). */
using ValueReader = void (*)(QZValueStruct *value, const char *prompt, bool offerFile, bool secret);
constexpr ValueReader ReadValueNone = nullptr;
void ReadValueUnsigned(QZValueStruct *v, const char *prompt, bool, bool) { v->u.keyNum = GetUnsignedInt(prompt, 0); }
void ReadValueLong(QZValueStruct *v, const char *prompt, bool, bool) { v->u.intVal = GetLong32(prompt, 0); }
/* Enumeration indexes, masks and ulong values are unsigned 32-bit. */
void ReadValueULong(QZValueStruct *v, const char *prompt, bool, bool) { v->u.ulongVal = GetULong32(prompt, 0); }
void ReadValueReal(QZValueStruct *v, const char *prompt, bool, bool) { v->u.realVal = GetReal(prompt, 0); }
void ReadValueText(QZValueStruct *v, const char *prompt, bool, bool secret) {
  if (secret) {
    v->u.charVal = strdup(GetSecretChar(prompt, ""));
  } else {
    GetMallocChar(prompt, "", &v->u.charVal);
  }
}
void ReadValueTimestamp(QZValueStruct *v, const char *prompt, bool, bool) { v->u.timeVal = GetQZTimestamp(prompt, 0); }
void ReadValueDate(QZValueStruct *v, const char *prompt, bool, bool) { v->u.dateVal = GetDate(prompt, 0); }
void ReadValueBytes(QZValueStruct *v, const char *, bool offerFile, bool) { GetQZByteList(v, offerFile); }
void ReadValueAttach(QZValueStruct *v, const char *, bool, bool) { GetQZAttach(v); }
void ReadValueCurrency(QZValueStruct *v, const char *, bool, bool) { GetQZCurrency(v); }
void ReadValueCoords(QZValueStruct *v, const char *, bool, bool) { GetQZCoordList(v); }

struct ValueReadRow {
  uint32_t dataType;
  const char *prompt;
  ValueReader read;
};

const ValueReadRow kValueReaders[] = {
#define QZ_DATA_TYPE_ROW(code, label, shape, prompt, reader, limits) {code, prompt, ReadValue##reader},
#include "data_types.def"
#undef QZ_DATA_TYPE_ROW
};

}  // namespace

bool IsSecretField(QZInternalId fieldId) { return fieldId == kPasswordField || fieldId == kSealedTextField; }

void GetValue(QZValueStruct *value, bool offerFile, const char *prefix, bool secret) {
  if (prefix == nullptr) prefix = "";
  for (const ValueReadRow &row : kValueReaders) {
    if (row.dataType != value->dataType || row.read == nullptr) continue;
    std::string prompt = row.prompt != nullptr ? std::string(prefix) + row.prompt : std::string();
    row.read(value, prompt.c_str(), offerFile, secret);
    return;
  }
}

namespace {

/* The data types a value may have, as the prompt shows them. */
bool IsValueDataType(uint32_t type) { return type <= 14 || (type >= 30 && type <= 34) || (type >= 40 && type <= 43); }

}  // namespace

void GetQZValueStruct(QZValueStruct *value, bool offerFile, bool secret) {
  memset(value, 0, sizeof *value);
  for (;;) {
    value->dataType = GetUnsignedInt(
        "Datatype Null/Key/Int/Real/Char/Diary/Enum/Time/Bitmask/Byte/Decimal/attach/\n"
        "         currency/date/timeofday/join/trim/control/Table/Column/ulong/\n"
        "         coords/view/display (0-14, 30-34, 40-43) (0): ",
        0);
    if (IsValueDataType(value->dataType)) break;
    const std::string answer = std::to_string(value->dataType);
    value->dataType = 0;
    /* In a script nothing more is read for the value. */
    if (!RefuseAnswer(answer.c_str(), "0-14, 30-34, 40-43")) return;
  }
  GetValue(value, offerFile, "", secret);
}

void GetQZValueList(QZValueList *list) {
  list->valueList = ReadCounted<QZValueStruct>("   Number of values (0): ", &list->numItems);
  if (list->valueList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZValueStruct(&list->valueList[i], false);
}

void GetQZFieldValueStruct(QZFieldValueStruct *pair) {
  pair->fieldId = GetULong32("Field id: ", 0);
  GetQZValueStruct(&pair->value, false, IsSecretField(pair->fieldId));
}

void GetQZFieldValueList(QZFieldValueList *list) {
  list->fieldValueList = ReadCounted<QZFieldValueStruct>("   Number of field/value pairs (0): ", &list->numItems);
  if (list->fieldValueList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZFieldValueStruct(&list->fieldValueList[i]);
}

void GetQZEntryListFieldStruct(QZEntryListFieldStruct *field) {
  DriverPutPrompt("   Entry list field entry\n");
  field->fieldId = GetULong32("      Field id (0): ", 0);
  field->columnWidth = GetUnsignedInt("      Column width (20): ", 20);
  GetCharInto("      Separator (  ): ", "  ", field->separator, sizeof field->separator);
}

void GetQZEntryListFieldList(QZEntryListFieldList *list) {
  list->entryListFieldList = ReadCounted<QZEntryListFieldStruct>("Number of query list fields (0): ", &list->numItems);
  if (list->entryListFieldList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZEntryListFieldStruct(&list->entryListFieldList[i]);
}

void GetQZLocStructForGet(QZLocStruct *location) {
  memset(location, 0, sizeof *location);
  location->locType = QZ_LOC_FILENAME;
  GetMallocChar("Enter filename: ", "", &location->u.filename);
}
