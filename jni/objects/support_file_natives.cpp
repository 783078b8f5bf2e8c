/*
 * The object-style natives of Proxy for support files: create, delete,
 * get, list, list as objects and set. The content travels through a file:
 * read as bytes from the object's path for a create or set, written as
 * bytes to its path for a get (a private new file when it names none).
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "criteria_peers.h"
#include "object_native_call.h"
#include "support_file_peers.h"
#include "workflow_items.h"

QZJNI_BEGIN

namespace {

/* The message of a content file that cannot be made or written (as the
 * export wrappers report theirs). */
constexpr QZLong32 kCannotWriteContent = 301;

/* The object's content file opened for reading, or null (no path, or it
 * cannot be opened). */
FILE *OpenContent(jobject object) {
  char *path = nullptr;
  JSupportFile(object).getFilePath(&path, 0);
  FILE *file = path != nullptr && path[0] != '\0' ? std::fopen(path, "rb") : nullptr;
  std::free(path);
  return file;
}

void CloseContent(FILE *file) {
  if (file != nullptr) {
    std::fclose(file);
  }
}

/* A create or set: the key of the object and, when `withContent`, its
 * content file. */
template <class Call>
void Store(jobject proxy, jobject user, jobject object, bool withContent, Call store) {
  ObjectCall call(proxy, user);
  jobject key = JSupportFile(object).getKey();
  SupportFileKeyParts k = ReadSupportFileKey(key);
  DropLocal(GetJNIEnv(), key);
  FILE *file = withContent ? OpenContent(object) : nullptr;
  int rc = store(&call.control, k.fileType, k.name, k.fieldId, k.fileId, file, &call.status);
  CloseContent(file);
  call.Finish(rc);
}

}  // namespace

QZJNI_END

using namespace qzjni;

extern "C" {

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateSupportFile(JNIEnv *, jobject proxy, jobject user,
                                                                         jobject object) {
  Store(proxy, user, object, true, &QZCreateSupportFile);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetSupportFile(JNIEnv *, jobject proxy, jobject user,
                                                                      jobject object, jobject criteria) {
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  Store(proxy, user, object, f[JSupportFile::FILECONTENTS], &QZSetSupportFile);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteSupportFile(JNIEnv *, jobject proxy, jobject user,
                                                                         jobject key) {
  ObjectCall call(proxy, user);
  SupportFileKeyParts k = ReadSupportFileKey(key);
  call.Report(QZDeleteSupportFile(&call.control, k.fileType, k.name, k.fieldId, k.fileId, &call.status));
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(JNIEnv *, jobject proxy, jobject user,
                                                                      jobject key, jobject criteria, jobject target) {
  ObjectCall call(proxy, user);
  SupportFileKeyParts k = ReadSupportFileKey(key);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  JSupportFile sf(target);
  char *path = nullptr;
  bool generated = false;
  FILE *file = nullptr;
  if (f[JSupportFile::FILECONTENTS]) {
    char *given = nullptr;
    sf.getFilePath(&given, 0);
    generated = given == nullptr || given[0] == '\0';
    std::free(given);
    sf.getFilePath(&path, 1);
    if (path != nullptr && path[0] != '\0') {
      file = std::fopen(path, "wb");
    }
  }
  QZTimestamp timestamp = 0;
  int rc;
  if (f[JSupportFile::FILECONTENTS] && file == nullptr) {
    /* The content has nowhere to go: an error, not a fetch that brings
     * the timestamp alone and reports success. */
    QZAddErrorMessage(&call.status, QZ_MESSAGE_TYPE_ERROR, kCannotWriteContent,
                      path != nullptr && path[0] != '\0' ? path : std::strerror(errno));
    rc = QZ_RETURN_ERROR;
  } else {
    rc = QZGetSupportFile(&call.control, k.fileType, k.name, k.fieldId, k.fileId, file,
                          f.Want(JSupportFile::TIMESTAMP, timestamp), &call.status);
    call.WriteContext();
  }
  CloseContent(file);
  if (Succeeded(rc)) {
    sf.setKey(k.fileType, k.name, k.fieldId, k.fileId);
    sf.setLastUpdateTime(static_cast<long>(timestamp));
    sf.setFilePath(path);
  } else if (generated) {
    /* A file made for a fetch that failed holds nothing: it goes. */
    RemoveGeneratedFile(path);
  }
  std::free(path);
  call.Report(rc);
}

JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListSupportFileObjects(JNIEnv *env, jobject proxy,
                                                                                   jobject user, jobject criteria,
                                                                                   jobject selection) {
  ObjectCall call(proxy, user);
  JSupportFileListCriteria c(criteria);
  QZNameType name = "";
  c.getName(name);
  QZULong32 fileType = c.getFileType();
  QZInternalId fieldId = c.getFieldId();
  QZInternalIdList ids{};
  int rc = QZGetListSupportFile(&call.control, fileType, name[0] != '\0' ? name : nullptr, fieldId, c.getTimestamp(),
                                &ids, &call.status);
  call.WriteContext();
  jobject result = nullptr;
  if (selection != nullptr) {
    result = JSupportFile::NewObjects(&ids, name, fileType, fieldId, env, proxy, user, selection);
  } else {
    jsize n = static_cast<jsize>(ids.numItems);
    jintArray array = env->NewIntArray(n);
    if (ClearJNIException(env, true) || array == nullptr) {
      FreeQZInternalIdList(&ids, QZ_FALSE);
      return nullptr;
    }
    if (n > 0) {
      static_assert(sizeof(jint) == sizeof(QZInternalId), "ids cross as ints");
      env->SetIntArrayRegion(array, 0, n, reinterpret_cast<const jint *>(ids.internalIdList));
      ClearJNIException(env, true);
    }
    result = array;
  }
  FreeQZInternalIdList(&ids, QZ_FALSE);
  call.Report(rc);
  return result;
}

JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListSupportFile(JNIEnv *env, jobject proxy, jobject user,
                                                                            jobject criteria) {
  return Java_com_vexo_qzsys_api_Proxy_QZGetListSupportFileObjects(env, proxy, user, criteria, nullptr);
}

}  // extern "C"
