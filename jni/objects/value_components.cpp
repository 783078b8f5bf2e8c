/*
 * The component objects of a value: diary texts and diary entries, byte
 * lists, attachments, dates, times of day, coordinates, status-history
 * entries and enumeration items.
 */
#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

/* Diary and status-history lists from Java: emptied first; a null array
 * gives the empty list, an empty one (or no memory) null. */
template <class List, class Entry, class Fill>
List *ReadEntryList(jobjectArray array, List *list, QZULong32 &count, Entry *&entries, Fill fill) {
  count = 0;
  entries = nullptr;
  if (array == nullptr) {
    return list;
  }
  bool filled = ReadArray(GetJNIEnv(), array, count, entries, fill);
  ReportJNIException();
  return filled ? list : nullptr;
}

}  // namespace

/* ---- Diary ---- */

jobject JDiary::NewObject(const char *text) {
  ObjPeer p(objc::JDiary);
  if (text == nullptr || !p) {
    return nullptr;
  }
  jobject s = CharToJString(text);
  jobject o = p.New(objm::JDiary::mIDstrCon, s);
  DropLocal(p.env, s);
  return o;
}

void JDiary::toString(jobject object, char **text) {
  ObjPeer p(objc::JDiary);
  if (!p || !p.Is(object)) {
    return;
  }
  jobject s = p.Obj(object, objm::JDiary::mIDtoString);
  if (s != nullptr) {
    *text = TakeText(p.env, s);
  }
}

/* ---- ByteListInfo ---- */

jobject JByteListInfo::NewObject(const QZByteList &list) {
  namespace m = objm::JByteListInfo;
  ObjPeer p(objc::JByteListInfo);
  if (!p) {
    return nullptr;
  }
  jobject bytes = toJBytes(list.bytes, static_cast<int>(list.numItems));
  ReportJNIException();
  jobject o = p.New(m::init_3, static_cast<jint>(list.type), bytes);
  DropLocal(p.env, bytes);
  return o;
}

void JByteListInfo::GetValue(jobject object, QZByteList &list) {
  namespace m = objm::JByteListInfo;
  ObjPeer p(objc::JByteListInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  list.type = static_cast<QZULong32>(p.Int(object, m::getType));
  jobject bytes = p.Obj(object, m::getValue);
  int length = 0;
  list.bytes = bytes ? toBytes(static_cast<jbyteArray>(bytes), &length) : nullptr;
  list.numItems = list.bytes ? static_cast<QZULong32>(length) : 0;
  DropLocal(p.env, bytes);
  ReportJNIException();
}

/* ---- AttachmentInfo ---- */

jobject JAttachmentInfo::NewObject(const QZAttachStruct *attach) {
  namespace m = objm::JAttachmentInfo;
  ObjPeer p(objc::JAttachmentInfo);
  if (attach == nullptr || !p) {
    return nullptr;
  }
  /* Name and the two sizes, then the location (a file name or the bytes of
   * a buffer), so that the attachment reads back the way it came. */
  jobject name = CharToJString(attach->name);
  jobject o = p.New(m::mIDconstructor, name, static_cast<jlong>(attach->origSize),
                    static_cast<jlong>(attach->compSize));
  DropLocal(p.env, name);
  if (o != nullptr) {
    SetValue(o, &attach->loc);
    ReportJNIException();
  }
  return o;
}

void JAttachmentInfo::GetValue(jobject object, QZAttachStruct &attach) {
  namespace m = objm::JAttachmentInfo;
  ObjPeer p(objc::JAttachmentInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  attach.name = TakeText(p.env, p.Obj(object, m::mIDgetName));
  attach.origSize = static_cast<QZLong32>(p.Long(object, m::mIDgetOrigSize));
  attach.compSize = static_cast<QZLong32>(p.Long(object, m::mIDgetCompSize));
  jobject content = p.Obj(object, m::mIDgetValue);
  if (content == nullptr) {
    return;
  }
  DropLocal(p.env, content);
  attach.loc.locType = static_cast<QZULong32>(p.Int(object, m::mIDgetLocationType));
  if (attach.loc.locType == QZ_LOC_FILENAME) {
    attach.loc.u.filename = TakeText(p.env, p.Obj(object, m::mIDgetValueFile));
  } else if (attach.loc.locType == QZ_LOC_BUFFER) {
    jobject bytes = p.Obj(object, m::mIDgetValueBytes);
    int length = 0;
    attach.loc.u.buf.buffer = bytes ? toBytes(static_cast<jbyteArray>(bytes), &length) : nullptr;
    attach.loc.u.buf.bufSize = attach.loc.u.buf.buffer ? static_cast<QZULong32>(length) : 0;
    DropLocal(p.env, bytes);
  }
}

void JAttachmentInfo::SetValue(jobject object, const QZLocStruct *loc) {
  namespace m = objm::JAttachmentInfo;
  ObjPeer p(objc::JAttachmentInfo);
  if (loc == nullptr || !p || !p.Is(object)) {
    return;
  }
  if (loc->locType == QZ_LOC_FILENAME) {
    jobject name = CharToJString(loc->u.filename);
    p.Void(object, m::mIDsetValueFile, name);
    DropLocal(p.env, name);
  } else if (loc->locType == QZ_LOC_BUFFER) {
    jobject bytes = toJBytes(loc->u.buf.buffer, static_cast<int>(loc->u.buf.bufSize));
    p.Void(object, m::mIDsetValueBytes, bytes);
    DropLocal(p.env, bytes);
  }
}

void JAttachmentInfo::GetLocationInfo(jobject object, QZLocStruct *loc) {
  namespace m = objm::JAttachmentInfo;
  ObjPeer p(objc::JAttachmentInfo);
  if (loc == nullptr || !p || !p.Is(object)) {
    return;
  }
  loc->locType = static_cast<QZULong32>(p.Int(object, m::mIDgetLocationType));
  if (loc->locType == QZ_LOC_FILENAME) {
    loc->u.filename = TakeText(p.env, p.Obj(object, m::mIDgetValueFile));
  }
}

/* ---- DateInfo and Time ---- */

jobject JDateInfo::NewObject(int day) {
  ObjPeer p(objc::JDateInfo);
  return p ? p.New(objm::JDateInfo::init_3, static_cast<jint>(day)) : nullptr;
}

void JDateInfo::SetValue(jobject object, int day) {
  ObjPeer p(objc::JDateInfo);
  if (p && p.Is(object)) {
    p.Void(object, objm::JDateInfo::setValue_6, static_cast<jint>(day));
  }
}

void JDateInfo::GetValue(jobject object, int *day) {
  ObjPeer p(objc::JDateInfo);
  if (day != nullptr && p && p.Is(object)) {
    *day = p.Int(object, objm::JDateInfo::getValue);
  }
}

jobject JTime::NewObject(long seconds) {
  ObjPeer p(objc::JTime);
  if (!p) {
    return nullptr;
  }
  jobject o = qzjni::NewObject(p.Class(), nullptr);
  JTime(o).setValue(seconds);
  ReportJNIException();
  return o;
}

void JTime::setValue(long seconds) const { SetValue(m_object, seconds); }

long JTime::getValue() const {
  ReportJNIException();
  return toLong(m_object);
}

long JTime::toLong(jobject object) {
  ObjPeer p(objc::JTime);
  if (!p || !p.Is(object)) {
    return 0;
  }
  return static_cast<QZLong32>(p.LongField(object, objm::JTime::m_time));
}

void JTime::GetQZStruct(jobject object, long *seconds) {
  ObjPeer p(objc::JTime);
  if (seconds != nullptr && p && p.Is(object)) {
    *seconds = static_cast<QZLong32>(p.Long(object, objm::JTime::toLong));
  }
}

void JTime::SetValue(jobject object, long seconds) {
  ObjPeer p(objc::JTime);
  if (p && p.Is(object)) {
    p.Void(object, objm::JTime::setValue_6, static_cast<jlong>(static_cast<QZLong32>(seconds)));
  }
}

/* ---- CoordinateInfo ---- */

jobjectArray JCoordinateInfo::NewObjects(const QZCoordList &list) {
  ObjPeer p(objc::JCoordinateInfo);
  if (!p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list.numItems), [&](int i) {
    return p.New(objm::JCoordinateInfo::mIDcon, static_cast<jlong>(list.coordList[i].x),
                 static_cast<jlong>(list.coordList[i].y));
  });
}

void JCoordinateInfo::GetValues(jobject array, QZCoordList &list) {
  ObjPeer p(objc::JCoordinateInfo);
  list.numItems = 0;
  list.coordList = nullptr;
  if (!p) {
    return;
  }
  /* A null element is the point (0, 0). */
  ReadArray(p.env, array, list.numItems, list.coordList, [&](jobject item, QZCoordStruct &point) {
    if (p.Is(item)) {
      point.x = static_cast<QZLong32>(p.LongField(item, objm::JCoordinateInfo::fIDx));
      point.y = static_cast<QZLong32>(p.LongField(item, objm::JCoordinateInfo::fIDy));
    }
  }, false);
}

/* ---- DiaryInfo and StatusHistoryInfo ---- */

jobject JDiaryInfo::NewObject(const QZDiaryStruct *diary) {
  ObjPeer p(objc::JDiaryInfo);
  if (diary == nullptr || !p) {
    return nullptr;
  }
  jobject user = CharToJString(diary->user);
  jobject text = CharToJString(diary->value);
  jobject o = p.New(objm::JDiaryInfo::mIDconstructor, user, text, static_cast<jlong>(diary->timeVal));
  DropLocal(p.env, user);
  DropLocal(p.env, text);
  return o;
}

jobjectArray JDiaryInfo::NewObjects(const QZDiaryList *list) {
  ObjPeer p(objc::JDiaryInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->diaryList[i]); },
                    false);
}

QZDiaryStruct *JDiaryInfo::GetQZStruct(jobject object, QZDiaryStruct *diary) {
  namespace m = objm::JDiaryInfo;
  if (diary == nullptr) {
    return nullptr;
  }
  std::memset(diary, 0, sizeof *diary);
  ObjPeer p(objc::JDiaryInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  jobject time = p.Obj(object, m::mIDgetTimestamp);
  diary->timeVal = TimestampSeconds(time);
  DropLocal(p.env, time);
  TakeText(p.env, p.Obj(object, m::mIDgetUser), diary->user, sizeof diary->user, true);
  diary->value = TakeText(p.env, p.Obj(object, m::mIDgetDiaryInfo));
  return diary;
}

QZDiaryList *JDiaryInfo::GetQZList(jobjectArray array, QZDiaryList *list) {
  return list ? ReadEntryList(array, list, list->numItems, list->diaryList,
                              [](jobject item, QZDiaryStruct &entry) { GetQZStruct(item, &entry); })
              : nullptr;
}

jobject JStatusHistoryInfo::NewObject(const QZStatusHistoryStruct *history) {
  ObjPeer p(objc::JStatusHistoryInfo);
  if (history == nullptr || !p) {
    return nullptr;
  }
  jobject user = CharToJString(history->user);
  jobject o = p.New(objm::JStatusHistoryInfo::mIDconstructor, user, static_cast<jlong>(history->timeVal));
  DropLocal(p.env, user);
  return o;
}

jobjectArray JStatusHistoryInfo::NewObjects(const QZStatusHistoryList *list) {
  ObjPeer p(objc::JStatusHistoryInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(&list->statusHistoryList[i]); }, false);
}

QZStatusHistoryStruct *JStatusHistoryInfo::GetQZStruct(jobject object, QZStatusHistoryStruct *history) {
  namespace m = objm::JStatusHistoryInfo;
  if (history == nullptr) {
    return nullptr;
  }
  std::memset(history, 0, sizeof *history);
  ObjPeer p(objc::JStatusHistoryInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  jobject time = p.Obj(object, m::mIDgetTimestamp);
  history->timeVal = TimestampSeconds(time);
  DropLocal(p.env, time);
  TakeText(p.env, p.Obj(object, m::mIDgetUser), history->user, sizeof history->user, true);
  return history;
}

QZStatusHistoryList *JStatusHistoryInfo::GetQZList(jobjectArray array, QZStatusHistoryList *list) {
  return list ? ReadEntryList(array, list, list->numItems, list->statusHistoryList,
                              [](jobject item, QZStatusHistoryStruct &entry) { GetQZStruct(item, &entry); })
              : nullptr;
}

/* ---- EnumItem ---- */

jobject JEnumItem::NewObject(const QZEnumItemStruct *item) {
  ObjPeer p(objc::JEnumItem);
  if (item == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(item->itemName);
  jobject o = p.New(objm::JEnumItem::init_3, name, static_cast<jlong>(item->itemNumber));
  DropLocal(p.env, name);
  return o;
}

jobjectArray JEnumItem::NewObjects(const QZEnumItemList *list) {
  ObjPeer p(objc::JEnumItem);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->enumItemList[i]); },
                    false);
}

void JEnumItem::GetQZStruct(jobject object, QZEnumItemStruct *item) {
  namespace m = objm::JEnumItem;
  ObjPeer p(objc::JEnumItem);
  if (item == nullptr || !p || !p.Is(object)) {
    return;
  }
  TakeText(p.env, p.Obj(object, m::getEnumItemName), item->itemName, sizeof item->itemName);
  item->itemNumber = static_cast<QZULong32>(p.Long(object, m::getEnumItemNumber));
}

void JEnumItem::GetQZList(jobjectArray array, QZEnumItemList *list) {
  if (list == nullptr || array == nullptr) {
    return;
  }
  list->numItems = 0;
  list->enumItemList = nullptr;
  ReadArray(GetJNIEnv(), array, list->numItems, list->enumItemList,
            [](jobject item, QZEnumItemStruct &entry) { GetQZStruct(item, &entry); });
}

QZJNI_END
