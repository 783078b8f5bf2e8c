/*
 * Character-menu procedures of the stand-in over its definition store
 * (standin_menus.h). A set builds the changed object from the stored one
 * and the request's masked members, borrowing both, and stores its
 * encoding; replies take members decoded from the store (malloc'ed).
 */
#include "standin_menus.h"

#include <cstdlib>
#include <cstring>

#include "standin_def_helpers.h"
#include "standin_defs.h"
#include "standin_procedures.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_defs.h"
#include "wire/wire_names.h"

namespace standin {

namespace {

const char kFamily[] = "menu";
constexpr int32_t kNoSuchObject = 303;
constexpr int32_t kObjectExists = 8946;

/* The owner and last-changed names of a stored object. */
void Names(const char *owner, QzAccessNameType ownerOut, QzAccessNameType lastChangedOut) {
  SetFixed(ownerOut, sizeof(QzAccessNameType), owner);
  SetFixed(lastChangedOut, sizeof(QzAccessNameType), "Demo");
}

/* A stored text into a counted reply text; the terminator travels. */
void Move(char **from, uint32_t *lengthOut, char **textOut) {
  *textOut = *from != nullptr ? *from : NewText("");
  *lengthOut = static_cast<uint32_t>(std::strlen(*textOut)) + 1;
  *from = nullptr;
}

bool GetMenu(StandIn &server, Call &call) {
  auto *in = static_cast<QzGetCharMenu12In *>(call.request);
  auto *out = static_cast<QzGetCharMenu12Out *>(call.reply);
  RecordMask(server, Procedure("qzgetcharmenu"), in->mask);
  QzCreateCharMenu12In rec;
  if (!server.Definitions().Get(kFamily, in->name, xdr_QzCreateCharMenu12In, &rec)) {
    AddStatus(&out->status, 2, kNoSuchObject, "no such menu", in->name);
    return true;
  }
  out->refreshCode = rec.refreshCode;
  out->timestamp = kDefTimestamp;
  if (in->mask & 0x1) out->menuDefn = rec.menuDefn, rec.menuDefn = {};
  if (in->mask & 0x2) Move(&rec.helpText, &out->helpText_len, &out->helpText_val);
  if (in->mask & 0x4) Move(&rec.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
  if (in->mask & 0x8) out->objPropList = rec.objPropList, rec.objPropList = {};
  Names(in->mask & 0x10 ? rec.owner : "", out->owner, out->lastChanged);
  if (!(in->mask & 0x20)) out->lastChanged[0] = '\0';
  FreeRecord(xdr_QzCreateCharMenu12In, &rec);
  AddInjectedStatus(call, &out->status);
  return true;
}

bool CreateMenu(StandIn &server, Call &call) {
  auto *in = static_cast<QzCreateCharMenu12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  if (server.Definitions().Has(kFamily, in->name)) {
    AddStatus(status, 2, kObjectExists, "menu exists", in->name);
    return true;
  }
  server.Definitions().Put(kFamily, in->name, xdr_QzCreateCharMenu12In, *in);
  AddInjectedStatus(call, status);
  return true;
}

bool SetMenu(StandIn &server, Call &call) {
  auto *in = static_cast<QzSetCharMenu12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  RecordMask(server, Procedure("qzsetcharmenu"), in->mask);
  QzCreateCharMenu12In rec;
  if (!server.Definitions().Get(kFamily, in->name, xdr_QzCreateCharMenu12In, &rec)) {
    AddStatus(status, 2, kNoSuchObject, "no such menu", in->name);
    return true;
  }
  QzCreateCharMenu12In changed = rec;
  std::string key = in->name;
  if (in->mask & 0x1) key = in->newName;
  changed.name = const_cast<char *>(key.c_str());
  if (in->mask & 0x2) changed.refreshCode = in->refreshCode;
  if (in->mask & 0x4) changed.menuDefn = in->menuDefn;
  if (in->mask & 0x8) changed.helpText = in->helpText;
  if (in->mask & 0x10) changed.owner = in->owner;
  if (in->mask & 0x20) changed.changeDiary = in->changeDiary;
  if (in->mask & 0x40) changed.objPropList = in->objPropList;
  if (key != in->name && server.Definitions().Has(kFamily, key)) {
    AddStatus(status, 2, kObjectExists, "menu exists", key.c_str());
  } else {
    server.Definitions().Remove(kFamily, in->name);
    server.Definitions().Put(kFamily, key, xdr_QzCreateCharMenu12In, changed);
  }
  FreeRecord(xdr_QzCreateCharMenu12In, &rec);
  AddInjectedStatus(call, status);
  return true;
}

bool DeleteMenu(StandIn &server, Call &call) {
  auto *in = static_cast<QzDeleteObject12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  if (!server.Definitions().Remove(kFamily, in->name)) {
    AddStatus(status, 2, kNoSuchObject, "no such menu", in->name);
  }
  AddInjectedStatus(call, status);
  return true;
}

bool ListMenus(StandIn &server, Call &call) {
  auto *out = static_cast<QzGetListOfNames12Out *>(call.reply);
  out->nameList = TextList(server.Definitions().Keys(kFamily));
  AddInjectedStatus(call, &out->status);
  return true;
}

bool GetMultipleMenus(StandIn &server, Call &call) {
  auto *in = static_cast<QzNameListAndTime12In *>(call.request);
  auto *out = static_cast<QzGetMultipleCharMenus12Out *>(call.reply);
  RecordMask(server, Procedure("qzgetmultiplecharmenus"), in->mask);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < in->nameList.QzNameList8_len; ++i) names.push_back(in->nameList.QzNameList8_val[i]);
  if (names.empty()) names = server.Definitions().Keys(kFamily);
  const uint32_t n = static_cast<uint32_t>(names.size());
  const uint32_t m = in->mask;
  const MaskedLists list(n, m);
  list(0x1, &out->existList.QzBooleanList_len, &out->existList.QzBooleanList_val);
  list(0x2, &out->nameList.QzNameList8_len, &out->nameList.QzNameList8_val);
  list(0x4, &out->refreshCodeList.QzUnsignedIntList_len, &out->refreshCodeList.QzUnsignedIntList_val);
  list(0x8, &out->menuDefnList.QzCharMenuList10_len, &out->menuDefnList.QzCharMenuList10_val);
  list(0x10, &out->helpTextList.QzTextStringList_len, &out->helpTextList.QzTextStringList_val);
  list(0x20, &out->timestampList.QzTimestampList_len, &out->timestampList.QzTimestampList_val);
  list(0x40, &out->ownerList.QzAccessNameList_len, &out->ownerList.QzAccessNameList_val);
  list(0x80, &out->lastChangedList.QzAccessNameList_len, &out->lastChangedList.QzAccessNameList_val);
  list(0x100, &out->changeDiaryList.QzTextStringList_len, &out->changeDiaryList.QzTextStringList_val);
  list(0x200, &out->objPropListList.QzPropListList_len, &out->objPropListList.QzPropListList_val);
  for (uint32_t i = 0; i < n; ++i) {
    if (m & 0x2) SetFixed(out->nameList.QzNameList8_val[i], sizeof(QzNameType8), names[i].c_str());
    QzCreateCharMenu12In rec;
    if (!server.Definitions().Get(kFamily, names[i], xdr_QzCreateCharMenu12In, &rec)) {
      /* A missing menu: empty elements (texts must still be texts). */
      if (m & 0x10) out->helpTextList.QzTextStringList_val[i].QzTextString_val = NewText("");
      if (m & 0x100) out->changeDiaryList.QzTextStringList_val[i].QzTextString_val = NewText("");
      continue;
    }
    if (m & 0x1) out->existList.QzBooleanList_val[i] = 1;
    if (m & 0x4) out->refreshCodeList.QzUnsignedIntList_val[i] = rec.refreshCode;
    if (m & 0x8) out->menuDefnList.QzCharMenuList10_val[i] = rec.menuDefn, rec.menuDefn = {};
    if (m & 0x10) {
      QzTextString &t = out->helpTextList.QzTextStringList_val[i];
      Move(&rec.helpText, &t.QzTextString_len, &t.QzTextString_val);
    }
    if (m & 0x20) out->timestampList.QzTimestampList_val[i] = kDefTimestamp;
    if (m & 0x40) SetFixed(out->ownerList.QzAccessNameList_val[i], sizeof(QzAccessNameType), rec.owner);
    if (m & 0x80) SetFixed(out->lastChangedList.QzAccessNameList_val[i], sizeof(QzAccessNameType), "Demo");
    if (m & 0x100) {
      QzTextString &t = out->changeDiaryList.QzTextStringList_val[i];
      Move(&rec.changeDiary, &t.QzTextString_len, &t.QzTextString_val);
    }
    if (m & 0x200) out->objPropListList.QzPropListList_val[i] = rec.objPropList, rec.objPropList = {};
    FreeRecord(xdr_QzCreateCharMenu12In, &rec);
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

void ServeMenuCalls(StandIn &server) {
  ForgetMasks(server);
  StandIn *s = &server;
  server.Serve(Procedure("qzgetcharmenu"), [s](Call &call) { return GetMenu(*s, call); });
  server.Serve(Procedure("qzsetcharmenu"), [s](Call &call) { return SetMenu(*s, call); });
  server.Serve(Procedure("qzcreatecharmenu"), [s](Call &call) { return CreateMenu(*s, call); });
  server.Serve(Procedure("qzdeletecharmenu"), [s](Call &call) { return DeleteMenu(*s, call); });
  server.Serve(Procedure("qzgetlistcharmenu"), [s](Call &call) { return ListMenus(*s, call); });
  server.Serve(Procedure("qzgetmultiplecharmenus"), [s](Call &call) { return GetMultipleMenus(*s, call); });
}

}  // namespace standin
