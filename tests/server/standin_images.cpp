/*
 * Image procedures of the stand-in (standin_images.h).
 */
#include "standin_images.h"

#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_defs.h"
#include "standin_procedures.h"
#include "wire/wire_records.h"

namespace standin {

namespace {

constexpr const char *kFamily = "image";
constexpr int32_t kNoSuchImage = 8006;

/* A text as counted bytes (no closing zero on the wire). */
void Counted(const char *text, uint32_t *length, char **bytes) {
  *length = static_cast<uint32_t>(std::strlen(text != nullptr ? text : ""));
  *bytes = static_cast<char *>(std::malloc(*length + 1));
  std::memcpy(*bytes, text != nullptr ? text : "", *length + 1);
}

QzTextString Text(const char *text) {
  QzTextString t;
  Counted(text, &t.QzTextString_len, &t.QzTextString_val);
  return t;
}

/* The stand-in's checksum of the contents: their length and byte sum. */
std::string Checksum(const QzImageDataStruct &data) {
  unsigned sum = 0;
  for (uint32_t i = 0; i < data.imageData_len; ++i) sum += static_cast<unsigned char>(data.imageData_val[i]);
  return std::to_string(data.imageData_len) + "-" + std::to_string(sum);
}

void Note(ImagesSeen *seen, std::vector<uint32_t> ImagesSeen::*list, uint32_t mask) {
  if (seen == nullptr) return;
  std::lock_guard<std::mutex> hold(seen->lock);
  (seen->*list).push_back(mask);
}

bool Create(Call &call, ImagesSeen *seen) {
  auto *in = static_cast<QzSetCreateImage14In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  Note(seen, &ImagesSeen::setMasks, in->mask);
  DefStore &store = call.server->Definitions();
  if (store.Has(kFamily, in->name)) {
    AddStatus(status, 2, 8007, "The image exists", in->name);
  } else if (!store.Put(kFamily, in->name, xdr_QzSetCreateImage14In, *in)) {
    return false;
  }
  AddInjectedStatus(call, status);
  return true;
}

bool Set(Call &call, ImagesSeen *seen) {
  auto *in = static_cast<QzSetCreateImage14In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  Note(seen, &ImagesSeen::setMasks, in->mask);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->lastNewName = in->newName != nullptr ? in->newName : "";
  }
  DefStore &store = call.server->Definitions();
  QzSetCreateImage14In stored;
  if (!store.Get(kFamily, in->name, xdr_QzSetCreateImage14In, &stored)) {
    AddStatus(status, 2, kNoSuchImage, "No such image", in->name);
    AddInjectedStatus(call, status);
    return true;
  }
  QzSetCreateImage14In merged = stored;
  const uint32_t m = in->mask;
  if (m & 1) merged.name = in->newName;
  if (m & 2) merged.imageData = in->imageData;
  if (m & 4) merged.imageType = in->imageType;
  if (m & 8) merged.description = in->description;
  if (m & 16) merged.helpText = in->helpText;
  if (m & 32) merged.owner = in->owner;
  if (m & 64) merged.changeDiary = in->changeDiary;
  if (m & 128) merged.objPropList = in->objPropList;
  bool ok = store.Put(kFamily, merged.name, xdr_QzSetCreateImage14In, merged);
  if (ok && (m & 1)) store.Remove(kFamily, in->name);
  FreeRecord(xdr_QzSetCreateImage14In, &stored);
  AddInjectedStatus(call, status);
  return ok;
}

bool Delete(Call &call, ImagesSeen *seen) {
  auto *in = static_cast<QzDeleteImage14In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->lastDeleteRefs = in->deleteRefs != 0;
  }
  if (!call.server->Definitions().Remove(kFamily, in->name))
    AddStatus(status, 2, kNoSuchImage, "No such image", in->name);
  AddInjectedStatus(call, status);
  return true;
}

bool Get(Call &call, ImagesSeen *seen) {
  auto *in = static_cast<QzNameMask12In *>(call.request);
  auto *out = static_cast<QzGetImage14Out *>(call.reply);
  Note(seen, &ImagesSeen::getMasks, in->mask);
  QzSetCreateImage14In rec;
  if (!call.server->Definitions().Get(kFamily, in->name, xdr_QzSetCreateImage14In, &rec)) {
    AddStatus(&out->status, 2, kNoSuchImage, "No such image", in->name);
    AddInjectedStatus(call, &out->status);
    return true;
  }
  const uint32_t m = in->mask;
  if (m & 1) Counted(Checksum(rec.imageData).c_str(), &out->checksum_len, &out->checksum_val);
  if (m & 2) {
    out->imageData = rec.imageData;
    rec.imageData = QzImageDataStruct{};
  }
  if (m & 4) Counted(rec.imageType, &out->imageType_len, &out->imageType_val);
  if (m & 8) Counted(rec.description, &out->description_len, &out->description_val);
  if (m & 16) Counted(rec.helpText, &out->helpText_len, &out->helpText_val);
  if (m & 32) std::strncpy(out->owner, rec.owner, sizeof out->owner - 1);
  if (m & 64) Counted(rec.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
  if (m & 128) {
    out->objPropList = rec.objPropList;
    rec.objPropList = QzPropList{};
  }
  if (m & 256) std::strncpy(out->lastChanged, "Demo", sizeof out->lastChanged - 1);
  out->timestamp = kImageTimestamp;
  FreeRecord(xdr_QzSetCreateImage14In, &rec);
  AddInjectedStatus(call, &out->status);
  return true;
}

bool List(Call &call, ImagesSeen *seen) {
  auto *in = static_cast<QzGetListImage14In *>(call.request);
  auto *out = static_cast<QzGetListOfNames12Out *>(call.reply);
  const std::string type = in->imageType != nullptr ? in->imageType : "";
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->listForms = in->schemaList.QzNameList8_len;
    seen->listType = in->imageType != nullptr ? in->imageType : "(null)";
  }
  std::vector<std::string> names;
  for (const std::string &key : call.server->Definitions().Keys(kFamily)) {
    QzSetCreateImage14In rec;
    if (!call.server->Definitions().Get(kFamily, key, xdr_QzSetCreateImage14In, &rec)) continue;
    if (type.empty() || type == rec.imageType) names.push_back(key);
    FreeRecord(xdr_QzSetCreateImage14In, &rec);
  }
  auto *texts = static_cast<QzTextString *>(std::calloc(names.size() + 1, sizeof(QzTextString)));
  for (size_t i = 0; i < names.size(); ++i) texts[i] = Text(names[i].c_str());
  out->nameList.QzTextStringList_len = static_cast<uint32_t>(names.size());
  out->nameList.QzTextStringList_val = texts;
  AddInjectedStatus(call, &out->status);
  return true;
}

/* Everything in one reply: the lists asked for, the contents as one block
 * cut by the size list. */
bool Multiple(Call &call, ImagesSeen *seen) {
  auto *in = static_cast<QzGetMultipleImages14In *>(call.request);
  auto *out = static_cast<QzGetMultipleImages14Out *>(call.reply);
  const uint32_t m = in->mask;
  Note(seen, &ImagesSeen::multipleMasks, m);
  std::vector<std::string> names;
  if (in->nameList.QzNameList8_len != 0) {
    for (uint32_t i = 0; i < in->nameList.QzNameList8_len; ++i) names.emplace_back(in->nameList.QzNameList8_val[i]);
  } else {
    names = call.server->Definitions().Keys(kFamily);
  }
  const auto n = static_cast<uint32_t>(names.size());
  auto alloc = [n](size_t size) { return std::calloc(n + 1, size); };
  auto *exists = static_cast<QzBoolean *>(alloc(sizeof(QzBoolean)));
  auto *nameArray = static_cast<QzNameType8 *>(alloc(sizeof(QzNameType8)));
  auto *types = static_cast<QzTextString *>(alloc(sizeof(QzTextString)));
  auto *stamps = static_cast<QzTimestamp *>(alloc(sizeof(QzTimestamp)));
  auto *descriptions = static_cast<QzTextString *>(alloc(sizeof(QzTextString)));
  auto *helps = static_cast<QzTextString *>(alloc(sizeof(QzTextString)));
  auto *owners = static_cast<QzAccessNameType *>(alloc(sizeof(QzAccessNameType)));
  auto *changers = static_cast<QzAccessNameType *>(alloc(sizeof(QzAccessNameType)));
  auto *diaries = static_cast<QzTextString *>(alloc(sizeof(QzTextString)));
  auto *props = static_cast<QzPropList *>(alloc(sizeof(QzPropList)));
  auto *sizes = static_cast<uint32_t *>(alloc(sizeof(uint32_t)));
  auto *sums = static_cast<QzTextString *>(alloc(sizeof(QzTextString)));
  std::string bytes;
  for (uint32_t i = 0; i < n; ++i) {
    std::strncpy(nameArray[i], names[i].c_str(), sizeof nameArray[i] - 1);
    QzSetCreateImage14In rec;
    if (!call.server->Definitions().Get(kFamily, names[i], xdr_QzSetCreateImage14In, &rec)) {
      for (QzTextString *t : {&types[i], &descriptions[i], &helps[i], &diaries[i], &sums[i]}) *t = Text("");
      continue;
    }
    exists[i] = 1;
    types[i] = Text(rec.imageType);
    stamps[i] = kImageTimestamp;
    descriptions[i] = Text(rec.description);
    helps[i] = Text(rec.helpText);
    std::strncpy(owners[i], rec.owner, sizeof owners[i] - 1);
    std::strncpy(changers[i], "Demo", sizeof changers[i] - 1);
    diaries[i] = Text(rec.changeDiary);
    props[i] = rec.objPropList;
    rec.objPropList = QzPropList{};
    sizes[i] = rec.imageData.imageData_len;
    sums[i] = Text(Checksum(rec.imageData).c_str());
    bytes.append(rec.imageData.imageData_val != nullptr ? rec.imageData.imageData_val : "", rec.imageData.imageData_len);
    FreeRecord(xdr_QzSetCreateImage14In, &rec);
  }
  QzGetMultipleImages14Out scratch = {};
  QzGetMultipleImages14Out *to[2] = {&scratch, out};
  auto pick = [&](uint32_t bit) { return to[(m & bit) != 0 ? 1 : 0]; };
  pick(1)->existList = QzBooleanList{n, exists};
  pick(2)->nameList = QzNameList8{n, nameArray};
  pick(4)->imageTypeList = QzTextStringList{n, types};
  pick(8)->timestampList = QzTimestampList{n, stamps};
  pick(16)->descriptionList = QzTextStringList{n, descriptions};
  pick(32)->helpTextList = QzTextStringList{n, helps};
  pick(64)->ownerList = QzAccessNameList{n, owners};
  pick(128)->lastChangedList = QzAccessNameList{n, changers};
  pick(256)->changeDiaryList = QzTextStringList{n, diaries};
  pick(512)->objPropListList = QzPropListList{n, props};
  pick(1024)->checksumList = QzTextStringList{n, sums};
  pick(2048)->imageSizeList = QzUnsignedIntList{n, sizes};
  if ((m & 2048) != 0 && !bytes.empty()) {
    out->imageData_len = static_cast<uint32_t>(bytes.size());
    out->imageData_val = static_cast<char *>(std::malloc(bytes.size()));
    std::memcpy(out->imageData_val, bytes.data(), bytes.size());
  }
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetMultipleImages14Out), &scratch);
  out->control.done = 1;
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

void ServeImageCalls(StandIn &server, ImagesSeen *seen) {
  auto v14 = [seen](bool (*fn)(Call &, ImagesSeen *)) {
    return [seen, fn](Call &call) { return call.version >= 14 && fn(call, seen); };
  };
  server.Serve(Procedure("qzgetlistimage"), v14(List));
  server.Serve(Procedure("qzgetimage"), v14(Get));
  server.Serve(Procedure("qzsetimage"), v14(Set));
  server.Serve(Procedure("qzcreateimage"), v14(Create));
  server.Serve(Procedure("qzdeleteimage"), v14(Delete));
  server.Serve(Procedure("qzgetmultipleimages"), v14(Multiple));
}

}  // namespace standin
