/*
 * Support files and their keys, and the private files a fetched content
 * goes to when the SupportFile names none.
 */
#include "support_file_peers.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jni_text.h"
#include "workflow_items.h"

QZJNI_BEGIN

/* ---- keys ---- */

jobject JSupportFileKey::NewObject() {
  ObjPeer p(objc::JSupportFileKey);
  return p ? p.New(objm::JSupportFileKey::init_4) : nullptr;
}

void JSupportFileKey::getName(char *buffer) const {
  ObjPeer p(objc::JSupportFileKey);
  buffer[0] = '\0';
  if (p && p.Is(m_object)) {
    TakeText(p.env, p.ObjField(m_object, objm::JSupportFileKey::m_name), buffer, static_cast<int>(sizeof(QZNameType)));
  }
}

void JSupportFileKey::setName(const char *name) const {
  ObjPeer p(objc::JSupportFileKey);
  if (p && p.Is(m_object)) {
    jstring text = CharToJString(name);
    p.Void(m_object, objm::JSupportFileKey::setName, text);
    DropLocal(p.env, text);
  }
}

QZULong32 JSupportFileKey::getFileType() const {
  ObjPeer p(objc::JSupportFileKey);
  return p && p.Is(m_object) ? static_cast<QZULong32>(p.LongField(m_object, objm::JSupportFileKey::m_fileType)) : 0;
}

void JSupportFileKey::setFileType(long long type) const {
  ObjPeer p(objc::JSupportFileKey);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JSupportFileKey::setFileType, static_cast<jlong>(static_cast<QZULong32>(type)));
  }
}

QZInternalId JSupportFileKey::getFieldId() const {
  ObjPeer p(objc::JSupportFileKey);
  return p && p.Is(m_object) ? static_cast<QZInternalId>(p.Int(m_object, objm::JSupportFileKey::getFieldId)) : 0;
}

void JSupportFileKey::setFieldId(int id) const {
  ObjPeer p(objc::JSupportFileKey);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JSupportFileKey::setFieldId, static_cast<jint>(id));
  }
}

QZInternalId JSupportFileKey::getFileId() const {
  ObjPeer p(objc::JSupportFileKey);
  return p && p.Is(m_object) ? static_cast<QZInternalId>(p.Int(m_object, objm::JSupportFileKey::getFileId)) : 0;
}

void JSupportFileKey::setFileId(int id) const {
  ObjPeer p(objc::JSupportFileKey);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JSupportFileKey::setFileId, static_cast<jint>(id));
  }
}

SupportFileKeyParts ReadSupportFileKey(jobject key) {
  SupportFileKeyParts parts{};
  if (key != nullptr) {
    JSupportFileKey k(key);
    parts.fileType = k.getFileType();
    k.getName(parts.name);
    parts.fieldId = k.getFieldId();
    parts.fileId = k.getFileId();
  }
  return parts;
}

/* ---- support files ---- */

jobject JSupportFile::NewObject() {
  ObjPeer p(objc::JSupportFile);
  return p ? p.New(objm::JSupportFile::init_4) : nullptr;
}

jobject JSupportFile::getKey() const {
  ObjPeer p(objc::JSupportFile);
  return p && p.Is(m_object) ? p.Obj(m_object, objm::JSupportFile::getKey) : nullptr;
}

void JSupportFile::setKey(QZULong32 fileType, const char *name, QZInternalId fieldId, QZInternalId fileId) const {
  ObjPeer p(objc::JSupportFile);
  if (!p || !p.Is(m_object)) {
    return;
  }
  jobject key = JSupportFileKey::NewObject();
  JSupportFileKey k(key);
  k.setName(name);
  k.setFieldId(static_cast<int>(fieldId));
  k.setFileId(static_cast<int>(fileId));
  k.setFileType(fileType);
  p.Void(m_object, objm::JSupportFile::setKey, key);
  DropLocal(p.env, key);
}

void JSupportFile::getFilePath(char **path, unsigned char generate) const {
  *path = nullptr;
  ObjPeer p(objc::JSupportFile);
  if (!p || !p.Is(m_object)) {
    return;
  }
  *path = TakeText(p.env, p.ObjField(m_object, objm::JSupportFile::m_fileNameWithPath));
  if ((*path != nullptr && (*path)[0] != '\0') || generate == 0) {
    return;
  }
  std::free(*path);
  *path = static_cast<char *>(std::calloc(kPathSize, 1));
  if (*path != nullptr) {
    generateFileName(*path);
  }
}

void JSupportFile::setFilePath(const char *path) const {
  ObjPeer p(objc::JSupportFile);
  if (p && p.Is(m_object)) {
    jstring text = CharToJString(path);
    p.Void(m_object, objm::JSupportFile::setFilePath, text);
    DropLocal(p.env, text);
  }
}

void JSupportFile::getDefaultOutputDirectory(char **directory) const {
  *directory = nullptr;
  ObjPeer p(objc::JSupportFile);
  if (p && p.Is(m_object)) {
    *directory = TakeText(p.env, p.Obj(m_object, objm::JSupportFile::getDefaultOutputDirectory));
  }
}

bool JSupportFile::generateFileName(char *buffer) const {
  buffer[0] = '\0';
  char *directory = nullptr;
  getDefaultOutputDirectory(&directory);
  std::string folder = directory != nullptr && directory[0] != '\0' ? directory : ".";
  std::free(directory);
  /* A folder of our own (mode 0700), so that no other user can foresee or
   * replace the file; the file itself is made, exclusively, by mkstemp. */
  folder += "/qzsf.XXXXXX";
  if (folder.size() + sizeof("/sfXXXXXX") > static_cast<size_t>(kPathSize) || mkdtemp(&folder[0]) == nullptr) {
    return false;
  }
  std::string name = folder + "/sfXXXXXX";
  int fd = mkstemp(&name[0]);
  if (fd < 0) {
    rmdir(folder.c_str());
    return false;
  }
  close(fd);
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return true;
}

void RemoveGeneratedFile(const char *path) {
  if (path == nullptr || path[0] == '\0') {
    return;
  }
  std::string folder(path);
  std::string::size_type slash = folder.rfind('/');
  unlink(path);
  if (slash != std::string::npos) {
    folder.resize(slash);
    rmdir(folder.c_str());
  }
}

QZTimestamp JSupportFile::getLastUpdateTime() const {
  ObjPeer p(objc::JSupportFile);
  if (!p || !p.Is(m_object)) {
    return 0;
  }
  jobject time = p.ObjField(m_object, objm::JSupportFile::m_lastUpdateTime);
  QZTimestamp seconds = TimestampSeconds(time);
  DropLocal(p.env, time);
  return seconds;
}

void JSupportFile::setLastUpdateTime(long seconds) const {
  ObjPeer p(objc::JSupportFile);
  if (!p || !p.Is(m_object)) {
    return;
  }
  jobject time = TimestampObject(seconds);
  p.env->SetObjectField(m_object, p.F(objm::JSupportFile::m_lastUpdateTime), time);
  DropLocal(p.env, time);
}

void JSupportFile::setLastUpdateTime(jobject timestamp) const { setLastUpdateTime(static_cast<long>(TimestampSeconds(timestamp))); }

jobjectArray JSupportFile::NewObjects(const QZInternalIdList *fileIds, const char *name, QZULong32 fileType,
                                      QZInternalId fieldId, JNIEnv *env, jobject proxy, jobject user,
                                      jobject criteria) {
  ObjPeer p(objc::JSupportFile);
  if (fileIds == nullptr || !p || env == nullptr) {
    return nullptr;
  }
  return FetchArray(p, static_cast<int>(fileIds->numItems), [] { return NewObject(); }, [&](int i, jobject o) {
    jobject key = JSupportFileKey::NewObject();
    JSupportFileKey k(key);
    k.setName(name);
    k.setFieldId(static_cast<int>(fieldId));
    k.setFileId(static_cast<int>(fileIds->internalIdList[i]));
    k.setFileType(fileType);
    Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(env, proxy, user, key, criteria, o);
    DropLocal(env, key);
  });
}

QZJNI_END
