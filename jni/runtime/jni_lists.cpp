/*
 * Name and entry-id lists across the Java boundary.
 */
#include "jni_lists.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "jni_text.h"

// Converts between the API's counted lists of fixed-size texts and Java Strings. NamesToJStrings
// serves the three name lists going to Java, and StringsToList serves both list types built from a
// String[], with a callback converting each element. Entry ids are split and joined at "|" by
// GetQZEntryIdList and QZEntryIdListToJString. The arrays put into a list come from calloc or
// realloc and stay allocated when these functions return.
QZJNI_BEGIN

namespace {

/* A String[] of the fixed-size names; filling stops at the first name
 * that gives no String. */
template <size_t N>
jobjectArray NamesToJStrings(uint32_t count, const char (*names)[N]) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || stringClass == nullptr) {
    return nullptr;
  }
  // A null list, or a count that does not fit a jsize, gives an empty Java array rather than null.
  if (names == nullptr || count > 0x7fffffffu) {
    count = 0;
  }
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(count), stringClass, nullptr);
  if (ClearJNIException(env, true) || array == nullptr) {
    return nullptr;
  }
  // One byte longer than a name, so a name that fills all N bytes without a terminator still ends.
  char slot[N + 1];
  for (uint32_t i = 0; i < count; ++i) {
    std::memcpy(slot, names[i], N);
    slot[N] = '\0';
    jstring name = CharToJString(slot);
    if (name == nullptr) {
      break;
    }
    env->SetObjectArrayElement(array, static_cast<jsize>(i), name);
    bool failed = ClearJNIException(env, true);
    // Released in each round, or the local references would pile up with the length of the list.
    env->DeleteLocalRef(name);
    if (failed) {
      break;
    }
  }
  return array;
}

/* The String of an array element, or null with the exception reported. */
jobject ElementOf(JNIEnv *env, jobjectArray array, jsize i) {
  jobject element = env->GetObjectArrayElement(array, i);
  return ClearJNIException(env, true) ? nullptr : element;
}

}  // namespace

jobjectArray QZNameListToJStrings(const QZNameList *list) {
  return NamesToJStrings(list ? list->numItems : 0, list ? list->nameList : nullptr);
}
jobjectArray QZAccessNameListToJStrings(const QZAccessNameList *list) {
  return NamesToJStrings(list ? list->numItems : 0, list ? list->accessNameList : nullptr);
}
jobjectArray QZServerNameListToJStrings(const QZServerNameList *list) {
  return NamesToJStrings(list ? list->numItems : 0, list ? list->serverNameList : nullptr);
}

/* A Java String[] into a counted list of `List` (zeroed first): null for a
 * null list, an empty array or no memory; the list left empty (count 0) for
 * a null array, an unreadable one, or at a null element. `read` converts
 * one String into its item. */
template <class List, class Item, class Read>
List *StringsToList(jobjectArray strings, List *list, Item *List::*items, Read read) {
  if (list == nullptr) {
    return nullptr;
  }
  std::memset(list, 0, sizeof *list);
  JNIEnv *env = GetJNIEnv();
  if (strings == nullptr || env == nullptr) {
    return list;
  }
  jsize length = env->GetArrayLength(strings);
  if (ClearJNIException(env, true)) {
    return list;
  }
  if (length <= 0) {
    return nullptr;
  }
  auto *array = static_cast<Item *>(std::calloc(static_cast<size_t>(length), sizeof(Item)));
  if (array == nullptr) {
    return nullptr;
  }
  // Attached before the loop, so the list holds the allocation even when a null element ends the
  // conversion early.
  list->*items = array;
  for (jsize i = 0; i < length; ++i) {
    jobject text = ElementOf(env, strings, i);
    if (text == nullptr) {
      return list; /* count stays 0 */
    }
    read(static_cast<jstring>(text), array[i]);
    env->DeleteLocalRef(text);
  }
  // Set last, so a nonzero count means that every element was read.
  list->numItems = static_cast<uint32_t>(length);
  return list;
}

QZNameList *GetQZNameList(jobjectArray strings, QZNameList *list) {
  return StringsToList(strings, list, &QZNameList::nameList, [](jstring text, QZNameType &name) {
    jStringToChars(text, name, static_cast<int>(sizeof(QZNameType)));
  });
}

QZEntryIdList *GetQZEntryIdList(jstring text, QZEntryIdList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  std::memset(list, 0, sizeof *list);
  char *joined = jStringToChars(text, static_cast<int *>(nullptr));
  if (joined == nullptr) {
    return list;
  }
  uint32_t count = 0;
  uint32_t capacity = 0;
  QZEntryIdType *parts = nullptr;
  const char *p = joined;
  bool failed = false;
  /* Multibyte text: "|" never occurs inside a UTF-8 sequence. */
  while (*p != '\0') {
    const char *bar = std::strchr(p, '|');
    size_t length = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
    if (count == capacity) {
      // Growth goes through a copy of the pointer: when it fails, parts still names the old block,
      // which is freed below.
      void *grown = parts;
      if (!ResizeArray(&grown, sizeof(QZEntryIdType), capacity + 100u)) {
        failed = true;
        break;
      }
      parts = static_cast<QZEntryIdType *>(grown);
      // realloc leaves the added part unset, so each step of 100 is zeroed here; the 101st id part
      // takes the capacity from 100 to 200.
      std::memset(parts + capacity, 0, 100 * sizeof(QZEntryIdType));
      capacity += 100;
    }
    // Longer parts are cut to QZ_MAX_ENTRYID_SIZE bytes, leaving index kept for the terminator.
    size_t kept = length < QZ_MAX_ENTRYID_SIZE ? length : QZ_MAX_ENTRYID_SIZE;
    std::memcpy(parts[count], p, kept);
    parts[count][kept] = '\0';
    ++count;
    if (bar == nullptr) {
      break;
    }
    // "A||B" gives three parts, the middle one empty, but "A|" gives one, because the loop stops
    // at the terminator after the bar.
    p = bar + 1;
  }
  std::free(joined);
  if (failed) {
    std::free(parts);
    return list;
  }
  list->numItems = count;
  list->entryIdList = parts;
  return list;
}

QZEntryIdListList *GetQZEntryIdListList(jobjectArray strings, QZEntryIdListList *list) {
  // The inner result is ignored: a String that cannot be split leaves its own item at count 0 and
  // still counts in the outer list.
  return StringsToList(strings, list, &QZEntryIdListList::entryIdListList,
                       [](jstring text, QZEntryIdList &ids) { GetQZEntryIdList(text, &ids); });
}

jstring QZEntryIdListToJString(const QZEntryIdList *list) {
  if (list == nullptr || list->numItems == 0 || list->entryIdList == nullptr) {
    return nullptr;
  }
  std::string joined;
  try {
    for (uint32_t i = 0; i < list->numItems; ++i) {
      if (i > 0) {
        joined += '|';
      }
      // The length is bounded by the slot size, so an id part without a terminator does not run
      // into the next one.
      joined.append(list->entryIdList[i], strnlen(list->entryIdList[i], sizeof(QZEntryIdType)));
    }
  } catch (...) {
    return nullptr;
  }
  return CharToJString(joined.c_str());
}

bool ResizeArray(void **array, size_t elementSize, size_t count) {
  size_t bytes;
  if (array == nullptr || count > 0xfffffffu || __builtin_mul_overflow(elementSize, count, &bytes)) {
    return false;
  }
  // Zero bytes are raised to 1, since calloc or realloc of size 0 may return null and look like a
  // failure. Only a first allocation is zeroed, and *array keeps its old block when growing fails.
  void *grown = *array == nullptr ? std::calloc(1, bytes ? bytes : 1) : std::realloc(*array, bytes ? bytes : 1);
  if (grown == nullptr) {
    return false;
  }
  *array = grown;
  return true;
}

QZNameList *FindCommonNames(QZNameList *list, const QZNameList &other) {
  if (list == nullptr) {
    return nullptr;
  }
  // Compacts in place: kept never passes i, so no unread name is overwritten. With A, B, C in the
  // list and C, A in the other, A stays at 0, B is dropped and C moves from 2 to 1, leaving a
  // count of 2.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < list->numItems; ++i) {
    bool found = false;
    for (uint32_t j = 0; j < other.numItems && !found; ++j) {
      found = strncmp(list->nameList[i], other.nameList[j], sizeof(QZNameType)) == 0;
    }
    if (found) {
      if (kept != i) {
        std::memcpy(list->nameList[kept], list->nameList[i], sizeof(QZNameType));
      }
      ++kept;
    }
  }
  list->numItems = kept;
  // A null result does not free anything: the list then has count 0 and still holds its name
  // array.
  return kept == 0 ? nullptr : list;
}

QZJNI_END
