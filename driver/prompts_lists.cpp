/*
 * The per-item list readers of the multiple-field commands: plain lists
 * (flags, field mappings, numbers) and pointer lists, whose items may each
 * be left out (a null slot). Every pointer list follows one pattern: the
 * count, an array of null slots, then per item a yes-or-no question and,
 * on yes, a zeroed element read by the element's reader.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"

namespace {

/* The count of a list, with its zeroed array (null when the count is 0 or
 * memory is short; the count is 0 then). */
template <typename T>
T *ReadCount(const char *prompt, QZULong32 *count) {
  return ReadCounted<T>(prompt, count);
}

/* A pointer list: `readElement(index, element)` reads one zeroed element
 * of type T for the items answered true. */
template <typename T, typename Reader>
T **ReadPointerList(const char *countPrompt, const char *itemQuestion, QZULong32 *count, Reader readElement) {
  // With T a pointer type here, the count reader delivers an array of null pointers. A null array
  // means there is nothing to ask, so the loop below does not start.
  T **slots = ReadCount<T *>(countPrompt, count);
  for (QZULong32 i = 0; slots != nullptr && i < *count; ++i) {
    // A no keeps the slot null but does not shorten the list. With a count of 3 and the answers T,
    // F, T the result is {element, null, element} and the count stays 3, so positions keep their
    // meaning.
    if (!GetQZBoolean(itemQuestion, QZ_TRUE)) continue;
    T *element = static_cast<T *>(calloc(1, sizeof(T)));
    // Without memory the item ends up like one answered no: its slot stays null and the prompts of
    // the element are not asked.
    if (element == nullptr) continue;
    // The index goes along for readers that look up something at the same position in another
    // list. The element is linked into its slot once its reader has returned.
    readElement(i, element);
    slots[i] = element;
  }
  return slots;
}

/* A pointer list of owned texts. */
char **ReadTextPointers(const char *countPrompt, const char *itemQuestion, const char *textPrompt,
                        QZULong32 *count) {
  // No element block is allocated per item as in ReadPointerList: the slot itself is the text
  // pointer, and GetMallocChar is given its address.
  char **slots = ReadCount<char *>(countPrompt, count);
  for (QZULong32 i = 0; slots != nullptr && i < *count; ++i) {
    if (GetQZBoolean(itemQuestion, QZ_TRUE)) GetMallocChar(textPrompt, "", &slots[i]);
  }
  return slots;
}

}  // namespace

// The number is returned as answered, without a check against the ranges in the prompt. The
// default passed has to stay equal to the (2) the prompt shows.
uint32_t GetQZDataType() {
  return GetUnsignedInt(
      "Datatype Null/Key/Int/Real/Char/Diary/Enum/Time/Bitmask/Byte/Decimal/\n"
      "         Attach/Currency/Date/TimeOfDay/Join/Trim/Control/Table/Column/\n"
      "         ULong/Coords/View/Display (0-14, 30-34, 40-43) (2): ",
      2);
}

// Plain lists keep their items side by side in one array, so there is no yes-or-no question per
// item and no item can be left out.
void GetQZBooleanList(QZBooleanList *list) {
  list->booleanList = ReadCount<QZBoolean>("   Number of boolean flags (0): ", &list->numItems);
  for (QZULong32 i = 0; list->booleanList != nullptr && i < list->numItems; ++i) {
    list->booleanList[i] = GetQZBoolean("   Boolean (F): ", QZ_FALSE);
  }
}

void GetQZFieldMappingList(QZFieldMappingList *list) {
  list->fieldMappingList = ReadCount<QZFieldMappingStruct>("   Number of field mappings (0): ", &list->numItems);
  for (QZULong32 i = 0; list->fieldMappingList != nullptr && i < list->numItems; ++i) {
    // The mapping is read in place, in its zeroed element of the array; no block of its own is
    // allocated, unlike in GetQZFieldMappingPtrList.
    GetQZFieldMapping(&list->fieldMappingList[i]);
  }
}

void GetQZUnsignedIntList(QZUnsignedIntList *list) {
  list->unsignedIntList = ReadCount<QZULong32>("   Number of unsigned ints (0): ", &list->numItems);
  for (QZULong32 i = 0; list->unsignedIntList != nullptr && i < list->numItems; ++i) {
    list->unsignedIntList[i] = GetUnsignedInt("Unsigned int (0): ", 0);
  }
}

void GetQZNamePtrList(QZNamePtrList *list, const char *prefix) {
  // The prefix goes before the count prompt only, and a null one counts as empty. The string is a
  // named local so that its text is still there while the reader uses the pointer from c_str().
  std::string count = std::string(prefix != nullptr ? prefix : "") + "   Number of names (0): ";
  list->namePtrList =
      ReadTextPointers(count.c_str(), "      Have name for item? (T): ", "      Name (): ", &list->numItems);
}

void GetQZAccessNamePtrList(QZAccessNamePtrList *list, const char *prefix) {
  std::string count = std::string(prefix != nullptr ? prefix : "") + "   Number of access names (0): ";
  list->accessNamePtrList = ReadTextPointers(count.c_str(), "      Have access name for item? (T): ",
                                             "      Access Name (): ", &list->numItems);
}

void GetQZTextStringList(QZTextStringList *list) {
  list->textStringList = ReadTextPointers("   Number of text strings (0): ", "      Have text string for item? (T): ",
                                          "      Text (): ", &list->numItems);
}

void GetQZValuePtrList(QZValuePtrList *list) {
  // The item index is ignored here; the values do not depend on another list.
  list->valuePtrList = ReadPointerList<QZValueStruct>(
      "   Number of values (0): ", "      Have default value for item? (T): ", &list->numItems,
      [](QZULong32, QZValueStruct *value) { GetQZValueStruct(value, false); });
}

void GetQZUnsignedIntPtrList(QZUnsignedIntPtrList *list) {
  // Each number answered with yes gets a block of its own. That keeps an item left out (null slot)
  // apart from an item whose number is 0.
  list->unsignedIntPtrList = ReadPointerList<QZULong32>(
      "   Number of unsigned ints (0): ", "      Have unsigned int for item? (T): ", &list->numItems,
      [](QZULong32, QZULong32 *number) { *number = GetUnsignedInt("         Unsigned int (0): ", 0); });
}

void GetQZFieldMappingPtrList(QZFieldMappingPtrList *list) {
  list->fieldMappingPtrList = ReadPointerList<QZFieldMappingStruct>(
      "   Number of mapping structures (0): ", "      Have mapping for item? (T): ", &list->numItems,
      [](QZULong32, QZFieldMappingStruct *mapping) { GetQZFieldMapping(mapping); });
}

void GetQZPermissionListPtrList(bool fieldPermission, QZPermissionListPtrList *list) {
  // One fieldPermission holds for the whole list: it is captured once and handed on with each
  // permission list.
  list->permissionListPtrList = ReadPointerList<QZPermissionList>(
      "   Number of permission lists (0): ", "      Have permission list for item? (T): ", &list->numItems,
      [fieldPermission](QZULong32, QZPermissionList *permissions) {
        GetQZPermissionList(fieldPermission, permissions);
      });
}

// The data type of a limit decides how it is read. A null dataTypes makes the reader ask for the
// type of each limit; otherwise the type is taken from the same position in dataTypes, without a
// question.
void GetQZFieldLimitPtrList(const QZUnsignedIntList *dataTypes, QZFieldLimitPtrList *list) {
  list->fieldLimitPtrList = ReadPointerList<QZFieldLimitStruct>(
      "   Number of limit structures (0): ", "      Have field limit for item? (T): ", &list->numItems,
      [dataTypes](QZULong32 i, QZFieldLimitStruct *limit) {
        // The type stays 0 when dataTypes is given but has no entry at this position. With 2 types
        // and 3 limits, the third limit is read with type 0. The position counts skipped items
        // too: after a no for item 0, item 1 still uses the type at index 1.
        uint32_t dataType = 0;
        if (dataTypes == nullptr) {
          dataType = GetQZDataType();
        } else if (dataTypes->unsignedIntList != nullptr && i < dataTypes->numItems) {
          dataType = dataTypes->unsignedIntList[i];
        }
        GetQZFieldLimitStruct(dataType, limit);
      });
}

void GetQZDisplayInstanceListPtrList(QZDisplayInstanceListPtrList *list) {
  list->displayInstanceListPtrList = ReadPointerList<QZDisplayInstanceList>(
      "   Number of display instance lists (0): ", "      Have display instance list for item? (T): ",
      &list->numItems, [](QZULong32, QZDisplayInstanceList *displays) { GetQZDisplayInstanceList(displays, false); });
}
