/*
 * View and container procedures of the stand-in over its definition store
 * (standin_views.h). Replies take members decoded from the store; a set
 * stores the object built from the stored one and the request's masked
 * members.
 */
#include "standin_views.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "standin_def_helpers.h"
#include "standin_defs.h"
#include "standin_procedures.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_views.h"
#include "wire/wire_defs.h"
#include "wire/wire_ref.h"

namespace standin {

namespace {

// Names of the two sets of records in the definition store; views and containers with the same key
// don't meet.
const char kViews[] = "view";
const char kContainers[] = "container";
constexpr int32_t kNoSuchObject = 303;
constexpr int32_t kObjectExists = 8946;

// Form "A" and id 5 give "A/5"; ViewIds takes the id back from behind the slash, so the two have
// to change together.
std::string ViewKey(const char *schema, uint32_t id) {
  return std::string(schema != nullptr ? schema : "") + "/" + std::to_string(id);
}

/* The ids of a form's stored views, in order. */
std::vector<uint32_t> ViewIds(StandIn &server, const char *schema) {
  // The slash ends the form's name, so that listing "A" doesn't take in the views of "AB".
  std::string prefix = std::string(schema != nullptr ? schema : "") + "/";
  std::vector<uint32_t> ids;
  for (const std::string &key : server.Definitions().Keys(kViews, prefix)) {
    ids.push_back(static_cast<uint32_t>(std::stoul(key.substr(prefix.size()))));
  }
  return ids;
}

/* A stored text into a counted reply text; the terminator travels. */
void Move(char **from, uint32_t *lengthOut, char **textOut) {
  *textOut = *from != nullptr ? *from : NewText("");
  *lengthOut = static_cast<uint32_t>(std::strlen(*textOut)) + 1;
  *from = nullptr;
}

/* ---- views ---- */

bool GetView(StandIn &server, Call &call) {
  auto *in = static_cast<QzGetVUI12In *>(call.request);
  auto *out = static_cast<QzGetVUI12Out *>(call.reply);
  // The mask is recorded before the lookup, so a request for a view that doesn't exist leaves its
  // mask as well.
  RecordMask(server, Procedure("qzgetvui"), in->mask);
  QzCreateVUI12In rec;
  // Get decodes into a record this function then owns; from here on each path has to reach
  // FreeRecord.
  if (!server.Definitions().Get(kViews, ViewKey(in->schema, in->vuiId), xdr_QzCreateVUI12In, &rec)) {
    AddStatus(&out->status, 2, kNoSuchObject, "no such view", in->schema);
    return true;
  }
  // Name, locale, type and timestamp are sent whatever the mask says; only the members below
  // depend on its bits.
  SetFixed(out->vuiName, sizeof out->vuiName, rec.vuiName);
  SetFixed(out->locale, sizeof out->locale, rec.locale);
  out->vuiType = rec.vuiType;
  out->timestamp = kDefTimestamp;
  // The comma keeps both assignments under the condition. Emptying the record's list after handing
  // it over leaves it with one owner, the reply, so FreeRecord doesn't free it too.
  if (in->mask & 0x1) out->dPropList = rec.dPropList, rec.dPropList = {};
  // Move takes the text out of the record and counts its terminator: "abc" has length 4, and a
  // missing text becomes "" with length 1.
  if (in->mask & 0x2) Move(&rec.helpText, &out->helpText_len, &out->helpText_val);
  if (in->mask & 0x4) Move(&rec.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
  if (in->mask & 0x8) SetFixed(out->owner, sizeof out->owner, rec.owner);
  // A fixed name: the store doesn't keep who changed a view last.
  if (in->mask & 0x10) SetFixed(out->lastChanged, sizeof out->lastChanged, "Demo");
  // Frees what was not handed to the reply, such as the lists and texts whose bits were not set.
  FreeRecord(xdr_QzCreateVUI12In, &rec);
  AddInjectedStatus(call, &out->status);
  return true;
}

bool CreateView(StandIn &server, Call &call) {
  auto *in = static_cast<QzCreateVUI12In *>(call.request);
  auto *out = static_cast<QzCreateVUI12Out *>(call.reply);
  uint32_t id = in->vuiId;
  // An id of 0 asks the server to choose one: the first view id, or one above the highest in use
  // from there on. With views at kFirstViewId and kFirstViewId + 4 the new one gets kFirstViewId +
  // 5; gaps are not filled.
  if (id == 0) {
    id = kFirstViewId;
    for (uint32_t used : ViewIds(server, in->schema))
      if (used >= id) id = used + 1;
  }
  std::string key = ViewKey(in->schema, id);
  // Only an id the client named itself can normally be taken here; the stored view is then left as
  // it was.
  if (server.Definitions().Has(kViews, key)) {
    AddStatus(&out->status, 2, kObjectExists, "view exists", key.c_str());
    return true;
  }
  // A shallow copy whose pointers still belong to the request, so it isn't freed here. It exists
  // to store the id given out instead of a 0.
  QzCreateVUI12In stored = *in;
  stored.vuiId = id;
  server.Definitions().Put(kViews, key, xdr_QzCreateVUI12In, stored);
  // Tells the client the id, which it can't know when it asked with 0.
  out->vuiId = id;
  AddInjectedStatus(call, &out->status);
  return true;
}

bool SetView(StandIn &server, Call &call) {
  auto *in = static_cast<QzSetVUI12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  // The bits of a set differ from those of a get: the help text is 0x4 here and 0x2 in GetView.
  RecordMask(server, Procedure("qzsetvui"), in->mask);
  std::string key = ViewKey(in->schema, in->vuiId);
  QzCreateVUI12In rec;
  if (!server.Definitions().Get(kViews, key, xdr_QzCreateVUI12In, &rec)) {
    AddStatus(status, 2, kNoSuchObject, "no such view", key.c_str());
    return true;
  }
  // A shallow copy that starts with all stored members, so those without a bit in the mask keep
  // their values.
  QzCreateVUI12In changed = rec;
  // From here changed points partly into rec and partly into the request. It owns neither and must
  // not be freed.
  if (in->mask & 0x1) changed.vuiName = in->vuiName;
  if (in->mask & 0x2) changed.dPropList = in->dPropList;
  if (in->mask & 0x4) changed.helpText = in->helpText;
  if (in->mask & 0x8) changed.owner = in->owner;
  if (in->mask & 0x10) changed.changeDiary = in->changeDiary;
  if (in->mask & 0x20) changed.locale = in->locale;
  if (in->mask & 0x40) changed.vuiType = in->vuiType;
  // Put has to come before the FreeRecord below, because the unchanged members still point into
  // rec.
  server.Definitions().Put(kViews, key, xdr_QzCreateVUI12In, changed);
  // rec still has all its own pointers, also those replaced in changed, so freeing it releases the
  // old values once.
  FreeRecord(xdr_QzCreateVUI12In, &rec);
  AddInjectedStatus(call, status);
  return true;
}

bool DeleteView(StandIn &server, Call &call) {
  auto *in = static_cast<QzDeleteVUI12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  // Remove itself tells whether the view was there, so no lookup is needed first. The injected
  // status is added in both cases.
  if (!server.Definitions().Remove(kViews, ViewKey(in->name, in->vuiId))) {
    AddStatus(status, 2, kNoSuchObject, "no such view", in->name);
  }
  AddInjectedStatus(call, status);
  return true;
}

bool ListViews(StandIn &server, Call &call) {
  auto *in = static_cast<QzGetListByName12In *>(call.request);
  auto *out = static_cast<QzGetListId12Out *>(call.reply);
  // A form without views gives an empty list and no error.
  std::vector<uint32_t> ids = ViewIds(server, in->name);
  out->idList.QzInternalIdList_len = static_cast<uint32_t>(ids.size());
  out->idList.QzInternalIdList_val = Array<QzInternalId>(out->idList.QzInternalIdList_len);
  for (size_t i = 0; i < ids.size(); ++i) out->idList.QzInternalIdList_val[i] = ids[i];
  AddInjectedStatus(call, &out->status);
  return true;
}

bool GetMultipleViews(StandIn &server, Call &call) {
  auto *in = static_cast<QzGetMultipleVUIs12In *>(call.request);
  auto *out = static_cast<QzGetMultipleVUIs12Out *>(call.reply);
  RecordMask(server, Procedure("qzgetmultiplevuis"), in->mask);
  // The wanted ids are used in the order asked for, duplicates included, and every reply list
  // follows that order.
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < in->wantList.QzInternalIdList_len; ++i) ids.push_back(in->wantList.QzInternalIdList_val[i]);
  // An empty want list stands for all views of the form.
  if (ids.empty()) ids = ViewIds(server, in->schema);
  const uint32_t n = static_cast<uint32_t>(ids.size());
  const uint32_t m = in->mask;
  // Each call below pairs a mask bit with one reply list of n elements. The loop tests the same
  // bits before it writes, so a bit changed here has to change there too.
  const MaskedLists list(n, m);
  list(0x400, &out->existList.QzBooleanList_len, &out->existList.QzBooleanList_val);
  list(0x1, &out->gotList.QzInternalIdList_len, &out->gotList.QzInternalIdList_val);
  list(0x2, &out->nameList.QzNameList8_len, &out->nameList.QzNameList8_val);
  list(0x4, &out->localeList.QzLocaleList12_len, &out->localeList.QzLocaleList12_val);
  list(0x8, &out->vuiTypeList.QzUnsignedIntList_len, &out->vuiTypeList.QzUnsignedIntList_val);
  list(0x10, &out->dPropListList.QzPropListList_len, &out->dPropListList.QzPropListList_val);
  list(0x20, &out->helpTextList.QzTextStringList_len, &out->helpTextList.QzTextStringList_val);
  list(0x40, &out->timestampList.QzTimestampList_len, &out->timestampList.QzTimestampList_val);
  list(0x80, &out->ownerList.QzAccessNameList_len, &out->ownerList.QzAccessNameList_val);
  list(0x100, &out->lastChangedList.QzAccessNameList_len, &out->lastChangedList.QzAccessNameList_val);
  list(0x200, &out->changeDiaryList.QzTextStringList_len, &out->changeDiaryList.QzTextStringList_val);
  for (uint32_t i = 0; i < n; ++i) {
    // Written before the lookup, so the client also sees the id of a view that doesn't exist.
    if (m & 0x1) out->gotList.QzInternalIdList_val[i] = ids[i];
    QzCreateVUI12In rec;
    // A missing view is no error for the whole request: its place in the lists stays, so later
    // views keep their positions, and the exist flag is not set.
    if (!server.Definitions().Get(kViews, ViewKey(in->schema, ids[i]), xdr_QzCreateVUI12In, &rec)) {
      // The places for texts still get an empty string instead of a null pointer.
      if (m & 0x20) out->helpTextList.QzTextStringList_val[i].QzTextString_val = NewText("");
      if (m & 0x200) out->changeDiaryList.QzTextStringList_val[i].QzTextString_val = NewText("");
      continue;
    }
    if (m & 0x400) out->existList.QzBooleanList_val[i] = 1;
    if (m & 0x2) SetFixed(out->nameList.QzNameList8_val[i], sizeof(QzNameType8), rec.vuiName);
    if (m & 0x4) SetFixed(out->localeList.QzLocaleList12_val[i], sizeof(QzLocaleType12), rec.locale);
    if (m & 0x8) out->vuiTypeList.QzUnsignedIntList_val[i] = rec.vuiType;
    // Handed over as in GetView; both assignments hang on the condition.
    if (m & 0x10) out->dPropListList.QzPropListList_val[i] = rec.dPropList, rec.dPropList = {};
    if (m & 0x20) {
      QzTextString &t = out->helpTextList.QzTextStringList_val[i];
      Move(&rec.helpText, &t.QzTextString_len, &t.QzTextString_val);
    }
    if (m & 0x40) out->timestampList.QzTimestampList_val[i] = kDefTimestamp;
    if (m & 0x80) SetFixed(out->ownerList.QzAccessNameList_val[i], sizeof(QzAccessNameType), rec.owner);
    if (m & 0x100) SetFixed(out->lastChangedList.QzAccessNameList_val[i], sizeof(QzAccessNameType), "Demo");
    if (m & 0x200) {
      QzTextString &t = out->changeDiaryList.QzTextStringList_val[i];
      Move(&rec.changeDiary, &t.QzTextString_len, &t.QzTextString_val);
    }
    // Done for each view found, as rec is a fresh record on every turn.
    FreeRecord(xdr_QzCreateVUI12In, &rec);
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

/* ---- containers ---- */

bool GetContainer(StandIn &server, Call &call) {
  auto *in = static_cast<QzGetContainer12In *>(call.request);
  auto *out = static_cast<QzGetContainer12Out *>(call.reply);
  RecordMask(server, Procedure("qzgetcontainer"), in->mask);
  QzCreateContainer12In rec;
  // Containers are keyed by their name alone, without a form in front.
  if (!server.Definitions().Get(kContainers, in->name, xdr_QzCreateContainer12In, &rec)) {
    AddStatus(&out->status, 2, kNoSuchObject, "no such container", in->name);
    return true;
  }
  const uint32_t m = in->mask;
  out->timestamp = kDefTimestamp;
  // Each list goes to the reply and is emptied in the record, so that the FreeRecord at the end
  // doesn't free what the reply now owns.
  if (m & 0x1) out->groupList = rec.groupList, rec.groupList = {};
  if (m & 0x2) out->admingrpList = rec.admingrpList, rec.admingrpList = {};
  /* The owner objects come back even unasked, as a server may send them. */
  out->ownerObjList = rec.ownerObjList, rec.ownerObjList = {};
  // The bits number the members of this reply only; in SetContainer the label is 0x40 and in
  // GetMultipleContainers 0x20.
  if (m & 0x8) Move(&rec.label, &out->label_len, &out->label_val);
  if (m & 0x10) Move(&rec.description, &out->description_len, &out->description_val);
  // A plain number, so there is nothing to take out of the record.
  if (m & 0x20) out->type = rec.type;
  if (m & 0x40) out->references = rec.references, rec.references = {};
  if (m & 0x80) Move(&rec.helpText, &out->helpText_len, &out->helpText_val);
  if (m & 0x100) Move(&rec.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
  if (m & 0x200) out->objPropList = rec.objPropList, rec.objPropList = {};
  if (m & 0x400) SetFixed(out->owner, sizeof out->owner, rec.owner);
  if (m & 0x800) SetFixed(out->lastChanged, sizeof out->lastChanged, "Demo");
  // Members not asked for are still in the record and are freed here.
  FreeRecord(xdr_QzCreateContainer12In, &rec);
  AddInjectedStatus(call, &out->status);
  return true;
}

bool CreateContainer(StandIn &server, Call &call) {
  auto *in = static_cast<QzCreateContainer12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  RecordMask(server, Procedure("qzcreatecontainer"), in->mask);
  // Checked first because a create must not replace a container of the same name.
  if (server.Definitions().Has(kContainers, in->name)) {
    AddStatus(status, 2, kObjectExists, "container exists", in->name);
    return true;
  }
  // The request is stored as it came. The mask is recorded but doesn't choose among the members
  // here.
  server.Definitions().Put(kContainers, in->name, xdr_QzCreateContainer12In, *in);
  AddInjectedStatus(call, status);
  return true;
}

bool SetContainer(StandIn &server, Call &call) {
  auto *in = static_cast<QzSetContainer12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  RecordMask(server, Procedure("qzsetcontainer"), in->mask);
  QzCreateContainer12In rec;
  if (!server.Definitions().Get(kContainers, in->name, xdr_QzCreateContainer12In, &rec)) {
    AddStatus(status, 2, kNoSuchObject, "no such container", in->name);
    return true;
  }
  // Starts from the stored members, borrowed from rec, and takes over the masked ones from the
  // request; neither kind is owned by it.
  QzCreateContainer12In changed = rec;
  // With bit 0x1 the container is renamed, and key is the name it will have; otherwise it is the
  // present name.
  std::string key = in->mask & 0x1 ? in->newName : in->name;
  // The name inside the record has to agree with its key. It points into key, which therefore has
  // to outlive the Put below.
  changed.name = const_cast<char *>(key.c_str());
  const uint32_t m = in->mask;
  if (m & 0x2) changed.groupList = in->groupList;
  if (m & 0x4) changed.admingrpList = in->admingrpList;
  if (m & 0x8) changed.ownerObjList = in->ownerObjList;
  if (m & 0x10) changed.type = in->type;
  if (m & 0x20) changed.references = in->references;
  if (m & 0x40) changed.label = in->label;
  if (m & 0x80) changed.description = in->description;
  if (m & 0x100) changed.helpText = in->helpText;
  if (m & 0x200) changed.owner = in->owner;
  if (m & 0x400) changed.changeDiary = in->changeDiary;
  if (m & 0x800) changed.objPropList = in->objPropList;
  // Only a real rename can meet another container. Without the first test a set that keeps the
  // name would find the container itself and fail.
  if (key != in->name && server.Definitions().Has(kContainers, key)) {
    AddStatus(status, 2, kObjectExists, "container exists", key.c_str());
  } else {
    // The old key goes first, so a rename from "A" to "B" leaves only "B". When the new name is
    // taken neither call runs and the old container stays whole.
    server.Definitions().Remove(kContainers, in->name);
    server.Definitions().Put(kContainers, key, xdr_QzCreateContainer12In, changed);
  }
  // After Put, which still reads the unchanged members through rec, and reached on the name
  // conflict as well.
  FreeRecord(xdr_QzCreateContainer12In, &rec);
  AddInjectedStatus(call, status);
  return true;
}

bool DeleteContainer(StandIn &server, Call &call) {
  auto *in = static_cast<QzDeleteObject12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  // A missing container is reported as an error, but the handler still returns true, as the call
  // itself was answered.
  if (!server.Definitions().Remove(kContainers, in->name)) {
    AddStatus(status, 2, kNoSuchObject, "no such container", in->name);
  }
  AddInjectedStatus(call, status);
  return true;
}

bool ListContainers(StandIn &server, Call &call) {
  auto *out = static_cast<QzGetListContainer12Out *>(call.reply);
  // No prefix is given, so the keys of all containers come back.
  std::vector<std::string> keys = server.Definitions().Keys(kContainers);
  const uint32_t n = static_cast<uint32_t>(keys.size());
  out->conList.QzContainerInfoList8_len = n;
  out->conList.QzContainerInfoList8_val = Array<QzContainerInfoStruct8>(n);
  for (uint32_t i = 0; i < n; ++i) {
    QzContainerInfoStruct8 &info = out->conList.QzContainerInfoList8_val[i];
    // The key is the container's name, so it can be filled in before the record is read.
    SetFixed(info.name, sizeof info.name, keys[i].c_str());
    QzCreateContainer12In rec;
    // If the container went away after its key was listed, its place keeps the name alone.
    if (!server.Definitions().Get(kContainers, keys[i], xdr_QzCreateContainer12In, &rec)) continue;
    info.type = rec.type;
    // The owner objects move to the reply; the other members are freed with the record.
    info.ownerObjList = rec.ownerObjList, rec.ownerObjList = {};
    FreeRecord(xdr_QzCreateContainer12In, &rec);
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

bool GetMultipleContainers(StandIn &server, Call &call) {
  auto *in = static_cast<QzGetMultipleContainers12In *>(call.request);
  auto *out = static_cast<QzGetMultipleContainers12Out *>(call.reply);
  RecordMask(server, Procedure("qzgetmultiplecontainers"), in->mask);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < in->nameList.QzNameList8_len; ++i) names.push_back(in->nameList.QzNameList8_val[i]);
  // An empty name list asks for all containers.
  if (names.empty()) names = server.Definitions().Keys(kContainers);
  const uint32_t n = static_cast<uint32_t>(names.size());
  const uint32_t m = in->mask;
  // As with the views, the bits used here and those tested in the loop have to agree, or the loop
  // would write to a list that was not set up.
  const MaskedLists list(n, m);
  list(0x1, &out->existList.QzBooleanList_len, &out->existList.QzBooleanList_val);
  list(0x2, &out->nameList.QzNameList8_len, &out->nameList.QzNameList8_val);
  list(0x4, &out->groupListList.QzPermissionListList_len, &out->groupListList.QzPermissionListList_val);
  list(0x8, &out->admingrpListList.QzInternalIdListList_len, &out->admingrpListList.QzInternalIdListList_val);
  list(0x10, &out->ownerObjListList.QzContainerOwnerObjListList_len,
       &out->ownerObjListList.QzContainerOwnerObjListList_val);
  list(0x20, &out->labelList.QzTextStringList_len, &out->labelList.QzTextStringList_val);
  list(0x40, &out->descriptionList.QzTextStringList_len, &out->descriptionList.QzTextStringList_val);
  list(0x80, &out->typeList.QzUnsignedIntList_len, &out->typeList.QzUnsignedIntList_val);
  list(0x100, &out->referencesList.QzReferenceListList_len, &out->referencesList.QzReferenceListList_val);
  list(0x200, &out->helpTextList.QzTextStringList_len, &out->helpTextList.QzTextStringList_val);
  list(0x400, &out->timestampList.QzTimestampList_len, &out->timestampList.QzTimestampList_val);
  list(0x800, &out->ownerList.QzAccessNameList_len, &out->ownerList.QzAccessNameList_val);
  list(0x1000, &out->lastChangedList.QzAccessNameList_len, &out->lastChangedList.QzAccessNameList_val);
  list(0x2000, &out->changeDiaryList.QzTextStringList_len, &out->changeDiaryList.QzTextStringList_val);
  list(0x4000, &out->objPropListList.QzPropListList_len, &out->objPropListList.QzPropListList_val);
  // Fills one place of a text list. Without a source it passes a null text to Move, which turns it
  // into "" with length 1, so a missing container still has a proper text.
  auto text = [](QzTextStringList &l, uint32_t i, char **from) {
    QzTextString &t = l.QzTextStringList_val[i];
    char *none = nullptr;
    Move(from != nullptr ? from : &none, &t.QzTextString_len, &t.QzTextString_val);
  };
  for (uint32_t i = 0; i < n; ++i) {
    // The name comes from the request or the key list, so it is there for containers not found as
    // well.
    if (m & 0x2) SetFixed(out->nameList.QzNameList8_val[i], sizeof(QzNameType8), names[i].c_str());
    QzCreateContainer12In rec;
    const bool found = server.Definitions().Get(kContainers, names[i], xdr_QzCreateContainer12In, &rec);
    // The four texts are done ahead of the found test because their places are filled either way;
    // rec is only touched when it was read.
    if (m & 0x20) text(out->labelList, i, found ? &rec.label : nullptr);
    if (m & 0x40) text(out->descriptionList, i, found ? &rec.description : nullptr);
    if (m & 0x200) text(out->helpTextList, i, found ? &rec.helpText : nullptr);
    if (m & 0x2000) text(out->changeDiaryList, i, found ? &rec.changeDiary : nullptr);
    // Nothing was decoded, so there is no record to free; the remaining lists keep the values they
    // were set up with.
    if (!found) continue;
    if (m & 0x1) out->existList.QzBooleanList_val[i] = 1;
    // From here on lists are moved out of the record and plain members are copied, as in
    // GetContainer.
    if (m & 0x4) out->groupListList.QzPermissionListList_val[i] = rec.groupList, rec.groupList = {};
    if (m & 0x8) out->admingrpListList.QzInternalIdListList_val[i] = rec.admingrpList, rec.admingrpList = {};
    if (m & 0x10) out->ownerObjListList.QzContainerOwnerObjListList_val[i] = rec.ownerObjList, rec.ownerObjList = {};
    if (m & 0x80) out->typeList.QzUnsignedIntList_val[i] = rec.type;
    if (m & 0x100) out->referencesList.QzReferenceListList_val[i] = rec.references, rec.references = {};
    if (m & 0x400) out->timestampList.QzTimestampList_val[i] = kDefTimestamp;
    if (m & 0x800) SetFixed(out->ownerList.QzAccessNameList_val[i], sizeof(QzAccessNameType), rec.owner);
    if (m & 0x1000) SetFixed(out->lastChangedList.QzAccessNameList_val[i], sizeof(QzAccessNameType), "Demo");
    if (m & 0x4000) out->objPropListList.QzPropListList_val[i] = rec.objPropList, rec.objPropList = {};
    // Comes last in the turn: owner is read from the record just above.
    FreeRecord(xdr_QzCreateContainer12In, &rec);
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

// Ties the view handlers to their procedures. Masks are dropped first, so those recorded from here
// on come from requests to this setup.
void ServeViewCalls(StandIn &server) {
  ForgetMasks(server);
  // The handlers keep a plain pointer to the server, which therefore has to stay where it is while
  // they are in use.
  StandIn *s = &server;
  server.Serve(Procedure("qzgetvui"), [s](Call &call) { return GetView(*s, call); });
  server.Serve(Procedure("qzsetvui"), [s](Call &call) { return SetView(*s, call); });
  server.Serve(Procedure("qzcreatevui"), [s](Call &call) { return CreateView(*s, call); });
  server.Serve(Procedure("qzdeletevui"), [s](Call &call) { return DeleteView(*s, call); });
  server.Serve(Procedure("qzgetlistvui"), [s](Call &call) { return ListViews(*s, call); });
  server.Serve(Procedure("qzgetmultiplevuis"), [s](Call &call) { return GetMultipleViews(*s, call); });
}

// Can be used with or without ServeViewCalls, since the two register different procedures. Both
// start by calling ForgetMasks, so call them before the requests whose masks matter.
void ServeContainerCalls(StandIn &server) {
  ForgetMasks(server);
  StandIn *s = &server;
  server.Serve(Procedure("qzgetcontainer"), [s](Call &call) { return GetContainer(*s, call); });
  server.Serve(Procedure("qzsetcontainer"), [s](Call &call) { return SetContainer(*s, call); });
  server.Serve(Procedure("qzcreatecontainer"), [s](Call &call) { return CreateContainer(*s, call); });
  server.Serve(Procedure("qzdeletecontainer"), [s](Call &call) { return DeleteContainer(*s, call); });
  server.Serve(Procedure("qzgetlistcontainer"), [s](Call &call) { return ListContainers(*s, call); });
  server.Serve(Procedure("qzgetmultiplecontainers"),
               [s](Call &call) { return GetMultipleContainers(*s, call); });
}

}  // namespace standin
