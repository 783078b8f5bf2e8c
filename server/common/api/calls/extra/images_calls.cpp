/*
 * The image calls (servers of protocol 14): list, get, get multiple, set,
 * create and delete. Image content is opaque bytes: it is sent and read
 * with the session's byte guard up, so no code-set conversion touches it.
 * QZGetMultipleImages reads its answer in several replies; the contents
 * arrive as one stream of bytes cut by a size list, and every cut is
 * checked against the bytes that actually came.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/get_multiple.h"
#include "calls/extra/images_calls.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_records.h"
#include "wire/wire_call_image.h"
#include "wire/wire_records.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using namespace qz::calls;

static_assert(sizeof(QZImageDataStruct) == sizeof(QzImageDataStruct), "image content layout");

int StealQzTextStringList(QZTextStringList *apiList, QzTextStringList *wireList) {
  QZStatusList scratch = {};
  TakeTextList(wireList, apiList, &scratch);
  const int rc = scratch.numItems != 0 ? static_cast<int>(scratch.statusList[0].messageNum) : 0;
  FreeQZStatusList(&scratch, 0);
  return rc;
}

namespace qz::calls {

int CutImageContents(const unsigned char *bytes, size_t length, const QZUnsignedIntList &sizes,
                     QZImageDataList *out) {
  *out = QZImageDataList{};
  uint64_t total = 0;
  for (QZULong32 i = 0; i < sizes.numItems; ++i) total += sizes.unsignedIntList[i];
  if (total > length) return QZ_MSG_DATA_NOT_DECODED;
  if (sizes.numItems == 0) return 0;
  auto *records = static_cast<QZImageDataStruct *>(std::calloc(sizes.numItems, sizeof(QZImageDataStruct)));
  if (records == nullptr) return QZ_MSG_NO_MEMORY;
  size_t at = 0;
  for (QZULong32 i = 0; i < sizes.numItems; ++i) {
    const QZULong32 n = sizes.unsignedIntList[i];
    if (n == 0) continue;
    records[i].bytes = static_cast<unsigned char *>(std::malloc(n));
    if (records[i].bytes == nullptr) {
      for (QZULong32 j = 0; j < i; ++j) std::free(records[j].bytes);
      std::free(records);
      return QZ_MSG_NO_MEMORY;
    }
    std::memcpy(records[i].bytes, bytes + at, n);
    records[i].numItems = n;
    at += n;
  }
  out->numItems = sizes.numItems;
  out->imageDataList = records;
  return 0;
}

}  // namespace qz::calls

namespace {

/* The session's byte guard up for the length of one exchange. */
class ByteGuard {
 public:
  explicit ByteGuard(SessionControlBlock *session) : session_(session) {
    saved_ = session_->codec.byteGuard;
    session_->codec.byteGuard = 1;
  }
  ~ByteGuard() { session_->codec.byteGuard = saved_; }
  ByteGuard(const ByteGuard &) = delete;
  ByteGuard &operator=(const ByteGuard &) = delete;

 private:
  SessionControlBlock *session_;
  QZBoolean saved_;
};

QzImageDataStruct WireContent(const QZImageDataStruct *content) {
  QzImageDataStruct out = {};
  if (content != nullptr && content->bytes != nullptr) {
    out.imageData_len = content->numItems;
    out.imageData_val = reinterpret_cast<char *>(content->bytes);
  }
  return out;
}

/* Set and create share their request and their exchange. */
int SendImage(CallFrame &f, QzSetCreateImage14In *request, const char *name, const char *imageType,
              const char *description, const char *helpText, const char *owner, const char *changeDiary,
              const QZPropList *propList, const QZImageDataStruct *content) {
  request->name = const_cast<char *>(name);
  request->imageType = TextOrEmpty(imageType);
  request->description = TextOrEmpty(description);
  request->helpText = TextOrEmpty(helpText);
  request->owner = TextOrEmpty(owner);
  request->changeDiary = TextOrEmpty(changeDiary);
  request->imageData = WireContent(content);
  WireForms wire;
  if (!wire.PropList(propList, &request->objPropList)) {
    QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    return f.Stop(QZ_RETURN_ERROR);
  }
  QzStatusOnly12Out *reply;
  {
    ByteGuard guard(f.Session());
    reply = f.Call<QzStatusOnly12Out>(request);
  }
  if (reply == nullptr) return f.End();
  f.Finish(reply->control, &reply->status);
  return f.End();
}

}  // namespace

QZ_EXPORT int QZGetListImage(QZControlStruct *control, const QZNameList *formNameList, QZTimestamp changedSince,
                             const char *imageType, QZNameList *imageNameList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZGetListImage, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    const QZNameList noForms = {};
    const QZNameList *forms = formNameList != nullptr && formNameList->numItems != 0 ? formNameList : &noForms;
    if (forms != &noForms && !f.Check(ValidateQZNameList(forms, QZ_TRUE, status))) return f.Result();
    if (imageNameList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    imageNameList->numItems = 0;
    if (f.Recording()) LogPrintGetListImage(forms, changedSince, imageType);
    QzGetListImage14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.changedSince = changedSince;
    request.schemaList.QzNameList8_len = forms->numItems;
    request.schemaList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(forms->nameList);
    request.imageType = const_cast<char *>(imageType);
    auto *reply = f.Call<QzGetListOfNames12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeNameList(&reply->nameList, imageNameList, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZNameList("Image List:", "   ", imageNameList); });
  });
}

QZ_EXPORT int QZGetImage(QZControlStruct *control, const char *name, QZImageDataStruct *content,
                         char **imageType, QZTimestamp *timestamp, char **checksum, char **description,
                         char **helpText, char *owner, char *lastChanged, char **changeDiary,
                         QZPropList *propList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    for (char **text : {imageType, checksum, description, helpText, changeDiary})
      if (text != nullptr) *text = nullptr;
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (content != nullptr) content->numItems = 0;
    if (propList != nullptr) propList->numItems = 0;
    if (timestamp != nullptr) *timestamp = 0;
    CallFrame f(CallId::QZGetImage, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZNameType(name, QZ_FALSE, status))) return f.Result();
    if (f.Recording()) LogPrintGetImage(name);
    QzNameMask12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = MaskOf({{checksum != nullptr, 1},
                           {content != nullptr, 2},
                           {imageType != nullptr, 4},
                           {description != nullptr, 8},
                           {helpText != nullptr, 16},
                           {owner != nullptr, 32},
                           {changeDiary != nullptr, 64},
                           {propList != nullptr, 128},
                           {lastChanged != nullptr, 256}});
    auto *reply = f.Call<QzGetImage14Out>(&request);
    if (reply == nullptr) return f.End();
    if (imageType != nullptr) *imageType = TakeTextMember(&reply->imageType_len, &reply->imageType_val, status);
    if (checksum != nullptr) *checksum = TakeTextMember(&reply->checksum_len, &reply->checksum_val, status);
    if (description != nullptr)
      *description = TakeTextMember(&reply->description_len, &reply->description_val, status);
    if (helpText != nullptr) *helpText = TakeTextMember(&reply->helpText_len, &reply->helpText_val, status);
    if (changeDiary != nullptr)
      *changeDiary = TakeTextMember(&reply->changeDiary_len, &reply->changeDiary_val, status);
    if (owner != nullptr) CopyFixedName(owner, sizeof(QZAccessNameType), reply->owner, sizeof reply->owner);
    if (lastChanged != nullptr)
      CopyFixedName(lastChanged, sizeof(QZAccessNameType), reply->lastChanged, sizeof reply->lastChanged);
    if (timestamp != nullptr && reply->timestamp != 0) *timestamp = reply->timestamp;
    if (content != nullptr) {
      content->numItems = reply->imageData.imageData_len;
      content->bytes = reinterpret_cast<unsigned char *>(reply->imageData.imageData_val);
      reply->imageData = QzImageDataStruct{};
    }
    if (propList != nullptr) {
      int rc = ApiPropList(reply->objPropList, propList);
      if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (imageType != nullptr) QZAPIPrintResChar("Image Type:", *imageType);
      if (content != nullptr) QZAPIPrintResInt("Image Size:", static_cast<int>(content->numItems));
      if (checksum != nullptr) QZAPIPrintResChar("CheckSum:", *checksum);
      if (description != nullptr) QZAPIPrintResChar("Description:", *description);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (propList != nullptr) QZAPIPrintResQZPropList("", propList);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
    });
  });
}

namespace {

using ImagesReply = QzGetMultipleImages14Out;

/* Outputs of QZGetMultipleImages, in the order of its result log. The
 * reply comes in chunks: the lists ride on the first chunk that carries
 * them and the contents are gathered over all, so the call hands them over
 * itself; the table gives the lists' clearing, mask bits and log lines. */
const MultipleOutput<ImagesReply> kImageOutputs[] = {
    QZ_MULTI_ROW(ImagesReply, 0x1, QZBooleanList, booleanList, (void)0, (void)0),
    QZ_MULTI_ROW(ImagesReply, 0x2, QZNameList, nameList, (void)0, (void)0),
    QZ_MULTI_ROW(ImagesReply, 0x4, QZTextStringList, textStringList, (void)0,
                 QZAPIPrintResChar("   Image Type:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x800, QZImageDataList, imageDataList, (void)0,
                 QZAPIPrintResInt("   Image Size:", static_cast<int>(item.numItems))),
    QZ_MULTI_ROW(ImagesReply, 0x400, QZTextStringList, textStringList, (void)0,
                 QZAPIPrintResChar("   CheckSum:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x10, QZTextStringList, textStringList, (void)0,
                 QZAPIPrintResChar("   Description:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x20, QZTextStringList, textStringList, (void)0,
                 QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x8, QZTimestampList, timestampList, (void)0,
                 QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x40, QZAccessNameList, accessNameList, (void)0, QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x80, QZAccessNameList, accessNameList, (void)0,
                 QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_ROW(ImagesReply, 0x200, QZPropListList, propListList, (void)0, QZAPIPrintResQZPropList("   ", &item)),
    QZ_MULTI_ROW(ImagesReply, 0x100, QZTextStringList, textStringList, (void)0,
                 QZAPIPrintResChar("   Change Diary:", item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleImages(QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
                                  QZBooleanList *existList, QZNameList *imageNameList,
                                  QZTextStringList *imageTypeList, QZTimestampList *timestampList,
                                  QZTextStringList *descriptionList, QZTextStringList *helpTextList,
                                  QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                  QZTextStringList *changeDiaryList, QZPropListList *propListList,
                                  QZTextStringList *checksumList, QZImageDataList *imageDataList,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {existList,   imageNameList, imageTypeList, imageDataList,   checksumList, descriptionList,
                          helpTextList, timestampList, ownerList,     lastChangedList, propListList, changeDiaryList};
    const OutputTable outputs(kImageOutputs, outs);
    outputs.Clear();
    CallFrame f(CallId::QZGetMultipleImages, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    const QZNameList noNames = {};
    const QZNameList *names = nameList != nullptr && nameList->numItems != 0 ? nameList : &noNames;
    if (names != &noNames && !f.Check(ValidateQZNameList(names, QZ_TRUE, status))) return f.Result();
    if (f.Recording()) LogGetMultipleImages(changedSince, names);
    QzGetMultipleImages14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    request.control.maxResponse = session->responseSize > 0 ? static_cast<uint32_t>(session->responseSize) : 0;
    request.nameList.QzNameList8_len = names->numItems;
    request.nameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(names->nameList);
    request.changedSince = changedSince;
    request.mask = outputs.Mask();
    session->chunkConnectionsClosed = 0;

    unsigned char *buffer = nullptr;
    size_t length = 0;
    QZUnsignedIntList sizes = {};
    QzControlStruct12 last = {};
    bool done = false;
    int failure = 0;
    auto texts = [&](QzTextStringList *wire, QZTextStringList *out) {
      if (out == nullptr || out->numItems != 0 || wire->QzTextStringList_len == 0 || failure != 0) return;
      failure = StealQzTextStringList(out, wire);
    };
    for (QZULong32 n = 0; !done && failure == 0; ++n) {
      if (n == ChunkReplyCap()) {
        failure = QZ_MSG_CALL_FAILED;
        break;
      }
      ImagesReply *reply;
      {
        ByteGuard guard(session);
        reply = f.Call<ImagesReply>(&request);
      }
      if (reply == nullptr) {
        failure = status->numItems != 0 ? static_cast<int>(status->statusList[0].messageNum) : QZ_MSG_CALL_FAILED;
        break;
      }
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      done = reply->control.done != 0;
      last = reply->control;
      if (existList != nullptr && existList->numItems == 0) MoveBooleans(&reply->existList, existList);
      if (imageNameList != nullptr && imageNameList->numItems == 0) MoveNames(&reply->nameList, imageNameList);
      if (timestampList != nullptr && timestampList->numItems == 0)
        MoveTimestamps(&reply->timestampList, timestampList);
      if (ownerList != nullptr && ownerList->numItems == 0) MoveAccessNames(&reply->ownerList, ownerList);
      if (lastChangedList != nullptr && lastChangedList->numItems == 0)
        MoveAccessNames(&reply->lastChangedList, lastChangedList);
      if (propListList != nullptr && propListList->numItems == 0 && reply->objPropListList.QzPropListList_len != 0)
        failure = ApiPropListList(reply->objPropListList, propListList);
      texts(&reply->imageTypeList, imageTypeList);
      texts(&reply->descriptionList, descriptionList);
      texts(&reply->helpTextList, helpTextList);
      texts(&reply->changeDiaryList, changeDiaryList);
      texts(&reply->checksumList, checksumList);
      if (sizes.numItems == 0 && reply->imageSizeList.QzUnsignedIntList_len != 0)
        MoveUnsignedInts(&reply->imageSizeList, &sizes);
      if (failure == 0 && reply->imageData_len != 0) {
        auto *grown = static_cast<unsigned char *>(std::realloc(buffer, length + reply->imageData_len));
        if (grown == nullptr) {
          failure = QZ_MSG_NO_MEMORY;
        } else {
          buffer = grown;
          std::memcpy(buffer + length, reply->imageData_val, reply->imageData_len);
          length += reply->imageData_len;
        }
      }
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      if (!done) ReleaseChunk(f, reply);
    }
    if (failure == 0 && imageDataList != nullptr) failure = CutImageContents(buffer, length, sizes, imageDataList);
    std::free(buffer);
    FreeQZUnsignedIntList(&sizes, 0);
    if (failure != 0) return AbortSearch(f, failure, nullptr);
    f.TakeReplyHeader(last);
    QZRPCCloseSocket(control, 2);
    QZRPCSaveControlStruct(control, 2);
    f.SetResult(FirstStatusType(status));
    return f.End(existList != nullptr, [&] {
      PrintMultipleObjects(
          "\nImage Name:", existList, [&](uint32_t i) { return NameAt(imageNameList, i); },
          [&](uint32_t i) { outputs.Print(i); });
    });
  });
}

QZ_EXPORT int QZSetImage(QZControlStruct *control, const char *name, const char *newName,
                         const QZImageDataStruct *content, const char *imageType, const char *description,
                         const char *helpText, const char *owner, const char *changeDiary,
                         const QZPropList *propList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetImage, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZNameType(name, QZ_FALSE, status))) return f.Result();
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, QZ_TRUE, status))) return f.Result();
    if (propList != nullptr &&
        !f.Check(ValidateQZPropList(const_cast<QZPropList *>(propList), QZ_TRUE, status)))
      return f.Result();
    if (f.Recording())
      LogPrintSetImage(name, newName, imageType, description, content, helpText, owner, changeDiary, propList);
    QzSetCreateImage14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.mask = MaskOf({{content != nullptr, 2},
                           {imageType != nullptr, 4},
                           {description != nullptr, 8},
                           {helpText != nullptr, 16},
                           {owner != nullptr, 32},
                           {changeDiary != nullptr, 64},
                           {propList != nullptr, 128}});
    request.newName = NewNameToSend(name, newName, 1, &request.mask);
    return SendImage(f, &request, name, imageType, description, helpText, owner, changeDiary, propList, content);
  });
}

QZ_EXPORT int QZCreateImage(QZControlStruct *control, const char *name, const QZImageDataStruct *content,
                            const char *imageType, const char *description, const char *helpText,
                            const char *owner, const char *changeDiary, const QZPropList *propList,
                            QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateImage, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZNameType(name, QZ_FALSE, status))) return f.Result();
    if (!f.Check(ValidateQZAccessNameType(owner, QZ_FALSE, status))) return f.Result();
    if (propList != nullptr &&
        !f.Check(ValidateQZPropList(const_cast<QZPropList *>(propList), QZ_TRUE, status)))
      return f.Result();
    if (content == nullptr || content->bytes == nullptr || content->numItems == 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_IMAGE_CONTENT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (imageType == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_IMAGE_TYPE_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording())
      LogPrintCreateImage(name, imageType, description, content, helpText, owner, changeDiary, propList);
    QzSetCreateImage14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.mask = 2 | 4 | 32 |
                   MaskOf({{description != nullptr, 8},
                           {helpText != nullptr, 16},
                           {changeDiary != nullptr, 64},
                           {propList != nullptr, 128}});
    request.newName = const_cast<char *>("");
    return SendImage(f, &request, name, imageType, description, helpText, owner, changeDiary, propList, content);
  });
}

QZ_EXPORT int QZDeleteImage(QZControlStruct *control, const char *name, QZBoolean deleteReferences,
                            QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZDeleteImage, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZNameType(name, QZ_FALSE, status))) return f.Result();
    if (f.Recording()) LogPrintDeleteImage(name, deleteReferences);
    QzDeleteImage14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.deleteRefs = deleteReferences;
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
