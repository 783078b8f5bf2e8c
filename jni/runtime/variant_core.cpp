/*
 * The general rules of the variant form: boxes and unboxing, texts, bytes,
 * fixed integer slots, files, the Object[] writer and reader, and the
 * nesting bound of recursive layouts.
 */
#include <cstring>
#include "base/stack_room.h"
#include "handles.h"
#include "jni_text.h"
#include "session_context.h"
#include "variant_lists.h"

// Converts scalars, texts, bytes and files between Java and C, and supplies the writer, reader and
// nesting guard that structure layouts are built on. A layout adds elements to a VariantWriter in
// position order or reads them by position through a VariantReader; a recursive layout opens a
// VariantDepth for its level first. Depth, call count and the first fault are kept per thread, so
// a fault recorded deep down makes every further level refuse. It has to be fetched before the
// outermost VariantCall ends, which clears it.
QZJNI_BEGIN

/* ---- scalars ---- */

jobject toVariant(Ctrl, QZBoolean flag) { return JQZTypeMgr::NewObject(flag != 0); }
jobject toVariant(Ctrl, signed char value) { return JQZTypeMgr::NewObject(value); }
jobject toVariant(Ctrl, int32_t value) { return JQZTypeMgr::NewObject(static_cast<int>(value)); }
// Java has no unsigned int, so the bits travel in a signed box: 4294967295 becomes -1, and the
// reading overload casts it back.
jobject toVariant(Ctrl, uint32_t value) { return JQZTypeMgr::NewObject(static_cast<int>(value)); }
jobject toVariant(Ctrl, long long value) { return JQZTypeMgr::NewObject(value); }
jobject toVariant(Ctrl, double value) { return JQZTypeMgr::NewObject(value); }
jobject toVariant(Ctrl, float value) { return JQZTypeMgr::NewObject(value); }

void fromVariant(Ctrl, QZBoolean &flag, jobject variant) {
  flag = JConversionUtil::getBooleanValue(variant) ? 1 : 0;
}
void fromVariant(Ctrl, signed char &value, jobject variant) { value = JConversionUtil::getByteValue(variant); }
void fromVariant(Ctrl, int32_t &value, jobject variant) { value = JConversionUtil::getIntValue(variant); }
void fromVariant(Ctrl, uint32_t &value, jobject variant) {
  value = static_cast<uint32_t>(JConversionUtil::getIntValue(variant));
}
void fromVariant(Ctrl, long long &value, jobject variant) { value = JConversionUtil::getLongValue(variant); }
void fromVariant(Ctrl, double &value, jobject variant) { value = JConversionUtil::getDoubleValue(variant); }
void fromVariant(Ctrl, float &value, jobject variant) { value = JConversionUtil::getFloatValue(variant); }

/* ---- texts ---- */

jobject TextToVariant(const char *text) { return text == nullptr ? nullptr : CharToJString(text); }

jobject FixedTextToVariant(const char *slot, size_t size) {
  size_t length = strnlen(slot, size);
  // A length below size proves that a terminator lies inside the slot. A 4-byte slot holding abcd
  // gives 4 and takes the copy instead.
  if (length < size) {
    return CharToJString(slot);
  }
  /* A slot without terminator: its bytes only. */
  char *copy = static_cast<char *>(std::calloc(size + 1, 1));
  if (copy == nullptr) {
    return nullptr;
  }
  std::memcpy(copy, slot, size);
  jobject result = CharToJString(copy);
  std::free(copy);
  return result;
}

void FixedTextFromVariant(char *slot, size_t size, jobject variant) {
  jStringToChars(static_cast<jstring>(variant), slot, static_cast<int>(size));
}

// A byte array is taken as the raw bytes of the text, anything else as a String. The caller owns
// the resulting block. The previous pointer is overwritten without being freed, so a caller that
// holds an older text reads into a local first, as ArmFromVariant does.
void fromVariant(Ctrl, char *&text, jobject variant) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && variant != nullptr && byteArrayClass != nullptr &&
      env->IsInstanceOf(variant, byteArrayClass) == JNI_TRUE) {
    int length = 0;
    unsigned char *bytes = toBytes(static_cast<jbyteArray>(variant), &length);
    if (bytes == nullptr) {
      return;
    }
    // The array carries no terminator, so the zeroed block is one byte longer: three bytes take a
    // block of four.
    char *out = static_cast<char *>(std::calloc(static_cast<size_t>(length) + 1, 1));
    if (out != nullptr) {
      std::memcpy(out, bytes, static_cast<size_t>(length));
    }
    std::free(bytes);
    text = out;
    return;
  }
  text = jStringToChars(static_cast<jstring>(variant), static_cast<int *>(nullptr));
}

// Writes into the slot the caller already has and allocates a zeroed one only if there is none. A
// null variant changes nothing.
void fromVariant(Ctrl, QZNameType *&name, jobject variant) {
  if (variant == nullptr) {
    return;
  }
  if (name == nullptr) {
    name = static_cast<QZNameType *>(std::calloc(1, sizeof(QZNameType)));
    if (name == nullptr) {
      return;
    }
  }
  FixedTextFromVariant(*name, sizeof(QZNameType), variant);
}

void fromVariant(Ctrl ctrl, QZNameType **name, jobject variant) {
  if (name != nullptr) {
    fromVariant(ctrl, *name, variant);
  }
}

// The buffer must hold at least 1025 bytes. It is emptied first, so a null first argument leaves
// an empty name, not stale bytes.
void getMethodName(char *name, jobject arguments) {
  name[0] = '\0';
  jobject element = JQZTypeMgr::GetAt(arguments, 0);
  if (element != nullptr) {
    FixedTextFromVariant(name, 1025, element);
    VariantReader::DeleteElement(element);
  }
}

/* ---- bytes ---- */

jobject BytesToVariant(const unsigned char *bytes, uint32_t length) {
  // The length is passed on as an int, and 0x80000000 or more would turn negative.
  if (length > 0x7fffffffu) {
    return nullptr;
  }
  static const unsigned char kNone = 0;
  return toJBytes(bytes != nullptr ? bytes : (length == 0 ? &kNone : nullptr), static_cast<int>(length));
}

// An empty array counts as nothing read, so bytes and length keep their values. A stored block
// belongs to the caller, and the one it replaces is not freed here.
void BytesFromVariant(unsigned char *&bytes, jobject variant, uint32_t *length) {
  int size = 0;
  unsigned char *read = toBytes(static_cast<jbyteArray>(variant), &size);
  if (read == nullptr) {
    return;
  }
  if (size == 0) {
    std::free(read);
    return;
  }
  bytes = read;
  if (length != nullptr) {
    *length = static_cast<uint32_t>(size);
  }
}

/* ---- counted bytes ---- */

void CountedBytesFromVariant(Ctrl ctrl, jobject variant, int countIndex, uint32_t &count,
                             unsigned char *&bytes) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  bool countGiven = false;
  uint32_t given = count;
  in.Read(countIndex, [&](jobject e) {
    fromVariant(ctrl, given, e);
    countGiven = true;
  });
  uint32_t length = 0;
  unsigned char *read = nullptr;
  in.Read(countIndex + 1, [&](jobject e) { BytesFromVariant(read, e, &length); });
  if (read != nullptr) {
    std::free(bytes);
    bytes = read;
  }
  // The bound is the size of the block now held: the new length if bytes were read, else the old
  // count, so it is taken before count changes. With 4 new bytes, a given count of 10 ends as 4
  // and a given 3 stays 3.
  uint32_t held = bytes == nullptr ? 0 : (read != nullptr ? length : count);
  if (countGiven) {
    count = given;
  }
  if (count > held) {
    count = held;
  }
}


/* ---- fixed slots and integer arrays ---- */

void IntSlotsFromVariant(uint32_t *slots, size_t count, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  int length = in.Length();
  // Stops at the shorter of the two: extra elements are ignored, and slots beyond a short array
  // keep their values.
  for (int i = 0; i < length && static_cast<size_t>(i) < count; ++i) {
    in.Read(i, [&](jobject element) { slots[i] = static_cast<uint32_t>(JConversionUtil::getIntValue(element)); });
  }
}

jobject toVariant(Ctrl ctrl, int count, const int32_t *values) {
  // A negative count is treated as empty, since the cast alone would make it a huge unsigned
  // number.
  return ListToVariant(ctrl, count > 0 ? static_cast<uint32_t>(count) : 0u, values);
}

/* ---- files ---- */

const char *const FILE_MODE_READ = "r";
const char *const FILE_MODE_WRITE = "w";

FILE *OpenBridgeFile(const char *path, const char *mode) {
  FILE *file = std::fopen(path, mode);
  // A file that gets no handle could not be named from Java, so it is closed and reported as not
  // opened.
  if (file != nullptr && FileHandles().Register(file) == 0) {
    std::fclose(file);
    file = nullptr;
  }
  return file;
}

int32_t FileHandle(FILE *file) { return file == nullptr ? 0 : FileHandles().Find(file); }

// The stream is closed only if ReleaseBridgeFile returns true, which keeps a refused one from
// reaching fclose.
void CloseBridgeFile(FILE *file) {
  if (ReleaseBridgeFile(file)) {
    std::fclose(file);
  }
}

jobject toVariant(Ctrl ctrl, FILE *file) { return toVariant(ctrl, FileHandle(file)); }

// Takes either an array {path, mode, handle} or a bare path. After a fault both texts are freed
// and nulled, so the caller opens nothing.
void FileElementFromVariant(Ctrl ctrl, jobject variant, char *&path, char *&mode) {
  VariantReader in(variant);
  if (!in) {
    fromVariant(ctrl, path, variant);
    if (VariantFault() != 0) {
      std::free(path);
      path = nullptr;
    }
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, path, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, mode, e); });
  int32_t handle = 0;
  in.Read(2, [&](jobject e) { fromVariant(ctrl, handle, e); });
  if (VariantFault() != 0) {
    std::free(path);
    std::free(mode);
    path = mode = nullptr;
    return;
  }
  // The file behind an earlier handle is closed before the caller opens the path again, so its
  // buffered output is written out first. Zero is what FileHandle gives for no file.
  if (handle != 0) {
    CloseBridgeFile(static_cast<FILE *>(FileHandles().Lookup(handle)));
  }
}

void fromVariant(Ctrl ctrl, FILE *&file, jobject variant, const char *defaultMode) {
  char *path = nullptr;
  char *mode = nullptr;
  FileElementFromVariant(ctrl, variant, path, mode);
  // The default applies only when no mode was given; an empty mode opens nothing and leaves file
  // null.
  const char *useMode = mode != nullptr ? mode : defaultMode;
  file = nullptr;
  if (path != nullptr && path[0] != '\0' && useMode != nullptr && useMode[0] != '\0') {
    file = OpenBridgeFile(path, useMode);
  }
  std::free(path);
  std::free(mode);
}

/* ---- Object[] writer and reader ---- */

VariantWriter::VariantWriter(int n) : m_env(ConversionEnv()), m_array(JQZTypeMgr::NewObjectArray(n)) {}

// Takes over the element's local reference and deletes it once stored, so references don't pile up
// in long arrays. A null still advances the position, which keeps later elements in their places.
void VariantWriter::Add(jobject element) {
  if (element != nullptr) {
    if (m_array != nullptr) {
      JQZTypeMgr::SetAt(m_array, m_next, element);
    }
    if (m_env != nullptr) {
      m_env->DeleteLocalRef(element);
    }
  }
  ++m_next;
}

jobject VariantWriter::Done() { return m_array; }

VariantReader::VariantReader(jobject variant)
    : m_env(ConversionEnv()), m_variant(variant), m_isArray(variant != nullptr && JQZTypeMgr::IsArray(variant)) {}

// A variant that is not an array has length 0 and null elements.
int VariantReader::Length() const { return m_isArray ? JQZTypeMgr::GetArrayLength(m_variant) : 0; }

jobject VariantReader::Element(int i) const { return m_isArray ? JQZTypeMgr::GetAt(m_variant, i) : nullptr; }

void VariantReader::DeleteElement(jobject element) {
  JNIEnv *env = ConversionEnv();
  if (env != nullptr) {
    env->DeleteLocalRef(element);
  }
}

/* ---- nesting ---- */

namespace {
thread_local int tVariantDepth = 0;
thread_local int tVariantFault = 0;
thread_local char tVariantFaultText[256];
thread_local int tVariantCalls = 0;
}  // namespace

namespace {
/* A level holds its element or array and the one it is storing; a box or
 * class passes through on the way. */
constexpr jint kReferencesPerLevel = 4;
constexpr jint kReferencesBelowLevels = 16;

/* Room for what the levels down to this one hold together (the virtual
 * machine counts a frame's references as a whole). */
bool RoomForLevel() {
  JNIEnv *env = ConversionEnv();
  // Level 1 asks for 20 references, level 1000 for 4016.
  jint room = kReferencesBelowLevels + kReferencesPerLevel * tVariantDepth;
  if (env == nullptr || env->EnsureLocalCapacity(room) == JNI_OK) {
    return true;
  }
  // A failed request leaves an OutOfMemoryError pending, which would forbid most further JNI
  // calls; the refusal is reported as a fault instead.
  env->ExceptionClear();
  return false;
}
}  // namespace

VariantDepth::VariantDepth() {
  // Outside a VariantCall, the outermost level starts with a clean slate; inside one, an earlier
  // fault must survive between conversions.
  if (tVariantDepth == 0 && tVariantCalls == 0) {
    ClearVariantFault();
  }
  // Raised even for a level that is then refused, because the destructor lowers it in either case.
  // Level 1000 still passes the bound, 1001 does not.
  ++tVariantDepth;
  m_tooDeep =
      tVariantFault != 0 || tVariantDepth > kMaxVariantDepth || qz::StackNearlyFull() || !RoomForLevel();
  if (m_tooDeep && tVariantFault == 0) {
    RecordVariantFault(kVariantTooDeep, nullptr);
  }
}

VariantDepth::~VariantDepth() { --tVariantDepth; }

// Calls may nest: only the outermost clears the fault, on entry and again on exit.
VariantCall::VariantCall() {
  if (tVariantCalls++ == 0) {
    ClearVariantFault();
  }
}

VariantCall::~VariantCall() {
  if (--tVariantCalls == 0) {
    ClearVariantFault();
  }
}

bool InVariantCall() { return tVariantCalls > 0; }

int VariantFault() { return tVariantFault; }
void ClearVariantFault() {
  tVariantFault = 0;
  tVariantFaultText[0] = '\0';
}

// The first fault wins, and number 0 is ignored. Text beyond 255 bytes is cut off.
void RecordVariantFault(int number, const char *appendedText) {
  if (tVariantFault != 0 || number == 0) {
    return;
  }
  tVariantFault = number;
  std::snprintf(tVariantFaultText, sizeof tVariantFaultText, "%s", appendedText != nullptr ? appendedText : "");
}

const char *VariantFaultText() {
  static_assert(kMaxVariantDepth == 1000, "the text names the bound");
  return tVariantFault == kVariantTooDeep ? "a value nests deeper than 1000 levels" : tVariantFaultText;
}

// The message is added before the fault is cleared, since its text may lie in the buffer that
// clearing empties. Returns 0 when there was no fault.
int ReportVariantFault(QZStatusList *status) {
  int fault = tVariantFault;
  if (fault == 0) {
    return 0;
  }
  int rc = QZAddErrorMessage(status, QZ_RETURN_ERROR, fault, VariantFaultText());
  ClearVariantFault();
  return rc;
}

QZJNI_END
