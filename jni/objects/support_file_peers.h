/*
 * Peers of support files (SupportFile) and their keys (SupportFileKey).
 *
 * A fetched content goes to the file named in the SupportFile; when it
 * names none, a new file is made for it in a private folder (mode 0700)
 * inside the object's default output directory, its name from mkstemp.
 */
#ifndef QZ_JNI_OBJECTS_SUPPORT_FILE_PEERS_H
#define QZ_JNI_OBJECTS_SUPPORT_FILE_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

class JSupportFileKey {
 public:
  explicit JSupportFileKey(jobject object) : m_object(object) {}
  static jobject NewObject();
  /* Getters give 0 (an empty name) and setters do nothing without an
   * object. */
  void getName(char *buffer) const; /* 255 bytes */
  void setName(const char *name) const;
  QZULong32 getFileType() const;
  void setFileType(long long type) const;
  QZInternalId getFieldId() const;
  void setFieldId(int id) const;
  QZInternalId getFileId() const;
  void setFileId(int id) const;

 private:
  jobject m_object;
};

/* What a support-file call names: type, object name, field id, file id. */
struct SupportFileKeyParts {
  QZULong32 fileType;
  QZNameType name;
  QZInternalId fieldId;
  QZInternalId fileId;
};
/* The parts of a SupportFileKey (zero and an empty name without one). */
SupportFileKeyParts ReadSupportFileKey(jobject key);

class JSupportFile {
 public:
  enum Attribute { FILECONTENTS = 0, TIMESTAMP = 1 };
  /* Room of a generated path. */
  enum { kPathSize = 260 };

  explicit JSupportFile(jobject object) : m_object(object) {}
  static jobject NewObject();

  /* The SupportFileKey from getKey() (a new local reference). */
  jobject getKey() const;
  /* A new SupportFileKey of the parts, then setKey. */
  void setKey(QZULong32 fileType, const char *name, QZInternalId fieldId, QZInternalId fileId) const;
  /* *path: a malloc'ed copy of m_fileNameWithPath. When that is empty and
   * `generate` is set, a new private file is made (generateFileName) and
   * *path names it; it stays empty when none can be made. */
  void getFilePath(char **path, unsigned char generate) const;
  void setFilePath(const char *path) const;
  void getDefaultOutputDirectory(char **directory) const;
  /* Makes a private folder in the default output directory ("." without
   * one) and in it a new empty file whose name begins with "sf"; its path
   * into `buffer` (kPathSize bytes). False, the buffer empty, when either
   * cannot be made or the path does not fit. */
  bool generateFileName(char *buffer) const;
  QZTimestamp getLastUpdateTime() const;
  void setLastUpdateTime(long seconds) const;
  void setLastUpdateTime(jobject timestamp) const;

  /* One SupportFile per file id, each filled through the get native. */
  static jobjectArray NewObjects(const QZInternalIdList *fileIds, const char *name, QZULong32 fileType,
                                 QZInternalId fieldId, JNIEnv *env, jobject proxy, jobject user, jobject criteria);

 private:
  jobject m_object;
};

/* Removes a file that generateFileName made and its private folder (after
 * a failed fetch). */
void RemoveGeneratedFile(const char *path);

QZJNI_END

#endif
