/*
 * The bridge's result printers (result_printers.h). The value printer is
 * driven by one table of data types; the full-text printer by one table of
 * setting types.
 */
#include "result_printers.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <string>

// Prints typed API values, value lists and full-text settings as labelled lines on one shared
// output. The list printers walk their arrays and hand each item to a struct printer, which looks
// its type up in a table and prints the label, then the value. Every line goes through
// DriverPrintResult, which reads the shared stream and quiet mode afresh on each call, so both
// have to be set before a listing starts if it is to end up in one place.
QZJNI_BEGIN

namespace {

// Null is resolved to standard output at print time, so printing works before any setter has run.
// The stream is borrowed: nothing here closes it, and it must stay open while lines are printed.
std::atomic<FILE *> gResultOutput{nullptr};
std::atomic<uint32_t> gQuietMode{0};

/* How a value of a data type is shown after its label. */
enum class Shape { kLabelOnly, kKeyword, kInteger, kReal, kText, kTimestamp, kUnsigned, kTimeOfDay, kDate };

struct ValueRow {
  QZULong32 dataType;
  // Labels of kLabelOnly rows carry their own newline, because nothing is printed after them. The
  // other labels end in two blanks and get the newline from the format, so a new row must follow
  // the same split.
  const char *label;
  Shape shape;
};

// Searched from the top, so the first row for a type wins. A type without a row prints as an
// undefined tag.
const ValueRow kValueRows[] = {
    {QZ_DATA_TYPE_NULL, "NULL\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_KEYWORD, "(keyword)  ", Shape::kKeyword},
    {QZ_DATA_TYPE_INTEGER, "(integer)  ", Shape::kInteger},
    {QZ_DATA_TYPE_REAL, "(real)  ", Shape::kReal},
    {QZ_DATA_TYPE_CHAR, "(char)  ", Shape::kText},
    {QZ_DATA_TYPE_DIARY, "(diary)  ", Shape::kText},
    {QZ_DATA_TYPE_ENUM, "(enumerated)  ", Shape::kUnsigned},
    {QZ_DATA_TYPE_TIME, "(timestamp)  ", Shape::kTimestamp},
    {QZ_DATA_TYPE_BITMASK, "(bitmask)  ", Shape::kUnsigned},
    {QZ_DATA_TYPE_BYTES, "(bytelist)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_DECIMAL, "(decimal)  ", Shape::kText},
    {QZ_DATA_TYPE_ATTACH, "(attachment)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_CURRENCY, "(currency)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_DATE, "(date)  ", Shape::kDate},
    {QZ_DATA_TYPE_TIMEOFDAY, "(timeofday)  ", Shape::kTimeOfDay},
    {QZ_DATA_TYPE_JOIN, "(join)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_TRIM, "(trim)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_CONTROL, "(control)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_PAGE, "(Page)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_PAGEHOLDER, "(PageHolder)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_ATTACHPOOL, "(AttachmentPool)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_ULONG, "(ulong)  ", Shape::kUnsigned},
    {QZ_DATA_TYPE_COORDS, "(coordlist)\n", Shape::kLabelOnly},
    {QZ_DATA_TYPE_VIEW, "(view)  ", Shape::kText},
    {QZ_DATA_TYPE_DISPLAY, "(display)  ", Shape::kText},
};

void PrintText(const char *label, const char *text) {
  if (text == nullptr) {
    DriverPrintResult("%s\n", label);
  } else {
    DriverPrintResult("%s %s\n", label, text);
  }
}

void PrintShape(const ValueRow &row, const QZValueStruct *v) {
  switch (row.shape) {
    case Shape::kLabelOnly:
      DriverPrintResult("%s", row.label);
      break;
    case Shape::kKeyword:
      DriverPrintResult("%s %u\n", row.label, static_cast<unsigned>(v->u.keyNum));
      break;
    case Shape::kInteger:
      // The blank in the format adds to the two in the label: 42 prints as "(integer)", three
      // blanks, then 42.
      DriverPrintResult("%s %ld\n", row.label, static_cast<long>(v->u.intVal));
      break;
    case Shape::kReal:
      DriverPrintResult("%s %lf\n", row.label, v->u.realVal);
      break;
    case Shape::kText:
      /* char, diary, decimal, view and display all hold one text. */
      PrintText(row.label, v->u.charVal);
      break;
    case Shape::kTimestamp:
      // The step through uint32_t keeps the low 32 bits before widening. Where long has 64 bits, a
      // timeVal of -1 thus prints as 4294967295 and not as a sign-extended 20-digit number.
      DriverPrintResult("%s %lu\n", row.label, static_cast<unsigned long>(static_cast<uint32_t>(v->u.timeVal)));
      break;
    case Shape::kUnsigned:
      DriverPrintResult("%s %u\n", row.label, static_cast<unsigned>(v->u.ulongVal));
      break;
    case Shape::kTimeOfDay:
      PrintQZTimeOfDay(row.label, static_cast<QZLong32>(v->u.timeOfDayVal));
      break;
    case Shape::kDate:
      DriverPrintResult("%s %ld\n", row.label, static_cast<long>(v->u.dateVal));
      break;
  }
}

/* The setting types of the full-text information and their labels. */
struct FullTextRow {
  QZULong32 infoType;
  const char *label;
};

const FullTextRow kFullTextRows[] = {
    {1, "COLLECTION DIRECTORY\n"},
    {QZ_FULLTEXT_INFO_VALUE_LIST, "STOPWORD LIST\n"},
    {3, "COLLECTION REINDEX\n"},
    {4, "CASE INSENSITIVE SEARCH\n"},
    {5, "FULLTEXT OPERATIONS STATE\n"},
    {6, "FULLTEXT SEARCH MATCH OPERATOR\n"},
};

const char *const kFullTextIndent = "      ";

}  // namespace

void SetResultOutput(FILE *out) { gResultOutput.store(out); }
void SetResultQuietMode(uint32_t mode) { gQuietMode.store(mode); }

void DriverPrintResult(const char *format, ...) {
  if ((gQuietMode.load() & kQuietResults) != 0) {
    return;
  }
  FILE *out = gResultOutput.load();
  va_list args;
  va_start(args, format);
  std::vfprintf(out != nullptr ? out : stdout, format, args);
  va_end(args);
}

void PrintQZValueStruct(const QZControlStruct *, const char *indent, const QZValueStruct *value) {
  // Printed before the null test, so a null value still gives a complete line: the prefix and a
  // newline.
  DriverPrintResult("%sValue:  ", indent != nullptr ? indent : "");
  if (value == nullptr) {
    DriverPrintResult("\n");
    return;
  }
  for (const ValueRow &row : kValueRows) {
    if (row.dataType == value->dataType) {
      PrintShape(row, value);
      return;
    }
  }
  DriverPrintResult("<undefined data type tag = %u>\n", static_cast<unsigned>(value->dataType));
}

void PrintQZValueList(const QZControlStruct *control, const char *indent, const QZValueList *list) {
  if (indent == nullptr) {
    indent = "";
  }
  QZULong32 count = list != nullptr && list->valueList != nullptr ? list->numItems : 0;
  DriverPrintResult("%sValue List : %u items\n", indent, static_cast<unsigned>(count));
  // Six blanks of indent put the items at nine, 39 characters put them at 42, and 40 put them at
  // none. The string must outlive the loop, since c_str() points into it.
  std::string nested = std::strlen(indent) < 40 ? std::string(indent) + "   " : std::string();
  for (QZULong32 i = 0; i < count; ++i) {
    PrintQZValueStruct(control, nested.c_str(), &list->valueList[i]);
  }
}

void PrintQZTimeOfDay(const char *label, QZLong32 value) {
  DriverPrintResult("%s %ld\n", label != nullptr ? label : "", static_cast<long>(value));
}

void PrintQZFullTextInfoStruct(const QZControlStruct *control, const QZFullTextInfoStruct *info) {
  if (info == nullptr) {
    return;
  }
  DriverPrintResult("   FullText Info Struct:  ");
  for (const FullTextRow &row : kFullTextRows) {
    if (row.infoType != info->infoType) {
      continue;
    }
    DriverPrintResult("%s", row.label);
    // The type also decides which member of u is read, so a new setting type that carries a list
    // needs its own case here, not just a table row.
    if (info->infoType == QZ_FULLTEXT_INFO_VALUE_LIST) {
      PrintQZValueList(control, kFullTextIndent, &info->u.valueList);
    } else {
      PrintQZValueStruct(control, kFullTextIndent, &info->u.value);
    }
    return;
  }
  DriverPrintResult("   <undefined infoType = %u>\n", static_cast<unsigned>(info->infoType));
}

void PrintQZFullTextInfoList(const QZControlStruct *control, const QZFullTextInfoList *list) {
  QZULong32 count = list != nullptr ? list->numItems : 0;
  DriverPrintResult("FullText Info List : %u items\n", static_cast<unsigned>(count));
  // A null list has count 0, so the first test stops the second from dereferencing it. Keep them
  // in this order.
  if (count == 0 || list->fullTextInfoList == nullptr) {
    return;
  }
  for (QZULong32 i = 0; i < count; ++i) {
    PrintQZFullTextInfoStruct(control, &list->fullTextInfoList[i]);
  }
}

QZJNI_END
