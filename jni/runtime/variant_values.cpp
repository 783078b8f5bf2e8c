/*
 * Variant layouts of the typed value and what it is made of: lists of
 * names, ids, texts, numbers and flags, byte lists, coordinates,
 * attachments with their locations, currencies, the value union and its
 * lists.
 */
#include <cstring>

#include "jni_text.h"
#include "variant_layouts.h"
#include "variant_lists.h"
#include "variant_rows.h"

// Converts typed values, and the lists and small structures they are made of, between native form
// and Java arrays. A value is a union: its data type is looked up in a table of ranges, and the
// arm found there is either held in place or followed through a pointer to a byte list,
// attachment, currency or coordinate list. Lists of numbers are written as boxed lists but also
// read from primitive arrays. Byte blocks go by a rule of their own, because their count is a
// separate element. As with the other unions, reading picks the arm from the data type already
// stored.
QZJNI_BEGIN


/* ---- lists of fixed-size texts ---- */

QZ_VARIANT_LIST(QZEntryIdList, entryIdList)
QZ_VARIANT_LIST(QZLocaleList, localeList)
QZ_VARIANT_LIST(QZNameList, nameList)
QZ_VARIANT_LIST(QZAccessNameList, accessNameList)
QZ_VARIANT_LIST(QZPasswordList, passwordList)
QZ_VARIANT_LIST(QZServerNameList, serverNameList)
/* Lists of lists and structures follow the same list rule. */
QZ_VARIANT_LIST(QZInternalIdListList, internalIdListList)
QZ_VARIANT_LIST(QZBooleanListList, booleanListList)
QZ_VARIANT_LIST(QZTextStringList, textStringList)
QZ_VARIANT_LIST(QZCoordList, coordList)
QZ_VARIANT_LIST(QZFuncCurrencyList, funcCurrencyList)
QZ_VARIANT_LIST(QZCurrencyList, currencyList)
QZ_VARIANT_LIST(QZValueList, valueList)
QZ_VARIANT_LIST(QZValueListList, valueListList)

/* ---- lists of 32-bit numbers and flags ---- */

jobject toVariant(Ctrl ctrl, const QZInternalIdList &value) {
  // Written as an Object[] of boxes, even though the reader below also takes an int[].
  return ListToVariant(ctrl, value.numItems, value.internalIdList);
}
void fromVariant(Ctrl ctrl, QZInternalIdList &target, jobject variant) {
  // An Object[] or an int[] is accepted. A null, a non-array or another primitive array such as
  // long[] leaves the list as it was, while an empty int[] sets the count to 0 and the array to
  // null.
  NumbersFromVariant(ctrl, variant, target.numItems, target.internalIdList, intArrayClass, &JNIEnv::GetIntArrayRegion);
}
jobject toVariant(Ctrl ctrl, const QZUnsignedIntList &value) {
  return ListToVariant(ctrl, value.numItems, value.unsignedIntList);
}
void fromVariant(Ctrl ctrl, QZUnsignedIntList &target, jobject variant) {
  // Java has no unsigned int, so the cast for each item keeps the 32 bits: a Java -1 is stored as
  // 4294967295 in an unsigned item.
  NumbersFromVariant(ctrl, variant, target.numItems, target.unsignedIntList, intArrayClass, &JNIEnv::GetIntArrayRegion);
}
jobject toVariant(Ctrl ctrl, const QZTimestampList &value) {
  return ListToVariant(ctrl, value.numItems, value.timestampList);
}
void fromVariant(Ctrl ctrl, QZTimestampList &target, jobject variant) {
  // The primitive form is long[], not int[], and an int[] is ignored. Each item keeps its low 32
  // bits, so 4294967297 would be stored as 1.
  NumbersFromVariant(ctrl, variant, target.numItems, target.timestampList, longArrayClass, &JNIEnv::GetLongArrayRegion);
}
jobject toVariant(Ctrl ctrl, const QZBooleanList &value) {
  return ListToVariant(ctrl, value.numItems, value.booleanList);
}
void fromVariant(Ctrl ctrl, QZBooleanList &target, jobject variant) {
  // The region is copied as jboolean and then converted item by item, because the list's flags
  // need not have that width: {true, false, true} gives a count of 3 and the flags 1, 0, 1.
  NumbersFromVariant(ctrl, variant, target.numItems, target.booleanList, booleanArrayClass,
                     &JNIEnv::GetBooleanArrayRegion);
}

/* ---- small structures ---- */

jobject toVariant(Ctrl ctrl, const QZCoordStruct &value) {
  return MembersToVariant(ctrl, value, &QZCoordStruct::x, &QZCoordStruct::y);
}
void fromVariant(Ctrl ctrl, QZCoordStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZCoordStruct::x, &QZCoordStruct::y);
}
jobject toVariant(Ctrl ctrl, const QZFuncCurrencyStruct &value) {
  return MembersToVariant(ctrl, value, &QZFuncCurrencyStruct::value, &QZFuncCurrencyStruct::currencyCode);
}
void fromVariant(Ctrl ctrl, QZFuncCurrencyStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZFuncCurrencyStruct::value, &QZFuncCurrencyStruct::currencyCode);
}
jobject toVariant(Ctrl ctrl, const QZCurrencyStruct &value) {
  // The functional currencies are element 3, a nested list whose items are {value, currencyCode},
  // the same order as the first two elements here.
  return MembersToVariant(ctrl, value, &QZCurrencyStruct::value, &QZCurrencyStruct::currencyCode,
                          &QZCurrencyStruct::conversionDate, &QZCurrencyStruct::funcCurrencyList);
}
void fromVariant(Ctrl ctrl, QZCurrencyStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZCurrencyStruct::value, &QZCurrencyStruct::currencyCode,
                     &QZCurrencyStruct::conversionDate, &QZCurrencyStruct::funcCurrencyList);
}

/* ---- counted bytes ---- */


jobject toVariant(Ctrl, const QZByteList &value) {
  // The order is type, count, bytes. The reader depends on the count standing directly before its
  // block.
  VariantWriter out(3);
  out.Add(JQZTypeMgr::NewObject(static_cast<int>(value.type)));
  out.Add(JQZTypeMgr::NewObject(static_cast<int>(value.numItems)));
  // A null block is written with length 0 whatever numItems says. With numItems 4 and no bytes,
  // element 1 is still 4 but the block is asked for with no bytes.
  out.Add(BytesToVariant(value.bytes, value.bytes != nullptr ? value.numItems : 0));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZByteList &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.type, e); });
  // The whole variant is passed, not one element, since the count at 1 and the block at 2 have to
  // be weighed together. A count of 10 that comes with 4 bytes is kept as 4.
  CountedBytesFromVariant(ctrl, variant, 1, target.numItems, target.bytes);
}
jobject toVariant(Ctrl, const QZBufStruct &value) {
  VariantWriter out(2);
  out.Add(JQZTypeMgr::NewObject(static_cast<int>(value.bufSize)));
  out.Add(BytesToVariant(value.buffer, value.buffer != nullptr ? value.bufSize : 0));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZBufStruct &target, jobject variant) {
  // Without a type in front, the count is element 0 and the block element 1; the same limit on the
  // count applies.
  CountedBytesFromVariant(ctrl, variant, 0, target.bufSize, target.buffer);
}

/* ---- attachments ---- */

jobject toVariant(Ctrl ctrl, const QZLocStruct &value) {
  // Only a file name or a buffer has something to carry. Any other location type is written with a
  // null second element.
  return UnionToVariant(ctrl, value.locType, [&]() -> jobject {
    if (value.locType == QZ_LOC_FILENAME) {
      return TextToVariant(value.u.filename);
    }
    return value.locType == QZ_LOC_BUFFER ? toVariant(ctrl, value.u.buf) : nullptr;
  });
}
void fromVariant(Ctrl ctrl, QZLocStruct &target, jobject variant) {
  UnionFromVariant(ctrl, target.locType, variant, [&](jobject e) {
    // This tests the location type as it stands once the variant's own type has been read, so
    // filename and buf are never both filled from one variant.
    if (target.locType == QZ_LOC_FILENAME) {
      fromVariant(ctrl, target.u.filename, e);
    } else if (target.locType == QZ_LOC_BUFFER) {
      fromVariant(ctrl, target.u.buf, e);
    }
  });
}
jobject toVariant(Ctrl ctrl, const QZAttachStruct &value) {
  // The location comes last, as a nested union with its own type and content.
  return MembersToVariant(ctrl, value, &QZAttachStruct::name, &QZAttachStruct::origSize, &QZAttachStruct::compSize,
                          &QZAttachStruct::loc);
}
void fromVariant(Ctrl ctrl, QZAttachStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZAttachStruct::name, &QZAttachStruct::origSize,
                     &QZAttachStruct::compSize, &QZAttachStruct::loc);
}

/* ---- the value union ---- */

namespace {

/* What element 1 of a value's variant holds, by data type. */
enum class ValueArm { None, Word, Real, Text, Bytes, Attach, Currency, ULong, Coords };
// Rows are inclusive ranges of data types, so they depend on the numeric order of the constants: a
// type numbered between two ends of a row takes that row's arm. Several types share one arm
// because they share storage. A decimal, for instance, is held as text in charVal and so never
// passes through a floating-point number.
constexpr ArmRow<ValueArm> kValueArms[] = {
    {QZ_DATA_TYPE_KEYWORD, QZ_DATA_TYPE_INTEGER, ValueArm::Word},
    {QZ_DATA_TYPE_REAL, QZ_DATA_TYPE_REAL, ValueArm::Real},
    {QZ_DATA_TYPE_CHAR, QZ_DATA_TYPE_DIARY, ValueArm::Text},
    {QZ_DATA_TYPE_ENUM, QZ_DATA_TYPE_BITMASK, ValueArm::Word},
    {QZ_DATA_TYPE_BYTES, QZ_DATA_TYPE_BYTES, ValueArm::Bytes},
    {QZ_DATA_TYPE_DECIMAL, QZ_DATA_TYPE_DECIMAL, ValueArm::Text},
    {QZ_DATA_TYPE_ATTACH, QZ_DATA_TYPE_ATTACH, ValueArm::Attach},
    {QZ_DATA_TYPE_CURRENCY, QZ_DATA_TYPE_CURRENCY, ValueArm::Currency},
    {QZ_DATA_TYPE_DATE, QZ_DATA_TYPE_TIMEOFDAY, ValueArm::Word},
    {QZ_DATA_TYPE_TABLE, QZ_DATA_TYPE_TABLE, ValueArm::Word},
    {QZ_DATA_TYPE_ULONG, QZ_DATA_TYPE_ULONG, ValueArm::ULong},
    {QZ_DATA_TYPE_COORDS, QZ_DATA_TYPE_COORDS, ValueArm::Coords},
    {QZ_DATA_TYPE_VIEW, QZ_DATA_TYPE_DISPLAY, ValueArm::Text},
};

// A data type outside the table gives None: null on writing, and no change to the union's content
// on reading.
ValueArm ValueArmOf(uint32_t dataType) { return ArmOf(kValueArms, dataType, ValueArm::None); }

}  // namespace

jobject toVariant(Ctrl ctrl, const QZValueStruct &value) {
  // No nesting level is taken here; an operand that holds a value has already taken its own.
  return UnionToVariant(ctrl, value.dataType, [&]() -> jobject {
    switch (ValueArmOf(value.dataType)) {
      // Keywords, integers, enums, bitmasks, dates, times of day and tables all go through intVal;
      // the data type written beside it is what tells them apart.
      case ValueArm::Word: return toVariant(ctrl, value.u.intVal);
      case ValueArm::Real: return toVariant(ctrl, value.u.realVal);
      case ValueArm::Text: return TextToVariant(value.u.charVal);
      // From here the larger arms are reached by pointer, so the structure behind it is converted
      // and not the pointer itself.
      case ValueArm::Bytes: return PointerToVariant(ctrl, value.u.byteListVal);
      case ValueArm::Attach: return PointerToVariant(ctrl, value.u.attachVal);
      case ValueArm::Currency: return PointerToVariant(ctrl, value.u.currencyVal);
      /* 0 to 4294967295 in a long box. */
      case ValueArm::ULong: return toVariant(ctrl, static_cast<long long>(value.u.ulongVal));
      case ValueArm::Coords: return PointerToVariant(ctrl, value.u.coordListVal);
      case ValueArm::None: break;
    }
    return nullptr;
  });
}

void fromVariant(Ctrl ctrl, QZValueStruct &target, jobject variant) {
  // A variant may change the data type of the target, so the arm is looked up inside the lambda,
  // from the type it has by then.
  UnionFromVariant(ctrl, target.dataType, variant, [&](jobject e) {
    switch (ValueArmOf(target.dataType)) {
      case ValueArm::Word: fromVariant(ctrl, target.u.intVal, e); break;
      case ValueArm::Real: fromVariant(ctrl, target.u.realVal, e); break;
      case ValueArm::Text: fromVariant(ctrl, target.u.charVal, e); break;
      case ValueArm::Bytes: PointerFromVariant(ctrl, target.u.byteListVal, e); break;
      case ValueArm::Attach: PointerFromVariant(ctrl, target.u.attachVal, e); break;
      case ValueArm::Currency: PointerFromVariant(ctrl, target.u.currencyVal, e); break;
      case ValueArm::ULong: {
        // The number is read as 64 bits first, since the upper half of the range does not fit a
        // signed 32-bit int. 4294967295 comes back unchanged, 4294967296 becomes 0 and -1 becomes
        // 4294967295. Starting at 0 gives a defined result when the element sets nothing.
        long long wide = 0;
        fromVariant(ctrl, wide, e);
        target.u.ulongVal = static_cast<uint32_t>(wide);  /* the low 32 bits */
        break;
      }
      case ValueArm::Coords: PointerFromVariant(ctrl, target.u.coordListVal, e); break;
      // The element is dropped and the union keeps its content; only the data type can have
      // changed.
      case ValueArm::None: break;
    }
  });
}

QZJNI_END
