/*
 * Form procedures of the stand-in (standin_forms.h). Versions 12 and 13
 * share their records; version 14 differs in the audit record only, so
 * each handler is one template over the records of its version.
 */
#include "standin_forms.h"

#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_defs.h"
#include "standin_procedures.h"
#include "wire/wire_records.h"

namespace standin {

namespace {

constexpr int32_t kNoSuchForm = 303;
constexpr int32_t kFormExists = 8010;

char *Dup(const char *text) { return strdup(text != nullptr ? text : ""); }

/* Moves a member out of a decoded record into a reply (the record keeps a
 * zeroed member, so releasing it later frees the rest only). */
template <class T>
void Take(T *to, T *from) {
  std::memcpy(static_cast<void *>(to), from, sizeof *to);
  std::memset(static_cast<void *>(from), 0, sizeof *from);
}

/* Every wire list is a count and an array. */
template <class L>
void SetList(L *list, uint32_t count, void *array) {
  struct Raw {
    uint32_t len;
    void *val;
  } raw{count, array};
  static_assert(sizeof(Raw) == sizeof(L), "list layout");
  std::memcpy(static_cast<void *>(list), &raw, sizeof raw);
}
template <class L>
L *NewArray(uint32_t count) {
  return static_cast<L *>(std::calloc(count == 0 ? 1 : count, sizeof(L)));
}

QzTextString Text(const char *text) {
  char *copy = Dup(text);
  return QzTextString{static_cast<uint32_t>(std::strlen(copy)), copy};
}

/* The listing kind's form type (0: any; -1: none of the stored kinds). */
int KindToType(uint32_t kind) {
  switch (kind & 0x3ff) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 6: return 4;
    case 8: return 5;
    default: return -1;
  }
}

template <int S>
struct Records;
template <>
struct Records<12> {
  using Create = QzCreateSchema12In;
  using Set = QzSetSchema12In;
  using Get = QzGetSchema12Out;
  using Multiple = QzGetMultipleSchemas12Out;
  using Audit = QzAuditInfoStruct;
  static constexpr XdrBool (*kXdr)(XdrStream *, Create *) = xdr_QzCreateSchema12In;
  static constexpr const char *kFamily = "form12";
};
template <>
struct Records<14> {
  using Create = QzCreateSchema14In;
  using Set = QzSetSchema14In;
  using Get = QzGetSchema14Out;
  using Multiple = QzGetMultipleSchemas14Out;
  using Audit = QzAuditInfoStruct14;
  static constexpr XdrBool (*kXdr)(XdrStream *, Create *) = xdr_QzCreateSchema14In;
  static constexpr const char *kFamily = "form14";
};

template <class Request>
void NoteAttributes(FormsSeen *seen, const Request &in) {
  if (seen == nullptr) return;
  std::lock_guard<std::mutex> hold(seen->lock);
  seen->inheritanceSent = in.schemaInheritanceList.QzSchemaInheritanceList_len;
  seen->archiveTag = in.archiveInfo.archiveTarget.tag;
  seen->archiveOptions = in.archiveInfo.options;
  seen->propsSent = in.objPropList.QzPropList_len;
}

template <int S>
bool Create(Call &call, FormsSeen *seen) {
  using R = Records<S>;
  auto *in = static_cast<typename R::Create *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  NoteAttributes(seen, *in);
  DefStore &store = call.server->Definitions();
  if (store.Has(R::kFamily, in->name)) {
    AddStatus(status, 2, kFormExists, "The form exists", in->name);
  } else if (!store.Put(R::kFamily, in->name, R::kXdr, *in)) {
    return false;
  }
  AddInjectedStatus(call, status);
  return true;
}

template <int S>
bool Set(Call &call, FormsSeen *seen) {
  using R = Records<S>;
  auto *in = static_cast<typename R::Set *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->setMasks.push_back(in->mask);
    seen->lastNewName = in->newName != nullptr ? in->newName : "";
    seen->lastSetOption = in->setOption;
  }
  NoteAttributes(seen, *in);
  DefStore &store = call.server->Definitions();
  typename R::Create stored;
  if (!store.Get(R::kFamily, in->name, R::kXdr, &stored)) {
    AddStatus(status, 2, kNoSuchForm, "No such form", in->name);
    AddInjectedStatus(call, status);
    return true;
  }
  typename R::Create merged = stored; /* shares the stored and the request's members */
  const uint32_t m = in->mask;
  const bool rename = (m & 1) != 0 && in->newName != nullptr && in->newName[0] != '\0';
  if (rename) merged.name = in->newName;
  if (m & 2) merged.schema = in->schema;
  if (m & 4) merged.groupList = in->groupList;
  if (m & 8) merged.admingrpList = in->admingrpList;
  if (m & 16) merged.getListFields = in->getListFields;
  if (m & 32) merged.sortList = in->sortList;
  if (m & 64) merged.indexList = in->indexList;
  if (m & 128) merged.helpText = in->helpText;
  if (m & 256) merged.owner = in->owner;
  if (m & 512) merged.changeDiary = in->changeDiary;
  if (m & 1024) merged.objPropList = in->objPropList;
  if (m & 2048) merged.defaultVui = in->defaultVui;
  if (m & 4096) merged.archiveInfo = in->archiveInfo;
  if (m & 8192) merged.auditInfo = in->auditInfo;
  bool ok = true;
  if (rename && store.Has(R::kFamily, in->newName)) {
    AddStatus(status, 2, kFormExists, "The form exists", in->newName);
  } else {
    ok = store.Put(R::kFamily, merged.name, R::kXdr, merged);
    if (ok && rename) store.Remove(R::kFamily, in->name);
  }
  FreeRecord(R::kXdr, &stored);
  AddInjectedStatus(call, status);
  return ok;
}

bool Delete(Call &call, FormsSeen *seen) {
  auto *in = static_cast<QzDeleteObject12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->lastDeleteOption = in->deleteOption;
  }
  const char *family = call.version >= 14 ? Records<14>::kFamily : Records<12>::kFamily;
  if (!call.server->Definitions().Remove(family, in->name))
    AddStatus(status, 2, kNoSuchForm, "No such form", in->name);
  AddInjectedStatus(call, status);
  return true;
}

template <int S>
bool Get(Call &call, FormsSeen *seen) {
  using R = Records<S>;
  auto *in = static_cast<QzNameMask12In *>(call.request);
  auto *out = static_cast<typename R::Get *>(call.reply);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->getMasks.push_back(in->mask);
  }
  typename R::Create rec;
  if (!call.server->Definitions().Get(R::kFamily, in->name, R::kXdr, &rec)) {
    AddStatus(&out->status, 2, kNoSuchForm, "No such form", in->name);
    AddInjectedStatus(call, &out->status);
    return true;
  }
  const uint32_t m = in->mask;
  if (m & 1) Take(&out->schema, &rec.schema);
  if (m & 2) Take(&out->groupList, &rec.groupList);
  if (m & 4) Take(&out->admingrpList, &rec.admingrpList);
  if (m & 8) Take(&out->getListFields, &rec.getListFields);
  if (m & 16) Take(&out->sortList, &rec.sortList);
  if (m & 32) Take(&out->indexList, &rec.indexList);
  if (m & 64) {
    out->helpText_len = static_cast<uint32_t>(std::strlen(rec.helpText));
    Take(&out->helpText_val, &rec.helpText);
  }
  if (m & 128) {
    out->changeDiary_len = static_cast<uint32_t>(std::strlen(rec.changeDiary));
    Take(&out->changeDiary_val, &rec.changeDiary);
  }
  if (m & 256) Take(&out->objPropList, &rec.objPropList);
  if (m & 512) Take(&out->archiveInfo, &rec.archiveInfo);
  if (m & 1024) Take(&out->auditInfo, &rec.auditInfo);
  if (m & 2048) std::strncpy(out->owner, rec.owner, sizeof out->owner - 1);
  if (m & 4096) std::strncpy(out->lastChanged, "Demo", sizeof out->lastChanged - 1);
  std::strncpy(out->defaultVui, rec.defaultVui, sizeof out->defaultVui - 1);
  out->timestamp = kFormTimestamp;
  FreeRecord(R::kXdr, &rec);
  AddInjectedStatus(call, &out->status);
  return true;
}

/* The stored forms of a listing kind, in name order. */
template <int S>
std::vector<std::string> Listed(StandIn &server, uint32_t kind) {
  using R = Records<S>;
  std::vector<std::string> names;
  const int type = KindToType(kind);
  if (type < 0) return names;
  for (const std::string &key : server.Definitions().Keys(R::kFamily)) {
    typename R::Create rec;
    if (!server.Definitions().Get(R::kFamily, key, R::kXdr, &rec)) continue;
    if (type == 0 || rec.schema.schemaType == static_cast<uint32_t>(type)) names.push_back(key);
    FreeRecord(R::kXdr, &rec);
  }
  return names;
}

template <int S>
bool List(Call &call, FormsSeen *seen) {
  auto *in = static_cast<QzGetListSchema12In *>(call.request);
  auto *out = static_cast<QzGetListOfNames12Out *>(call.reply);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->lastListName = in->name != nullptr ? in->name : "(null)";
    seen->lastListType = in->schemaType;
  }
  std::vector<std::string> names = Listed<S>(*call.server, in->schemaType);
  auto *texts = NewArray<QzTextString>(static_cast<uint32_t>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) texts[i] = Text(names[i].c_str());
  SetList(&out->nameList, static_cast<uint32_t>(names.size()), texts);
  AddInjectedStatus(call, &out->status);
  return true;
}

template <int S>
bool ListWithAlias(Call &call, FormsSeen *seen) {
  auto *in = static_cast<QzGetListSchemaWithAlias12In *>(call.request);
  auto *out = static_cast<QzGetListSchemaWithAlias12Out *>(call.reply);
  const std::string label = in->vuiLabel != nullptr ? in->vuiLabel : "";
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->lastListName = in->name != nullptr ? in->name : "(null)";
    seen->lastListType = in->type;
    seen->lastVuiLabel = label;
  }
  std::vector<std::string> names = Listed<S>(*call.server, in->type);
  const auto n = static_cast<uint32_t>(names.size());
  auto *texts = NewArray<QzTextString>(n);
  auto *aliases = NewArray<QzTextString>(n);
  for (uint32_t i = 0; i < n; ++i) {
    texts[i] = Text(names[i].c_str());
    aliases[i] = Text((names[i] + " alias" + (label.empty() ? "" : " " + label)).c_str());
  }
  SetList(&out->nameList, n, texts);
  SetList(&out->aliasList, n, aliases);
  AddInjectedStatus(call, &out->status);
  return true;
}

template <int S>
bool Multiple(Call &call, FormsSeen *seen) {
  using R = Records<S>;
  auto *in = static_cast<QzGetMultipleSchemas12In *>(call.request);
  auto *out = static_cast<typename R::Multiple *>(call.reply);
  const uint32_t m = in->mask;
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->multipleMasks.push_back(m);
    seen->multipleFieldIdsPresent = in->fieldIdList != nullptr;
    seen->multipleNames = in->nameList.QzNameList8_len;
    seen->multipleTypes = in->typeList.QzUnsignedIntList_len;
  }
  std::vector<std::string> names;
  if (in->nameList.QzNameList8_len != 0) {
    for (uint32_t i = 0; i < in->nameList.QzNameList8_len; ++i) names.emplace_back(in->nameList.QzNameList8_val[i]);
  } else {
    names = Listed<S>(*call.server, 0);
  }
  const auto n = static_cast<uint32_t>(names.size());
  auto *exists = NewArray<QzBoolean>(n);
  auto *nameArray = NewArray<QzNameType8>(n);
  auto *schemas = NewArray<QzCompoundSchema12>(n);
  auto *inherit = NewArray<QzSchemaInheritanceList>(n);
  auto *groups = NewArray<QzPermissionList>(n);
  auto *admins = NewArray<QzInternalIdList>(n);
  auto *fields = NewArray<QzEntryListFieldList>(n);
  auto *sorts = NewArray<QzSortList>(n);
  auto *indexes = NewArray<QzIndexList10>(n);
  auto *archives = NewArray<QzArchiveInfoStruct>(n);
  auto *audits = NewArray<typename R::Audit>(n);
  auto *vuis = NewArray<QzNameType8>(n);
  auto *helps = NewArray<QzTextString>(n);
  auto *stamps = NewArray<QzTimestamp>(n);
  auto *owners = NewArray<QzAccessNameType>(n);
  auto *changers = NewArray<QzAccessNameType>(n);
  auto *diaries = NewArray<QzTextString>(n);
  auto *props = NewArray<QzPropList>(n);
  for (uint32_t i = 0; i < n; ++i) {
    std::strncpy(nameArray[i], names[i].c_str(), sizeof nameArray[i] - 1);
    typename R::Create rec;
    if (!call.server->Definitions().Get(R::kFamily, names[i], R::kXdr, &rec)) {
      helps[i] = Text("");
      diaries[i] = Text("");
      continue;
    }
    exists[i] = 1;
    Take(&schemas[i], &rec.schema);
    Take(&groups[i], &rec.groupList);
    Take(&admins[i], &rec.admingrpList);
    Take(&fields[i], &rec.getListFields);
    Take(&sorts[i], &rec.sortList);
    Take(&indexes[i], &rec.indexList);
    Take(&archives[i], &rec.archiveInfo);
    Take(&audits[i], &rec.auditInfo);
    std::strncpy(vuis[i], rec.defaultVui, sizeof vuis[i] - 1);
    helps[i] = Text(rec.helpText);
    stamps[i] = kFormTimestamp;
    std::strncpy(owners[i], rec.owner, sizeof owners[i] - 1);
    std::strncpy(changers[i], "Demo", sizeof changers[i] - 1);
    diaries[i] = Text(rec.changeDiary);
    Take(&props[i], &rec.objPropList);
    FreeRecord(R::kXdr, &rec);
  }
  /* Each list goes out when asked for; one not asked for is released. */
  auto give = [n](bool asked, auto *list, auto *array) {
    if (asked) SetList(list, n, array);
    return asked;
  };
  if (!give(m & 1, &out->existList, exists)) std::free(exists);
  if (!give(m & 2, &out->nameList, nameArray)) std::free(nameArray);
  SetList(&out->schemaInheritanceListList, n, inherit);
  /* The rest: handed over, or released through the reply record's routine
   * by handing them over and letting a scratch reply free them. */
  typename R::Multiple scratch = {};
  auto route = [&](bool asked, auto *outList, auto *scratchList, auto *array) {
    SetList(asked ? outList : scratchList, n, array);
  };
  route(m & 4, &out->schemaList, &scratch.schemaList, schemas);
  route(m & 8, &out->groupListList, &scratch.groupListList, groups);
  route(m & 16, &out->admingrpListList, &scratch.admingrpListList, admins);
  route(m & 32, &out->getListFieldsList, &scratch.getListFieldsList, fields);
  route(m & 64, &out->sortListList, &scratch.sortListList, sorts);
  route(m & 128, &out->indexListList, &scratch.indexListList, indexes);
  route(m & 256, &out->defaultVuiList, &scratch.defaultVuiList, vuis);
  route(m & 512, &out->helpTextList, &scratch.helpTextList, helps);
  route(m & 1024, &out->timestampList, &scratch.timestampList, stamps);
  route(m & 2048, &out->ownerList, &scratch.ownerList, owners);
  route(m & 4096, &out->lastChangedList, &scratch.lastChangedList, changers);
  route(m & 8192, &out->changeDiaryList, &scratch.changeDiaryList, diaries);
  route(m & 16384, &out->objPropListList, &scratch.objPropListList, props);
  route(m & 32768, &out->archiveInfoList, &scratch.archiveInfoList, archives);
  route(m & 65536, &out->auditInfoList, &scratch.auditInfoList, audits);
  if (S == 14) {
    slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetMultipleSchemas14Out), &scratch);
  } else {
    slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetMultipleSchemas12Out), &scratch);
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

void ServeFormsCalls(StandIn &server, FormsSeen *seen) {
  auto both = [seen](auto f12, auto f14) {
    return [seen, f12, f14](Call &call) {
      if (call.version < 12) return false;
      return call.version >= 14 ? f14(call, seen) : f12(call, seen);
    };
  };
  server.Serve(Procedure("qzgetschema"), both(Get<12>, Get<14>));
  server.Serve(Procedure("qzsetschema"), both(Set<12>, Set<14>));
  server.Serve(Procedure("qzcreateschema"), both(Create<12>, Create<14>));
  server.Serve(Procedure("qzdeleteschema"), both(Delete, Delete));
  server.Serve(Procedure("qzgetlistschema"), both(List<12>, List<14>));
  server.Serve(Procedure("qzgetmultipleschemas"), both(Multiple<12>, Multiple<14>));
  server.Serve(Procedure("qzgetlistschemawithalias"), both(ListWithAlias<12>, ListWithAlias<14>));
}

}  // namespace standin
